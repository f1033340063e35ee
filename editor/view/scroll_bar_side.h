#pragma once
#include <windows.h>

// WM_NCCALCSIZE of the editor window: the default client area, with the room
// of the vertical scroll bar on the side where the system draws and hit-tests
// the bar. Under Wine a window inside a mirrored (WS_EX_LAYOUTRTL) frame is
// given that room on the other side: the bar is then drawn outside the window
// and the strip kept for it is never painted.
LRESULT CalcClientBesideScrollBar(HWND window, WPARAM wParam, LPARAM lParam);
