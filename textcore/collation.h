#pragma once

// Comparators in the form qsort hands them: each argument points to a pointer
// to a NUL-terminated wide string. Negative, 0 or positive as the first string
// sorts before, with or after the second; 0 only for identical strings, so
// every comparator is a strict weak ordering and equal strings sort together.
//
// Alphabet order (letter index), all shapes of a letter alike, with the
// non-letters below U+0626 before the letters and every other non-letter after
// them. Blanks and hyphens are passed over unless they are the only difference.

// A hamza before a vowel sorts just before that vowel; any other hamza after y.
int CompareUyghurStrings(const void* a, const void* b);
// A hamza before any letter sorts just before that letter; any other hamza first.
int CompareUyghurStringsHamzaBeforeLetter(const void* a, const void* b);
// Hamzas are passed over; then the shorter string first. Blanks and hyphens count.
int CompareUyghurStringsIgnoringHamza(const void* a, const void* b);
