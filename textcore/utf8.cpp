#include "textcore/utf8.h"

#include <cstdint>
#include <cstring>

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

constexpr uint64_t HIGH_BITS = 0x8080808080808080ull;
constexpr uint64_t LOW_BITS = 0x0101010101010101ull;

// Eight ASCII bytes with no zero among them.
bool IsPlainAsciiWord(const unsigned char* p)
{
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const bool hasHighBit = (word & HIGH_BITS) != 0;
    const bool hasZero = ((word - LOW_BITS) & ~word & HIGH_BITS) != 0;
    return !hasHighBit && !hasZero;
}

// Length of the sequence a lead byte starts, 0 when it cannot lead. C1 is
// accepted as files of the older editor were; C0 and the four-byte leads
// above F4 are not.
int SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if (lead < 0xC1) return 0;  // continuation bytes and C0
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF5) return 4;
    return 0;
}

// The bounds of a sequence's second byte that keep it from being overlong or
// beyond U+10FFFF; the later bytes are plain continuations.
bool SecondByteFits(unsigned char lead, unsigned char second)
{
    if (lead == 0xE0) return second >= 0xA0 && second <= 0xBF;
    if (lead == 0xF0) return second >= 0x90 && second <= 0xBF;
    if (lead == 0xF4) return second >= 0x80 && second <= 0x8F;
    return IsContinuation(second);
}

}  // namespace

int CheckUtf8(const unsigned char* bytes, unsigned length, bool dataIsCut)
{
    bool asciiOnly = true;
    unsigned i = 0;
    while (i < length) {
        if (length - i >= 8 && IsPlainAsciiWord(bytes + i)) {
            i += 8;
            continue;
        }
        const unsigned char lead = bytes[i];
        if (lead == 0) return 0;
        const int need = SequenceLength(lead);
        if (need == 0) return 0;
        if (need == 1) {
            ++i;
            continue;
        }
        const unsigned available = length - i < unsigned(need) ? length - i : unsigned(need);
        if (available >= 2 && !SecondByteFits(lead, bytes[i + 1])) return 0;
        for (unsigned k = 2; k < available; ++k)
            if (!IsContinuation(bytes[i + k])) return 0;
        if (available < unsigned(need)) return dataIsCut ? 2 : 0;
        asciiOnly = false;
        i += need;
    }
    return asciiOnly ? 1 : 2;
}

int EncodeUtf8Char(unsigned char* out, wchar_t ch, wchar_t next)
{
    const unsigned c = static_cast<uint16_t>(ch);
    if (c < 0x80) {
        out[0] = static_cast<unsigned char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | c >> 6);
        out[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 2;
    }
    unsigned code = c;
    if (c >= 0xD800 && c <= 0xDFFF) {
        const unsigned n = static_cast<uint16_t>(next);
        if (c <= 0xDBFF && n >= 0xDC00 && n <= 0xDFFF) {
            const unsigned cp = 0x10000 + ((c - 0xD800) << 10) + (n - 0xDC00);
            out[0] = static_cast<unsigned char>(0xF0 | cp >> 18);
            out[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
            out[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            out[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
            return 4;
        }
        code = 0xFFFD;  // half a pair is no character
    }
    out[0] = static_cast<unsigned char>(0xE0 | code >> 12);
    out[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    return 3;
}

int DecodeUtf8Char(const unsigned char* in, unsigned length, wchar_t* out)
{
    if (length == 0) return 0;
    const unsigned b0 = in[0];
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
