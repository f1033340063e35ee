#include "textcore/utf8_detection.h"

#include <cstring>

void Utf8Detector::Add(const unsigned char* bytes, size_t count)
{
    size_t i = 0;
    while (i < count) {
        if (due == 0) {
            // ASCII eight bytes at a time.
            while (count - i >= 8) {
                uint64_t word;
                std::memcpy(&word, bytes + i, sizeof word);
                if ((word & 0x8080808080808080ull) != 0) break;
                i += 8;
            }
            if (i == count) return;
        }
        const unsigned char b = bytes[i];
        if (due != 0) {
            if (b >= low && b <= high) {
                ++i;
                low = 0x80;
                high = 0xBF;
                if (--due == 0) ++wellFormed;
                continue;
            }
            // The sequence ends short of its continuations; the byte that
            // ended it starts the next.
            ++illFormed;
            due = 0;
        }
        ++i;
        if (b < 0x80) continue;
        // A continuation byte without a lead, C0, or F5-FF: ill-formed by itself.
        if (b < 0xC1 || b > 0xF4) {
            ++illFormed;
            continue;
        }
        due = b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        // No overlong three- or four-byte form, nothing above U+10FFFF.
        low = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
        high = b == 0xF4 ? 0x8F : 0xBF;
    }
}

bool Utf8Detector::IsUtf8WithFewFlaws() const
{
    return illFormed != 0 && wellFormed >= SEQUENCES_PER_FLAW * illFormed;
}
