// The document held in the one flat array: line scans from the cached top
// line, the input normaliser and the shell's accessors.
#include <cstring>
#include <cwchar>
#include <new>

#include "editor/model/line_scans.h"
#include "editor/model/stored_text.h"
#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"
#include "textcore/letters.h"

uint32_t CUTextWindow::NormalizeInput(const wchar_t* source, wchar_t* destination)
{
    return WriteStoredText(source, destination, loadedLineCount);
}

wchar_t* CUTextWindow::EnsureTopLinePtr()
{
    if (!topLinePtr) topLinePtr = topLine == 0 ? buffer.text : GetLineStartIn(buffer.text, length, topLine);
    return topLinePtr;
}

wchar_t* CUTextWindow::ViewTopLineStart()
{
    // A top line past the end of the text has no start to step from: the view
    // goes back to the first line.
    if (!EnsureTopLinePtr()) {
        topLine = 0;
        topLinePtr = buffer.text;
    }
    return topLinePtr;
}

void CUTextWindow::SetTopLine(uint32_t line)
{
    topLine = line;
    topLinePtr = line == 0 ? buffer.text : GetLineStartIn(buffer.text, length, line);
}

void CUTextWindow::TextChangedAt(uint32_t position)
{
    // Text before the cached top line moved under it: the pointer no longer
    // starts line `topLine`, and that line may no longer exist.
    if (topLinePtr && position < static_cast<uint32_t>(topLinePtr - buffer.text)) {
        if (topLine > lineCount) topLine = lineCount;
        SetTopLine(topLine);
    }
}

void CUTextWindow::RecountCaretLineAndColumn()
{
    // The caret never stands past the NUL, so the count need not look for it.
    caretLine = CountLineBreaksIn(buffer.text, caret);
    uint32_t start = caret;
    while (start > 0 && !IsLineBreak(buffer.text[start - 1])) --start;
    caretColumn = caret - start;
}

int CUTextWindow::SetCaretFromLineColumn()
{
    if (caretLine > lineCount) caretLine = lineCount;
    const uint32_t L = caretLine;
    // A window lower than one line still shows the caret's line.
    const uint32_t P = pageLines > 1 ? static_cast<uint32_t>(pageLines) : 1;
    wchar_t* top = ViewTopLineStart();
    const uint32_t T = topLine;
    wchar_t* lineStart;
    int moved = 0;
    if (L < T) {
        // Step back from the view or count from the start, whichever walk is shorter.
        if (L > T - L)
            lineStart = buffer.StepLines(top, -static_cast<int>(T - L));
        else
            lineStart = L == 0 ? buffer.text : GetLineStartIn(buffer.text, length, L);
        topLine = L;
        topLinePtr = lineStart;
        moved = 1;
    } else {
        lineStart = StepScreenLines(top, L - T);
        if (L >= T + P) {
            // Below the view: the caret line becomes the last whole line of the page.
            topLinePtr = buffer.StepLines(lineStart, -static_cast<int>(P - 1));
            topLine = L - P + 1;
            moved = 1;
        }
    }
    const uint32_t lineLength = ScreenLineLength(lineStart);
    if (caretColumn > lineLength) caretColumn = lineLength;
    caret = static_cast<uint32_t>(lineStart - buffer.text) + caretColumn;
    return moved;
}

int CUTextWindow::PlaceCaret(uint32_t line, uint32_t column)
{
    caretLine = line;
    caretColumn = column;
    const int moved = SetCaretFromLineColumn();
    CollapseSelection();
    return moved;
}

void CUTextWindow::GoToOffset(uint32_t offset)
{
    if (offset > length) offset = length;
    caret = offset;
    CollapseSelection();
    RecountCaretLineAndColumn();
    if (config.wrapToWindow) {
        RewrapAll();
        InvalidateView();
        UpdateCaret();
        return;
    }
    hScroll = 0;
    topLine = 0;
    lineCount = loadedLineCount;
    const uint32_t P = pageLines > 0 ? static_cast<uint32_t>(pageLines) : 0;
    uint32_t top = 0;
    if (caretLine == P && P > 0)
        top = 4;
    else if (caretLine > P)
        top = caretLine - P + 1;
    // In a page of fewer than four lines (or none) those rules would put the
    // top line below the caret, or past the end of the text.
    if (top > caretLine) top = caretLine;
    if (top > lineCount) top = lineCount;
    SetTopLine(top);
    InvalidateView();
    UpdateCaret();
}

