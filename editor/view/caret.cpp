// Keeps the frame's caret status in step with the caret.
#include "editor/model/text_window.h"

void CUTextWindow::UpdateCaret()
{
    const uint32_t visibleRows = static_cast<uint32_t>(pageLines > 0 ? pageLines : 0);
    if (caretLine < topLine || caretLine > topLine + visibleRows) return;
    caretStatus.line = static_cast<int32_t>(caretLine + 1);
    caretStatus.column = static_cast<int32_t>(caretColumn + 1);
    caretStatus.character = buffer.text[caret < length ? caret : length];
    caretStatus.insertMode = insertMode;
    caretStatus.keyboardMode = config.keyboardMode;
    Notify(reinterpret_cast<WPARAM>(&caretStatus), 1);
}

void CUTextWindow::RedrawLine(uint32_t, int)
{
    InvalidateView();
}
