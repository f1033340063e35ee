#include "editor/io/shaped_copy.h"

#include <new>

#include "editor/layout/shaping.h"

wchar_t* ShapedCopy(const wchar_t* text, uint32_t n, uint32_t* outLength)
{
    wchar_t* shaped = new (std::nothrow) wchar_t[static_cast<size_t>(n) + 1];
    if (shaped) *outLength = ShapeLetters(text, n, shaped, nullptr);
    return shaped;
}
