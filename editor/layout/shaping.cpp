// The presentation forms of a span of a line, as shaping the whole line gives them.
#include "editor/layout/shaping.h"

#include <cstring>
#include <new>

#include "editor/model/text_window.h"

uint32_t ShapeSpan(const wchar_t* line, uint32_t n, uint32_t from, uint32_t to, wchar_t* out, uint32_t* sourceOf)
{
    if (to > n) to = n;
    if (from >= to) {
        sourceOf[0] = from;
        return 0;
    }
    const uint32_t first = from > SHAPING_CONTEXT_BEFORE ? from - SHAPING_CONTEXT_BEFORE : 0;
    const uint32_t last = n - to > SHAPING_CONTEXT_AFTER ? to + SHAPING_CONTEXT_AFTER : n;
    const uint32_t shaped = ShapeLetters(line + first, last - first, out, sourceOf);
    // Glyphs are in source order: the kept ones are one run.
    uint32_t begin = 0;
    while (begin < shaped && first + sourceOf[begin] < from) ++begin;
    uint32_t end = begin;
    while (end < shaped && first + sourceOf[end] < to) ++end;
    for (uint32_t k = begin; k <= end; ++k) {
        out[k - begin] = out[k];
        sourceOf[k - begin] = first + sourceOf[k];
    }
    return end - begin;
}

wchar_t* CUTextWindow::ShapeText(const wchar_t* text, uint32_t textLength, uint32_t* outLength) const
{
    wchar_t* shaped = new (std::nothrow) wchar_t[static_cast<size_t>(textLength) + 1];
    if (!shaped) return nullptr;
    const uint32_t n = text ? ShapeLetters(text, textLength, shaped, nullptr) : (shaped[0] = 0, 0);
    if (outLength) *outLength = n;
    return shaped;
}
