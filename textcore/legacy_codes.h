#pragma once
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

// A code through code page 936; codes below 0x100 stand for themselves, and a
// pair that is not exactly one UTF-16 unit gives U+FFFD.
wchar_t GbkToWide(uint16_t code);

// A Boghda or Weifang code as its base letter, digit or sign; every code the
// families do not define through GbkToWide, codes below 0x100 unchanged.
wchar_t LegacyCodeToWide(uint16_t code);
