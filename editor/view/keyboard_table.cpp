#include "editor/view/keyboard_table.h"

#include "textcore/shaping_table.h"

wchar_t KeyboardTable[KEYBOARD_TABLE_SIZE];

namespace {

// The letter keys: the letter index each types, upper and lower case.
struct LetterKey {
    char key;
    int upper;
    int lower;
};
constexpr LetterKey LETTER_KEYS[] = {
    {'A', 24, 24}, {'B', 3, 3},   {'C', 15, 15}, {'D', 12, 9},   {'E', 30, 30}, {'F', 16, 1},
    {'G', 19, 2},  {'H', 8, 31},  {'I', 20, 20}, {'J', 6, 17},   {'K', 27, 18}, {'L', LAM_ALEF_INDEX, 21},
    {'M', 22, 22}, {'N', 23, 23}, {'O', 25, 25}, {'P', 4, 4},    {'Q', 7, 7},   {'R', 10, 10},
    {'S', 13, 13}, {'T', 5, 5},   {'U', 26, 26}, {'V', 28, 28},  {'W', 29, 29}, {'X', 14, 14},
    {'Y', 32, 32}, {'Z', 11, 11},
};

// Punctuation keys that type something other than themselves.
struct SymbolKey {
    char key;
    wchar_t types;
};
constexpr SymbolKey SYMBOL_KEYS[] = {
    {',', 0x060C},  // Arabic comma
    {';', 0x061B},  // Arabic semicolon
    {'?', 0x061F},  // Arabic question mark
    {'<', 0x2039},
    {'>', 0x203A},
    {'\\', 0x2014},
    {'{', 0x00AB},
    {'|', 0x2026},
    {'}', 0x00BB},
};
constexpr int HAMZA_INDEX = 0;  // typed with "/"

wchar_t& EntryFor(char key) { return KeyboardTable[key - 0x20]; }

}  // namespace

void BuildKeyboardTable()
{
    for (wchar_t c = 0x20; c <= 0x7E; ++c) KeyboardTable[c - 0x20] = c;
    for (const LetterKey& k : LETTER_KEYS) {
        EntryFor(k.key) = ShapingTable[k.upper].base;
        EntryFor(static_cast<char>(k.key + ('a' - 'A'))) = ShapingTable[k.lower].base;
    }
    for (const SymbolKey& k : SYMBOL_KEYS) EntryFor(k.key) = k.types;
    EntryFor('/') = ShapingTable[HAMZA_INDEX].base;
}
