#include "editor/model/line_scans.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/model/text_buffer.h"
#include "support/guard_buffer.h"

namespace {

const wchar_t SB = 0x008D;  // soft break

TEST(LineScans, CountBothKindsOfBreakAndStopAtTheNul)
{
    GuardedString text(std::wstring(L"ab\rcd") + SB + L"e\r");
    uint32_t line = 9, column = 9;
    GetLineAndColumn(text.c_str(), 4, line, column);
    EXPECT_EQ(line, 1u);
    EXPECT_EQ(column, 1u);
    // Asking past the end stops at the NUL without reading beyond it.
    GetLineAndColumn(text.c_str(), 1000, line, column);
    EXPECT_EQ(line, 3u);
    EXPECT_EQ(column, 0u);
    EXPECT_EQ(CountLineBreaks(text.c_str()), 3u);
    EXPECT_EQ(GetLineStart(text.c_str(), 2), text.c_str() + 6);
    EXPECT_EQ(GetLineStart(text.c_str(), 3), text.c_str() + 8);
    EXPECT_EQ(GetLineStart(text.c_str(), 4), nullptr);
    EXPECT_EQ(LineLength(text.c_str() + 3), 2u);
}

// From every start, at every alignment: the stop is the next CR, soft
// break or the NUL, which is the last character before a guard page.
TEST(LineScans, LineLengthStopsAtEitherBreakOrTheNulFromAnyStart)
{
    std::wstring text;
    for (int i = 0; i < 300; ++i) text += i % 37 == 5 ? L'\r' : i % 53 == 7 ? SB : static_cast<wchar_t>(0x0627 + i % 20);
    text += std::wstring(70, L'x');  // a last line longer than a block, ended by the NUL
    GuardedString guarded(text);
    for (size_t start = 0; start <= text.size(); ++start) {
        size_t end = start;
        while (end < text.size() && text[end] != L'\r' && text[end] != SB) ++end;
        ASSERT_EQ(LineLength(guarded.c_str() + start), end - start) << start;
    }
}

TEST(LineScans, EmptyText)
{
    GuardedString text(L"");
    uint32_t line = 9, column = 9;
    EXPECT_EQ(GetLineAndColumn(text.c_str(), 5, line, column), 1);
    EXPECT_EQ(line, 0u);
    EXPECT_EQ(column, 0u);
    EXPECT_EQ(GetLineStart(text.c_str(), 1), nullptr);
    EXPECT_EQ(CountLineBreaks(text.c_str()), 0u);
}

TEST(LineScans, GetLineStartInFindsWhatGetLineStartFinds)
{
    // Breaks of both kinds, dense and sparse, so that blocks hold none, one
    // or many, and the break sought falls at a block's either end.
    std::wstring text;
    unsigned seed = 11;
    for (int i = 0; i < 5000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const unsigned r = (seed >> 16) % 100;
        text += r < 3 ? L'\r' : r < 5 ? SB : r < 6 ? L'\r' : static_cast<wchar_t>(L'a' + r % 26);
        if (i % 1000 == 999) text += std::wstring(700, L'x');
    }
    text += L"\r\r";
    GuardedString guarded(text);
    wchar_t* t = guarded.data();
    const uint32_t length = static_cast<uint32_t>(text.size());
    const uint32_t breaks = CountLineBreaks(t);
    for (uint32_t n = 0; n <= breaks + 2; ++n)
        EXPECT_EQ(GetLineStartIn(t, length, n), n == 0 ? nullptr : GetLineStart(t, n)) << n;
}

TEST(LineScans, SkipPlainUnitsStopsWhereAUnitByUnitScanStops)
{
    const auto plain = [](const wchar_t* p, wchar_t stop) {
        uint32_t n = 0;
        while (p[n] > L'\r' && p[n] != SB && p[n] != stop) ++n;
        return n;
    };
    // Units that pass, among them the neighbours of every stop and units
    // above 0x7FFF, which a signed comparison would take for small ones.
    const wchar_t passing[] = {L'a', 0x000E, 0x008C, 0x008E, 0x8000, 0xFFFF, L'<', L'>', 0x0648, 0x0100 | L'\r'};
    const wchar_t stops[] = {0, L'\r', L'\n', L'\t', 0x0001, SB, L'='};
    for (wchar_t stopper : stops) {
        for (size_t at = 0; at < 40; ++at) {
            // At every place in the aligned block, from every start.
            std::wstring text;
            for (size_t i = 0; i < 48; ++i) text += passing[i % (sizeof passing / sizeof passing[0])];
            text[at] = stopper;
            GuardedString guarded(text);
            for (size_t from = 0; from <= at; ++from) {
                const wchar_t* p = guarded.c_str() + from;
                EXPECT_EQ(SkipPlainUnits(p, L'='), plain(p, L'=')) << int(stopper) << " at " << at << " from " << from;
            }
        }
    }
    // A text that ends on the last unit before an unreadable page, at every length.
    for (size_t length = 0; length < 40; ++length) {
        GuardedString guarded(std::wstring(length, L'x'));
        for (size_t from = 0; from <= length; ++from)
            EXPECT_EQ(SkipPlainUnits(guarded.c_str() + from, L'='), length - from) << length << " from " << from;
    }
}

TEST(StepLines, WalksForwardAndBackWithoutLeavingTheText)
{
    GuardedString text(L"one\rtwo\rthree\rfour");
    TextBuffer buffer{19, text.data()};
    wchar_t* t = text.data();
    wchar_t* third = t + 8;   // "three"
    wchar_t* last = t + 14;   // "four"
    EXPECT_EQ(buffer.StepLines(third + 2, 0), third);
    EXPECT_EQ(buffer.StepLines(third, 1), last);
    EXPECT_EQ(buffer.StepLines(t, 2), third);
    EXPECT_EQ(buffer.StepLines(last + 1, 3), last + 1) << "fewer breaks follow: the position itself";
    EXPECT_EQ(buffer.StepLines(third + 1, -1), t + 4);
    EXPECT_EQ(buffer.StepLines(third, -5), t) << "the walk stops at the text start";
    EXPECT_EQ(buffer.StepLines(t, -1), t);
}

TEST(RawPrimitives, InsertAndCutMoveTheTailOnly)
{
    wchar_t text[32] = L"abcdef";
    uint32_t length = 6;
    EXPECT_EQ(InsertString(text, length, 2, L"XY"), 4u);
    EXPECT_STREQ(text, L"abXYcdef");
    EXPECT_EQ(length, 8u);
    EXPECT_EQ(InsertString(text, length, 3, nullptr), 3u);
    wchar_t* cut = CutString(text, length, 1, 3);
    EXPECT_STREQ(cut, L"bXY");
    EXPECT_STREQ(text, L"acdef");
    EXPECT_EQ(length, 5u);
    delete[] cut;
    EXPECT_EQ(CutString(text, length, 0, 0), nullptr);
}

}  // namespace
