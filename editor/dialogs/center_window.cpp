#include "editor/dialogs/center_window.h"

int CenterWindowWithSize(HWND window, int width, int height)
{
    // Without a parent the desktop stands in: a rectangle of zeros would put
    // the window half off the screen.
    const HWND parentWindow = GetParent(window);
    RECT parent{};
    GetWindowRect(parentWindow ? parentWindow : GetDesktopWindow(), &parent);
    // Integer halves round toward zero, also for a window wider than its parent.
    const int left = parent.left + (parent.right - parent.left - width) / 2;
    const int top = parent.top + (parent.bottom - parent.top - height) / 2;
    MoveWindow(window, left, top, width, height, TRUE);
    return 0;
}

int CenterWindow(HWND window)
{
    RECT own{};
    GetWindowRect(window, &own);
    return CenterWindowWithSize(window, own.right - own.left, own.bottom - own.top);
}
