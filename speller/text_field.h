#pragma once
#include <windows.h>

// A one-line text field for the library's dialogs, in place of the standard
// edit control. Wine's edit control hands its text to Uniscribe, whose glyph
// positioning faults on some texts (an Arabic letter, then ',' or '#', then a
// haraka, at the end), and that ends the program. This field orders its text
// with the bidirectional algorithm, shapes the Uyghur letters itself and
// draws glyph by glyph with ETO_IGNORELANGUAGE, as the editor draws its
// document, so no text can reach that path.
//
// It answers what the dialogs use of an edit control: WM_SETTEXT,
// WM_GETTEXT, WM_GETTEXTLENGTH, WM_SETFONT, EM_LIMITTEXT, EM_SETSEL,
// EM_GETSEL, WM_COPY, WM_CUT, WM_PASTE, WM_CLEAR, EN_CHANGE to its parent;
// typing, Backspace, Delete, the arrows, Home, End, Ctrl+A/C/X/V and mouse
// selection. Its text is kept exactly as set or typed.
constexpr const wchar_t* TEXT_FIELD_CLASS = L"LexorinTextField";

// Registers the class for `module`'s dialog templates; false when it cannot.
bool RegisterTextField(HINSTANCE module);
void UnregisterTextField(HINSTANCE module);
