#pragma once
#include <windows.h>

// Moves `window` so that its top left corner stands at (x, y), or as beside to
// it as keeps the whole window inside the work area of the monitor of
// `beside` (the window itself when null).
void PlaceInWorkArea(HWND window, HWND beside, int x, int y);

// The rectangle of `owner`, or the work area when there is no owner.
RECT OwnerRect(HWND owner, HWND window);
