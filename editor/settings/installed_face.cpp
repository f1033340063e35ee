#include "editor/settings/installed_face.h"

#include <windows.h>

#include "editor/view/gdi_guards.h"

namespace {

int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one family is answer enough
}

}  // namespace

bool IsFaceInstalled(const wchar_t* face)
{
    // An empty name would enumerate every family there is.
    if (!face[0]) return false;
    WindowDC screen(nullptr);
    if (!screen) return true;
    LOGFONTW wanted = {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(screen, &wanted, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}
