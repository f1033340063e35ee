#include "editor/io/shaped_copy.h"

#include <new>

#include "editor/layout/shaping.h"
#include "editor/model/text_conventions.h"

wchar_t* ShapedCopy(const wchar_t* text, uint32_t n, uint32_t* outLength)
{
    // Soft breaks belong to the window, not to the file: they go before the
    // letters are shaped, so a word wrapped inside itself still joins across
    // the break and the bytes do not depend on the window's width.
    wchar_t* plain = new (std::nothrow) wchar_t[static_cast<size_t>(n) + 1];
    if (!plain) return nullptr;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (text[i] != SOFT_BREAK) plain[kept++] = text[i];
    plain[kept] = 0;
    wchar_t* shaped = new (std::nothrow) wchar_t[static_cast<size_t>(kept) + 1];
    if (shaped) *outLength = ShapeLetters(plain, kept, shaped, nullptr);
    delete[] plain;
    return shaped;
}
