#include "editor/model/stored_text.h"

#include <cstdint>
#include <cwchar>
#include <new>

#include "editor/model/text_conventions.h"
#include "textcore/letter_normalization.h"

uint32_t WriteStoredText(const wchar_t* source, wchar_t* destination, uint32_t& lineEnds)
{
    lineEnds = 0;
    wchar_t* out = destination;
    for (const wchar_t* p = source;; ++p) {
        const wchar_t c = *p;
        // Most text is stored as it comes: everything from U+000E up to the
        // presentation forms, bar the soft break and the tatweel. Base letters
        // (U+06xx) are their own stored form.
        if (c >= 0x000E && c < 0xFB50 && c != SOFT_BREAK && c != TATWEEL) {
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
