// The scroll bars and the wheel move the view and say where it is.
#include "editor/view/editor_protocol.h"
#include "editor_view_fixture.h"

namespace {

class Scrolling : public EditorViewTest {
protected:
    void SetUp() override
    {
        EditorViewTest::SetUp();
        std::wstring text;
        for (int i = 0; i < 60; ++i) text += L"line" + std::to_wstring(i) + L"\r";
        Load(text, 0);
        page = Editor().PageLines();
        ASSERT_GT(page, 2);
        ClearNotices();
    }
    void Wheel(int delta) { SendMessageW(Window(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0); }
    void VScroll(int code) { SendMessageW(Window(), WM_VSCROLL, MAKEWPARAM(code, 0), 0); }

    // The start of line `topLine` as the editor caches it.
    void ExpectTopLinePointerMatches()
    {
        const wchar_t* p = Editor().Text();
        for (uint32_t breaks = 0; breaks < Editor().TopLine(); ++p) breaks += *p == L'\r';
        EXPECT_EQ(Editor().TopLinePtr(), p);
    }
    int page = 0;
};

TEST_F(Scrolling, TheScrollBarMovesTheViewButNotTheCaret)
{
    VScroll(SB_LINEDOWN);
    VScroll(SB_LINEDOWN);
    EXPECT_EQ(Editor().TopLine(), 2u);
    EXPECT_EQ(Editor().Caret(), 0u);
    ExpectTopLinePointerMatches();
    EXPECT_EQ(CountNotices(NOTIFY_STATUS_TEXT), 2);
    EXPECT_STREQ(StatusText, L"Hazirqi bash qur 3 ");

    VScroll(SB_PAGEDOWN);
    EXPECT_EQ(Editor().TopLine(), 2u + page);
    ExpectTopLinePointerMatches();
    VScroll(SB_PAGEUP);
    VScroll(SB_LINEUP);
    VScroll(SB_TOP);  // one line, not the top
    EXPECT_EQ(Editor().TopLine(), 0u);
    ExpectTopLinePointerMatches();
}

TEST_F(Scrolling, TheViewStopsWithTheLastLineOnThePage)
{
    const uint32_t last = 60 - page + 1;
    for (int i = 0; i < 10; ++i) VScroll(SB_PAGEDOWN);
    EXPECT_EQ(Editor().TopLine(), last);
    VScroll(SB_BOTTOM);
    EXPECT_EQ(Editor().TopLine(), last);
    ExpectTopLinePointerMatches();
    VScroll(SB_ENDSCROLL);
    EXPECT_EQ(Editor().TopLine(), last);
}

TEST_F(Scrolling, TheWheelScrollsOneLinePerNotch)
{
    Wheel(-2 * WHEEL_DELTA);
    EXPECT_EQ(Editor().TopLine(), 2u);
    EXPECT_STREQ(StatusText, L"Hazirqi bash qur 3 ");
    Wheel(WHEEL_DELTA + 60);  // a notch and a half is one notch
    EXPECT_EQ(Editor().TopLine(), 1u);
    ExpectTopLinePointerMatches();
    EXPECT_EQ(CountNotices(NOTIFY_STATUS_TEXT), 2);
}

TEST_F(Scrolling, AWheelNotchAtTheTopChangesAndPostsNothing)
{
    Wheel(WHEEL_DELTA);
    EXPECT_EQ(Editor().TopLine(), 0u);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(Scrolling, TheWheelDoesNothingWhenTheWholeTextFits)
{
    Load(L"one\rtwo", 0);
    ClearNotices();
    Wheel(-WHEEL_DELTA);
    EXPECT_EQ(Editor().TopLine(), 0u);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(Scrolling, SidewaysScrollingStaysWithinTheWidestLine)
{
    Load(std::wstring(400, L'm'), 0);
    UpdateWindow(Window());  // the paint measures the widest line
    const int widest = Editor().WidestLine();
    ASSERT_GT(widest, 600);
    SendMessageW(Window(), WM_HSCROLL, SB_PAGELEFT, 0);
    EXPECT_GT(Editor().HScroll(), 0);
    for (int i = 0; i < 20; ++i) SendMessageW(Window(), WM_HSCROLL, SB_PAGELEFT, 0);
    EXPECT_EQ(Editor().HScroll(), widest);
    for (int i = 0; i < 20; ++i) SendMessageW(Window(), WM_HSCROLL, SB_PAGERIGHT, 0);
    EXPECT_EQ(Editor().HScroll(), 0);
    SendMessageW(Window(), WM_HSCROLL, SB_LINELEFT, 0);
    EXPECT_EQ(Editor().HScroll(), 1);
}

// In both reading directions the arrows and the thumb move the view the way
// they point: the right arrow shows what lies further right and moves the
// thumb right, and a thumb put back where it stands leaves the view alone.
TEST_F(Scrolling, SidewaysArrowsAndThumbFollowTheWayTheyPoint)
{
    for (bool rightToLeft : {true, false}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        Load(std::wstring(400, L'm'), 0);
        if (!rightToLeft) SetLeftToRight();
        UpdateWindow(Window());
        ASSERT_GT(Editor().WidestLine(), 600);
        const auto thumb = [&] {
            UpdateWindow(Window());
            SCROLLINFO info = {};
            info.cbSize = sizeof info;
            info.fMask = SIF_POS;
            GetScrollInfo(Window(), SB_HORZ, &info);
            return info.nPos;
        };
        // At the line's start the thumb stands at the start edge's end of the bar.
        const int start = thumb();
        if (rightToLeft)
            EXPECT_GT(start, 0);
        else
            EXPECT_EQ(start, 0);
        const int towardsTheEnd = rightToLeft ? SB_LINELEFT : SB_LINERIGHT;
        const int towardsTheStart = rightToLeft ? SB_LINERIGHT : SB_LINELEFT;
        SendMessageW(Window(), WM_HSCROLL, towardsTheStart, 0);
        EXPECT_EQ(Editor().HScroll(), 0) << "nothing lies before the line's start";
        EXPECT_EQ(thumb(), start);

        for (int code : {towardsTheEnd, rightToLeft ? SB_PAGELEFT : SB_PAGERIGHT}) {
            const int before = thumb();
            const int scrolled = Editor().HScroll();
            SendMessageW(Window(), WM_HSCROLL, code, 0);
            EXPECT_GT(Editor().HScroll(), scrolled) << code;
            const int after = thumb();
            if (code == SB_LINERIGHT || code == SB_PAGERIGHT)
                EXPECT_GT(after, before) << code;
            else
                EXPECT_LT(after, before) << code;
        }
        const int scrolled = Editor().HScroll();
        SendMessageW(Window(), WM_HSCROLL, SB_THUMBPOSITION, 0);
        EXPECT_EQ(Editor().HScroll(), scrolled) << "the thumb left where it stands";
        SendMessageW(Window(), WM_HSCROLL, towardsTheStart, 0);
        EXPECT_EQ(Editor().HScroll(), scrolled - 1);
    }
}

}  // namespace
