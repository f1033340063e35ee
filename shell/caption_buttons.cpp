/*
 * Adds two keyboard-mode buttons to a window's caption by subclassing it. Attach stores the object
 * as a window property and installs CaptionButtonsProc, which finds the object through that
 * property and forwards to WindowProc. Messages WindowProc does not handle go on to the saved
 * procedure. Painting, activation and title changes recompute the rectangles and draw over the
 * caption. Hit testing reports the buttons as HTBORDER, so the later button-down and button-up
 * messages carry HTBORDER, and those handlers then test the rectangles. Every mode change ends in
 * ReportMode.
 */
#include "shell/caption_buttons.h"

#include "editor/view/command_ids.h"
#include "editor/view/editor_protocol.h"
#include "editor/view/gdi_guards.h"

namespace {

// Resource identifiers of the two button bitmaps that Attach loads.
constexpr int UYGHUR_BITMAP_ID = 708;
constexpr int LATIN_BITMAP_ID = 709;
// The background colour a pressed button's one-bit bitmap is drawn with; a raised button gets
// COLOR_BTNFACE.
constexpr COLORREF PRESSED_COLOUR = RGB(0, 255, 0);
// The title keeps room for this many average characters of its font, or for
// all of it when it is shorter, and a little space before the buttons.
constexpr int TITLE_ROOM_CHARS = 32;
constexpr int TITLE_GAP = 4;

// The GetWindowDC / ReleaseDC pair of the whole window, non-client area included.
class WholeWindowDC {
public:
    // GetWindowDC may give null, so callers test the object through its HDC conversion before
    // drawing.
    explicit WholeWindowDC(HWND window) : window(window), dc(GetWindowDC(window)) {}
    ~WholeWindowDC()
    {
        if (dc) ReleaseDC(window, dc);
    }
    // Copying is deleted so that each DC is released exactly once.
    WholeWindowDC(const WholeWindowDC&) = delete;
    WholeWindowDC& operator=(const WholeWindowDC&) = delete;
    operator HDC() const { return dc; }

private:
    HWND window;
    HDC dc;
};

// The pixels the caption's title may not give up to the buttons.
int TitleRoom(HWND window)
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    // Any failure returns 0 room, so only the icon and the borders then limit the buttons.
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return 0;
    Font font(CreateFontIndirectW(&metrics.lfCaptionFont));
    WholeWindowDC dc(window);
    if (!dc || !font) return 0;
    // Measuring with the caption font selected makes the extent match the title as the system
    // draws it.
    SelectedObject selected(dc, font);
    wchar_t title[MAX_PATH + 16] = {};
    const int length = GetWindowTextW(window, title, MAX_PATH + 16);
    SIZE extent = {};
    TEXTMETRICW text = {};
    if (!GetTextExtentPoint32W(dc, title, length, &extent) || !GetTextMetricsW(dc, &text)) return 0;
    // Example: an average character width of 7 caps the room at 224 px. A 150 px title gives 154,
    // and a 400 px title gives 228.
    const int most = TITLE_ROOM_CHARS * text.tmAveCharWidth;
    return (extent.cx < most ? extent.cx : most) + TITLE_GAP;
}

}  // namespace

// Frees the bitmaps loaded in Attach; either may be null if loading failed.
UCaptionButtons::~UCaptionButtons()
{
    if (uyghurBitmap) DeleteObject(uyghurBitmap);
    if (latinBitmap) DeleteObject(latinBitmap);
}

void UCaptionButtons::Attach(HINSTANCE instance, HWND window, int keyboardMode, int uiLanguage)
{
    hInstance = instance;
    // The property is set before the procedure is swapped, so CaptionButtonsProc finds the object
    // from the first message on.
    SetPropW(window, CAPTION_BUTTONS_PROPERTY, this);
    uyghurBitmap = LoadBitmapW(instance, MAKEINTRESOURCEW(UYGHUR_BITMAP_ID));
    latinBitmap = LoadBitmapW(instance, MAKEINTRESOURCEW(LATIN_BITMAP_ID));
    savedProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CaptionButtonsProc)));
    // An out-of-range mode is still stored, but it leaves both buttons raised.
    if (keyboardMode >= KEYBOARD_SYSTEM && keyboardMode <= KEYBOARD_UMY) SetPressedFromMode(keyboardMode);
    mode = keyboardMode;
    SetLanguage(uiLanguage);
    // Posted, not sent, so the window learns the starting mode after Attach has returned.
    PostMessageW(window, WM_COMMAND, IDM_KEYBOARD_MODE, mode);
}

