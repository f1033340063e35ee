/*
 * Copies a DIALOGEX template out of a module's resources into DWORD-aligned memory the object
 * owns, and, when asked, sets WS_EX_LAYOUTRTL in its extended style. Any failure leaves the copy
 * null, which Get returns.
 */
#include "speller/dialog_template.h"

#include <cstring>
#include <new>

namespace {

// DLGTEMPLATEEX begins with dlgVer, signature (0xFFFF), helpID, exStyle.
constexpr size_t EX_STYLE_OFFSET = 8;

}  // namespace

DialogTemplate::DialogTemplate(HINSTANCE module, int id, bool rightToLeft)
{
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5) /* RT_DIALOG */);
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = found ? SizeofResource(module, found) : 0;
    // The template must reach past exStyle: 8 + 4 = 12 bytes at least.
    if (!data || size < EX_STYLE_OFFSET + sizeof(DWORD)) return;
    // Rounds up to whole DWORDs, e.g. 13 bytes take 4.
    bytes.reset(new (std::nothrow) DWORD[(size + sizeof(DWORD) - 1) / sizeof(DWORD)]);
    if (!bytes) return;
    std::memcpy(bytes.get(), data, size);
    auto* raw = reinterpret_cast<unsigned char*>(bytes.get());
    const WORD signature = *reinterpret_cast<const WORD*>(raw + 2);
    // Only a DIALOGEX template has 0xFFFF at offset 2 and exStyle at offset 8.
    if (signature != 0xFFFF) {
        bytes.reset();
        return;
    }
    if (rightToLeft) {
        DWORD exStyle;
        std::memcpy(&exStyle, raw + EX_STYLE_OFFSET, sizeof exStyle);
        exStyle |= WS_EX_LAYOUTRTL;
        std::memcpy(raw + EX_STYLE_OFFSET, &exStyle, sizeof exStyle);
    }
}
