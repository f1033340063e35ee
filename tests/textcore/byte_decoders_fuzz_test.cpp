// Random bytes through every byte-level decoder and the detectors, each in a
// buffer that ends at a guard page: a read past the data faults at once.
#include <gtest/gtest.h>

#include <random>

#include "support/guard_buffer.h"
#include "textcore/legacy_codes.h"
#include "textcore/legacy_detection.h"
#include "textcore/utf8.h"

namespace {

// Runs every decoder over the data and returns how many code units they made,
// so each result is used.
size_t DecodeEverything(const unsigned char* data, unsigned length)
{
    size_t units = 0;
    units += CheckUtf8(data, length, false) + CheckUtf8(data, length, true);
    units += DetectLegacyEncoding(data, length) < 0;
    for (unsigned i = 0; i < length;) {
        wchar_t out[2];
        const int n = DecodeUtf8Char(data + i, length - i, out);
        EXPECT_LE(static_cast<unsigned>(n), length - i);
        i += n > 0 ? n : 1;
        units += n == 4 ? 2 : 1;
    }
    const unsigned char* end = data + length;
    for (const unsigned char* p = data; p < end;) {
        uint16_t code;
        p = ReadLegacyChar(p, end, &code);
        EXPECT_LE(p, end);
        units += LegacyCodeToWide(code) != 0;
    }
    return units;
}

// Bytes biased towards leads and trails, so the multi-byte paths are taken.
void FillRandom(std::mt19937& random, unsigned char* data, size_t length)
{
    static const unsigned char interesting[] = {0x00, 0x41, 0x80, 0xA0, 0xA1, 0xB0, 0xB1, 0xBF, 0xC0, 0xC1,
                                                0xC3, 0xD8, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xF9, 0xFA, 0xFF};
    for (size_t i = 0; i < length; ++i)
        data[i] = (random() & 1) ? interesting[random() % sizeof interesting] : static_cast<unsigned char>(random());
}

TEST(ByteDecoders, NeverReadPastShortData)
{
    std::mt19937 random(64);
    for (unsigned length = 0; length <= 64; ++length) {
        for (int round = 0; round < 200; ++round) {
            GuardBuffer<unsigned char> data(length);
            FillRandom(random, data.data(), length);
            DecodeEverything(data.data(), length);
        }
    }
}

TEST(ByteDecoders, NeverReadPastLargeFiles)
{
    std::mt19937 random(1 << 20);
    for (unsigned length : {4096u, 65537u, 300001u, 1u << 20}) {
        GuardBuffer<unsigned char> data(length);
        FillRandom(random, data.data(), length);
        EXPECT_GT(DecodeEverything(data.data(), length), 0u);
        // The same bytes with no zero among them, so the scans run to the end.
        for (unsigned i = 0; i < length; ++i)
            if (data[i] == 0) data[i] = 0xB0;
        EXPECT_GT(DecodeEverything(data.data(), length), 0u);
    }
}

}  // namespace
