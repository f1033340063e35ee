// Drawing the document: every visible screen line shaped, put into visual
// order (all but the caret's) and drawn glyph by glyph into a memory bitmap.
// Only the glyphs that reach into the bitmap are looked at: a long line's
// measured pieces and ordered blocks let the pen pass over the rest.
#include <algorithm>
#include <climits>
#include <memory>

#include "editor/layout/char_widths.h"
#include "editor/layout/line_layout.h"
#include "editor/layout/shaping.h"
#include "editor/model/line_scans.h"
#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"
#include "editor/view/gdi_guards.h"
#include "textcore/letters.h"
#include "textcore/mirror_char.h"

namespace {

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

// Neighbouring glyphs of one font and colour, each at the x it was given,
// drawn by one ExtTextOutW with the glyphs' own widths as advances: the same
// pixels as one call per glyph, at a fraction of the cost. The text goes out
// left to right with no further reordering or shaping by the system.
class GlyphRun {
public:
    GlyphRun(HDC dc, int y) : dc(dc), y(y) {}
    ~GlyphRun() { Flush(); }
    GlyphRun(const GlyphRun&) = delete;
    GlyphRun& operator=(const GlyphRun&) = delete;

    void Add(HFONT glyphFont, COLORREF glyphColour, int x, wchar_t glyph, int advance, int repeat)
    {
        const int width = advance * repeat;
        const bool follows = count > 0 && glyphFont == font && glyphColour == colour &&
                             (x == right || x + width == left);
        if (!follows || count + repeat > CAPACITY) Flush();
        if (count == 0) {
            font = glyphFont;
            colour = glyphColour;
            left = right = x;
        }
        if (x == right) {
            for (int i = 0; i < repeat; ++i) Append(glyph, advance);
            right += width;
        } else {
            for (int i = 0; i < repeat; ++i) Prepend(glyph, advance);
            left -= width;
        }
    }

    void Flush()
    {
        if (count == 0) return;
        // Measuring a glyph not seen before selects its font: ask the context.
        if (font != GetCurrentObject(dc, OBJ_FONT)) SelectObject(dc, font);
        if (colour != selectedColour) SetTextColor(dc, selectedColour = colour);
        ExtTextOutW(dc, left, y, ETO_IGNORELANGUAGE, nullptr, text + first, static_cast<UINT>(count), advances + first);
        count = 0;
    }

private:
    static constexpr int CAPACITY = 512;
    // Filled from the middle so a right-to-left line can grow leftwards.
    void Append(wchar_t glyph, int advance)
    {
        if (count == 0) first = CAPACITY;
        text[first + count] = glyph;
        advances[first + count] = advance;
        ++count;
    }
    void Prepend(wchar_t glyph, int advance)
    {
        if (count == 0) first = CAPACITY;
        --first;
        text[first] = glyph;
        advances[first] = advance;
        ++count;
    }

    HDC dc;
    int y;
    HFONT font = nullptr;
    COLORREF colour = CLR_INVALID, selectedColour = CLR_INVALID;
    int left = 0, right = 0;
    int first = CAPACITY, count = 0;
    wchar_t text[2 * CAPACITY];
    INT advances[2 * CAPACITY];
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

namespace {

// What a line is drawn with.
struct LineStyle {
    bool rightToLeft;
    int leftLimit, rightLimit;  // a glyph is drawn when its x lies in [left, right)
    int bitmapWidth;
    int height;                 // of the selection background
    HFONT uyghurFont, latinFont;
    COLORREF uyghurColour, latinColour, selTextColour;
    HBRUSH selBrush;
};

// The pen of one line: each glyph goes right after the one before, from the
// start edge; the glyphs that start inside the text area are drawn.
template <typename WidthOf>
class LinePen {
public:
    LinePen(HDC dc, int y, const LineStyle& style, int64_t pen, WidthOf widthOf)
        : dc(dc), y(y), style(style), pen(pen), widthOf(widthOf), run(dc, y)
    {
    }

