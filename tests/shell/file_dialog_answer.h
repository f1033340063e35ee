#pragma once
// Answering the system file dialog the way a user does: the program's strip
// below it, the name box, and the default button.
#include <windows.h>

#include <commctrl.h>
#include <dlgs.h>

#include <string>

constexpr int FILE_DIALOG_ENCODING_LIST = 2003;

// The program's strip inside the system dialog: the child dialog that holds the list.
inline HWND FileDialogStrip(HWND fileDialog)
{
    for (HWND child = GetWindow(fileDialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgItem(child, FILE_DIALOG_ENCODING_LIST)) return child;
    return nullptr;
}

// The name box is a ComboBoxEx in Wine's dialogs, a plain edit in older ones.
inline HWND FileDialogNameEdit(HWND fileDialog)
{
    const HWND nameBox = GetDlgItem(fileDialog, cmb13);
    const HWND edit = reinterpret_cast<HWND>(SendMessageW(nameBox, CBEM_GETEDITCONTROL, 0, 0));
    if (edit) return edit;
    return nameBox ? nameBox : GetDlgItem(fileDialog, edt1);
}

// Picks entry `entry` of the encoding list as a user would, so the strip hears of it.
inline void ChooseFileDialogEncoding(HWND fileDialog, int entry)
{
    const HWND strip = FileDialogStrip(fileDialog);
    const HWND list = GetDlgItem(strip, FILE_DIALOG_ENCODING_LIST);
    SendMessageW(list, CB_SETCURSEL, entry, 0);
    SendMessageW(strip, WM_COMMAND, MAKEWPARAM(FILE_DIALOG_ENCODING_LIST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// Types the path into the name box and presses the default button.
inline void ChooseFileInDialog(HWND fileDialog, const std::wstring& path)
{
    SetWindowTextW(FileDialogNameEdit(fileDialog), path.c_str());
    PostMessageW(GetDlgItem(fileDialog, IDOK), BM_CLICK, 0, 0);
}
