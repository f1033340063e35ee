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
    undoStack.push_back(record);
    return true;
}

void UndoHistory::Clear()
{
    ClearStack(undoStack);
    ClearStack(redoStack);
}
