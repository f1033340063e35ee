#include "textcore/legacy_codes.h"

#include <windows.h>

#include <array>

#include "textcore/shaping_table.h"

namespace {

// The rows of the decoding table: the single-byte codes, the four lead rows
// that carry codes of their own, and an empty row for every other lead.
enum LegacyRow { ROW_SINGLE, ROW_B0, ROW_B1, ROW_F9, ROW_FA, ROW_OTHER, LEGACY_ROWS };

struct LegacySign {
    uint16_t code;
    wchar_t ch;
};

// Signs and digits of the Weifang family.
constexpr LegacySign WEIFANG_SIGNS[] = {
    {0xB0A1, L'!'},    {0xB0A5, L'%'},    {0xB0A8, L'('},    {0xB0A9, L')'},    {0xB0AA, L'*'},
    {0xB0AB, L'+'},    {0xB0AC, 0x060C},  {0xB0AD, L'-'},    {0xB0EB, L'-'},    {0xB0F0, L'-'},
    {0xB0AE, L'.'},    {0xB0AF, 0x061F},  {0xB0BA, L':'},    {0xB0BB, 0x061B},  {0xB0BD, L'='},
    {0xB0EA, 0x2212},  {0xB0F2, L'<'},    {0xB0F3, L'>'},    {0xB0F4, 0x201D},  {0xB0F5, 0x201C},
    {0xB0F8, 0x00BB},  {0xB0F9, 0x00AB},  {0xB1AA, 0x00F7},  {0xB1B7, 0x2015},  {0xB1B8, 0x00D7},
    {0xB0BC, 0x0626},  {0xB0FC, 0x0626},  // hamza
};
constexpr uint16_t WEIFANG_DIGIT_ZERO = 0xB0B0;

// Signs and digits of the Boghda family.
constexpr LegacySign BOGHDA_SIGNS[] = {
    {0xF9EF, L'*'},    {0xF9FA, L'+'},    {0xF9FB, L'-'},    {0xFAEF, L'-'},    {0xFAF4, L'-'},
    {0xF9FC, 0x00F7},  {0xF9FD, 0x00D7},  {0xF9FE, L'='},    {0xFAEE, 0x2212},  {0xFAF0, 0x060C},
    {0xFAF1, L'.'},    {0xFAF2, 0x061B},  {0xFAF3, L':'},    {0xFAF5, L'!'},    {0xFAF6, 0x061F},
    {0xFAF7, L')'},    {0xFAF8, 0x00BB},  {0xFAF9, L'('},    {0xFAFA, 0x00AB},  {0xFAFB, L'>'},
    {0xFAFC, 0x201D},  {0xFAFD, L'<'},    {0xFAFE, 0x201C},
};
constexpr uint16_t BOGHDA_DIGIT_ZERO = 0xF9F0;

// Boghda letters from F9A1 on (and the same from FAA1 on), by letter index.
constexpr int BOGHDA_SINGLE_LETTERS[] = {1, 2, 25, 26, 27, 28};                    // F9A1-F9A6: a e o u ö ü
constexpr int BOGHDA_PAIRED_LETTERS[] = {30, 31, 3,  4,  5,  6,  7,  8,  13, 14,  // F9AB-F9D2, two codes each
                                         15, 16, 17, 18, 19, 20, 21, 22, 23, 32};  // é i b p t j ch x s sh gh f q k g ng l m n y
constexpr int BOGHDA_LATE_LETTERS[] = {9, 10, 11, 12, 29};                        // F9E7-F9EB: d r z zh w
constexpr int HAMZA = 0, LETTER_H = 24;

using LegacyTable = std::array<std::array<wchar_t, 256>, LEGACY_ROWS>;

constexpr int RowOf(uint16_t code)
{
    switch (code >> 8) {
    case 0x00: return ROW_SINGLE;
    case 0xB0: return ROW_B0;
    case 0xB1: return ROW_B1;
    case 0xF9: return ROW_F9;
    case 0xFA: return ROW_FA;
    default: return ROW_OTHER;
    }
}

constexpr void Put(LegacyTable& table, unsigned code, wchar_t ch) { table[RowOf(code)][code & 0xFF] = ch; }

// RowOf by table, so that decoding takes no branch on the row: the leads of a
// Uyghur file alternate too much for one to be predicted.
constexpr std::array<int8_t, 256> MakeRowOfLead()
{
    std::array<int8_t, 256> rows{};
    for (int lead = 0; lead < 256; ++lead) rows[lead] = static_cast<int8_t>(RowOf(static_cast<uint16_t>(lead << 8)));
    return rows;
}
constexpr auto ROW_OF_LEAD = MakeRowOfLead();

constexpr wchar_t Base(int letter) { return LETTER_FORMS[letter].base; }

constexpr LegacyTable MakeLegacyTable()
{
    LegacyTable table{};
    for (int c = 0; c < 256; ++c) table[ROW_SINGLE][c] = static_cast<wchar_t>(c);
    // Weifang: the letters' glyph codes, two rows for every letter and two more
    // for the letters that join a following one.
    for (int i = 1; i < LETTER_COUNT; ++i) {
        Put(table, 0xB0BE + i, Base(i));
        Put(table, 0xB1DE + i, Base(i));
        if (LETTER_FORMS[i].joinsNext) {
            Put(table, 0xB19E + i, Base(i));
            Put(table, 0xB1BE + i, Base(i));
        }
    }
    for (const LegacySign& s : WEIFANG_SIGNS) Put(table, s.code, s.ch);
    for (int d = 0; d < 10; ++d) Put(table, WEIFANG_DIGIT_ZERO + d, static_cast<wchar_t>(L'0' + d));

    // Boghda: the F9 and FA rows carry the same letters.
    for (unsigned lead : {0xF900u, 0xFA00u}) {
        for (int k = 0; k < 6; ++k) Put(table, lead + 0xA1 + k, Base(BOGHDA_SINGLE_LETTERS[k]));
        for (int k = 0; k < 20; ++k) {
            Put(table, lead + 0xAB + 2 * k, Base(BOGHDA_PAIRED_LETTERS[k]));
            Put(table, lead + 0xAC + 2 * k, Base(BOGHDA_PAIRED_LETTERS[k]));
        }
        Put(table, lead + 0xDF, Base(HAMZA));
        Put(table, lead + 0xE0, Base(HAMZA));
        Put(table, lead + 0xE1, Base(LETTER_H));
        Put(table, lead + 0xE2, Base(LETTER_H));
        for (int k = 0; k < 5; ++k) Put(table, lead + 0xE7 + k, Base(BOGHDA_LATE_LETTERS[k]));
    }
    for (const LegacySign& s : BOGHDA_SIGNS) Put(table, s.code, s.ch);
    for (int d = 0; d < 10; ++d) Put(table, BOGHDA_DIGIT_ZERO + d, static_cast<wchar_t>(L'0' + d));
    return table;
}

// 0 where the families define nothing (and for the NUL), so code page 936 decides.
constexpr LegacyTable LEGACY_TABLE = MakeLegacyTable();

// Conversions through code page 936 cost a system call each: a legacy file
// of many megabytes mixes in Chinese text, so each distinct code is converted
// once. No conversion gives 0, so 0 marks a code not yet converted.
wchar_t& CachedConversion(uint16_t code)
{
    static wchar_t converted[0x10000];
    return converted[code];
}

wchar_t ConvertByCodePage936(uint16_t code)
{
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    wchar_t out[2];
    const int units = MultiByteToWideChar(936, 0, bytes, 2, out, 2);
    return (units == 1 && out[0] != 0) ? out[0] : static_cast<wchar_t>(0xFFFD);
}

}  // namespace

wchar_t GbkToWide(uint16_t code)
{
    if (code < 0x100) return static_cast<wchar_t>(code);
    wchar_t& known = CachedConversion(code);
    if (!known) known = ConvertByCodePage936(code);
    return known;
}

wchar_t LegacyCodeToWide(uint16_t code)
{
    const wchar_t ch = LEGACY_TABLE[ROW_OF_LEAD[code >> 8]][code & 0xFF];
    return ch ? ch : GbkToWide(code);
}
