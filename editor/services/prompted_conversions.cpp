// Commands 570 and 571: ULY literals of a program's source and the values of
// a settings file converted to Arabic script one by one, each after a
// question; and the walk to the next technical line of such a file.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

#include "editor/model/line_scans.h"
#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"
#include "editor/model/undo_history.h"
#include "editor/services/literal_scanners.h"
#include "editor/services/text_rewrite.h"
#include "textcore/latin_to_arabic.h"
#include "textcore/ui_text_table.h"

namespace {

// A work buffer that grows to the largest value it is asked to hold.
class ScratchText {
public:
    // Room for `characters` and a NUL; null when it cannot be had.
    wchar_t* Room(size_t characters)
    {
        if (characters + 1 > size) {
            data.reset(new (std::nothrow) wchar_t[characters + 1]);
            size = data ? characters + 1 : 0;
        }
        return data.get();
    }

private:
    std::unique_ptr<wchar_t[]> data;
    size_t size = 0;
};

}  // namespace

void CUTextWindow::ShowPromptedRange(uint32_t start, uint32_t end)
{
    // What was shown selected, with the caret, loses its highlight.
    const uint32_t shownFrom = std::min(SelectionStart(), caret), shownTo = std::max(SelectionEndIndex(), caret);
    // The caret stands at the range's start, so the view and every later
    // edit find it on the range's own line.
    caret = selAnchor = start;
    selEnd = end;
    RecountCaretLineAndColumn();
    // The question is shown as soon as the view is: without a scroll only
    // the lines of the old and the new selection change.
    if (ScrollCaretIntoView())
        InvalidateView();
    else
        RedrawLinesOf(std::min(shownFrom, start), std::max(shownTo, end));
}

int CUTextWindow::AskToConvert(int style)
{
    const int answer =
        messageBox.Show(instance, window, GetUiText(L"MSG_UCHUR_CAPTION"), GetUiText(L"MSG_PROG_AYLANDUR"), style);
    // A box that could not be shown counts as Stop: nothing is converted on it.
    return answer == IDYES || answer == IDNO || answer == IDALL ? answer : IDCANCEL;
}

uint32_t CUTextWindow::ConvertPromptedRange(uint32_t end)
{
    ConvertSelectionUlyToUey();
    // A conversion that did not fit leaves the range selected and the text as it was.
    return HasSelection() ? end : caret;
}

void CUTextWindow::FinishPromptedConversion()
{
    RecountCaretLineAndColumn();
    ScrollCaretIntoView();
    InvalidateView();
}

void CUTextWindow::ConvertQuotedLiterals()
{
    caretColumn = 0;
    SetCaretFromLineColumn();
    uint32_t scan = caret;
    for (;;) {
        uint32_t offset = 0;
        const int found = FindQuotedLiteral(buffer.text + scan, &offset);
        if (found < 0) break;
        const uint32_t start = scan + offset, end = start + static_cast<uint32_t>(found);
        const bool closed = end < length;
        if (found == 0) {
            if (!closed) break;  // a quote that ends the text
            scan = end + 1;
        } else {
            ShowPromptedRange(start, end);
            const int answer = AskToConvert(MSGBOX_YESNOSTOP);
            if (answer == IDCANCEL) break;  // the literal stays selected
            const uint32_t after = answer == IDYES ? ConvertPromptedRange(end) : end;
            scan = closed ? after + 1 : after;
        }
        caret = selAnchor = selEnd = scan;
    }
    FinishPromptedConversion();
}

void CUTextWindow::ConvertValuesAfterEquals()
{
    caretColumn = 0;
    SetCaretFromLineColumn();
    uint32_t scan = caret;
    while (scan < length) {
        if (buffer.text[scan] == CR) ++scan;
        const uint32_t lineStart = scan;
        const ValueLine line = ScanValueLine(buffer.text + lineStart);
        if (!line.equals && buffer.text[lineStart + line.end] == 0) break;
        const uint32_t start = lineStart + line.value;
        uint32_t end = lineStart + line.end;
        if (end > start) {
            ShowPromptedRange(start, end);
            const int answer = AskToConvert(MSGBOX_YESALLNOSTOP);
            if (answer == IDCANCEL) break;  // the value stays selected
            // All converts this value and the rest in one pass.
            if (answer == IDALL) {
                ConvertRemainingValues(lineStart);
                break;
            }
            if (answer == IDYES) end = ConvertPromptedRange(end);
        }
        // The rest of a line wrapped with soft breaks is looked at as a line of its own.
        const uint32_t next = lineStart + ValueLineBreak(line, buffer.text + start, end - start);
        if (next >= length) break;
        scan = next + 1;
    }
    FinishPromptedConversion();
}