void UCaptionButtons::SetLanguage(int uiLanguage)
{
    // Language 0 turns on mirroring, which ToButtonPoint then applies to every point.
    mirrored = uiLanguage == 0 ? 1 : 0;
}

void UCaptionButtons::SetPressedFromMode(int newMode)
{
    // KEYBOARD_UMY presses both buttons; KEYBOARD_SYSTEM and any other value press neither.
    uyghurPressed = (newMode == KEYBOARD_UEY || newMode == KEYBOARD_UMY) ? 1 : 0;
    latinPressed = (newMode == KEYBOARD_ULY || newMode == KEYBOARD_UMY) ? 1 : 0;
}

void UCaptionButtons::ReportMode(HWND window)
{
    // Sent, so the window has handled the mode before this returns. WindowProc passes
    // IDM_KEYBOARD_MODE on to the saved procedure.
    SendMessageW(window, WM_COMMAND, IDM_KEYBOARD_MODE, mode);
}

void UCaptionButtons::ApplyMode(HWND window, int newMode)
{
    mode = newMode;
    SetPressedFromMode(newMode);
    DrawButtons(window);
    ReportMode(window);
}

void UCaptionButtons::CycleState(HWND window)
{
    // Order is UEY, ULY, UMY, SYSTEM, then UEY again; an unknown mode goes to UEY.
    switch (mode) {
    case KEYBOARD_UEY: ApplyMode(window, KEYBOARD_ULY); break;
    case KEYBOARD_ULY: ApplyMode(window, KEYBOARD_UMY); break;
    case KEYBOARD_UMY: ApplyMode(window, KEYBOARD_SYSTEM); break;
    default: ApplyMode(window, KEYBOARD_UEY); break;
    }
}

void UCaptionButtons::SetState(HWND window, int newMode)
{
    // UEY and ULY toggle against SYSTEM, while SYSTEM and UMY are set directly. Any other value
    // keeps a valid current mode, or else falls back to SYSTEM.
    switch (newMode) {
    case KEYBOARD_UEY: ApplyMode(window, mode == KEYBOARD_UEY ? KEYBOARD_SYSTEM : KEYBOARD_UEY); break;
    case KEYBOARD_ULY: ApplyMode(window, mode == KEYBOARD_ULY ? KEYBOARD_SYSTEM : KEYBOARD_ULY); break;
    case KEYBOARD_SYSTEM:
    case KEYBOARD_UMY: ApplyMode(window, newMode); break;
    default: ApplyMode(window, (mode >= KEYBOARD_SYSTEM && mode <= KEYBOARD_UMY) ? mode : KEYBOARD_SYSTEM); break;
    }
}

POINT UCaptionButtons::ToButtonPoint(HWND window, LPARAM lParam) const
{
    // The short casts keep negative screen coordinates negative, as on a monitor left of or above
    // the primary one.
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    RECT w = {};
    GetWindowRect(window, &w);
    // Example: with a window spanning 100 to 900 and x at 850, the point is 750 unmirrored.
    // Mirrored, x at 150 also maps to 750, because the rectangles are laid out from the right
    // edge.
    return POINT{mirrored ? w.right - x : x - w.left, y - w.top};
}

