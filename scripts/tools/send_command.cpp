// Drives a running Velmora for the screenshot script:
//   send_command.exe <command id>...   posts WM_COMMAND with each id to the frame
//   send_command.exe close             closes the frame's open dialogs (the
//                                      message box too, which Escape leaves open)
// Exits with 1 when no frame is running.
#include <windows.h>

#include <cwchar>

namespace {

BOOL CALLBACK CloseDialogOf(HWND window, LPARAM frame)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (lstrcmpW(name, L"#32770") == 0 && GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(frame))
        PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const HWND frame = FindWindowW(L"Velmora", nullptr);
    if (!frame) return 1;
    for (int i = 1; i < argc; ++i) {
        if (lstrcmpW(argv[i], L"close") == 0) {
            EnumWindows(CloseDialogOf, reinterpret_cast<LPARAM>(frame));
        } else {
            PostMessageW(frame, WM_COMMAND, static_cast<WPARAM>(wcstoul(argv[i], nullptr, 10)), 0);
        }
    }
    return 0;
}
