#pragma once
#include <windows.h>

#include <cstdint>

#include "editor/layout/char_widths.h"

struct ConfigBlock;
class UBidiLine;

// The layout of one print run: the print fonts, the page geometry in twips and
// the whole document broken into print lines. Lives on the stack of
// CUTextWindow::Print; the destructor frees the fonts and the lines.
class CUPrinter {
public:
    CUPrinter(HDC printerDc, int rightToLeft);
    virtual ~CUPrinter();
    CUPrinter(const CUPrinter&) = delete;
    CUPrinter& operator=(const CUPrinter&) = delete;

    // The four print fonts from the editor's settings; the Uyghur print font
    // is left selected in printerDc and gives lineHeight (at least 1).
    void CreateFonts(const ConfigBlock& config);
    // The margins and the printable area for a paper in tenths of a millimetre.
    void SetPaper(int32_t width, int32_t height);

    // Shapes the document and breaks it into justified print lines in display
    // order, CR between them. False when the work buffers cannot be had or the
    // lines do not fit `lines`: then what `lines` holds is not the whole text.
    bool FormatParagraph(const wchar_t* text);
    // Presentation forms in place; soft breaks are dropped first, so a word
    // the screen wrapped inside itself joins again.
    static void ShapeInPlace(wchar_t* text);

    // The two pairs of print fonts: the text's, and the page number's.
    enum FontPair { TEXT_FONTS, FOOTER_FONTS };
    // The print font of a pair that a character is drawn in, and so measured
    // in: the Uyghur font for Uyghur characters (the space, the TAB and the
    // tatweel among them), the Latin font for every other.
    HFONT FontFor(wchar_t c, FontPair pair = TEXT_FONTS) const;
    // The advance of c in FontFor(c, pair), whatever font printerDc holds;
    // a TAB's is that of TAB_SPACES spaces.
    int Advance(wchar_t c, FontPair pair = TEXT_FONTS)
    {
        const int32_t known = advances[pair].Find(UyghurFontOf(pair), LatinFontOf(pair), c);
        return known != CharWidthCache::UNKNOWN ? known : MeasureAdvances(c, pair);
    }

    // Fields in the order the printer has always laid them out.
    HDC printerDc;
    int32_t lineHeight = 1;
    HFONT uyghurFont = nullptr;
    HFONT latinFont = nullptr;
    HFONT footerUyghurFont = nullptr;
    HFONT footerLatinFont = nullptr;
    // Tenths of a millimetre.
    int32_t marginTop = 250;
    int32_t marginBottom = 200;
    int32_t marginRight = 250;
    int32_t marginLeft = 200;
    // Twips from here on.
    int32_t lineStartX = 0;
    int32_t top = 0;
    int32_t printableWidth = 0;
    int32_t printableHeight = 0;
    int32_t left = 0;
    int32_t lineCount = 0;
    int32_t linesPerPage = 1;
    // Tenths of a millimetre, orientation applied.
    int32_t paperWidth = 0;
    int32_t paperHeight = 0;
    uint32_t linesCapacity = 0;
    wchar_t* lines = nullptr;
    uint32_t linesLength = 0;
    int32_t rightToLeft;

private:
    // The font the printer's context had before CreateFonts, put back before
    // the print fonts are deleted.
    HGDIOBJ originalFont = nullptr;
    // Advances of each pair of print fonts, asked of the printer 256 code
    // units at a time: one GetCharWidth32W per character was most of the
    // formatting.
    CharWidthCache advances[2];

    HFONT UyghurFontOf(FontPair pair) const { return pair == FOOTER_FONTS ? footerUyghurFont : uyghurFont; }
    HFONT LatinFontOf(FontPair pair) const { return pair == FOOTER_FONTS ? footerLatinFont : latinFont; }
    // Measures c's block of 256 code units in c's font of the pair; returns c's advance.
    int MeasureAdvances(wchar_t c, FontPair pair);

    // Appends one character and keeps `lines` terminated; false when full.
    bool Append(wchar_t c);
    // Appends a line in display order, `map` having room for its visual
    // order; false when `lines` cannot take it.
    bool AppendVisual(UBidiLine& bidi, wchar_t* line, uint32_t length, int* map);
};
