// The list of recently opened documents and its submenu.
#include <cstdio>

#include "editor/model/text_window.h"
#include "editor/settings/registry_operation.h"
#include "editor/view/command_ids.h"
#include "shell/main_window.h"

namespace {

constexpr int FILE_MENU = 0;
constexpr int RECENT_POPUP = 9;

void CopySlot(IzlarBlock& list, int to, int from)
{
    list.caretOffset[to] = list.caretOffset[from];
    lstrcpynW(list.path[to], list.path[from], RECENT_PATH_CHARS);
}

// A menu shows '&' as the underline of the next letter: "&&" shows the sign itself.
void MenuTextOfPath(const wchar_t* path, wchar_t (&text)[2 * RECENT_PATH_CHARS])
{
    int n = 0;
    for (int i = 0; i < RECENT_PATH_CHARS - 1 && path[i]; ++i) {
        if (path[i] == L'&') text[n++] = L'&';
        text[n++] = path[i];
    }
    text[n] = 0;
}

}  // namespace

void CMainWindow::AddRecentFile(const wchar_t* path, int caretOffset)
{
    // Quotes come from command lines; a stored path never holds them.
    wchar_t p[RECENT_PATH_CHARS];
    int length = 0;
    for (const wchar_t* c = path; *c && length < RECENT_PATH_CHARS - 1; ++c)
        if (*c != L'"') p[length++] = *c;
    p[length] = 0;
    editor->SetPath(p);

    // Other running instances may have changed the list.
    CRegistryOperation registry;
    registry.ReadIzlar(&recent);
    const int n = recent.count < 0 ? 0 : (recent.count > RECENT_MAX ? RECENT_MAX : recent.count);
    for (int k = n; k >= 1; --k) CopySlot(recent, k, k - 1);
    lstrcpynW(recent.path[0], p, RECENT_PATH_CHARS);
    recent.caretOffset[0] = caretOffset;

    int found = 0;
    for (int i = 1; i <= n; ++i) {
        if (lstrcmpW(recent.path[i], p) == 0) {
            found = i;
            break;
        }
    }
    if (found) {
        // The offset remembered for that file wins over the one passed in.
        recent.caretOffset[0] = recent.caretOffset[found];
        for (int k = found; k < n; ++k) CopySlot(recent, k, k + 1);
        recent.count = n;
    } else {
        recent.count = n + 1 > RECENT_MAX ? RECENT_MAX : n + 1;
    }
    RebuildRecentMenu();
    registry.WriteIzlar(&recent);
}

void CMainWindow::RebuildRecentMenu()
{
    const HMENU menu = GetMenu(frameWindow);
    if (!menu) return;
    const HMENU submenu = GetSubMenu(GetSubMenu(menu, FILE_MENU), RECENT_POPUP);
    if (!submenu) return;
    while (GetMenuItemCount(submenu) > 0) DeleteMenu(submenu, 0, MF_BYPOSITION);
    const int count = recent.count < 0 ? 0 : (recent.count > RECENT_MAX ? RECENT_MAX : recent.count);
    for (int i = 0; i < count; ++i) {
        recent.path[i][RECENT_PATH_CHARS - 1] = 0;
        wchar_t text[2 * RECENT_PATH_CHARS];
        MenuTextOfPath(recent.path[i], text);
        InsertMenuW(submenu, static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, IDM_IZLAR_FIRST + i, text);
    }
    if (count == 0) InsertMenuW(submenu, 0, MF_BYPOSITION | MF_STRING, IDM_IZLAR_FIRST, L" ");
}

void CMainWindow::OpenRecentFile(int index)
{
    if (index < 0 || index >= recent.count) return;  // the blank item of an empty list, for one
    wchar_t p[RECENT_PATH_CHARS];
    lstrcpynW(p, recent.path[index], RECENT_PATH_CHARS);
    const int offset = recent.caretOffset[index];
    recent.caretOffset[0] = static_cast<int32_t>(editor->GetParagraphOffset());
    if (!QuerySave()) return;
    OpenDocument(p, offset, 0);

    if (FILE* file = _wfopen(p, L"rb")) {
        fclose(file);
        return;
    }
    // The file is gone: its entry goes too, without a message.
    const int n = recent.count > RECENT_MAX ? RECENT_MAX : recent.count;
    for (int k = 0; k < n; ++k) CopySlot(recent, k, k + 1);
    recent.count = n > 0 ? n - 1 : 0;
    RebuildRecentMenu();
    CRegistryOperation registry;
    registry.WriteIzlar(&recent);
}
