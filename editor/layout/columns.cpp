// Caret columns and pixel distances along a shaped screen line. The caret's
// line is shown in stored order, so columns and x follow each other; only a
// lam-alef ligature stands for two columns.
#include <climits>
#include <cstdint>

#include "editor/layout/line_layout.h"
#include "editor/model/text_window.h"
#include "editor/view/gdi_guards.h"

namespace {

int ClampedX(int64_t x) { return x < INT_MAX ? static_cast<int>(x) : INT_MAX; }

}  // namespace

int CUTextWindow::XFromColumn(const wchar_t* lineStart, int column)
{
    if (column <= 0 || !lineStart) return 0;
    const uint32_t n = ScreenLineLength(lineStart);
    if (n == 0) return 0;
    WindowDC dc(window);
    auto widthOf = [this, &dc](wchar_t glyph) { return GlyphWidth(glyph, dc); };
    LineLayout scratch;
    LineLayout& line = LaidOutLine(lineStart, n, scratch);
    const uint32_t target = static_cast<uint32_t>(column);
    if (target >= n) {
        line.Measure(lineStart, widthOf);
        return ClampedX(line.Width());
    }
    // Glyphs count in the piece of their first character: the one before the
    // column settles everything, a lam-alef pair across a piece's edge included.
    const size_t first = line.PieceAt(target - 1);
    line.MeasureThrough(lineStart, first, widthOf);
    int64_t x = line.PieceX(first);
    line.ForGlyphsFrom(lineStart, first, widthOf, [&](wchar_t, uint32_t source, uint32_t columns, int w) {
        if (source >= target) return false;
        // Between the lam and the alef of a ligature: the middle of the glyph.
        if (columns == 2 && source + 1 == target) {
            x += w / 2;
            return false;
        }
        x += w;
        return true;
    });
    return ClampedX(x);
}

uint32_t CUTextWindow::ColumnFromX(int lineOffset, int x)
{
    if (x <= 0) return 0;
    wchar_t* top = EnsureTopLinePtr();
    if (!top) return 0;
    const wchar_t* start = lineOffset == 0 ? top : buffer.StepLines(top, lineOffset);
    const uint32_t n = ScreenLineLength(start);
    WindowDC dc(window);
    auto widthOf = [this, &dc](wchar_t glyph) { return GlyphWidth(glyph, dc); };
    LineLayout scratch;
    LineLayout& line = LaidOutLine(start, n, scratch);
    const size_t first = line.FirstPieceEndingAfter(start, x, widthOf);
    if (first >= line.Pieces()) return n;
    int64_t running = line.PieceX(first);
    uint32_t column = n;
    line.ForGlyphsFrom(start, first, widthOf, [&](wchar_t, uint32_t source, uint32_t columns, int w) {
        running += w;
        if (running <= x) return true;
        // A ligature's first half is the column between its lam and its alef.
        column = source + (columns == 2 ? 1 : 0) + (running - x < w / 2 ? 1 : 0);
        return false;
    });
    return column;
}
