#include <cstring>
#include <cwchar>
#include <new>

#include "editor/model/text_window.h"

bool CUTextWindow::SetText(const wchar_t* decoded)
{
    // Normalising can double the text (every ligature splits in two), so the
    // text is normalised in place only when that is certain to fit.
    const size_t sourceLength = wcslen(decoded);
    uint32_t n;
    if (2 * static_cast<uint64_t>(sourceLength) + 1 <= buffer.capacity) {
        n = NormalizeInput(decoded, buffer.text);
    } else {
        wchar_t* scratch = new (std::nothrow) wchar_t[2 * sourceLength + 1];
        if (!scratch) return false;
        const uint32_t savedCount = loadedLineCount;
        n = NormalizeInput(decoded, scratch);
        if (static_cast<uint64_t>(n) + 1 > buffer.capacity) {
            loadedLineCount = savedCount;
            delete[] scratch;
            return false;
        }
        std::memcpy(buffer.text, scratch, (n + 1) * sizeof(wchar_t));
        delete[] scratch;
    }
    length = n;
    caretColumn = caretLine = caret = selAnchor = selEnd = topLine = drawnCaretLine = 0;
    hScroll = 0;
    topLinePtr = nullptr;
    undoHistory->Clear();
    hasUmyText = 0;
    return true;
}
