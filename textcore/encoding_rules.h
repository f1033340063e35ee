#pragma once
#include <cstddef>

// Byte rules of encodings that the system's converter reads loosely: it turns
// bytes that break them into some text without a word, which a Save then
// writes back as other bytes.

// Whether the bytes are UTF-7 as RFC 2152 has it: 7-bit bytes; each '+'
// followed by "-" or by a base64 run; each run's bits used up by its UTF-16
// units but for fewer than six, and those zero.
bool IsWellFormedUtf7(const unsigned char* bytes, size_t length);

// Whether the bytes are EUC-JP of the kind code page 20932 reads as meant:
// ASCII, pairs of bytes A1-FE, and 8E before a half-width katakana A1-DF.
// A JIS X 0212 character (8F and two bytes) is not among them: 20932 reads
// it as U+008F and another character.
bool IsReadableEucJp(const unsigned char* bytes, size_t length);
