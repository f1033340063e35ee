/*
 * Turns one character into the form stored text keeps, by the letter index it has in the shaping
 * table; hamza-vowel ligatures, which carry two letters, are split through their own table.
 */
#include "textcore/letter_normalization.h"

#include "textcore/letters.h"
#include "textcore/shaping_table.h"

namespace {

// The vowel that follows the hamza in each hamza-vowel ligature U+FBEA..U+FBFB.
constexpr wchar_t HAMZA_LIGATURE_VOWELS[] = {
    0x0627, 0x0627,          // a
    0x06D5, 0x06D5,          // e
    0x0648, 0x0648,          // o
    0x06C7, 0x06C7,          // u
    0x06C6, 0x06C6,          // ö
    0x06C8, 0x06C8,          // ü
    0x06D0, 0x06D0, 0x06D0,  // é
    0x0649, 0x0649, 0x0649,  // i
};
// The range holds 0xFBFB - 0xFBEA + 1 = 18 ligatures, so c - 0xFBEA always indexes this table.
static_assert(sizeof(HAMZA_LIGATURE_VOWELS) / sizeof(wchar_t) == 0xFBFB - 0xFBEA + 1, "one vowel per ligature");

constexpr wchar_t HAMZA = 0x0626;
constexpr wchar_t LAM = 0x0644;
constexpr wchar_t ALEF = 0x0627;
constexpr wchar_t TATWEEL = 0x0640;

}  // namespace

int NormalizeLetter(wchar_t c, wchar_t out[2])
{
    if (c == TATWEEL) return 0;
    const int index = GetLetterIndex(c);
    // Tested ahead of the one-letter case, because lam-alef stands for two letters.
    if (index == LAM_ALEF_INDEX) {
        out[0] = LAM;
        out[1] = ALEF;
        return 2;
    }
    if (index >= 0) {
        out[0] = LETTER_FORMS[index].base;
        return 1;
    }
    if (c >= 0xFBEA && c <= 0xFBFB) {
        out[0] = HAMZA;
        out[1] = HAMZA_LIGATURE_VOWELS[c - 0xFBEA];
        return 2;
    }
    out[0] = c;
    return 1;
}
