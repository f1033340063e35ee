/*
 * Holds the code maps for text pasted from other Uyghur text systems. Two maps are short pair
 * lists searched in order; the two glyph maps list, per letter, the ASCII characters that stood
 * for it and are expanded at compile time into 128-entry tables indexed by code unit. Each public
 * function applies one map to one code unit and returns anything unlisted unchanged.
 */
#include "textcore/paste_maps.h"

#include <array>
#include <cstddef>

namespace {

struct CharMapping {
    wchar_t from, to;
};

// Each entry matches the pasted code only and a result is not mapped again, so 0x0649 becomes ü
// while 0x0639 becomes 0x0649 in the same pass.
constexpr CharMapping UYGHURSOFT_MAP[] = {
    {0x0638, 0x0626},  // hamza
    {0x0626, 0x06D0},  // é
    {0x0629, 0x06D5},  // e
    {0x0635, 0x067E},  // p
    {0x062D, 0x0686},  // ch
    {0x0622, 0x0698},  // zh
    {0x0624, 0x06CB},  // w
    {0x0636, 0x06AF},  // g
    {0x062B, 0x06AD},  // ng
    {0x0647, 0x06BE},  // h
    {0x0623, 0x06C6},  // ö
    {0x0630, 0x06C7},  // u
    {0x0649, 0x06C8},  // ü
    {0x0639, 0x0649},  // i
    {0x06CC, 0x0649},  // i
};

// 0x0626 becomes i here, where the UyghurSoft map makes it é.
constexpr CharMapping DULDUL_MAP[] = {
    {0x0638, 0x0626},  // hamza
    {0x0626, 0x0649},  // i
    {0x0629, 0x06D5},  // e
    {0x062B, 0x06AD},  // ng
    {0x0647, 0x06BE},  // h
    {0x0623, 0x06C6},  // ö
    {0x0630, 0x06C7},  // u
    {0x0625, 0x06C8},  // ü
    {0x0624, 0x06CB},  // w
    {0x0635, 0x06D0},  // é
};

// The glyph maps: every ASCII character of `from` stands for `to`.
struct GlyphMapping {
    // A NUL-ended string of characters below 128, each of which indexes the table.
    const char* from;
    wchar_t to;
};

constexpr GlyphMapping NOTEPAD_MAP[] = {
    {",", 0x060C},      {"?", 0x061F},      {"/W", 0x0626},     {"Af", 0x0627},     {"#<g", 0x06D5},
    {"Bb", 0x0628},     {"Pp", 0x067E},     {"Tt", 0x062A},     {"JZ[", 0x062C},    {"\\]q", 0x0686},
    {"H^_", 0x062E},    {"d", 0x062F},      {"r", 0x0631},      {"z", 0x0632},      {"D", 0x0698},
    {"s{", 0x0633},     {"&x|\x7F", 0x0634}, {"CX`c", 0x063A},  {"FRS", 0x0641},    {"OUj", 0x0642},
    {"Qk", 0x0643},     {"G", 0x06AF},      {"Ii", 0x06AD},     {"@l", 0x0644},     {"Mm", 0x0645},
    {"Nn", 0x0646},     {"Va", 0x06BE},     {"o", 0x0648},      {"u", 0x06C7},      {"K", 0x06C6},
    {"v", 0x06C8},      {"w", 0x06CB},      {"=Ee", 0x06D0},    {"h}~", 0x0649},    {"$>Yy", 0x064A},
    {"L", 0xFEFB},      // lam-alef ligature
};

constexpr GlyphMapping ILIKYURT_MAP[] = {
    {",", 0x060C},      {";", 0x061B},      {"?", 0x061F},      {"\"#", 0x0626},    {"&'", 0x0627},
    {"()", 0x06D5},     {"*+-[", 0x0628},   {"/01^", 0x067E},   {"234a", 0x062A},   {"5678", 0x062C},
    {"9:<=", 0x0686},   {">@AB", 0x062E},   {"C", 0x062F},      {"D", 0x0631},      {"E", 0x0632},
    {"F", 0x0698},      {"GHIJ", 0x0633},   {"KLMN", 0x0634},   {"OPQR", 0x063A},   {"STU", 0x0641},
    {"VWX", 0x0642},    {"\\]", 0x0643},    {"YZ", 0x06AF},     {"_`", 0x06AD},     {"bcd", 0x0644},
    {"efgh", 0x0645},   {"ijk", 0x0646},    {"lm", 0x06BE},     {"n", 0x0648},      {"o", 0x06C7},
    {"p", 0x06C6},      {"q", 0x06C8},      {"r", 0x06CB},      {"stuv", 0x06D0},   {"wxyz", 0x0649},
    {"{|}~", 0x064A},   {"$%", 0xFEFB},     // lam-alef ligature
};

using AsciiMap = std::array<wchar_t, 128>;

template <std::size_t N>
constexpr AsciiMap MakeAsciiMap(const GlyphMapping (&rows)[N])
{
    AsciiMap map{};
    // Identity first, so that ASCII that no row lists passes through.
    for (int c = 0; c < 128; ++c) map[c] = static_cast<wchar_t>(c);
    for (const GlyphMapping& row : rows)
        for (const char* p = row.from; *p; ++p) map[static_cast<unsigned char>(*p)] = row.to;
    return map;
}

constexpr AsciiMap NOTEPAD_LOOKUP = MakeAsciiMap(NOTEPAD_MAP);
constexpr AsciiMap ILIKYURT_LOOKUP = MakeAsciiMap(ILIKYURT_MAP);

template <std::size_t N>
wchar_t MapByRows(const CharMapping (&rows)[N], wchar_t ch)
{
    // The first row with a matching from wins; neither list repeats a from code.
    for (const CharMapping& row : rows)
        if (row.from == ch) return row.to;
    return ch;
}

// Code units from 128 up, the Arabic letters among them, lie outside the table and come back
// unchanged.
wchar_t MapAscii(const AsciiMap& map, wchar_t ch) { return ch < 128 ? map[ch] : ch; }

}  // namespace

wchar_t MapUyghurSoftChar(wchar_t ch) { return MapByRows(UYGHURSOFT_MAP, ch); }
wchar_t MapDuldulChar(wchar_t ch) { return MapByRows(DULDUL_MAP, ch); }
wchar_t MapNotepadGlyph(wchar_t ch) { return MapAscii(NOTEPAD_LOOKUP, ch); }
wchar_t MapIlikyurtGlyph(wchar_t ch) { return MapAscii(ILIKYURT_LOOKUP, ch); }
