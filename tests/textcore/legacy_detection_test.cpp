#include "textcore/legacy_detection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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
    return DetectLegacyEncoding(data.data(), static_cast<unsigned>(bytes.size()));
}

// Counted a byte or two at a time, so that lead bytes end pieces.
int DetectInPieces(const Bytes& bytes, size_t most)
{
    LegacyCodeCounter counter;
    for (size_t at = 0, held = 0; at < bytes.size() && !counter.Ended();) {
        held = std::min(bytes.size() - at, held + most);
        const size_t taken = counter.Add(bytes.data() + at, held, at + held == bytes.size());
        at += taken;
        held -= taken;
    }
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

}  // namespace
