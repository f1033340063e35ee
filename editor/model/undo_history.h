#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

struct UndoTextBlock;

// One undoable edit: at `position`, `removedText` was replaced by `insertedText`.
// Both strings are owned by the record as new[] copies (null for none),
// unless `block` is set: the record and its removed text then lie in a
// block shared with other records, and the inserted text, `insertedLength`
// characters, is not copied while it stands in the text where the edit put
// it. A removed text of Latin-1 characters alone is kept there one byte a
// character, `packedLength` of them after the record, with `removedText`
// null. Undoing the record makes what it lacks as new[] copies.
struct UndoRecord {
    int32_t position;
    wchar_t* removedText;
    wchar_t* insertedText;
    UndoTextBlock* block;
    uint32_t insertedLength;
    uint32_t packedLength;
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
    // A record in a shared block with a copy of the n characters of
    // `removed`, made before its edit so that the edit is made only with its
    // undo step; the caller sets `insertedLength` once the edit is made and
    // pushes the record, or deletes it. Null when memory runs out. A command
    // that makes many edits in one go takes its records this way: one
    // allocation for many records, and only the text the edits took out is
    // copied, where the memory for three allocations and two copies per
    // record costs more than the edits themselves.
    UndoRecord* NewRecord(int32_t position, const wchar_t* removed, size_t n);
    // Takes ownership of the record; false, with the record deleted, when
    // memory runs out.
    bool Push(UndoRecord* record);
    void Clear();
    void Delete(UndoRecord* record);
    // Before a record is undone: its inserted text copied out of `text`
    // (`length` characters), where the record left it, and its packed
    // removed text widened. False when the text is not there or memory runs out.
    static bool PrepareUndo(UndoRecord& record, const wchar_t* text, uint32_t length);

    std::deque<UndoRecord*> undoStack;
    std::deque<UndoRecord*> redoStack;

private:
    void ClearStack(std::deque<UndoRecord*>& stack);
    // Room for `bytes` in the block being filled, a new block when it is full.
    void* BlockRoom(size_t bytes, UndoTextBlock** block);

    UndoTextBlock* filling = nullptr;
};