void UCaptionButtons::ComputeRects(HWND window)
{
    const int cxSize = GetSystemMetrics(SM_CXSIZE);
    const int cySize = GetSystemMetrics(SM_CYSIZE);
    const int cxBorder = GetSystemMetrics(SM_CXBORDER);
    const int cyBorder = GetSystemMetrics(SM_CYBORDER);
    const int cxFrame = GetSystemMetrics(SM_CXFRAME);
    const int cyFrame = GetSystemMetrics(SM_CYFRAME);
    RECT w = {};
    GetWindowRect(window, &w);
    const int width = w.right - w.left;

    // Example: with width 800, border 1, frame 4 and cxSize 36, the Uyghur button spans 755 to 795
    // and the Latin button 714 to 754. The Latin button sits one pixel to the left of the Uyghur
    // one.
    uyghurRect.top = latinRect.top = cyFrame + cyBorder;
    uyghurRect.bottom = latinRect.bottom = uyghurRect.top + cySize - 2;
    uyghurRect.right = width - cxBorder - cxFrame;
    uyghurRect.left = uyghurRect.right - cxSize - 4;
    latinRect.right = uyghurRect.left - 1;
    latinRect.left = latinRect.right - cxSize - 4;

    // Step aside for the system's own caption buttons.
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    int shift = 0;
    if (style & WS_SYSMENU) shift += cxSize;
    // Either box counts as two button widths, for minimise and maximise together.
    if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) shift += 2 * cxSize;
    if (exStyle & WS_EX_CONTEXTHELP) shift += cxSize;
    // Continuing the example, a system menu plus min/max boxes shift both rectangles 108 px to the
    // left.
    OffsetRect(&uyghurRect, -shift, 0);
    OffsetRect(&latinRect, -shift, 0);

    // A narrow or minimised frame has no room for all: the icon and the
    // title come first, and a button that would cover them is left out,
    // neither drawn nor hit. The Latin button, farther out, goes first.
    int titleEnd = cxBorder + cxFrame + TitleRoom(window);
    // The caption's icon sits before the title when there is a system menu.
    if (style & WS_SYSMENU) titleEnd += cxSize;
    // Each button is tested on its own; since the Latin one lies farther left, it is emptied
    // first.
    if (latinRect.left < titleEnd) SetRectEmpty(&latinRect);
    if (uyghurRect.left < titleEnd) SetRectEmpty(&uyghurRect);
}

void UCaptionButtons::DrawButton(HDC dc, RECT rect, HBITMAP bitmap, COLORREF colour)
{
    // Inset by 2 px so the bitmap stays inside the edge that DrawButtons paints.
    InflateRect(&rect, -2, -2);
    BITMAP info = {};
    // Without a usable bitmap, only the edge is drawn.
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return;
    MemoryDC memory(dc);
    SelectedObject selected(memory, bitmap);
    // A one-bit source takes the destination's text and background colours.
    const COLORREF previous = SetBkColor(dc, colour);
    StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, memory, 0, 0, info.bmWidth,
               info.bmHeight, SRCCOPY);
    // Restores the DC's previous background colour after the blit.
    SetBkColor(dc, previous);
}

void UCaptionButtons::DrawButtons(HWND window)
{
    // Draws straight into the window DC, outside WM_NCPAINT, so any state change can redraw at
    // once. Empty rectangles are skipped.
    WholeWindowDC dc(window);
    if (!dc) return;
    const struct {
        RECT rect;
        int pressed;
        HBITMAP bitmap;
    } buttons[] = {{uyghurRect, uyghurPressed, uyghurBitmap}, {latinRect, latinPressed, latinBitmap}};
    for (const auto& b : buttons) {
        if (IsRectEmpty(&b.rect)) continue;
        RECT r = b.rect;
        // A sunken edge for a pressed button and a raised one otherwise.
        DrawEdge(dc, &r, b.pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        DrawButton(dc, b.rect, b.bitmap, b.pressed ? PRESSED_COLOUR : GetSysColor(COLOR_BTNFACE));
    }
}

LRESULT UCaptionButtons::HitTest(HWND window, WPARAM wParam, LPARAM lParam)
{
    // The default answer comes first; only points the system calls caption are checked, so the
    // borders and system buttons keep their own answer.
    const LRESULT hit = CallWindowProcW(savedProc, window, WM_NCHITTEST, wParam, lParam);
    if (hit != HTCAPTION) return hit;
    const POINT p = ToButtonPoint(window, lParam);
    // HTBORDER keeps a press on a button from dragging the window, and it marks the later button
    // messages for OnButtonDown and OnButtonUp.
    if (PtInRect(&uyghurRect, p) || PtInRect(&latinRect, p)) return HTBORDER;
    return hit;
}

LRESULT UCaptionButtons::OnButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The saved procedure always sees the message. A press inside a button only changes the
    // pressed look and returns 0; the mode waits for the release.
    const LRESULT answer = CallWindowProcW(savedProc, window, message, wParam, lParam);
    if (wParam != HTBORDER) return answer;
    const POINT p = ToButtonPoint(window, lParam);
    if (PtInRect(&uyghurRect, p)) {
        uyghurPressed = 1;
        latinPressed = 0;
    } else if (PtInRect(&latinRect, p)) {
        uyghurPressed = 0;
        latinPressed = 1;
    } else {
        return answer;
    }
    DrawButtons(window);
    return 0;
}

