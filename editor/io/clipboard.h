#pragma once
#include <windows.h>

// The clipboard as the whole program uses it: CF_UNICODETEXT written with CR LF
// line ends; CF_UNICODETEXT or else CF_TEXT read, with CR LF and LF made CR.

// A new[] copy of the clipboard's text, or null when it holds none (or no
// memory can be had for the copy).
wchar_t* GetClipboardText();
// 1 when the clipboard offers no text (CF_UNICODETEXT or CF_TEXT). The text
// itself is not asked for, so the answer costs a format query whatever
// program holds the clipboard; a text offered that its holder then does not
// give makes GetClipboardText null, and a paste do nothing.
int IsClipboardEmpty();
// `owner` becomes the clipboard's owner window (may be null).
void SetClipboardText(const wchar_t* text, HWND owner);
