// Moves the view so that the caret shows.
#include "editor/model/line_scans.h"
#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"

wchar_t* CUTextWindow::CaretLineStart()
{
    const uint32_t at = caret < length ? caret : length;
    // On a kept long line the column says where it starts.
    if (caretColumn <= at) {
        wchar_t* start = buffer.text + at - caretColumn;
        if (const LineLayout* line = FindLongLine(start))
            if (caretColumn <= line->Length()) return start;
    }
    wchar_t* p = buffer.text + at;
    while (p > buffer.text && !IsLineBreak(p[-1])) --p;
    return p;
}

int CUTextWindow::ScrollCaretIntoViewV()
{
    const uint32_t oldTop = topLine;
    const uint32_t P = static_cast<uint32_t>(pageLines > 0 ? pageLines : 0);
    if (caretLine < topLine) {
        SetTopLine(caretLine);
    } else if (caretLine - topLine + 1 > P) {
        // Leave three whole lines under the caret; a page of fewer than four
        // lines still keeps the caret's own line on it.
        uint32_t top = caretLine + 4 > P ? caretLine + 4 - P : 0;
        if (top > caretLine) top = caretLine;
        SetTopLine(top);
    }
    return topLine != oldTop ? 1 : 0;
}

int CUTextWindow::ScrollCaretIntoViewH()
{
    // Nothing is shown without a window, so nothing scrolls sideways.
    if (!window) return 0;
    const int x = XFromColumn(CaretLineStart(), static_cast<int>(caretColumn));
    const int clientWidth = static_cast<int>(ClientWidth());
    if (hScroll <= x && x <= hScroll + clientWidth - margin) return 0;
    const int32_t oldScroll = hScroll;
    hScroll = x - pageWidth > 0 ? x - pageWidth : 0;
    return hScroll != oldScroll ? 1 : 0;
}

int CUTextWindow::ScrollCaretIntoView()
{
    const int scrolledV = ScrollCaretIntoViewV();
    const int scrolledH = ScrollCaretIntoViewH();
    return (scrolledV || scrolledH) ? 1 : 0;
}

int CUTextWindow::ScrollCaretIntoViewBy(int which)
{
    const int scrolledV = which >= 1 ? ScrollCaretIntoViewV() : 0;
    const int scrolledH = which != 1 ? ScrollCaretIntoViewH() : 0;
    return (scrolledV || scrolledH) ? 1 : 0;
}

void CUTextWindow::UpdateWidestLine()
{
    const wchar_t* start = CaretLineStart();
    const int width = XFromColumn(start, static_cast<int>(ScreenLineLength(start)));
    if (width > widestLine) {
        widestLine = width;
        InvalidateView();
    }
}
