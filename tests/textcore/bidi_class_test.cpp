/*
 * Checks the run-length table of bidi classes and the class that UBidiLine::GetClass gives for
 * chosen ranges of 16-bit code units. The first test reads the table directly. Each run must hold
 * at least one unit, have a class no higher than BIDI_ON and a zero third field, and differ in
 * class from the run before it. The other tests go through a fixture that checks every unit of a
 * range against one expected class. Those ranges cover classes held at older values, unlisted
 * units, common editor characters, and the surrogate, private-use and ideograph blocks.
 */
#include "textcore/bidi_class.h"

#include <gtest/gtest.h>

#include "textcore/bidi_line.h"

namespace {

// Neighbouring runs never share a class, so no two could merge. With the count held at 431 this is
// the shortest encoding. A sum of 65536 means the runs cover 0x0000 to 0xFFFF, each unit exactly
// once.
TEST(BidiClassRuns, AreTheShortestRunLengthFormOfTheWholeRange)
{
    long sum = 0;
    for (int i = 0; i < BIDI_CLASS_RUN_COUNT; ++i) {
        const BidiClassRun& run = BIDI_CLASS_RUNS[i];
        EXPECT_GE(run.count, 1) << i;
        EXPECT_LE(run.bidiClass, BIDI_ON) << i;
        EXPECT_EQ(run.zero, 0) << i;
        if (i > 0) {
            EXPECT_NE(run.bidiClass, BIDI_CLASS_RUNS[i - 1].bidiClass) << i;
        }
        sum += run.count;
    }
    EXPECT_EQ(BIDI_CLASS_RUN_COUNT, 431);
    EXPECT_EQ(sum, 65536);
}

// Owns one UBidiLine; ExpectRange checks both ends inclusively and reports any failing unit in
// hex.
class ClassTable : public ::testing::Test {
protected:
    void ExpectRange(unsigned first, unsigned last, BidiClass expected)
    {
        // The counter is unsigned rather than wchar_t, so a range ending at 0xFFFF steps to
        // 0x10000 and stops instead of wrapping.
        for (unsigned c = first; c <= last; ++c)
            EXPECT_EQ(bidi.GetClass(static_cast<wchar_t>(c)), expected) << std::hex << "U+" << c;
    }
    UBidiLine bidi;
};

TEST_F(ClassTable, KeepsTheOlderClassesWhereUnicodeChangedThemLater)
{
    const struct { unsigned first, last; BidiClass cls; } rows[] = {
        {0x0600, 0x0603, BIDI_AL}, {0x06DD, 0x06DD, BIDI_AL}, {0x06DE, 0x06DE, BIDI_NSM},
        {0x070F, 0x070F, BIDI_BN}, {0x1734, 0x1734, BIDI_NSM}, {0x1929, 0x192B, BIDI_NSM},
        {0x302E, 0x302F, BIDI_NSM}, {0x17B4, 0x17B5, BIDI_L},  {0x1885, 0x1886, BIDI_L},
        {0x180E, 0x180E, BIDI_WS}, {0x202F, 0x202F, BIDI_WS},  {0x207A, 0x207B, BIDI_ET},
        {0x208A, 0x208B, BIDI_ET}, {0x2212, 0x2212, BIDI_ET},  {0xFB29, 0xFB29, BIDI_ET},
        {0xFE62, 0xFE63, BIDI_ET}, {0xFF0B, 0xFF0B, BIDI_ET},  {0xFF0D, 0xFF0D, BIDI_ET},
        {0xFF0F, 0xFF0F, BIDI_ES}, {0x2132, 0x2132, BIDI_ON},
    };
    for (const auto& r : rows) ExpectRange(r.first, r.last, r.cls);
}

// Units between listed runs take the class of the run before them. For example, 0x0370 to 0x0373
// follow the marks before them as NSM.
TEST_F(ClassTable, GivesUnlistedCodeUnitsTheClassBeforeThem)
{
    const struct { unsigned first, last; BidiClass cls; } rows[] = {
        {0x0370, 0x0373, BIDI_NSM}, {0x058B, 0x0590, BIDI_ON}, {0x0604, 0x060B, BIDI_AL},
        {0x0620, 0x0620, BIDI_AL},  {0x063B, 0x063F, BIDI_AL}, {0x0750, 0x077F, BIDI_AL},
        {0x07B2, 0x0900, BIDI_AL},  {0x2064, 0x2069, BIDI_BN}, {0xFDC8, 0xFDEF, BIDI_AL},
        {0xFEFD, 0xFEFE, BIDI_AL},  {0xFF00, 0xFF00, BIDI_BN}, {0xFFEF, 0xFFF8, BIDI_ON},
        {0xFFFE, 0xFFFF, BIDI_ON},
    };
    for (const auto& r : rows) ExpectRange(r.first, r.last, r.cls);
}

// The Arabic comma is a common separator (CS), while the Arabic semicolon, question mark and
// tatweel are AL. 0x008D is a removed code (BN).
TEST_F(ClassTable, ClassifiesWhatTheEditorMeetsMost)
{
    const struct { unsigned first, last; BidiClass cls; } rows[] = {
        {0x0626, 0x063A, BIDI_AL}, {0x0641, 0x064A, BIDI_AL}, {0x06D5, 0x06D5, BIDI_AL},
        {0xFB50, 0xFBB1, BIDI_AL}, {0xFE70, 0xFE74, BIDI_AL}, {0xFE76, 0xFEFC, BIDI_AL},
        {'0', '9', BIDI_EN},       {0x0660, 0x0669, BIDI_AN}, {0x060C, 0x060C, BIDI_CS},
        {0x061B, 0x061B, BIDI_AL}, {0x061F, 0x061F, BIDI_AL}, {0x0640, 0x0640, BIDI_AL},
        {' ', ' ', BIDI_WS},       {'\t', '\t', BIDI_S},      {'\r', '\r', BIDI_B},
        {'\n', '\n', BIDI_B},      {'+', '+', BIDI_ES},       {'-', '-', BIDI_ES},
        {'.', '.', BIDI_CS},       {',', ',', BIDI_CS},       {':', ':', BIDI_CS},
        {'/', '/', BIDI_CS},       {'"', '"', BIDI_ON},       {'(', ')', BIDI_ON},
        {0x00AB, 0x00AB, BIDI_ON}, {0x00BB, 0x00BB, BIDI_ON}, {0x008D, 0x008D, BIDI_BN},
        {'A', 'Z', BIDI_L},        {0x202A, 0x202A, BIDI_LRE}, {0x202B, 0x202B, BIDI_RLE},
        {0x202C, 0x202C, BIDI_PDF}, {0x202D, 0x202D, BIDI_LRO}, {0x202E, 0x202E, BIDI_RLO},
        {0x05D0, 0x05EA, BIDI_R},  {0x064B, 0x0655, BIDI_NSM},
    };
    for (const auto& r : rows) ExpectRange(r.first, r.last, r.cls);
}

// Each of these blocks resolves to L.
TEST_F(ClassTable, TakesSurrogatesIdeographsAndPrivateUseAsLeftToRight)
{
    ExpectRange(0xD800, 0xDFFF, BIDI_L);
    ExpectRange(0xE000, 0xF8FF, BIDI_L);
    ExpectRange(0x4E00, 0x9FA5, BIDI_L);
    ExpectRange(0xAC00, 0xD7A3, BIDI_L);
}

}  // namespace
