/*
 * Checks LegacyCodeToWide, which decodes codes of the Weifang rows B0 and B1 and the Boghda rows
 * F9 and FA to base letters and other characters. Codes it does not define go to GbkToWide, which
 * converts through code page 936 and gives U+FFFD for codes outside it. ReadLegacyChar reads one
 * code of one or two bytes without going past the end of the data.
 */
#include "textcore/legacy_codes.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "support/guard_buffer.h"
#include "textcore/letters.h"
#include "textcore/shaping_table.h"

namespace {

TEST(LegacyCodeToWide, DecodesTheNamedCodes)
{
    const struct { uint16_t code; wchar_t ch; } cases[] = {
        {0x0041, L'A'},   {0x00A0, 0x00A0}, {0xB0BF, 0x0627}, {0xB1FE, 0x064A}, {0xF9D1, 0x064A},
        {0xFAF7, L')'},   {0xB0A9, L')'},   {0xB0BC, 0x0626}, {0xB0FC, 0x0626}, {0xF9DF, 0x0626},
        {0xFAE0, 0x0626}, {0xF9A1, 0x0627}, {0xFAA6, 0x06C8}, {0xF9EB, 0x06CB}, {0xB0AC, 0x060C},
        {0xB0EA, 0x2212}, {0xB1B7, 0x2015}, {0xF9FD, 0x00D7}, {0xFAFE, 0x201C}, {0xB0F9, 0x00AB},
        {0xB0B0, L'0'},   {0xB0B9, L'9'},   {0xF9F0, L'0'},   {0xF9F9, L'9'},   {0xB1A1, 0x0628},
    };
    for (const auto& c : cases) EXPECT_EQ(LegacyCodeToWide(c.code), c.ch) << std::hex << c.code;
}

TEST(LegacyCodeToWide, LeavesLamAlefAndUndefinedCodesToCodePage936)
{
    for (uint16_t code : {0xB0BE, 0xB0FE, 0xF9AA, 0xFAAA, 0xB0A2, 0xB1A0, 0xF9EE, 0xFAFF, 0xD6D0}) {
        EXPECT_EQ(LegacyCodeToWide(code), GbkToWide(code)) << std::hex << code;
        // These fallback codes must not decode to any Uyghur letter.
        EXPECT_EQ(GetLetterIndex(LegacyCodeToWide(code)), -1) << std::hex << code;
    }
}

// Counts how many codes of a family's rows decode to each base letter.
std::map<wchar_t, int> LetterCodes(std::vector<unsigned> leads)
{
    std::map<wchar_t, int> counts;
    for (unsigned lead : leads)
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) ++counts[LegacyCodeToWide(uint16_t(lead << 8 | trail))];
    return counts;
}

TEST(LegacyCodeToWide, GivesEveryLetterTwoCodesAndFourWhenItJoins)
{
    const auto weifang = LetterCodes({0xB0, 0xB1});
    const auto boghda = LetterCodes({0xF9, 0xFA});
    // Letter 0 is skipped; U+0626 is counted on its own below because the two families give it
    // different numbers of codes.
    for (int i = 1; i < LETTER_COUNT; ++i) {
        const LetterForms& f = LETTER_FORMS[i];
        const int expected = f.joinsNext ? 4 : 2;
        EXPECT_EQ(weifang.at(f.base), expected) << "Weifang letter " << i;
        EXPECT_EQ(boghda.at(f.base), expected) << "Boghda letter " << i;
    }
    EXPECT_EQ(weifang.at(0x0626), 2);
    EXPECT_EQ(boghda.at(0x0626), 4);
    // Only base letters come out, never presentation forms.
    for (const auto* family : {&weifang, &boghda}) {
        for (const auto& entry : *family) {
            const bool letter = GetLetterIndex(entry.first) >= 0;
            EXPECT_TRUE(!letter || entry.first < 0x0700) << std::hex << int(entry.first);
        }
    }
}

TEST(GbkToWide, ConvertsThroughCodePage936)
{
    const struct { uint16_t code; wchar_t ch; } cases[] = {
        {0x0041, L'A'}, {0x007F, 0x007F}, {0xB0A1, 0x554A}, {0xD6D0, 0x4E2D}, {0xCEC4, 0x6587},
        {0xB9FA, 0x56FD}, {0xA1A1, 0x3000}, {0xA3A1, 0xFF01},
        {0xFFFF, 0xFFFD},  // not a character of the code page
    };
    for (const auto& c : cases) EXPECT_EQ(GbkToWide(c.code), c.ch) << std::hex << c.code;
}

TEST(ReadLegacyChar, ReadsOneOrTwoBytesWithinTheData)
{
    const struct { std::vector<unsigned char> bytes; uint16_t code; size_t used; } cases[] = {
        {{0x41, 0x42}, 0x41, 1},
        {{0xA0, 0xB0}, 0xA0, 1},
        {{0xA1, 0x42}, 0xA142, 2},
        {{0xB0, 0x00}, 0xB000, 2},  // the byte after a lead is its trail, whatever it is
        {{0xF9}, 0xF900, 1},        // a lead that is the last byte
    };
    for (const auto& c : cases) {
        // The buffer holds exactly the case's bytes, so a lead byte at the end has no byte after
        // it to read.
        GuardBuffer<unsigned char> data(c.bytes.size());
        std::memcpy(data.data(), c.bytes.data(), c.bytes.size());
        uint16_t code = 0;
        const unsigned char* next = ReadLegacyChar(data.data(), data.data() + c.bytes.size(), &code);
        EXPECT_EQ(code, c.code);
        // next - data gives the bytes used: 2 for a lead and its trail, 1 for a single byte or a
        // lead that ends the data.
        EXPECT_EQ(static_cast<size_t>(next - data.data()), c.used);
    }
}

}  // namespace