    // Whether glyphs `width` wide from the pen on lie wholly before the bitmap.
    bool Precedes(int64_t width) const
    {
        return style.rightToLeft ? pen - width >= style.bitmapWidth : pen + width <= 0;
    }
    void Skip(int64_t width) { pen += style.rightToLeft ? -width : width; }

    // Draws one glyph; false once the pen has left the bitmap.
    bool Put(wchar_t glyph, bool selected)
    {
        COLORREF colour = style.latinColour;
        if (IsUyghurChar(glyph)) {
            colour = style.uyghurColour;
        } else if (ShownChar(glyph) != glyph) {
            // UMY is drawn as the ULY letter it shifts, in the Uyghur colour.
            glyph = ShownChar(glyph);
            colour = style.uyghurColour;
        }
        const int w = widthOf(glyph);
        const int64_t x = style.rightToLeft ? pen - w : pen;
        if (selected) {
            colour = style.selTextColour;
            // The glyphs before it are drawn first, as they would be one by one.
            run.Flush();
            const RECT cell = {static_cast<int>(x), y, static_cast<int>(x) + w, y + style.height};
            FillRect(dc, &cell, style.selBrush);
        }
        // A glyph is drawn only when it starts inside the text area.
        if (x >= style.leftLimit && x < style.rightLimit) {
            HFONT font = IsUyghurChar(glyph) ? style.uyghurFont : style.latinFont;
            if (glyph == TAB)
                run.Add(font, colour, static_cast<int>(x), L' ', widthOf(L' '), TAB_SPACES);
            else
                run.Add(font, colour, static_cast<int>(x), glyph, w, 1);
        } else {
            run.Flush();
        }
        pen = style.rightToLeft ? x : x + w;
        // Everything further along lies beyond the bitmap's edge.
        return style.rightToLeft ? pen > 0 : pen < style.bitmapWidth;
    }

private:
    HDC dc;
    int y;
    const LineStyle& style;
    int64_t pen;
    WidthOf widthOf;
    GlyphRun run;
};

int ClampedWidth(int64_t width) { return width < INT_MAX ? static_cast<int>(width) : INT_MAX; }

}  // namespace

int CUTextWindow::DrawLine(HDC dc, int row, const wchar_t* line, uint32_t lineLength, const wchar_t* selStart,
                           const wchar_t* selEnd, int reorder)
{
    if (!line || lineLength == 0) return 0;
    const int clientWidth = static_cast<int>(ClientWidth());
    const bool rightToLeft = config.rightToLeft == 1;
    const LineStyle style = {rightToLeft,
                             rightToLeft ? 0 : margin,
                             rightToLeft ? clientWidth - margin : clientWidth,
                             clientWidth,
                             lineHeight - config.lineSpacing,
                             uyghurFont,
                             latinFont,
                             config.uyghurColour,
                             config.latinColour,
                             config.selTextColour,
                             selBrush};
    const int64_t start = rightToLeft ? clientWidth - margin + hScroll : margin - hScroll;
    // The selection as offsets in the line.
    const int64_t selFrom = selStart - line, selTo = selEnd - line;
    auto ClampOffset = [lineLength](int64_t offset) {
        return static_cast<uint32_t>(offset < 0 ? 0 : offset > lineLength ? lineLength : offset);
    };
    auto widthOf = [this, dc](wchar_t glyph) { return GlyphWidth(glyph, dc); };

    SelectedObject keepFont(dc, uyghurFont);  // the context's own font comes back at the end
    if (reorder) {
        OrderedLine scratch;
        if (const OrderedLine* ordered = OrderedScreenLine(line, lineLength, dc, scratch)) {
            const uint32_t selectedFrom = ordered->FirstGlyphFrom(ClampOffset(selFrom));
            const uint32_t selectedTo = ordered->FirstGlyphFrom(ClampOffset(selTo));
            LinePen<decltype(widthOf)> pen(dc, row * lineHeight, style, start, widthOf);
            const uint32_t glyphs = ordered->Count();
            uint32_t k = 0;
            for (; k + OrderedLine::BLOCK <= glyphs && pen.Precedes(ordered->BlockWidth(k / OrderedLine::BLOCK));
                 k += OrderedLine::BLOCK)
                pen.Skip(ordered->BlockWidth(k / OrderedLine::BLOCK));
            for (; k < glyphs; ++k) {
                const uint32_t index = ordered->IndexDrawn(k);
                if (!pen.Put(ordered->DrawnGlyph(index), index >= selectedFrom && index < selectedTo)) break;
            }
            return ClampedWidth(ordered->Width());
        }
        // No room to order the line: it is shown as stored rather than not at all.
    }
    LineLayout scratch;
    LineLayout& layout = LaidOutLine(line, lineLength, scratch);
    layout.Measure(line, widthOf);  // the line's width is the result
    LinePen<decltype(widthOf)> pen(dc, row * lineHeight, style, start, widthOf);
    const size_t first = layout.FirstPieceEndingAfter(line, rightToLeft ? start - clientWidth : -start, widthOf);
    if (first < layout.Pieces()) {
        pen.Skip(layout.PieceX(first));
        const uint32_t selectedFrom = ClampOffset(selFrom), selectedTo = ClampOffset(selTo);
        layout.ForGlyphsFrom(line, first, widthOf, [&](wchar_t glyph, uint32_t source, uint32_t, int) {
            // A ligature is selected when its lam is.
            return pen.Put(glyph, source >= selectedFrom && source < selectedTo);
        });
    }
    return ClampedWidth(layout.Width());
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
        const uint32_t n = ScreenLineLength(p);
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
    const uint32_t lastRow = static_cast<uint32_t>(pageLines > 0 ? pageLines : 0);
    if (line > lineCount || line < topLine || line > topLine + lastRow) return;
    HideCaret(window);
    // The band this line's glyphs may cover: its row, and below it as far as
    // the taller font reaches. A Latin face with long descenders, or lines
    // set closer than their font, puts ink of one line into the next one's
    // row, so every line whose glyphs reach into the band is drawn again in
    // it, top to bottom, as a full paint draws them.
    const uint32_t row = line - topLine;
    const int bandTop = static_cast<int>(row) * lineHeight;
    int bandHeight = std::max(lineHeight - config.lineSpacing, inkHeight);
    if (bandHeight < 1) bandHeight = 1;
    const uint32_t rowsAbove = static_cast<uint32_t>((inkHeight - 1) / lineHeight);
    const uint32_t firstRow = row > rowsAbove ? row - rowsAbove : 0;
    const uint32_t lastBandRow = std::min(lastRow, row + static_cast<uint32_t>((bandHeight - 1) / lineHeight));
    const int clientWidth = static_cast<int>(ClientWidth());
    const wchar_t* selStart = buffer.text + SelectionStart();
    const wchar_t* selEnd = buffer.text + SelectionEndIndex();
    const wchar_t* end = buffer.text + length;
    int width = 0;
    {
        WindowDC windowDC(window);
        OffscreenLine bitmap(windowDC, clientWidth, bandHeight, backBrush);
        SetViewportOrgEx(bitmap, 0, -bandTop, nullptr);  // rows stand where they stand on the page
        const wchar_t* p = StepScreenLines(topLinePtr, firstRow);
        for (uint32_t r = firstRow; p && p <= end && r <= lastBandRow; ++r) {
            const uint32_t n = ScreenLineLength(p);
            if (n > 0) {
                const int lineReorder = r == row ? reorder : (topLine + r != caretLine ? 1 : 0);
                const int drawn = DrawLine(bitmap, static_cast<int>(r), p, n, selStart, selEnd, lineReorder);
                if (r == row) width = drawn;
            }
            p += n;
            if (p >= end) break;
            ++p;  // over the break
        }
        SetViewportOrgEx(bitmap, 0, 0, nullptr);
        BitBlt(windowDC, 0, bandTop, clientWidth, bandHeight, bitmap, 0, 0, SRCCOPY);
    }
    if (width > widestLine) widestLine = width;
    ShowCaret(window);
}

void CUTextWindow::RedrawLinesOf(uint32_t from, uint32_t to)
{
    if (!window) return;
    const uint32_t visibleRows = static_cast<uint32_t>(pageLines > 0 ? pageLines : 0);
    // The lines counted from the caret's, which the caller has made right.
    const auto lineOf = [&](uint32_t offset) {
        return offset < caret ? caretLine - CountLineBreaksIn(buffer.text + offset, caret - offset)
                              : caretLine + CountLineBreaksIn(buffer.text + caret, offset - caret);
    };
    const uint32_t first = lineOf(from), last = lineOf(to);
    if (!topLinePtr || last - first > visibleRows) {
        InvalidateView();
        return;
    }
    for (uint32_t line = first; line <= last; ++line) RedrawLine(line, line != caretLine ? 1 : 0);
    // Only the caret's line is shown in stored order.
    if (drawnCaretLine != caretLine && (drawnCaretLine < first || drawnCaretLine > last)) RedrawLine(drawnCaretLine, 1);
    drawnCaretLine = caretLine;
}

namespace {

// What a scroll bar shows: its place, its arrows and thumb, and their states.
struct BarLook {
    SCROLLBARINFO info = {};
    bool known = false;

