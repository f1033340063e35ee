#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/layout/line_layout.h"

namespace {

// Every form of every letter gets its own width, so a glyph measured in the
// wrong form shows in the sums.
int FakeWidth(wchar_t glyph) { return glyph % 13 + 1; }

unsigned Next(unsigned& seed)
{
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
}

std::wstring RandomText(unsigned& seed, size_t n)
{
    static const wchar_t pool[] = {0x0644, 0x0627, 0x0628, 0x0631, 0x06D5, 0x0626, 0x0643, L' ', L'x', L'('};
    std::wstring text;
    for (size_t i = 0; i < n; ++i) text += pool[Next(seed) % (sizeof pool / sizeof pool[0])];
    return text;
}

// The line as one whole shaping sees it: each glyph with its source and width.
struct Glyph {
    wchar_t glyph;
    uint32_t source;
    int width;
    bool operator==(const Glyph& o) const { return glyph == o.glyph && source == o.source && width == o.width; }
};

std::vector<Glyph> WholeLine(const std::wstring& line)
{
    const uint32_t n = static_cast<uint32_t>(line.size());
    std::vector<wchar_t> glyphs(n + 1);
    std::vector<uint32_t> sources(n + 1);
    const uint32_t count = ShapeLetters(line.c_str(), n, glyphs.data(), sources.data());
    std::vector<Glyph> all;
    for (uint32_t k = 0; k < count; ++k) all.push_back({glyphs[k], sources[k], FakeWidth(glyphs[k])});
    return all;
}

// A kept layout must agree with the whole line after every edit: its glyphs,
// its width and the x where each piece starts.
void ExpectAgreesWithWholeLine(LineLayout& layout, const std::wstring& line)
{
    layout.Measure(line.c_str(), FakeWidth);
    ASSERT_EQ(layout.Length(), line.size());
    const std::vector<Glyph> whole = WholeLine(line);
    std::vector<Glyph> walked;
    layout.ForGlyphsFrom(line.c_str(), 0, FakeWidth, [&](wchar_t g, uint32_t source, uint32_t, int w) {
        walked.push_back({g, source, w});
        return true;
    });
    ASSERT_TRUE(walked == whole);
    int64_t x = 0;
    size_t k = 0;
    for (size_t piece = 0; piece < layout.Pieces(); ++piece) {
        for (; k < whole.size() && whole[k].source < layout.PieceStart(piece); ++k) x += whole[k].width;
        ASSERT_EQ(layout.PieceX(piece), x) << "piece " << piece;
        ASSERT_LE(layout.PieceStart(piece + 1) - layout.PieceStart(piece), 2 * LineLayout::PIECE);
        ASSERT_GT(layout.PieceStart(piece + 1), layout.PieceStart(piece));
    }
    for (; k < whole.size(); ++k) x += whole[k].width;
    ASSERT_EQ(layout.Width(), x);
}

}  // namespace

TEST(LineLayout, FollowsEditsAsAFreshMeasureOfTheWholeLine)
{
    unsigned seed = 11;
    std::wstring line = RandomText(seed, 5000);
    LineLayout layout(static_cast<uint32_t>(line.size()));
    ExpectAgreesWithWholeLine(layout, line);
    for (int round = 0; round < 300; ++round) {
        const uint32_t n = static_cast<uint32_t>(line.size());
        // Mostly keystrokes, now and then a paste or a large cut, at piece edges too.
        const unsigned kind = Next(seed) % 10;
        uint32_t at = Next(seed) % (n + 1);
        if (kind == 0 && layout.Pieces() > 1) at = layout.PieceStart(1 + Next(seed) % (layout.Pieces() - 1));
        const uint32_t removed = kind == 9 ? std::min<uint32_t>(n - at, 2500) : std::min<uint32_t>(n - at, Next(seed) % 3);
        const std::wstring inserted = RandomText(seed, kind == 8 ? 3000 : Next(seed) % 3);
        line.replace(at, removed, inserted);
        layout.Edit(at, removed, static_cast<uint32_t>(inserted.size()));
        ExpectAgreesWithWholeLine(layout, line);
        if (HasFatalFailure()) FAIL() << "after edit " << round << " at " << at;
    }
    // Measured only as far as a caller looks, then further.
    const std::vector<Glyph> whole = WholeLine(line);
    auto XBefore = [&whole](uint32_t offset) {
        int64_t x = 0;
        for (const Glyph& g : whole) x += g.source < offset ? g.width : 0;
        return x;
    };
    LineLayout lazy(static_cast<uint32_t>(line.size()));
    const size_t middle = lazy.Pieces() / 2;
    lazy.MeasureThrough(line.c_str(), middle, FakeWidth);
    EXPECT_EQ(lazy.PieceX(middle), XBefore(lazy.PieceStart(middle)));
    EXPECT_EQ(lazy.FirstPieceEndingAfter(line.c_str(), XBefore(lazy.PieceStart(middle + 1)), FakeWidth), middle + 1);
    lazy.Edit(0, 1, 0);
    layout.Edit(0, 1, 0);
    line.erase(0, 1);
    ExpectAgreesWithWholeLine(lazy, line);

    // Down to nothing and up again.
    layout.Edit(0, static_cast<uint32_t>(line.size()), 0);
    line.clear();
    ExpectAgreesWithWholeLine(layout, line);
    EXPECT_EQ(layout.Pieces(), 0u);
    line = L"\u0644\u0627 b";
    layout.Edit(0, 0, static_cast<uint32_t>(line.size()));
    ExpectAgreesWithWholeLine(layout, line);
}

TEST(LineLayoutCache, KeepsALineThroughEditsThatLeaveItWholeAndDropsItOtherwise)
{
    // The line [100, 150): its break before at 99, its own at 150.
    const struct { uint32_t position, removed, inserted; bool insertedBreak; bool kept; uint32_t start, length; } cases[] = {
        {10, 0, 2, true, true, 102, 50},      // lines above grow: the line moves
        {90, 5, 0, false, true, 95, 50},      // and shrink
        {99, 0, 1, false, true, 101, 50},     // typed before the break above
        {99, 1, 0, false, false, 0, 0},       // the break above goes: joined to the line above
        {80, 30, 0, false, false, 0, 0},      // a cut across its start
        {100, 0, 3, false, true, 100, 53},    // typed at its start
        {120, 2, 1, false, true, 100, 49},    // inside
        {150, 0, 1, false, true, 100, 51},    // at its end
        {120, 0, 2, true, false, 0, 0},       // a break typed into it
        {150, 1, 0, false, false, 0, 0},      // its own break goes
        {140, 20, 0, false, false, 0, 0},     // a cut across its end
        {151, 4, 0, false, true, 100, 50},    // the line below
    };
    for (const auto& c : cases) {
        LineLayoutCache cache;
        LineLayout* line = cache.Add(100, 50);
        ASSERT_NE(line, nullptr);
        line->ordered.reset(new OrderedLine);
        cache.TextEdited(c.position, c.removed, c.inserted, c.insertedBreak);
        LineLayout* found = cache.Find(c.kept ? c.start : 100);
        SCOPED_TRACE(testing::Message() << "edit at " << c.position << " -" << c.removed << " +" << c.inserted);
        if (!c.kept) {
            EXPECT_EQ(found, nullptr);
            EXPECT_TRUE(cache.Empty());
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Length(), c.length);
        // The visual order holds only while the line's text is the same.
        EXPECT_EQ(found->ordered != nullptr, (c.length == 50 && c.position + c.removed < 100) || c.position > 150);
    }
}
