// The window title, the right-to-left layout of the Arabic-script interface,
// and the UI text the frame loads.
#include "shell/main_window.h"

#include <shlwapi.h>

#include "editor/model/text_window.h"
#include "textcore/ui_text_loader.h"
#include "textcore/ui_text_table.h"

namespace {

constexpr LONG_PTR MIRRORED_LAYOUT = WS_EX_LAYOUTRTL;
constexpr LONG_PTR READING_RTL = WS_EX_RTLREADING;

// True when the style changed.
bool SetLayoutBits(HWND window, bool rightToLeft)
{
    const LONG_PTR old = GetWindowLongPtrW(window, GWL_EXSTYLE);
    // Turning right-to-left on sets both bits, but turning it off clears only the mirroring.
    const LONG_PTR style = rightToLeft ? (old | MIRRORED_LAYOUT | READING_RTL) : (old & ~MIRRORED_LAYOUT);
    if (style == old) return false;
    SetWindowLongPtrW(window, GWL_EXSTYLE, style);
    // SWP_FRAMECHANGED makes the changed extended style take effect without moving, sizing or
    // activating the window.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return true;
}

}  // namespace

void CMainWindow::UpdateTitle()
{
    // An untitled document shows the UI text placeholder; otherwise only the last path part is
    // shown, so "C:\docs\a.txt" gives "a.txt - Velmora". The name is cut to MAX_PATH - 1
    // characters, which leaves room for the suffix.
    const wchar_t* name = editor->IsUntitled() ? GetUiText(L"MSG_NOFILENAME") : PathFindFileNameW(editor->GetPath());
    wchar_t title[MAX_PATH + 16];
    lstrcpynW(title, name, MAX_PATH);
    lstrcatW(title, L" - Velmora");
    SetWindowTextW(frameWindow, title);
}

void CMainWindow::ApplyLayoutDirection(int index)
{
    captionButtons.SetLanguage(index);
    // Only language index 0 is laid out right to left. The caption buttons get the language even
    // when nothing else changes.
    const bool rightToLeft = index == 0;
    bool changed = SetLayoutBits(frameWindow, rightToLeft);
    changed |= SetLayoutBits(statusBar, rightToLeft);
    if (!changed) return;
    // The children keep their old screen places until they are laid out again.
    RECT client = {};
    GetClientRect(frameWindow, &client);
    OnSize(SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    RedrawWindow(frameWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

int CMainWindow::LoadUiText(int language)
{
    // The language files lie beside the program.
    wchar_t path[MAX_PATH] = {};
    const wchar_t* fileName = UiTextFileName(language);
    const DWORD n = GetModuleFileNameW(instance, path, MAX_PATH);
    bool havePath = false;
    // A missing file name, a failed or truncated module path (n == MAX_PATH), or a joined path
    // longer than MAX_PATH each hand the loader nullptr in place of a path.
    if (fileName && n > 0 && n < MAX_PATH) {
        PathRemoveFileSpecW(path);
        havePath = lstrlenW(path) + 1 + lstrlenW(fileName) < MAX_PATH && PathAppendW(path, fileName);
    }
    return ::LoadUiText(instance, language, havePath ? path : nullptr, uiText, uiTextTable);
}

int CMainWindow::ShowMessageByKey(const wchar_t* key, int style)
{
    return messageBox.Show(instance, frameWindow, GetUiText(L"MSG_CAPTION"), GetUiText(key), style);
}
