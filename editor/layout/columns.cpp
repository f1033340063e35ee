// Caret columns and pixel distances along a shaped screen line. The caret's
// line is shown in stored order, so columns and x follow each other; only a
// lam-alef ligature stands for two columns.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "editor/layout/shaping.h"
#include "editor/model/line_scans.h"
#include "editor/model/text_window.h"
#include "editor/view/gdi_guards.h"

namespace {

// One screen line shaped, with the columns each glyph stands for; only its
// first `limit` characters when the rest cannot matter.
struct ShapedLine {
    explicit ShapedLine(const wchar_t* start, uint32_t limit = UINT32_MAX)
        : length(start ? std::min(LineLength(start), limit) : 0),
          glyphs(new wchar_t[length + 1]),
          sourceOf(new uint32_t[length + 1]),
          count(ShapeLetters(start, length, glyphs.get(), sourceOf.get()))
    {
    }
    uint32_t Columns(uint32_t k) const { return sourceOf[k + 1] - sourceOf[k]; }

    uint32_t length;
    std::unique_ptr<wchar_t[]> glyphs;
    std::unique_ptr<uint32_t[]> sourceOf;
    uint32_t count;
};

}  // namespace

int CUTextWindow::XFromColumn(const wchar_t* lineStart, int column)
{
    if (column <= 0 || !lineStart) return 0;
    // A glyph's form depends on its neighbours only: the character at the
    // column settles everything before it (its joining, a lam-alef across it).
    const ShapedLine line(lineStart, static_cast<uint32_t>(column) + 1);
    if (line.count == 0) return 0;
    WindowDC dc(window);
    const uint32_t n = static_cast<uint32_t>(column);
    int x = 0;
    uint32_t columns = 0;
    for (uint32_t k = 0; k < line.count && columns < n; ++k) {
        const int w = GlyphWidth(line.glyphs[k], dc);
        // Between the lam and the alef of a ligature: the middle of the glyph.
        if (line.Columns(k) == 2 && columns + 1 == n) return x + w / 2;
        columns += line.Columns(k);
        x += w;
    }
    return x;
}

uint32_t CUTextWindow::ColumnFromX(int lineOffset, int x)
{
    if (x <= 0) return 0;
    wchar_t* top = EnsureTopLinePtr();
    if (!top) return 0;
    const wchar_t* start = lineOffset == 0 ? top : buffer.StepLines(top, lineOffset);
    const ShapedLine line(start);
    WindowDC dc(window);
    int running = 0;
    uint32_t columns = 0;
    for (uint32_t k = 0; k < line.count; ++k) {
        const int w = GlyphWidth(line.glyphs[k], dc);
        // A ligature's first half is the column between its lam and its alef.
        if (line.Columns(k) == 2) ++columns;
        running += w;
        if (running > x) return columns + (running - x < w / 2 ? 1 : 0);
        ++columns;
    }
    return line.length;
}
