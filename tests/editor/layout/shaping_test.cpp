/*
 * Checks Arabic contextual shaping. ShapeText gives each letter its initial, medial, final or
 * isolated form and folds lam followed by alef into one ligature. ShapeLetters also records the
 * input position each glyph came from. For any slice of a line, ShapeSpan must give exactly the
 * glyphs that shaping the whole line gives for that slice. The ShapeLetters tests build the
 * shaping table before calling it, and the span test uses a fixed seed so its lines repeat.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/layout/shaping.h"
#include "editor/model/text_window.h"
#include "textcore/shaping_table.h"

namespace {

std::wstring Shape(const CUTextWindow& editor, const std::wstring& text)
{
    // The count starts at a value these short inputs cannot produce, so a call that leaves it
    // unset fails the size check. The caller owns the returned null-terminated array and frees it
    // with delete[].
    uint32_t n = 12345;
    wchar_t* shaped = editor.ShapeText(text.c_str(), static_cast<uint32_t>(text.size()), &n);
    std::wstring result(shaped);
    delete[] shaped;
    EXPECT_EQ(n, result.size());
    return result;
}

class ShapeTextTest : public ::testing::Test {
protected:
    CUTextWindow editor{GetModuleHandleW(nullptr), nullptr};
};

TEST_F(ShapeTextTest, GivesEachLetterTheFormItsNeighboursAskFor)
{
    const struct { std::wstring in, out; const char* why; } cases[] = {
        {L"\u0628\u0628\u0628", L"\uFE91\uFE92\uFE90", "a chain: initial, medial, final"},
        {L"\u0628", L"\uFE8F", "alone: isolated"},
        {L"\u0644\u0627", L"\uFEFB", "lam alef: the isolated ligature"},
        {L"\u0628\u0644\u0627", L"\uFE91\uFEFC", "lam alef after a joining letter"},
        {L"\u0628\u0628\u0644\u0627", L"\uFE91\uFE92\uFEFC", "the letter before it turns medial"},
        {L"\u0644\u0627\u0628", L"\uFEFB\uFE8F", "nothing joins to lam alef"},
        {L"\u0627\u0628", L"\uFE8D\uFE8F", "a letter after alef starts over"},
        {L"\u0628\u0631\u0628", L"\uFE91\uFEAE\uFE8F", "r joins back only"},
        {L"\u0628 \u0628", L"\uFE8F \uFE8F", "a space breaks the chain on both sides"},
        {L"\u06281\u0628", L"\uFE8F1\uFE8F", "so does a digit"},
        {L"\u0628\u0640\u0628", L"\uFE8F\u0640\uFE8F", "and the tatweel"},
        {L"\u0628\u0644", L"\uFE91\uFEDE", "lam at the end"},
        {L"\u0644", L"\uFEDD", "lam alone"},
        {L"\uFE8F\uFE8F", L"\uFE91\uFE90", "presentation forms count as their letter"},
        {L"\u0626\u0627", L"\uFE8B\uFE8E", "hamza joins its vowel"},
        {L"abc (x)", L"abc (x)", "Latin passes through"},
        {L"", L"", "empty"},
    };
    for (const auto& c : cases) EXPECT_EQ(Shape(editor, c.in), c.out) << c.why;
}

TEST(ShapeLetters, RecordsTheCharactersEachGlyphStandsFor)
{
    BuildShapingTable();
    const std::wstring in = L"\u0628\u0644\u0627 \u0644\u0627";
    wchar_t out[8];
    uint32_t sourceOf[8];
    ASSERT_EQ(ShapeLetters(in.c_str(), static_cast<uint32_t>(in.size()), out, sourceOf), 4u);
    EXPECT_EQ(std::wstring(out), L"\uFE91\uFEFC \uFEFB");
    // There is one source per glyph and one past the end. The b is at 0, the first ligature starts
    // at 1 and covers lam and alef, the space is at 3, the second ligature starts at 4, and the
    // input length 6 follows.
    const uint32_t expected[] = {0, 1, 3, 4, 6};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(sourceOf[k], expected[k]) << k;
}

TEST(ShapeLetters, StopsAtTheGivenLengthEvenBeforeAnAlef)
{
    // The line ends on a lam whose alef lies beyond the count.
    BuildShapingTable();
    const wchar_t in[] = L"\u0628\u0644\u0627";
    wchar_t out[4];
    // With a count of 2 the alef is never read, so the lam takes its final form instead of joining
    // into the ligature. A null sources pointer is accepted.
    ASSERT_EQ(ShapeLetters(in, 2, out, nullptr), 2u);
    EXPECT_EQ(std::wstring(out), L"\uFE91\uFEDE");
}

}  // namespace

namespace {

// Random lines over the characters that decide forms: letters that join on
// both sides and that do not, lam and alef, a space and a Latin letter.
std::wstring RandomFormLine(unsigned& seed, size_t n)
{
    static const wchar_t pool[] = {0x0644, 0x0627, 0x0644, 0x0627, 0x0628, 0x0631, 0x06D5, 0x0626, L' ', L'x'};
    std::wstring line;
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        line += pool[(seed >> 16) % (sizeof pool / sizeof pool[0])];
    }
    return line;
}

}  // namespace

TEST(ShapeSpan, GivesTheGlyphsOfTheWholeLineThatBeginInTheSpan)
{
    unsigned seed = 7;
    for (int round = 0; round < 2000; ++round) {
        const std::wstring line = RandomFormLine(seed, 1 + seed % 40);
        const uint32_t n = static_cast<uint32_t>(line.size());
        std::vector<wchar_t> whole(n + 1);
        std::vector<uint32_t> wholeSources(n + 1);
        const uint32_t count = ShapeLetters(line.c_str(), n, whole.data(), wholeSources.data());
        seed = seed * 1103515245u + 12345u;
        const uint32_t from = (seed >> 8) % (n + 1);
        // from lies in [0, n] and to lies in [from, n], so both empty spans and spans that reach
        // the end of the line are drawn.
        const uint32_t to = from + (seed >> 20) % (n - from + 1);

        std::wstring expected;
        std::vector<uint32_t> expectedSources;
        uint32_t after = from;
        for (uint32_t k = 0; k < count; ++k) {
            if (wholeSources[k] < from || wholeSources[k] >= to) continue;
            expected += whole[k];
            expectedSources.push_back(wholeSources[k]);
            // The next glyph's source marks where the last kept glyph ends. For a lam at to - 1
            // joined with an alef at to, that value is to + 1, which lies past the span.
            after = wholeSources[k + 1];
        }
        std::vector<wchar_t> span(SpanRoom(from, to));
        std::vector<uint32_t> sources(SpanRoom(from, to));
        const uint32_t got = ShapeSpan(line.c_str(), n, from, to, span.data(), sources.data());
        ASSERT_EQ(std::wstring(span.data(), got), expected) << "line " << round << " [" << from << ", " << to << ")";
        ASSERT_EQ(std::vector<uint32_t>(sources.begin(), sources.begin() + got), expectedSources);
        if (got > 0) {
            ASSERT_EQ(sources[got], after);
        }
    }
}
