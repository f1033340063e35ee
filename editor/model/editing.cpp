// Edits of the document, each one undoable record. An edit that would not fit
// the array is refused whole: the text, the caret and the history stay as they were.
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

#include "editor/io/clipboard.h"
#include "editor/model/line_scans.h"
#include "editor/model/stored_text.h"
#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"

namespace {

wchar_t* SingleCharacter(wchar_t c)
{
    return NewTextCopy(&c, 1);
}

uint32_t LengthOf(const wchar_t* s) { return s ? static_cast<uint32_t>(wcslen(s)) : 0; }

}  // namespace

// An edit is made only when both copies of its undo record could be had:
// false (both freed) when memory ran out for the selection's copy or the
// inserted text's.
bool CUTextWindow::UndoCopiesMade(wchar_t* removed, wchar_t* inserted, bool inserts) const
{
    if ((HasSelection() && !removed) || (inserts && !inserted)) {
        delete[] removed;
        delete[] inserted;
        return false;
    }
    return true;
}

void CUTextWindow::PushUndo(wchar_t* removed, wchar_t* inserted)
{
    undoHistory->Push(static_cast<int32_t>(caret), removed, inserted);
}

void CUTextWindow::InsertText(const wchar_t* s)
{
    if (!s && !HasSelection()) return;
    SetCaretFromLineColumn();
    const uint32_t n = LengthOf(s);
    const uint32_t selected = SelectionEndIndex() - SelectionStart();
    if (!HasRoomFor(static_cast<int64_t>(n) - selected)) return;

    wchar_t* removed = HasSelection() ? GetSelectedText() : nullptr;
    wchar_t* inserted = s ? NewTextCopy(s, n) : nullptr;
    if (!UndoCopiesMade(removed, inserted, s != nullptr)) return;
    DeleteSelection(1);
    if (s) InsertAt(caret, s, n);
    PushUndo(removed, inserted);

    caret += n;
    CollapseSelection();
    RecountCaretLineAndColumn();
    ScrollCaretIntoView();
    InvalidateView();
    UpdateCaret();
    modified = 1;
}

void CUTextWindow::InsertLineBreak()
{
    const uint32_t selected = SelectionEndIndex() - SelectionStart();
    if (!HasRoomFor(1 - static_cast<int64_t>(selected))) return;
    wchar_t* removed = HasSelection() ? GetSelectedText() : nullptr;
    wchar_t* inserted = SingleCharacter(CR);
    if (!UndoCopiesMade(removed, inserted, true)) return;
    modified = 1;
    DeleteSelection(1);
    PushUndo(removed, inserted);

    const wchar_t cr = CR;
    InsertAt(caret, &cr, 1);
    ++caret;
    CollapseSelection();
    hScroll = 0;
    ++caretLine;
    caretColumn = 0;
    // Enter moves the view by exactly one line when the caret leaves the page.
    if (caretLine >= topLine + static_cast<uint32_t>(pageLines > 0 ? pageLines : 0)) SetTopLine(topLine + 1);
    InvalidateView();
    UpdateCaret();
}

void CUTextWindow::DeleteSelectionWithUndo()
{
    if (!HasSelection()) return;
    SetCaretFromLineColumn();
    wchar_t* removed = GetSelectedText();
    if (!UndoCopiesMade(removed, nullptr, false)) return;
    DeleteSelection(1);
    PushUndo(removed, nullptr);
    CollapseSelection();
    RecountCaretLineAndColumn();
    ScrollCaretIntoView();
    InvalidateView();
    UpdateCaret();
    modified = 1;
}

void CUTextWindow::DeleteSelectionIfAny()
{
    if (HasSelection()) DeleteSelectionWithUndo();
}

bool CUTextWindow::RemoveOneCharacterAt(uint32_t index)
{
    const wchar_t c = buffer.text[index];
    wchar_t* removed = SingleCharacter(c);
    if (!removed) return false;
    RemoveAt(index, 1);
    PushUndo(removed, nullptr);
    modified = 1;
    CollapseSelection();
    if (IsLineBreak(c)) {
        ScrollCaretIntoView();
        InvalidateView();
    } else if (ScrollCaretIntoViewH()) {
        InvalidateView();
    } else {
        RedrawLine(caretLine, 0);
    }
    UpdateCaret();
    return true;
}

void CUTextWindow::OnDelete()
{
    if (HasSelection()) {
        DeleteSelectionWithUndo();
        return;
    }
    if (caret >= length) return;
    SetCaretFromLineColumn();
    RecountCaretLineAndColumn();
    RemoveOneCharacterAt(caret);
}

