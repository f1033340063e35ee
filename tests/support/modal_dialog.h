#pragma once
// Drives a modal dialog from inside its own message loop: a CBT hook notes
// the dialog when the current thread creates it, and a thread timer, which
// the modal loop dispatches, hands it to the test's action once it is shown.
// One driver at a time per process.
#include <windows.h>

#include <functional>

class ModalDialogDriver {
public:
    using Action = std::function<void(HWND dialog)>;

    // `act` runs once on the first dialog ("#32770") that this thread creates.
    // A dialog still open `timeoutMs` after it was shown is ended with
    // TIMED_OUT, so a test that fails to answer fails instead of hanging.
    explicit ModalDialogDriver(Action act, DWORD timeoutMs = 10000) : act(std::move(act)), timeoutMs(timeoutMs)
    {
        current = this;
        hook = SetWindowsHookExW(WH_CBT, OnCbt, nullptr, GetCurrentThreadId());
        timer = SetTimer(nullptr, 0, 20, OnTimer);
    }
    ModalDialogDriver(const ModalDialogDriver&) = delete;
    ModalDialogDriver& operator=(const ModalDialogDriver&) = delete;
    ~ModalDialogDriver()
    {
        KillTimer(nullptr, timer);
        if (hook) UnhookWindowsHookEx(hook);
        current = nullptr;
    }

    static constexpr INT_PTR TIMED_OUT = -2;

    HWND Dialog() const { return dialog; }
    bool Acted() const { return acted; }

private:
    static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND && current && !current->dialog) {
            const HWND window = reinterpret_cast<HWND>(wParam);
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (lstrcmpW(name, L"#32770") == 0) current->dialog = window;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        ModalDialogDriver* self = current;
        if (!self || !self->dialog || !IsWindow(self->dialog) || !IsWindowVisible(self->dialog)) return;
        if (!self->acted) {
            self->acted = true;
            self->shownAt = GetTickCount();
            UpdateWindow(self->dialog);
            self->act(self->dialog);
            return;
        }
        if (GetTickCount() - self->shownAt > self->timeoutMs) EndDialog(self->dialog, TIMED_OUT);
    }

    static inline ModalDialogDriver* current = nullptr;
    Action act;
    DWORD timeoutMs;
    HHOOK hook = nullptr;
    UINT_PTR timer = 0;
    HWND dialog = nullptr;
    bool acted = false;
    DWORD shownAt = 0;
};
