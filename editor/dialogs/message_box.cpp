#include "editor/dialogs/message_box.h"

#include <cwchar>

#include "editor/dialogs/center_window.h"
#include "editor/dialogs/dialog_icon.h"
#include "editor/view/gdi_guards.h"
#include "textcore/bidi_class.h"
#include "textcore/ui_text_table.h"

namespace {

// The buttons of template 121, in template order.
constexpr int BUTTON_YES = 1041;
constexpr int BUTTON_ALL = 1042;
constexpr int BUTTON_NO = 1043;
constexpr int BUTTON_STOP = 1044;
constexpr int BUTTON_OK = 1015;
constexpr int BUTTON_CANCEL = 1016;

const struct { int id; const wchar_t* textKey; int result; } BUTTONS[] = {
    {BUTTON_YES, L"MSG_TAL_BTN_HE", IDYES},
    {BUTTON_ALL, L"MSG_TAL_BTN_HEMMNI", IDALL},
    {BUTTON_NO, L"MSG_TAL_BTN_YAQ", IDNO},
    {BUTTON_STOP, L"MSG_TAL_BTN_TOHTA", IDCANCEL},
    {BUTTON_OK, L"MSG_SETFONT_TAMAM", IDOK},
    {BUTTON_CANCEL, L"MSG_SETFONT_CANCEL", IDCANCEL},
};

constexpr int MAX_ROW = 4;

// The buttons each style shows, left to right.
const struct { int style; int count; int ids[MAX_ROW]; } ROWS[] = {
    {MSGBOX_OK, 1, {BUTTON_OK}},
    {MSGBOX_YESNOCANCEL, 3, {BUTTON_YES, BUTTON_NO, BUTTON_CANCEL}},
    {MSGBOX_YESNO, 2, {BUTTON_YES, BUTTON_NO}},
    {MSGBOX_YESNOSTOP, 3, {BUTTON_YES, BUTTON_NO, BUTTON_STOP}},
    {MSGBOX_YESALLNOSTOP, 4, {BUTTON_YES, BUTTON_NO, BUTTON_ALL, BUTTON_STOP}},
};

// The control that holds the message; the box draws it (WM_DRAWITEM).
constexpr int MESSAGE_TEXT = 1040;

// Pixels, not dialog units. The row stands at BUTTON_TOP under a one-line
// message and moves down under a longer one.
constexpr int BUTTON_TOP = 42;
constexpr int BUTTON_GAP = 5;
constexpr int BUTTON_EXTRA_WIDTH = 3;
constexpr int BUTTON_EXTRA_HEIGHT = 2;
constexpr int TEXT_TOP = 10;
constexpr int TEXT_SIDE = 10;
constexpr int TEXT_TO_BUTTONS = 12;
constexpr int MIN_BOTTOM_MARGIN = 6;
// A long message wraps at this width, or at the screen's when that is narrower.
constexpr int MAX_TEXT_WIDTH = 440;

BidiClass ClassOf(wchar_t ch)
{
    unsigned start = 0;
    for (const BidiClassRun& run : BIDI_CLASS_RUNS) {
        start += run.count;
        if (ch < start) return static_cast<BidiClass>(run.bidiClass);
    }
    return BIDI_L;
}

// The paragraph direction of the line by its first strong character, so that
// a Uyghur question reads right to left (its closing question mark on the
// left) and an English one left to right.
bool ReadsRightToLeft(const wchar_t* line)
{
    for (; *line; ++line) {
        const BidiClass bidiClass = ClassOf(*line);
        if (bidiClass == BIDI_L) return false;
        if (bidiClass == BIDI_R || bidiClass == BIDI_AL) return true;
    }
    return false;
}

UINT TextFormat(const wchar_t* text)
{
    // Words too long for a line are broken too, as they are in an edit control
    // (Chinese and Japanese run without blanks).
    const UINT format = DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS;
    return ReadsRightToLeft(text) ? format | DT_RTLREADING : format;
}

const wchar_t* Message(const wchar_t* text) { return text ? text : L""; }

// The box is laid out before it is shown, when no child counts as visible yet.
bool IsShown(HWND child) { return (GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) != 0; }

}  // namespace

