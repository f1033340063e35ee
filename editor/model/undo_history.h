#pragma once
#include <cstdint>
#include <deque>

// One undoable edit: at `position`, `removedText` was replaced by `insertedText`.
// Both strings are new[] copies owned by the record (null for none).
struct UndoRecord {
    int32_t position;
    wchar_t* removedText;
    wchar_t* insertedText;
};

class UndoHistory {
public:
    UndoHistory() = default;
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Takes ownership of both strings; any redo records are discarded. False
    // (the strings freed, the history as it was) when memory runs out.
    bool Push(int32_t position, wchar_t* removed, wchar_t* inserted);
    void Clear();
    static void Delete(UndoRecord* record);

    std::deque<UndoRecord*> undoStack;
    std::deque<UndoRecord*> redoStack;

private:
    static void ClearStack(std::deque<UndoRecord*>& stack);
};
