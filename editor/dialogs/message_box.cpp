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

// Pixels, not dialog units: the row stands at a fixed place in the client area.
constexpr int BUTTON_TOP = 42;
constexpr int BUTTON_GAP = 5;
constexpr int BUTTON_EXTRA_WIDTH = 3;
constexpr int BUTTON_EXTRA_HEIGHT = 2;
constexpr int TEXT_TOP = 10;

CMessageBox* activeMessageBox = nullptr;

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

}  // namespace

int CMessageBox::Show(HINSTANCE instance, HWND owner, const wchar_t* caption, const wchar_t* text, int style)
{
    hinstance = instance;
    this->caption = caption;
    this->text = text;
    this->style = style;
    const INT_PTR result = DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_MESSAGE_BOX), owner, MessageBoxProc,
                                           reinterpret_cast<LPARAM>(this));
    // 0 comes back for an owner that is not a window: no answer was given either.
    return result == 0 ? -1 : static_cast<int>(result);
}

INT_PTR CALLBACK CMessageBox::MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) activeMessageBox = reinterpret_cast<CMessageBox*>(lParam);
    if (!activeMessageBox) return FALSE;
    return activeMessageBox->DialogProc(dialog, message, wParam, lParam);
}

INT_PTR CMessageBox::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: {
        hwnd = dialog;
        SetSmallDialogIcon(dialog, hinstance);
        LayoutButtons();
        CenterWindow(dialog);
        // The first tab stop of the template may be a hidden button, where
        // the space bar would still press it: focus the leftmost shown one.
        const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
        if (!first) return TRUE;
        SetFocus(first);
        return FALSE;
    }
    case WM_CLOSE:
        EndDialog(dialog, IDCANCEL);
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
    case WM_PAINT:
        OnPaint();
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
        return;
    }
}

void CMessageBox::OnPaint()
{
    PaintDC dc(hwnd);
    SelectedObject font(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    const wchar_t* line = text ? text : L"";
    if (ReadsRightToLeft(line)) SetTextAlign(dc, TA_LEFT | TA_TOP | TA_RTLREADING);
    RECT client{};
    GetClientRect(hwnd, &client);
    const int length = static_cast<int>(wcslen(line));
    SIZE extent{};
    GetTextExtentPoint32W(dc, line, length, &extent);
    // One line, centred; a line wider than the box is cut at both sides.
    TextOutW(dc, (client.right - extent.cx) / 2, TEXT_TOP, line, length);
}
