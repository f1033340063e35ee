#include "editor/model/undo_history.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "editor/model/line_scans.h"

// A block of records and their texts, freed with the last record in it.
struct UndoTextBlock {
    size_t records;
    size_t used;
    size_t capacity;

    unsigned char* Data() { return reinterpret_cast<unsigned char*>(this + 1); }
};

namespace {

// Large enough that a run of edits asks for few blocks, small enough that a
// few records kept from an old run hold little memory.
constexpr size_t BLOCK_BYTES = 256 * 1024;

constexpr size_t RoundedUp(size_t bytes) { return (bytes + alignof(UndoRecord) - 1) & ~(alignof(UndoRecord) - 1); }

static_assert(sizeof(UndoTextBlock) % alignof(UndoRecord) == 0, "records follow the block's header aligned");

}  // namespace

UndoHistory::~UndoHistory() { Clear(); }

void UndoHistory::Delete(UndoRecord* record)
{
    UndoTextBlock* block = record->block;
    delete[] record->insertedText;
    if (!block) {
        delete[] record->removedText;
        delete record;
        return;
    }
    if (record->packedLength > 0) delete[] record->removedText;
    if (--block->records > 0) return;
    if (block == filling) filling = nullptr;
    ::operator delete(block);
}

void UndoHistory::ClearStack(std::deque<UndoRecord*>& stack)
{
    while (!stack.empty()) {
        Delete(stack.back());
        stack.pop_back();
    }
}

bool UndoHistory::Push(UndoRecord* record)
{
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

bool UndoHistory::Push(int32_t position, wchar_t* removed, wchar_t* inserted)
{
    UndoRecord* record = new (std::nothrow) UndoRecord{position, removed, inserted, nullptr, 0, 0};
    if (!record) {
        delete[] removed;
        delete[] inserted;
        return false;
    }
    return Push(record);
}

void* UndoHistory::BlockRoom(size_t bytes, UndoTextBlock** block)
{
    if (!filling || filling->capacity - filling->used < bytes) {
        const size_t capacity = std::max(BLOCK_BYTES, bytes);
        void* memory = ::operator new(sizeof(UndoTextBlock) + capacity, std::nothrow);
        if (!memory) return nullptr;
        // The block left unfilled is freed with its last record.
        filling = new (memory) UndoTextBlock{0, 0, capacity};
    }
    void* room = filling->Data() + filling->used;
    filling->used += bytes;
    ++filling->records;
    *block = filling;
    return room;
}

UndoRecord* UndoHistory::NewRecord(int32_t position, const wchar_t* removed, size_t n)
{
    // Latin text, as most removed text of a run of conversions is, takes
    // half the memory one byte a character.
    wchar_t all = 0;
    for (size_t i = 0; i < n; ++i) all |= removed[i];
    const bool packed = n > 0 && all < 0x100;
    const size_t textBytes = packed ? n : (n + 1) * sizeof(wchar_t);
    UndoTextBlock* block = nullptr;
    void* room = BlockRoom(RoundedUp(sizeof(UndoRecord) + textBytes), &block);
    if (!room) return nullptr;
    unsigned char* text = static_cast<unsigned char*>(room) + sizeof(UndoRecord);
    if (packed) {
        for (size_t i = 0; i < n; ++i) text[i] = static_cast<unsigned char>(removed[i]);
        return new (room) UndoRecord{position, nullptr, nullptr, block, 0, static_cast<uint32_t>(n)};
    }
    wchar_t* removedCopy = reinterpret_cast<wchar_t*>(text);
    if (n > 0) std::memcpy(removedCopy, removed, n * sizeof(wchar_t));
    removedCopy[n] = 0;
    return new (room) UndoRecord{position, removedCopy, nullptr, block, 0, 0};
}

bool UndoHistory::PrepareUndo(UndoRecord& record, const wchar_t* text, uint32_t length)
{
    if (!record.insertedText && record.insertedLength > 0) {
        const uint32_t position = static_cast<uint32_t>(record.position);
        if (position > length || record.insertedLength > length - position) return false;
        record.insertedText = NewTextCopy(text + position, record.insertedLength);
        if (!record.insertedText) return false;
    }
    if (!record.removedText && record.packedLength > 0) {
        wchar_t* wide = new (std::nothrow) wchar_t[record.packedLength + 1];
        if (!wide) return false;
        const unsigned char* packed = reinterpret_cast<const unsigned char*>(&record + 1);
        for (uint32_t i = 0; i < record.packedLength; ++i) wide[i] = packed[i];
        wide[record.packedLength] = 0;
        record.removedText = wide;
    }
    return true;
}

void UndoHistory::Clear()
{
    ClearStack(undoStack);
    ClearStack(redoStack);
}
