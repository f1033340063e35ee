#include "editor/model/text_window.h"

void CUTextWindow::InvalidateView()
{
    // With no window yet, InvalidateRect(NULL) would repaint every window on the desktop.
    if (window) InvalidateRect(window, nullptr, FALSE);
}

BOOL CUTextWindow::Notify(WPARAM wParam, LPARAM lParam)
{
    // A null window would post to this thread's own queue instead.
    return parentWindow ? PostMessageW(parentWindow, WM_EDITOR_NOTIFY, wParam, lParam) : FALSE;
}
