#include "editor/view/scroll_bar_side.h"

LRESULT CalcClientBesideScrollBar(HWND window, WPARAM wParam, LPARAM lParam)
{
    // Without wParam the rectangle is in screen coordinates, which no frame mirrors.
    if (!wParam) return DefWindowProcW(window, WM_NCCALCSIZE, wParam, lParam);
    RECT& client = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
    const RECT outer = client;
    const LRESULT result = DefWindowProcW(window, WM_NCCALCSIZE, wParam, lParam);

    const HWND parent = GetParent(window);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    if (!parent || !(GetWindowLongPtrW(parent, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) || (style & WS_EX_LAYOUTRTL)) return result;
    // The rectangle is in the mirrored parent's client coordinates, where x
    // runs from right to left: a bar on the screen's left belongs at its right.
    const bool barAtRight = (style & WS_EX_LEFTSCROLLBAR) != 0;
    const LONG leftRoom = client.left - outer.left;
    const LONG rightRoom = outer.right - client.right;
    if (barAtRight ? leftRoom > rightRoom : rightRoom > leftRoom) {
        client.left = outer.left + rightRoom;
        client.right = outer.right - leftRoom;
    }
    return result;
}
