#pragma once

// What each printable ASCII key types on the Arabic-script Uyghur keyboard:
// entry i is for the key whose character is U+0020 + i. Letter entries are
// base letters of the shaping table; capital L gives the lam-alef ligature,
// which typing stores as its two letters. The entry for U+007F stays 0.
constexpr int KEYBOARD_TABLE_SIZE = 96;
extern wchar_t KeyboardTable[KEYBOARD_TABLE_SIZE];

// Fills KeyboardTable; the shaping table must be built first.
void BuildKeyboardTable();
