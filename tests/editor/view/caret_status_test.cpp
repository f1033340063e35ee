/*
 * Checks the caret status the editor posts to its parent window, and where the caret lands in a
 * right-to-left document. It also checks how the view's top line and vertical scroll bar follow
 * scrolling, resizing and painting. The fixture loads 100 lines with the caret at the start and
 * pumps the resulting notices before clearing them, so each test sees only what its own calls
 * produce. Status notices arrive by posting, so a test must pump the queue before reading
 * host.notices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/text_window.h"
#include "support/editor_window.h"

namespace {

// Builds count lines, each ending in CR alone. Each is four fixed characters, a space and the
// line's index, so Lines(2) ends in "0\r" then "1\r".
std::wstring Lines(int count)
{
    std::wstring text;
    for (int i = 0; i < count; ++i) text += L"\u0628\u0627\u0644\u0627 " + std::to_wstring(i) + L"\r";
    return text;
}

class CaretStatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Turns on right to left before the text is loaded, so the caret-position test measures
        // from the right margin.
        editor.SetDirection(1);
        host.Load(Lines(100), 0);
        editor.CreateCaretShape();
        host.Pump();
        // Drops the notices caused by loading, so each test counts only its own notices.
        host.notices.clear();
    }
    POINT CaretPos() const
    {
        POINT p = {};
        GetCaretPos(&p);
        return p;
    }
    EditorWindowHost host;
    CUTextWindow& editor = *host.editor;
};

TEST_F(CaretStatusTest, PostsTheCaretsLineColumnCharacterAndModes)
{
    editor.PlaceCaret(3, 2);
    editor.UpdateCaret();
    // UpdateCaret posts its notice, so nothing is in host.notices until the queue is pumped.
    EXPECT_TRUE(host.notices.empty()) << "the notice is posted, not sent";
    host.Pump();
    const auto notices = host.CaretNotices();
    ASSERT_EQ(notices.size(), 1u);
    const CaretStatus& s = notices[0].status;
    EXPECT_EQ(s.line, 4);
    EXPECT_EQ(s.column, 3);
    EXPECT_EQ(s.character, editor.Text()[editor.Caret()]);
    EXPECT_EQ(s.insertMode, 1);
    EXPECT_EQ(s.keyboardMode, editor.GetKeyboardMode());
}

TEST_F(CaretStatusTest, TheCaretStandsLeftOfItsBoundaryInARightToLeftDocument)
{
    editor.PlaceCaret(2, 0);
    editor.UpdateCaret();
    const POINT atStart = CaretPos();
    // Column 0 is the right margin; the 1-pixel caret's right edge is on it.
    EXPECT_EQ(atStart.x, host.ClientWidth() - 3 - 1 + 1);
    editor.PlaceCaret(2, 3);
    editor.UpdateCaret();
    const POINT inLine = CaretPos();
    // The expected x is the client width, less the 3-pixel right margin, less the pixel width of
    // the three characters before the caret. Those characters are measured from the line start at
    // Text() + Caret() - 3.
    EXPECT_EQ(inLine.x, host.ClientWidth() - 3 - editor.XFromColumn(editor.Text() + editor.Caret() - 3, 3));
    EXPECT_EQ(inLine.y, atStart.y);
    EXPECT_GT(inLine.y, 0);
}

TEST_F(CaretStatusTest, ACaretOffThePageIsParkedAndPostsNothing)
{
    editor.PlaceCaret(0, 0);
    SendMessageW(host.window, WM_VSCROLL, SB_PAGEDOWN, 0);
    SendMessageW(host.window, WM_VSCROLL, SB_PAGEDOWN, 0);
    ASSERT_GT(editor.TopLine(), editor.CaretLine());
    host.Pump();
    host.notices.clear();
    editor.UpdateCaret();
    host.Pump();
    EXPECT_TRUE(host.CaretNotices().empty());
    EXPECT_EQ(CaretPos().x, -1);
    EXPECT_EQ(CaretPos().y, -1);
}

TEST_F(CaretStatusTest, AFullerWindowShowsTheTextFromItsFirstLine)
{
    // Putting the caret at the end of 30 lines scrolls the view. A 4000-pixel-high window then
    // holds more lines than the document, so the top line must go back to 0.
    host.Load(Lines(30), static_cast<uint32_t>(Lines(30).size()));
    ASSERT_GT(editor.TopLine(), 0u);
    SetWindowPos(host.window, nullptr, 0, 0, host.ClientWidth(), 4000, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_GT(static_cast<uint32_t>(editor.PageLines()), editor.LineCount());
    EXPECT_EQ(editor.TopLine(), 0u);
    EXPECT_EQ(editor.TopLinePtr(), editor.Text());
}

TEST_F(CaretStatusTest, TheScrollBarsFollowThePaint)
{
    // Painting is what sets the scroll bar. Its range is the line count, its page is the number of
    // visible lines and its position is the top line.
    InvalidateRect(host.window, nullptr, FALSE);
    UpdateWindow(host.window);
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(host.window, SB_VERT, &info));
    EXPECT_EQ(info.nMax, static_cast<int>(editor.LineCount()));
    EXPECT_EQ(info.nPage, static_cast<UINT>(editor.PageLines()));
    EXPECT_EQ(info.nPos, static_cast<int>(editor.TopLine()));
}

}  // namespace
