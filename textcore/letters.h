#pragma once
#include <array>
#include <cstdint>

// Position of a Uyghur letter in alphabet order: 0 hamza ... 32 y,
// 33 lam-alef, -1 for no letter. The key of every per-letter table.
using LetterIndex = int;

// A UMY character is the ULY character U+0001..U+00FE moved up by this.
constexpr wchar_t UMY_OFFSET = 0xE000;
constexpr wchar_t UMY_FIRST = 0xE001;
constexpr wchar_t UMY_LAST = 0xE0FE;

constexpr int LATIN_LETTER_INDEX_SIZE = 287;

namespace detail {
constexpr std::array<int8_t, LATIN_LETTER_INDEX_SIZE> MakeLatinLetterIndex()
{
    std::array<int8_t, LATIN_LETTER_INDEX_SIZE> table{};
    for (auto& entry : table) entry = -1;
    const struct { wchar_t upper, lower; int8_t index; } rows[] = {
        {'A', 'a', 1},  {'B', 'b', 3},  {'D', 'd', 9},  {'E', 'e', 2},  {'F', 'f', 16},
        {'G', 'g', 19}, {'H', 'h', 24}, {'I', 'i', 31}, {'J', 'j', 6},  {'K', 'k', 18},
        {'L', 'l', 21}, {'M', 'm', 22}, {'N', 'n', 23}, {'O', 'o', 25}, {'P', 'p', 4},
        {'Q', 'q', 17}, {'R', 'r', 10}, {'S', 's', 13}, {'T', 't', 5},  {'U', 'u', 26},
        {'V', 'v', 29}, {'W', 'w', 29}, {'X', 'x', 8},  {'Y', 'y', 32}, {'Z', 'z', 11},
        {0x00C4, 0x00E4, 2},   // Ä
        {0x00C7, 0x00E7, 7},   // Ç
        {0x00C9, 0x00E9, 30},  // É
        {0x00D1, 0x00F1, 20},  // Ñ
        {0x00D6, 0x00F6, 27},  // Ö
        {0x00DC, 0x00FC, 28},  // Ü
        {0x011E, 0x011F, 15},  // Ğ
        {0x015E, 0x015F, 14},  // Ş
    };
    for (const auto& r : rows) {
        table[r.upper - 'A'] = r.index;
        table[r.lower - 'A'] = r.index;
    }
    return table;
}
}  // namespace detail

// Letter index of each code unit from 'A' (U+0041) to U+015F; -1 for no letter.
// Serves ULY and Common Turkic Latin alike: V and W both give w, Ä and E both e.
inline constexpr std::array<int8_t, LATIN_LETTER_INDEX_SIZE> LATIN_LETTER_INDEX = detail::MakeLatinLetterIndex();

// Letter index of an Arabic-script letter in its base or any presentation form.
LetterIndex GetLetterIndex(wchar_t ch);
// Letter index of a ULY / OTY Latin letter.
LetterIndex GetLatinLetterIndex(wchar_t ch);

bool IsUyghurChar(wchar_t ch);
bool IsUyghurVowel(wchar_t ch);
bool IsLatinVowel(wchar_t ch);
bool IsUlyLower(wchar_t ch);
bool IsUlyOrUmyLower(wchar_t ch);
bool IsUlyLetter(wchar_t ch);
bool IsUmyLetter(wchar_t ch);

wchar_t UlyToLower(wchar_t ch);
wchar_t UlyToUpper(wchar_t ch);
wchar_t UmyToLower(wchar_t ch);
wchar_t UsyToUpper(wchar_t ch);

inline bool IsUmyChar(wchar_t ch) { return ch >= UMY_FIRST && ch <= UMY_LAST; }
