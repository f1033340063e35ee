// Copy in presentation forms, for programs that do not shape Arabic script.
#include <cwchar>

#include "editor/io/clipboard.h"
#include "editor/model/text_window.h"

void CUTextWindow::CopyShaped()
{
    if (!HasSelection()) return;
    wchar_t* plain = GetSelectedTextPlain(1);
    if (!plain) return;
    wchar_t* shaped = ShapeText(plain, static_cast<uint32_t>(wcslen(plain)), nullptr);
    // Without memory for the shaped copy the clipboard keeps what it had.
    if (shaped) SetClipboardText(shaped, window);
    delete[] shaped;
    delete[] plain;
}
