/*
 * Checks GetMirrorChar, which maps a character to its mirrored partner and leaves all others as
 * they are. Named pairs are checked in both directions, characters just past the paired ranges
 * must stay put, and a sweep over every code unit confirms that mapping twice returns the start
 * and that exactly 159 pairs move.
 */
#include "textcore/mirror_char.h"

#include <gtest/gtest.h>

namespace {

TEST(GetMirrorChar, SwapsBothCharactersOfAPair)
{
    const struct { wchar_t c, mirrored; } cases[] = {
        {0x0028, 0x0029}, {0x0029, 0x0028}, {0xFF62, 0xFF63}, {0xFF63, 0xFF62}, {0x2A2D, 0x2A2E},
        {0x003C, 0x003E}, {0x00AB, 0x00BB}, {0x00BB, 0x00AB}, {0x2215, 0x29F5}, {0x29F5, 0x2215},
        {0x2264, 0x2265}, {0x228A, 0x228B}, {0x2983, 0x2984}, {0x298D, 0x2990}, {0x298E, 0x298F},
        {0x2ACD, 0x2ACE}, {0x2AD5, 0x2AD6}, {0x301A, 0x301B}, {0x22A6, 0x2ADE}, {0xFF1C, 0xFF1E},
    };
    for (const auto& c : cases) EXPECT_EQ(GetMirrorChar(c.c), c.mirrored) << std::hex << int(c.c);
}

TEST(GetMirrorChar, LeavesEverythingElseAlone)
{
    // Later additions to the mirroring property stay out, and the ranges'
    // pairing does not run over their ends.
    for (wchar_t c : {L'a', L'0', L' ', wchar_t(0x0627), wchar_t(0x0F3A), wchar_t(0x0F3D), wchar_t(0x2E02),
                      wchar_t(0xFE59), wchar_t(0xFE5E), wchar_t(0x226C), wchar_t(0x226D), wchar_t(0x2982),
                      wchar_t(0x2999), wchar_t(0x3012), wchar_t(0x3013), wchar_t(0xFFFF), wchar_t(0)})
        EXPECT_EQ(GetMirrorChar(c), c) << std::hex << int(c);
}

TEST(GetMirrorChar, IsAnInvolutionOverExactly159Pairs)
{
    int moved = 0;
    for (unsigned u = 0; u <= 0xFFFF; ++u) {
        const wchar_t c = static_cast<wchar_t>(u);
        const wchar_t m = GetMirrorChar(c);
        if (m == c) continue;
        ++moved;
        ASSERT_EQ(GetMirrorChar(m), c) << std::hex << u;
    }
    // Each pair is counted once from each end, hence 2 * 159 = 318 moved code units.
    EXPECT_EQ(moved, 2 * 159);
}

}  // namespace
