// Long screen lines kept shaped, measured and ordered between paints.
#include "editor/layout/line_layout.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "textcore/bidi_line.h"
#include "textcore/mirror_char.h"

bool OrderedLine::Allocate(uint32_t n)
{
    // One block more than the whole ones: n 256 gives 2 and n 0 gives 1, so blockSources and
    // blockWidths are never empty.
    const size_t blocks = n / BLOCK + 1;
    // nothrow: a failed allocation leaves a null, which the return reports.
    glyphs.reset(new (std::nothrow) wchar_t[static_cast<size_t>(n) + 1]);
    visualOrder.reset(new (std::nothrow) int[static_cast<size_t>(n) + 1]);
    levels.reset(new (std::nothrow) uint8_t[static_cast<size_t>(n) + 1]);
    blockSources.reset(new (std::nothrow) uint32_t[blocks]);
    blockWidths.reset(new (std::nothrow) int32_t[blocks]);
    return glyphs && visualOrder && levels && blockSources && blockWidths;
}

bool OrderedLine::Order(int rtl, UBidiLine& bidi)
{
    rightToLeft = rtl;
    uint32_t source = 0;
    // A lam-alef glyph stands for two source characters: glyphs a, lam-alef, b start at 0, 1 and
    // 3. Every BLOCK-th glyph records its source for FirstGlyphFrom.
    for (uint32_t k = 0; k < count; ++k) {
        if (k % BLOCK == 0) blockSources[k / BLOCK] = source;
        source += IsLamAlefGlyph(glyphs[k]) ? 2 : 1;
    }
    if (count == 0) return true;
    // The count, not the glyphs' NUL: a NUL in the line is one more glyph.
    if (!bidi.FillVisualOrder(glyphs.get(), static_cast<int>(count), rtl, visualOrder.get())) return false;
    // Rule L4: exactly the characters at odd resolved levels take their mirrored form.
    std::memcpy(levels.get(), bidi.GetResolvedLevels(), count);
    return true;
}

wchar_t OrderedLine::DrawnGlyph(uint32_t index) const
{
    return ShownAtLevel(glyphs[index], levels[index]);
}

uint32_t OrderedLine::FirstGlyphFrom(uint32_t offset) const
{
    if (count == 0) return 0;
    const uint32_t blocks = (count + BLOCK - 1) / BLOCK;
    // The last block whose first glyph starts at or before the offset.
    uint32_t b = static_cast<uint32_t>(std::upper_bound(blockSources.get(), blockSources.get() + blocks, offset) -
                                       blockSources.get());
    // upper_bound finds the first block that starts after the offset, and the one before it holds
    // the offset. With sources 0 and 256, offset 300 gives 2, so b is 1.
    b = b > 0 ? b - 1 : 0;
    uint32_t k = b * BLOCK;
    // Walks from the block's start until the source reaches the offset. An offset on a ligature's
    // alef passes it, with source going from 5 to 7.
    for (uint32_t source = blockSources[b]; k < count && source < offset; ++k)
        source += IsLamAlefGlyph(glyphs[k]) ? 2 : 1;
    return k;
}

LineLayout::LineLayout(uint32_t n) : length(n)
{
    // Full pieces, then the rest: n 2500 gives 1024, 1024 and 452; n 0 gives no piece.
    for (uint32_t done = 0; done < n; done += PIECE) pieceChars.push_back(std::min(PIECE, n - done));
    pieceWidths.assign(pieceChars.size(), UNMEASURED);
    Recount();
}

void LineLayout::Recount()
{
    pieceStart.resize(pieceChars.size() + 1);
    pieceX.resize(pieceChars.size() + 1);
    pieceStart[0] = 0;
    pieceX[0] = 0;
    for (size_t i = 0; i < pieceChars.size(); ++i) pieceStart[i + 1] = pieceStart[i] + pieceChars[i];
}

size_t LineLayout::PieceAt(uint32_t offset) const
{
    if (Pieces() == 0) return 0;
    if (offset >= length) return Pieces() - 1;
    return static_cast<size_t>(std::upper_bound(pieceStart.begin(), pieceStart.end(), offset) - pieceStart.begin()) - 1;
}

