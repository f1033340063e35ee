// Command 565: the font dialog over the editor's settings.
#include "editor/dialogs/set_font.h"
#include "editor/model/line_scans.h"
#include "editor/model/text_window.h"

void CUTextWindow::ShowFontDialog()
{
    USetFont dialog(&config);
    if (dialog.DoModal(instance, window) != SETFONT_OK) return;
    dialog.CopyOut(&config);
    CreateFonts();
    RECT client = {};
    GetClientRect(window, &client);
    pageLines = client.bottom / lineHeight;
    lineCount = CountLineBreaks(buffer.text);
    // The caret was made for the old line height when the dialog gave the focus back.
    if (GetFocus() == window) CreateCaretShape();
    InvalidateView();
    UpdateCaret();
}
