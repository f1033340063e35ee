#pragma once
#include <windows.h>

#include <string>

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
// with the message and stays on the screen. One box is open at a time; a
// question asked while it is open gets a box of its own.
//
// The box is made at the first question and kept, hidden, for the next
// ones: under Wine making and destroying a window costs more than showing
// it, and a run of questions shows the same box again and again.
class CMessageBox {
public:
    CMessageBox() = default;
    ~CMessageBox();
    CMessageBox(const CMessageBox&) = delete;
    CMessageBox& operator=(const CMessageBox&) = delete;

    // The strings are not copied: they must live until Show returns.
    // Returns IDOK, IDCANCEL, IDYES, IDNO or IDALL; -1 when the dialog
    // could not be created.
    int Show(HINSTANCE instance, HWND owner, const wchar_t* caption, const wchar_t* text, int style);

    // The box's procedure as a member, for a caller that routes the
    // messages to this object itself.
    INT_PTR DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static INT_PTR CALLBACK MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    // The kept box for this owner, made when there is none; null when it
    // cannot be made.
    HWND Box(HINSTANCE instance, HWND owner);
    // Texts, row and size for this question, the box back at its
    // template's size first; nothing when they are the last question's.
    void Prepare();
    void LayoutButtons();
    // Sizes the box to its message and puts the row of buttons below it.
    void FitText();
    RECT WorkArea() const;
    void KeepOnScreen(HWND dialog) const;
    void DrawMessage(const DRAWITEMSTRUCT& item) const;
    // The modal loop: the owner disabled, the box shown until answered.
    int RunModal();
    void End(int answer);

    HWND hwnd = nullptr;
    HINSTANCE hinstance = nullptr;
    HWND boxOwner = nullptr;
    const wchar_t* caption = L"";
    const wchar_t* text = L"";
    int style = MSGBOX_OK;
    // The template's sizes, taken when the box is made.
    SIZE templateSize{};
    SIZE buttonSize{};
    // What the box was last prepared with, to show the same question again as it is.
    std::wstring preparedCaption, preparedText, preparedButtons;
    int preparedStyle = -1;
    RECT preparedWork{};
    bool open = false;
    // Cleared by the destructor while the modal loop runs.
    bool* alive = nullptr;
    bool ended = false;
    int result = IDCANCEL;
};
