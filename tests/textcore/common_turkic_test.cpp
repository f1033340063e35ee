/*
 * Tests conversion between UEY and OTY in both directions. `UeyToOtyChar` is checked over every
 * form of every letter row of the shaping table and over named characters. Whole texts go through
 * `ConvertGuarded`, which runs each converter in exactly sized guard-page buffers. The last test
 * converts UEY to OTY and back to show what a round trip keeps and what it changes.
 */
#include "textcore/common_turkic.h"

#include <gtest/gtest.h>

#include "conversion_harness.h"
#include "textcore/shaping_table.h"

namespace {

// A NUL-terminated source text and the exact text the converter must produce from it.
struct Case {
    const wchar_t* source;
    const wchar_t* expected;
};

// These wrappers make every whole-text case run against guard pages, so an overrun faults instead
// of passing unnoticed.
std::wstring Oty(const std::wstring& uey) { return ConvertGuarded(UeyToOty, uey); }
std::wstring FromOty(const std::wstring& oty) { return ConvertGuarded(OtyToUey, oty); }

TEST(UeyToOtyChar, GivesOneLatinLetterPerUyghurLetterInEveryForm)
{
    // Character `row` of this string is the expected Latin letter for shaping-table row `row`.
    // Character 0 goes unused because the loop starts at row 1.
    const wchar_t oty[] = L"\u0626a\u00E4bptc\u00E7xdrzjs\u015F\u011Ffqkg\u00F1lmnhou\u00F6\u00FCwe\u0131y";
    for (int row = 1; row < LETTER_COUNT; ++row) {
        const LetterForms& f = LETTER_FORMS[row];
        // Every form of a row, base or shaped, must give the same Latin letter.
        for (wchar_t c : {f.base, f.isolated, f.initial, f.medial, f.final})
            EXPECT_EQ(UeyToOtyChar(c), oty[row]) << "row " << row << " form " << std::hex << int(c);
    }
}

TEST(UeyToOtyChar, NamedCases)
{
    // Hamza forms stay hamza at character level, Arabic comma, semicolon and question mark become
    // their ASCII signs, and tatweel, lam-alef and ASCII pass through unchanged.
    const struct { wchar_t in, out; } cases[] = {
        {0x0626, 0x0626}, {0xFE8B, 0x0626}, {0xFE8C, 0x0626}, {0xFE89, 0xFE89}, {0xFEFB, 0xFEFB},
        {0xFEEB, L'h'},   {0xFEEC, L'h'},   {0xFEE9, 0x00E4}, {0xFEEA, 0x00E4}, {0x060C, L','},
        {0x061B, L';'},   {0x061F, L'?'},   {0x0640, 0x0640}, {L'a', L'a'},     {L'?', L'?'},
    };
    for (const auto& c : cases) EXPECT_EQ(UeyToOtyChar(c.in), c.out) << std::hex << int(c.in);
}

TEST(UeyToOty, DropsEveryHamzaAndCopiesTags)
{
    // The empty text must give an empty result. Text inside angle brackets is copied unconverted,
    // while Arabic letters outside tags are converted even after Latin text.
    const Case cases[] = {
        {L"", L""},
        {L"سائەت", L"saät"},
        {L"ئۇيغۇر تىلى، ياخشى؟", L"uyğur tılı, yaxşı?"},
        {L"<ب>ب</ب>", L"<ب>b</ب>"},
        {L"\uFEEB\uFEEC", L"\uFEEB\uFEEC"},  // Arabic heh's joining forms are not Uyghur text
        {L"\uFEFBـ", L"\uFEFBـ"},
        {L"kitab ب", L"kitab b"},
    };
    for (const Case& c : cases) EXPECT_EQ(Oty(c.source), c.expected) << c.source;
}

TEST(OtyToUey, PutsAHamzaOnEveryVowelThatDoesNotFollowAConsonant)
{
    const Case cases[] = {
        {L"", L""},
        {L"saet", L"سائېت"},
        {L"kitab", L"كiتاب"},  // dotted i is no OTY letter
        {L"Ilham ılham", L"ئىلھام ئىلھام"},
        {L"Vv İ", L"Vv İ"},
        {L"ÄÇĞÑŞÖÜ äçğñşöü", L"ئەچغڭشۆئۈ ئەچغڭشۆئۈ"},
        {L"a,b;c?", L"ئا،ب؛ج؟"},
        {L"b<x>a", L"ب<x>ئا"},
        {L"b-a", L"ب-ئا"},
        {L"jurnal", L"ژۇرنال"},
    };
    for (const Case& c : cases) EXPECT_EQ(FromOty(c.source), c.expected) << c.source;
}

TEST(UeyToOty, RoundTripKeepsLettersAndLosesTheHamzaBeforeAConsonant)
{
    // Each expectation is what comes back after going to OTY and back to UEY, which need not equal
    // the source.
    const Case cases[] = {
        {L"سائەت", L"سائەت"},           // the hamza comes back between the vowels
        {L"ئۇيغۇر تىلى", L"ئۇيغۇر تىلى"},
        {L"سئت", L"ست"},                 // a hamza before a consonant is gone
        {L"ساەت", L"سائەت"},             // and one appears between vowels where none stood
        {L"بـا", L"بـئا"},
    };
    for (const Case& c : cases) EXPECT_EQ(FromOty(Oty(c.source)), c.expected) << c.source;
}

}  // namespace
