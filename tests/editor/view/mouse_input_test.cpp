// Clicks and drags place the caret where the pointer is on the shaped line.
#include "editor/io/clipboard.h"
#include "editor_view_fixture.h"

namespace {

// Turns a line and column into the client point where that column is drawn, and sends mouse
// messages there with modifier keys held.
class Mouse : public EditorViewTest {
protected:
    // The client point of a caret column, half a line below the top of its row.
    POINT PointOf(uint32_t line, uint32_t column)
    {
        const wchar_t* start = Editor().Text();
        // Walks past `line` breaks to the first character of the wanted line. Masking with 0xFF7F
        // counts both 13 and 0x8D as breaks, because 0x8D & 0xFF7F is 0x0D.
        for (uint32_t breaks = 0; breaks < line; ++start) breaks += (*start & 0xFF7F) == 13;
        const int textX = Editor().XFromColumn(start, static_cast<int>(column));
        const int margin = 3;
        // XFromColumn gives x in text space. Right to left mirrors it from the client width.
        // Scroll and a 3-pixel margin shift it: width 400, scroll 0 and textX 20 give 377.
        const int x = Editor().IsRightToLeft() ? host->ClientWidth() + Editor().HScroll() - margin - textX
                                               : textX - Editor().HScroll() + margin;
        const int row = static_cast<int>(line) - static_cast<int>(Editor().TopLine());
        return {x, row * Editor().LineHeight() + Editor().LineHeight() / 2};
    }
    void Send(UINT message, POINT p, std::initializer_list<int> modifiers = {})
    {
        HeldKeys held(modifiers);
        // Coordinates are packed as 16-bit words, so a negative y, as in the drag above the
        // window, arrives in two's complement as WM_MOUSEMOVE expects.
        SendMessageW(Window(), message, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    }
};

TEST_F(Mouse, AClickPutsTheCaretAtTheColumnUnderThePointer)
{
    for (int rightToLeft = 0; rightToLeft <= 1; ++rightToLeft) {
        Load(L"abcdef\rghijkl", 0);
        Command(566, rightToLeft);
        ClearNotices();
        Send(WM_LBUTTONDOWN, PointOf(1, 3));
        Send(WM_LBUTTONUP, PointOf(1, 3));
        EXPECT_EQ(Editor().Caret(), 10u) << "right to left " << rightToLeft;
        EXPECT_EQ(Editor().CaretLine(), 1u);
        EXPECT_FALSE(Editor().HasSelection());
        EXPECT_EQ(CountNotices(NOTIFY_CARET_MOVED), 1);
        EXPECT_EQ(GetCapture(), nullptr) << "the button-up releases the mouse";
    }
}

TEST_F(Mouse, AClickInArabicTextFindsTheColumnOnTheShapedLine)
{
    // b, a, lam, alef, m: the lam-alef is one glyph for two columns.
    Load(std::wstring({0x0628, 0x0627, 0x0644, 0x0627, 0x0645}), 0);
    // Column 4 is offset 4, before the m, even though lam and alef (columns 2 and 3) share one
    // glyph.
    Send(WM_LBUTTONDOWN, PointOf(0, 4));
    EXPECT_EQ(Editor().Caret(), 4u);
    Send(WM_LBUTTONUP, PointOf(0, 4));
}

TEST_F(Mouse, AClickBelowTheTextGoesToTheLastLine)
{
    Load(L"ab\rcd", 0);
    Send(WM_LBUTTONDOWN, {5, 10 * Editor().LineHeight()});
    Send(WM_LBUTTONUP, {5, 10 * Editor().LineHeight()});
    EXPECT_EQ(Editor().CaretLine(), 1u);
}

TEST_F(Mouse, ShiftClickExtendsTheSelection)
{
    Load(L"abcdef", 1);
    // Shift is held for the button-down only, and the old caret 1 stays the anchor.
    Send(WM_LBUTTONDOWN, PointOf(0, 4), {VK_SHIFT});
    Send(WM_LBUTTONUP, PointOf(0, 4));
    EXPECT_EQ(Editor().SelectionAnchor(), 1u);
    EXPECT_EQ(Editor().SelectionEnd(), 4u);
}

TEST_F(Mouse, DraggingSelectsAndClampsBelowTheLastLine)
{
    Load(L"abc\rdef\rghi", 0);
    Send(WM_LBUTTONDOWN, PointOf(0, 1));
    EXPECT_EQ(GetCapture(), Window());
    Send(WM_MOUSEMOVE, {PointOf(1, 2).x, 40 * Editor().LineHeight()});
    EXPECT_EQ(Editor().SelectionAnchor(), 1u);
    EXPECT_EQ(Editor().CaretLine(), 2u);
    EXPECT_EQ(Editor().SelectionEnd(), Editor().Caret());
    Send(WM_LBUTTONUP, PointOf(0, 1));
    // Without the button a move selects nothing.
    const uint32_t caret = Editor().Caret();
    Send(WM_MOUSEMOVE, PointOf(0, 0));
    EXPECT_EQ(Editor().Caret(), caret);
}

TEST_F(Mouse, DraggingAboveTheFirstShownLineScrollsUp)
{
    std::wstring text;
    for (int i = 0; i < 40; ++i) text += L"line\r";
    Load(text, 0);
    for (int i = 0; i < 5; ++i) SendMessageW(Window(), WM_VSCROLL, SB_LINEDOWN, 0);
    ASSERT_EQ(Editor().TopLine(), 5u);
    Send(WM_LBUTTONDOWN, PointOf(5, 2));
    ASSERT_EQ(Editor().CaretLine(), 5u);
    const uint32_t anchor = Editor().Caret();
    // Nearly two line heights above the client top. The view scrolls up one line to top 4, and the
    // selection grows backward from the anchor.
    Send(WM_MOUSEMOVE, {PointOf(5, 2).x, -2 * Editor().LineHeight() + 1});
    EXPECT_EQ(Editor().CaretLine(), 4u) << "a line and a bit above the window";
    EXPECT_EQ(Editor().TopLine(), 4u);
    EXPECT_EQ(Editor().SelectionAnchor(), anchor);
    EXPECT_LT(Editor().SelectionEnd(), anchor);
    Send(WM_LBUTTONUP, {0, 0});
}

TEST_F(Mouse, ADoubleClickSelectsTheWordAndLeavesTheCaretAtItsEnd)
{
    Load(L"one words two", 0);
    const POINT inside = PointOf(0, 6);
    // A double click arrives as down, up, double-click, up. Column 6 lies inside words, which
    // spans offsets 4 to 9.
    Send(WM_LBUTTONDOWN, inside);
    Send(WM_LBUTTONUP, inside);
    Send(WM_LBUTTONDBLCLK, inside);
    Send(WM_LBUTTONUP, inside);
    EXPECT_EQ(Editor().SelectionAnchor(), 4u);
    EXPECT_EQ(Editor().SelectionEnd(), 9u);
    EXPECT_EQ(Editor().Caret(), 9u);
    EXPECT_EQ(Editor().CaretColumn(), 9u);
}

TEST_F(Mouse, ClicksBeforeAnyLineIsShownDoNothing)
{
    ASSERT_TRUE(Editor().SetText(L"abc"));  // no GoToOffset: no top line yet
    ASSERT_EQ(Editor().TopLinePtr(), nullptr);
    // With no top line the button-down is ignored: no capture is taken and the caret stays at 0.
    Send(WM_LBUTTONDOWN, {5, 5});
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Editor().Caret(), 0u);
}

// The context menu: a thread timer closes it once it is showing, and the
// item states it was shown with are read afterwards.
class ContextMenu : public Mouse {
protected:
    // Kills its own timer so it runs once, then ends the menu showing on this thread.
    static void CALLBACK CloseMenu(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        EndMenu();
    }
    void RightClick(POINT p)
    {
        // The timer is set before the send because the button-up may open the menu, whose modal
        // loop only the timer ends. It is killed afterwards in case no menu showed.
        const UINT_PTR timer = SetTimer(nullptr, 0, 100, CloseMenu);
        Send(WM_RBUTTONUP, p);
        KillTimer(nullptr, timer);
    }
    bool Enabled(UINT id)
    {
        // An item counts as enabled when neither the grayed nor the disabled flag is set.
        return (GetMenuState(Editor().PopupMenu(), id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
    }
};

TEST_F(ContextMenu, SelectionItemsAreEnabledOnlyForAClickInsideTheSelection)
{
    ASSERT_NE(Editor().PopupMenu(), nullptr);
    const UINT selectionItems[] = {531, 547, 533, 534, 539, 540};
    Load(L"abcdefgh", 0);
    Editor().SetSelection(2, 5);

    // Column 3 lies inside the selection 2 to 5; column 6, clicked next, lies outside it.
    RightClick(PointOf(0, 3));
    for (UINT id : selectionItems) EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_EQ(Editor().SelectionAnchor(), 2u) << "the caret and selection stay";
    EXPECT_EQ(Editor().Caret(), 5u);

    RightClick(PointOf(0, 6));
    for (UINT id : selectionItems) EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(ContextMenu, PasteIsEnabledOnlyWithTextOnTheClipboard)
{
    Load(L"abc", 0);
    // An emptied clipboard holds no text, so item 532 must be disabled until text is put there.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    RightClick(PointOf(0, 1));
    EXPECT_FALSE(Enabled(532));
    SetClipboardText(L"x", nullptr);
    RightClick(PointOf(0, 1));
    EXPECT_TRUE(Enabled(532));
}

TEST_F(ContextMenu, ItemsTakeTheirTitlesFromTheUiText)
{
    // With no UI text loaded a lookup gives the key itself.
    Editor().SetPopupMenuTexts();
    const struct {
        UINT id;
        const wchar_t* key;
    } items[] = {{531, L"TEHRIR_KOCHURUSH"}, {547, L"TEHRIR_KOCHURUSH_ALL"}, {532, L"TEHRIR_CHAPLASH"},
                 {533, L"TEHRIR_KESISH"},    {534, L"TEHRIR_OCHURUSH"},     {539, L"TEHRIR_TALNICHONG"},
                 {540, L"TEHRIR_TALNIKICHIK"}};
    for (const auto& item : items) {
        wchar_t title[64] = {};
        // Reads at most 63 characters and a terminating NUL into title.
        GetMenuStringW(Editor().PopupMenu(), item.id, title, 64, MF_BYCOMMAND);
        EXPECT_STREQ(title, item.key);
    }
    EXPECT_EQ(GetMenuItemCount(Editor().PopupMenu()), 8) << "seven items and a separator";
}

}  // namespace
