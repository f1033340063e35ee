#pragma once
#include <windows.h>

// The styles pick the row of buttons; values 3 and 4 are the system's own.
constexpr int MSGBOX_OK = 0;
constexpr int MSGBOX_YESNOCANCEL = 3;
constexpr int MSGBOX_YESNO = 4;
constexpr int MSGBOX_YESNOSTOP = 5000;
constexpr int MSGBOX_YESALLNOSTOP = 5001;

// The answer "yes to this and every following question of the same run".
constexpr int IDALL = 1042;

constexpr int IDD_MESSAGE_BOX = 121;

// The program's own modal question box: its message, wrapped and centred,
// above a row of buttons whose texts follow the UI language. The box grows
// with the message and stays on the screen. Each question gets a box of
// its own, made from the template and destroyed when answered; a question
// asked while one is open gets a second box over the first.
class CMessageBox {
public:
    // The strings are not copied: they must live until Show returns.
    // Returns IDOK, IDCANCEL, IDYES, IDNO or IDALL; -1 when the dialog
    // could not be created.
    int Show(HINSTANCE instance, HWND owner, const wchar_t* caption, const wchar_t* text, int style);

private:
    static INT_PTR CALLBACK MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void LayoutButtons();
    // Sizes the box to its message and puts the row of buttons below it.
    void FitText();
    RECT WorkArea() const;
    void KeepOnScreen(HWND dialog) const;
    void DrawMessage(const DRAWITEMSTRUCT& item) const;

    // The open box; null between questions, so that nothing can reach a
    // window that is gone or, its handle reused, another one.
    HWND hwnd = nullptr;
    HINSTANCE hinstance = nullptr;
    const wchar_t* caption = L"";
    const wchar_t* text = L"";
    int style = MSGBOX_OK;
    // This object's box is open: Show has not returned.
    bool asking = false;
};
