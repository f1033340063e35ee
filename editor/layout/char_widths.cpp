// Measuring single characters in the display fonts.
#include "editor/layout/char_widths.h"

#include <algorithm>

#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"
#include "textcore/letters.h"

CharWidthCache displayFontWidths;

bool MeasureSelected(HDC dc, wchar_t first, unsigned count, INT* widths)
{
    if (count == 0) return true;
    const unsigned last = first + count - 1;
    if (!GetCharWidth32W(dc, first, last, widths)) {
        // On failure every width reads 0, so a caller that sums them adds nothing for these units.
        std::fill_n(widths, count, 0);
        return false;
    }
    // Only a range that holds TAB has its width replaced, at slot TAB - first: widths[9] when
    // first is 0.
    if (TAB < first || TAB > last) return true;
    INT space = 0;
    GetCharWidth32W(dc, L' ', L' ', &space);
    widths[TAB - first] = TAB_SPACES * space;
    return true;
}

void CharWidthCache::Store(HFONT uyghur, HFONT latin, wchar_t c, int32_t width)
{
    // Without both fonts the context's own default font measures: nothing to key it by.
    if (!uyghur || !latin) return;
    // A new pair of fonts makes every kept width stale, so the whole table goes back to UNKNOWN;
    // it is allocated only once and reused after that.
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
    // Clearing both handles makes every Find miss, and the next Store refills the table for
    // whatever pair it is given.
    if (font && (font == uyghurFont || font == latinFont)) uyghurFont = latinFont = nullptr;
}

int CUTextWindow::GlyphWidth(wchar_t c, HDC dc)
{
    CharWidthCache& cache = DisplayFontWidths();
    const int32_t known = cache.Find(uyghurFont, latinFont, c);
    if (known != CharWidthCache::UNKNOWN) return known;
    // TAB is measured in the Uyghur font.
    HFONT font = IsUyghurChar(c) ? uyghurFont : latinFont;
    // With no font, the context's current one measures, and Store keeps nothing because a handle
    // is null.
    if (font) SelectObject(dc, font);
    INT width = 0;
    // Measured as the shown character but stored under c itself, so the next Find on c hits.
    MeasureSelected(dc, ShownChar(c), 1, &width);
    cache.Store(uyghurFont, latinFont, c, width);
    return width;
}

int CUTextWindow::MeasureChar(wchar_t c, HDC dc)
{
    // Selected here too because GlyphWidth selects a font only on a miss: either way, dc holds c's
    // font afterwards.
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
