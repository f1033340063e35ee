#pragma once
#include <array>
#include <cstdint>

// The Cyrillic letters of Uyghur and what they become in Latin (ULY) and in
// the Arabic-based script, both cases in one row.

enum class ArabicKind : uint8_t {
    LETTERS,  // written as one or two Arabic letters
    COPIED,   // no Arabic letter: the character itself
    DROPPED,  // the soft and hard signs
};

struct CyrillicLetter {
    wchar_t capital, small;  // capital 0: the letter has no capital of its own here
    wchar_t latin[3];        // small ULY spelling; empty: dropped
    ArabicKind kind;
    wchar_t arabic[2];       // one or two Arabic letters
    bool vowel;              // written on a hamza at a word's start
};
inline constexpr CyrillicLetter CYRILLIC_LETTERS[] = {
    {0x0410, 0x0430, L"a", ArabicKind::LETTERS, {0x0627}, true},           // А
    {0x04D8, 0x04D9, L"e", ArabicKind::LETTERS, {0x06D5}, true},           // Ә
    {0x018F, 0x0259, L"e", ArabicKind::COPIED, {}, false},                  // Ə (Latin schwa)
    {0x0411, 0x0431, L"b", ArabicKind::LETTERS, {0x0628}, false},          // Б
    {0x0412, 0x0432, L"w", ArabicKind::LETTERS, {0x06CB}, false},          // В
    {0x0413, 0x0433, L"g", ArabicKind::LETTERS, {0x06AF}, false},          // Г
    {0x0492, 0x0493, L"gh", ArabicKind::LETTERS, {0x063A}, false},         // Ғ
    {0x0414, 0x0434, L"d", ArabicKind::LETTERS, {0x062F}, false},          // Д
    {0x0415, 0x0435, L"\u00E9", ArabicKind::LETTERS, {0x06D0}, true},      // Е
    {0x042D, 0x044D, L"\u00E9", ArabicKind::LETTERS, {0x06D0}, true},      // Э
    {0x0401, 0x0451, L"yo", ArabicKind::LETTERS, {0x064A, 0x0648}, false}, // Ё
    {0x0416, 0x0436, L"zh", ArabicKind::LETTERS, {0x0698}, false},         // Ж
    {0x0496, 0x0497, L"j", ArabicKind::LETTERS, {0x062C}, false},          // Җ
    {0x0417, 0x0437, L"z", ArabicKind::LETTERS, {0x0632}, false},          // З
    {0x0418, 0x0438, L"i", ArabicKind::LETTERS, {0x0649}, true},           // И
    {0x0406, 0x0456, L"i", ArabicKind::LETTERS, {0x0649}, false},          // І
    {0x042B, 0x044B, L"i", ArabicKind::LETTERS, {0x0649}, false},          // Ы
    {0x0419, 0x0439, L"y", ArabicKind::LETTERS, {0x064A}, false},          // Й
    {0x041A, 0x043A, L"k", ArabicKind::LETTERS, {0x0643}, false},          // К
    {0x049A, 0x049B, L"q", ArabicKind::LETTERS, {0x0642}, false},          // Қ
    {0x041B, 0x043B, L"l", ArabicKind::LETTERS, {0x0644}, false},          // Л
    {0x041C, 0x043C, L"m", ArabicKind::LETTERS, {0x0645}, false},          // М
    {0x041D, 0x043D, L"n", ArabicKind::LETTERS, {0x0646}, false},          // Н
    {0x04A2, 0x04A3, L"ng", ArabicKind::LETTERS, {0x06AD}, false},         // Ң
    {0x041E, 0x043E, L"o", ArabicKind::LETTERS, {0x0648}, true},           // О
    {0x04E8, 0x04E9, L"\u00F6", ArabicKind::LETTERS, {0x06C6}, true},      // Ө
    {0x040E, 0x045E, L"\u00F6", ArabicKind::LETTERS, {0x06C6}, true},      // Ў
    {0x041F, 0x043F, L"p", ArabicKind::LETTERS, {0x067E}, false},          // П
    {0x0420, 0x0440, L"r", ArabicKind::LETTERS, {0x0631}, false},          // Р
    {0x0421, 0x0441, L"s", ArabicKind::LETTERS, {0x0633}, false},          // С
    {0x0426, 0x0446, L"s", ArabicKind::LETTERS, {0x0633}, false},          // Ц
    {0x0422, 0x0442, L"t", ArabicKind::LETTERS, {0x062A}, false},          // Т
    {0x0423, 0x0443, L"u", ArabicKind::LETTERS, {0x06C7}, true},           // У
    {0x04B0, 0x04B1, L"u", ArabicKind::LETTERS, {0x06C7}, false},          // Ұ
    {0x04AE, 0x04AF, L"\u00FC", ArabicKind::LETTERS, {0x06C8}, true},      // Ү
    {0x0424, 0x0444, L"f", ArabicKind::LETTERS, {0x0641}, false},          // Ф
    {0x0425, 0x0445, L"x", ArabicKind::LETTERS, {0x062E}, false},          // Х
    {0x04BA, 0x04BB, L"h", ArabicKind::LETTERS, {0x06BE}, false},          // Һ
    {0x04B2, 0x04B3, L"h", ArabicKind::LETTERS, {0x06BE}, false},          // Ҳ
    {0x0427, 0x0447, L"ch", ArabicKind::LETTERS, {0x0686}, false},         // Ч
    {0x0428, 0x0448, L"sh", ArabicKind::LETTERS, {0x0634}, false},         // Ш
    {0x042E, 0x044E, L"yu", ArabicKind::LETTERS, {0x064A, 0x06C7}, false}, // Ю
    {0x042F, 0x044F, L"ya", ArabicKind::LETTERS, {0x064A, 0x0627}, false}, // Я
    {0, 0x044A, L"\u2019", ArabicKind::DROPPED, {}, false},                 // ъ (Ъ is copied)
    {0x042C, 0x044C, L"", ArabicKind::DROPPED, {}, false},                  // Ь
};
constexpr size_t CYRILLIC_LETTER_COUNT = sizeof(CYRILLIC_LETTERS) / sizeof(CYRILLIC_LETTERS[0]);

