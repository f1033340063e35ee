// The two display fonts and the two brushes, made from the settings.
#include <windows.h>
#include <imm.h>

#include <cmath>

#include "editor/layout/char_widths.h"
#include "editor/model/text_window.h"
#include "editor/view/gdi_guards.h"

namespace {

// Tenths of a point as stored; a size read from the registry that is no
// number of points at all falls back to the default 14.
int TenthsOfPoint(double fontSize)
{
    const double tenths = fontSize * 10;
    if (!std::isfinite(tenths) || tenths < -1e6 || tenths > 1e6) return 140;
    return static_cast<int>(tenths);
}

HFONT CreateDisplayFont(LOGFONTW& font, const wchar_t* face)
{
    // The stored face may lack its terminator: it is cut to the field.
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    HFONT created = CreateFontIndirectW(&font);
    // A handle value of a font deleted earlier may come back for this one.
    DisplayFontWidths().Forget(created);
    return created;
}

void DeleteDisplayFont(HFONT& font)
{
    if (!font) return;
    DisplayFontWidths().Forget(font);
    DeleteObject(font);
    font = nullptr;
}

void DeleteBrush(HBRUSH& brush)
{
    if (brush) DeleteObject(brush);
    brush = nullptr;
}

}  // namespace

void CUTextWindow::CreateFonts()
{
    DeleteDisplayFont(uyghurFont);
    DeleteDisplayFont(latinFont);
    DeleteBrush(backBrush);
    DeleteBrush(selBrush);
    backBrush = CreateSolidBrush(config.backColour);
    selBrush = CreateSolidBrush(config.selBackColour);

    WindowDC dc(window);
    LOGFONTW font = {};
    font.lfHeight = -MulDiv(TenthsOfPoint(config.fontSize), GetDeviceCaps(dc, LOGPIXELSY), 720);
    font.lfWeight = config.bold == 1 ? FW_BOLD : FW_NORMAL;
    font.lfItalic = config.italic;
    font.lfQuality = ANTIALIASED_QUALITY;
    uyghurFont = CreateDisplayFont(font, config.uyghurFace);
    latinFont = CreateDisplayFont(font, config.latinFace);

    // The composition window writes in the Latin face at the display size.
    if (HIMC context = ImmGetContext(window)) {
        ImmSetCompositionFontW(context, &font);
        ImmReleaseContext(window, context);
    }

    SelectedObject selected(dc, uyghurFont);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    lineHeight = metrics.tmHeight + metrics.tmExternalLeading + config.lineSpacing;
    // Every row computation divides by the line height.
    if (lineHeight < 1) lineHeight = 1;
}
