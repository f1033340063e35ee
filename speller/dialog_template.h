#pragma once
#include <windows.h>

#include <memory>

// A copy of a DIALOGEX template from the library's resources, mirrored for a
// right-to-left interface: controls made inside a window with
// WS_EX_LAYOUTRTL are laid out from its right edge.
class DialogTemplate {
public:
    DialogTemplate(HINSTANCE module, int id, bool rightToLeft);
    // Null when the resource is missing or memory ran out.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes.get()); }

private:
    std::unique_ptr<DWORD[]> bytes;  // DWORD-aligned, as templates must be
};
