// Construction and destruction of the editor object.
#include <new>

#include "editor/model/text_window.h"
#include "textcore/shaping_table.h"

namespace {

// Allocates the text array without touching its pages. When the full reserve
// cannot be had, smaller arrays are tried so the editor still starts.
TextBuffer AllocateTextBuffer()
{
    for (uint32_t capacity = BUFFER_RESERVE; capacity >= 0x10000; capacity /= 4) {
        wchar_t* text = new (std::nothrow) wchar_t[capacity];
        if (text) {
            text[0] = 0;
            return TextBuffer{capacity, text};
        }
    }
    static wchar_t emergency[1];
    emergency[0] = 0;
    return TextBuffer{1, emergency};
}

}  // namespace

CUTextWindow::CUTextWindow(HINSTANCE instance, HWND parentWindow)
    : instance(instance), parentWindow(parentWindow), buffer(AllocateTextBuffer())
{
    undoHistory = new UndoHistory;
    topLinePtr = buffer.text;
    BuildShapingTable();
    config.rightToLeft = 1;
    config.keyboardMode = 1;
    findRequest.matchMode = MATCH_ANYWHERE;
    waitCursor = LoadCursorW(nullptr, IDC_WAIT);
}

CUTextWindow::~CUTextWindow()
{
    delete undoHistory;
    if (buffer.capacity > 1) delete[] buffer.text;
}
