#include "textcore/common_turkic.h"

#include <array>
#include <cstdint>

#include "textcore/code_unit_table.h"
#include "textcore/letters.h"
#include "textcore/shaping_table.h"
#include "textcore/tag_depth.h"
#include "textcore/uyghur_punctuation.h"

namespace {

constexpr wchar_t HAMZA = 0x0626;

// The OTY letter of each Uyghur letter, by letter index 0..32.
constexpr wchar_t OTY_LETTERS[LETTER_COUNT] = {
    HAMZA,   // 0 hamza
    L'a',    // 1 ا
    0x00E4,  // 2 ە ä
    L'b',    // 3 ب
    L'p',    // 4 پ
    L't',    // 5 ت
    L'c',    // 6 ج
    0x00E7,  // 7 چ ç
    L'x',    // 8 خ
    L'd',    // 9 د
    L'r',    // 10 ر
    L'z',    // 11 ز
    L'j',    // 12 ژ
    L's',    // 13 س
    0x015F,  // 14 ش ş
    0x011F,  // 15 غ ğ
    L'f',    // 16 ف
    L'q',    // 17 ق
    L'k',    // 18 ك
    L'g',    // 19 گ
    0x00F1,  // 20 ڭ ñ
    L'l',    // 21 ل
    L'm',    // 22 م
    L'n',    // 23 ن
    L'h',    // 24 ھ
    L'o',    // 25 و
    L'u',    // 26 ۇ
    0x00F6,  // 27 ۆ ö
    0x00FC,  // 28 ۈ ü
    L'w',    // 29 ۋ
    L'e',    // 30 ې
    0x0131,  // 31 ى ı (dotless)
    L'y',    // 32 ي
};

// The way back: both cases of each OTY letter, its letter index, and whether
// it is a vowel (which takes a hamza unless it follows a consonant).
struct OtyLetter {
    wchar_t upper, lower;
    int8_t letterIndex;
    bool vowel;
};
constexpr OtyLetter OTY_ALPHABET[] = {
    {L'A', L'a', 1, true},        {0x00C4, 0x00E4, 2, true},   {L'B', L'b', 3, false},
    {L'C', L'c', 6, false},       {0x00C7, 0x00E7, 7, false},  {L'D', L'd', 9, false},
    {L'E', L'e', 30, true},       {L'F', L'f', 16, false},     {L'G', L'g', 19, false},
    {0x011E, 0x011F, 15, false},  {L'H', L'h', 24, false},     {L'I', 0x0131, 31, true},
    {L'J', L'j', 12, false},      {L'K', L'k', 18, false},     {L'L', L'l', 21, false},
    {L'M', L'm', 22, false},      {L'N', L'n', 23, false},     {0x00D1, 0x00F1, 20, false},
    {L'O', L'o', 25, true},       {0x00D6, 0x00F6, 27, true},  {L'P', L'p', 4, false},
    {L'Q', L'q', 17, false},      {L'R', L'r', 10, false},     {L'S', L's', 13, false},
    {0x015E, 0x015F, 14, false},  {L'T', L't', 5, false},      {L'U', L'u', 26, true},
    {0x00DC, 0x00FC, 28, true},   {L'W', L'w', 29, false},     {L'X', L'x', 8, false},
    {L'Y', L'y', 32, false},      {L'Z', L'z', 11, false},
};

// Lookup of OTY_ALPHABET by code unit from 'A' to U+015F: the row plus one, 0 for none.
constexpr wchar_t OTY_FIRST = L'A', OTY_LAST = 0x015F;
constexpr auto OTY_LOOKUP = [] {
    std::array<uint8_t, OTY_LAST - OTY_FIRST + 1> table{};
    for (size_t row = 0; row < sizeof(OTY_ALPHABET) / sizeof(OTY_ALPHABET[0]); ++row) {
        table[OTY_ALPHABET[row].upper - OTY_FIRST] = static_cast<uint8_t>(row + 1);
        table[OTY_ALPHABET[row].lower - OTY_FIRST] = static_cast<uint8_t>(row + 1);
    }
    return table;
}();

const OtyLetter* FindOtyLetter(wchar_t ch)
{
    if (ch < OTY_FIRST || ch > OTY_LAST) return nullptr;
    const int row = OTY_LOOKUP[ch - OTY_FIRST];
    return row ? &OTY_ALPHABET[row - 1] : nullptr;
}

}  // namespace