LRESULT UCaptionButtons::OnButtonUp(HWND window, WPARAM wParam, LPARAM lParam)
{
    const LRESULT answer = CallWindowProcW(savedProc, window, WM_NCLBUTTONUP, wParam, lParam);
    if (wParam != HTBORDER) return answer;
    const POINT p = ToButtonPoint(window, lParam);
    // Only a button that its own press left pressed toggles. Example: from UMY, releasing on the
    // Uyghur button gives UEY.
    if (PtInRect(&uyghurRect, p) && uyghurPressed) {
        mode = mode == KEYBOARD_UEY ? KEYBOARD_SYSTEM : KEYBOARD_UEY;
        SetPressedFromMode(mode);
        DrawButtons(window);
    } else if (PtInRect(&latinRect, p) && latinPressed) {
        mode = mode == KEYBOARD_ULY ? KEYBOARD_SYSTEM : KEYBOARD_ULY;
        SetPressedFromMode(mode);
        DrawButtons(window);
    }
    // Every release on HTBORDER reports the mode, whether it changed or not.
    ReportMode(window);
    return 0;
}

LRESULT UCaptionButtons::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCHITTEST: return HitTest(window, wParam, lParam);
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: return OnButtonDown(window, message, wParam, lParam);
    case WM_NCLBUTTONUP: return OnButtonUp(window, wParam, lParam);
    case WM_NCPAINT:
        // The frame is painted first, then the rectangles are recomputed for the current size and
        // the buttons drawn over the caption.
        DefWindowProcW(window, message, wParam, lParam);
        ComputeRects(window);
        DrawButtons(window);
        return 0;
    case WM_NCACTIVATE:
        // The default handling repaints the caption, so the buttons are drawn again afterwards.
        // TRUE on deactivation lets it go ahead.
        DefWindowProcW(window, message, wParam, lParam);
        DrawButtons(window);
        return wParam == FALSE ? TRUE : FALSE;
    case WM_SETTEXT:
        // A longer title may leave room for fewer buttons.
        DefWindowProcW(window, message, wParam, lParam);
        ComputeRects(window);
        DrawButtons(window);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        // Menu commands reach the same modes as the buttons; they are handled here and not passed
        // on. Other ids, IDM_KEYBOARD_MODE included, go to the saved procedure.
        case IDM_BASHQA_KUNUPKA_KONA: ApplyMode(window, mode == KEYBOARD_UEY ? KEYBOARD_SYSTEM : KEYBOARD_UEY); return 0;
        case IDM_BASHQA_KUNUPKA_UKY: ApplyMode(window, mode == KEYBOARD_ULY ? KEYBOARD_SYSTEM : KEYBOARD_ULY); return 0;
        case IDM_KEYBOARD_SYSTEM: ApplyMode(window, KEYBOARD_SYSTEM); return 0;
        case IDM_KEYBOARD_UMY: ApplyMode(window, KEYBOARD_UMY); return 0;
        case IDM_KEYBOARD_CYCLE: CycleState(window); return 0;
        default: break;
        }
        break;
    default: break;
    }
    return CallWindowProcW(savedProc, window, message, wParam, lParam);
}

LRESULT CALLBACK UCaptionButtons::CaptionButtonsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = static_cast<UCaptionButtons*>(GetPropW(window, CAPTION_BUTTONS_PROPERTY));
    // Without the property, messages get default handling, not the saved procedure.
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->WindowProc(window, message, wParam, lParam);
}
