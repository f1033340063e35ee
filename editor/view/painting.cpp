// Drawing the document: every visible screen line shaped, put into visual
// order (all but the caret's) and drawn glyph by glyph into a memory bitmap.
#include <memory>

#include "editor/layout/shaping.h"
#include "editor/model/line_scans.h"
#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"
#include "editor/view/gdi_guards.h"
#include "textcore/letters.h"
#include "textcore/mirror_char.h"

namespace {

constexpr wchar_t TAB = 0x0009;
constexpr wchar_t FIVE_SPACES[] = L"     ";
// UMY letters are drawn as the ULY letter they shift, in the Uyghur colour.
constexpr wchar_t UMY_SHOWN_FIRST = 0xE021;
constexpr wchar_t UMY_SHOWN_LAST = 0xE0FE;

// A bitmap-backed memory context the size of `width` x `height`, cleared
// with `background`, in the mapping and background mode the painter expects.
class OffscreenLine {
public:
    OffscreenLine(HDC target, int width, int height, HBRUSH background)
        : dc(target), bitmap(CreateCompatibleBitmap(target, width, height)), selected(dc, bitmap)
    {
        SetMapMode(dc, MM_TEXT);
        SetBkMode(dc, TRANSPARENT);
        const RECT all = {0, 0, width, height};
        FillRect(dc, &all, background);
    }
    operator HDC() const { return dc; }

private:
    MemoryDC dc;
    Bitmap bitmap;
    SelectedObject selected;
};

}  // namespace

int CUTextWindow::ShapeLine(const wchar_t* line, uint32_t lineLength, const wchar_t* selStart, const wchar_t* selEnd)
{
    delete[] shapedLine;
    delete[] lineSelFlags;
    shapedLine = new wchar_t[lineLength + 1];
    lineSelFlags = new uint8_t[lineLength + 1]();
    std::unique_ptr<uint32_t[]> sourceOf(new uint32_t[lineLength + 1]);
    const uint32_t glyphs = ShapeLetters(line, lineLength, shapedLine, sourceOf.get());
    // A ligature is selected when its lam is.
    for (uint32_t k = 0; k < glyphs; ++k) {
        const wchar_t* source = line + sourceOf[k];
        lineSelFlags[k] = source >= selStart && source < selEnd ? 1 : 0;
    }
    return static_cast<int>(glyphs);
}

int CUTextWindow::DrawLine(HDC dc, int row, const wchar_t* line, uint32_t lineLength, const wchar_t* selStart,
                           const wchar_t* selEnd, int reorder)
{
    const int clientWidth = static_cast<int>(ClientWidth());
    const int y = row * lineHeight;
    const bool rightToLeft = config.rightToLeft == 1;
    const int leftLimit = rightToLeft ? 0 : margin;
    const int rightLimit = rightToLeft ? clientWidth - margin : clientWidth;
    int pen = rightToLeft ? clientWidth - margin + hScroll : margin - hScroll;

    const int glyphs = ShapeLine(line, lineLength, selStart, selEnd);
    int width = 0;
    for (int k = 0; k < glyphs; ++k) width += GlyphWidth(shapedLine[k], dc);

    std::unique_ptr<int[]> visualOrder(glyphs > 0 && reorder ? bidi.GetVisualOrder(shapedLine, rightToLeft) : nullptr);
    // Rule L4: exactly the characters at odd resolved levels take their mirrored form.
    const uint8_t* levels = visualOrder ? bidi.GetResolvedLevels() : nullptr;

    SelectedObject keepFont(dc, uyghurFont);  // the context's own font comes back at the end
    HFONT currentFont = nullptr;
    COLORREF currentColour = CLR_INVALID;
    for (int k = 0; k < glyphs; ++k) {
        // Drawing from the right edge leftwards shows the map's visual order.
        const int index = !visualOrder ? k : rightToLeft ? visualOrder[glyphs - 1 - k] : visualOrder[k];
        wchar_t glyph = shapedLine[index];
        if (levels && (levels[index] & 1)) glyph = GetMirrorChar(glyph);
        COLORREF colour = config.latinColour;
        if (IsUyghurChar(glyph)) {
            colour = config.uyghurColour;
        } else if (glyph >= UMY_SHOWN_FIRST && glyph <= UMY_SHOWN_LAST) {
            glyph = static_cast<wchar_t>(glyph - 0xE000);
            colour = config.uyghurColour;
        }
        const int w = GlyphWidth(glyph, dc);
        const int x = rightToLeft ? pen - w : pen;
        if (lineSelFlags[index]) {
            colour = config.selTextColour;
            const RECT cell = {x, y, x + w, y + lineHeight - config.lineSpacing};
            FillRect(dc, &cell, selBrush);
        }
        // A glyph is drawn only when it starts inside the text area.
        if (x >= leftLimit && x < rightLimit) {
            HFONT font = IsUyghurChar(glyph) ? uyghurFont : latinFont;
            if (font != currentFont) SelectObject(dc, currentFont = font);
            if (colour != currentColour) SetTextColor(dc, currentColour = colour);
            if (glyph == TAB)
                TextOutW(dc, x, y, FIVE_SPACES, 5);
            else
                TextOutW(dc, x, y, &glyph, 1);
        }
        pen = rightToLeft ? x : x + w;
        // Everything further along lies beyond the bitmap's edge.
        if (rightToLeft ? pen <= 0 : pen >= clientWidth) break;
    }
    delete[] shapedLine;
    delete[] lineSelFlags;
    shapedLine = nullptr;
    lineSelFlags = nullptr;
    return width;
}