void CUTextWindow::OnBackspace()
{
    if (HasSelection()) {
        DeleteSelectionWithUndo();
        return;
    }
    if (caret == 0) return;
    --caret;
    RecountCaretLineAndColumn();
    if (!RemoveOneCharacterAt(caret)) {
        ++caret;
        RecountCaretLineAndColumn();
    }
}

BOOL CUTextWindow::ReplayRecord(const UndoRecord& record, bool forward)
{
    // Undo takes `insertedText` out and puts `removedText` back; redo the reverse.
    const wchar_t* takeOut = forward ? record.insertedText : record.removedText;
    const wchar_t* putBack = forward ? record.removedText : record.insertedText;
    const uint32_t outLength = LengthOf(takeOut), backLength = LengthOf(putBack);
    const uint32_t position = static_cast<uint32_t>(record.position);
    if (position > length || outLength > length - position) return FALSE;
    if (!HasRoomFor(static_cast<int64_t>(backLength) - outLength)) return FALSE;

    caret = position;
    RemoveAt(position, outLength);
    if (putBack) InsertAt(position, putBack, backLength);
    caret = position + backLength;
    RecountCaretLineAndColumn();
    ScrollCaretIntoView();
    CollapseSelection();
    InvalidateView();
    UpdateCaret();
    Notify(NOTIFY_CARET_MOVED, 0);
    return TRUE;
}

BOOL CUTextWindow::MoveRecord(std::deque<UndoRecord*>& from, std::deque<UndoRecord*>& to, bool undo)
{
    if (from.empty()) return FALSE;
    UndoRecord* record = from.back();
    // A record made in a run of edits keeps its inserted text in the document
    // alone, and its removed text perhaps packed, until it is undone.
    if (undo && !UndoHistory::PrepareUndo(*record, buffer.text, length)) return FALSE;
    // The record finds its place on the other stack before the text changes,
    // so a stack that cannot grow leaves text and history as they were.
    try {
        to.push_back(record);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    if (!ReplayRecord(*record, undo)) {
        to.pop_back();
        return FALSE;
    }
    from.pop_back();
    return TRUE;
}

BOOL CUTextWindow::Undo() { return MoveRecord(undoHistory->undoStack, undoHistory->redoStack, true); }

BOOL CUTextWindow::Redo() { return MoveRecord(undoHistory->redoStack, undoHistory->undoStack, false); }

void CUTextWindow::NewDocument()
{
    path[0] = 0;
    readShortfall = READ_WHOLE;
    markReadAsText = false;
    loadedPath[0] = 0;
    buffer.text[0] = 0;
    DropLayoutCaches();
    length = caret = selAnchor = selEnd = caretLine = caretColumn = topLine = lineCount = loadedLineCount = 0;
    hScroll = 0;
    topLinePtr = buffer.text;
    modified = 0;
    undoHistory->Clear();
    matchCount = 0;
    InvalidateView();
    UpdateCaret();
    Notify(NOTIFY_CARET_MOVED, 0);
}

void CUTextWindow::Paste()
{
    std::unique_ptr<wchar_t[]> clip(GetClipboardText());
    if (clip) InsertStoredCopy(clip.get());
}

void CUTextWindow::InsertStoredCopy(const wchar_t* outside)
{
    // Text from other programs is stored as every text from outside is:
    // base letters, ligatures split, no tatweel.
    std::unique_ptr<wchar_t[]> stored = NewStoredText(outside);
    if (!stored) return;
    InsertText(stored.get());
    // U+008D is this editor's soft break: pasted, it shows as a line break
    // and is never saved, as in a file that holds it. The user is told.
    if (std::wcschr(stored.get(), SOFT_BREAK)) ShowFileMessage(L"MSG_CAPTION", L"MSG_CHAPLASH_YUMSHAQ_QATAR");
}

void CUTextWindow::CopySelection()
{
    if (HasSelection()) CopyPlainSelection();
}

bool CUTextWindow::CopyPlainSelection()
{
    wchar_t* copy = GetSelectedTextPlain(1);
    if (!copy) return false;
    SetClipboardText(copy, window);
    delete[] copy;
    return true;
}

void CUTextWindow::Cut()
{
    // Text that could not be copied is not cut either.
    if (HasSelection() && CopyPlainSelection()) DeleteSelectionWithUndo();
}

void CUTextWindow::HardToSoftBreaks()
{
    if (length == 0 || !HasSelection()) return;
    wchar_t* s = GetSelectedText();
    if (!s) return;
    for (wchar_t* p = s; *p; ++p)
        if (*p == CR) *p = SOFT_BREAK;
    InsertText(s);
    delete[] s;
}
