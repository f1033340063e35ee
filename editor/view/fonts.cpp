// The two display fonts and the two brushes, made from the settings.
#include <windows.h>
#include <imm.h>

#include "editor/layout/char_widths.h"
#include "editor/model/text_window.h"
#include "editor/view/display_font.h"
#include "editor/view/gdi_guards.h"

namespace {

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
    // Every kept line was measured with the old fonts.
    DropLayoutCaches();
    DeleteDisplayFont(uyghurFont);
    DeleteDisplayFont(latinFont);
    DeleteBrush(backBrush);
    DeleteBrush(selBrush);
    backBrush = CreateSolidBrush(config.backColour);
    selBrush = CreateSolidBrush(config.selBackColour);

    WindowDC dc(window);
    LOGFONTW font = DisplayLogFont(config, GetDeviceCaps(dc, LOGPIXELSY));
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
    inkHeight = metrics.tmHeight + metrics.tmExternalLeading;
    SelectObject(dc, latinFont);
    if (GetTextMetricsW(dc, &metrics) && metrics.tmHeight + metrics.tmExternalLeading > inkHeight)
        inkHeight = metrics.tmHeight + metrics.tmExternalLeading;
}
