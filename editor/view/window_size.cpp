/*
 * Recomputes page lines and text width from a new client size, then drops vertical or horizontal
 * scroll that no longer fits. A zero width returns at once.
 */
#include "editor/model/text_window.h"

void CUTextWindow::OnSize(int width, int height)
{
    if (width == 0) return;  // minimised
    pageLines = height / (lineHeight > 0 ? lineHeight : 1);
    pageWidth = width > margin + 20 ? width - margin - 20 : width;
    if (config.wrapToWindow) {
        widestLine = width;
    } else {
        if (lineCount < static_cast<uint32_t>(pageLines)) {
            topLine = 0;
            topLinePtr = buffer.text;
        }
        if (width >= widestLine) hScroll = 0;
    }
    UpdateCaret();
}
