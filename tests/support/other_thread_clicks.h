#pragma once
// Answers the dialogs of this thread from another thread, as accessibility
// and automation tools do: BM_CLICK sent to a button while this thread sits
// in the dialog's modal loop. Nothing else reaches this thread meanwhile, so
// a loop that does not wake for the click shows as one: once the steps are
// done, a call that has not returned within `lateMs` counts as late, and
// this thread is woken with a posted message so that the test goes on.
#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

class OtherThreadClicks {
public:
    using Act = std::function<void(HWND dialog)>;
    // `act` runs on the other thread on the `dialog`-th dialog this thread
    // showed (from 0, in the order they were first seen), once that one is
    // the last dialog still shown and has stood so for a while: a tool acts
    // on a box that is drawn, with its program waiting for input.
    struct Step {
        size_t dialog;
        Act act;
    };

    static Act Click(int button)
    {
        return [button](HWND dialog) { SendMessageW(GetDlgItem(dialog, button), BM_CLICK, 0, 0); };
    }

    explicit OtherThreadClicks(std::vector<Step> steps, DWORD lateMs = 2000)
        : steps(std::move(steps)), lateMs(lateMs), thread(GetCurrentThreadId())
    {
        returned = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        worker = CreateThread(nullptr, 0, Work, this, 0, nullptr);
    }
    OtherThreadClicks(const OtherThreadClicks&) = delete;
    OtherThreadClicks& operator=(const OtherThreadClicks&) = delete;
    ~OtherThreadClicks() { Returned(); }

    // The test's call that the dialogs belong to has returned.
    void Returned()
    {
        if (!worker) return;
        SetEvent(returned);
        WaitForSingleObject(worker, INFINITE);
        CloseHandle(worker);
        CloseHandle(returned);
        worker = nullptr;
    }

    // Read after Returned.
    bool Late() const { return late; }
    size_t StepsDone() const { return done; }
    const std::vector<HWND>& Dialogs() const { return seen; }

private:
    static constexpr DWORD SETTLE_MS = 200;

    static BOOL CALLBACK NoteShown(HWND window, LPARAM parameter)
    {
        auto& self = *reinterpret_cast<OtherThreadClicks*>(parameter);
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (lstrcmpW(name, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
        for (HWND known : self.seen)
            if (known == window) return TRUE;
        self.seen.push_back(window);
        return TRUE;
    }

    bool Ready(size_t dialog) const
    {
        if (dialog >= seen.size() || !IsWindowVisible(seen[dialog])) return false;
        for (size_t later = dialog + 1; later < seen.size(); ++later)
            if (IsWindowVisible(seen[later])) return false;
        return true;
    }

    bool HasReturned(DWORD ms) const { return WaitForSingleObject(returned, ms) == WAIT_OBJECT_0; }

    static DWORD WINAPI Work(void* parameter)
    {
        auto& self = *static_cast<OtherThreadClicks*>(parameter);
        const DWORD start = GetTickCount();
        for (const Step& step : self.steps) {
            DWORD readySince = 0;
            for (;;) {
                if (HasReturnedOrGaveUp(self, start)) return 0;
                EnumThreadWindows(self.thread, NoteShown, reinterpret_cast<LPARAM>(&self));
                if (!self.Ready(step.dialog)) {
                    readySince = 0;
                    continue;
                }
                if (!readySince) readySince = GetTickCount();
                if (GetTickCount() - readySince >= SETTLE_MS) break;
            }
            step.act(self.seen[step.dialog]);
            ++self.done;
        }
        if (self.HasReturned(self.lateMs)) return 0;
        self.late = true;
        PostThreadMessageW(self.thread, WM_NULL, 0, 0);
        while (!self.HasReturned(500)) CloseShownDialogs(self);
        return 0;
    }

    // A dialog that never came, or steps that led nowhere: the dialogs still
    // shown are closed so that the test ends.
    static bool HasReturnedOrGaveUp(OtherThreadClicks& self, DWORD start)
    {
        if (self.HasReturned(2)) return true;
        if (GetTickCount() - start < 10000) return false;
        self.late = true;
        while (!self.HasReturned(500)) CloseShownDialogs(self);
        return true;
    }

    static void CloseShownDialogs(OtherThreadClicks& self)
    {
        EnumThreadWindows(self.thread, NoteShown, reinterpret_cast<LPARAM>(&self));
        for (HWND dialog : self.seen)
            if (IsWindowVisible(dialog)) PostMessageW(dialog, WM_CLOSE, 0, 0);
        PostThreadMessageW(self.thread, WM_NULL, 0, 0);
    }

    std::vector<Step> steps;
    DWORD lateMs;
    DWORD thread;
    HANDLE returned = nullptr;
    HANDLE worker = nullptr;
    std::vector<HWND> seen;
    size_t done = 0;
    bool late = false;
};
