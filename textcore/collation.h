#pragma once
#include <cstddef>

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

// The main pass of CompareUyghurStrings as a string of sort keys, one code
// unit each, written to `out` (room for wcslen(s) + 1) and NUL-terminated;
// returns its length. Compared in code-unit order, two strings' keys order
// them as CompareUyghurStrings does wherever they differ; where they are equal
// the strings differ at most in blanks, hyphens and letter shapes, and only
// the comparator orders them. Sorting many strings, each is read once this
// way instead of at every comparison.
size_t WriteUyghurSortKey(const wchar_t* s, wchar_t* out);
