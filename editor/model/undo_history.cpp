#include "editor/model/undo_history.h"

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

void UndoHistory::Push(int32_t position, wchar_t* removed, wchar_t* inserted)
{
    UndoRecord* record = new UndoRecord{position, removed, inserted};
    ClearStack(redoStack);
    undoStack.push_back(record);
}

void UndoHistory::Clear()
{
    ClearStack(undoStack);
    ClearStack(redoStack);
}
