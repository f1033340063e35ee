#pragma once
// The real editor window in a test parent, started from a clean "Config"
// (so from the defaults: right to left, the Arabic-script keyboard), and
// driven through the messages a user's input produces.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/settings/registry_operation.h"
#include "support/editor_window.h"
#include "support/forwarded_messages.h"
#include "support/keyboard_state.h"

inline void DeleteStoredConfig()
{
    RegDeleteKeyValueW(HKEY_CURRENT_USER, SETTINGS_KEY, CONFIG_VALUE);
}

class EditorViewTest : public ::testing::Test {
protected:
    explicit EditorViewTest(int clientHeight = 400) : clientHeight(clientHeight) {}

    void SetUp() override
    {
        DeleteStoredConfig();
        host = std::make_unique<EditorWindowHost>(600, clientHeight);
        parentMessages = std::make_unique<ForwardedMessages>(host->parent);
    }
    void TearDown() override
    {
        parentMessages.reset();
        host.reset();
        DeleteStoredConfig();
    }

    CUTextWindow& Editor() { return *host->editor; }
    HWND Window() { return host->window; }
    std::wstring Text() { return std::wstring(Editor().Text(), Editor().Length()); }

    void Load(const std::wstring& text, uint32_t caret = 0) { host->Load(text, caret); }

    // Characters as WM_CHAR delivers them, with no modifier held.
    void Type(const std::wstring& keys)
    {
        HeldKeys none;
        for (wchar_t c : keys) SendMessageW(Window(), WM_CHAR, c, 1);
    }
    void Press(int key, std::initializer_list<int> modifiers = {}) { PressKey(Window(), key, modifiers); }
    LRESULT Command(unsigned id, LPARAM argument = 0)
    {
        return SendMessageW(Window(), WM_EDITOR_COMMAND, id, argument);
    }
    void SetKeyboardMode(int mode) { Command(560, mode); }
    void SetLeftToRight() { Command(566, 0); }

    // The notices the parent has received so far, after the queue is empty.
    const std::vector<EditorWindowHost::Notice>& Notices()
    {
        host->Pump();
        return host->notices;
    }
    void ClearNotices()
    {
        host->Pump();
        host->notices.clear();
        parentMessages->messages.clear();
    }
    int CountNotices(WPARAM wParam)
    {
        int n = 0;
        for (const auto& notice : Notices()) n += notice.lParam == 0 && notice.wParam == wParam;
        return n;
    }

    int clientHeight;
    std::unique_ptr<EditorWindowHost> host;
    std::unique_ptr<ForwardedMessages> parentMessages;
};
