/*
 * Tests the three Uyghur string comparators, each a qsort-style callback that receives pointers to
 * `const wchar_t*` elements. `Compare` adapts two `std::wstring`s to that calling convention.
 * `ExpectAscending` checks every pair of a list in both directions. The last test builds seeded
 * random strings and checks, for each comparator, antisymmetry, zero exactly on equal strings, and
 * transitivity over all triples.
 */
#include "textcore/collation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Comparator = int (*)(const void*, const void*);

// The comparators dereference their arguments as pointers to string pointers, the way qsort passes
// elements of a `const wchar_t*` array. That is why this passes the addresses of two local
// pointers rather than the strings themselves.
int Compare(Comparator compare, const std::wstring& a, const std::wstring& b)
{
    const wchar_t* pa = a.c_str();
    const wchar_t* pb = b.c_str();
    return compare(&pa, &pb);
}

// Reduces a comparator result to -1, 0 or 1, so only its direction is compared: for example 7
// becomes 1 - 0 = 1. The comparators need not return unit values.
int Sign(int v) { return (v > 0) - (v < 0); }

// Each list is in ascending order: every string sorts before every later one.
void ExpectAscending(Comparator compare, const std::vector<std::wstring>& ordered)
{
    // Checks all n(n-1)/2 pairs, not just neighbours, so an order that holds locally but cycles
    // across the list still fails. Each pair is also checked reversed.
    for (size_t i = 0; i < ordered.size(); ++i) {
        for (size_t j = i + 1; j < ordered.size(); ++j) {
            EXPECT_LT(Compare(compare, ordered[i], ordered[j]), 0) << i << " before " << j;
            EXPECT_GT(Compare(compare, ordered[j], ordered[i]), 0) << j << " after " << i;
        }
    }
}

