#pragma once
#include <windows.h>

constexpr const wchar_t* EDITOR_WINDOW_CLASS = L"VELMOWIN";
// The context menu's resource; its submenu 0 is the menu shown.
constexpr const wchar_t* EDITOR_POPUP_MENU = L"IDM_UPOPUP";

LRESULT CALLBACK TextWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers "VELMOWIN" once per process. On failure it tells the user and
// returns false; creating the window then fails.
bool RegisterEditorClass(HINSTANCE instance);

// Dispatches every message waiting in this thread's queue; returns 0.
int PumpMessages();
