/*
 * Fills the key table in steps, each overwriting earlier entries: every printable key first types
 * itself, then the letter keys, punctuation keys and the hamza key get their own characters.
 */
#include "editor/view/keyboard_table.h"

#include "textcore/shaping_table.h"
#include "textcore/uyghur_keyboard.h"

wchar_t KeyboardTable[KEYBOARD_TABLE_SIZE];

namespace {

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
constexpr int HAMZA_INDEX = 0;

// A key's entry is its code minus 0x20: '!' (0x21) is entry 1.
wchar_t& EntryFor(char key) { return KeyboardTable[key - 0x20]; }

}  // namespace

void BuildKeyboardTable()
{
    for (wchar_t c = 0x20; c <= 0x7E; ++c) KeyboardTable[c - 0x20] = c;
    for (const UyghurLetterKey& k : UYGHUR_LETTER_KEYS) {
        EntryFor(k.key) = ShapingTable[k.upper].base;
        // The lower-case key is the capital plus 'a' - 'A' (32): the entry for 'A' gets the upper
        // form, the one for 'a' the lower.
        EntryFor(static_cast<char>(k.key + ('a' - 'A'))) = ShapingTable[k.lower].base;
    }
    for (const SymbolKey& k : SYMBOL_KEYS) EntryFor(k.key) = k.types;
    EntryFor(UYGHUR_HAMZA_KEY) = ShapingTable[HAMZA_INDEX].base;
}