void LineLayout::Edit(uint32_t offset, uint32_t removed, uint32_t inserted)
{
    if (offset > length) offset = length;
    if (removed > length - offset) removed = length - offset;
    // An empty line gets one empty piece, so the insertion has somewhere to go.
    if (Pieces() == 0) {
        pieceChars.assign(1, 0);
        pieceWidths.assign(1, UNMEASURED);
    }
    const size_t at = PieceAt(offset);
    uint32_t local = offset - pieceStart[at];
    // A removal can run over several pieces: the first loses what lies from local on, and each
    // later one loses from its start.
    for (size_t q = at; removed > 0 && q < Pieces(); ++q, local = 0) {
        const uint32_t taken = std::min(removed, pieceChars[q] - local);
        pieceChars[q] -= taken;
        removed -= taken;
        length -= taken;
    }
    // Everything inserted joins the piece at the offset, even beyond 2 * PIECE; SplitLongPieces
    // cuts it up afterwards.
    pieceChars[at] += inserted;
    length += inserted;
    Recount();

    // Glyphs a few characters either side of the change may take other forms.
    const uint32_t reach = SHAPING_CONTEXT_BEFORE + SHAPING_CONTEXT_AFTER;
    const uint32_t from = offset > reach ? offset - reach : 0;
    const uint32_t to = offset + inserted + reach;
    for (size_t i = 0; i < Pieces(); ++i)
        if (pieceStart[i] < to && pieceStart[i + 1] > from) pieceWidths[i] = UNMEASURED;
    SplitLongPieces();
    // The x of every piece from the first changed one on is summed again.
    size_t unchanged = 0;
    while (unchanged < Pieces() && pieceWidths[unchanged] != UNMEASURED) ++unchanged;
    if (measuredPieces > unchanged) measuredPieces = unchanged;
}

void LineLayout::SplitLongPieces()
{
    std::vector<uint32_t> chars;
    std::vector<int32_t> widths;
    chars.reserve(Pieces());
    widths.reserve(Pieces());
    for (size_t i = 0; i < Pieces(); ++i) {
        uint32_t n = pieceChars[i];
        if (n == 0) continue;
        if (n <= 2 * PIECE) {
            chars.push_back(n);
            widths.push_back(pieceWidths[i]);
            continue;
        }
        // A piece longer than 2 * PIECE becomes PIECE-sized pieces and the rest, all unmeasured:
        // 2500 gives 1024, 1024 and 452. Shorter pieces keep their widths.
        for (; n > 0; n -= std::min(n, PIECE)) {
            chars.push_back(std::min(n, PIECE));
            widths.push_back(UNMEASURED);
        }
    }
    pieceChars.swap(chars);
    pieceWidths.swap(widths);
    Recount();
}

LineLayout* LineLayoutCache::Find(uint32_t start)
{
    // A hit stamps the entry with the newest use count, which Add and MakeRoomForOrder read to
    // pick the least recently used.
    for (auto& entry : entries) {
        if (entry->start != start) continue;
        entry->lastUse = ++uses;
        return entry.get();
    }
    return nullptr;
}

LineLayout* LineLayoutCache::Add(uint32_t start, uint32_t n)
{
    if (entries.size() >= CAPACITY) {
        auto oldest = std::min_element(entries.begin(), entries.end(),
                                       [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
        entries.erase(oldest);
    }
    std::unique_ptr<LineLayout> entry(new (std::nothrow) LineLayout(n));
    if (!entry) return nullptr;
    entry->start = start;
    entry->lastUse = ++uses;
    entries.push_back(std::move(entry));
    return entries.back().get();
}

void LineLayoutCache::Remove(LineLayout* entry)
{
    entries.erase(std::remove_if(entries.begin(), entries.end(), [entry](const auto& e) { return e.get() == entry; }),
                  entries.end());
}

void LineLayoutCache::TextEdited(uint32_t position, uint32_t removed, uint32_t inserted, bool insertedBreak)
{
    for (size_t i = 0; i < entries.size();) {
        LineLayout& line = *entries[i];
        const uint32_t end = line.start + line.Length();  // the line's break, or the text's end
        bool keep = true;
        // Widened to 64 bits so that position + removed cannot wrap. A line at 100 starts at 102
        // after 3 are removed and 5 inserted at 50.
        if (static_cast<uint64_t>(position) + removed < line.start) {
            // Before the break that ends the line above: the line only moves.
            line.start = line.start - removed + inserted;
        } else if (position > end) {
            // After the line's own break.
        } else if (position >= line.start && position + removed <= end && !insertedBreak) {
            line.Edit(position - line.start, removed, inserted);
            line.ordered.reset();
        } else {
            keep = false;  // a break came or went: the line is another one now
        }
        if (keep)
            ++i;
        else
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void LineLayoutCache::MakeRoomForOrder(uint32_t n, const LineLayout* keep)
{
    for (;;) {
        // Counts the requested n and every order held, keep's included, but only the others can be
        // dropped.
        uint64_t held = n;
        LineLayout* oldest = nullptr;
        for (auto& entry : entries) {
            if (!entry->ordered) continue;
            held += entry->ordered->Count();
            if (entry.get() != keep && (!oldest || entry->lastUse < oldest->lastUse)) oldest = entry.get();
        }
        // Stops once within budget, or when no order but keep's is left, even if the total is
        // still over.
        if (held <= ORDER_GLYPH_BUDGET || !oldest) return;
        oldest->ordered.reset();
    }
}
