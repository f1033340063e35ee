/*
 * Builds two fonts from a ConfigBlock, one for Uyghur and one for Latin text, and measures with
 * them in a memory context of its own how wide the editor draws a character. The call operator
 * picks the font by the kind of character, and Sum adds those widths over a string. Each
 * measurement selects its font into the shared context first, so calls can come in any order. The
 * destructor selects the context's first font back before deleting both fonts.
 */
#pragma once
// Widths of the editor's two display fonts measured independently: fonts made
// from the same settings, measured with GetCharWidth32W in a context of their own.
#include <windows.h>

#include <string>

#include "editor/settings/config_block.h"
#include "textcore/letters.h"

class DisplayWidths {
public:
    explicit DisplayWidths(const ConfigBlock& config)
    {
        HDC screen = GetDC(nullptr);
        LOGFONTW font = {};
        // Point size to pixel height: fontSize times 10 gives tenths of a point, scaled by the
        // screen's DPI over 720. At 12 points and 96 DPI, MulDiv(120, 96, 720) is 16, made
        // negative to ask for the character height.
        font.lfHeight = -MulDiv(static_cast<int>(config.fontSize * 10), GetDeviceCaps(screen, LOGPIXELSY), 720);
        font.lfWeight = config.bold == 1 ? FW_BOLD : FW_NORMAL;
        font.lfItalic = config.italic;
        font.lfQuality = ANTIALIASED_QUALITY;
        lstrcpynW(font.lfFaceName, config.uyghurFace, LF_FACESIZE);
        uyghur = CreateFontIndirectW(&font);
        lstrcpynW(font.lfFaceName, config.latinFace, LF_FACESIZE);
        latin = CreateFontIndirectW(&font);
        dc = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        // The context's own font is kept so that the destructor can put it back, because a font
        // still selected into a context is not deleted.
        original = SelectObject(dc, uyghur);
    }
    ~DisplayWidths()
    {
        SelectObject(dc, original);
        DeleteDC(dc);
        DeleteObject(uyghur);
        DeleteObject(latin);
    }
    DisplayWidths(const DisplayWidths&) = delete;
    DisplayWidths& operator=(const DisplayWidths&) = delete;

    int InUyghurFont(wchar_t c) const { return Measure(uyghur, c); }
    int InLatinFont(wchar_t c) const { return Measure(latin, c); }

    // The width the editor gives a shaped glyph or stored character.
    int operator()(wchar_t c) const
    {
        // A tab counts as five spaces of the Uyghur font.
        if (c == L'\t') return 5 * InUyghurFont(L' ');
        if (IsUyghurChar(c)) return InUyghurFont(c);
        // Codes from 0xE021 to 0xE0FE are measured as the character 0xE000 lower in the Latin
        // font, so 0xE041 gets the width of L'A'.
        if (c >= 0xE021 && c <= 0xE0FE) return InLatinFont(static_cast<wchar_t>(c - 0xE000));
        return InLatinFont(c);
    }
    int Sum(const std::wstring& glyphs) const
    {
        int sum = 0;
        for (wchar_t c : glyphs) sum += (*this)(c);
        return sum;
    }

private:
    int Measure(HFONT font, wchar_t c) const
    {
        SelectObject(dc, font);
        INT width = 0;
        GetCharWidth32W(dc, c, c, &width);
        return width;
    }
    HFONT uyghur = nullptr;
    HFONT latin = nullptr;
    HDC dc = nullptr;
    HGDIOBJ original = nullptr;
};
