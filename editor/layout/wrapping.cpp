// Soft-break wrapping: SOFT_BREAK characters inserted and removed so that
// paragraphs fit a pixel width. Nothing else in the text changes.
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

#include "editor/model/line_scans.h"
#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"
#include "editor/view/gdi_guards.h"
#include "textcore/letters.h"

namespace {

// A space further back than this is out of reach: the line breaks inside the run.
constexpr uint32_t SPACE_REACH = 20;

bool IsBreakPunctuation(wchar_t c)
{
    // ASCII only: the Arabic comma, semicolon and question mark are not opportunities.
    return c == L',' || c == L'.' || c == L')' || c == L';' || c == L'?';
}

// Where a soft break goes in out[lineStart, end) when the next character
// overflows: right after the nearest opportunity, or `end` (before the
// overflowing character) when none is within reach. The search looks at the
// current line only, so a break already written is never moved.
uint32_t FindBreak(const wchar_t* out, uint32_t lineStart, uint32_t end)
{
    uint32_t passed = 0;
    for (uint32_t k = end; k-- > lineStart + 1; ++passed) {
        const wchar_t c = out[k];
        if (GetLetterIndex(c) >= 0) continue;
        if (passed > SPACE_REACH) return end;
        if (c == L' ' || IsBreakPunctuation(c)) return k + 1;
    }
    return end;
}

}  // namespace

int CUTextWindow::Wrap(const wchar_t* text, uint32_t n, wchar_t* output, int width, int64_t caretOffset,
                       bool wholeText)
{
    WindowDC dc(window);
    uint32_t o = 0;
    uint32_t lineStart = 0;
    int lineWidth = 0;
    int result = 0;
    // Where the caret's character lands in the output, once it is written.
    bool caretReached = caretOffset <= 0;
    uint32_t caretOut = 0;
    for (uint32_t j = 0; j < n; ++j) {
        if (!caretReached && static_cast<int64_t>(j) == caretOffset) {
            caretReached = true;
            caretOut = o;
        }
        const wchar_t c = text[j];
        if (c == SOFT_BREAK) {
            if (!wholeText) --lineCount;
            if (static_cast<int64_t>(j) < caretOffset) --result;
            continue;
        }
        if (wholeText && c == CR) {
            output[o++] = CR;
            ++lineCount;
            lineWidth = 0;
            lineStart = o;
            continue;
        }
        const int w = GlyphWidth(c, dc);
        lineWidth += w;
        // A character wider than the whole width stands alone rather than
        // leaving an empty line before it.
        if (lineWidth > width && o > lineStart) {
            const uint32_t at = FindBreak(output, lineStart, o);
            std::memmove(output + at + 1, output + at, (o - at) * sizeof(wchar_t));
            output[at] = SOFT_BREAK;
            ++o;
            ++lineCount;
            // The caret keeps its character: a break before that character counts.
            if (!caretReached) {
                ++result;
            } else if (at < caretOut) {
                ++result;
                ++caretOut;
            }
            lineStart = at + 1;
            lineWidth = w;
            for (uint32_t k = lineStart; k < o; ++k) lineWidth += GlyphWidth(output[k], dc);
        }
        output[o++] = c;
    }
    output[o] = 0;
    return result;
}

int CUTextWindow::WrapParagraph(const wchar_t* text, uint32_t n, wchar_t* output, int width, int64_t caretOffset)
{
    return Wrap(text, n, output, width, caretOffset, false);
}

int CUTextWindow::WrapAll(const wchar_t* text, uint32_t n, wchar_t* output, int width, uint32_t caretIndex)
{
    return Wrap(text, n, output, width, caretIndex, true);
}

uint32_t CUTextWindow::ClientWidth() const
{
    RECT client = {};
    if (window) GetClientRect(window, &client);
    return static_cast<uint32_t>(client.right > 0 ? client.right : 0);
}

bool CUTextWindow::ReplaceRegion(uint32_t start, uint32_t n, const wchar_t* replacement, uint32_t newLength)
{
    if (!HasRoomFor(static_cast<int64_t>(newLength) - n)) return false;
    wchar_t* at = buffer.text + start;
    std::memmove(at + newLength, at + n, (length - start - n + 1) * sizeof(wchar_t));
    std::memcpy(at, replacement, newLength * sizeof(wchar_t));
    length = length - n + newLength;
    TextEdited(start, n, newLength);
    return true;
}

