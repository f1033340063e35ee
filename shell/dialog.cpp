/*
 * Wraps one resource-template dialog, modal or modeless, around a C++ object. DoModal and Create
 * record the instance, parent and template, then pass `this` to the system as the creation
 * parameter. StaticDialogProc takes it from WM_INITDIALOG, OnInitDialog stores it in DWLP_USER,
 * and later messages find it there and reach the virtual DialogProc, which routes each message to
 * a handler. CloseWindow ends the dialog in the way it was started, frees the background bitmap
 * and posts WM_DIALOG_CLOSED to the parent, while `initialised` holds painting and move tracking
 * back until WM_INITDIALOG has run.
 */
#include "shell/dialog.h"

#include "editor/view/gdi_guards.h"

namespace {
constexpr int SMALL_ICON_ID = 128;
}

CDialog::CDialog(const wchar_t* title) : title(title) {}

CDialog::~CDialog()
{
    // Inside the destructor virtual calls resolve to CDialog's own handlers, so a WM_DESTROY sent
    // by DestroyWindow here reaches CDialog::OnDestroy; a window already gone makes this do
    // nothing.
    CloseWindow(0, false);
}

INT_PTR CDialog::DoModal(HINSTANCE instance, HWND parent, int id)
{
    // Set before the dialog exists, because OnInitDialog runs inside DialogBoxParamW and loads the
    // icon from hInstance and centres over parentWindow.
    initialised = 0;
    isModal = 1;
    templateId = id;
    hInstance = instance;
    parentWindow = parent;
    // Returns once the dialog ends, with the value given to EndDialog, or -1 when it could not be
    // made.
    return DialogBoxParamW(instance, MAKEINTRESOURCEW(id), parent, StaticDialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CDialog::Create(HINSTANCE instance, HWND parent, int id, int showCommand)
{
    initialised = 0;
    isModal = 0;
    templateId = id;
    hInstance = instance;
    parentWindow = parent;
    window = CreateDialogParamW(instance, MAKEINTRESOURCEW(id), parent, StaticDialogProc, reinterpret_cast<LPARAM>(this));
    if (window) ShowWindow(window, showCommand);
    return window;
}

void CDialog::Close(INT_PTR result)
{
    CloseWindow(result, true);
}

void CDialog::CloseWindow(INT_PTR result, bool forget)
{
    if (!window) return;
    // Kept aside because `window` may be cleared on the next line and is cleared again by
    // WM_DESTROY during DestroyWindow.
    const HWND closing = window;
    // Cleared first: DestroyWindow sends WM_DESTROY back into this object.
    if (forget) window = nullptr;
    // A modal dialog must end through EndDialog so that its modal loop returns `result`; a
    // modeless one is destroyed.
    if (isModal) {
        EndDialog(closing, result);
    } else {
        DestroyWindow(closing);
    }
    if (background) {
        DeleteObject(background);
        background = nullptr;
    }
    // -1 is the value before DoModal or Create, so an object that never ran a template posts
    // nothing; being posted, the message is handled by the parent after this returns.
    if (templateId != -1) PostMessageW(parentWindow, WM_DIALOG_CLOSED, static_cast<WPARAM>(templateId), 0);
    window = nullptr;
}

INT_PTR CALLBACK CDialog::StaticDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    CDialog* self;
    // WM_INITDIALOG's lParam is the value DoModal or Create passed; later messages read it back
    // from DWLP_USER.
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<CDialog*>(lParam);
    } else {
        self = reinterpret_cast<CDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    }
    // Messages sent before WM_INITDIALOG, such as WM_SETFONT, find DWLP_USER still 0 and get the
    // default handling.
    if (!self) return FALSE;
    return self->DialogProc(dialog, message, wParam, lParam);
}

INT_PTR CDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, wParam, lParam);
    case WM_DESTROY: return OnDestroy();
    // StoreWindowRect reads `window`, so it is taken from the message first.
    case WM_MOVE: window = dialog; return OnMove(wParam, lParam);
    case WM_SIZE: window = dialog; return OnSize(wParam, lParam);
    // WM_PAINT reports 0 whatever OnPaint returns, while WM_DRAWITEM, answered by the same redraw,
    // passes OnPaint's result on.
    case WM_PAINT: OnPaint(wParam, lParam); return 0;
    case WM_DRAWITEM: return OnPaint(wParam, lParam);
    case WM_COMMAND: return DispatchCommand(wParam, lParam);
    case WM_NOTIFY: return OnNotify(wParam, lParam);
    case WM_KEYDOWN: return OnKeyDown(wParam, lParam);
    case WM_TIMER: return OnTimer(wParam);
    case WM_ACTIVATE: return OnActivate(wParam, lParam);
    case WM_KILLFOCUS: return OnKillFocus(wParam, lParam);
    case WM_VKEYTOITEM: return OnVKeyToItem(wParam, lParam);
    case WM_CHARTOITEM: return OnCharToItem(wParam, lParam);
    default: return 0;
    }
}

