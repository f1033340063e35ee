#pragma once
#include <windows.h>

// True while a dialog or message box of this program is up over `frame`: the
// frame disabled by a modal one (common dialogs, message boxes, the font
// dialog, the about box, the spelling library's find dialog), or a dialog of
// this process shown beside it (the charts, the library's suggestion window).
// Such dialogs hold places in the document, or a name to save under, that a
// document opened meanwhile would no longer match.
bool IsProgramDialogOpen(HWND frame);
