// The system caret, the composition window and the frame's caret status.
#include <windows.h>
#include <imm.h>

#include "editor/model/text_window.h"

void CUTextWindow::UpdateCaret()
{
    // Stay -1 when the caret's line is off the page, placing the caret at (-1, -1).
    int x = -1, y = -1;
    const uint32_t visibleRows = static_cast<uint32_t>(pageLines > 0 ? pageLines : 0);
    if (caretLine >= topLine && caretLine <= topLine + visibleRows) {
        if (caretLine != drawnCaretLine) {
            // Only the caret's line is shown in stored order.
            RedrawLine(drawnCaretLine, 1);
            RedrawLine(caretLine, 0);
            drawnCaretLine = caretLine;
        }
        const int g = XFromColumn(CaretLineStart(), static_cast<int>(caretColumn));
        // Right to left mirrors the offset: width 800, margin 4, g 100, no scroll, caretWidth 1
        // gives x = 696.
        if (config.rightToLeft == 1) {
            // The caret's right edge on the boundary pixel.
            x = static_cast<int>(ClientWidth()) - margin - g + hScroll - caretWidth + 1;
        } else {
            x = g + margin - hScroll;
        }
        y = static_cast<int>(caretLine - topLine) * lineHeight;
        caretStatus.line = static_cast<int32_t>(caretLine + 1);
        caretStatus.column = static_cast<int32_t>(caretColumn + 1);
        // Clamped so a caret at the end reads the NUL, reported as character 0.
        caretStatus.character = buffer.text[caret < length ? caret : length];
        caretStatus.insertMode = insertMode;
        caretStatus.keyboardMode = config.keyboardMode;
        Notify(reinterpret_cast<WPARAM>(&caretStatus), 1);
    }
    SetCaretPos(x, y);
    // Must follow SetCaretPos: the composition window is placed at the caret position read back.
    MoveImeWindow();
}

void CUTextWindow::MoveImeWindow()
{
    HIMC context = ImmGetContext(window);
    if (!context) return;
    COMPOSITIONFORM form = {};
    form.dwStyle = CFS_POINT;
    GetCaretPos(&form.ptCurrentPos);
    ImmSetCompositionWindow(context, &form);
    ImmReleaseContext(window, context);
}

void CUTextWindow::CreateCaretShape()
{
    DestroyCaret();
    caretWidth = insertMode ? 1 : 5;
    CreateCaret(window, nullptr, caretWidth, lineHeight);
    ShowCaret(window);
    UpdateCaret();
}

HCURSOR CUTextWindow::SwapWaitCursor()
{
    // The shown cursor is kept in waitCursor, so a second call swaps back.
    HCURSOR shown = SetCursor(waitCursor);
    waitCursor = shown;
    return shown;
}
