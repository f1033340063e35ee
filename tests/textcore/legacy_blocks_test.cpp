/*
 * Compares LegacyBlock's byte-range masks and BytesWithin with a byte-by-byte count, where bit i
 * of each mask stands for byte i of the block. Then it checks that PairLeadsOf and CodeStartsOf,
 * fed one block at a time with a trailFirst flag carried from block to block, mark the same code
 * starts as a plain left-to-right walk. The #error makes a 32-bit build without SSE2 fail to
 * compile.
 */
#include "textcore/legacy_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

// The 32-bit build is made for SSE2 like the 64-bit one; the plain forms are
// for processors the program is not built for.
#if defined(__i386__) && !defined(__SSE2__)
#error "the 32-bit build would take the plain scans: build it with -msse2"
#endif

namespace {

TEST(LegacyBlock, MarksTheBytesWithinARange)
{
    std::mt19937 random(64);
    unsigned char bytes[LEGACY_BLOCK_BYTES];
    const struct { unsigned char low, high; } ranges[] = {
        {0xA1, 0xFF}, {0x00, 0x00}, {0xFF, 0xFF}, {0x80, 0xA0}, {0x21, 0x7E}, {0xB0, 0xB1}, {0xF9, 0xF9}, {0x00, 0xFF},
    };
    for (int round = 0; round < 200; ++round) {
        // Bytes at the ranges' edges most of the time.
        for (unsigned char& b : bytes) {
            const auto& edge = ranges[random() % (sizeof ranges / sizeof ranges[0])];
            // near is the chosen edge plus -1, 0 or +1 and wraps when cast to a byte: 0x00 - 1
            // gives 0xFF and 0xFF + 1 gives 0x00. One byte in three is random instead.
            const unsigned near = (random() % 2 ? edge.low : edge.high) + random() % 3 - 1;
            b = static_cast<unsigned char>(random() % 3 == 0 ? random() : near);
        }
        const LegacyBlock block(bytes);
        for (const auto& r : ranges) {
            uint64_t expected = 0;
            for (size_t i = 0; i < LEGACY_BLOCK_BYTES; ++i)
                if (bytes[i] >= r.low && bytes[i] <= r.high) expected |= uint64_t{1} << i;
            ASSERT_EQ(block.Within(r.low, r.high), expected) << round << ": " << int(r.low) << "-" << int(r.high);
            ASSERT_EQ(BytesWithin(bytes, r.low, r.high), expected) << round << ": " << int(r.low) << "-" << int(r.high);
            // Equal is checked only where the range is a single byte, so it must match Within for
            // that value.
            if (r.low == r.high) {
                ASSERT_EQ(block.Equal(r.low), expected) << round << ": " << int(r.low);
            }
        }
    }
}

// Where the codes of a chain of blocks start, found a byte at a time.
std::vector<bool> StartsByteByByte(const std::vector<bool>& isLead)
{
    std::vector<bool> starts(isLead.size());
    for (size_t i = 0; i < isLead.size();) {
        starts[i] = true;
        // A lead takes the next byte as its trail whatever that byte is, so that byte is never a
        // start; a lead in the last place just steps past the end.
        i += isLead[i] ? 2 : 1;
    }
    return starts;
}

TEST(LegacyBlock, FindsTheCodesOfAChainOfBlocks)
{
    std::mt19937 random(1106);
    for (int round = 0; round < 2000; ++round) {
        // Runs of lead bytes of every length, at every place and across block ends.
        const int blocks = 1 + round % 4;
        std::vector<bool> isLead(static_cast<size_t>(blocks) * LEGACY_BLOCK_BYTES);
        // density runs from 0, no leads at all, to 7, about seven bytes in eight being leads.
        const unsigned density = random() % 8;
        for (size_t i = 0; i < isLead.size(); ++i) isLead[i] = random() % 8 < density;
        const std::vector<bool> expected = StartsByteByByte(isLead);

        bool trailFirst = false;
        for (int b = 0; b < blocks; ++b) {
            uint64_t leads = 0;
            for (size_t i = 0; i < LEGACY_BLOCK_BYTES; ++i)
                if (isLead[b * LEGACY_BLOCK_BYTES + i]) leads |= uint64_t{1} << i;
            // PairLeadsOf updates trailFirst for the next block, so the value it received is kept
            // in trailed for CodeStartsOf.
            const bool trailed = trailFirst;
            const uint64_t pairs = PairLeadsOf(leads, trailFirst);
            const uint64_t starts = CodeStartsOf(pairs, trailed);
            for (size_t i = 0; i < LEGACY_BLOCK_BYTES; ++i) {
                const size_t at = b * LEGACY_BLOCK_BYTES + i;
                ASSERT_EQ((starts >> i & 1) != 0, expected[at]) << round << ", byte " << at;
                // pairs must mark exactly the starts that are lead bytes.
                ASSERT_EQ((pairs >> i & 1) != 0, expected[at] && isLead[at]) << round << ", byte " << at;
            }
            const size_t next = (b + 1) * LEGACY_BLOCK_BYTES;
            if (next < isLead.size()) {
                // After a block, trailFirst must say that the next block opens with the trail of a
                // code that began in this one.
                ASSERT_EQ(trailFirst, !expected[next]) << round << ", block " << b;
            }
        }
    }
}

}  // namespace
