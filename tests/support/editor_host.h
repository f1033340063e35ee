#pragma once
// The real editor window inside a plain test parent that records every
// WM_EDITOR_NOTIFY and every message the editor forwards to it. No test
// framework here: the benchmarks and the screenshot tool host it too.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/model/text_window.h"
#include "editor/view/editor_protocol.h"

class EditorHost {
public:
    struct Notice {
        WPARAM wParam;
        LPARAM lParam;
        CaretStatus status;  // read when the notice arrives, as the frame does
    };

    explicit EditorHost(int clientWidth = 600, int clientHeight = 400, DWORD style = WS_OVERLAPPEDWINDOW)
    {
        RegisterParentClass();
        RECT frame = {0, 0, clientWidth, clientHeight};
        AdjustWindowRect(&frame, style, FALSE);
        parent = CreateWindowExW(0, L"VelmoraTestParent", L"test", style | WS_VISIBLE, 0, 0,
                                 frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        SetWindowLongPtrW(parent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        editor.reset(new CUTextWindow(GetModuleHandleW(nullptr), parent));
        window = editor->Create();
        if (!window) return;
        // The first WM_SIZE came before the window knew its object; the frame
        // lays its children out afterwards, and so does this host.
        RECT client = {};
        GetClientRect(window, &client);
        SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        Pump();
        notices.clear();
    }
    ~EditorHost()
    {
        editor.reset();
        DestroyWindow(parent);
    }
    EditorHost(const EditorHost&) = delete;
    EditorHost& operator=(const EditorHost&) = delete;

    // A document arrives as a loaded one does: SetText, then GoToOffset.
    bool Load(const std::wstring& text, uint32_t caretOffset = 0)
    {
        if (!editor->SetText(text.c_str())) return false;
        editor->GoToOffset(caretOffset);
        Pump();
        return true;
    }

    void Pump()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    int ClientWidth() const
    {
        RECT client = {};
        GetClientRect(window, &client);
        return client.right;
    }

    std::vector<Notice> CaretNotices() const
    {
        std::vector<Notice> result;
        for (const Notice& n : notices)
            if (n.lParam == 1) result.push_back(n);
        return result;
    }

    std::unique_ptr<CUTextWindow> editor;
    HWND parent = nullptr;
    HWND window = nullptr;
    std::vector<Notice> notices;
    std::vector<UINT> forwarded;

private:
    static void RegisterParentClass()
    {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        if (GetClassInfoExW(GetModuleHandleW(nullptr), L"VelmoraTestParent", &wc)) return;
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VelmoraTestParent";
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        RegisterClassExW(&wc);
    }

    static LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* host = reinterpret_cast<EditorHost*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (host && message == WM_EDITOR_NOTIFY) {
            Notice n = {wParam, lParam, {}};
            if (lParam == 1 && host->editor) n.status = host->editor->LastCaretStatus();
            host->notices.push_back(n);
            return 0;
        }
        if (host && (message == WM_COMMAND || message == WM_DROPFILES)) host->forwarded.push_back(message);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

};
