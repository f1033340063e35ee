// The table-driven converter loops against straightforward references that
// take each character through the rules one by one, on seeded random texts
// made of the characters that steer them.
#include <gtest/gtest.h>

#include <cwchar>
#include <random>
#include <string>

#include "conversion_harness.h"
#include "textcore/common_turkic.h"
#include "textcore/cyrillic.h"
#include "textcore/cyrillic_letters.h"
#include "textcore/letters.h"

namespace {

// HAMZA is what the references write before a word-opening vowel. RIGHT_QUOTE is the one character
// that stays unshifted in UMY.
constexpr wchar_t HAMZA = 0x0626, RIGHT_QUOTE = 0x2019;

// Returns 0 for anything but the three Latin signs. Callers use that 0 both as "no Arabic
// counterpart" and as a condition.
wchar_t ArabicSign(wchar_t latin)
{
    switch (latin) {
    case L',': return 0x060C;
    case L';': return 0x061B;
    case L'?': return 0x061F;
    default: return 0;
    }
}

// Reference for USY to ULY or, with `umy`, to UMY. Tags are copied, and characters that are not
// Cyrillic letters pass through, except that under UMY the comma, semicolon and question mark move
// up by UMY_OFFSET. Each letter writes up to two Latin characters, and only the first takes the
// capital. For example, capital Ч spelled "ch" gives "Ch", which is why "ЧАЙ" becomes "ChAY".
std::wstring ReferenceUsyToLatin(const std::wstring& usy, bool umy)
{
    const auto latin = [umy](wchar_t c) {
        if (!umy || c == RIGHT_QUOTE) return c;
        return static_cast<wchar_t>(c + UMY_OFFSET);
    };
    std::wstring out;
    Tags tags;
    for (wchar_t ch : usy) {
        if (tags.Copies(ch)) {
            out += ch;
            continue;
        }
        const CyrillicLetter* letter = FindCyrillicLetter(ch);
        if (!letter) {
            out += (umy && ArabicSign(ch)) ? static_cast<wchar_t>(ch + UMY_OFFSET) : ch;
            continue;
        }
        // The loop stops at the first 0 entry. One-letter spellings therefore write one character,
        // and a letter whose spelling starts with 0 writes nothing.
        for (int i = 0; i < 2 && letter->latin[i]; ++i) {
            const wchar_t small = letter->latin[i];
            out += latin(i == 0 && ch == letter->capital ? UlyToUpper(small) : small);
        }
    }
    return out;
}

// Reference for USY to UEY. `inWord` says whether the last thing written belongs to a word, and a
// vowel gets a hamza only when it does not. Tags, signs, unknown characters and letters of other
// kinds all end the word.
std::wstring ReferenceUsyToUey(const std::wstring& usy)
{
    std::wstring out;
    Tags tags;
    bool inWord = false;
    for (size_t i = 0; i < usy.size(); ++i) {
        const wchar_t ch = usy[i];
        if (tags.Copies(ch)) {
            out += ch;
            inWord = false;
        } else if (IsCyrillicN(ch) && i + 1 < usy.size() && IsCyrillicG(usy[i + 1])) {
            out += wchar_t(0x06AD);
            ++i;
            inWord = true;
        } else if (ch == RIGHT_QUOTE) {
            out += HAMZA;
            inWord = true;
        } else if (const CyrillicLetter* letter = FindCyrillicLetter(ch); letter && letter->kind == ArabicKind::LETTERS) {
            if (letter->vowel && !inWord) out += HAMZA;
            // Zero entries in the letter's Arabic spelling are padding and are skipped.
            for (wchar_t arabic : letter->arabic)
                if (arabic) out += arabic;
            inWord = true;
        } else {
            // Unknown characters and COPIED letters are copied, with the three signs translated.
            // Any other kind writes nothing but still ends the word, so in "бьа" the ь disappears
            // and the а gets a hamza.
            if (!letter || letter->kind == ArabicKind::COPIED) out += ArabicSign(ch) ? ArabicSign(ch) : ch;
            inWord = false;
        }
    }
    return out;
}

// OTY letters in both cases and their Arabic letters; the vowels first.
const wchar_t OTY_VOWELS[] = L"AaÄäEeIıOoÖöUuÜü";
// Index-aligned with OTY_VOWELS: each capital and small pair maps to the same Arabic letter.
const wchar_t OTY_VOWELS_UEY[] = L"\u0627\u0627\u06D5\u06D5\u06D0\u06D0\u0649\u0649\u0648\u0648\u06C6\u06C6\u06C7\u06C7\u06C8\u06C8";
const wchar_t OTY_CONSONANTS[] = L"BbCcÇçDdFfGgĞğHhJjKkLlMmNnÑñPpQqRrSsŞşTtWwXxYyZz";
// Index-aligned with OTY_CONSONANTS in the same way: capital and small share one Arabic letter.
const wchar_t OTY_CONSONANTS_UEY[] =
    L"\u0628\u0628\u062C\u062C\u0686\u0686\u062F\u062F\u0641\u0641\u06AF\u06AF\u063A\u063A\u06BE\u06BE\u0698\u0698\u0643\u0643\u0644\u0644\u0645\u0645\u0646\u0646\u06AD\u06AD\u067E\u067E\u0642\u0642\u0631\u0631\u0633\u0633\u0634\u0634\u062A\u062A\u06CB\u06CB\u062E\u062E\u064A\u064A\u0632\u0632";

// Reference for OTY to UEY. `afterConsonant` is set only by a consonant, and a vowel gets a hamza
// whenever it is false. For example, "saet" gives s, a with no hamza, then a hamza before e,
// because e follows a vowel.
std::wstring ReferenceOtyToUey(const std::wstring& oty)
{
    const std::wstring vowels = OTY_VOWELS, consonants = OTY_CONSONANTS;
    std::wstring out;
    Tags tags;
    bool afterConsonant = false;
    for (wchar_t ch : oty) {
        const size_t vowel = vowels.find(ch), consonant = consonants.find(ch);
        if (tags.Copies(ch)) {
            out += ch;
            afterConsonant = false;
        } else if (vowel != std::wstring::npos) {
            // A hamza is written at text start and after a vowel, sign, blank, unknown character
            // or tag, since all of these clear `afterConsonant`.
            if (!afterConsonant) out += HAMZA;
            out += OTY_VOWELS_UEY[vowel];
            afterConsonant = false;
        } else if (consonant != std::wstring::npos) {
            out += OTY_CONSONANTS_UEY[consonant];
            afterConsonant = true;
        } else {
            out += ArabicSign(ch) ? ArabicSign(ch) : ch;
            afterConsonant = false;
        }
    }
    return out;
}

// The single Latin letters and their small and capital Cyrillic letters.
const wchar_t LATIN_SINGLES[] = L"abcdefghijklmnopqrstuwxyz\u00E9\u00F6\u00FC";
// Both strings are index-aligned with LATIN_SINGLES, so the letter's position picks its Cyrillic
// letter in either case. For example, c at index 2 gives с, which is why "ca" becomes "са".
const wchar_t USY_SMALL[] = L"абсдәфгһиҗклмнопқрстувхйзеөү";
const wchar_t USY_CAPITAL[] = L"АБСДӘФГҺИҖКЛМНОПҚРСТУВХЙЗЕӨҮ";

// ULY (or the UMY characters moved down) to Cyrillic, pair rules first.
std::wstring ReferenceLatinToUsy(const std::wstring& source, bool umy)
{
    // What a character reads as; 0 for a character these rules leave alone.
    const auto read = [&](size_t i) -> wchar_t {
        // Reading past the end gives 0, so a pair looked for at the end of the text never matches.
        if (i >= source.size()) return 0;
        const wchar_t c = source[i];
        if (!umy) return c;
        // Only U+E001 to U+E0FE are read as moved-down Latin characters. The block ends U+E000 and
        // U+E0FF, and any character that is not UMY except the right quote, read as 0 and are
        // copied. A genuine Latin h therefore never completes a UMY pair.
        if (c >= 0xE001 && c <= 0xE0FE) return static_cast<wchar_t>(c - UMY_OFFSET);
        return c == RIGHT_QUOTE ? c : 0;
    };
    const auto lower = [](wchar_t c) { return UlyToLower(c); };
    const std::wstring singles = LATIN_SINGLES;
    std::wstring out;
    Tags tags;
    for (size_t i = 0; i < source.size(); ++i) {
        if (!umy && tags.Copies(source[i])) {
            out += source[i];
            continue;
        }
        const wchar_t latin = read(i);
        if (latin == 0) {
            out += source[i];
            continue;
        }
        // A letter is capital when lowering changes it. A pair takes its case from its first
        // letter only, so "cHay" gives a small ч.
        const wchar_t small = lower(latin), next = lower(read(i + 1));
        const bool capital = small != latin;
        const auto pair = [&](const wchar_t* smallAndCapital) {
            out += smallAndCapital[capital ? 1 : 0];
            ++i;
        };
        // The h-digraphs are tried first. ng pairs only when no h follows, so "ngh" reads as n
        // then gh and gives "нғ". Every pair consumes the next character through ++i.
        if (next == L'h' && small == L'c') pair(L"чЧ");
        else if (next == L'h' && small == L'g') pair(L"ғҒ");
        else if (next == L'h' && small == L's') pair(L"шШ");
        else if (next == L'h' && small == L'z') pair(L"жЖ");
        else if (small == L'n' && next == L'g' && lower(read(i + 2)) != L'h') pair(L"ңҢ");
        else if (small == L'y' && next == L'a') pair(L"яЯ");
        else if (small == L'y' && next == L'u') pair(L"юЮ");
        else if (small == L'y' && next == L'o') pair(L"ёЁ");
        else if (singles.find(small) != std::wstring::npos)
            out += (capital ? USY_CAPITAL : USY_SMALL)[singles.find(small)];
        else
            out += latin == RIGHT_QUOTE ? wchar_t(0x044A) : latin;
    }
    return out;
}

std::wstring RandomText(std::mt19937& random, const std::wstring& alphabet)
{
    // Lengths run from 0 to 39, so the empty text is among the inputs.
    std::wstring text(random() % 40, L' ');
    for (wchar_t& c : text) c = alphabet[random() % alphabet.size()];
    return text;
}

// Every Cyrillic code unit the converters know of and some they do not, with
// the characters that start, join or end words and tags.
std::wstring CyrillicAlphabet()
{
    // Tag brackets, signs, blank, digit, a Latin letter, both quotes, schwa, an Arabic letter and
    // both line ends sit beside the letters, so every branch of the references and the converters
    // is reached.
    std::wstring alphabet = L"<>,;? .1a\u2019'\u018F\u0259\u0627\r\u008D";
    for (wchar_t c = 0x0400; c <= 0x04FF; ++c) alphabet += c;
    // Н and Г appear twice in the alphabet, making Н-Г pairs more frequent.
    alphabet += L"нНгГнг";  // pairs come up more often
    return alphabet;
}

TEST(ConverterReference, CyrillicConvertersAgreeWithTheRulesCharacterByCharacter)
{
    const std::wstring alphabet = CyrillicAlphabet();
    std::mt19937 random(1105);
    for (int input = 0; input < 20000; ++input) {
        const std::wstring text = RandomText(random, alphabet);
        // `Convert` uses plain buffers for speed. Each text goes to ULY, to UMY and to UEY, and
        // each output must match its reference exactly.
        ASSERT_EQ(Convert(UsyToUly, text), ReferenceUsyToLatin(text, false)) << input;
        ASSERT_EQ(Convert(UsyToUmy, text), ReferenceUsyToLatin(text, true)) << input;
        ASSERT_EQ(Convert(UsyToUey, text), ReferenceUsyToUey(text)) << input;
    }
}

TEST(ConverterReference, LatinToCyrillicAgreesWithTheRulesCharacterByCharacter)
{
    std::wstring alphabet = L"<>,;? .1\u2019'\r\u0430\u00E9\u00C9\u00F6\u00FCVvNnGgHhYyCcSsZzAaUuOo";
    for (wchar_t c = L'A'; c <= L'Z'; ++c) alphabet += {c, static_cast<wchar_t>(c + 0x20)};
    // UMY input mixes genuine ASCII, which must pass unchanged, with every ULY alphabet character
    // moved up.
    std::wstring umyAlphabet = L"<>,;? .1\u2019'\rnghyaE";
    for (wchar_t c : std::wstring(alphabet)) umyAlphabet += static_cast<wchar_t>(c + UMY_OFFSET);
    // U+E000 and U+E0FF lie just outside the range the reference moves down. U+E001 and U+E0FE are
    // the first and last characters inside it.
    umyAlphabet += {0xE000, 0xE0FF, 0xE001, 0xE0FE};
    std::mt19937 random(1103);
    for (int input = 0; input < 20000; ++input) {
        const std::wstring uly = RandomText(random, alphabet);
        ASSERT_EQ(Convert(UlyToUsy, uly), ReferenceLatinToUsy(uly, false)) << input;
        const std::wstring umy = RandomText(random, umyAlphabet);
        ASSERT_EQ(Convert(UmyToUsy, umy), ReferenceLatinToUsy(umy, true)) << input;
    }
}

TEST(ConverterReference, CommonTurkicToArabicAgreesWithTheRulesCharacterByCharacter)
{
    // Dotted i, capital dotted I, V, an Arabic letter and CR are no OTY letters, and they test the
    // copied branch and the hamza after a non-consonant.
    const std::wstring alphabet = std::wstring(OTY_VOWELS) + OTY_CONSONANTS + L"<>,;? .1i\u0130Vv\u0627\r";
    std::mt19937 random(1104);
    for (int input = 0; input < 20000; ++input) {
        const std::wstring text = RandomText(random, alphabet);
        ASSERT_EQ(Convert(OtyToUey, text), ReferenceOtyToUey(text)) << input;
    }
}

}  // namespace
