/*
 * Checks the three word scanners and GetWordExtent against documents whose terminating NUL sits
 * just before a guard page, so any read past the end faults instead of passing unnoticed. Pieces
 * drives a scanner the way the spelling check does: each call starts where the previous piece
 * ended, and a zero length ends the walk, which must then point at the NUL. Each case lists the
 * expected (start, length) pairs, and every run longer than fifty characters is expected back in
 * pieces of fifty.
 */
#include "editor/model/word_scanners.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/guard_buffer.h"

namespace {

constexpr wchar_t ALEF = 0x0627, BEH = 0x0628, TEH = 0x062A;

// A document whose NUL is the last character before a guard page, so a scan
// that reads past the NUL faults.
class Document {
public:
    // GuardedString copies the text so its NUL is the last character before the guard page;
    // buffer_ points into that copy, never into the caller's string.
    explicit Document(const std::wstring& text) : text_(text)
    {
        buffer_.text = text_.data();
        // Capacity counts the NUL as well, so a three-letter text gets capacity 4 and leaves no
        // room past the terminator.
        buffer_.capacity = static_cast<uint32_t>(text.size() + 1);
    }
    const TextBuffer& buffer() const { return buffer_; }
    // GetWordExtent takes a pointer rather than an index, so this turns an index into a position
    // in the guarded copy.
    const wchar_t* at(uint32_t index) const { return buffer_.text + index; }

private:
    GuardedString text_;
    TextBuffer buffer_;
};

using Scanner = uint32_t (*)(const TextBuffer&, uint32_t, uint32_t*);

// Every piece as (start, length), scanning as the spelling check does.
std::vector<std::pair<uint32_t, uint32_t>> Pieces(Scanner scan, const std::wstring& text)
{
    Document doc(text);
    std::vector<std::pair<uint32_t, uint32_t>> pieces;
    for (uint32_t from = 0;;) {
        uint32_t length = 0;
        // The scanner returns the piece's start and writes its length. The walk then resumes at
        // start + length, so "ab " plus three Arabic letters yields (3, 3) and the next scan
        // begins at 6.
        const uint32_t start = scan(doc.buffer(), from, &length);
        // A zero length is the only way out of the loop, so a scanner that never reported zero
        // would keep this helper running.
        if (length == 0) {
            EXPECT_EQ(start, text.size()) << "no piece must mean the NUL";
            return pieces;
        }
        // The cases below put this cap at fifty characters.
        EXPECT_LE(length, WORD_PIECE_MAX);
        pieces.emplace_back(start, length);
        from = start + length;
    }
}

using PieceList = std::vector<std::pair<uint32_t, uint32_t>>;

TEST(WordScanners, FindNothingInAnEmptyText)
{
    // An empty text is only the NUL, so on the first call each scanner must report length zero at
    // index 0.
    for (Scanner scan : {NextUeyWord, NextUmyWord, NextUlyWord}) EXPECT_TRUE(Pieces(scan, L"").empty());
}

TEST(NextUeyWord, ReturnsArabicScriptPieces)
{
    const std::wstring word = {ALEF, BEH, TEH};
    // In the hyphen case, "-" word "-" word "--" gives one piece starting at 1 with length 7. The
    // leading hyphen is skipped, the inner one joins the two words, and the two trailing hyphens
    // are dropped.
    const struct { const char* what; std::wstring text; PieceList pieces; } cases[] = {
        {"words between Latin, digits and signs", L"ab " + word + L" 12," + word + L"!", {{3, 3}, {10, 3}}},
        {"leading hyphen skipped, inner kept, trailing dropped", L"-" + word + L"-" + word + L"--", {{1, 7}}},
        {"presentation forms and lam-alef are letters", {0xFE91, 0xFEFB, L' ', 0x0626}, {{0, 2}, {3, 1}}},
        {"Latin and UMY text has no pieces", {L'a', L'b', 0xE061, L' ', L'5'}, {}},
        {"sixty letters come as fifty and ten", std::wstring(60, BEH), {{0, 50}, {50, 10}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Pieces(NextUeyWord, c.text), c.pieces) << c.what;
}

TEST(NextUmyWord, ReturnsUmyPieces)
{
    const wchar_t a = 0xE061, b = 0xE062, hyphen = 0xE02D;
    // 0xE061 and 0xE062 are 'a' and 'b' offset by 0xE000, and 0xE02D is '-' offset the same way.
    const struct { const char* what; std::wstring text; PieceList pieces; } cases[] = {
        {"words with inner joiners", {a, 0x2019, b, L' ', a, hyphen, b, L'-', a}, {{0, 3}, {4, 5}}},
        {"trailing joiners dropped", {L'x', a, b, hyphen, 0x2019, L'-', L' '}, {{1, 2}}},
        {"ULY letters are not UMY", L"abc", {}},
        {"a run longer than a piece", std::wstring(55, a), {{0, 50}, {50, 5}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Pieces(NextUmyWord, c.text), c.pieces) << c.what;
}

TEST(NextUlyWord, ReturnsLatinPiecesOutsideTagsAndLinks)
{
    // "<b class=x>" is eleven characters, so "soz" starts at 11. After "</b> ", "kitab" starts at
    // 19, and nothing between angle brackets becomes a piece.
    const struct { const char* what; std::wstring text; PieceList pieces; } cases[] = {
        {"a tag is skipped whole", L"<b class=x>soz</b> kitab", {{11, 3}, {19, 5}}},
        {"an unclosed tag ends the scan", L"soz <b kitab", {{0, 3}}},
        {"inner apostrophes are part of the word", L"it's it\u2019s", {{0, 4}, {5, 4}}},
        {"trailing apostrophes and hyphens dropped", L"soz'' kitab-\u2019 ", {{0, 3}, {6, 5}}},
        {"a link yields no piece", L"http://kitab.com soz", {{17, 3}}},
        {"a protected token at the end", L"soz www.kitab", {{0, 3}}},
        {"digits and signs are not letters", L"12 (\u00E9l)", {{4, 2}}},
        {"a run longer than a piece", std::wstring(70, L'a'), {{0, 50}, {50, 20}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Pieces(NextUlyWord, c.text), c.pieces) << c.what;
}

// The pieces of `count` copies of `unit`, each copy holding one piece of
// `pieceLength` at its start.
PieceList EveryUnit(uint32_t unitLength, uint32_t pieceLength, uint32_t count)
{
    PieceList pieces;
    // Copy k starts at k * unitLength. For "kitab1" this gives pieces at 0, 6, 12 and so on, each
    // five letters long, because the digit is not a letter.
    for (uint32_t k = 0; k < count; ++k) pieces.emplace_back(k * unitLength, pieceLength);
    return pieces;
}

std::wstring Repeated(const std::wstring& unit, size_t count)
{
    std::wstring text;
    for (size_t k = 0; k < count; ++k) text += unit;
    return text;
}

// A line of 200,000 characters without a space is walked piece by piece, the
// way the spelling check does; each walk must stay linear in the line.
TEST(WordScanners, WalkLongLinesWithoutSpacesPieceByPiece)
{
    constexpr uint32_t N = 200000;
    const wchar_t umyA = 0xE061;
    // In the hyphen-run case the first piece is the letter plus 49 hyphens, cut at the cap. The
    // rest of that run is then skipped as leading hyphens, the second letter comes alone at N + 1,
    // and its trailing run is dropped.
    const struct { const char* what; Scanner scan; std::wstring text; PieceList pieces; } cases[] = {
        {"Arabic letters", NextUeyWord, std::wstring(N, BEH), EveryUnit(50, 50, N / 50)},
        {"UMY letters", NextUmyWord, std::wstring(N, umyA), EveryUnit(50, 50, N / 50)},
        {"Latin letters", NextUlyWord, std::wstring(N, L'a'), EveryUnit(50, 50, N / 50)},
        {"Latin words joined by digits", NextUlyWord, Repeated(L"kitab1", N / 6), EveryUnit(6, 5, N / 6)},
        {"Arabic words between long hyphen runs", NextUeyWord,
         std::wstring(1, BEH) + std::wstring(N, L'-') + std::wstring(1, BEH) + std::wstring(N, L'-'),
         {{0, 50}, {N + 1, 1}}},
        {"a protected fragment at the end covers the whole line", NextUlyWord, std::wstring(N, L'a') + L".com", {}},
        {"a fragment broken by its first letter protects nothing", NextUlyWord, L"1.com" + std::wstring(N - 3, L'y'),
         [] {
             PieceList pieces;
             // From index 2, "com" and the N - 3 'y's form a run of exactly N letters, so N / 50
             // full pieces start at 2, 52, 102 and onward.
             for (uint32_t k = 0; k < N / 50; ++k) pieces.emplace_back(2 + 50 * k, 50);
             return pieces;
         }()},
    };
    for (const auto& c : cases) EXPECT_EQ(Pieces(c.scan, c.text), c.pieces) << c.what;
}

TEST(GetWordExtent, CountsTheClassAroundTheCharacter)
{
    // before counts same-class characters to the left of the position, and after counts from the
    // position itself. At 4 in "x ab$1_@c-d, y", the '$' has "ab" before it and the seven
    // characters "$1_@c-d" from it, stopping at the comma.
    const struct { const char* what; std::wstring text; uint32_t at, before, after; } cases[] = {
        {"NUL", L"ab", 2, 0, 0},
        {"empty text", L"", 0, 0, 0},
        {"Latin word with digits and signs", L"x ab$1_@c-d, y", 4, 2, 7},
        {"digit between Arabic letters joins them", {BEH, L'5', BEH, L' '}, 1, 1, 2},
        {"Arabic letter stops at a digit", {BEH, BEH, L'5'}, 0, 0, 2},
        {"Arabic word stops at a full stop", {BEH, ALEF, L'.', BEH}, 1, 1, 1},
        {"separators together", L"ab ,; c", 3, 1, 3},
        {"CR ends the extent", L"ab\rcd", 2, 2, 0},
        {"UMY characters with the right quote", {L'a', 0xE061, 0x2019, 0xE062, L' '}, 1, 0, 3},
        {"other scripts together", {BEH, 0x4E2D, 0x060C, 0x6587, BEH}, 2, 1, 2},
        {"start of the text bounds the count", L"abc", 0, 0, 3},
    };
    for (const auto& c : cases) {
        Document doc(c.text);
        // Both outputs start at 99, so a call that leaves either one unwritten fails the zero
        // cases such as the NUL and the empty text.
        uint32_t before = 99, after = 99;
        GetWordExtent(doc.buffer(), doc.at(c.at), &before, &after);
        EXPECT_EQ(before, c.before) << c.what;
        EXPECT_EQ(after, c.after) << c.what;
    }
}

}  // namespace
