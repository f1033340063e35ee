#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/layout/char_widths.h"
#include "editor/layout/shaping.h"

class UBidiLine;

// One screen line in visual order, as every line but the caret's is drawn:
// the shaped glyphs, the bidi map and levels of the whole line (a run can
// span all of it), and the drawn widths in blocks so that a painter can pass
// over what lies outside the window without looking at each glyph.
class OrderedLine {
public:
    static constexpr uint32_t BLOCK = 256;

    // Shapes and orders the n characters at `line`; false when the arrays
    // cannot be had. `widthOf(glyph)` gives a drawn glyph's width.
    template <typename WidthOf>
    bool Build(const wchar_t* line, uint32_t n, int rightToLeft, UBidiLine& bidi, WidthOf widthOf);

    uint32_t Count() const { return count; }
    int RightToLeft() const { return rightToLeft; }
    // The sum of the glyphs' widths as shaped, before any mirroring.
    int64_t Width() const { return width; }
    // The logical index of the glyph drawn k-th from the start edge.
    uint32_t IndexDrawn(uint32_t k) const
    {
        return static_cast<uint32_t>(rightToLeft ? visualOrder[count - 1 - k] : visualOrder[k]);
    }
    // The glyph in drawing order: characters at odd levels take their mirrored form.
    wchar_t DrawnGlyph(uint32_t index) const;
    // The drawn width of glyphs [b * BLOCK, (b + 1) * BLOCK) in drawing order.
    int32_t BlockWidth(uint32_t b) const { return blockWidths[b]; }
    // The first glyph (logical order) that stands for a character at or after `offset`.
    uint32_t FirstGlyphFrom(uint32_t offset) const;

private:
    bool Allocate(uint32_t n);
    bool Order(int rightToLeft, UBidiLine& bidi);

    int rightToLeft = 0;
    uint32_t count = 0;
    int64_t width = 0;
    std::unique_ptr<wchar_t[]> glyphs;
    std::unique_ptr<int[]> visualOrder;
    std::unique_ptr<uint8_t[]> levels;
    // The source character of the first glyph of each block, in logical order.
    std::unique_ptr<uint32_t[]> blockSources;
    std::unique_ptr<int32_t[]> blockWidths;
};

// One screen line in stored order, measured in pieces: the widths of the
// glyphs that begin in each piece. An edit inside the line changes the
// counts of the pieces it touches and leaves them to be measured again, so
// keeping a long line measured costs what changed, and finding a column or
// an x costs one piece.
class LineLayout {
public:
    static constexpr uint32_t PIECE = 1024;  // characters; pieces hold 1 to 2 * PIECE

    // A line of n characters, nothing measured yet.
    explicit LineLayout(uint32_t n = 0);

    uint32_t Length() const { return length; }
    // `offset`: `removed` characters went and `inserted` came, none of them a
    // line break; the glyphs whose forms that can change are measured again
    // by the next Measure.
    void Edit(uint32_t offset, uint32_t removed, uint32_t inserted);
    // Measures the pieces before piece `end` that need it, so that PieceX(end)
    // holds; `line` holds Length() characters. Measure measures them all.
    template <typename WidthOf>
    void MeasureThrough(const wchar_t* line, size_t end, WidthOf widthOf);
    template <typename WidthOf>
    void Measure(const wchar_t* line, WidthOf widthOf) { MeasureThrough(line, Pieces(), widthOf); }
    // The whole line's width; valid after Measure.
    int64_t Width() const { return pieceX.back(); }

    size_t Pieces() const { return pieceChars.size(); }
    uint32_t PieceStart(size_t i) const { return pieceStart[i]; }
    int64_t PieceX(size_t i) const { return pieceX[i]; }
    // The piece holding the character at `offset` (the last one for the line's end).
    size_t PieceAt(uint32_t offset) const;
    // The first piece whose right edge lies beyond x (Pieces() when none
    // does), measuring as far as it has to look.
    template <typename WidthOf>
    size_t FirstPieceEndingAfter(const wchar_t* line, int64_t x, WidthOf widthOf);

    // Calls visit(glyph, source offset, columns, width) for the glyphs from
    // piece `first` on, in stored order, until it returns false.
    template <typename WidthOf, typename Visit>
    void ForGlyphsFrom(const wchar_t* line, size_t first, WidthOf widthOf, Visit visit) const;

    // Where the text holds the line (kept by the cache) and the visual order
    // once the line was drawn reordered (dropped by any edit).
    uint32_t start = 0;
    std::unique_ptr<OrderedLine> ordered;
    uint64_t lastUse = 0;

private:
    static constexpr int32_t UNMEASURED = -1;
    void Recount();
    void SplitLongPieces();

