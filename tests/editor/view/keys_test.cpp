// The keys that move the caret, page and edit, sent as WM_KEYDOWN with the
// modifier keys held in the thread's keyboard state.
#include "editor_view_fixture.h"

namespace {

using Keys = EditorViewTest;

// Builds n lines named line0 to line(n-1), joined by carriage returns with none after the last:
// Lines(3) holds two breaks.
std::wstring Lines(int n)
{
    std::wstring text;
    for (int i = 0; i < n; ++i) text += L"line" + std::to_wstring(i) + (i + 1 < n ? L"\r" : L"");
    return text;
}

TEST_F(Keys, ArrowsGoBackwardAndForwardByTheDocumentDirection)
{
    // Each case starts at offset 2 of abcd. Right to left, Left moves forward to 3 and Right moves
    // back to 1. Left to right, the two keys swap.
    const struct {
        bool leftToRight;
        int key;
        uint32_t caret;
    } cases[] = {
        {false, VK_LEFT, 3}, {false, VK_RIGHT, 1}, {true, VK_LEFT, 1}, {true, VK_RIGHT, 3},
    };
    for (const auto& c : cases) {
        Load(L"abcd", 2);
        // Argument 1 makes the document right to left and 0 makes it left to right, as the case
        // table's expectations show.
        Command(566, c.leftToRight ? 0 : 1);
        Press(c.key);
        EXPECT_EQ(Editor().Caret(), c.caret) << c.key << (c.leftToRight ? " left to right" : " right to left");
        EXPECT_FALSE(Editor().HasSelection());
    }
}

TEST_F(Keys, ArrowsCrossLineBreaksAndStopAtTheEnds)
{
    Load(L"ab\rcd", 2);
    Press(VK_LEFT);  // right to left: forward
    EXPECT_EQ(Editor().Caret(), 3u);
    EXPECT_EQ(Editor().CaretLine(), 1u);
    EXPECT_EQ(Editor().CaretColumn(), 0u);
    Press(VK_RIGHT);
    EXPECT_EQ(Editor().Caret(), 2u);
    EXPECT_EQ(Editor().CaretLine(), 0u);
    EXPECT_EQ(Editor().CaretColumn(), 2u);

    Load(L"ab", 0);
    ClearNotices();
    // Right goes backward and nothing lies before offset 0. The caret stays, but one caret-moved
    // notice is still sent.
    Press(VK_RIGHT);
    EXPECT_EQ(Editor().Caret(), 0u);
    EXPECT_EQ(CountNotices(NOTIFY_CARET_MOVED), 1) << "a move at the end still finishes";
    Load(L"ab", 2);
    Press(VK_LEFT);
    EXPECT_EQ(Editor().Caret(), 2u);
}

TEST_F(Keys, ShiftExtendsTheSelectionFromItsAnchor)
{
    Load(L"abcdef", 2);
    // Two forward steps with Shift keep the anchor at 2 and take the end and the caret to 4.
    Press(VK_LEFT, {VK_SHIFT});
    Press(VK_LEFT, {VK_SHIFT});
    EXPECT_EQ(Editor().SelectionAnchor(), 2u);
    EXPECT_EQ(Editor().SelectionEnd(), 4u);
    EXPECT_EQ(Editor().Caret(), 4u);
    // A plain Left drops the selection and still moves one step from the caret, to 5, instead of
    // stopping at the selection's end.
    Press(VK_LEFT);
    EXPECT_FALSE(Editor().HasSelection());
    EXPECT_EQ(Editor().Caret(), 5u);
}

TEST_F(Keys, HomeAndEndGoToTheEndsOfTheCaretLine)
{
    Load(L"ab\rcdef\rg", 5);
    Press(VK_END);
    EXPECT_EQ(Editor().Caret(), 7u);
    EXPECT_EQ(Editor().CaretColumn(), 4u);
    Press(VK_HOME);
    EXPECT_EQ(Editor().Caret(), 3u);
    EXPECT_EQ(Editor().CaretColumn(), 0u);
    Press(VK_END, {VK_SHIFT});
    EXPECT_EQ(Editor().SelectionAnchor(), 3u);
    EXPECT_EQ(Editor().SelectionEnd(), 7u);
}

TEST_F(Keys, CtrlShiftEndSelectsToTheStartOfTheLastLine)
{
    // Lines start at offsets 0, 4 and 8. Ctrl+Shift+End stops at 8, the start of the last line,
    // not at its end 11.
    Load(L"abc\rdef\rghi", 1);
    Press(VK_END, {VK_SHIFT, VK_CONTROL});
    EXPECT_EQ(Editor().SelectionAnchor(), 1u);
    EXPECT_EQ(Editor().SelectionEnd(), 8u);
    EXPECT_EQ(Editor().Caret(), 8u);
    EXPECT_EQ(Editor().CaretLine(), 2u);
    Press(VK_HOME, {VK_SHIFT, VK_CONTROL});
    EXPECT_EQ(Editor().SelectionAnchor(), 1u);
    EXPECT_EQ(Editor().Caret(), 0u);
    EXPECT_EQ(Editor().TopLine(), 0u);
}

TEST_F(Keys, UpAndDownKeepTheColumnWhereTheLineIsLongEnough)
{
    Load(L"abcdef\rab\rabcdef", 5);
    Press(VK_DOWN);
    EXPECT_EQ(Editor().CaretLine(), 1u);
    EXPECT_EQ(Editor().CaretColumn(), 2u);
    EXPECT_EQ(Editor().Caret(), 9u);
    Press(VK_DOWN);
    EXPECT_EQ(Editor().CaretLine(), 2u);
    EXPECT_EQ(Editor().CaretColumn(), 2u);
    Press(VK_DOWN);
    EXPECT_EQ(Editor().CaretLine(), 2u);
    Press(VK_UP);
    Press(VK_UP);
    Press(VK_UP);
    EXPECT_EQ(Editor().CaretLine(), 0u);
    EXPECT_EQ(Editor().Caret(), 2u);
}

TEST_F(Keys, BackspaceEnterAndDeleteEditOnTheKeyDown)
{
    Load(L"abc", 2);
    // From caret 2, Backspace removes b, Enter puts a break at caret 1, and Delete removes the c
    // after it.
    Press(VK_BACK);
    EXPECT_EQ(Text(), L"ac");
    Press(VK_RETURN);
    EXPECT_EQ(Text(), L"a\rc");
    // LineCount counts breaks, so one break gives 1.
    EXPECT_EQ(Editor().LineCount(), 1u);
    Press(VK_DELETE);
    EXPECT_EQ(Text(), L"a\r");
    // The WM_CHAR that follows each of them types nothing.
    Type({8, 13});
    EXPECT_EQ(Text(), L"a\r");
}

TEST_F(Keys, InsertSwitchesToOverwriteAndTellsTheFrame)
{
    Load(L"ab");
    ClearNotices();
    Press(VK_INSERT);
    // InsertMode 0 is overwrite and 1 is insert; each Insert toggles it.
    EXPECT_EQ(Editor().InsertMode(), 0);
    Notices();
    const auto notices = host->CaretNotices();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().status.insertMode, 0);
    Press(VK_INSERT);
    EXPECT_EQ(Editor().InsertMode(), 1);
    Notices();
    EXPECT_EQ(host->CaretNotices().back().status.insertMode, 1);
}

