/*
 * Runs the letter table's Arabic-script to Latin converters over fixed cases and compares each
 * whole output string with the expected text. The cases cover each letter's spelling, presentation
 * forms, the separator between letters that would otherwise read back as a digraph, and the hamza,
 * which is heard only inside a word. They also cover signs, copied tags and Latin, and sentence
 * capitals. Uly and ToUmy each wrap one table call for the harness. The UMY cases expect the same
 * small letters moved up, with no capitals.
 */
#include <gtest/gtest.h>

#include "conversion_harness.h"
#include "textcore/uly_letter_table.h"

namespace {

// One input in Arabic script and the exact text the converter must give for it.
struct Case {
    const wchar_t* source;
    const wchar_t* expected;
};

std::wstring Uly(const std::wstring& uey)
{
    return ConvertGuarded([](const wchar_t* s, wchar_t* d) { UlyLetterTable().UeyToUly(s, d); }, uey);
}

std::wstring ToUmy(const std::wstring& uey)
{
    return ConvertGuarded([](const wchar_t* s, wchar_t* d) { UlyLetterTable().UeyToUmy(s, d); }, uey);
}

TEST(UeyToUly, SpellsEveryLetter)
{
    const Case cases[] = {
        {L"ا ە ب پ ت ج چ خ د ر ز ژ س ش غ ف ق ك گ ڭ ل م ن ھ و ۇ ۆ ۈ ۋ ې ى ي",
         L"A e b p t j ch x d r z zh s sh gh f q k g ng l m n h o u ö ü w é i y"},
        {L"چاي", L"Chay"},
        {L"ژۇرنال", L"Zhurnal"},
        {L"ڭ", L"Ng"},
        {L"ئالما", L"Alma"},
        // Presentation forms read as their letters.
        {L"\uFE8D\uFEE0\uFEE4\uFE8E", L"Alma"},
        {L"\uFEEB\uFEEC", L"Hh"},
        {L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(Uly(c.source), c.expected) << c.source;
}

TEST(UeyToUly, WritesTheSeparatorWhereLettersWouldFormADigraph)
{
    // The separator appears only before g or gh after n, and before h after z, s, g or ng. So n
    // then h stays "Nh", and g, a, h stays "Gah". A blank drops the armed n, so the hamza between
    // blanks leaves two spaces.
    const Case cases[] = {
        {L"نگ", L"N’g"},
        {L"نغ", L"N’gh"},
        {L"سھ", L"S’h"},
        {L"زھ", L"Z’h"},
        {L"نھ", L"Nh"},
        {L"سشھ", L"Ssh’h"},  // the digraph leaves the armed s in place
        {L"ن ئ گ", L"N  g"}, // blanks disarm
        {L"ز<b>ھ", L"Z<b>’h"},  // tags leave the armed letter as it was
        // g before h would read back as gh.
        {L"گھ", L"G’h"},
        {L"ڭھ", L"Ng’h"},
        {L"نگھ", L"N’g’h"},
        {L"گاھ", L"Gah"},
        {L"گچھ", L"Gchh"},
    };
    for (const Case& c : cases) EXPECT_EQ(Uly(c.source), c.expected) << c.source;
}

// The hamza gives a separator only between a letter and a following character. At the text's end,
// or after a blank, digit or tatweel, it vanishes: "بئ" gives "B" but "بئ ت" gives "B’ t".
TEST(UeyToUly, HearsOnlyTheHamzaInsideAWord)
{
    const Case cases[] = {
        {L"سائەت", L"Sa’et"},
        {L"ئ", L""},
        {L"بئ", L"B"},
        {L"بئ ت", L"B’ t"},
        {L"ب ئا", L"B a"},
        {L"5ئا", L"5a"},
        {L"ـئا", L"-a"},
        {L"\uFE8Bا", L"A"},
        {L"ب\uFE8Cا", L"B’a"},
        {L"ب\uFE89", L"B\uFE89"},  // the isolated and final hamza forms are no letter
    };
    for (const Case& c : cases) EXPECT_EQ(Uly(c.source), c.expected) << c.source;
}

// Arabic inside angle brackets is copied as written. Latin text keeps its letters but still takes
// the sentence capital, so "abc" becomes "Abc".
TEST(UeyToUly, ConvertsSignsAndCopiesEverythingElse)
{
    const Case cases[] = {
        {L"ئا؟ ئا، ئا؛ ئاـئا", L"A? A, a; A-a"},
        {L"\uFEFB", L"\uFEFB"},
        {L"<b dir=\"rtl\">ب؟</b>", L"<b dir=\"rtl\">b?</b>"},
        {L"<p>ب</p> ،<ب>", L"<p>b</p> ,<ب>"},
        {L"ب abc XY", L"B abc XY"},
        {L"abc", L"Abc"},
    };
    for (const Case& c : cases) EXPECT_EQ(Uly(c.source), c.expected) << c.source;
}

// Only '.', '?' and ';' followed by a blank, and '\r', start a sentence; '!' and ':' do not. A
// tag's '<' or a '«' takes the pending capital, so the letter after it stays small.
TEST(UeyToUly, CapitalisesSentenceStarts)
{
    const Case cases[] = {
        {L"ئاي. ئۇ؟ بۇ؛ سەن، ئۇ", L"Ay. U? Bu; Sen, u"},
        {L"ئا! ئا: ئا", L"A! a: a"},
        {L"ئا.  ئا", L"A.  A"},
        {L"ئا.ئا", L"A.a"},
        {L"ئا\rئا\x8Dئا", L"A\rA\x8D" L"a"},
        {L"<b>ئا</b>", L"<b>a</b>"},
        {L"«ئا»", L"«a»"},
        {L"  شا. چا", L"  Sha. Cha"},
        {L"ئا\r\rڭا", L"A\r\rNga"},
    };
    for (const Case& c : cases) EXPECT_EQ(Uly(c.source), c.expected) << c.source;
}

// UMY keeps the tatweel and the lam-alef, and converts Arabic even between angle brackets.
TEST(UeyToUmy, WritesSmallUlyLettersMovedUp)
{
    const Case cases[] = {
        {L"سائەت", L"\uE073\uE061\u2019\uE065\uE074"},
        {L"چ", L"\uE063\uE068"},
        {L"ئالما؟ ، ؛", L"\uE061\uE06C\uE06D\uE061\uE03F \uE02C \uE03B"},
        {L"ـ", L"ـ"},
        {L"\uFEFB", L"\uFEFB"},
        {L"x <ب>", L"x <\uE062>"},  // no tag depth: markup is ASCII anyway
        {L"\r\x8D", L"\r\x8D"},
        {L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(ToUmy(c.source), c.expected) << c.source;
    // The second sentence stays small: UMY never capitalises.
    EXPECT_EQ(ToUmy(L"ئالما. ئۇ"), Umy(L"alma") + L". " + Umy(L"u"));
    EXPECT_EQ(ToUmy(L"نگ گھ ڭھ زھ"), Umy(L"n’g") + L" " + Umy(L"g’h") + L" " + Umy(L"ng’h") + L" " + Umy(L"z’h"));
}

}  // namespace
