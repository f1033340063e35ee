/*
 * Creates a visible top-level frame with a child editor window, whose procedure appends the lParam
 * of each WM_SPELL_NOTIFY to a function-local static list and answers 1. Every other message goes
 * to DefWindowProcW. The list is cleared when a host is built and when it is destroyed, so each
 * host sees only the codes that arrive during its own life. Two hosts alive at once would share
 * the one list. FindSuggestionWindow looks among the current thread's windows for a visible dialog
 * owned by the frame.
 */
#pragma once
// A stand-in for the editor: a top-level window with a child that receives
// the library's WM_SPELL_NOTIFY answers and records their codes.
#include <windows.h>

#include <vector>

#include "editor/view/editor_protocol.h"

class NotifyHost {
public:
    NotifyHost()
    {
        WNDCLASSW frameClass = {};
        frameClass.lpfnWndProc = DefWindowProcW;
        frameClass.hInstance = GetModuleHandleW(nullptr);
        frameClass.lpszClassName = L"SpellerTestFrame";
        frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        // Registering again under a name already registered in this module fails, and the result
        // is ignored, so later hosts use the first registration, which has the same procedures.
        RegisterClassW(&frameClass);
        WNDCLASSW editorClass = frameClass;
        editorClass.lpfnWndProc = EditorProc;
        editorClass.lpszClassName = L"SpellerTestEditor";
        RegisterClassW(&editorClass);
        frame = CreateWindowExW(0, L"SpellerTestFrame", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 760, 560,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        editor = CreateWindowExW(0, L"SpellerTestEditor", L"", WS_CHILD | WS_VISIBLE, 0, 0, 740, 500, frame, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        codes().clear();
    }
    ~NotifyHost()
    {
        // Destroying the frame also destroys its child editor window.
        DestroyWindow(frame);
        codes().clear();
    }
    NotifyHost(const NotifyHost&) = delete;
    NotifyHost& operator=(const NotifyHost&) = delete;

    HWND Frame() const { return frame; }
    HWND Editor() const { return editor; }
    // The codes of the WM_SPELL_NOTIFY messages received so far, in order.
    static std::vector<LPARAM>& codes()
    {
        static std::vector<LPARAM> received;
        return received;
    }

private:
    static LRESULT CALLBACK EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_SPELL_NOTIFY) {
            codes().push_back(lParam);
            return 1;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND frame = nullptr;
    HWND editor = nullptr;
};

namespace detail {
struct SuggestionWindowSearch {
    HWND frame;
    HWND found;
};
inline BOOL CALLBACK MatchSuggestionWindow(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<SuggestionWindowSearch*>(data);
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    // "#32770" is the system class name for dialog boxes. Returning TRUE skips any window of
    // another class, owned by another window or hidden, and continues the enumeration.
    if (lstrcmpW(name, L"#32770") != 0 || GetWindow(window, GW_OWNER) != search->frame || !IsWindowVisible(window))
        return TRUE;
    search->found = window;
    // Returning FALSE ends the enumeration at the first match.
    return FALSE;
}
}  // namespace detail

// The visible suggestion window owned by `frame`, or null.
inline HWND FindSuggestionWindow(HWND frame)
{
    detail::SuggestionWindowSearch search = {frame, nullptr};
    // EnumThreadWindows lists only top-level windows of the calling thread, so a suggestion window
    // created on another thread is not found.
    EnumThreadWindows(GetCurrentThreadId(), detail::MatchSuggestionWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
