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
        : answers(std::move(answers)), onQuestion(std::move(onQuestion)), thread(GetCurrentThreadId())
    {
        current = this;
        // A box is answered about a millisecond after it shows, as a quick
        // user would: a thread watches for it and hands it to this thread's
        // queue, since the answer and `onQuestion` belong in the box's modal
        // loop. A hook on this thread's messages would slow every message
        // the box is made of.
        messages = CreateWindowExW(0, MessagesClass(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (messages && stop) watcher = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
        // Without the watcher, polled at the timer's pace.
        if (!watcher) timer = SetTimer(nullptr, 0, 15, OnTimer);
    }
    MessageBoxAnswers(const MessageBoxAnswers&) = delete;
    MessageBoxAnswers& operator=(const MessageBoxAnswers&) = delete;
    ~MessageBoxAnswers()
    {
        if (watcher) {
            SetEvent(stop);
            WaitForSingleObject(watcher, INFINITE);
            CloseHandle(watcher);
        }
        if (stop) CloseHandle(stop);
        if (timer) KillTimer(nullptr, timer);
        if (messages) DestroyWindow(messages);
        current = nullptr;
    }

    // The boxes shown so far, those closed for want of an answer included.
    int Asked() const { return asked; }

private:
    static constexpr UINT WM_BOX_SHOWN = WM_APP + 1;

    static const wchar_t* MessagesClass()
    {
        static const ATOM atom = [] {
            WNDCLASSW windowClass = {};
            windowClass.lpfnWndProc = OnMessage;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.lpszClassName = L"MessageBoxAnswers";
            return RegisterClassW(&windowClass);
        }();
        return reinterpret_cast<const wchar_t*>(static_cast<ULONG_PTR>(atom));
    }

    static BOOL CALLBACK FindBox(HWND window, LPARAM found)
    {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (lstrcmpW(name, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }

    static HWND ShownBox(DWORD thread)
    {
        HWND box = nullptr;
        EnumThreadWindows(thread, FindBox, reinterpret_cast<LPARAM>(&box));
        return box;
    }

    // Tells the box's thread of a shown box: once until it has looked, and
    // again if it has not looked within a few ticks.
    static DWORD WINAPI Watch(void* parameter)
    {
        MessageBoxAnswers& self = *static_cast<MessageBoxAnswers*>(parameter);
        DWORD toldAt = 0;
        while (WaitForSingleObject(self.stop, 1) == WAIT_TIMEOUT) {
            if (!ShownBox(self.thread)) continue;
            if (InterlockedExchange(&self.told, 1) == 0 || GetTickCount() - toldAt > 20) {
                toldAt = GetTickCount();
                PostMessageW(self.messages, WM_BOX_SHOWN, 0, 0);
            }
        }
        return 0;
    }

    static LRESULT CALLBACK OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WM_BOX_SHOWN) return DefWindowProcW(window, message, wParam, lParam);
        AnswerShownBox();
        return 0;
    }

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) { AnswerShownBox(); }

    static void AnswerShownBox()
    {
        MessageBoxAnswers* self = current;
        if (!self || self->answering) return;
        InterlockedExchange(&self->told, 0);
        const HWND box = ShownBox(GetCurrentThreadId());
        if (!box) return;
        UpdateWindow(box);
        self->answering = true;  // a question that pumps messages is not answered from inside itself
        if (self->onQuestion) self->onQuestion();
        self->answering = false;
        const size_t index = static_cast<size_t>(self->asked++);
        const int answer = index < self->answers.size() ? self->answers[index] : CLOSE;
        // Answered at once: when this returns the box is hidden and ends, so
        // a box seen shown later is the next question.
        if (answer == CLOSE)
            SendMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            SendMessageW(GetDlgItem(box, answer), BM_CLICK, 0, 0);
    }

    static inline MessageBoxAnswers* current = nullptr;
    std::vector<int> answers;
    std::function<void()> onQuestion;
    DWORD thread;
    HWND messages = nullptr;
    HANDLE stop = nullptr;
    HANDLE watcher = nullptr;
    UINT_PTR timer = 0;
    volatile LONG told = 0;
    bool answering = false;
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
