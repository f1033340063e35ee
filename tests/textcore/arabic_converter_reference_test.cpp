// The converters from Arabic-script text against straightforward references
// that take each character through the rules one by one and find the
// sentence capitals in a second pass over what they wrote, on the converter
// benchmark's document and on seeded random texts of the characters that
// steer them.
#include <gtest/gtest.h>

#include <cwchar>
#include <random>
#include <string>

#include "bench/bench_support.h"
#include "conversion_harness.h"
#include "textcore/cyrillic.h"
#include "textcore/letters.h"
#include "textcore/shaping_table.h"
#include "textcore/uly_letter_table.h"

namespace {

constexpr wchar_t HAMZA = 0x0626, SEPARATOR = 0x2019;

// The letters by letter index, as ULY spells them; 33 is lam-alef, copied.
const wchar_t* const ULY_SPELLINGS[] = {
    L"",  L"a", L"e",  L"b",  L"p", L"t", L"j", L"ch", L"x", L"d", L"r", L"z",      L"zh",     L"s",  L"sh", L"gh", L"f",
    L"q", L"k", L"g",  L"ng", L"l", L"m", L"n", L"h",  L"o", L"u", L"ö", L"ü", L"w", L"é", L"i", L"y",
};
constexpr int LETTER_Z = 11, LETTER_S = 13, LETTER_GH = 15, LETTER_G = 19, LETTER_NG = 20, LETTER_N = 23,
              LETTER_H = 24;

bool IsDigraphOtherThanNg(int index) { return index == 7 || index == 12 || index == 14; }

void CapitaliseSentences(std::wstring& text, wchar_t (*toUpper)(wchar_t))
{
    enum { CAPITALISE, AFTER_STOP, NONE } state = CAPITALISE;
    for (wchar_t& ch : text) {
        if (state == CAPITALISE) ch = toUpper(ch);
        if (ch == L'.' || ch == L';' || ch == L'?')
            state = AFTER_STOP;
        else if (ch == L'\r')
            state = CAPITALISE;
        else if (ch == L' ')
            state = state == NONE ? NONE : CAPITALISE;
        else
            state = NONE;
    }
}

wchar_t LatinSign(wchar_t arabic, bool umy)
{
    switch (arabic) {
    case 0x061F: return umy ? 0xE03F : L'?';
    case 0x060C: return umy ? 0xE02C : L',';
    case 0x061B: return umy ? 0xE03B : L';';
    case 0x0640: return umy ? 0x0640 : L'-';
    default: return 0;
    }
}

// ULY, or for UMY the same small letters moved up, without tags or capitals.
std::wstring ReferenceUeyToLatin(const std::wstring& uey, bool umy)
{
    std::wstring out;
    Tags tags;
    // The separator goes between letters that would otherwise read back as a
    // digraph: n before g or gh, z or s before h (with ch, zh, sh and ng
    // between them or not), and g or ng before h.
    int armed = -1;  // the z, s or n last written
    bool afterG = false;
    for (size_t i = 0; i < uey.size(); ++i) {
        const wchar_t ch = uey[i];
        if (!umy && tags.Copies(ch)) {
            out += ch;
            continue;
        }
        const int index = LatinSign(ch, umy) ? -1 : GetLetterIndex(ch);
        if (index == 0) {
            // Heard only inside a word, and never at either end of the text.
            const bool afterLetter = i > 0 && GetLetterIndex(uey[i - 1]) >= 0 && !LatinSign(uey[i - 1], umy);
            if (afterLetter && i + 1 < uey.size()) out += SEPARATOR;
            continue;
        }
        if (index < 0 || index == LAM_ALEF_INDEX) {
            out += LatinSign(ch, umy) ? LatinSign(ch, umy) : ch;
            armed = -1;
            afterG = false;
            continue;
        }
        const bool separate = ((index == LETTER_G || index == LETTER_GH) && armed == LETTER_N) ||
                              (index == LETTER_H && (armed == LETTER_Z || armed == LETTER_S || afterG));
        if (separate) out += SEPARATOR;
        for (const wchar_t* spelled = ULY_SPELLINGS[index]; *spelled; ++spelled)
            out += umy ? static_cast<wchar_t>(*spelled + UMY_OFFSET) : *spelled;
        if (index == LETTER_Z || index == LETTER_S || index == LETTER_N)
            armed = index;
        else if (!IsDigraphOtherThanNg(index) && index != LETTER_NG)
            armed = -1;
        afterG = index == LETTER_G || index == LETTER_NG;
    }
    if (!umy) CapitaliseSentences(out, UlyToUpper);
    return out;
}

std::wstring ReferenceUeyToUsy(const std::wstring& uey)
{
    const auto usyOf = [](wchar_t c) { return IsUyghurChar(c) ? UeyToUsyChar(c) : c; };
    std::wstring out;
    Tags tags;
    for (size_t i = 0; i < uey.size(); ++i) {
        const wchar_t ch = uey[i];
        if (tags.Copies(ch)) {
            out += ch;
            continue;
        }
        const wchar_t usy = usyOf(ch);
        if (usy == L'й' && i + 1 < uey.size()) {
            // й takes the next character with it, whatever it is.
            const wchar_t next = UeyToUsyChar(uey[++i]);
            if (next == L'а')
                out += L'я';
            else if (next == L'у')
                out += L'ю';
            else
                out += next == HAMZA ? std::wstring(1, usy) : std::wstring{usy, next};
        } else if (usy != HAMZA) {
            out += usy;
        }
    }
    CapitaliseSentences(out, UsyToUpper);
    return out;
}

std::wstring ToUly(const std::wstring& uey)
{
    return Convert([](const wchar_t* s, wchar_t* d) { UlyLetterTable().UeyToUly(s, d); }, uey);
}
std::wstring ToUmy(const std::wstring& uey)
{
    return Convert([](const wchar_t* s, wchar_t* d) { UlyLetterTable().UeyToUmy(s, d); }, uey);
}

// Every letter in every form, the hamza's forms, the signs, and the
// characters that start, join or end words, sentences and tags.
std::wstring ArabicAlphabet()
{
    std::wstring alphabet = L"<>,;?.. \r\r\x8D\t1aZ\u00E9\u2019'\u00AB";
    for (const LetterForms& f : LETTER_FORMS) alphabet += {f.base, f.isolated, f.initial, f.medial, f.final};
    alphabet += {0xFEEB, 0xFEEC, 0xFE89, 0xFE8A, 0xFBEA, 0x060C, 0x061B, 0x061F, 0x0640, 0x0430, 0x0439};
    // The letters that arm, pair or take the separator come up more often.
    alphabet += L"\u0646\u06AF\u063A\u0632\u0633\u06BE\u06AD\u0686\u0698\u0634\u064A\u0627\u06C7\u0626\u0626";
    return alphabet;
}

TEST(ArabicConverterReference, ConvertersAgreeWithTheRulesOnTheBenchmarkDocument)
{
    const std::wstring uey = MakeUyghurDocument(3000);
    EXPECT_EQ(ToUly(uey), ReferenceUeyToLatin(uey, false));
    EXPECT_EQ(ToUmy(uey), ReferenceUeyToLatin(uey, true));
    EXPECT_EQ(Convert(UeyToUsy, uey), ReferenceUeyToUsy(uey));
}

TEST(ArabicConverterReference, ConvertersAgreeWithTheRulesCharacterByCharacter)
{
    const std::wstring alphabet = ArabicAlphabet();
    std::mt19937 random(1106);
    for (int input = 0; input < 30000; ++input) {
        std::wstring text(random() % 40, L' ');
        for (wchar_t& c : text) c = alphabet[random() % alphabet.size()];
        ASSERT_EQ(ToUly(text), ReferenceUeyToLatin(text, false)) << input;
        ASSERT_EQ(ToUmy(text), ReferenceUeyToLatin(text, true)) << input;
        ASSERT_EQ(Convert(UeyToUsy, text), ReferenceUeyToUsy(text)) << input;
    }
}

}  // namespace
