#pragma once
#include <cstddef>

// The longest sequence EncodeUtf8Char writes: a surrogate pair as one character.
constexpr int UTF8_CHAR_MAX = 4;

// Judges `length` bytes: 0 when they are not UTF-8 (a zero byte counts
// against them), 1 when they are all ASCII (also for none), 2 when they are
// UTF-8 with at least one multi-byte sequence. Pass `dataIsCut` when the bytes
// are the start of a longer file: a sequence cut off by the end then counts as
// valid; otherwise it makes them not UTF-8.
int CheckUtf8(const unsigned char* bytes, unsigned length, bool dataIsCut);

// Writes `ch` as UTF-8 into `out` (room for UTF8_CHAR_MAX bytes) and returns
// the byte count. `next` is the code unit after `ch` (0 at the end): a high
// surrogate followed by a low one is written as one 4-byte sequence, and then
// both units are used; a surrogate without its partner is written as U+FFFD.
int EncodeUtf8Char(unsigned char* out, wchar_t ch, wchar_t next);

// Decodes one sequence from at most `length` bytes into `out` (room for two
// code units) and returns the bytes used: 1-3 give one unit, 4 a surrogate
// pair. 0 (out untouched) for a byte that cannot start a sequence or one cut
// off by the end; the caller then steps over that byte itself.
int DecodeUtf8Char(const unsigned char* in, unsigned length, wchar_t* out);
