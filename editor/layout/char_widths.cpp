// Measuring single characters in the display fonts.
#include "editor/layout/char_widths.h"

#include <algorithm>

#include "editor/model/text_window.h"
#include "textcore/letters.h"

namespace {

constexpr wchar_t TAB = 0x0009;
constexpr int TAB_SPACES = 5;
// UMY letters are shown as the ULY character they shift.
constexpr wchar_t UMY_SHOWN_FIRST = 0xE021;
constexpr wchar_t UMY_SHOWN_LAST = 0xE0FE;

// The width in the font selected into dc.
int32_t MeasureSelected(wchar_t c, HDC dc)
{
    INT width = 0;
    if (c == TAB) {
        GetCharWidth32W(dc, L' ', L' ', &width);
        return TAB_SPACES * width;
    }
    if (c >= UMY_SHOWN_FIRST && c <= UMY_SHOWN_LAST) c = static_cast<wchar_t>(c - 0xE000);
    GetCharWidth32W(dc, c, c, &width);
    return width;
}

}  // namespace

int32_t CharWidthCache::Find(HFONT font, wchar_t c) const
{
    for (const Slot& slot : slots)
        if (font && slot.font == font) return slot.widths[static_cast<uint16_t>(c)];
    return UNKNOWN;
}

void CharWidthCache::Store(HFONT font, wchar_t c, int32_t width)
{
    if (!font) return;  // the context's own default font: nothing to key it by
    Slot* slot = nullptr;
    for (Slot& s : slots)
        if (s.font == font) slot = &s;
    if (!slot) {
        lastStored = 1 - lastStored;
        slot = &slots[lastStored];
        slot->font = font;
        if (!slot->widths) slot->widths.reset(new int32_t[65536]);
        std::fill_n(slot->widths.get(), 65536, UNKNOWN);
    }
    slot->widths[static_cast<uint16_t>(c)] = width;
}

void CharWidthCache::Forget(HFONT font)
{
    for (Slot& slot : slots)
        if (slot.font == font) slot.font = nullptr;
}

CharWidthCache& DisplayFontWidths()
{
    static CharWidthCache cache;
    return cache;
}

int CUTextWindow::GlyphWidth(wchar_t c, HDC dc)
{
    // TAB is measured in the Uyghur font.
    HFONT font = IsUyghurChar(c) ? uyghurFont : latinFont;
    CharWidthCache& cache = DisplayFontWidths();
    const int32_t known = cache.Find(font, c);
    if (known != CharWidthCache::UNKNOWN) return known;
    if (font) SelectObject(dc, font);
    const int32_t width = MeasureSelected(c, dc);
    cache.Store(font, c, width);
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
