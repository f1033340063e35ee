#pragma once
#include "textcore/shaping_table.h"

// The Arabic-script Uyghur keyboard: the letter each letter key types. The
// editor maps typed keys through it; the spelling library reads it to know
// which letters lie on neighbouring keys.

// A letter key and the letter indexes it types with and without Shift.
struct UyghurLetterKey {
    char key;   // the capital on the key
    int upper;  // with Shift; LAM_ALEF_INDEX on L types two letters
    int lower;
};
constexpr UyghurLetterKey UYGHUR_LETTER_KEYS[] = {
    {'A', 24, 24}, {'B', 3, 3},   {'C', 15, 15}, {'D', 12, 9},  {'E', 30, 30}, {'F', 16, 1},
    {'G', 19, 2},  {'H', 8, 31},  {'I', 20, 20}, {'J', 6, 17},  {'K', 27, 18}, {'L', LAM_ALEF_INDEX, 21},
    {'M', 22, 22}, {'N', 23, 23}, {'O', 25, 25}, {'P', 4, 4},   {'Q', 7, 7},   {'R', 10, 10},
    {'S', 13, 13}, {'T', 5, 5},   {'U', 26, 26}, {'V', 28, 28}, {'W', 29, 29}, {'X', 14, 14},
    {'Y', 32, 32}, {'Z', 11, 11},
};
// The hamza (letter 0) is typed with this key.
constexpr char UYGHUR_HAMZA_KEY = '/';
