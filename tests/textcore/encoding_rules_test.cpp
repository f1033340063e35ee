#include "textcore/encoding_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

template <size_t N>
bool Utf7(const char (&bytes)[N])
{
    return IsWellFormedUtf7(reinterpret_cast<const unsigned char*>(bytes), N - 1);
}

template <size_t N>
bool EucJp(const char (&bytes)[N])
{
    return IsReadableEucJp(reinterpret_cast<const unsigned char*>(bytes), N - 1);
}

// The bits of a shift: sixteen for each unit, and fewer than six zero bits
// over, whatever ends the shift.
TEST(Utf7Rules, AShiftUsesUpItsBitsWithZeroPadding)
{
    EXPECT_TRUE(Utf7(""));
    EXPECT_TRUE(Utf7("plain text, no shift"));
    EXPECT_TRUE(Utf7("1 +- 1"));               // the plus sign itself
    EXPECT_TRUE(Utf7("+AGE-"));                // one unit, two zero bits over
    EXPECT_TRUE(Utf7("+AGEAYg-"));             // two units, four zero bits over
    EXPECT_TRUE(Utf7("+AGEAYgBj-"));           // three units, no bit over
    EXPECT_TRUE(Utf7("A+ImIDkQ."));            // ended by a character outside base64
    EXPECT_TRUE(Utf7("+2D3eAA-"));             // a surrogate pair
    EXPECT_TRUE(Utf7("+AGE"));                 // ended by the end of the text
    EXPECT_FALSE(Utf7("+AGF-"));               // padding bits not zero
    EXPECT_FALSE(Utf7("+AAAA-"));              // eight bits over: a unit cut short
    EXPECT_FALSE(Utf7("1+1=2"));               // six bits over
    EXPECT_FALSE(Utf7("a+ b"));                // a plus sign that shifts to nothing
    EXPECT_FALSE(Utf7("a+"));                  // and at the very end
    EXPECT_FALSE(Utf7("caf\xE9"));             // an eight-bit byte
}

TEST(EucJpRules, PairsOfA1ToFeAndHalfWidthKatakanaOnly)
{
    EXPECT_TRUE(EucJp("ascii"));
    EXPECT_TRUE(EucJp("\xB0\xA1\xFE\xFE"));
    EXPECT_TRUE(EucJp("\x8E\xA1\x8E\xDF"));
    EXPECT_FALSE(EucJp("\x8E\xE0"));           // no half-width katakana
    EXPECT_FALSE(EucJp("\xB3\x7B"));           // a lead byte before ASCII
    EXPECT_FALSE(EucJp("\x8F\xB0\xA1"));       // JIS X 0212, which 20932 does not read
    EXPECT_FALSE(EucJp("a\xB0"));              // a lead byte cut off at the end
    EXPECT_FALSE(EucJp("\xFF\xA1"));
    EXPECT_FALSE(EucJp("\xA0\xA1"));
}

}  // namespace
