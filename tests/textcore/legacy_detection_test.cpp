/*
 * Checks that DetectLegacyEncoding, run on a whole buffer, and LegacyCodeCounter, fed the same
 * bytes in pieces, give the same answer as a plain recount of the rules. Add returns how many
 * bytes of a piece it took, and the last flag marks the piece that reaches the end of the data.
 * Ended stops the feeding, as after a zero byte. Judge then turns the counts into a verdict for
 * any total length, so one counter can be judged at many lengths.
 */
#include "textcore/legacy_detection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "support/guard_buffer.h"
#include "textcore/legacy_codes.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Repeat(const Bytes& piece, int times)
{
    Bytes out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), piece.begin(), piece.end());
    return out;
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

int Detect(const Bytes& bytes)
{
    GuardBuffer<unsigned char> data(bytes.size());
    if (!bytes.empty()) std::memcpy(data.data(), bytes.data(), bytes.size());
    // A zero-length buffer is left unwritten, since there is nothing to copy.
    return DetectLegacyEncoding(data.data(), static_cast<unsigned>(bytes.size()));
}

// Counted a byte or two at a time, so that lead bytes end pieces.
int DetectInPieces(const Bytes& bytes, size_t most)
{
    LegacyCodeCounter counter;
    for (size_t at = 0, held = 0; at < bytes.size() && !counter.Ended();) {
        // Bytes the counter did not take stay held and are offered again together with the next
        // most bytes.
        held = std::min(bytes.size() - at, held + most);
        const size_t taken = counter.Add(bytes.data() + at, held, at + held == bytes.size());
        at += taken;
        held -= taken;
    }
    // Judged on the full length, including any bytes after a zero byte that were never counted.
    return counter.Judge(bytes.size());
}

TEST(DetectLegacyEncoding, RecognisesAFamilyThatMakesUpHalfTheBytes)
{
    const Bytes weifang = {0xB0, 0xBF}, weifangRow2 = {0xB1, 0xE5}, weifangWin = {0xB0, 0x3F};
    const Bytes boghda = {0xF9, 0xA1}, ascii = {'a'}, stray = {0x85};
    const struct { const char* what; Bytes bytes; int result; } cases[] = {
        {"only Weifang DOS codes", Repeat(weifang, 10) + Repeat(weifangRow2, 10), CP_WEIFANG_DOS},
        {"only Weifang Windows codes", Repeat(weifangWin, 10), CP_WEIFANG_WIN},
        {"only Boghda codes", Repeat(boghda, 10), CP_BOGHDA},
        {"as many Weifang DOS as Boghda bytes: Weifang is tested first", Repeat(weifang, 5) + Repeat(boghda, 5),
         CP_WEIFANG_DOS},
        {"Boghda exactly half", Repeat(boghda, 2) + Repeat(ascii, 4), CP_BOGHDA},
        {"Boghda just under half", Repeat(boghda, 2) + Repeat(ascii, 5), 0},
        {"stray bytes do not count", Repeat(boghda, 2) + Repeat(ascii, 4) + Repeat(stray, 20), CP_BOGHDA},
        {"plain ASCII", Repeat(ascii, 50), 0},
        {"no bytes", {}, 0},
        {"only stray bytes", Repeat(stray, 7), 0},
        {"codes after a zero byte are not read", Repeat(ascii, 2) + Bytes{0} + Repeat(weifang, 3), 0},
        {"the same without the zero", Repeat(ascii, 3) + Repeat(weifang, 3), CP_WEIFANG_DOS},
        {"a lead byte at the very end", Repeat(boghda, 3) + Bytes{0xF9}, CP_BOGHDA},
        {"Chinese text", Repeat({0xD6, 0xD0}, 10), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Detect(c.bytes), c.result) << c.what;
        EXPECT_EQ(DetectInPieces(c.bytes, 1), c.result) << c.what << ", a byte at a time";
        EXPECT_EQ(DetectInPieces(c.bytes, 3), c.result) << c.what << ", three bytes at a time";
    }
}

// The detector's counts taken rule by rule, a code at a time.
struct Counts {
    uint64_t stray = 0, boghda = 0, weifangDos = 0, weifangWin = 0;
};

