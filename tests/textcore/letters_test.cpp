/*
 * Checks the letter-classification and case-mapping functions against the alphabet tables they
 * rest on. Exhaustive tests walk all 65536 code units through ForEachCodeUnit and rebuild the
 * expected answer from LETTER_FORMS, LATIN_LETTER_INDEX or explicit ranges, so a function that
 * treats even one code unit differently fails. Named-case tests pin single rows and exceptions.
 * ShapingTable is read only after BuildShapingTable, and the UlyLetterTable rows are checked by
 * feeding them back through GetLatinLetterIndex and UlyToUpper.
 */
#include "textcore/letters.h"

#include <gtest/gtest.h>

#include <set>

#include "textcore/shaping_table.h"
#include "textcore/uly_letter_table.h"

namespace {

// Every code unit, for rules that must be total.
template <typename F>
void ForEachCodeUnit(F f)
{
    // The counter is unsigned rather than wchar_t so the loop can pass 0xFFFF and stop, where a
    // 16-bit counter would wrap to 0 and never end; code units above 0xFFFF are not visited.
    for (unsigned c = 0; c <= 0xFFFF; ++c) f(static_cast<wchar_t>(c));
}

TEST(GetLetterIndex, FindsEveryFormOfEveryRow)
{
    // All five forms of a row, the base letter included, must read back as that row, so a form
    // listed in two rows makes this fail for one of them.
    for (int row = 0; row < SHAPING_ROWS; ++row) {
        const LetterForms& f = LETTER_FORMS[row];
        for (wchar_t c : {f.base, f.isolated, f.initial, f.medial, f.final})
            EXPECT_EQ(GetLetterIndex(c), row) << std::hex << int(c);
    }
}

TEST(GetLetterIndex, IsMinusOneForEverythingElse)
{
    std::set<wchar_t> letters = {0xFEEB, 0xFEEC};  // Arabic heh's initial and medial read as h
    // With the two extra heh forms, this is every code unit GetLetterIndex may map to a row; every
    // other one must give -1.
    for (const LetterForms& f : LETTER_FORMS) letters.insert({f.base, f.isolated, f.initial, f.medial, f.final});
    ForEachCodeUnit([&](wchar_t c) {
        if (letters.count(c)) return;
        // ASSERT_EQ inside the lambda returns only from this call, so the sweep goes on and each
        // failing code unit is reported.
        ASSERT_EQ(GetLetterIndex(c), -1) << std::hex << int(c);
    });
}

TEST(GetLetterIndex, NamedCases)
{
    // A row's presentation forms are not all mapped: 0xFE8B and 0xFE8C read as row 0 while 0xFE89
    // and 0xFE8A give -1, and 0x06BE shares row 24 with 0xFEEB and 0xFEEC.
    const struct { wchar_t c; int index; } cases[] = {
        {0xFE89, -1}, {0xFE8A, -1}, {0xFE8B, 0}, {0xFE8C, 0},
        {0xFEEB, 24}, {0xFEEC, 24}, {0xFEFB, 33}, {0xFEFC, 33},
        {0x0647, -1}, {0x0640, -1}, {0xFBEA, -1}, {0xFBFB, -1},
        {L'0', -1},   {L'a', -1},   {0x06BE, 24}, {0xFBE8, 31},
    };
    for (const auto& c : cases) EXPECT_EQ(GetLetterIndex(c.c), c.index) << std::hex << int(c.c);
}

TEST(GetLatinLetterIndex, MapsTheLatinAlphabets)
{
    // Upper and lower case share an index (A and a both give 1), C has no row, and V and w share
    // 29; 0x0130, 0x0131 and 0x0160 give -1 although the first two lie inside the table's span.
    const struct { wchar_t c; int index; } cases[] = {
        {L'A', 1},    {L'a', 1},    {L'C', -1},   {L'c', -1},   {L'V', 29},   {L'w', 29},
        {0x00C4, 2},  {0x00E4, 2},  {0x00E7, 7},  {0x00F1, 20}, {0x011F, 15}, {0x015E, 14},
        {0x0130, -1}, {0x0131, -1}, {0x0160, -1}, {L'0', -1},   {L'[', -1},   {L'@', -1},
        {0xFFFF, -1}, {0x0000, -1}, {0x00D6, 27}, {0x00FC, 28}, {0x00C9, 30}, {L'z', 11},
    };
    for (const auto& c : cases) EXPECT_EQ(GetLatinLetterIndex(c.c), c.index) << std::hex << int(c.c);
}

TEST(GetLatinLetterIndex, AgreesWithTheTableOverTheWholeRange)
{
    ForEachCodeUnit([](wchar_t c) {
        // The table is indexed from L'A' (0x41) up to 0x015F, so it holds 0x015F - 0x41 + 1 = 287
        // entries; below 'A' or above 0x015F the answer must be -1 whatever the table holds.
        const int expected = (c >= L'A' && c <= 0x015F) ? LATIN_LETTER_INDEX[c - L'A'] : -1;
        ASSERT_EQ(GetLatinLetterIndex(c), expected) << std::hex << int(c);
    });
}

TEST(IsUyghurChar, IsExactlyTheLettersLigaturesAndUyghurPunctuation)
{
    ForEachCodeUnit([](wchar_t c) {
        const int index = GetLetterIndex(c);
        // Tab, blank, the signs 0x060C, 0x061B and 0x061F, 0x0640 and the range 0xFBEA to 0xFBFB
        // count too, while 0xFEEB and 0xFEEC are excluded although they map to a row, so the
        // letter index alone does not decide.
        const bool expected = c == 0x09 || c == 0x20 || c == 0x060C || c == 0x061B || c == 0x061F ||
                              c == 0x0640 || (c >= 0xFBEA && c <= 0xFBFB) ||
                              (index >= 0 && c != 0xFEEB && c != 0xFEEC);
        ASSERT_EQ(IsUyghurChar(c), expected) << std::hex << int(c);
    });
    EXPECT_FALSE(IsUyghurChar(L','));
    EXPECT_FALSE(IsUyghurChar(L'5'));
}

TEST(IsUyghurVowel, CoversTheVowelsInEveryShape)
{
    ForEachCodeUnit([](wchar_t c) {
        const int index = GetLetterIndex(c);
        // Vowels are rows 1, 2, 25 to 28, 30, 31 and 33 in any shape, plus all of 0xFBEA to
        // 0xFBFB, which GetLetterIndex maps to -1 (NamedCases checks both ends).
        const bool expected = index == 1 || index == 2 || (index >= 25 && index <= 28) || index == 30 ||
                              index == 31 || index == 33 || (c >= 0xFBEA && c <= 0xFBFB);
        ASSERT_EQ(IsUyghurVowel(c), expected) << std::hex << int(c);
    });
    // 0xFEFB reads as row 33, so it counts as a vowel.
    EXPECT_TRUE(IsUyghurVowel(0xFEFB));
    EXPECT_FALSE(IsUyghurVowel(0x06CB));  // w is a consonant
}

TEST(LatinClasses, AreExactOverTheWholeRange)
{
    const std::wstring vowels = L"AEIOUaeiou\u00C9\u00D6\u00DC\u00E9\u00F6\u00FC";
    ForEachCodeUnit([&](wchar_t c) {
        const bool ascii = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
        const bool accented = c == 0xC9 || c == 0xD6 || c == 0xDC || c == 0xE9 || c == 0xF6 || c == 0xFC;
        // Lower case is a to z without v, plus 0xE9, 0xF6 and 0xFC; v is a letter but has no case
        // pair, as CaseMaps checks.
        const bool lower = ((c >= L'a' && c <= L'z') && c != L'v') || c == 0xE9 || c == 0xF6 || c == 0xFC;
        ASSERT_EQ(IsLatinVowel(c), vowels.find(c) != std::wstring::npos) << std::hex << int(c);
        ASSERT_EQ(IsUlyLetter(c), ascii || accented) << std::hex << int(c);
        ASSERT_EQ(IsUlyLower(c), lower) << std::hex << int(c);

        // UMY letters are ULY letters shifted up by 0xE000 within 0xE001 to 0xE0FE: 0xE041 shifts
        // back to 'A' and counts, while 0xE000 and 0xE0FF fall outside the window.
        const bool inUmy = c >= 0xE001 && c <= 0xE0FE;
        const wchar_t shifted = inUmy ? static_cast<wchar_t>(c - 0xE000) : c;
        ASSERT_EQ(IsUmyLetter(c), inUmy && IsUlyLetter(shifted)) << std::hex << int(c);
        // Outside the window shifted equals c, so IsUlyOrUmyLower must agree with IsUlyLower on
        // plain code units as well.
        ASSERT_EQ(IsUlyOrUmyLower(c), IsUlyLower(shifted)) << std::hex << int(c);
    });
    EXPECT_TRUE(IsUlyLetter(L'v'));
    EXPECT_FALSE(IsUmyLetter(0xE000));
    EXPECT_FALSE(IsUmyLetter(0xE0FF));
    EXPECT_FALSE(IsUlyOrUmyLower(0xE0FF));
}

TEST(CaseMaps, LatinPairsRoundTripAndVIsLeftAlone)
{
    ForEachCodeUnit([](wchar_t c) {
        const wchar_t lower = UlyToLower(c);
        // A changed code unit must map back to itself, so upper and lower case form pairs and no
        // two letters share a partner.
        if (lower != c) {
            ASSERT_TRUE(IsUlyLower(lower)) << std::hex << int(c);
            ASSERT_EQ(UlyToUpper(lower), c) << std::hex << int(c);
        }
        const wchar_t upper = UlyToUpper(c);
        if (upper != c) {
            ASSERT_EQ(UlyToLower(upper), c) << std::hex << int(c);
        }
        // Only code units that are letters ever change.
        if (!IsUlyLetter(c)) {
            ASSERT_EQ(lower, c);
            ASSERT_EQ(upper, c);
        }
        const bool inUmy = c >= 0xE001 && c <= 0xE0FE;
        // UmyToLower must equal UlyToLower on the unit shifted down by 0xE000, then shifted back
        // up: 0xE041 becomes 0x41, then 0x61, then 0xE061.
        const wchar_t umyExpected = inUmy ? static_cast<wchar_t>(UlyToLower(static_cast<wchar_t>(c - 0xE000)) + 0xE000) : c;
        ASSERT_EQ(UmyToLower(c), umyExpected) << std::hex << int(c);
    });
    EXPECT_EQ(UlyToUpper(L'v'), L'v');
    EXPECT_EQ(UlyToLower(L'V'), L'V');
    EXPECT_EQ(UlyToLower(0x00C9), 0x00E9);
    EXPECT_EQ(UmyToLower(0xE041), 0xE061);
    EXPECT_EQ(UmyToLower(0xE056), 0xE056);  // UMY V stays
}

TEST(CaseMaps, CyrillicUpperCase)
{
    const struct { wchar_t in, out; } cases[] = {
        {0x0430, 0x0410}, {0x0445, 0x0425}, {0x0447, 0x0427}, {0x0448, 0x0428}, {0x044E, 0x042E},
        {0x044F, 0x042F}, {0x0493, 0x0492}, {0x0497, 0x0496}, {0x049B, 0x049A}, {0x04A3, 0x04A2},
        {0x04AF, 0x04AE}, {0x04BB, 0x04BA}, {0x04D9, 0x04D8}, {0x04E9, 0x04E8},
        // ц щ ъ ы ь э ё and upper-case letters stay as they are.
        {0x0446, 0x0446}, {0x0449, 0x0449}, {0x044A, 0x044A}, {0x044B, 0x044B}, {0x044C, 0x044C},
        {0x044D, 0x044D}, {0x0451, 0x0451}, {0x0410, 0x0410}, {L'a', L'a'},
    };
    for (const auto& c : cases) EXPECT_EQ(UsyToUpper(c.in), c.out) << std::hex << int(c.in);
}

TEST(ShapingTable, BuiltFromTheAlphabetAndNonJoinersRepeatTheirForms)
{
    BuildShapingTable();
    for (int row = 0; row < SHAPING_ROWS; ++row) {
        const LetterForms& f = ShapingTable[row];
        EXPECT_EQ(f.base, LETTER_FORMS[row].base);
        // When a letter does not join the next one, its initial shape must equal the isolated
        // shape and its medial shape the final one.
        if (!f.joinsNext) {
            EXPECT_EQ(f.initial, f.isolated) << row;
            EXPECT_EQ(f.medial, f.final) << row;
        }
    }
    for (int row : {1, 2, 9, 10, 11, 12, 25, 26, 27, 28, 29, 33}) EXPECT_EQ(ShapingTable[row].joinsNext, 0) << row;
    EXPECT_EQ(ShapingTable[0].isolated, 0xFE8B);  // hamza never takes its true isolated form
    EXPECT_EQ(ShapingTable[0].final, 0xFE8C);
}

TEST(UlyLetterTable, HoldsTheUlySpellings)
{
    const UlyLetterTable table;
    // Rows 7, 14, 15 and 20 have no ULY spelling and hold 0 in both cases.
    for (int i : {7, 14, 15, 20}) {
        EXPECT_EQ(table[i].lower, 0) << i;
        EXPECT_EQ(table[i].upper, 0) << i;
    }
    EXPECT_EQ(table[0].lower, L'\'');
    EXPECT_EQ(table[12].lower, L'j');
    EXPECT_EQ(table[30].upper, 0x00C9);
    // Every other row spells the letter that GetLatinLetterIndex reads back.
    for (int i = 1; i < 33; ++i) {
        // Row 12 is skipped here because its 'j' is checked on its own above.
        if (i == 7 || i == 12 || i == 14 || i == 15 || i == 20) continue;
        EXPECT_EQ(GetLatinLetterIndex(table[i].lower), i) << i;
        EXPECT_EQ(table[i].upper, UlyToUpper(table[i].lower)) << i;
    }
}

}  // namespace