void CUTextWindow::ConvertRemainingValues(uint32_t lineStart)
{
    // One pass from the line at `lineStart` to the end, with the result and
    // the undo records that Yes to every question gives: the lines still to
    // read wait behind the result, so no conversion moves the rest of the
    // text, and each line is scanned once for its value and its breaks, by
    // the scan the questions use.
    ScratchText terminated, converted;
    bool changed = false;
    {
        TextRewrite sweep(*this, lineStart);
        const wchar_t* const text = buffer.text;
        for (;;) {
            if (*sweep.Rest() == 0) break;
            if (*sweep.Rest() == CR) sweep.CopyTo(sweep.ReadIndex() + 1);
            lineStart = sweep.Written();
            const wchar_t* line = sweep.Rest();
            // The rest is read here for the first time, a line at a time,
            // among the writes of the result and the undo records: asking
            // for the text a few lines ahead keeps the reads from waiting.
            for (size_t ahead = 512; ahead < 1024; ahead += 64)
                __builtin_prefetch(reinterpret_cast<const char*>(line) + ahead);
            const ValueLine scan = ScanValueLine(line);
            if (!scan.equals && line[scan.end] == 0) break;
            // The key and its "=", or the whole of a line without one.
            sweep.CopyTo(sweep.ReadIndex() + scan.value);
            const uint32_t position = sweep.Written();
            const uint32_t n = scan.end - scan.value;
            if (n > 0) {
                // The undo record comes first: without it the value stays.
                UndoRecord* record = undoHistory->NewRecord(static_cast<int32_t>(position), sweep.Rest(), n);
                // The converter reads a NUL-terminated text.
                wchar_t* source = record ? terminated.Room(n) : nullptr;
                wchar_t* result = source ? converted.Room(2 * static_cast<size_t>(n)) : nullptr;
                uint32_t r = 0;
                if (result) {
                    std::memcpy(source, sweep.Rest(), n * sizeof(wchar_t));
                    source[n] = 0;
                    r = static_cast<uint32_t>(UlyToUeyEnd(source, result) - result);
                }
                // A value whose conversion does not fit the array stays as it is.
                if (!result || !sweep.Replace(n, result, r)) {
                    if (record) undoHistory->Delete(record);
                    sweep.CopyTo(sweep.ReadIndex() + n);
                } else {
                    record->insertedLength = r;
                    undoHistory->Push(record);
                    // The converter copies line breaks as they are and makes none.
                    if (scan.valueBreaks > 0) lineCount = lineCount + CountLineBreaksIn(result, r) - scan.valueBreaks;
                    caret = sweep.Written();
                    changed = true;
                }
            }
            // On from the line's first break, which may lie in what was just
            // written; else it is the next one to read.
            const uint32_t next = lineStart + ValueLineBreak(scan, text + position, sweep.Written() - position);
            if (next < sweep.Written()) {
                sweep.GiveBack(sweep.Written() - (next + 1));
                continue;
            }
            if (*sweep.Rest() == 0) break;
            sweep.CopyTo(sweep.ReadIndex() + 1);
        }
    }
    if (changed) modified = 1;
    CollapseSelection();
    SetTopLine(topLine < lineCount ? topLine : lineCount);
}

void CUTextWindow::GoToNextKeywordLine()
{
    const wchar_t* text = buffer.text;
    uint32_t p = caret;
    while (p < length && !IsLineBreak(text[p])) ++p;
    bool found = false;
    while (p < length && !found) {
        ++p;  // over the break: p starts the next line
        found = text[p] != L'#' && !IsLineBreak(text[p]) && text[p] != 0 && LineHasTechnicalKeyword(text + p);
        if (!found)
            while (p < length && !IsLineBreak(text[p])) ++p;
    }
    if (found) {
        caret = p;
    } else {
        caretColumn = 0;
        caretLine = lineCount;
        SetCaretFromLineColumn();
    }
    CollapseSelection();
    GetLineAndColumn(text, caret, caretLine, caretColumn);
    ScrollCaretIntoView();
    InvalidateView();
}