uint32_t CUTextWindow::GetParagraphOffset() const
{
    uint32_t p = caret < length ? caret : length;
    while (p > 0 && buffer.text[p - 1] != CR) --p;
    uint32_t softBreaks = 0;
    for (uint32_t i = 0; i < p; ++i) softBreaks += buffer.text[i] == SOFT_BREAK;
    return p - softBreaks;
}

void CUTextWindow::SetSelection(uint32_t anchor, uint32_t end)
{
    selAnchor = anchor < length ? anchor : length;
    caret = selEnd = end < length ? end : length;
    RecountCaretLineAndColumn();
    InvalidateView();
}

wchar_t* CUTextWindow::GetSelectedText() const
{
    return GetSelectedTextPlain(0);
}

wchar_t* CUTextWindow::GetSelectedTextPlain(int dropSoftBreaks) const
{
    const uint32_t start = SelectionStart(), end = SelectionEndIndex();
    wchar_t* copy = new (std::nothrow) wchar_t[end - start + 1];
    if (!copy) return nullptr;
    wchar_t* out = copy;
    for (uint32_t i = start; i < end; ++i)
        if (!dropSoftBreaks || buffer.text[i] != SOFT_BREAK) *out++ = buffer.text[i];
    *out = 0;
    return copy;
}

int CUTextWindow::DeleteSelection(int remove)
{
    if (!HasSelection()) {
        CollapseSelection();
        return 0;
    }
    if (!remove) {
        CollapseSelection();
        return 1;
    }
    const uint32_t start = SelectionStart();
    caret = start;
    RemoveAt(start, SelectionEndIndex() - start);
    modified = 1;
    CollapseSelection();
    RecountCaretLineAndColumn();
    return 1;
}

int CUTextWindow::HasUmyText() const
{
    for (uint32_t i = 0; i < length; ++i)
        if (IsUmyChar(buffer.text[i])) return 1;
    return 0;
}

bool CUTextWindow::SetPath(const wchar_t* newPath)
{
    wchar_t stored[DOCUMENT_PATH_CHARS];
    size_t n = 0;
    for (const wchar_t* p = newPath; p && *p; ++p) {
        if (*p == L'"') continue;
        // A longer path cannot be opened again: refuse it rather than cut it.
        if (n == DOCUMENT_PATH_CHARS - 1) return false;
        stored[n++] = *p;
    }
    stored[n] = 0;
    std::memcpy(path, stored, (n + 1) * sizeof(wchar_t));
    std::memcpy(namedPath, stored, (n + 1) * sizeof(wchar_t));
    return true;
}

int CUTextWindow::SetSaveEncoding(int codePage)
{
    saveCodePage = codePage == 1200 ? 1200 : 65001;
    return saveCodePage;
}

bool CUTextWindow::HasRoomFor(int64_t extra) const
{
    return static_cast<int64_t>(length) + extra + 1 <= static_cast<int64_t>(buffer.capacity);
}

void CUTextWindow::RemoveAt(uint32_t index, uint32_t n)
{
    const uint32_t breaks = CountLineBreaks(buffer.text + index, n);
    std::memmove(buffer.text + index, buffer.text + index + n, (length - index - n + 1) * sizeof(wchar_t));
    length -= n;
    lineCount = lineCount > breaks ? lineCount - breaks : 0;
    TextEdited(index, n, 0);
}

void CUTextWindow::InsertAt(uint32_t index, const wchar_t* s, uint32_t n)
{
    std::memmove(buffer.text + index + n, buffer.text + index, (length - index + 1) * sizeof(wchar_t));
    std::memcpy(buffer.text + index, s, n * sizeof(wchar_t));
    length += n;
    lineCount += CountLineBreaks(s, n);
    TextEdited(index, 0, n);
}