int CUTextWindow::RewrapCaretParagraph()
{
    const wchar_t* text = buffer.text;
    uint32_t s = caret;
    while (s > 0 && !IsLineBreak(text[s - 1])) --s;
    if (s >= length || IsLineBreak(text[s])) return 0;
    {
        WindowDC dc(window);
        int lineWidth = 0;
        for (uint32_t i = s; i < length && !IsLineBreak(text[i]); ++i) lineWidth += GlyphWidth(text[i], dc);
        if (lineWidth <= widestLine) return 0;
    }
    uint32_t end = s;
    while (end < length && text[end] != CR) ++end;
    const uint32_t n = end - s;

    std::unique_ptr<wchar_t[]> wrapped(new (std::nothrow) wchar_t[2 * static_cast<size_t>(n) + 1]());
    if (!wrapped) return 0;
    const uint32_t oldLineCount = lineCount;
    const int shift = WrapParagraph(text + s, n, wrapped.get(), widestLine - margin, caret - s);
    const uint32_t newLength = static_cast<uint32_t>(wcslen(wrapped.get()));
    wchar_t* oldRegion = NewTextCopy(text + s, n);
    wchar_t* newRegion = NewTextCopy(wrapped.get(), newLength);
    if (!oldRegion || !newRegion || !ReplaceRegion(s, n, wrapped.get(), newLength)) {
        // The wrapped paragraph does not fit the array, or its undo record
        // does not fit memory: it stays as it was.
        lineCount = oldLineCount;
        delete[] oldRegion;
        delete[] newRegion;
        return 0;
    }
    const uint32_t newCaret = static_cast<uint32_t>(static_cast<int64_t>(caret) + shift);
    // The record's position is the start of the re-wrapped part.
    caret = s;
    selAnchor = selEnd = newCaret;
    PushUndo(oldRegion, newRegion);
    caret = selEnd;
    RecountCaretLineAndColumn();
    hScroll = 0;
    if (topLine + static_cast<uint32_t>(pageLines > 0 ? pageLines : 0) < caretLine) SetTopLine(topLine + 1);
    return 1;
}

void CUTextWindow::ReflowParagraph()
{
    const wchar_t* text = buffer.text;
    uint32_t s = caret < length ? caret : length;
    while (s > 0 && text[s - 1] != CR) --s;
    if (s >= length || text[s] == CR) return;
    if (caret < length && text[caret] == CR) return;
    uint32_t end = s;
    while (end < length && text[end] != CR) ++end;
    const uint32_t n = end - s;

    std::unique_ptr<wchar_t[]> wrapped(new (std::nothrow) wchar_t[2 * static_cast<size_t>(n) + 1]());
    if (!wrapped) {
        // No room to wrap a paragraph this long: it stays as it is.
        UpdateCaret();
        return;
    }
    const uint32_t oldLineCount = lineCount;
    const int width = static_cast<int>(ClientWidth()) - margin;
    const int shift = WrapParagraph(text + s, n, wrapped.get(), width, caret - s);
    const uint32_t newLength = static_cast<uint32_t>(wcslen(wrapped.get()));
    if (newLength == n && std::memcmp(wrapped.get(), text + s, n * sizeof(wchar_t)) == 0) {
        lineCount = oldLineCount;
        UpdateCaret();
        return;
    }
    wchar_t* oldRegion = NewTextCopy(text + s, n);
    wchar_t* newRegion = NewTextCopy(wrapped.get(), newLength);
    if (!oldRegion || !newRegion || !ReplaceRegion(s, n, wrapped.get(), newLength)) {
        lineCount = oldLineCount;
        delete[] oldRegion;
        delete[] newRegion;
        UpdateCaret();
        return;
    }
    caret = static_cast<uint32_t>(static_cast<int64_t>(caret) + shift);
    selAnchor = selEnd = caret;
    RecountCaretLineAndColumn();
    hScroll = 0;
    const uint32_t top = caretLine > topLine + static_cast<uint32_t>(pageLines > 0 ? pageLines : 0) ? topLine + 1 : topLine;
    SetTopLine(top);
    InvalidateView();
    caret = s;
    PushUndo(oldRegion, newRegion);
    caret = selEnd;
    UpdateCaret();
}

void CUTextWindow::RewrapAll()
{
    // Wrapping adds at most one break per character. With room for that
    // behind the text, the text moves to the array's end and is wrapped back
    // into place, which no read overtakes; otherwise a copy is wrapped.
    const size_t n = length;
    const bool inPlace = 2 * static_cast<uint64_t>(n) + 2 <= buffer.capacity;
    std::unique_ptr<wchar_t[]> copy;
    if (!inPlace) {
        if (n > (SIZE_MAX / sizeof(wchar_t) - 1) / 2) return;
        copy.reset(new (std::nothrow) wchar_t[2 * n + 1]);
        if (!copy) return;  // no memory: the text stays as it is
    }
    CollapseSelection();
    undoHistory->Clear();
    const uint32_t oldLineCount = lineCount;
    lineCount = 0;
    widestLine = static_cast<int32_t>(ClientWidth());
    wchar_t* source = buffer.text;
    wchar_t* output = copy.get();
    if (inPlace) {
        source = buffer.text + buffer.capacity - n - 1;
        std::memmove(source, buffer.text, (n + 1) * sizeof(wchar_t));
        output = buffer.text;
    }
    const int shift = WrapAll(source, length, output, widestLine - margin, caret);
    const uint32_t newLength = static_cast<uint32_t>(wcslen(output));
    if (!inPlace) {
        if (newLength + 1 > buffer.capacity) {
            // Too long for the array once wrapped: the text stays unwrapped.
            lineCount = oldLineCount;
            return;
        }
        std::memcpy(buffer.text, output, (static_cast<size_t>(newLength) + 1) * sizeof(wchar_t));
    }
    length = newLength;
    DropLayoutCaches();
    caret = static_cast<uint32_t>(static_cast<int64_t>(caret) + shift);
    CollapseSelection();
    RecountCaretLineAndColumn();
    hScroll = 0;
    topLinePtr = nullptr;
    ScrollCaretIntoViewV();
    SetTopLine(topLine);
}
