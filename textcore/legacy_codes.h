#pragma once
#include <cstddef>
#include <cstdint>

#include "textcore/legacy_blocks.h"

// Encoding identifiers of the legacy Uyghur codes, beside the Windows code
// page numbers (and 0 for detection) that name every other encoding.
constexpr int CP_BOGHDA = -1;       // lead bytes F9 and FA, trail bytes A1-FE
constexpr int CP_WEIFANG_DOS = -2;  // lead bytes B0 and B1, trail bytes A1-FE
constexpr int CP_WEIFANG_WIN = -3;  // the Weifang DOS codes with the trail byte 0x80 lower

// Bytes above this lead a two-byte code in a legacy stream.
constexpr unsigned char LEGACY_LEAD_MIN = 0xA1;

// Reads one character of a legacy stream that ends at `end`: a byte above 0xA0
// and the byte after it form lead * 256 + trail, any other byte is a code by
// itself. A lead byte that is the last byte reads as lead * 256. Returns the
// position after the character; `in` must be before `end`.
inline const unsigned char* ReadLegacyChar(const unsigned char* in, const unsigned char* end, uint16_t* out)
{
    const unsigned char lead = *in++;
    if (lead < LEGACY_LEAD_MIN) {
        *out = lead;
        return in;
    }
    const unsigned char trail = in < end ? *in++ : 0;
    *out = static_cast<uint16_t>(lead << 8 | trail);
    return in;
}

// The code that begins at `at` when the byte after it is there too. Without
// a branch: whether a code of a legacy text has one byte or two is too
// irregular to be predicted.
inline uint16_t LegacyCodeAt(const unsigned char* at)
{
    const unsigned lead = at[0];
    const unsigned pair = 0u - static_cast<unsigned>(lead >= LEGACY_LEAD_MIN);  // all ones for two bytes
    return static_cast<uint16_t>(((lead << 8 | at[1]) & pair) | (lead & ~pair));
}

// Hands the codes of a piece of a legacy stream to visit(code) until the
// first zero code, which sets `ended`. Returns the bytes taken: all of them,
// except a lead byte that ends a piece that is not the `last`, which the next
// piece completes. Always inlined, so that what the visitor keeps of its
// own stays in registers.
template <typename Visit>
__attribute__((always_inline)) inline size_t ForEachLegacyCode(const unsigned char* bytes, size_t length, bool last,
                                                               bool& ended, Visit visit)
{
    const unsigned char* const end = bytes + length;
    const unsigned char* p = bytes;
    // A block at a time while the byte after the block is there as well, for
    // a code that the block's last byte begins.
    bool trailFirst = false;
    while (!ended && static_cast<size_t>(end - p) > LEGACY_BLOCK_BYTES) {
        const bool trailed = trailFirst;
        const uint64_t pairs = PairLeadsOf(LegacyBlock(p).Within(LEGACY_LEAD_MIN, 0xFF), trailFirst);
        for (uint64_t starts = CodeStartsOf(pairs, trailed); starts; starts &= starts - 1) {
            const unsigned char* const at = p + LowestBit(starts);
            const uint16_t code = LegacyCodeAt(at);
            if (code == 0) {
                ended = true;
                return static_cast<size_t>(at + 1 - bytes);
            }
            visit(code);
        }
        p += LEGACY_BLOCK_BYTES;
    }
    if (trailFirst) ++p;  // read with its lead in the last block
    // While a whole code is certain to be there, without a branch on its length.
    while (!ended && end - p >= 2) {
        const uint16_t code = LegacyCodeAt(p);
        p += 1 + (*p >= LEGACY_LEAD_MIN);
        if (code == 0)
            ended = true;
        else
            visit(code);
    }
    // The last byte: a code of one byte, or a lead that the next piece completes.
    if (!ended && p < end && (last || *p < LEGACY_LEAD_MIN)) {
        uint16_t code;
        p = ReadLegacyChar(p, end, &code);
        if (code == 0)
            ended = true;
        else
            visit(code);
    }
    return static_cast<size_t>(p - bytes);
}

// A code through code page 936; codes below 0x100 stand for themselves, and a
// pair that is not exactly one UTF-16 unit gives U+FFFD.
wchar_t GbkToWide(uint16_t code);

// A Boghda or Weifang code as its base letter, digit or sign; every code the
// families do not define through GbkToWide, codes below 0x100 unchanged.
wchar_t LegacyCodeToWide(uint16_t code);
