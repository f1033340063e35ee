#include <gtest/gtest.h>

#include <string>

#include "editor/model/text_window.h"
#include "support/display_widths.h"
#include "support/editor_window.h"

namespace {

// b, lam, alef, b: shown as three glyphs, the middle one the ligature.
const std::wstring WORD = L"\u0628\u0644\u0627\u0628";

class ColumnsTest : public ::testing::Test {
protected:
    void SetUp() override { host.Load(WORD); }
    EditorWindowHost host;
    CUTextWindow& editor = *host.editor;
    DisplayWidths widths{editor.Config()};
    const int b = widths(L'\uFE91');
    const int ligature = widths(L'\uFEFC');
    const int last = widths(L'\uFE8F');
};

TEST_F(ColumnsTest, XOfAColumnSumsTheGlyphsBeforeIt)
{
    const wchar_t* line = editor.Text();
    const struct { int column, x; } cases[] = {
        {0, 0}, {1, b}, {2, b + ligature / 2},  // between lam and alef: the middle of the ligature
        {3, b + ligature}, {4, b + ligature + last}, {40, b + ligature + last}, {-1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(editor.XFromColumn(line, c.column), c.x) << c.column;
    EXPECT_EQ(editor.XFromColumn(nullptr, 2), 0);
}

TEST_F(ColumnsTest, ColumnOfAnXRoundsToTheNearerEdgeOfTheGlyph)
{
    ASSERT_GE(ligature, 4);
    const struct { int x; uint32_t column; } cases[] = {
        {0, 0}, {-5, 0}, {1, 0}, {b - 1, 1},
        {b + 1, 2},                  // first half of the ligature: between lam and alef
        {b + ligature - 1, 3},       // second half: after the alef
        {b + ligature + last + 9, 4},  // beyond the line
    };
    for (const auto& c : cases) EXPECT_EQ(editor.ColumnFromX(0, c.x), c.column) << c.x;
}

TEST(ColumnsOnOtherLines, LinesAreCountedFromTheTopLineBothWays)
{
    EditorWindowHost host;
    CUTextWindow& editor = *host.editor;
    DisplayWidths widths(editor.Config());
    std::wstring text;
    for (int i = 0; i < 80; ++i) text += std::wstring(i % 10 + 1, L'W') + L"\r";
    host.Load(text, static_cast<uint32_t>(text.size()));
    const uint32_t top = editor.TopLine();
    ASSERT_GT(top, 5u);
    const int w = widths(L'W');
    // Line L holds L % 10 + 1 letters; a click far out gives the line's length.
    for (int offset : {-3, -1, 0, 1, 4}) {
        const uint32_t line = top + offset;
        EXPECT_EQ(editor.ColumnFromX(offset, 100 * w), line % 10 + 1) << offset;
        EXPECT_EQ(editor.ColumnFromX(offset, w + w - 1), line % 10 + 1 >= 2 ? 2u : 1u) << offset;
    }
}

}  // namespace
