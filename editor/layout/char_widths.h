#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>

// A TAB is drawn, on screen and on paper, as this many spaces of the Uyghur
// font, and is as wide as they are.
constexpr int TAB_SPACES = 5;

// UMY letters are shown, and measured, as the ULY character they shift.
inline wchar_t ShownChar(wchar_t c)
{
    return c >= 0xE021 && c <= 0xE0FE ? static_cast<wchar_t>(c - 0xE000) : c;
}

// The advances of the `count` code units from `first` in the font selected
// in dc, as the screen and the printer draw them: a TAB's is that of
// TAB_SPACES spaces. False, the widths 0, when the font cannot measure them.
bool MeasureSelected(HDC dc, wchar_t first, unsigned count, INT* widths);

// The width of every code unit in the display font it is drawn with (the
// Uyghur font for Uyghur characters, the Latin font for the rest), measured
// once with GetCharWidth32W for one pair of fonts and kept until either font
// is forgotten. A width is a property of the font at screen resolution, so
// every screen-compatible context agrees.
class CharWidthCache {
public:
    static constexpr int32_t UNKNOWN = -1;

    int32_t Find(HFONT uyghur, HFONT latin, wchar_t c) const
    {
        return uyghur == uyghurFont && latin == latinFont && widths ? widths[static_cast<uint16_t>(c)] : UNKNOWN;
    }
    void Store(HFONT uyghur, HFONT latin, wchar_t c, int32_t width);
    // Called when a font is created or deleted: a handle value can come back
    // for a different font.
    void Forget(HFONT font);

private:
    HFONT uyghurFont = nullptr;
    HFONT latinFont = nullptr;
    std::unique_ptr<int32_t[]> widths;
};

// The one cache behind every editor's measuring (one GUI thread). Defined in
// one place: an inline variable's copies differ in size where one unit's
// optimiser pads it, which the 32-bit linker warns of at every link.
extern CharWidthCache displayFontWidths;
inline CharWidthCache& DisplayFontWidths() { return displayFontWidths; }