int CMessageBox::Show(HINSTANCE instance, HWND owner, const wchar_t* caption, const wchar_t* text, int style)
{
    // A question asked while this object's box is open (the frame closed
    // during one of its own questions) gets an object of its own, so that
    // the open box keeps drawing its own message.
    if (asking) {
        CMessageBox nested;
        return nested.Show(instance, owner, caption, text, style);
    }
    hinstance = instance;
    this->caption = caption ? caption : L"";
    this->text = text;
    this->style = style;
    asking = true;
    const INT_PTR result = DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_MESSAGE_BOX), owner, MessageBoxProc,
                                           reinterpret_cast<LPARAM>(this));
    asking = false;
    // 0 comes back for an owner that is not a window, or a box destroyed
    // with its owner: no answer was given either.
    return result == 0 ? -1 : static_cast<int>(result);
}

INT_PTR CALLBACK CMessageBox::MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Each box finds the object that asked through its own window data, so
    // a box opened while another is up does not take over the other's.
    if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    auto* self = reinterpret_cast<CMessageBox*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self) return FALSE;
    return self->DialogProc(dialog, message, wParam, lParam);
}

INT_PTR CMessageBox::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        hwnd = dialog;
        SetSmallDialogIcon(dialog, hinstance);
        LayoutButtons();
        FitText();
        CenterWindow(dialog);
        KeepOnScreen(dialog);
        // The dialog would focus the template's first tab stop, which may be
        // a hidden button that the space bar still presses: focus the row's first.
        const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
        if (!first) return TRUE;
        SetFocus(first);
        return FALSE;
    }
    case WM_CLOSE:
        EndDialog(dialog, IDCANCEL);
        return FALSE;
    case WM_DESTROY:
        hwnd = nullptr;
        return FALSE;
    case WM_COMMAND:
        // Only clicks; and IDOK/IDCANCEL from Enter and Escape match no button,
        // so the box cannot be dismissed without an answer.
        if (HIWORD(wParam) != 0) return TRUE;
        for (const auto& button : BUTTONS) {
            if (button.id == LOWORD(wParam)) {
                EndDialog(dialog, button.result);
                break;
            }
        }
        return TRUE;
    case WM_DRAWITEM:
        if (wParam != MESSAGE_TEXT) return FALSE;
        DrawMessage(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return FALSE;
}

