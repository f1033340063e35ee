#include "textcore/encoding_rules.h"

#include <cstdint>

namespace {

// The six bits of a base64 character, or -1.
int Base64Value(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsEucJpByte(unsigned char c) { return c >= 0xA1 && c <= 0xFE; }

}  // namespace

bool IsWellFormedUtf7(const unsigned char* bytes, size_t length)
{
    size_t i = 0;
    while (i < length) {
        const unsigned char c = bytes[i++];
        if (c >= 0x80) return false;
        if (c != '+') continue;
        if (i < length && bytes[i] == '-') {  // "+-" is the plus sign itself
            ++i;
            continue;
        }
        // A run of base64 characters: its bits make whole UTF-16 units,
        // and fewer than six zero bits are left over.
        uint32_t bits = 0, pending = 0;
        size_t characters = 0;
        for (int value; i < length && (value = Base64Value(bytes[i])) >= 0; ++i, ++characters) {
            pending = (pending << 6 | static_cast<uint32_t>(value)) & 0xFFFF;
            bits = (bits + 6) % 16;
        }
        if (characters == 0) return false;  // a '+' with nothing it shifts to
        if (bits >= 6 || (pending & ((1u << bits) - 1)) != 0) return false;
        if (i < length && bytes[i] == '-') ++i;  // the run's end, taken with it
    }
    return true;
}

bool IsReadableEucJp(const unsigned char* bytes, size_t length)
{
    size_t i = 0;
    while (i < length) {
        const unsigned char c = bytes[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (i + 1 >= length) return false;
        const unsigned char trail = bytes[i + 1];
        if (c == 0x8E ? trail < 0xA1 || trail > 0xDF : !IsEucJpByte(c) || !IsEucJpByte(trail)) return false;
        i += 2;
    }
    return true;
}
