// The frame's window procedure and the notices it takes from the editor.

#include "editor/model/text_window.h"
#include "editor/view/editor_protocol.h"
#include "shell/main_window.h"
#include "shell/open_dialogs.h"

LRESULT CMainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        RemoveClipboardFormatListener(window);
        PostQuitMessage(0);
        return 1;
    case WM_CLIPBOARDUPDATE: UpdatePasteState(); return 0;
    case WM_SIZE: return OnSize(wParam, lParam);
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_ACTIVE || LOWORD(wParam) == WA_CLICKACTIVE) SetFocus(editorWindow);
        return 0;
    case WM_SETFOCUS: return 0;
    case WM_CLOSE:
        if (QuerySaveRestored()) DestroyWindow(window);
        return 0;
    case WM_NOTIFY: OnToolTipText(wParam, reinterpret_cast<NMHDR*>(lParam)); return 0;
    case WM_COMMAND: OnCommand(window, wParam, lParam); return 1;
    case WM_INITMENUPOPUP: UpdateCommandStates(); return 1;
    case WM_MENUSELECT: ShowMenuHelp(LOWORD(wParam)); return 1;
    case WM_RBUTTONDOWN:
    case WM_PARENTNOTIFY:
    case WM_PRINT:
    case WM_PRINTCLIENT: return 0;
    case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(wParam)); return 1;
    case WM_DIALOG_CLOSED: OnDialogClosed(wParam); return 1;
    case WM_EDITOR_NOTIFY:
        OnEditorNotify(wParam, lParam);
        UpdateStatusParts();
        UpdateCommandStates();
        return 1;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CMainWindow::OnSize(WPARAM, LPARAM lParam)
{
    const int width = LOWORD(lParam);
    RECT client = {}, bar = {}, status = {};
    GetClientRect(frameWindow, &client);
    GetWindowRect(rebar, &bar);
    GetWindowRect(statusBar, &status);
    const int r = bar.bottom - bar.top;
    const int s = status.bottom - status.top;
    const int h = client.bottom;
    HDWP batch = BeginDeferWindowPos(3);
    if (batch && rebar) batch = DeferWindowPos(batch, rebar, nullptr, 0, 0, width, r, SWP_NOZORDER);
    if (batch && editorWindow) batch = DeferWindowPos(batch, editorWindow, nullptr, 0, r, width, h - r - s, SWP_NOZORDER);
    if (batch && statusBar) batch = DeferWindowPos(batch, statusBar, nullptr, 0, h - s, width, s, SWP_NOZORDER);
    if (batch) EndDeferWindowPos(batch);
    return 1;
}

void CMainWindow::OnDialogClosed(WPARAM templateId)
{
    CDialog** slot = nullptr;
    switch (templateId) {
    case ABOUT_BOX_ID: slot = &aboutBox; break;
    case KEYBOARD_CHART_ID: slot = &keyboardChart; break;
    case ALPHABET_CHART_ID: slot = &alphabetChart; break;
    default: return;
    }
    // A slot whose dialog is open again names a newer object than the one that closed.
    if (*slot && (*slot)->Window()) return;
    delete *slot;
    *slot = nullptr;
}

void CMainWindow::OnDropFiles(HDROP drop)
{
    wchar_t path[MAX_PATH] = {};
    // The length asked first: a path that does not fit is refused rather than cut.
    const UINT needed = DragQueryFileW(drop, 0, nullptr, 0);
    const UINT n = needed < MAX_PATH ? DragQueryFileW(drop, 0, path, MAX_PATH) : 0;
    DragFinish(drop);
    // A file dropped beside an open dialog is refused: a Save As would
    // otherwise write the dropped text under the name it proposed, and the
    // find and spelling dialogs would go on in another document.
    if (n == 0 || IsProgramDialogOpen(frameWindow)) return;
    if (QuerySave()) OpenDocument(path, 0, 0);
}
