#include "editor/model/stored_text.h"

#include <cstdint>
#include <cwchar>
#include <new>

#include "editor/model/text_conventions.h"
#include "textcore/letter_normalization.h"

namespace {

// Most text is stored as it comes: everything from U+000E up to the
// presentation forms, bar the soft break and the tatweel. Base letters
// (U+06xx) are their own stored form.
inline bool IsStoredAsItComes(wchar_t c) { return c >= 0x000E && c < 0xFB50 && c != SOFT_BREAK && c != TATWEEL; }

}  // namespace

uint32_t WriteStoredText(const wchar_t* source, wchar_t* destination, uint32_t& lineEnds)
{
    return WriteStoredText(source, wcslen(source), destination, lineEnds);
}

uint32_t WriteStoredText(const wchar_t* source, size_t length, wchar_t* destination, uint32_t& lineEnds)
{
    lineEnds = 0;
    wchar_t* out = destination;
    const wchar_t* const end = source + length;
    for (const wchar_t* p = source;; ++p) {
        // Eight characters at a time while all of them are stored as they
        // come. The copy runs forward, so the destination may lie before the
        // source in the same array.
        while (end - p >= 8) {
            bool plain = true;
            for (int k = 0; k < 8; ++k) plain &= IsStoredAsItComes(p[k]);
            if (!plain) break;
            for (int k = 0; k < 8; ++k) out[k] = p[k];
            out += 8;
            p += 8;
        }
        const wchar_t c = *p;
        if (IsStoredAsItComes(c)) {
            *out++ = c;
            continue;
        }
        if (c == 0) break;
        if (c == CR || c == LF) {
            // CR LF is one line end.
            ++lineEnds;
            *out++ = CR;
            if (c == CR && p[1] == LF) ++p;
            continue;
        }
        if (c == SOFT_BREAK) {
            // Kept as it is (byte 0x8D of code page 1252 decodes to it), and then
            // a line break like any other: counted so lineCount stays exact.
            ++lineEnds;
            *out++ = c;
            continue;
        }
        out += NormalizeLetter(c, out);
    }
    *out = 0;
    return static_cast<uint32_t>(out - destination);
}

std::unique_ptr<wchar_t[]> NewStoredText(const wchar_t* source)
{
    const size_t n = wcslen(source);
    if (n > (SIZE_MAX / sizeof(wchar_t) - 1) / 2) return nullptr;
    std::unique_ptr<wchar_t[]> stored(new (std::nothrow) wchar_t[2 * n + 1]);
    uint32_t lineEnds = 0;
    if (stored) WriteStoredText(source, stored.get(), lineEnds);
    return stored;
}