TEST(CompareUyghurStrings, FollowsTheAlphabetWithTheHamzaBeforeItsVowel)
{
    // Each case is a list in ascending order plus a description that SCOPED_TRACE attaches to any
    // failure.
    const struct { const char* what; std::vector<std::wstring> ordered; } cases[] = {
        {"hamza+a, a, b", {L"\u0626\u0627\u062A", L"\u0627\u062A", L"\u0628\u0627\u062A"}},
        {"hamza before e pairs with it", {L"\u0633\u0627\u0626\u06D5\u062A", L"\u0633\u0627\u0628"}},
        {"hamza before a consonant sorts after y", {L"\u0633\u064A", L"\u0633\u0626\u0628"}},
        {"lam-alef after y, lone hamza after lam-alef", {L"\u064A", L"\uFEFB", L"\u0626"}},
        {"hamza+o right before o, after h", {L"\u06BE", L"\u0626\u0648", L"\u0648"}},
        {"blank, then hyphen, then nothing", {L"a b", L"a-b", L"ab"}},
        {"a string that ends first sorts first", {L"\u0627", L"\u0627 ", L"\u0627\u0628"}},
        {"ASCII and Arabic signs before letters, other non-letters after",
         {L"1", L"\u060C", L"\u0627", L"\u06D5", L"\u0628", L"\u0640", L"\u0660", L"\uFFFD"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectAscending(CompareUyghurStrings, c.ordered);
    }
}

TEST(CompareUyghurStrings, TellsShapesApartOnlyByCodeUnit)
{
    // The two strings differ only in the first code unit: a plain letter in `base` and another
    // code unit for it in `shaped`. The expected result is that `base` sorts first, then the loop
    // checks that no other word falls between them.
    const std::wstring base = L"\u0628\u0627\u062A", shaped = L"\uFE91\u0627\u062A";
    EXPECT_LT(Compare(CompareUyghurStrings, base, shaped), 0);
    // A string must compare equal to itself, including one written with shaped code units.
    EXPECT_EQ(Compare(CompareUyghurStrings, shaped, shaped), 0);
    // No other word falls between two shapes of one word.
    for (const std::wstring& other : {std::wstring(L"\u0628\u0627"), std::wstring(L"\u0628\u0627\u062A\u0627"),
                                      std::wstring(L"\u0628\u0627 \u062A"), std::wstring(L"\u0628\u0627\u0628")})
        EXPECT_EQ(Sign(Compare(CompareUyghurStrings, base, other)), Sign(Compare(CompareUyghurStrings, shaped, other)));
}

TEST(CompareUyghurStringsHamzaBeforeLetter, PutsTheHamzaBeforeAnyLetter)
{
    // With this comparator, a hamza-led string sorts just before the bare letter it leads, for
    // letters and lam-alef alike.
    ExpectAscending(CompareUyghurStringsHamzaBeforeLetter,
                    {L"\u0626", L"\u0626\u0626", L"\u0626\u0627", L"\u0627", L"\u0626\u0628", L"\u0628",
                     L"\u0626\uFEFB", L"\uFEFB"});
}

TEST(CompareUyghurStringsIgnoringHamza, PassesOverHamzasThenTakesTheShorter)
{
    // Exact values are checked, not just signs. After the hamza is passed over, the letters match,
    // so the longer string, the one with the hamza, returns exactly 1.
    EXPECT_EQ(Compare(CompareUyghurStringsIgnoringHamza, L"\u0626\u0627", L"\u0627"), 1);
    EXPECT_EQ(Compare(CompareUyghurStringsIgnoringHamza, L"\u0627", L"\u0626\u0627"), -1);
    ExpectAscending(CompareUyghurStringsIgnoringHamza,
                    {L"a b", L"ab", L"\u0627", L"\u0627\u0626", L"\u0626\u0627\u0626", L"\u0628"});
}

// The comparators go to qsort, which needs a strict weak ordering: a cycle
// between letters and non-letters would leave lines unsorted.
TEST(Collation, EveryComparatorIsAStrictWeakOrdering)
{
    // The mix covers hamza, letters, shaped forms, lam-alef, blank, hyphen, ASCII, digits, signs,
    // tatweel and characters outside the Arabic block. This lets random strings exercise every
    // branch between letters and non-letters.
    const wchar_t alphabet[] = {0x0626, 0x0627, 0x06D5, 0x0628, 0x0648, 0x064A, 0xFEFB, 0xFE91, 0xFE8B, L' ',
                                L'-',   L'a',   L'1',   0x0660, 0x060C, 0x0640, 0x4E2D, 0xE061, 0x06D0, 0x0649};
    // A fixed seed makes the strings, and so any failing triple, the same on every run.
    std::mt19937 random(1102);
    std::vector<std::wstring> strings;
    for (int n = 0; n < 150; ++n) {
        // Lengths run from 0 to 4, so empty strings, duplicates and shared prefixes come up often.
        std::wstring s(random() % 5, L' ');
        for (auto& c : s) c = alphabet[random() % (sizeof alphabet / sizeof alphabet[0])];
        strings.push_back(s);
    }
    for (Comparator compare :
         {CompareUyghurStrings, CompareUyghurStringsHamzaBeforeLetter, CompareUyghurStringsIgnoringHamza}) {
        const size_t n = strings.size();
        // The 150 x 150 sign matrix is filled once per comparator, so the triple loop below only
        // reads it instead of comparing again.
        std::vector<int> sign(n * n);
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j) sign[i * n + j] = Sign(Compare(compare, strings[i], strings[j]));
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j) {
                ASSERT_EQ(sign[i * n + j], -sign[j * n + i]);
                // Zero must mean identical strings. Random duplicates must give 0, and strings
                // that differ only in shape must not.
                ASSERT_EQ(sign[i * n + j] == 0, strings[i] == strings[j]);
                // Only pairs where i sorts strictly before j go on to the transitivity check.
                // Antisymmetry above covers the mirrored pairs.
                if (sign[i * n + j] >= 0) continue;
                for (size_t k = 0; k < n; ++k) {
                    // If j sorts before k, then i must sort before k. Otherwise, when j is not
                    // before k, there is nothing to check.
                    const bool transitive = sign[j * n + k] >= 0 || sign[i * n + k] < 0;
                    ASSERT_TRUE(transitive) << i << ' ' << j << ' ' << k;
                }
            }
    }
}

}  // namespace