Counts CountByTheRules(const Bytes& bytes)
{
    Counts counts;
    for (size_t i = 0; i < bytes.size();) {
        unsigned code = bytes[i++];
        // A byte above A0 is a lead and takes the next byte as its trail, or 0 when it ends the
        // data; a lead before a zero byte still makes a nonzero code.
        if (code > 0xA0) code = code << 8 | (i < bytes.size() ? bytes[i++] : 0);
        // Only a single zero byte gives code 0, and counting stops there.
        if (code == 0) break;
        // Clearing bit 8 folds row B1 onto row B0, so both Weifang rows count the same.
        const unsigned folded = code & 0xFEFF;
        if (code <= 0xA1A0) {
            // Single bytes from 80 to A0 are stray; two-byte codes up to A1A0 fall in this branch
            // and are counted nowhere.
            if (code >= 0x80 && code <= 0xA1) ++counts.stray;
        } else if (code >= 0xF9A1 && code <= 0xFBA0) {
            ++counts.boghda;
        } else if (folded >= 0xB0A1 && folded <= 0xB0FE) {
            ++counts.weifangDos;
        } else if (folded >= 0xB021 && folded <= 0xB07E) {
            ++counts.weifangWin;
        }
    }
    return counts;
}

int JudgeByTheRules(const Counts& counts, uint64_t length)
{
    const double nonStray = double(length) - double(counts.stray);
    if (nonStray <= 0) return 0;
    // Each code is two bytes, so a family wins when its bytes are at least half of the non-stray
    // bytes, tried in the order Weifang DOS, Weifang Windows, Boghda; for example 2 Boghda codes
    // in 8 bytes give 4/8 = 0.5, but in 9 bytes give 4/9, so 0.
    if (2.0 * double(counts.weifangDos) / nonStray >= 0.5) return CP_WEIFANG_DOS;
    if (2.0 * double(counts.weifangWin) / nonStray >= 0.5) return CP_WEIFANG_WIN;
    if (2.0 * double(counts.boghda) / nonStray >= 0.5) return CP_BOGHDA;
    return 0;
}

// The families' codes with trails at the edges of their ranges, other lead
// bytes, ASCII, stray bytes and now and then a zero byte.
Bytes RandomLegacyBytes(std::mt19937& random, size_t length, unsigned zeroOneIn)
{
    static const unsigned char leads[] = {0xF9, 0xFA, 0xFB, 0xB0, 0xB1, 0xA1, 0xD6, 0xFE, 0xFF};
    static const unsigned char trails[] = {0x00, 0x20, 0x21, 0x7E, 0x7F, 0xA0, 0xA1, 0xFE, 0xFF};
    Bytes bytes;
    while (bytes.size() < length) {
        // Half the draws are a lead and a trail, a quarter ASCII 20 to 7F or a stray byte 80 to
        // A0, and the rest a zero byte one time in zeroOneIn or else any nonzero byte.
        const unsigned r = random() % 8;
        if (r < 4) {
            bytes.push_back(leads[random() % sizeof leads]);
            bytes.push_back(static_cast<unsigned char>(random() % 2 ? trails[random() % sizeof trails] : random()));
        } else if (r < 6) {
            bytes.push_back(static_cast<unsigned char>(r == 4 ? 0x20 + random() % 0x60 : 0x80 + random() % 0x21));
        } else if (random() % zeroOneIn == 0) {
            bytes.push_back(0);
        } else {
            bytes.push_back(static_cast<unsigned char>(1 + random() % 255));
        }
    }
    // A pair added last can go one byte past length and is cut back, leaving a lead byte at the
    // end.
    bytes.resize(length);
    return bytes;
}

// Every length up to three times the stream's moves each family's share
// across one half, so that every count the counter took shows in its verdict.
TEST(DetectLegacyEncoding, CountsWhatTheRulesCountInPiecesOfAnySize)
{
    std::mt19937 random(1106);
    for (int round = 0; round < 400; ++round) {
        // Odd rounds seldom hold a zero byte, so they are usually counted to the end; even rounds
        // often stop early.
        const Bytes bytes = RandomLegacyBytes(random, random() % 1200, round % 2 ? 4000 : 60);
        const Counts expected = CountByTheRules(bytes);
        ASSERT_EQ(Detect(bytes), JudgeByTheRules(expected, bytes.size())) << round;
        LegacyCodeCounter counter;
        for (size_t at = 0, held = 0; at < bytes.size() && !counter.Ended();) {
            // Pieces grow by 1 to 160 bytes, so leads land at the ends of pieces of many sizes.
            held = std::min(bytes.size() - at, held + 1 + random() % 160);
            const size_t taken = counter.Add(bytes.data() + at, held, at + held == bytes.size());
            at += taken;
            held -= taken;
        }
        for (uint64_t length = 0; length <= 3 * bytes.size(); ++length)
            ASSERT_EQ(counter.Judge(length), JudgeByTheRules(expected, length)) << round << ", length " << length;
    }
}

}  // namespace
