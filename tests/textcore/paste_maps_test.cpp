/*
 * Tests four maps for text pasted from other Uyghur systems, each taking one code unit to one code
 * unit. MapText applies a map unit by unit, and ChangedUnits counts how many of the 65536 code
 * units it moves. Every moved unit must land on an alphabet letter or on one of the signs 0x060C,
 * 0x061B and 0x061F.
 */
#include "textcore/paste_maps.h"

#include <gtest/gtest.h>

#include <string>

#include "textcore/letters.h"

namespace {

std::wstring MapText(wchar_t (*map)(wchar_t), const std::wstring& text)
{
    std::wstring out;
    for (wchar_t c : text) out += map(c);
    return out;
}

int ChangedUnits(wchar_t (*map)(wchar_t))
{
    int changed = 0;
    // The comparison adds 1 for each moved code unit and 0 for the rest.
    for (unsigned u = 0; u <= 0xFFFF; ++u) changed += map(static_cast<wchar_t>(u)) != static_cast<wchar_t>(u);
    return changed;
}

TEST(PasteMaps, ChangeExactlyTheListedCodeUnits)
{
    EXPECT_EQ(ChangedUnits(MapUyghurSoftChar), 15);
    EXPECT_EQ(ChangedUnits(MapDuldulChar), 10);
    EXPECT_EQ(ChangedUnits(MapNotepadGlyph), 73);
    EXPECT_EQ(ChangedUnits(MapIlikyurtGlyph), 92);
}

TEST(PasteMaps, GiveUyghurLettersAndTheirPunctuation)
{
    for (auto map : {MapUyghurSoftChar, MapDuldulChar, MapNotepadGlyph, MapIlikyurtGlyph}) {
        for (unsigned u = 0; u <= 0xFFFF; ++u) {
            const wchar_t c = static_cast<wchar_t>(u), m = map(c);
            if (m == c) continue;
            const bool punctuation = m == 0x060C || m == 0x061B || m == 0x061F;
            ASSERT_TRUE(punctuation || GetLetterIndex(m) >= 0) << std::hex << u;
        }
    }
}

TEST(PasteMaps, MapEachCharacterOnce)
{
    // Each unit is mapped once from the input: 0x0638 becomes 0x0626, and the 0x0626 beside it
    // becomes 0x06D0 without being mapped again through the first result.
    EXPECT_EQ(MapText(MapUyghurSoftChar, L"\u0638\u0626"), L"\u0626\u06D0");
    EXPECT_EQ(MapText(MapDuldulChar, L"\u0638\u0626\u0635"), L"\u0626\u0649\u06D0");
    EXPECT_EQ(MapText(MapUyghurSoftChar, L"\u0639\u06CC\u0649"), L"\u0649\u0649\u06C8");
}

TEST(MapIlikyurtGlyph, TurnsDigitsIntoLetters)
{
    EXPECT_EQ(MapText(MapIlikyurtGlyph, L"0123456789"),
              L"\u067E\u067E\u062A\u062A\u062A\u062C\u062C\u062C\u062C\u0686");
    EXPECT_EQ(MapText(MapIlikyurtGlyph, L"$%\"#,;?."), L"\uFEFB\uFEFB\u0626\u0626\u060C\u061B\u061F.");
}

TEST(MapNotepadGlyph, LeavesDigitsAndSomePunctuationAlone)
{
    EXPECT_EQ(MapText(MapNotepadGlyph, L"0123456789.;!"), L"0123456789.;!");
    EXPECT_EQ(MapText(MapNotepadGlyph, L"L,?&x|\x7F"), L"\uFEFB\u060C\u061F\u0634\u0634\u0634\u0634");
    EXPECT_EQ(MapText(MapNotepadGlyph, L"Va~"), L"\u06BE\u06BE\u0649");
}

}  // namespace