void CMessageBox::LayoutButtons()
{
    SetWindowTextW(hwnd, caption);
    for (const auto& button : BUTTONS) {
        if (const HWND control = GetDlgItem(hwnd, button.id)) SetWindowTextW(control, GetUiText(button.textKey));
    }

    const HWND okButton = GetDlgItem(hwnd, BUTTON_OK);
    if (!okButton) return;
    RECT client{};
    RECT ok{};
    GetClientRect(hwnd, &client);
    GetClientRect(okButton, &ok);
    const int width = ok.right + BUTTON_EXTRA_WIDTH;
    const int height = ok.bottom + BUTTON_EXTRA_HEIGHT;

    for (const auto& row : ROWS) {
        if (row.style != style) continue;
        const int left = (client.right - row.count * width - BUTTON_GAP * (row.count - 1)) / 2;
        for (const auto& button : BUTTONS) {
            const HWND control = GetDlgItem(hwnd, button.id);
            if (!control) continue;
            int place = -1;
            for (int k = 0; k < row.count; ++k)
                if (row.ids[k] == button.id) place = k;
            if (place < 0) {
                ShowWindow(control, SW_HIDE);
                continue;
            }
            MoveWindow(control, left + place * (width + BUTTON_GAP), BUTTON_TOP, width, height, TRUE);
            ShowWindow(control, SW_SHOW);
        }
        // Tab follows the z-order, which is the template's (Yes, All, No):
        // the row's buttons come first, in the order they stand.
        HWND after = HWND_TOP;
        for (int k = 0; k < row.count; ++k) {
            const HWND control = GetDlgItem(hwnd, row.ids[k]);
            if (!control) continue;
            SetWindowPos(control, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            after = control;
        }
        return;
    }
}

void CMessageBox::FitText()
{
    const HWND textControl = GetDlgItem(hwnd, MESSAGE_TEXT);
    if (!textControl) return;
    const wchar_t* message = Message(text);
    SetWindowTextW(textControl, message);

    RECT client{};
    GetClientRect(hwnd, &client);
    RECT buttonRect{};
    const HWND okButton = GetDlgItem(hwnd, BUTTON_OK);
    if (okButton) GetWindowRect(okButton, &buttonRect);
    const int buttonHeight = buttonRect.bottom - buttonRect.top;
    int rowWidth = 0;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == textControl || !IsShown(child)) continue;
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
        if (r.right > rowWidth) rowWidth = r.right;
    }
    const int bottomMargin = client.bottom - BUTTON_TOP - buttonHeight > MIN_BOTTOM_MARGIN
                                 ? client.bottom - BUTTON_TOP - buttonHeight
                                 : MIN_BOTTOM_MARGIN;

    // The frame around the client area as the box has it, to keep the whole
    // box within the work area.
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    const int frameWidth = outer.right - outer.left - client.right;
    const int frameHeight = outer.bottom - outer.top - client.bottom;
    const RECT work = WorkArea();
    const int screenTextWidth = work.right - work.left - frameWidth - 2 * TEXT_SIDE;
    const int wrapWidth = screenTextWidth < MAX_TEXT_WIDTH ? screenTextWidth : MAX_TEXT_WIDTH;
    const int templateTextWidth = client.right - 2 * TEXT_SIDE;

    RECT needed{0, 0, wrapWidth > templateTextWidth ? wrapWidth : templateTextWidth, 0};
    {
        WindowDC dc(textControl);
        SelectedObject font(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
        DrawTextW(dc, message, -1, &needed, TextFormat(message) | DT_CALCRECT);
    }
    const int textWidth = needed.right > templateTextWidth ? needed.right : templateTextWidth;
    int textHeight = needed.bottom;

    int clientWidth = textWidth + 2 * TEXT_SIDE;
    if (clientWidth < client.right) clientWidth = client.right;
    if (clientWidth < rowWidth) clientWidth = rowWidth;
    int buttonTop = TEXT_TOP + textHeight + TEXT_TO_BUTTONS;
    if (buttonTop < BUTTON_TOP) buttonTop = BUTTON_TOP;
    int clientHeight = buttonTop + buttonHeight + bottomMargin;
    // A message taller than the screen keeps the buttons and loses its last lines.
    const int screenClientHeight = work.bottom - work.top - frameHeight;
    if (clientHeight > screenClientHeight) {
        clientHeight = screenClientHeight;
        buttonTop = clientHeight - bottomMargin - buttonHeight;
        textHeight = buttonTop - TEXT_TO_BUTTONS - TEXT_TOP;
    }

    MoveWindow(textControl, (clientWidth - textWidth) / 2, TEXT_TOP, textWidth, textHeight > 0 ? textHeight : 0, FALSE);
    SetWindowPos(hwnd, nullptr, 0, 0, clientWidth + frameWidth, clientHeight + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The row keeps its order and gaps, centred again on the new width.
    const int shift = (clientWidth - client.right) / 2;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == textControl || !IsShown(child)) continue;
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
        MoveWindow(child, r.left + shift, buttonTop, r.right - r.left, r.bottom - r.top, TRUE);
    }
}

RECT CMessageBox::WorkArea() const
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    const HWND owner = GetParent(hwnd);
    if (GetMonitorInfoW(MonitorFromWindow(owner ? owner : hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return monitor.rcWork;
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return work;
}

void CMessageBox::KeepOnScreen(HWND dialog) const
{
    const RECT work = WorkArea();
    RECT box{};
    GetWindowRect(dialog, &box);
    int left = box.left, top = box.top;
    if (left + (box.right - box.left) > work.right) left = work.right - (box.right - box.left);
    if (top + (box.bottom - box.top) > work.bottom) top = work.bottom - (box.bottom - box.top);
    if (left < work.left) left = work.left;
    if (top < work.top) top = work.top;
    if (left != box.left || top != box.top)
        SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMessageBox::DrawMessage(const DRAWITEMSTRUCT& item) const
{
    const wchar_t* message = Message(text);
    SelectedObject font(item.hDC, reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_WINDOWTEXT));
    RECT area = item.rcItem;
    DrawTextW(item.hDC, message, -1, &area, TextFormat(message));
}
