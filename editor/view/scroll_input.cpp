// The scroll bars and the mouse wheel: they move the view, never the caret.
#include <cwchar>

#include "editor/model/line_scans.h"
#include "editor/model/text_window.h"

namespace {

// The 32-bit position of a dragged thumb; the message carries only 16 bits.
int TrackPosition(HWND window, int bar)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(window, bar, &info);
    return info.nTrackPos;
}

}  // namespace

void CUTextWindow::OnVScroll(int code, int)
{
    const int64_t top = topLine;
    int64_t newTop;
    switch (code) {
    // SB_TOP and SB_BOTTOM move by one line, not to the ends.
    case SB_LINEUP: case SB_TOP: newTop = top - 1; break;
    case SB_LINEDOWN: case SB_BOTTOM: newTop = top + 1; break;
    case SB_PAGEUP: newTop = top - pageLines; break;
    case SB_PAGEDOWN: newTop = top + pageLines; break;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: newTop = TrackPosition(window, SB_VERT); break;
    default: return;
    }
    ScrollToTopLine(newTop, false);
}

void CUTextWindow::OnMouseWheel(WPARAM wParam, LPARAM)
{
    if (lineCount <= static_cast<uint32_t>(pageLines > 0 ? pageLines : 0)) return;
    // A notch away from the user shows the lines below.
    const int steps = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
    ScrollToTopLine(static_cast<int64_t>(topLine) - steps, true);
}

void CUTextWindow::ScrollToTopLine(int64_t newTop, bool onlyWhenMoved)
{
    // The last line may go up to the top of the page, and no further: with
    // no whole line on the page the top stays on a line that exists.
    int64_t last = static_cast<int64_t>(lineCount) - pageLines + 1;
    if (last > static_cast<int64_t>(lineCount)) last = lineCount;
    if (last < 0) last = 0;
    if (newTop > last) newTop = last;
    if (newTop < 0) newTop = 0;
    const uint32_t target = static_cast<uint32_t>(newTop);
    if (onlyWhenMoved && target == topLine) return;

    wchar_t* top = EnsureTopLinePtr();
    if (top && topLine <= lineCount)
        topLinePtr = buffer.StepLines(top, static_cast<int>(static_cast<int64_t>(target) - topLine));
    else
        topLinePtr = target == 0 ? buffer.text : GetLineStart(buffer.text, target);
    topLine = target;

    InvalidateView();
    UpdateCaret();
    wsprintfW(StatusText, L"Hazirqi bash qur %d ", static_cast<int>(topLine + 1));
    Notify(NOTIFY_STATUS_TEXT, 0);
}

int CUTextWindow::HScrollBarPosition(int offset) const
{
    // The bar counts from its left end. hScroll counts from the line's start
    // edge, which is the right one in a right-to-left document: there the bar
    // runs the other way, so that its thumb stands at the right at the start.
    if (!config.rightToLeft) return offset;
    const int64_t page = pageWidth > 0 ? pageWidth : 0;
    int64_t last = static_cast<int64_t>(widestLine) - page + 1;
    if (last < 0) last = 0;
    return static_cast<int>(last - offset);
}

void CUTextWindow::OnHScroll(int code, int)
{
    // The arrows show what lies the way they point: a larger hScroll shows
    // more of the line's far end, to the left of a right-to-left line.
    const int64_t towardsLeft = config.rightToLeft ? 1 : -1;
    int64_t offset = hScroll;
    switch (code) {
    case SB_LINELEFT: case SB_LEFT: offset += towardsLeft; break;
    case SB_LINERIGHT: case SB_RIGHT: offset -= towardsLeft; break;
    case SB_PAGELEFT: offset += towardsLeft * pageWidth; break;
    case SB_PAGERIGHT: offset -= towardsLeft * pageWidth; break;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: offset = HScrollBarPosition(TrackPosition(window, SB_HORZ)); break;
    default: return;
    }
    if (offset > widestLine) offset = widestLine;
    if (offset < 0) offset = 0;
    hScroll = static_cast<int32_t>(offset);
    InvalidateView();
    UpdateCaret();
}
