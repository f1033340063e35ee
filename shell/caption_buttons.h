#pragma once
#include <windows.h>

#include <cstdint>

// The window property on the main window that leads the subclass procedure to its object.
constexpr const wchar_t* CAPTION_BUTTONS_PROPERTY = L"VELMO_PR";

// Two toggle buttons in the main window's title bar, left of the system's
// own: the Uyghur button (KEYBOARD_UEY), the Latin button (KEYBOARD_ULY),
// both pressed for KEYBOARD_UMY, neither for KEYBOARD_SYSTEM. Every new mode
// goes to the main window as WM_COMMAND IDM_KEYBOARD_MODE with the mode in lParam.
// A button that would cover the icon or the title is not shown: its
// rectangle is empty.
class UCaptionButtons {
public:
    UCaptionButtons() = default;
    ~UCaptionButtons();
    UCaptionButtons(const UCaptionButtons&) = delete;
    UCaptionButtons& operator=(const UCaptionButtons&) = delete;

    void Attach(HINSTANCE instance, HWND window, int keyboardMode, int uiLanguage);
    void SetLanguage(int uiLanguage);

    static LRESULT CALLBACK CaptionButtonsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HitTest(HWND window, WPARAM wParam, LPARAM lParam);
    LRESULT OnButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnButtonUp(HWND window, WPARAM wParam, LPARAM lParam);
    void SetState(HWND window, int newMode);
    void CycleState(HWND window);
    void ComputeRects(HWND window);
    void DrawButtons(HWND window);

    int Mode() const { return mode; }
    int IsMirrored() const { return mirrored; }
    RECT UyghurRect() const { return uyghurRect; }
    RECT LatinRect() const { return latinRect; }
    int UyghurPressed() const { return uyghurPressed; }
    int LatinPressed() const { return latinPressed; }

private:
    void DrawButton(HDC dc, RECT rect, HBITMAP bitmap, COLORREF colour);
    // The mode, the pressed look that goes with it, redraw and report.
    void ApplyMode(HWND window, int newMode);
    void SetPressedFromMode(int newMode);
    // A point of a non-client mouse message in the buttons' coordinates.
    POINT ToButtonPoint(HWND window, LPARAM lParam) const;
    void ReportMode(HWND window);

    WNDPROC savedProc = nullptr;
    RECT uyghurRect = {};
    RECT latinRect = {};
    int32_t uyghurPressed = 0;
    int32_t latinPressed = 0;
    int32_t mirrored = 0;
    HINSTANCE hInstance = nullptr;
    int32_t mode = 0;
    HBITMAP uyghurBitmap = nullptr;
    HBITMAP latinBitmap = nullptr;
};
