// The two keyboard buttons in the title bar: hit testing, clicks and the
// mirrored caption of the Arabic-script interface.
#include "shell/frame_fixture.h"

#include <vector>

#include "support/window_pixels.h"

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

// Where the system's own parts of the caption lie along the buttons' row, in
// the buttons' coordinates, as the system's hit test tells them.
struct CaptionParts {
    int iconEnd = -1;        // the first pixel past the window's icon
    int systemButtons = -1;  // the first pixel of minimise, maximise or close
};

CaptionParts PartsOf(HWND window, bool mirrored, int y)
{
    RECT w;
    GetWindowRect(window, &w);
    CaptionParts parts;
    for (int px = 0; px < w.right - w.left; ++px) {
        const int x = mirrored ? w.right - px : w.left + px;
        const LRESULT hit = SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, w.top + y));
        if (hit == HTSYSMENU) parts.iconEnd = px + 1;
        if ((hit == HTMINBUTTON || hit == HTMAXBUTTON || hit == HTCLOSE) && parts.systemButtons < 0)
            parts.systemButtons = px;
    }
    return parts;
}

// The width of the window's title in the caption's font.
int TitleWidth(HWND window)
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    const HDC dc = GetWindowDC(window);
    const HGDIOBJ old = SelectObject(dc, font);
    const std::wstring title = WindowText(window);
    SIZE size = {};
    GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    DeleteObject(font);
    return size.cx;
}

// Pixels in the rows from `top` to `bottom` of the whole window drawn in the
// green of a pressed button.
int PressedPixels(HWND window, int top, int bottom)
{
    int width = 0;
    const std::vector<uint32_t> pixels = CapturePixels(window, true, &width);
    int green = 0;
    for (size_t i = static_cast<size_t>(top) * width; i < pixels.size() && i < static_cast<size_t>(bottom) * width; ++i)
        green += pixels[i] == 0x00FF00;
    return green;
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

// A narrow or minimised frame keeps its icon and its title: a button that
// would cover them is neither drawn nor hit, and the one beside the system
// buttons is the last to go.
TEST_F(CaptionButtonsTest, GiveWayToTheIconAndTheTitleInANarrowOrMinimisedFrame)
{
    constexpr int MINIMISED = 0;
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored caption" : "left-to-right caption");
        if (mirrored) Command(IDM_USERLG_UEY);
        ASSERT_EQ(Buttons().IsMirrored(), mirrored ? 1 : 0);
        Command(IDM_KEYBOARD_UMY);  // both pressed: drawn in green
        const auto resize = [&](int width) {
            if (width == MINIMISED) ShowWindow(window, SW_MINIMIZE);
            else SetWindowPos(window, nullptr, 0, 0, width, 400, SWP_NOMOVE | SWP_NOZORDER);
            RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
            PumpUntilIdle();
        };
        resize(1024);
        RECT w;
        GetWindowRect(window, &w);
        const int wideWidth = w.right - w.left;
        const RECT wide[] = {Buttons().UyghurRect(), Buttons().LatinRect()};
        ASSERT_FALSE(IsRectEmpty(&wide[0]) || IsRectEmpty(&wide[1]));
        const int row = (wide[0].top + wide[0].bottom) / 2;

        for (int width : {400, 300, 250, 220, 200, 180, 160, 140, 112, MINIMISED}) {
            SCOPED_TRACE(width == MINIMISED ? std::string("minimised") : std::to_string(width));
            resize(width);
            GetWindowRect(window, &w);
            const int now = w.right - w.left;
            const CaptionParts parts = PartsOf(window, mirrored, row);
            ASSERT_GT(parts.iconEnd, 0);
            ASSERT_GT(parts.systemButtons, parts.iconEnd);
            const int titleEnd = parts.iconEnd + TitleWidth(window);
            const RECT buttons[] = {Buttons().UyghurRect(), Buttons().LatinRect()};
            int shown = 0;
            for (int k = 0; k < 2; ++k) {
                if (!IsRectEmpty(&buttons[k])) {
                    ++shown;
                    EXPECT_GE(buttons[k].left, titleEnd) << k << ": covers the icon or the title";
                    EXPECT_LE(buttons[k].right, parts.systemButtons) << k;
                    continue;
                }
                // Where the button stood in the wide frame, from the same edge.
                RECT former = wide[k];
                OffsetRect(&former, now - wideWidth, 0);
                if (former.left < 0) continue;
                const LPARAM at = ScreenPointIn(window, former, mirrored);
                EXPECT_NE(SendMessageW(window, WM_NCHITTEST, 0, at), HTBORDER) << k;
                // Not even a press that came with the buttons' hit code.
                SendMessageW(window, WM_NCLBUTTONDOWN, HTBORDER, at);
                SendMessageW(window, WM_NCLBUTTONUP, HTBORDER, at);
                PumpUntilIdle();
                EXPECT_EQ(Editor().GetKeyboardMode(), KEYBOARD_UMY) << k;
            }
            EXPECT_FALSE(!IsRectEmpty(&buttons[1]) && IsRectEmpty(&buttons[0])) << "the Latin button goes first";
            EXPECT_EQ(PressedPixels(window, wide[0].top, wide[0].bottom) > 0, shown > 0) << shown << " shown";
            if (width == 400) {
                EXPECT_EQ(shown, 2);
            }
            if (width <= 112) {
                EXPECT_EQ(shown, 0);
            }
            if (width == MINIMISED) ShowWindow(window, SW_RESTORE);
        }
        resize(1024);
    }
}

// The title's room follows the title: a new, longer one takes it from the
// buttons at once, but a long one does not push them out of a wide frame.
TEST_F(CaptionButtonsTest, ALongerTitleTakesRoomFromTheButtonsUpToAPoint)
{
    const auto count = [&] {
        const RECT u = Buttons().UyghurRect(), l = Buttons().LatinRect();
        return !IsRectEmpty(&u) + !IsRectEmpty(&l);
    };
    const auto shown = [&] {
        RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        PumpUntilIdle();
        return count();
    };
    const std::wstring title = WindowText(window);
    SetWindowPos(window, nullptr, 0, 0, 250, 400, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_EQ(shown(), 2);
    const std::wstring longTitle = L"A document with a long name written out in full.vmx - Velmora";
    SetWindowTextW(window, longTitle.c_str());
    EXPECT_EQ(count(), 0) << "as the title is set, before any repaint";
    EXPECT_EQ(shown(), 0);
    SetWindowPos(window, nullptr, 0, 0, 1024, 400, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(shown(), 2);
    SetWindowTextW(window, title.c_str());
}