wchar_t UeyToOtyChar(wchar_t ch)
{
    const int index = GetLetterIndex(ch);
    if (index >= 0 && index < LETTER_COUNT) return OTY_LETTERS[index];
    const wchar_t sign = LatinSignOf(ch);
    return sign ? sign : ch;
}

void UeyToOty(const wchar_t* source, wchar_t* destination)
{
    static const CodeUnitTable<wchar_t> otyOf([](wchar_t c) { return IsUyghurChar(c) ? UeyToOtyChar(c) : c; });
    wchar_t* out = destination;
    TagDepth tags;
    for (const wchar_t* p = source; *p; ++p) {
        const wchar_t ch = *p;
        if (tags.Skips(ch)) {
            *out++ = ch;
            continue;
        }
        // OTY has no hamza: the vowel alone is written.
        const wchar_t oty = otyOf[ch];
        if (oty != HAMZA) *out++ = oty;
    }
    *out = 0;
}

namespace {

// What an OTY code unit becomes outside tags, in one entry: its Arabic letter
// or sign (or itself) in the high half, and below it whether it is a vowel,
// whether a vowel after it is written on a hamza (it is no consonant), and
// whether the loop leaves it to the slow path (tag brackets and the NUL).
constexpr uint32_t OTY_VOWEL = 1, OTY_FREES_HAMZA = 2, OTY_SLOW = 4;

uint32_t ArabicOfOtyChar(wchar_t ch)
{
    if (const OtyLetter* letter = FindOtyLetter(ch)) {
        const uint32_t arabic = uint32_t(LETTER_FORMS[letter->letterIndex].base) << 16;
        return letter->vowel ? arabic | OTY_VOWEL | OTY_FREES_HAMZA : arabic;
    }
    const wchar_t sign = ArabicSignOf(ch);
    const uint32_t slow = ch == 0 || IsTagBracket(ch) ? OTY_SLOW : 0;
    return uint32_t(sign ? sign : ch) << 16 | OTY_FREES_HAMZA | slow;
}

}  // namespace

void OtyToUey(const wchar_t* source, wchar_t* destination)
{
    static const CodeUnitTable<uint32_t> arabicOf(ArabicOfOtyChar);
    const wchar_t* p = source;
    wchar_t* out = destination;
    uint32_t before = OTY_FREES_HAMZA;  // the entry of the character before
    // Writes one letter or sign; false for a character of the slow path.
    const auto step = [&](uint32_t entry) {
        if (entry & OTY_SLOW) return false;
        // A vowel that does not follow a consonant is written on a hamza: the
        // hamza is written always and kept only then.
        const uint32_t hamza = entry & before >> 1 & OTY_VOWEL;
        out[0] = HAMZA;
        out[hamza] = static_cast<wchar_t>(entry >> 16);
        out += hamza + 1;
        before = entry;
        return true;
    };
    for (;;) {
        // Two characters a round, for a speed that does not swing with where
        // the loop falls in the instruction cache.
        for (;; p += 2) {
            if (!step(arabicOf[p[0]])) break;
            if (!step(arabicOf[p[1]])) {
                ++p;
                break;
            }
        }
        if (!*p) break;
        // Tags are copied; a ">" outside them only itself.
        if (*p == L'<')
            p = CopyTag(p, out);
        else
            *out++ = *p++;
        before = OTY_FREES_HAMZA;
    }
    *out = 0;
}
