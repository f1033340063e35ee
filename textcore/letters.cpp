/*
 * Classifies and case-maps Uyghur characters of the Arabic, Latin, UMY and Cyrillic alphabets.
 * Arabic letters resolve through two compile-time tables built from LETTER_FORMS, one per Unicode
 * block, each giving the first row that lists a code unit in any form; Latin letters resolve
 * through LATIN_LETTER_INDEX. The vowel and Uyghur-character tests build on GetLetterIndex, and
 * UMY code units are shifted down by UMY_OFFSET to reuse the ULY functions.
 */
#include "textcore/letters.h"

#include <array>

#include "textcore/shaping_table.h"

namespace {

// Arabic letters live in two blocks: the base letters in U+0600..U+06FF and
// their presentation forms in U+FB50..U+FEFF. One table per block keeps the
// lookup a single index.
constexpr wchar_t ARABIC_FIRST = 0x0600, ARABIC_LAST = 0x06FF;
constexpr wchar_t FORMS_FIRST = 0xFB50, FORMS_LAST = 0xFEFF;

template <wchar_t First, wchar_t Last>
constexpr std::array<int8_t, Last - First + 1> MakeLetterLookup()
{
    std::array<int8_t, Last - First + 1> table{};
    for (auto& entry : table) entry = -1;
    for (int row = 0; row < SHAPING_ROWS; ++row) {
        const LetterForms& f = LETTER_FORMS[row];
        const wchar_t forms[] = {f.base, f.isolated, f.initial, f.medial, f.final};
        // A code unit listed by two rows keeps the first, lower row, since an entry once set is no
        // longer below zero.
        for (wchar_t c : forms)
            if (c >= First && c <= Last && table[c - First] < 0) table[c - First] = static_cast<int8_t>(row);
    }
    return table;
}

constexpr auto ARABIC_LOOKUP = MakeLetterLookup<ARABIC_FIRST, ARABIC_LAST>();
constexpr auto FORMS_LOOKUP = [] {
    auto table = MakeLetterLookup<FORMS_FIRST, FORMS_LAST>();
    // Arabic heh's initial and medial shapes read as h.
    table[0xFEEB - FORMS_FIRST] = 24;
    table[0xFEEC - FORMS_FIRST] = 24;
    return table;
}();


bool IsHamzaVowelLigature(wchar_t ch) { return ch >= 0xFBEA && ch <= 0xFBFB; }

}  // namespace

LetterIndex GetLetterIndex(wchar_t ch)
{
    if (ch >= ARABIC_FIRST && ch <= ARABIC_LAST) return ARABIC_LOOKUP[ch - ARABIC_FIRST];
    if (ch >= FORMS_FIRST && ch <= FORMS_LAST) return FORMS_LOOKUP[ch - FORMS_FIRST];
    return -1;
}

LetterIndex GetLatinLetterIndex(wchar_t ch)
{
    // Unsigned wrap sends code units below 'A' past the table end, so one bound test rejects both
    // sides: '0' (0x30) gives 0xFFEF.
    const uint16_t offset = static_cast<uint16_t>(ch - L'A');
    if (offset >= LATIN_LETTER_INDEX_SIZE) return -1;
    return LATIN_LETTER_INDEX[offset];
}

bool IsUyghurChar(wchar_t ch)
{
    switch (ch) {
    case 0x0009: case 0x0020: case 0x060C: case 0x061B: case 0x061F: case 0x0640:
        return true;
    // Heh's initial and medial forms have the index of h, yet are not counted as Uyghur
    // characters.
    case 0xFEEB: case 0xFEEC:
        return false;
    default:
        return GetLetterIndex(ch) >= 0 || IsHamzaVowelLigature(ch);
    }
}

bool IsUyghurVowel(wchar_t ch)
{
    if (IsHamzaVowelLigature(ch)) return true;
    switch (GetLetterIndex(ch)) {
    // The indices of a, e, o, u, ö, ü, é and i, and 33, lam-alef.
    case 1: case 2: case 25: case 26: case 27: case 28: case 30: case 31: case 33:
        return true;
    default:
        return false;
    }
}

bool IsLatinVowel(wchar_t ch)
{
    switch (ch) {
    case 'A': case 'E': case 'I': case 'O': case 'U':
    case 'a': case 'e': case 'i': case 'o': case 'u':
    case 0x00C9: case 0x00D6: case 0x00DC: case 0x00E9: case 0x00F6: case 0x00FC:
        return true;
    default:
        return false;
    }
}

bool IsUlyLower(wchar_t ch)
{
    return (ch >= 'a' && ch <= 'u') || (ch >= 'w' && ch <= 'z') || ch == 0x00E9 || ch == 0x00F6 || ch == 0x00FC;
}

bool IsUlyOrUmyLower(wchar_t ch)
{
    if (IsUmyChar(ch)) ch = static_cast<wchar_t>(ch - UMY_OFFSET);
    return IsUlyLower(ch);
}

bool IsUlyLetter(wchar_t ch)
{
    // Clearing bit 0x20 folds lower case onto upper, e.g. é 0xE9 to É 0xC9, so one test covers
    // both cases.
    const wchar_t upper = static_cast<wchar_t>(ch & ~0x20);
    return (upper >= 'A' && upper <= 'Z') || upper == 0x00C9 || upper == 0x00D6 || upper == 0x00DC;
}

bool IsUmyLetter(wchar_t ch)
{
    if (!IsUmyChar(ch)) return false;
    return IsUlyLetter(static_cast<wchar_t>(ch - UMY_OFFSET));
}

wchar_t UlyToLower(wchar_t ch)
{
    // V stays as it is, as IsUlyLower leaves out v, so UlyToUpper maps back only what this lowers.
    if ((ch >= 'A' && ch <= 'U') || (ch >= 'W' && ch <= 'Z') || ch == 0x00C9 || ch == 0x00D6 || ch == 0x00DC)
        return static_cast<wchar_t>(ch + 0x20);
    return ch;
}

wchar_t UlyToUpper(wchar_t ch)
{
    if (IsUlyLower(ch)) return static_cast<wchar_t>(ch - 0x20);
    return ch;
}

wchar_t UmyToLower(wchar_t ch)
{
    if (!IsUmyChar(ch)) return ch;
    // Shift down to ULY, lower, shift back: 0xE041 ('A') gives 0xE061.
    return static_cast<wchar_t>(UlyToLower(static_cast<wchar_t>(ch - UMY_OFFSET)) + UMY_OFFSET);
}

wchar_t UsyToUpper(wchar_t ch)
{
    // Cyrillic lower case sits 0x20 above its capitals for а..х and four more letters; the
    // extended letters below sit one above.
    if (ch >= 0x0430 && ch <= 0x0445) return static_cast<wchar_t>(ch - 0x20);
    switch (ch) {
    case 0x0447: case 0x0448: case 0x044E: case 0x044F:
        return static_cast<wchar_t>(ch - 0x20);
    case 0x0493: case 0x0497: case 0x049B: case 0x04A3:
    case 0x04AF: case 0x04BB: case 0x04D9: case 0x04E9:
        return static_cast<wchar_t>(ch - 1);
    default:
        return ch;
    }
}