// Lookup of CYRILLIC_LETTERS by code unit in U+0400..U+04FF: the row plus one, 0 for none.
constexpr wchar_t CYRILLIC_FIRST = 0x0400, CYRILLIC_LAST = 0x04FF;
inline constexpr auto CYRILLIC_LOOKUP = [] {
    std::array<uint8_t, CYRILLIC_LAST - CYRILLIC_FIRST + 1> table{};
    for (size_t row = 0; row < CYRILLIC_LETTER_COUNT; ++row)
        for (wchar_t ch : {CYRILLIC_LETTERS[row].capital, CYRILLIC_LETTERS[row].small})
            if (ch >= CYRILLIC_FIRST && ch <= CYRILLIC_LAST) table[ch - CYRILLIC_FIRST] = static_cast<uint8_t>(row + 1);
    return table;
}();
inline constexpr const CyrillicLetter& SCHWA = CYRILLIC_LETTERS[2];

inline const CyrillicLetter* FindCyrillicLetter(wchar_t ch)
{
    if (ch >= CYRILLIC_FIRST && ch <= CYRILLIC_LAST) {
        const int row = CYRILLIC_LOOKUP[ch - CYRILLIC_FIRST];
        return row ? &CYRILLIC_LETTERS[row - 1] : nullptr;
    }
    if (ch == SCHWA.capital || ch == SCHWA.small) return &SCHWA;
    return nullptr;
}

inline bool IsCyrillicN(wchar_t ch) { return ch == 0x041D || ch == 0x043D; }
inline bool IsCyrillicG(wchar_t ch) { return ch == 0x0413 || ch == 0x0433; }
