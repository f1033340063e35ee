#include "textcore/bidi_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "support/guard_buffer.h"
#include "textcore/mirror_char.h"

namespace {

constexpr wchar_t ALEF = 0x0627, BEH = 0x0628, TEH = 0x062A;
constexpr wchar_t LRE = 0x202A, RLE = 0x202B, PDF = 0x202C, LRO = 0x202D, RLO = 0x202E;

class BidiLine : public ::testing::Test {
protected:
    // The map of a line held in a guarded buffer, so a read past its NUL faults.
    std::vector<int> Order(const std::wstring& line, int rightToLeft)
    {
        GuardedString text(line);
        int* map = bidi.GetVisualOrder(text.c_str(), rightToLeft);
        std::vector<int> result;
        if (map) result.assign(map, map + line.size());
        delete[] map;
        return result;
    }
    std::vector<int> Levels() const
    {
        const uint8_t* levels = bidi.GetResolvedLevels();
        return std::vector<int>(levels, levels + bidi.GetTextLength());
    }
    // What the full resolution makes of a line: a removed code (BN) in front
    // of it sends it there, and by X9 leaves the other characters' order,
    // levels and classes alone.
    struct Resolution {
        std::vector<int> map;
        std::vector<int> levels;
        std::vector<uint8_t> types;
    };
    Resolution FullResolution(const std::wstring& line, int rightToLeft)
    {
        constexpr wchar_t REMOVED = 0x00AD;  // soft hyphen
        Resolution full;
        full.map = Order(REMOVED + line, rightToLeft);
        full.map.erase(std::find(full.map.begin(), full.map.end(), 0));
        for (int& logical : full.map) --logical;
        full.levels = Levels();
        full.levels.erase(full.levels.begin());
        full.types.assign(bidi.GetResolvedTypes() + 1, bidi.GetResolvedTypes() + 1 + line.size());
        return full;
    }
    std::wstring Visual(const std::wstring& line, int rightToLeft)
    {
        GuardedString text(line);
        wchar_t* visual = bidi.GetVisualString(text.c_str(), rightToLeft);
        std::wstring result = visual ? visual : L"<null>";
        delete[] visual;
        return result;
    }
    UBidiLine bidi;
};

TEST_F(BidiLine, OrdersTheCasesOfAnUyghurLine)
{
    const struct {
        const char* what;
        std::wstring line;
        int rightToLeft;
        std::vector<int> map;
        std::vector<int> levels;
    } cases[] = {
        {"all Arabic, right to left", {ALEF, BEH, TEH}, 1, {2, 1, 0}, {1, 1, 1}},
        {"all Arabic, left to right", {ALEF, BEH, TEH}, 0, {2, 1, 0}, {1, 1, 1}},
        {"digits after Arabic are Arabic numbers", {ALEF, BEH, L' ', L'1', L'2'}, 1, {3, 4, 2, 1, 0}, {1, 1, 1, 2, 2}},
        {"Latin word in a right-to-left line", {ALEF, BEH, L' ', L'a', L'b'}, 1, {3, 4, 2, 1, 0}, {1, 1, 1, 2, 2}},
        {"Arabic word in a left-to-right line", {ALEF, BEH, L' ', L'a', L'b'}, 0, {1, 0, 2, 3, 4}, {1, 1, 0, 0, 0}},
        {"plus between Arabic numbers is not joined", {ALEF, BEH, L'1', L'+', L'2'}, 1, {4, 3, 2, 1, 0}, {1, 1, 2, 1, 2}},
        {"plus between European numbers is joined", {L'1', L'+', L'2'}, 1, {0, 1, 2}, {2, 2, 2}},
        {"LRO forces Arabic to L", {LRO, ALEF, BEH, PDF}, 1, {1, 2, 3, 0}, {1, 2, 2, 2}},
        {"RLO forces Latin to R", {RLO, L'a', L'b', PDF}, 0, {0, 3, 2, 1}, {0, 1, 1, 1}},
        {"only removed codes, right to left", {LRE, PDF, 0x008D}, 1, {2, 1, 0}, {1, 1, 1}},
        {"only removed codes, left to right", {LRE, PDF, 0x008D}, 0, {0, 1, 2}, {0, 0, 0}},
        {"TAB between Arabic words keeps its level", {ALEF, BEH, L'\t', BEH, ALEF}, 0, {4, 3, 2, 1, 0}, {1, 1, 1, 1, 1}},
        {"percent after digits is a digit", {0x05D0, L' ', L'5', L'%'}, 1, {2, 3, 1, 0}, {1, 1, 2, 2}},
        {"mark takes its letter's class", {L'a', 0x064B, L' ', ALEF, 0x064B}, 0, {0, 1, 2, 4, 3}, {0, 0, 0, 1, 1}},
        {"European digits after Latin in a right-to-left line", {L'a', L' ', L'1'}, 1, {0, 1, 2}, {2, 2, 2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Order(c.line, c.rightToLeft), c.map) << c.what;
        EXPECT_EQ(Levels(), c.levels) << c.what;
    }
}

TEST_F(BidiLine, GivesNoMapForAnEmptyOrNullLine)
{
    EXPECT_EQ(bidi.GetVisualOrder(nullptr, 1), nullptr);
    GuardedString empty(L"");
    EXPECT_EQ(bidi.GetVisualOrder(empty.c_str(), 1), nullptr);
}

TEST_F(BidiLine, MatchesDeepEmbeddingsWithTheirPdfs)
{
    // Each code is followed by an 'x' whose level shows the embedding in force.
    std::wstring line;
    std::vector<int> expected;
    for (int i = 1; i <= 30; ++i) {
        line += {LRE, L'x'};
        expected.insert(expected.end(), {2 * i, 2 * i});
    }
    for (int i = 0; i < 2; ++i) {  // the 31st and 32nd: counted at level 60
        line += {LRE, L'x'};
        expected.insert(expected.end(), {60, 60});
    }
    line += {RLE, L'x'};  // still reaches 61, where an L resolves to 62
    expected.insert(expected.end(), {62, 62});
    line += {RLE, L'x'};  // beyond 61: an ordinary overflow
    expected.insert(expected.end(), {62, 62});
    for (int level : {61, 60, 60, 60, 58}) {  // closes the overflow, then 61, the two at 60, then pops
        line += {PDF, L'x'};
        expected.insert(expected.end(), {level + (level & 1), level + (level & 1)});
    }
    Order(line, 0);
    const std::vector<int> levels = Levels();
    ASSERT_EQ(levels.size(), expected.size());
    for (size_t i = 1; i < levels.size(); i += 2) EXPECT_EQ(levels[i], expected[i]) << "after code " << i / 2;
}

TEST_F(BidiLine, ParagraphSeparatorResetsTheEmbeddings)
{
    Order({RLE, L'a', L'\r', L'b'}, 0);
    EXPECT_EQ(Levels(), (std::vector<int>{0, 2, 0, 0}));
}

TEST_F(BidiLine, VisualStringMirrorsOnlyRightToLeftCharacters)
{
    const struct { const char* what; std::wstring line; int rightToLeft; std::wstring visual; } cases[] = {
        {"brackets in an Arabic run", {ALEF, L'(', BEH, L')'}, 1, {L'(', BEH, L')', ALEF}},
        {"brackets in a Latin run stay as typed", {ALEF, L' ', L'x', L'(', L'a', L'b', L')', L' ', L'z'}, 1,
         {L'x', L'(', L'a', L'b', L')', L' ', L'z', L' ', ALEF}},
        {"brackets outside an Arabic run of a left-to-right line stay", {L'(', ALEF, BEH, L')'}, 0,
         {L'(', BEH, ALEF, L')'}},
        // As the screen shows it: the bracket resolves right to left between two Arabic letters.
        {"a bracket inside an Arabic run of a left-to-right line", {ALEF, L'(', BEH}, 0, {BEH, L')', ALEF}},
        {"empty line", L"", 1, L""},
    };
    for (const auto& c : cases) EXPECT_EQ(Visual(c.line, c.rightToLeft), c.visual) << c.what;
    EXPECT_EQ(bidi.GetVisualString(nullptr, 1), nullptr);
}

// It reads the resolved classes, so European digits after sor L count as L.
TEST_F(BidiLine, DetectsTheParagraphLevelFromTheFirstStrongClass)
{
    const struct { std::wstring line; int level; } cases[] = {
        {L"ab 1", 0}, {{ALEF, L' ', L'a'}, 1}, {L"123", 0},
    };
    for (const auto& c : cases) {
        Order(c.line, 1 - c.level);
        bidi.DetectParagraphLevel();
        EXPECT_EQ(bidi.GetParagraphLevel(), c.level);
    }
}

TEST(IsWhitespaceClass, IsTrueForTheClassesThatL1WouldReset)
{
    for (int c = 0; c <= BIDI_ON; ++c) {
        const bool expected = c == BIDI_LRE || c == BIDI_LRO || c == BIDI_RLE || c == BIDI_RLO || c == BIDI_PDF ||
                              c == BIDI_BN || c == BIDI_WS;
        EXPECT_EQ(UBidiLine::IsWhitespaceClass(static_cast<uint8_t>(c)), expected) << c;
    }
}

TEST_F(BidiLine, MapIsAPermutationForRandomLines)
{
    const wchar_t alphabet[] = {ALEF, BEH, L'a', L'Z', L'1', L'0', 0x0661, L' ', L'\t', L'\r', L'+', L'-', L'.',
                                L',', L'%', L'$', L'(', L')', 0x064B, 0x008D, LRE, RLE, LRO, RLO, PDF, 0x05D0};
    std::mt19937 random(4107);
    for (int round = 0; round < 2000; ++round) {
        std::wstring line(1 + random() % 120, L' ');
        for (auto& c : line) c = alphabet[random() % (sizeof alphabet / sizeof alphabet[0])];
        const int rightToLeft = round & 1;
        std::vector<int> map = Order(line, rightToLeft);
        ASSERT_EQ(map.size(), line.size());
        for (int level : Levels()) ASSERT_LE(level, MAX_BIDI_LEVEL + 1);
        std::sort(map.begin(), map.end());
        for (size_t i = 0; i < map.size(); ++i) ASSERT_EQ(map[i], static_cast<int>(i)) << round;
    }
}

// A line without embedding codes is resolved as one run at the paragraph
// level, on a short path. A removed code (BN) in front of the same line sends
// it down the full resolution, which by X9 must order the other characters
// exactly alike: same map, levels and classes.
TEST_F(BidiLine, LinesWithoutEmbeddingsResolveAsTheFullAlgorithmDoes)
{
    constexpr wchar_t REMOVED = 0x00AD;  // soft hyphen
    ASSERT_EQ(bidi.GetClass(REMOVED), BIDI_BN);
    const std::wstring alphabets[] = {
        // every class but the embedding codes and BN
        {ALEF, BEH, 0x05D0, L'a', L'Z', L'1', L'0', 0x0661, 0x0662, L' ', L'\t', 0x2029, L'+', L'-', L'.', L',',
         L':', 0x060C, L'%', L'$', L'#', L'(', L')', L'!', 0x064B, 0x0670},
        {L'a', L'b', L' ', L'\t', L'(', L')', L'!'},            // left to right and neutrals
        {ALEF, BEH, 0x05D0, L' ', L'\t', L'(', L')', L'!'},     // right to left and neutrals
        {ALEF, L'1', L'2', L'.', L',', 0x060C, L' ', 0x064B},  // Arabic letters, digits and separators
    };
    std::mt19937 random(1107);
    for (int round = 0; round < 20000; ++round) {
        const std::wstring& alphabet = alphabets[round % 4];
        std::wstring line(1 + random() % 90, L' ');
        for (auto& c : line) c = alphabet[random() % alphabet.size()];
        const int rightToLeft = (round / 4) & 1;

        const std::vector<int> shortMap = Order(line, rightToLeft);
        const std::vector<int> shortLevels = Levels();
        const std::vector<uint8_t> shortTypes(bidi.GetResolvedTypes(), bidi.GetResolvedTypes() + line.size());

        std::vector<int> fullMap = Order(REMOVED + line, rightToLeft);
        const uint8_t* fullTypes = bidi.GetResolvedTypes();
        fullMap.erase(std::find(fullMap.begin(), fullMap.end(), 0));
        for (int& logical : fullMap) --logical;
        std::vector<int> fullLevels = Levels();
        fullLevels.erase(fullLevels.begin());

        ASSERT_EQ(shortMap, fullMap) << "round " << round;
        ASSERT_EQ(shortLevels, fullLevels) << "round " << round;
        ASSERT_TRUE(std::equal(shortTypes.begin(), shortTypes.end(), fullTypes + 1)) << "round " << round;
    }
}

TEST_F(BidiLine, LongLinesTakeLinearTime)
{
    // One Arabic letter, then digits and separators with no strong class:
    // every digit's look-back for W2 and W7 would reach the line start.
    std::wstring line(1, ALEF);
    line.reserve(1000001);
    while (line.size() < 1000000) line += L"12,5 ";
    const auto start = std::chrono::steady_clock::now();
    Order(line, 1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Linear work takes well under a second; the look-back would take minutes.
    // The margin is for a machine busy with other work.
    EXPECT_LT(seconds, 10.0);
    const std::vector<int> levels = Levels();
    EXPECT_EQ(levels[1], 2);            // '1' became an Arabic number
    EXPECT_EQ(levels[levels.size() - 2], 2);
    EXPECT_EQ(bidi.GetResolvedTypes()[levels.size() - 2], BIDI_AN);
}

// The same comparison on lines built the way text runs: words of one class,
// up to 20 units long so that runs cross the eight-unit stores, lines up to
// 300 units, the map written into exactly the room it needs.
TEST_F(BidiLine, RunsOfOneClassResolveAsTheFullAlgorithmDoes)
{
    const std::wstring classes[] = {
        L"ab", {ALEF, BEH}, {0x05D0}, L"019", {0x0661, 0x0662}, L"+-", L"%$#", {L',', L'.', L':', 0x060C},
        {0x064B, 0x0670}, L" ", L"\t", {0x2029}, L"()!",
    };
    const size_t classCount = sizeof classes / sizeof classes[0];
    std::mt19937 random(1108);
    for (int round = 0; round < 6000; ++round) {
        // Some lines draw on a few classes only, as most text does.
        const size_t drawn = 2 + random() % (classCount - 1), first = random() % classCount;
        std::wstring line;
        const size_t length = 1 + random() % 300;
        while (line.size() < length) {
            const std::wstring& word = classes[(first + random() % drawn) % classCount];
            const size_t units = random() % 3 == 0 ? 1 : 1 + random() % 20;
            for (size_t i = 0; i < units; ++i) line += word[random() % word.size()];
        }
        line.resize(length);
        const int rightToLeft = round & 1;

        GuardedString text(line);
        GuardBuffer<int> map(line.size());
        ASSERT_TRUE(bidi.FillVisualOrder(text.c_str(), static_cast<int>(line.size()), rightToLeft, map.data()));
        const std::vector<int> runMap(map.data(), map.data() + line.size());
        const std::vector<int> runLevels = Levels();
        const std::vector<uint8_t> runTypes(bidi.GetResolvedTypes(), bidi.GetResolvedTypes() + line.size());

        const Resolution full = FullResolution(line, rightToLeft);
        ASSERT_EQ(runMap, full.map) << "round " << round;
        ASSERT_EQ(runLevels, full.levels) << "round " << round;
        ASSERT_EQ(runTypes, full.types) << "round " << round;
    }
}

TEST_F(BidiLine, FillVisualOrderTakesTheLengthItIsGiven)
{
    // A NUL inside the length is one more character (BN, at its neighbour's level).
    const wchar_t line[] = {ALEF, 0, BEH, L'a'};
    GuardBuffer<int> map(3);
    ASSERT_TRUE(bidi.FillVisualOrder(line, 3, 1, map.data()));
    EXPECT_EQ(std::vector<int>(map.data(), map.data() + 3), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(bidi.GetTextLength(), 3);

    EXPECT_TRUE(bidi.FillVisualOrder(line, 0, 1, nullptr));
    EXPECT_EQ(bidi.GetTextLength(), 0);
    EXPECT_FALSE(bidi.FillVisualOrder(nullptr, 2, 1, map.data()));
}

}  // namespace
