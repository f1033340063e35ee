#pragma once
#include <windows.h>

#include <cstdint>

// Posted to the parent with the template identifier whenever a dialog run by
// a CDialog closes, so that the parent can delete the object.
constexpr UINT WM_DIALOG_CLOSED = WM_APP + 1;

// One dialog box from a template of the program's resources, modal or
// modeless, with its messages routed to overridable handlers. It can paint a
// bitmap as its whole background and takes that bitmap's size.
class CDialog {
public:
    // `title` is not copied: it must outlive the object. Null keeps the template's caption.
    explicit CDialog(const wchar_t* title);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    virtual INT_PTR DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    virtual INT_PTR OnInitDialog(HWND dialog, WPARAM wParam, LPARAM lParam);
    virtual INT_PTR OnDestroy();
    virtual INT_PTR OnNotify(WPARAM wParam, LPARAM lParam);
    virtual INT_PTR OnSize(WPARAM wParam, LPARAM lParam);
    virtual INT_PTR OnMove(WPARAM wParam, LPARAM lParam);
    virtual INT_PTR OnPaint(WPARAM wParam, LPARAM lParam);
    virtual INT_PTR OnTimer(WPARAM timerId);
    virtual INT_PTR OnKeyDown(WPARAM wParam, LPARAM lParam);
    virtual INT_PTR OnReserved1(WPARAM wParam, LPARAM lParam);
    virtual INT_PTR OnReserved2();
    virtual void OnReserved3();
    virtual INT_PTR OnCommand(int controlId);
    virtual INT_PTR OnSelChange(HWND control, int controlId);
    virtual INT_PTR OnEditChange(HWND control, int controlId);
    virtual INT_PTR OnDoubleClick(int controlId);
    virtual INT_PTR OnKillFocus(WPARAM wParam, LPARAM lParam);
    virtual INT_PTR OnActivate(WPARAM wParam, LPARAM lParam);
    virtual INT_PTR OnVKeyToItem(WPARAM wParam, LPARAM lParam);
    virtual INT_PTR OnCharToItem(WPARAM wParam, LPARAM lParam);
    // The object owns the bitmap from here on.
    virtual void SetBackgroundBitmap(HBITMAP bitmap);

    // 0 after OK or Cancel, -1 when the dialog could not be made.
    INT_PTR DoModal(HINSTANCE instance, HWND parent, int templateId);
    // The modeless dialog, shown with `showCommand`; null when it could not be made.
    HWND Create(HINSTANCE instance, HWND parent, int templateId, int showCommand);
    void Close(INT_PTR result);
    // Client area the size of the background bitmap (when there is one), centred over the parent.
    void FitToParent();
    HWND GetItem(int controlId) const { return GetDlgItem(window, controlId); }
    INT_PTR DispatchCommand(WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK StaticDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    HWND Window() const { return window; }
    int TemplateId() const { return templateId; }

protected:
    // The close sequence; `forget` is false only for the destructor, which needs no reset.
    void CloseWindow(INT_PTR result, bool forget);
    void StoreWindowRect();

    HINSTANCE hInstance = nullptr;
    HWND parentWindow = nullptr;
    HWND window = nullptr;
    int32_t isModal = 0;
    int32_t width = -1, height = -1, left = -1, top = -1;
    int32_t initialised = 0;
    int32_t templateId = -1;
    HBITMAP background = nullptr;
    const wchar_t* title;
};
