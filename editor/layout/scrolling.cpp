// Moves the view so that the caret shows.
#include "editor/model/text_window.h"

int CUTextWindow::ScrollCaretIntoView()
{
    const uint32_t oldTop = topLine;
    const uint32_t P = static_cast<uint32_t>(pageLines > 0 ? pageLines : 0);
    if (caretLine < topLine) {
        SetTopLine(caretLine);
    } else if (caretLine - topLine + 1 > P) {
        // Leave three whole lines under the caret; a page of fewer than four
        // lines still keeps the caret's own line on it.
        uint32_t top = caretLine + 4 > P ? caretLine + 4 - P : 0;
        if (top > caretLine) top = caretLine;
        SetTopLine(top);
    }
    const int scrolledH = ScrollCaretIntoViewH();
    return (topLine != oldTop || scrolledH) ? 1 : 0;
}

int CUTextWindow::ScrollCaretIntoViewH()
{
    // Measuring arrives with the display fonts; without them nothing scrolls sideways.
    return 0;
}
