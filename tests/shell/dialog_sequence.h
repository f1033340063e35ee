#pragma once
#include <windows.h>

#include <vector>

#include "support/modal_dialog.h"

// Answers the dialogs this thread shows, one action each, in the order they
// come; a dialog beyond the actions is ended with IDCANCEL and counted, so a
// question that should not have been asked fails the test instead of hanging.
// Dialogs already shown when it is made (a chart beside the frame) are left alone.
class DialogSequence {
public:
    using Action = ModalDialogDriver::Action;
    explicit DialogSequence(std::vector<Action> actions) : actions(std::move(actions))
    {
        current = this;
        for (;;) {
            HWND shown = nullptr;
            EnumThreadWindows(GetCurrentThreadId(), FindNew, reinterpret_cast<LPARAM>(&shown));
            if (!shown) break;
            answered.push_back(shown);
        }
        timer = SetTimer(nullptr, 0, 20, OnTimer);
    }
    DialogSequence(const DialogSequence&) = delete;
    DialogSequence& operator=(const DialogSequence&) = delete;
    ~DialogSequence()
    {
        KillTimer(nullptr, timer);
        current = nullptr;
    }

    size_t Answered() const { return next; }
    size_t Unexpected() const { return unexpected; }

private:
    static BOOL CALLBACK FindNew(HWND window, LPARAM found)
    {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (lstrcmpW(name, L"#32770") != 0 || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
        for (HWND seen : current->answered)
            if (seen == window) return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        DialogSequence* self = current;
        if (!self || self->busy) return;
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindNew, reinterpret_cast<LPARAM>(&dialog));
        if (!dialog) return;
        self->busy = true;
        self->answered.push_back(dialog);
        UpdateWindow(dialog);
        if (self->next < self->actions.size()) {
            self->actions[self->next++](dialog);
        } else {
            ++self->unexpected;
            EndDialog(dialog, IDCANCEL);
        }
        self->busy = false;
    }

    static inline DialogSequence* current = nullptr;
    std::vector<Action> actions;
    std::vector<HWND> answered;
    size_t next = 0;
    size_t unexpected = 0;
    bool busy = false;
    UINT_PTR timer = 0;
};
