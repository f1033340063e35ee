#include "shell/open_dialogs.h"

namespace {

struct DialogSearch {
    HWND frame;
    DWORD process;
    bool found;
};

BOOL CALLBACK FindShownDialog(HWND window, LPARAM parameter)
{
    auto& search = *reinterpret_cast<DialogSearch*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (window == search.frame || process != search.process || !IsWindowVisible(window)) return TRUE;
    // Every dialog and message box, the system's and the spelling library's
    // included, is of the dialog class; tooltips, menus and the input
    // method's windows are not.
    wchar_t name[8] = {};
    if (GetClassNameW(window, name, 8) == 6 && lstrcmpW(name, L"#32770") == 0) {
        search.found = true;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

bool IsProgramDialogOpen(HWND frame)
{
    // A modal loop disables its owner; under Wine the disabled frame still
    // takes what is dropped on it, so the state is asked for here.
    if (!IsWindowEnabled(frame)) return true;
    DialogSearch search = {frame, GetCurrentProcessId(), false};
    EnumWindows(FindShownDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