    BarLook(HWND window, int bar)
    {
        info.cbSize = sizeof(info);
        known = GetScrollBarInfo(window, bar == SB_VERT ? OBJID_VSCROLL : OBJID_HSCROLL, &info) != 0;
    }
    bool Unavailable() const { return !known || (info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE); }
    bool operator==(const BarLook& other) const
    {
        return known && other.known && EqualRect(&info.rcScrollBar, &other.info.rcScrollBar) &&
               info.dxyLineButton == other.info.dxyLineButton && info.xyThumbTop == other.info.xyThumbTop &&
               info.xyThumbBottom == other.info.xyThumbBottom &&
               std::equal(info.rgstate, info.rgstate + CCHILDREN_SCROLLBAR + 1, other.info.rgstate);
    }
};

// Sets one scroll bar, enabled or disabled as its values ask. Unchanged values
// were set by the same branch before, so the bar already shows them: the
// redraw that SetScrollInfo costs is skipped. Under Wine a redraw costs
// several page paints, so the bar is redrawn only when its thumb or arrows
// move: one page of a long document rarely moves the thumb by a pixel.
void SetScrollBar(HWND window, int bar, int maximum, int page, int position, bool scrollable)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The bar keeps its page within the range and its position within both.
    const int64_t range = static_cast<int64_t>(maximum) + 1;
    const int64_t keptPage = page < range ? page : range;
    int64_t keptPosition = position < maximum - keptPage + 1 ? position : maximum - keptPage + 1;
    if (keptPosition < 0) keptPosition = 0;
    if (GetScrollInfo(window, bar, &info) && info.nMin == 0 && info.nMax == maximum &&
        info.nPage == static_cast<UINT>(keptPage) && info.nPos == keptPosition)
        return;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = maximum;
    info.nPage = static_cast<UINT>(page);
    info.nPos = position;
    const BarLook shown(window, bar);
    // Enabling an enabled bar repaints it for nothing.
    if (scrollable && shown.Unavailable()) EnableScrollBar(window, bar, ESB_ENABLE_BOTH);
    if (!scrollable) info.fMask |= SIF_DISABLENOSCROLL;  // the bar stays, disabled
    SetScrollInfo(window, bar, &info, FALSE);
    if (!(BarLook(window, bar) == shown)) SetScrollInfo(window, bar, &info, TRUE);
}

}  // namespace

void CUTextWindow::UpdateScrollBars()
{
    const int page = pageLines > 0 ? pageLines : 0;
    SetScrollBar(window, SB_VERT, static_cast<int>(lineCount), page, static_cast<int>(topLine),
                 lineCount >= static_cast<uint32_t>(page));
    SetScrollBar(window, SB_HORZ, widestLine, pageWidth > 0 ? pageWidth : 0, HScrollBarPosition(hScroll),
                 pageWidth + 2 < widestLine);
}