INT_PTR CDialog::OnInitDialog(HWND dialog, WPARAM, LPARAM lParam)
{
    window = dialog;
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    initialised = 1;
    if (title) SetWindowTextW(dialog, title);
    const HICON icon = LoadIconW(hInstance, MAKEINTRESOURCEW(SMALL_ICON_ID));
    SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    // A bitmap set before DoModal or Create sizes the window here; without one the template's size
    // is kept and the dialog is only centred.
    FitToParent();
    return 1;
}

INT_PTR CDialog::DispatchCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const HWND control = reinterpret_cast<HWND>(lParam);
    // The high word is the notification code: 0 for a menu item or button click, 1 for a list or
    // combo box selection change, 2 for a double click.
    switch (HIWORD(wParam)) {
    case 0: return OnCommand(id);
    case 1: return OnSelChange(control, id);
    case 2: return OnDoubleClick(id);
    case EN_CHANGE: return OnEditChange(control, id);
    default: return 0;
    }
}

void CDialog::FitToParent()
{
    RECT own = {};
    GetWindowRect(window, &own);
    int w = own.right - own.left;
    int h = own.bottom - own.top;
    BITMAP bitmap = {};
    if (background && GetObjectW(background, sizeof bitmap, &bitmap)) {
        RECT frame = {0, 0, bitmap.bmWidth, bitmap.bmHeight};
        // Treats the bitmap as the client area and turns it into a window size for the dialog's
        // style with no menu: a 400 by 300 bitmap gives 400 by 300 plus caption and borders.
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE, 0);
        w = frame.right - frame.left;
        h = frame.bottom - frame.top;
    }
    RECT parent = {};
    GetWindowRect(parentWindow, &parent);
    // A parent spanning 100 to 900 and a 400-wide dialog give x = 100 + (800 - 400) / 2 = 300.
    const int x = parent.left + (parent.right - parent.left - w) / 2;
    const int y = parent.top + (parent.bottom - parent.top - h) / 2;
    MoveWindow(window, x, y, w, h, TRUE);
}

INT_PTR CDialog::OnPaint(WPARAM, LPARAM)
{
    // Before WM_INITDIALOG, or with no bitmap, nothing is drawn and 0 is returned.
    if (!initialised || !background) return 0;
    PaintDC dc(window);
    SetMapMode(dc, MM_TEXT);
    RECT client = {};
    GetClientRect(window, &client);
    MemoryDC memory(dc);
    SelectedObject selected(memory, background);
    // Copies the bitmap from its top-left corner over the client area, which FitToParent made its
    // size.
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    return 1;
}

void CDialog::StoreWindowRect()
{
    RECT r = {};
    GetWindowRect(window, &r);
    // Screen coordinates and the whole window's size with its frame; all four stay -1 until the
    // first store.
    left = r.left;
    top = r.top;
    width = r.right - r.left;
    height = r.bottom - r.top;
}

INT_PTR CDialog::OnSize(WPARAM, LPARAM)
{
    StoreWindowRect();
    return 0;
}

INT_PTR CDialog::OnMove(WPARAM, LPARAM)
{
    // WM_MOVE can arrive before WM_INITDIALOG, so it stores only after it, while OnSize stores on
    // every call.
    if (initialised) StoreWindowRect();
    return 1;
}

INT_PTR CDialog::OnCommand(int controlId)
{
    // Only OK and Cancel close the dialog, both with result 0; other commands return 0 as
    // unhandled.
    if (controlId != IDOK && controlId != IDCANCEL) return 0;
    CloseWindow(0, true);
    return 1;
}

INT_PTR CDialog::OnDestroy()
{
    // Cleared so that a later Close or the destructor finds no window and does nothing.
    window = nullptr;
    return 1;
}

void CDialog::SetBackgroundBitmap(HBITMAP bitmap)
{
    background = bitmap;
}

INT_PTR CDialog::OnNotify(WPARAM, LPARAM) { return 0; }
INT_PTR CDialog::OnTimer(WPARAM) { return 1; }
INT_PTR CDialog::OnKeyDown(WPARAM, LPARAM) { return 1; }
INT_PTR CDialog::OnReserved1(WPARAM, LPARAM) { return 1; }
INT_PTR CDialog::OnReserved2() { return 1; }
void CDialog::OnReserved3() {}
INT_PTR CDialog::OnSelChange(HWND, int) { return 0; }
INT_PTR CDialog::OnEditChange(HWND, int) { return 0; }
INT_PTR CDialog::OnDoubleClick(int) { return 0; }
INT_PTR CDialog::OnKillFocus(WPARAM, LPARAM) { return 0; }
INT_PTR CDialog::OnActivate(WPARAM, LPARAM) { return 0; }
// -1 to WM_VKEYTOITEM and WM_CHARTOITEM lets the list box take its default action for the key.
INT_PTR CDialog::OnVKeyToItem(WPARAM, LPARAM) { return -1; }
INT_PTR CDialog::OnCharToItem(WPARAM, LPARAM) { return -1; }
