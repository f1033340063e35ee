#pragma once
#include <windows.h>

// Both move the window into the middle of its parent's window rectangle and
// return 0; the second also gives it the new size.
int CenterWindow(HWND window);
int CenterWindowWithSize(HWND window, int width, int height);
