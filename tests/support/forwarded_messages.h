/*
 * Subclasses one window for its lifetime and records what reaches it. The constructor stores the
 * object in a window property and swaps in RecordingProc, which appends each WM_COMMAND and
 * WM_DROPFILES to messages and then calls the saved procedure, so the window behaves as before.
 * The destructor restores the procedure only while the window still exists.
 */
#pragma once
// Records the WM_COMMAND and WM_DROPFILES messages that reach a window, with
// their parameters, and passes them on to the window's own procedure.
#include <windows.h>

#include <vector>

class ForwardedMessages {
public:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    explicit ForwardedMessages(HWND window) : window(window)
    {
        // The property is set before the procedure is swapped, so the first message the new
        // procedure gets already finds its recorder.
        SetPropW(window, PROPERTY, reinterpret_cast<HANDLE>(this));
        original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProc)));
    }
    ~ForwardedMessages()
    {
        if (!IsWindow(window)) return;
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropW(window, PROPERTY);
    }
    ForwardedMessages(const ForwardedMessages&) = delete;
    ForwardedMessages& operator=(const ForwardedMessages&) = delete;

    std::vector<Message> messages;

private:
    static constexpr const wchar_t* PROPERTY = L"VelmoraForwardedMessages";

    static LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<ForwardedMessages*>(GetPropW(hwnd, PROPERTY));
        // A window without the property records nothing and gets default handling.
        if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
        if (message == WM_COMMAND || message == WM_DROPFILES) self->messages.push_back({message, wParam, lParam});
        return CallWindowProcW(self->original, hwnd, message, wParam, lParam);
    }

    HWND window;
    WNDPROC original = nullptr;
};
