// Words as the dictionary reads them: normalised like stored text.
#include "speller/spelled_word.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes the codes into a buffer one slot longer than SPELLED_WORD_MAX, so that a word cut to the
// maximum still fits with its terminator. The string is then read up to that NUL.
std::wstring Written(const SpelledWord& word)
{
    wchar_t text[SPELLED_WORD_MAX + 1];
    WriteSpelledWord(word.codes, word.length, text, SPELLED_WORD_MAX + 1);
    return text;
}

TEST(SpellWord, NormalisesLikeStoredTextAndSortsOutWhatItCannotJudge)
{
    // Each case gives the kind SpellWord must report and the text it keeps. A word it cannot judge
    // still keeps part of its text: the hyphen of "12-3", the letter before a digit, and the first
    // SPELLED_WORD_MAX letters of a word that is too long.
    const struct { const char* name; std::wstring word; WordKind kind; std::wstring spelled; } cases[] = {
        {"base letters", L"كىتاب", WordKind::Uyghur, L"كىتاب"},
        {"presentation forms", L"\xFEDB\xFBE9\xFE98\xFE8E\xFE8F", WordKind::Uyghur, L"كىتاب"},
        {"a tatweel", L"كىـتاب", WordKind::Uyghur, L"كىتاب"},
        {"lam-alef", L"\xFEFB\xFEE0", WordKind::Uyghur, L"لال"},
        {"a hamza-vowel ligature", L"\xFBEA", WordKind::Uyghur, L"ئا"},
        {"a hyphen", L"ئاق-قارا", WordKind::Uyghur, L"ئاق-قارا"},
        {"empty", L"", WordKind::NoLetters, L""},
        {"Latin", L"kitab", WordKind::NoLetters, L""},
        {"digits and a hyphen", L"12-3", WordKind::NoLetters, L"-"},
        {"a letter and a digit", L"ك1", WordKind::Foreign, L"ك"},
        {"a lone surrogate", std::wstring(L"ك") + wchar_t(0xD800), WordKind::Foreign, L"ك"},
        {"Arabic but not Uyghur", L"كأ", WordKind::Foreign, L"ك"},
        {"too long", std::wstring(1000, L'\x0628'), WordKind::Foreign, std::wstring(SPELLED_WORD_MAX, L'\x0628')},
    };
    for (const auto& c : cases) {
        const SpelledWord spelled = SpellWord(c.word.c_str());
        EXPECT_EQ(spelled.kind, c.kind) << c.name;
        EXPECT_EQ(Written(spelled), c.spelled) << c.name;
    }
    // A null pointer is taken as a word without letters.
    EXPECT_EQ(SpellWord(nullptr).kind, WordKind::NoLetters);
}

TEST(WriteSpelledWord, KeepsToTheBuffer)
{
    const SpelledWord spelled = SpellWord(L"كىتاب");
    // The buffer is filled with 1s so that the expected string proves a NUL went into small[3].
    // Four slots hold three letters and the terminator, and 3 is returned.
    wchar_t small[4] = {1, 1, 1, 1};
    EXPECT_EQ(WriteSpelledWord(spelled.codes, spelled.length, small, 4), 3);
    EXPECT_EQ(std::wstring(small), L"كىت");
    // A buffer of size zero gets nothing written, and 0 comes back.
    EXPECT_EQ(WriteSpelledWord(spelled.codes, spelled.length, small, 0), 0);
}

}  // namespace
