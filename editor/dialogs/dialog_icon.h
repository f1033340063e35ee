#pragma once
#include <windows.h>

// Gives a dialog icon 128 of `instance` as its small (title bar) icon.
void SetSmallDialogIcon(HWND dialog, HINSTANCE instance);
