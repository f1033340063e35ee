#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

#include "editor/model/stored_pieces.h"
#include "editor/model/stored_text.h"
#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"

namespace {

// Normalises `decoded` (sourceLength characters) into an array of `capacity`
// characters; false, with the array's content undefined, when it does not fit.
// Normalising can double the text (every ligature splits in two), so the text
// goes straight into the array only when that is certain to fit.
bool NormalizeInto(const wchar_t* decoded, size_t sourceLength, wchar_t* array, uint32_t capacity, StoredPiece* stored)
{
    if (2 * static_cast<uint64_t>(sourceLength) + 1 <= capacity) {
        *stored = WriteStoredPiece(decoded, sourceLength, array);
        return true;
    }
    wchar_t* scratch = new (std::nothrow) wchar_t[2 * sourceLength + 1];
    if (!scratch) return false;
    const StoredPiece piece = WriteStoredPiece(decoded, sourceLength, scratch);
    const bool fits = static_cast<uint64_t>(piece.written) + 1 <= capacity;
    if (fits) {
        std::memcpy(array, scratch, (piece.written + 1) * sizeof(wchar_t));
        *stored = piece;
    }
    delete[] scratch;
    return fits;
}

// What storing a loaded text met that the file keeps and the text does not.
void NoteStored(const StoredPiece& piece, ReadRecord& record)
{
    if (piece.softBreaks) record.Note(READ_SOFT_BREAK_CODES);
}

// The array a loaded text goes into: the editor's own, or for a file at
// least as long as it a new one with the usual room for editing, which
// replaces the old only once the text is in.
class LoadTarget {
public:
    LoadTarget(const TextBuffer& buffer, uint64_t byteLength) : array(buffer.text), capacity(buffer.capacity)
    {
        if (byteLength < buffer.capacity) return;
        capacity = byteLength + BUFFER_RESERVE;
        grown.reset(NewTextArray(capacity));
        array = grown.get();
    }

    // Null when the new array cannot be had.
    wchar_t* Array() const { return array; }
    uint64_t Capacity() const { return capacity; }
    bool IsNew() const { return grown != nullptr; }
    // The new array, for the document to adopt once the text is in; null
    // when the text went into the document's own.
    wchar_t* Release() { return grown.release(); }

private:
    std::unique_ptr<wchar_t[]> grown;
    wchar_t* array;
    uint64_t capacity;
};

}  // namespace

bool CUTextWindow::SetText(const wchar_t* decoded)
{
    ReadRecord unused;
    return SetTextForLoad(decoded, 0, unused, nullptr);
}

bool CUTextWindow::SetTextForLoad(const wchar_t* decoded, uint64_t byteLength, ReadRecord& record, size_t* unitsStored)
{
    LoadTarget target(buffer, byteLength);
    if (!target.Array()) return false;
    StoredPiece stored = {0, 0, 0};
    if (!NormalizeInto(decoded, wcslen(decoded), target.Array(), static_cast<uint32_t>(target.Capacity()), &stored))
        return false;
    NoteStored(stored, record);
    if (unitsStored) *unitsStored = stored.read;
    loadedLineCount = stored.lineEnds;
    if (wchar_t* grown = target.Release()) AdoptTextArray(grown, target.Capacity());
    StartNewText(static_cast<uint32_t>(stored.written));
    return true;
}

void CUTextWindow::StartNewText(uint32_t n)
{
    length = n;
    markReadAsText = false;
    DropLayoutCaches();
    caretColumn = caretLine = caret = selAnchor = selEnd = topLine = drawnCaretLine = 0;
    hScroll = 0;
    topLinePtr = nullptr;
    undoHistory->Clear();
    hasUmyText = 0;
    // The count of the search under way belongs to the document it ran in.
    matchCount = 0;
}

bool CUTextWindow::SetTextDecodedInPlace(uint64_t byteLength, size_t room, TextDecoder decode, void* context,
                                         ReadRecord& record, size_t* unitsStored)
{
    LoadTarget target(buffer, byteLength);
    wchar_t* const array = target.Array();
    if (!array) return false;
    const uint64_t capacity = target.Capacity();
    // The decoded text goes to the free end of the array; the document at
    // its start stays whole until the new text is certain to fit.
    const uint64_t kept = target.IsNew() ? 0 : static_cast<uint64_t>(length) + 1;
    if (static_cast<uint64_t>(room) + 1 + kept > capacity) return false;
    wchar_t* decoded = array + (capacity - room - 1);
    const size_t units = decode(context, decoded, room);
    if (units > room) return false;
    decoded[units] = 0;
    // Normalising stays behind its reading position while the places before
    // the decoded text are at least the characters it may add.
    const size_t before = static_cast<size_t>(decoded - array);
    if (before < units && before < StoredLengthBound(decoded, units) - units) return false;
    const StoredPiece stored = WriteStoredPiece(decoded, units, array);
    NoteStored(stored, record);
    if (unitsStored) *unitsStored = stored.read;
    loadedLineCount = stored.lineEnds;
    if (wchar_t* grown = target.Release()) AdoptTextArray(grown, target.Capacity());
    StartNewText(static_cast<uint32_t>(stored.written));
    return true;
}

bool CUTextWindow::SetTextDecodedInPieces(uint64_t byteLength, TextPieceWriter write, void* context,
                                          ReadRecord& record)
{
    LoadTarget target(buffer, byteLength);
    wchar_t* const array = target.Array();
    if (!array) return false;
    const uint64_t capacity = target.Capacity();
    // The new text goes after the document, which stays whole until the new
    // text is certain to be in; an empty document has nothing to keep.
    const uint64_t start = target.IsNew() || length == 0 ? 0 : static_cast<uint64_t>(length) + 1;
    if (start + 1 > capacity) return false;
    StoredPieces pieces;
    uint64_t written = 0;
    uint32_t lineEnds = 0;
    for (bool ended = false; !ended;) {
        const uint64_t used = start + written;
        const size_t n = write(context, pieces, array + used, capacity - used - 1, lineEnds, ended);
        if (n == TEXT_PIECE_FAILED) {
            if (!target.IsNew()) array[length] = 0;
            return false;
        }
        written += n;
    }
    array[start + written] = 0;
    if (pieces.SoftBreaks()) record.Note(READ_SOFT_BREAK_CODES);
    if (start) std::memmove(array, array + start, (static_cast<size_t>(written) + 1) * sizeof(wchar_t));
    if (wchar_t* grown = target.Release()) AdoptTextArray(grown, target.Capacity());
    loadedLineCount = lineEnds;
    StartNewText(static_cast<uint32_t>(written));
    return true;
}
