// The editor's child window, filling the frame's client area.
#include "editor/model/text_window.h"
#include "editor/view/editor_window_class.h"

HWND CUTextWindow::Create()
{
    RECT client = {};
    GetClientRect(parentWindow, &client);
    window = CreateWindowExW(WS_EX_LEFTSCROLLBAR | WS_EX_RTLREADING | WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES,
                             EDITOR_WINDOW_CLASS, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0,
                             client.right - client.left, client.bottom - client.top, parentWindow, nullptr,
                             instance, this);
    if (!window) return nullptr;
    // Until here the window procedure finds no object and gives every message,
    // WM_CREATE and the first WM_SIZE included, default handling.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    CreateFonts();
    SetDirection(config.rightToLeft);

    path[0] = 0;
    buffer.text[0] = 0;
    caretLine = caret = topLine = length = caretColumn = lineCount = loadedLineCount = 0;
    modified = 0;
    hScroll = 0;
    topLinePtr = buffer.text;
    undoHistory->Clear();

    InvalidateView();
    UpdateCaret();
    Notify(NOTIFY_CARET_MOVED, 0);
    return window;
}
