#pragma once
// Answers the program's message boxes one after another from inside their
// modal loops, as a user would: each box this thread shows gets the next
// answer of the list; a box beyond the list is closed, so a command that
// asks once too often ends instead of hanging. One at a time per process.
#include <windows.h>

#include <functional>
#include <vector>

class MessageBoxAnswers {
public:
    // The buttons of the program's message box.
    static constexpr int YES = 1041, ALL = 1042, NO = 1043, STOP = 1044;
    // Closing the box by its caption's close box rather than a button.
    static constexpr int CLOSE = 0;

    // `onQuestion` runs when each box is shown, before it is answered.
    explicit MessageBoxAnswers(std::vector<int> answers, std::function<void()> onQuestion = nullptr)
        : answers(std::move(answers)), onQuestion(std::move(onQuestion))
    {
        current = this;
        timer = SetTimer(nullptr, 0, 15, OnTimer);
    }
    MessageBoxAnswers(const MessageBoxAnswers&) = delete;
    MessageBoxAnswers& operator=(const MessageBoxAnswers&) = delete;
    ~MessageBoxAnswers()
    {
        KillTimer(nullptr, timer);
        current = nullptr;
    }

    // The boxes shown so far, those closed for want of an answer included.
    int Asked() const { return asked; }

private:
    static BOOL CALLBACK FindBox(HWND window, LPARAM found)
    {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (lstrcmpW(name, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        MessageBoxAnswers* self = current;
        if (!self) return;
        HWND box = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
        // A box already answered may still be closing.
        if (!box || (box == self->answered && IsWindow(box))) return;
        self->answered = box;
        UpdateWindow(box);
        if (self->onQuestion) self->onQuestion();
        const size_t index = static_cast<size_t>(self->asked++);
        const int answer = index < self->answers.size() ? self->answers[index] : CLOSE;
        if (answer == CLOSE)
            PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            PostMessageW(GetDlgItem(box, answer), BM_CLICK, 0, 0);
    }

    static inline MessageBoxAnswers* current = nullptr;
    std::vector<int> answers;
    std::function<void()> onQuestion;
    UINT_PTR timer = 0;
    HWND answered = nullptr;
    int asked = 0;
};

// While it lives, no dialog can be created on this thread: a message box
// then fails as it would when the system refuses the window.
class RefusedDialogs {
public:
    RefusedDialogs() : hook(SetWindowsHookExW(WH_CBT, OnCbt, nullptr, GetCurrentThreadId())) {}
    RefusedDialogs(const RefusedDialogs&) = delete;
    RefusedDialogs& operator=(const RefusedDialogs&) = delete;
    ~RefusedDialogs()
    {
        if (hook) UnhookWindowsHookEx(hook);
    }

private:
    static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND) {
            wchar_t name[16] = {};
            const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
            if (create && IS_INTRESOURCE(create->lpcs->lpszClass) &&
                reinterpret_cast<ULONG_PTR>(create->lpcs->lpszClass) == 32770)
                return 1;
            GetClassNameW(reinterpret_cast<HWND>(wParam), name, 16);
            if (lstrcmpW(name, L"#32770") == 0) return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK hook;
};
