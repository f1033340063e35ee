// The print run's fonts and page geometry.
#include "editor/io/printer.h"

#include <new>

#include "editor/model/text_buffer.h"
#include "editor/settings/config_block.h"
#include "editor/view/gdi_guards.h"
#include "textcore/letters.h"

namespace {

constexpr int TWIPS_PER_INCH = 1440;
constexpr int FOOTER_TENTHS_OF_POINT = 100;

// Resolution of the y axis for font heights: twips while the map mode is
// MM_TWIPS, the device's pixels otherwise.
int FontResolution(HDC dc) { return GetMapMode(dc) == MM_TWIPS ? TWIPS_PER_INCH : GetDeviceCaps(dc, LOGPIXELSY); }

HFONT CreatePrintFont(LOGFONTW font, const wchar_t* face)
{
    // A stored face may lack its terminator: it is cut to the field.
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

// Tenths of a millimetre to device units along one axis, then to twips while
// the map mode is MM_TWIPS.
int32_t ToPrinterUnits(HDC dc, int32_t tenthsOfMillimetre, int dpi)
{
    const int32_t device = MulDiv(tenthsOfMillimetre, dpi, 254);
    return GetMapMode(dc) == MM_TWIPS ? MulDiv(device, TWIPS_PER_INCH, dpi) : device;
}

void DeleteFont(HFONT& font)
{
    if (font) DeleteObject(font);
    font = nullptr;
}

}  // namespace

CUPrinter::CUPrinter(HDC printerDc, int rightToLeft) : printerDc(printerDc), rightToLeft(rightToLeft)
{
    // The pages of the reserve are not touched until lines are written.
    lines = new (std::nothrow) wchar_t[BUFFER_RESERVE];
    if (lines) {
        linesCapacity = BUFFER_RESERVE;
        lines[0] = 0;
    }
}

CUPrinter::~CUPrinter()
{
    // A font still selected in the printer's context must not be deleted.
    if (originalFont) SelectObject(printerDc, originalFont);
    DeleteFont(uyghurFont);
    DeleteFont(latinFont);
    DeleteFont(footerUyghurFont);
    DeleteFont(footerLatinFont);
    delete[] lines;
}

void CUPrinter::CreateFonts(const ConfigBlock& config)
{
    const int resolution = FontResolution(printerDc);
    LOGFONTW font = {};
    font.lfHeight = -MulDiv(static_cast<int>(config.fontSize * 10.0), resolution, 720);
    font.lfWeight = config.bold == 1 ? FW_BOLD : FW_NORMAL;
    font.lfItalic = config.italic;
    font.lfQuality = ANTIALIASED_QUALITY;
    uyghurFont = CreatePrintFont(font, config.uyghurFace);
    latinFont = CreatePrintFont(font, config.latinFace);

    font.lfHeight = -MulDiv(FOOTER_TENTHS_OF_POINT, resolution, 720);
    font.lfWeight = FW_NORMAL;
    font.lfItalic = 0;
    footerUyghurFont = CreatePrintFont(font, L"Boghda Tuz");
    footerLatinFont = CreatePrintFont(font, L"Arial");

    HGDIOBJ previous = SelectObject(printerDc, uyghurFont);
    if (!originalFont) originalFont = previous;
    TEXTMETRICW metrics = {};
    GetTextMetricsW(printerDc, &metrics);
    // The spacing setting is in pixels of the screen; in twips it is used as it is.
    const int spacing = MulDiv(config.lineSpacing, resolution, resolution);
    lineHeight = metrics.tmHeight + metrics.tmExternalLeading + spacing;
    // Every page computation divides by the line height.
    if (lineHeight < 1) lineHeight = 1;
}

HFONT CUPrinter::FontFor(wchar_t c, FontPair pair) const
{
    return IsUyghurChar(c) ? UyghurFontOf(pair) : LatinFontOf(pair);
}

int CUPrinter::MeasureAdvances(wchar_t c, FontPair pair)
{
    constexpr unsigned BLOCK = 256;
    HFONT uyghur = UyghurFontOf(pair);
    HFONT latin = LatinFontOf(pair);
    HFONT font = FontFor(c, pair);
    SelectedObject selected(printerDc, font);
    const unsigned first = c & ~(BLOCK - 1);
    INT widths[BLOCK];
    // Without both fonts nothing can be kept: the font at hand measures.
    if (!uyghur || !latin || !MeasureSelected(printerDc, static_cast<wchar_t>(first), BLOCK, widths)) {
        INT width = 0;
        MeasureSelected(printerDc, c, 1, &width);
        return width;
    }
    // The block's characters of the other font are measured when one of them is first asked for.
    for (unsigned k = 0; k < BLOCK; ++k) {
        const wchar_t other = static_cast<wchar_t>(first + k);
        if (FontFor(other, pair) == font) advances[pair].Store(uyghur, latin, other, widths[k]);
    }
    return widths[c - first];
}

void CUPrinter::SetPaper(int32_t width, int32_t height)
{
    paperWidth = width;
    paperHeight = height;
    const int dpiX = GetDeviceCaps(printerDc, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(printerDc, LOGPIXELSY);
    if (dpiX <= 0 || dpiY <= 0) {
        // A context without a resolution has nothing to print on.
        printableWidth = printableHeight = 0;
        return;
    }
    const int32_t widthUnits = ToPrinterUnits(printerDc, paperWidth, dpiX);
    const int32_t heightUnits = ToPrinterUnits(printerDc, paperHeight, dpiY);
    const int32_t leftUnits = ToPrinterUnits(printerDc, marginLeft, dpiX);
    const int32_t rightUnits = ToPrinterUnits(printerDc, marginRight, dpiX);
    const int32_t topUnits = ToPrinterUnits(printerDc, marginTop, dpiY);
    const int32_t bottomUnits = ToPrinterUnits(printerDc, marginBottom, dpiY);
    printableWidth = widthUnits - (rightUnits + leftUnits);
    left = leftUnits;
    printableHeight = heightUnits - (bottomUnits + topUnits);
    top = topUnits;
    lineStartX = rightToLeft ? left + printableWidth : left;
}
