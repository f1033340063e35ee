/*
 * Gives the mirrored partner of bracket-like characters from a table built at compile time. Pairs
 * are listed once, either singly or as ranges of neighbouring code points; MakeMirrorLookup
 * expands both lists into every pair in both directions and sorts by the looked-up character, and
 * GetMirrorChar searches that array after a range test that lets most text through at once.
 */
#include "textcore/mirror_char.h"

#include <algorithm>
#include <array>

namespace {

// Looking up first gives second; the lookup holds each pair once in each direction.
struct MirrorPair {
    wchar_t first, second;
};

// Single pairs, and ranges in which every pair is a code point and the next
// one, starting at `first` and stepping by two up to `last`.
constexpr MirrorPair SINGLE_PAIRS[] = {
    {0x0028, 0x0029}, {0x003C, 0x003E}, {0x005B, 0x005D}, {0x007B, 0x007D}, {0x00AB, 0x00BB},
    {0x2039, 0x203A}, {0x2045, 0x2046}, {0x207D, 0x207E}, {0x208D, 0x208E}, {0x2208, 0x220B},
    {0x2209, 0x220C}, {0x220A, 0x220D}, {0x2215, 0x29F5}, {0x223C, 0x223D}, {0x2243, 0x22CD},
    {0x2252, 0x2253}, {0x2254, 0x2255}, {0x228F, 0x2290}, {0x2291, 0x2292}, {0x2298, 0x29B8},
    {0x22A2, 0x22A3}, {0x22A6, 0x2ADE}, {0x22A8, 0x2AE4}, {0x22A9, 0x2AE3}, {0x22AB, 0x2AE5},
    {0x22C9, 0x22CA}, {0x22CB, 0x22CC}, {0x22D0, 0x22D1}, {0x22F0, 0x22F1}, {0x22F2, 0x22FA},
    {0x22F3, 0x22FB}, {0x22F4, 0x22FC}, {0x22F6, 0x22FD}, {0x22F7, 0x22FE}, {0x2308, 0x2309},
    {0x230A, 0x230B}, {0x2329, 0x232A}, {0x27D5, 0x27D6}, {0x27DD, 0x27DE}, {0x298D, 0x2990},
    {0x298E, 0x298F}, {0x29C0, 0x29C1}, {0x29C4, 0x29C5}, {0x29CF, 0x29D0}, {0x29D1, 0x29D2},
    {0x29D4, 0x29D5}, {0x29D8, 0x29D9}, {0x29DA, 0x29DB}, {0x29F8, 0x29F9}, {0x29FC, 0x29FD},
    {0x2A2B, 0x2A2C}, {0x2A2D, 0x2A2E}, {0x2A34, 0x2A35}, {0x2A3C, 0x2A3D}, {0x2A64, 0x2A65},
    {0x2A79, 0x2A7A}, {0x2A8B, 0x2A8C}, {0x2AA1, 0x2AA2}, {0x2AAF, 0x2AB0}, {0x2AB3, 0x2AB4},
    {0x2AEC, 0x2AED}, {0x2AF7, 0x2AF8}, {0x2AF9, 0x2AFA}, {0xFF08, 0xFF09}, {0xFF1C, 0xFF1E},
    {0xFF3B, 0xFF3D}, {0xFF5B, 0xFF5D}, {0xFF5F, 0xFF60}, {0xFF62, 0xFF63},
};

struct PairRange {
    wchar_t first, last;
};
// In each range, first pairs with first + 1, first + 2 with first + 3, and so on up to last.
constexpr PairRange NEIGHBOUR_PAIR_RANGES[] = {
    {0x2264, 0x226B}, {0x226E, 0x228B}, {0x22B0, 0x22B7}, {0x22D6, 0x22ED}, {0x2768, 0x2775},
    {0x27E2, 0x27EB}, {0x2983, 0x298C}, {0x2991, 0x2998}, {0x2A7D, 0x2A84}, {0x2A91, 0x2A9C},
    {0x2AA6, 0x2AAD}, {0x2ABB, 0x2AC6}, {0x2ACD, 0x2AD6}, {0x3008, 0x3011}, {0x3014, 0x301B},
};

constexpr int CountPairs()
{
    int count = static_cast<int>(sizeof SINGLE_PAIRS / sizeof SINGLE_PAIRS[0]);
    // A range holds (last - first + 1) / 2 pairs: 0x2264..0x226B has 8 code points, so 4 pairs.
    for (const PairRange& r : NEIGHBOUR_PAIR_RANGES) count += (r.last - r.first + 1) / 2;
    return count;
}

constexpr int MIRROR_PAIR_COUNT = CountPairs();
// Any edit to either list that changes the count stops the build here.
static_assert(MIRROR_PAIR_COUNT == 159, "the mirror map has 159 pairs");

// Both directions of every pair, sorted by the character looked up.
constexpr std::array<MirrorPair, 2 * MIRROR_PAIR_COUNT> MakeMirrorLookup()
{
    std::array<MirrorPair, 2 * MIRROR_PAIR_COUNT> lookup{};
    size_t n = 0;
    for (const MirrorPair& p : SINGLE_PAIRS) {
        lookup[n++] = {p.first, p.second};
        lookup[n++] = {p.second, p.first};
    }
    for (const PairRange& r : NEIGHBOUR_PAIR_RANGES) {
        // Stepping two at a time while c + 1 <= last yields exactly the pairs CountPairs counts,
        // so n ends at the array size.
        for (int c = r.first; c + 1 <= r.last; c += 2) {
            lookup[n++] = {static_cast<wchar_t>(c), static_cast<wchar_t>(c + 1)};
            lookup[n++] = {static_cast<wchar_t>(c + 1), static_cast<wchar_t>(c)};
        }
    }
    // An insertion sort written out works in a constant expression; its quadratic cost on 318
    // entries is paid at compile time.
    for (size_t i = 1; i < lookup.size(); ++i) {
        const MirrorPair moving = lookup[i];
        size_t j = i;
        for (; j > 0 && lookup[j - 1].first > moving.first; --j) lookup[j] = lookup[j - 1];
        lookup[j] = moving;
    }
    return lookup;
}

constexpr auto MIRROR_LOOKUP = MakeMirrorLookup();

}  // namespace

wchar_t GetMirrorChar(wchar_t ch)
{
    // Nearly every character of a line is a letter, a digit or a space: leave
    // those without a search.
    if (ch < 0x28 || (ch > 0xBB && ch < 0x2039) || (ch > 0x301B && ch < 0xFF08)) return ch;
    const auto* end = MIRROR_LOOKUP.data() + MIRROR_LOOKUP.size();
    // A code unit in the searched ranges with no partner, such as 'A' (0x41), lands on another
    // character and is returned as it is.
    const auto* found = std::lower_bound(MIRROR_LOOKUP.data(), end, ch,
                                         [](const MirrorPair& p, wchar_t c) { return p.first < c; });
    return (found != end && found->first == ch) ? found->second : ch;
}
