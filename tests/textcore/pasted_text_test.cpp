/*
 * Tests MapPastedText, which turns text pasted from a chosen PastedSystem into Uyghur letters, and
 * which for visual-order systems also reverses each CR-separated line. The output can be longer
 * than the source, since a ligature expands to two letters, or shorter, since a tatweel is
 * dropped.
 */
#include "textcore/pasted_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::wstring Mapped(PastedSystem system, const std::wstring& source)
{
    // Twice the source length plus a terminator covers every unit becoming two; the fill value
    // makes a missing terminator show up as a failure at out[n].
    std::vector<wchar_t> out(2 * source.size() + 1, L'\xCDCD');
    // The returned count excludes the terminator, which the check below expects at out[n].
    const size_t n = MapPastedText(system, source.c_str(), source.size(), out.data());
    EXPECT_EQ(out[n], L'\0');
    return std::wstring(out.data(), n);
}

TEST(MapPastedText, LookAlikesBecomeUyghurLettersRowByRow)
{
    const struct {
        std::wstring from, to;
    } rows[] = {
        {L"\uFEFB\uFEFC", L"\u0644\u0627\u0644\u0627"},
        {L"\uFBEA\uFBEB", L"\u0626\u0627\u0626\u0627"},
        {L"\uFBEC\uFBED", L"\u0626\u06D5\u0626\u06D5"},
        {L"\uFBEE\uFBEF", L"\u0626\u0648\u0626\u0648"},
        {L"\uFBF0\uFBF1", L"\u0626\u06C7\u0626\u06C7"},
        {L"\uFBF2\uFBF3", L"\u0626\u06C6\u0626\u06C6"},
        {L"\uFBF4\uFBF5", L"\u0626\u06C8\u0626\u06C8"},
        {L"\uFBF6\uFBF7\uFBF8", L"\u0626\u06D0\u0626\u06D0\u0626\u06D0"},
        {L"\uFBF9\uFBFA\uFBFB", L"\u0626\u0649\u0626\u0649\u0626\u0649"},
        {L"\u0647\u0629", L"\u06D5\u06D5"},
        {L"\u06CC\u0635", L"\u0649\u0649"},
        {L"\u0640a\u0640", L"a"},
        {L"\uFE91\uFE92\uFE90\u06BE", L"\u0628\u0628\u0628\u06BE"},
        {L"\uFE89x\r", L"\uFE89x\r"},  // not a letter of the alphabet: unchanged
    };
    for (const auto& row : rows) EXPECT_EQ(Mapped(PastedSystem::LookAlikes, row.from), row.to);
}

TEST(MapPastedText, ReversesEachLineOfVisualOrderSystems)
{
    // Empty lines, a CR at either end, and a line of one character keep their places.
    EXPECT_EQ(Mapped(PastedSystem::UighurNotepad, L"\rba\r\rd\r"), L"\r\u06BE\u0628\r\r\u062F\r");
    EXPECT_EQ(Mapped(PastedSystem::Ilikyurt, L"\rba\r\rd\r"), L"\r\u062A\u0644\r\r\u0644\r");
    EXPECT_EQ(Mapped(PastedSystem::UyghurSoft, L"\u0638\r\u0626"), L"\u0626\r\u06D0") << "not reversed";
    EXPECT_EQ(Mapped(PastedSystem::Ilikyurt, L""), L"");
}

TEST(MapPastedText, IlikyurtFullStopStaysOnlyBeforeABlankOrASign)
{
    const struct {
        std::wstring from, to;
    } cases[] = {
        {L"b.a", L"\u062A\u0644"},        // reversed a.b: a joining mark
        {L"b .a", L"\u062A. \u0644"},
        {L",.a", L"\u062A.\u060C"},
        {L";.a", L"\u062A.\u061B"},
        {L"?.a", L"\u062A.\u061F"},
        {L"\t.a", L"\u062A.\t"},
        {L".a", L"\u062A."},              // the end of the text
        {L"..", L"."},                    // the first is followed by the second
    };
    // Each source is reversed as one line, so the expected text reads in reversed order: "b .a"
    // gives 0x062A, '.', ' ', 0x0644.
    for (const auto& c : cases) EXPECT_EQ(Mapped(PastedSystem::Ilikyurt, c.from), c.to) << c.from;
}

}  // namespace
