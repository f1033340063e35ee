#include "editor/dialogs/dialog_icon.h"

namespace {

constexpr int IDI_PROGRAM_SMALL = 128;

}  // namespace

void SetSmallDialogIcon(HWND dialog, HINSTANCE instance)
{
    // Shared: the icon lives as long as the module, whichever window shows it.
    const HANDLE icon = LoadImageW(instance, MAKEINTRESOURCEW(IDI_PROGRAM_SMALL), IMAGE_ICON,
                                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED);
    SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}