TEST_F(Keys, PageDownAndUpMoveViewAndCaretByAPageLessOneLine)
{
    Load(Lines(100), 0);
    const uint32_t page = static_cast<uint32_t>(Editor().PageLines());
    ASSERT_GT(page, 4u);
    Press(VK_NEXT);
    EXPECT_EQ(Editor().TopLine(), page - 1);
    EXPECT_EQ(Editor().CaretLine(), page - 1);
    Press(VK_NEXT);
    EXPECT_EQ(Editor().TopLine(), 2 * (page - 1));
    Press(VK_PRIOR);
    EXPECT_EQ(Editor().TopLine(), page - 1);
    EXPECT_EQ(Editor().CaretLine(), page - 1);
    Press(VK_PRIOR);
    Press(VK_PRIOR);
    EXPECT_EQ(Editor().TopLine(), 0u);
    EXPECT_EQ(Editor().CaretLine(), 0u);
}

TEST_F(Keys, PageDownOnTheLastPageGoesToTheLastLine)
{
    Load(Lines(5), 0);
    Press(VK_NEXT);
    EXPECT_EQ(Editor().CaretLine(), 4u);
    EXPECT_EQ(Editor().TopLine(), 0u);
}

// A window lower than two lines: a page is still one line.
class KeysInALowWindow : public EditorViewTest {
protected:
    KeysInALowWindow() : EditorViewTest(8) {}
};

TEST_F(KeysInALowWindow, PagesMoveByOneLine)
{
    Load(Lines(5), 0);
    // With a page of one line or less, page - 1 would be zero, yet each page key still moves the
    // caret one line.
    ASSERT_LE(Editor().PageLines(), 1);
    Press(VK_NEXT);
    EXPECT_EQ(Editor().CaretLine(), 1u);
    EXPECT_LE(Editor().TopLine(), 1u);
    Press(VK_NEXT);
    EXPECT_EQ(Editor().CaretLine(), 2u);
    Press(VK_PRIOR);
    EXPECT_EQ(Editor().CaretLine(), 1u);
    Press(VK_PRIOR);
    Press(VK_PRIOR);
    EXPECT_EQ(Editor().CaretLine(), 0u);
    EXPECT_EQ(Editor().TopLine(), 0u);
    EXPECT_EQ(Editor().Caret(), 0u);
}

}  // namespace
