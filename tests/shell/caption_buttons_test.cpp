// The two keyboard buttons in the title bar: hit testing, clicks and the
// mirrored caption of the Arabic-script interface.
#include "shell/frame_fixture.h"

namespace {

// A screen point inside a button rectangle given in the buttons' own coordinates.
LPARAM ScreenPointIn(HWND window, RECT button, bool mirrored)
{
    RECT w;
    GetWindowRect(window, &w);
    const int px = (button.left + button.right) / 2, py = (button.top + button.bottom) / 2;
    const int x = mirrored ? w.right - px : w.left + px;
    return MAKELPARAM(x, w.top + py);
}

}  // namespace

class CaptionButtonsTest : public FrameTest {
protected:
    const UCaptionButtons& Buttons() const { return frame->CaptionButtons(); }

    // Press on one point and release on another, as the system delivers a click.
    void Click(LPARAM down, LPARAM up)
    {
        const LRESULT hitDown = SendMessageW(window, WM_NCHITTEST, 0, down);
        SendMessageW(window, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hitDown), down);
        const LRESULT hitUp = SendMessageW(window, WM_NCHITTEST, 0, up);
        SendMessageW(window, WM_NCLBUTTONUP, static_cast<WPARAM>(hitUp), up);
        PumpUntilIdle();
    }
};

TEST_F(CaptionButtonsTest, SitJustLeftOfTheSystemButtons)
{
    const RECT u = Buttons().UyghurRect(), l = Buttons().LatinRect();
    const int cxSize = GetSystemMetrics(SM_CXSIZE);
    RECT w;
    GetWindowRect(window, &w);
    EXPECT_EQ(u.right - u.left, cxSize + 4);
    EXPECT_EQ(u.bottom - u.top, GetSystemMetrics(SM_CYSIZE) - 2);
    EXPECT_EQ(l.right, u.left - 1);
    // WS_OVERLAPPEDWINDOW: close, maximise and minimise stand to the right.
    EXPECT_EQ(u.right, (w.right - w.left) - GetSystemMetrics(SM_CXBORDER) - GetSystemMetrics(SM_CXFRAME) - 3 * cxSize);
}

TEST_F(CaptionButtonsTest, WithoutMinimiseAndMaximiseThePairMovesRight)
{
    const RECT before = Buttons().UyghurRect();
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    SetWindowLongW(window, GWL_STYLE, style & ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    const_cast<UCaptionButtons&>(Buttons()).ComputeRects(window);
    EXPECT_EQ(Buttons().UyghurRect().left - before.left, 2 * GetSystemMetrics(SM_CXSIZE));
    SetWindowLongW(window, GWL_STYLE, style);
    const_cast<UCaptionButtons&>(Buttons()).ComputeRects(window);
}

TEST_F(CaptionButtonsTest, ClicksToggleTheirModeAndTheCaptionStillDrags)
{
    Command(IDM_KEYBOARD_SYSTEM);
    const LPARAM uyghur = ScreenPointIn(window, Buttons().UyghurRect(), false);
    const LPARAM latin = ScreenPointIn(window, Buttons().LatinRect(), false);
    EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, uyghur), HTBORDER);
    RECT w;
    GetWindowRect(window, &w);
    EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(w.left + 60, w.top + 8)), HTCAPTION);

    Click(uyghur, uyghur);
    EXPECT_EQ(Editor().GetKeyboardMode(), KEYBOARD_UEY);
    Click(uyghur, uyghur);
    EXPECT_EQ(Editor().GetKeyboardMode(), KEYBOARD_SYSTEM);
    Click(latin, latin);
    EXPECT_EQ(Editor().GetKeyboardMode(), KEYBOARD_ULY);
    // From UMY a click on one button leaves only that button's mode.
    Command(IDM_KEYBOARD_UMY);
    Click(uyghur, uyghur);
    EXPECT_EQ(Editor().GetKeyboardMode(), KEYBOARD_UEY);
}

TEST_F(CaptionButtonsTest, PressingOneAndReleasingOverTheOtherKeepsTheMode)
{
    Command(IDM_KEYBOARD_SYSTEM);
    Click(ScreenPointIn(window, Buttons().UyghurRect(), false), ScreenPointIn(window, Buttons().LatinRect(), false));
    EXPECT_EQ(Buttons().Mode(), KEYBOARD_SYSTEM);
    EXPECT_EQ(Editor().GetKeyboardMode(), KEYBOARD_SYSTEM);
    // The press look stays until the buttons are next drawn from a mode.
    EXPECT_EQ(Buttons().UyghurPressed(), 1);
}

TEST_F(CaptionButtonsTest, MirroredCaptionMeasuresFromTheRightEdge)
{
    Command(IDM_USERLG_UEY);
    ASSERT_EQ(Buttons().IsMirrored(), 1);
    Command(IDM_KEYBOARD_SYSTEM);
    const LPARAM uyghur = ScreenPointIn(window, Buttons().UyghurRect(), true);
    EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, uyghur), HTBORDER);
    Click(uyghur, uyghur);
    EXPECT_EQ(Editor().GetKeyboardMode(), KEYBOARD_UEY);
}
