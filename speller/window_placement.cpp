/*
 * Fits windows inside the nearest monitor's work area, and gives the rectangle (an owner's, else a
 * work area) to place them against.
 */
#include "speller/window_placement.h"

namespace {

RECT WorkArea(HWND beside)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(beside, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

}  // namespace

void PlaceInWorkArea(HWND window, HWND beside, int x, int y)
{
    RECT box = {};
    GetWindowRect(window, &box);
    const RECT area = WorkArea(beside ? beside : window);
    const int width = box.right - box.left, height = box.bottom - box.top;
    // Right and bottom are clamped before left and top, so an oversized window keeps its top left
    // visible: width 2000 in 0..1920 gives x=0, not -80.
    if (x + width > area.right) x = area.right - width;
    if (y + height > area.bottom) y = area.bottom - height;
    if (x < area.left) x = area.left;
    if (y < area.top) y = area.top;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT OwnerRect(HWND owner, HWND window)
{
    RECT over = {};
    // Also falls back when GetWindowRect fails.
    if (!owner || !GetWindowRect(owner, &over)) over = WorkArea(owner ? owner : window);
    return over;
}
