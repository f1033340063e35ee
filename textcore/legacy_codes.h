#pragma once
#include <cstddef>
#include <cstdint>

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

// Hands the codes of a piece of a legacy stream to visit(code) until the
// first zero code, which sets `ended`. Returns the bytes taken: all of them,
// except a lead byte that ends a piece that is not the `last`, which the next
// piece completes.
template <typename Visit>
size_t ForEachLegacyCode(const unsigned char* bytes, size_t length, bool last, bool& ended, Visit visit)
{
    const unsigned char* const end = bytes + length;
    const unsigned char* p = bytes;
    // While a whole code is certain to be there, without a branch on its length.
    while (!ended && end - p >= 2) {
        const unsigned lead = p[0];
        const bool pair = lead >= LEGACY_LEAD_MIN;
        const uint16_t code = static_cast<uint16_t>(pair ? lead << 8 | p[1] : lead);
        p += 1 + pair;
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
