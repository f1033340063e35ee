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

// Returned by DecodeUtf8 for bytes it does not decode.
constexpr size_t UTF8_NOT_DECODED = static_cast<size_t>(-1);

// Validates and decodes well-formed UTF-8 (no overlong form, no surrogate,
// nothing above U+10FFFF; zero bytes decode to zero units) in one pass,
// writing at most `room` units. Returns the units written, or
// UTF8_NOT_DECODED when the bytes are not well-formed or need more room; the
// caller then decodes them some other way.
size_t DecodeUtf8(const unsigned char* bytes, size_t length, wchar_t* out, size_t room);

// The bytes of the last sequence when it may run past the end of the data:
// a lead and the continuations after it, so that a reader taking the data a
// piece at a time can leave them to the next piece.
inline size_t CutSequenceLength(const unsigned char* bytes, size_t length)
{
    size_t cut = 0;
    while (cut < 3 && cut < length && (bytes[length - 1 - cut] & 0xC0) == 0x80) ++cut;
    return cut < length && bytes[length - 1 - cut] >= 0xC0 ? cut + 1 : 0;
}

// Writes `ch` as UTF-8 into `out` (room for UTF8_CHAR_MAX bytes) and returns
// the byte count. `next` is the code unit after `ch` (0 at the end): a high
// surrogate followed by a low one is written as one 4-byte sequence, and then
// both units are used; a surrogate without its partner is written as U+FFFD.
int EncodeUtf8Char(unsigned char* out, wchar_t ch, wchar_t next);

// Decodes one sequence from at most `length` bytes into `out` (room for two
// code units) and returns the bytes used: 1-3 give one unit, 4 a surrogate
// pair. 0 (out untouched) for a byte that cannot start a sequence or one cut
// off by the end; the caller then steps over that byte itself.
// Defined here so that a decoding loop inlines it: the loader's UTF-8 path
// runs it once per character of a whole file.
inline int DecodeUtf8Char(const unsigned char* in, unsigned length, wchar_t* out)
{
    if (length == 0) return 0;
    const unsigned b0 = in[0];
    // One- to three-byte sequences with room behind them are assembled without
    // a branch on their length: Uyghur text switches between ASCII spaces and
    // two-byte letters every few characters, too often to predict.
    if (length >= 3 && b0 < 0xF0 && (b0 < 0x80 || b0 >= 0xC0)) {
        const unsigned b1 = in[1] & 0x3F, b2 = in[2] & 0x3F;
        const int used = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : 3;
        const unsigned two = (b0 & 0x1F) << 6 | b1;
        const unsigned three = (b0 & 0x0F) << 12 | b1 << 6 | b2;
        out[0] = static_cast<wchar_t>(used == 1 ? b0 : used == 2 ? two : three);
        return used;
    }
    if (b0 < 0x80) {
        out[0] = static_cast<wchar_t>(b0);
        return 1;
    }
    if (b0 >= 0xC0 && b0 <= 0xDF) {
        if (length < 2) return 0;
        out[0] = static_cast<wchar_t>((b0 & 0x1F) << 6 | (in[1] & 0x3F));
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (length < 3) return 0;
        out[0] = static_cast<wchar_t>((b0 & 0x0F) << 12 | (in[1] & 0x3F) << 6 | (in[2] & 0x3F));
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (length < 4) return 0;
        const unsigned cp = (b0 & 0x07) << 18 | (in[1] & 0x3F) << 12 | (in[2] & 0x3F) << 6 | (in[3] & 0x3F);
        if (cp < 0x10000 || cp > 0x10FFFF) return 0;
        out[0] = static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
        out[1] = static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        return 4;
    }
    return 0;
}