    uint32_t length = 0;
    size_t measuredPieces = 0;  // PieceX(i) holds for i up to this
    std::vector<uint32_t> pieceChars;
    std::vector<int32_t> pieceWidths;
    std::vector<uint32_t> pieceStart;  // Pieces() + 1 entries
    std::vector<int64_t> pieceX;       // Pieces() + 1 entries, valid up to measuredPieces
};

// The long screen lines of one editor, kept between paints and keystrokes.
// Entries are found by the index of their first character and follow every
// edit that the editor reports; an edit they cannot follow drops them.
class LineLayoutCache {
public:
    // Lines shorter than this are shaped afresh wherever they are needed.
    static constexpr uint32_t LONG_LINE = 2 * LineLayout::PIECE;

    LineLayout* Find(uint32_t start);
    LineLayout* Add(uint32_t start, uint32_t n);
    void Remove(LineLayout* entry);
    void Clear() { entries.clear(); }
    bool Empty() const { return entries.empty(); }
    // The text changed at `position`: `removed` characters went, `inserted`
    // came (`insertedBreak`: with a line break among them).
    void TextEdited(uint32_t position, uint32_t removed, uint32_t inserted, bool insertedBreak);
    // Room for n more glyphs of visual order: the least recently used orders go first.
    void MakeRoomForOrder(uint32_t n, const LineLayout* keep);

private:
    static constexpr size_t CAPACITY = 8;
    // About 7 bytes a glyph: up to some 110 MB of visual order in all.
    static constexpr uint64_t ORDER_GLYPH_BUDGET = 16u << 20;
    std::vector<std::unique_ptr<LineLayout>> entries;
    uint64_t uses = 0;
};

// ---- templates ----

template <typename WidthOf>
bool OrderedLine::Build(const wchar_t* line, uint32_t n, int rtl, UBidiLine& bidi, WidthOf widthOf)
{
    if (!Allocate(n)) return false;
    count = ShapeLetters(line, n, glyphs.get(), nullptr);
    width = 0;
    for (uint32_t k = 0; k < count; ++k) width += widthOf(glyphs[k]);
    if (!Order(rtl, bidi)) return false;
    for (uint32_t k = 0; k < count; ++k) {
        if (k % BLOCK == 0) blockWidths[k / BLOCK] = 0;
        blockWidths[k / BLOCK] += widthOf(ShownChar(DrawnGlyph(IndexDrawn(k))));
    }
    return true;
}

template <typename WidthOf>
void LineLayout::MeasureThrough(const wchar_t* line, size_t end, WidthOf widthOf)
{
    if (end > Pieces()) end = Pieces();
    wchar_t glyphs[SpanRoom(0, 2 * PIECE)];
    uint32_t sources[SpanRoom(0, 2 * PIECE)];
    for (size_t i = measuredPieces; i < end; ++i) {
        if (pieceWidths[i] == UNMEASURED) {
            const uint32_t n = ShapeSpan(line, length, pieceStart[i], pieceStart[i + 1], glyphs, sources);
            int32_t sum = 0;
            for (uint32_t k = 0; k < n; ++k) sum += widthOf(glyphs[k]);
            pieceWidths[i] = sum;
        }
        pieceX[i + 1] = pieceX[i] + pieceWidths[i];
    }
    if (end > measuredPieces) measuredPieces = end;
}

template <typename WidthOf>
size_t LineLayout::FirstPieceEndingAfter(const wchar_t* line, int64_t x, WidthOf widthOf)
{
    // The right edge of piece i is PieceX(i + 1).
    auto measured = pieceX.begin() + 1;
    const size_t found = static_cast<size_t>(std::upper_bound(measured, measured + measuredPieces, x) - measured);
    if (found < measuredPieces) return found;
    size_t i = measuredPieces;
    for (; i < Pieces(); ++i) {
        MeasureThrough(line, i + 1, widthOf);
        if (pieceX[i + 1] > x) break;
    }
    return i;
}

template <typename WidthOf, typename Visit>
void LineLayout::ForGlyphsFrom(const wchar_t* line, size_t first, WidthOf widthOf, Visit visit) const
{
    wchar_t glyphs[SpanRoom(0, 2 * PIECE)];
    uint32_t sources[SpanRoom(0, 2 * PIECE)];
    for (size_t i = first; i < Pieces(); ++i) {
        const uint32_t n = ShapeSpan(line, length, pieceStart[i], pieceStart[i + 1], glyphs, sources);
        for (uint32_t k = 0; k < n; ++k)
            if (!visit(glyphs[k], sources[k], sources[k + 1] - sources[k], widthOf(glyphs[k]))) return;
    }
}
