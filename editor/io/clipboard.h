#pragma once
#include <windows.h>

// The clipboard as the whole program uses it: CF_UNICODETEXT written with CR LF
// line ends; CF_UNICODETEXT or else CF_TEXT read, with CR LF and LF made CR.

// A new[] copy of the clipboard's text, or null when it holds none (or no
// memory can be had for the copy).
wchar_t* GetClipboardText();
// 1 when no text can be pasted. Asked of the clipboard again only when it
// has changed since the last call, or the last call had no answer from it,
// so that it can run at every caret move.
int IsClipboardEmpty();
// `owner` becomes the clipboard's owner window (may be null).
void SetClipboardText(const wchar_t* text, HWND owner);
