// Measuring single characters in the display fonts.
#include "editor/layout/char_widths.h"

#include <algorithm>

#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"
#include "textcore/letters.h"

CharWidthCache displayFontWidths;

namespace {

// The width in the font selected into dc.
int32_t MeasureSelected(wchar_t c, HDC dc)
{
    INT width = 0;
    if (c == TAB) {
        GetCharWidth32W(dc, L' ', L' ', &width);
        return TAB_SPACES * width;
    }
    c = ShownChar(c);
    GetCharWidth32W(dc, c, c, &width);
    return width;
}

}  // namespace

void CharWidthCache::Store(HFONT uyghur, HFONT latin, wchar_t c, int32_t width)
{
    // Without both fonts the context's own default font measures: nothing to key it by.
    if (!uyghur || !latin) return;
    if (uyghur != uyghurFont || latin != latinFont || !widths) {
        if (!widths) widths.reset(new int32_t[65536]);
        std::fill_n(widths.get(), 65536, UNKNOWN);
        uyghurFont = uyghur;
        latinFont = latin;
    }
    widths[static_cast<uint16_t>(c)] = width;
}

void CharWidthCache::Forget(HFONT font)
{
    if (font && (font == uyghurFont || font == latinFont)) uyghurFont = latinFont = nullptr;
}

int CUTextWindow::GlyphWidth(wchar_t c, HDC dc)
{
    CharWidthCache& cache = DisplayFontWidths();
    const int32_t known = cache.Find(uyghurFont, latinFont, c);
    if (known != CharWidthCache::UNKNOWN) return known;
    // TAB is measured in the Uyghur font.
    HFONT font = IsUyghurChar(c) ? uyghurFont : latinFont;
    if (font) SelectObject(dc, font);
    const int32_t width = MeasureSelected(c, dc);
    cache.Store(uyghurFont, latinFont, c, width);
    return width;
}

int CUTextWindow::MeasureChar(wchar_t c, HDC dc)
{
    HFONT font = IsUyghurChar(c) ? uyghurFont : latinFont;
    if (font) SelectObject(dc, font);
    return GlyphWidth(c, dc);
}

int CUTextWindow::MeasureString(HDC dc, const wchar_t* text, int count)
{
    int sum = 0;
    for (int i = 0; i < count; ++i) sum += MeasureChar(text[i], dc);
    return sum;
}
