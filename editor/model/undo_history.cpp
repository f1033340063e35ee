#include "editor/model/undo_history.h"

#include <new>

UndoHistory::~UndoHistory() { Clear(); }

void UndoHistory::Delete(UndoRecord* record)
{
    delete[] record->removedText;
    delete[] record->insertedText;
    delete record;
}

void UndoHistory::ClearStack(std::deque<UndoRecord*>& stack)
{
    while (!stack.empty()) {
        Delete(stack.back());
        stack.pop_back();
    }
}

bool UndoHistory::Push(int32_t position, wchar_t* removed, wchar_t* inserted)
{
    UndoRecord* record = new (std::nothrow) UndoRecord{position, removed, inserted};
    if (!record) {
        delete[] removed;
        delete[] inserted;
        return false;
    }
    ClearStack(redoStack);
    // The stack's own growth can run out of memory too: the edit then stays
    // without its undo step rather than ending the program.
    try {
        undoStack.push_back(record);
    } catch (const std::bad_alloc&) {
        Delete(record);
        return false;
    }
    return true;
}

void UndoHistory::Clear()
{
    ClearStack(undoStack);
    ClearStack(redoStack);
}
