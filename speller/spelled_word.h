#pragma once
#include <cstdint>

// A word as the dictionary spells it: one code per base letter, 1..33 in
// alphabet order (letter index + 1), and HYPHEN_CODE for '-'.
using LetterCode = uint8_t;
constexpr LetterCode HYPHEN_CODE = 0;
constexpr int LETTER_CODE_COUNT = 33;
// Longer than any piece the editor hands over (50 characters, some of them
// lam-alef ligatures that normalise to two letters).
constexpr int SPELLED_WORD_MAX = 128;

enum class WordKind {
    NoLetters,  // nothing to judge: empty, Latin, digits, punctuation only
    Uyghur,     // letters and hyphens only
    Foreign,    // letters mixed with anything else, or too long
};

struct SpelledWord {
    WordKind kind = WordKind::NoLetters;
    int length = 0;
    LetterCode codes[SPELLED_WORD_MAX];
};

// Normalises `word` as stored text is normalised (presentation forms and
// ligatures to base letters, no tatweel) and spells it in codes. A null word
// reads as empty; reading stops after SPELLED_WORD_MAX + 1 characters.
SpelledWord SpellWord(const wchar_t* word);

// The code of a base letter, 0 for anything else.
LetterCode CodeOfBaseLetter(wchar_t c);

// Writes codes back as base letters ('-' for HYPHEN_CODE) with a NUL;
// `capacity` counts the NUL. Returns the characters written.
int WriteSpelledWord(const LetterCode* codes, int length, wchar_t* out, int capacity);
