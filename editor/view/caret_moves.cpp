// The keys: caret moves, pages, the insert key and the editing keys.
#include "editor/model/line_scans.h"
#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"

namespace {

bool IsKeyDown(int key) { return GetKeyState(key) < 0; }

// Lines moved by a page: a page less one, but at least one line however
// low the window is.
uint32_t PageStep(int pageLines)
{
    return pageLines > 2 ? static_cast<uint32_t>(pageLines - 1) : 1;
}

}  // namespace

void CUTextWindow::OnKeyDown(WPARAM key, LPARAM)
{
    switch (key) {
    case VK_BACK: OnBackspace(); break;
    case VK_RETURN: InsertLineBreak(); break;
    case VK_PRIOR: PageUp(); break;
    case VK_NEXT: PageDown(); break;
    case VK_HOME: MoveHome(); break;
    case VK_END: MoveEnd(); break;
    // Left and right follow the reading direction: in a right-to-left
    // document the right arrow goes back in the text.
    case VK_LEFT: config.rightToLeft ? MoveNext() : MovePrevious(); break;
    case VK_RIGHT: config.rightToLeft ? MovePrevious() : MoveNext(); break;
    case VK_UP: MoveUp(); break;
    case VK_DOWN: MoveDown(); break;
    case VK_INSERT:
        insertMode = insertMode ? 0 : 1;
        CreateCaretShape();  // a thin caret inserts, a wide one overwrites
        caretStatus.insertMode = insertMode;
        Notify(reinterpret_cast<WPARAM>(&caretStatus), 1);
        break;
    case VK_DELETE: OnDelete(); break;
    default: break;
    }
}

void CUTextWindow::FinishCaretMove(bool repaint, CaretScroll scroll)
{
    if (IsKeyDown(VK_SHIFT)) {
        repaint = true;  // the selection grew or shrank
    } else {
        if (HasSelection()) repaint = true;
        selAnchor = caret;
    }
    selEnd = caret;
    if (scroll == CaretScroll::Both && ScrollCaretIntoView()) repaint = true;
    if (scroll == CaretScroll::Horizontal && ScrollCaretIntoViewH()) repaint = true;
    if (repaint) InvalidateView();
    UpdateCaret();
    Notify(NOTIFY_CARET_MOVED, 0);
}

void CUTextWindow::MoveHome()
{
    caretColumn = 0;
    hScroll = 0;
    if (IsKeyDown(VK_CONTROL)) {
        // Ctrl+Home alone is the frame's command 535; this is Ctrl+Shift+Home.
        topLine = caret = caretLine = 0;
        topLinePtr = buffer.text;
    } else {
        SetCaretFromLineColumn();
    }
    FinishCaretMove(true, CaretScroll::None);
}

void CUTextWindow::MoveEnd()
{
    if (IsKeyDown(VK_CONTROL)) {
        // Like command 536: the start of the last line.
        caretColumn = 0;
        caretLine = lineCount;
    } else {
        caretColumn = ScreenLineLength(buffer.text + caret - caretColumn);
    }
    SetCaretFromLineColumn();
    FinishCaretMove(true, CaretScroll::Horizontal);
}

void CUTextWindow::MoveUp()
{
    if (caretLine > 0) --caretLine;
    FinishCaretMove(SetCaretFromLineColumn() != 0, CaretScroll::Horizontal);
}

void CUTextWindow::MoveDown()
{
    if (caretLine < lineCount) ++caretLine;
    FinishCaretMove(SetCaretFromLineColumn() != 0, CaretScroll::Horizontal);
}

void CUTextWindow::MoveNext()
{
    bool repaint = false;
    if (caret < length) {
        if (IsLineBreak(buffer.text[caret])) {
            ++caretLine;
            caretColumn = 0;
        } else {
            ++caretColumn;
        }
        repaint = SetCaretFromLineColumn() != 0;
    }
    FinishCaretMove(repaint, CaretScroll::Both);
}

void CUTextWindow::MovePrevious()
{
    bool repaint = false;
    if (caret > 0) {
        --caret;
        if (IsLineBreak(buffer.text[caret])) {
            uint32_t lineStart = caret;
            while (lineStart > 0 && !IsLineBreak(buffer.text[lineStart - 1])) --lineStart;
            --caretLine;
            caretColumn = caret - lineStart;
        } else {
            --caretColumn;
        }
        repaint = SetCaretFromLineColumn() != 0;
    }
    FinishCaretMove(repaint, CaretScroll::Both);
}

void CUTextWindow::PageUp()
{
    if (caretLine == 0) return;
    const uint32_t step = PageStep(pageLines);
    wchar_t* top = ViewTopLineStart();
    if (topLine < step) {
        topLine = caretLine = 0;
        topLinePtr = buffer.text;
    } else {
        topLinePtr = buffer.StepLines(top, -static_cast<int>(step));
        topLine -= step;
        caretLine = caretLine > step ? caretLine - step : 0;
    }
    SetCaretFromLineColumn();
    FinishCaretMove(true, CaretScroll::None);
}

void CUTextWindow::PageDown()
{
    const uint32_t page = pageLines > 0 ? static_cast<uint32_t>(pageLines) : 0;
    const uint32_t step = PageStep(pageLines);
    wchar_t* top = ViewTopLineStart();
    if (topLine > lineCount || lineCount - topLine < page || lineCount - topLine < step) {
        // The last line is on the page already.
        caretLine = lineCount;
    } else {
        topLinePtr = buffer.StepLines(top, static_cast<int>(step));
        topLine += step;
        caretLine = caretLine + step < lineCount ? caretLine + step : lineCount;
    }
    SetCaretFromLineColumn();
    FinishCaretMove(true, CaretScroll::None);
}
