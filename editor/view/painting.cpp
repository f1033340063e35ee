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
        if (font != selectedFont) SelectObject(dc, selectedFont = font);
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
    HFONT font = nullptr, selectedFont = nullptr;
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
    GlyphRun run(dc, y);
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
            // The glyphs before it are drawn first, as they would be one by one.
            run.Flush();
            const RECT cell = {x, y, x + w, y + lineHeight - config.lineSpacing};
            FillRect(dc, &cell, selBrush);
        }
        // A glyph is drawn only when it starts inside the text area.
        if (x >= leftLimit && x < rightLimit) {
            HFONT font = IsUyghurChar(glyph) ? uyghurFont : latinFont;
            if (glyph == TAB)
                run.Add(font, colour, x, L' ', GlyphWidth(L' ', dc), 5);
            else
                run.Add(font, colour, x, glyph, w, 1);
        } else {
            run.Flush();
        }
        pen = rightToLeft ? x : x + w;
        // Everything further along lies beyond the bitmap's edge.
        if (rightToLeft ? pen <= 0 : pen >= clientWidth) break;
    }
    run.Flush();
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

namespace {

// Sets one scroll bar, enabled or disabled as its values ask. Unchanged values
// were set by the same branch before, so the bar already shows them: the
// redraw that SetScrollInfo costs is skipped.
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
    if (scrollable) {
        // Enabling an enabled bar repaints it for nothing.
        SCROLLBARINFO state = {};
        state.cbSize = sizeof(state);
        if (!GetScrollBarInfo(window, bar == SB_VERT ? OBJID_VSCROLL : OBJID_HSCROLL, &state) ||
            (state.rgstate[0] & STATE_SYSTEM_UNAVAILABLE))
            EnableScrollBar(window, bar, ESB_ENABLE_BOTH);
    } else {
        info.fMask |= SIF_DISABLENOSCROLL;  // the bar stays, disabled
    }
    SetScrollInfo(window, bar, &info, TRUE);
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
