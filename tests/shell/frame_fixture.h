#pragma once
// A real frame made in the test process, as "-new" makes it (no splash), with
// the messages pumped by the test, and the program's shut-down at the end.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/model/text_window.h"
#include "editor/settings/registry_operation.h"
#include "editor/view/command_ids.h"
#include "editor/view/editor_protocol.h"
#include "shell/main_window.h"
#include "support/modal_dialog.h"
#include "textcore/ui_text_table.h"

inline void PumpUntilIdle()
{
    // Posted notices cause further posts: a few empty rounds mean idle.
    for (int idleRounds = 0; idleRounds < 3;) {
        MSG msg;
        bool any = false;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            any = true;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        idleRounds = any ? 0 : idleRounds + 1;
        if (!any) Sleep(5);
    }
}

inline std::wstring WindowText(HWND window)
{
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

inline std::wstring MenuText(HMENU menu, UINT id)
{
    wchar_t text[512] = {};
    GetMenuStringW(menu, id, text, 512, MF_BYCOMMAND);
    return text;
}

inline std::wstring MenuTextAt(HMENU menu, int position)
{
    wchar_t text[512] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 512, MF_BYPOSITION);
    return text;
}

inline void ClearSettings()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, SETTINGS_KEY);
}

// The answers of the program's message box, clicked by a ModalDialogDriver.
constexpr int MESSAGE_BOX_YES = 1041;
constexpr int MESSAGE_BOX_NO = 1043;
constexpr int MESSAGE_BOX_OK = 1015;
constexpr int MESSAGE_BOX_CANCEL = 1016;
inline ModalDialogDriver::Action Click(int button)
{
    return [button](HWND box) { PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(button), 0); };
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSettings();
        OpenClipboard(nullptr);
        EmptyClipboard();
        CloseClipboard();
        Start();
    }

    // The program as "-new" starts it, with the stored settings.
    void Start()
    {
        SPLASH_FLAG = 0;
        frame = std::make_unique<CMainWindow>();
        SPLASH_FLAG = 0;
        ASSERT_EQ(frame->Create(GetModuleHandleW(nullptr)), 1);
        window = frame->FrameWindow();
        frame->Show(SW_SHOWNORMAL);
        PumpUntilIdle();
    }

    // Exit and start again, as a user does after choosing a language: the
    // new frame reads what the old one wrote.
    void Restart()
    {
        ASSERT_EQ(Shutdown(), 0);
        frame.reset();
        Start();
    }

    void TearDown() override
    {
        if (frame && IsWindow(window)) Shutdown();
        frame.reset();
    }

    // The program's own end: WM_CLOSE into the message loop, which returns the quit code.
    int Shutdown()
    {
        PostMessageW(window, WM_CLOSE, 0, 0);
        return frame->Run(L"-new");
    }

    void Command(UINT id, LPARAM argument = 0)
    {
        SendMessageW(window, WM_COMMAND, id, argument);
        PumpUntilIdle();
    }

    std::wstring StatusPart(int part) const
    {
        const HWND bar = frame->StatusBar();
        const size_t length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, part, 0));
        std::wstring text(length + 1, L'\0');
        SendMessageW(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(&text[0]));
        text.resize(length);
        return text;
    }

    UINT MenuState(UINT id) const { return GetMenuState(GetMenu(window), id, MF_BYCOMMAND); }
    bool MenuGrayed(UINT id) const { return (MenuState(id) & MF_GRAYED) != 0; }
    bool MenuChecked(UINT id) const { return (MenuState(id) & MF_CHECKED) != 0; }
    bool ButtonEnabled(UINT id) const { return SendMessageW(frame->Toolbar(), TB_ISBUTTONENABLED, id, 0) != 0; }

    CUTextWindow& Editor() const { return *frame->Editor(); }

    std::unique_ptr<CMainWindow> frame;
    HWND window = nullptr;
};
