// The window procedure of "VELMOWIN": every message goes to one handler.
#include <windowsx.h>

#include "editor/model/text_window.h"
#include "editor/view/editor_window_class.h"
#include "editor/view/scroll_bar_side.h"

LRESULT CALLBACK TextWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The frame may be mirrored from the window's creation on.
    if (message == WM_NCCALCSIZE) return CalcClientBesideScrollBar(window, wParam, lParam);
    auto* editor = reinterpret_cast<CUTextWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!editor) return DefWindowProcW(window, message, wParam, lParam);
    // Captured mouse points left of or above the window are negative.
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_SIZE:
        editor->OnSize(LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_SETFOCUS:
        editor->CreateCaretShape();
        break;
    case WM_KILLFOCUS:
        DestroyCaret();
        break;
    case WM_PAINT:
        editor->OnPaint();
        break;
    case WM_ERASEBKGND:
        break;  // the paint covers the whole client area
    case WM_KEYDOWN:
        editor->OnKeyDown(wParam, lParam);
        break;
    case WM_CHAR:
        editor->OnChar(wParam, lParam);
        break;
    case WM_IME_CHAR:
        editor->TypeChar(static_cast<wchar_t>(wParam), lParam);  // no keyboard mapping, no pairs
        break;
    case WM_COMMAND:
        editor->OnWindowCommand(wParam, lParam);
        break;
    case WM_HSCROLL:
        editor->OnHScroll(LOWORD(wParam), HIWORD(wParam));
        break;
    case WM_VSCROLL:
        editor->OnVScroll(LOWORD(wParam), HIWORD(wParam));
        break;
    case WM_MOUSEMOVE:
        if (editor->mouseSelecting) editor->OnMouseMove(x, y);
        break;
    case WM_LBUTTONDOWN:
        editor->OnMouseDownIfShown(x, y);
        break;
    case WM_LBUTTONUP:
        editor->mouseSelecting = 0;
        ReleaseCapture();
        break;
    case WM_LBUTTONDBLCLK:
        editor->OnDoubleClick(x, y);
        break;
    case WM_RBUTTONUP:
        editor->ShowContextMenu(x, y);
        break;
    case WM_MOUSEWHEEL:
        editor->OnMouseWheel(wParam, lParam);
        break;
    case WM_DROPFILES:
        // The frame opens the first dropped file.
        SendMessageW(GetParent(window), WM_DROPFILES, wParam, lParam);
        break;
    case WM_EDITOR_COMMAND:
        editor->OnCommand(static_cast<unsigned>(wParam), lParam);
        break;
    case WM_SPELL_NOTIFY:
        editor->OnSpellNotify(wParam, lParam);
        break;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return 1;
}
