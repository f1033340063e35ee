#pragma once
// Drives modal dialogs from inside their own message loops: a CBT hook notes
// each dialog the current thread creates, and a thread timer, which the
// modal loop dispatches, hands it to the test's next action once it is shown.
// One driver at a time per process.
#include <windows.h>

#include <functional>
#include <vector>

class ModalDialogDriver {
public:
    using Action = std::function<void(HWND dialog)>;

    // `act` runs once on the first dialog ("#32770") that this thread creates.
    // A dialog still open `timeoutMs` after it was shown is ended with
    // TIMED_OUT, so a test that fails to answer fails instead of hanging.
    explicit ModalDialogDriver(Action act, DWORD timeoutMs = 10000)
        : ModalDialogDriver(std::vector<Action>{std::move(act)}, timeoutMs)
    {
    }
    // One action for each dialog in turn, for a run of questions; dialogs
    // after the last action are left alone.
    explicit ModalDialogDriver(std::vector<Action> acts, DWORD timeoutMs = 10000)
        : acts(std::move(acts)), timeoutMs(timeoutMs)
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
    bool Acted() const { return answered > 0; }
    // How many dialogs an action has run on.
    size_t Answered() const { return answered; }

private:
    static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam)
    {
        ModalDialogDriver* self = current;
        if (code == HCBT_CREATEWND && self && self->answered < self->acts.size() && (!self->dialog || self->dialogActed)) {
            const HWND window = reinterpret_cast<HWND>(wParam);
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (lstrcmpW(name, L"#32770") == 0) {
                self->dialog = window;
                self->dialogActed = false;
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        ModalDialogDriver* self = current;
        if (!self || !self->dialog || !IsWindow(self->dialog) || !IsWindowVisible(self->dialog)) return;
        if (!self->dialogActed) {
            self->dialogActed = true;
            self->shownAt = GetTickCount();
            UpdateWindow(self->dialog);
            const HWND dialog = self->dialog;
            self->acts[self->answered++](dialog);
            return;
        }
        if (GetTickCount() - self->shownAt > self->timeoutMs) EndDialog(self->dialog, TIMED_OUT);
    }

    static inline ModalDialogDriver* current = nullptr;
    std::vector<Action> acts;
    DWORD timeoutMs;
    HHOOK hook = nullptr;
    UINT_PTR timer = 0;
    HWND dialog = nullptr;
    bool dialogActed = false;
    size_t answered = 0;
    DWORD shownAt = 0;
};