LRESULT CUTextWindow::OnPaint()
{
    PaintDC windowDC(window);
    RECT client = {};
    GetClientRect(window, &client);
    SetMapMode(windowDC, MM_TEXT);
    SetBkMode(windowDC, TRANSPARENT);
    OffscreenLine page(windowDC, client.right, client.bottom, backBrush);

    const wchar_t* p = EnsureTopLinePtr();
    const wchar_t* selStart = buffer.text + SelectionStart();
    const wchar_t* selEnd = buffer.text + SelectionEndIndex();
    const wchar_t* end = buffer.text + length;
    widestLine = 0;
    // One partly visible row below the whole ones.
    for (int row = 0; p && p < end && row <= pageLines; ++row) {
        const uint32_t n = LineLength(p);
        if (n > 0) {
            const int reorder = topLine + static_cast<uint32_t>(row) != caretLine ? 1 : 0;
            const int width = DrawLine(page, row, p, n, selStart, selEnd, reorder);
            if (width > widestLine) widestLine = width;
        }
        p += n;
        if (p < end) ++p;  // over the break
    }
    BitBlt(windowDC, 0, 0, client.right, client.bottom, page, 0, 0, SRCCOPY);
    UpdateScrollBars();
    return 0;
}

void CUTextWindow::RedrawLine(uint32_t line, int reorder)
{
    if (!window || !topLinePtr) return;
    if (line > lineCount || line < topLine || line > topLine + static_cast<uint32_t>(pageLines > 0 ? pageLines : 0))
        return;
    HideCaret(window);
    const wchar_t* start = line == topLine ? topLinePtr : buffer.StepLines(topLinePtr, static_cast<int>(line - topLine));
    const int clientWidth = static_cast<int>(ClientWidth());
    int height = lineHeight - config.lineSpacing;
    if (height < 1) height = 1;
    int width = 0;
    {
        WindowDC windowDC(window);
        OffscreenLine bitmap(windowDC, clientWidth, height, backBrush);
        width = DrawLine(bitmap, 0, start, LineLength(start), buffer.text + SelectionStart(),
                         buffer.text + SelectionEndIndex(), reorder);
        BitBlt(windowDC, 0, static_cast<int>(line - topLine) * lineHeight, clientWidth, height, bitmap, 0, 0, SRCCOPY);
    }
    if (width > widestLine) widestLine = width;
    ShowCaret(window);
}

void CUTextWindow::UpdateScrollBars()
{
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = static_cast<int>(lineCount);
    info.nPage = static_cast<UINT>(pageLines > 0 ? pageLines : 0);
    info.nPos = static_cast<int>(topLine);
    if (lineCount < static_cast<uint32_t>(pageLines > 0 ? pageLines : 0))
        info.fMask |= SIF_DISABLENOSCROLL;
    else
        EnableScrollBar(window, SB_VERT, ESB_ENABLE_BOTH);
    SetScrollInfo(window, SB_VERT, &info, TRUE);

    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = widestLine;
    info.nPage = static_cast<UINT>(pageWidth > 0 ? pageWidth : 0);
    info.nPos = hScroll;
    if (pageWidth + 2 < widestLine)
        EnableScrollBar(window, SB_HORZ, ESB_ENABLE_BOTH);
    else
        info.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(window, SB_HORZ, &info, TRUE);
}
