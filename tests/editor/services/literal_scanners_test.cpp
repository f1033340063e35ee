/*
 * Checks the literal scanners, each of which takes NUL-terminated text and an out start, and
 * returns the length of what it finds or -1 for nothing. Each text is placed at the end of a
 * guarded buffer, so any read past the NUL faults. It also checks the first-line keyword test and
 * the editor move to the next keyword line, which runs on a loaded EditorFixture.
 */
#include "editor/services/literal_scanners.h"

#include <gtest/gtest.h>

#include <string>

#include "../model/editor_fixture.h"
#include "support/guard_buffer.h"

namespace {

// The soft break ends a line for the keyword checks but not for FindValueAfterEquals.
constexpr wchar_t SB = 0x008D;

// A length of -1 means nothing was found; start is then left unchecked.
struct ScanCase {
    std::wstring text;
    int length;
    uint32_t start;
};

// The text at the very end of a guarded buffer: a read past its NUL faults.
template <typename Scan>
void ExpectScans(const ScanCase& c, Scan scan)
{
    GuardedString text(c.text);
    // The sentinel start is checked only for positive lengths, so the "''" case checks only its
    // length.
    uint32_t start = 12345;
    EXPECT_EQ(scan(text.c_str(), &start), c.length) << c.text;
    if (c.length > 0) {
        EXPECT_EQ(start, c.start) << c.text;
    }
}

TEST(FindQuotedLiteral, GivesTheContentUpToTheSameUnescapedQuote)
{
    // Worked cases: the first quote is at 4, so the content starts at 5 and "salam" gives 5. C, :,
    // and two backslashes make 4. An unclosed literal runs to the end. A '\r' does not end a
    // literal.
    const ScanCase cases[] = {
        {L"x = 'salam' + 'dunya'", 5, 5},
        {L"\"it's\"", 4, 1},
        {L"'a\\'b'", 4, 1},          // an escaped quote
        {L"\"C:\\\\\" 'x'", 4, 1},   // two backslashes: the quote closes
        {L"'a\\\\\\'b'", 6, 1},      // three: escaped again
        {L"''", 0, 1},
        {L"ab 'open", 4, 4},         // unclosed: to the end
        {L"'", 0, 1},
        {L"no quote", -1, 0},
        {L"", -1, 0},
        {L"'sa\rlam'", 6, 1},
    };
    for (const ScanCase& c : cases) ExpectScans(c, FindQuotedLiteral);
}

TEST(FindValueAfterEquals, GivesTheFirstLinesValue)
{
    // "KEY=Salam": the value starts after '=' at 3 and runs 5 characters to the '\r'. In these
    // cases, an '=' only on a later line gives 0, and -1 comes only when the text holds no '='.
    const ScanCase cases[] = {
        {L"KEY=Salam\rX=y", 5, 4},
        {L"A=b=c", 3, 2},
        {L"K\x008D" L"EY=v\x008Dw\r", 3, 5},  // a soft break neither ends the search nor the value
        {L"NOTE\rX=y", 0, 0},
        {L"X=\rY=z", 0, 0},
        {L"X=", 0, 0},
        {L"\rX=y", 0, 0},
        {L"NOTE", -1, 0},
        {L"", -1, 0},
    };
    for (const ScanCase& c : cases) ExpectScans(c, FindValueAfterEquals);
}

TEST(FindArabicRun, GivesTheRunOfUyghurCharactersFromTheFirstLetter)
{
    // The first run starts at 5 and takes in the space between its two words (5 + 1 + 5 = 11)
    // before the ';'. In the second, the run includes the space and stops before x.
    const ScanCase cases[] = {
        {L"id = \u0633\u0627\u0644\u0627\u0645 \u062F\u06C7\u0646\u064A\u0627;", 11, 5},
        {L"\uFE91\u0628\u060C x", 4, 0},
        {L"abc 123", -1, 0},
        {L"", -1, 0},
    };
    for (const ScanCase& c : cases) ExpectScans(c, FindArabicRun);
}

// Only the first line is checked, ended by '\r' or a soft break; letter case does not matter, and
// "labe" as a prefix does not count.
TEST(LineHasTechnicalKeyword, LooksAtTheFirstLineWithoutCase)
{
    const struct {
        std::wstring text;
        int expected;
    } cases[] = {
        {L"ScrollSpeed=3", 1},
        {L"MAIN_TOOLTIP=x", 1},
        {L"LibraryPath", 1},
        {L"Theme", 1},
        {L"Salam=dunya", 0},
        {L"Salam\rlabel", 0},
        {std::wstring(L"Salam") + SB + L"label", 0},
        {L"", 0},
        {L"labe", 0},
        {std::wstring(1000000, L'x') + L"commit", 1},  // no line is too long to look at
    };
    for (const auto& c : cases) EXPECT_EQ(LineHasTechnicalKeyword(c.text.c_str()), c.expected) << c.text.substr(0, 20);
}

TEST(GoToNextKeywordLine, SkipsCommentsAndEmptyLinesToTheFirstTechnicalLine)
{
    const struct {
        const char* name;
        std::wstring text;
        uint32_t caret, expected;
    } cases[] = {
        {"from inside a line", L"label=a\r#label\r\rName=x\rScrollSpeed=3\rz", 2, 23},
        {"a soft break ends a line", std::wstring(L"a") + SB + L"Theme=1", 0, 2},
        {"none: the start of the last line", L"label=a\rName=x\rz=1", 0, 15},
        {"none after the last line", L"a\rlabel", 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        f.Load(c.text, c.caret);
        f.editor.GoToNextKeywordLine();
        EXPECT_EQ(f.editor.Caret(), c.expected);
        EXPECT_EQ(f.editor.HasSelection(), 0);
        f.ExpectConsistent();
    }
}

}  // namespace
