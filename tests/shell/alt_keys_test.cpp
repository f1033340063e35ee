// Alt shortcuts typed with real keys through the frame's own message loop:
// what is typed next goes on into the document, no menu is left active, and
// the menu bar still opens with Alt or F10 pressed alone.
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "shell/frame_fixture.h"
#include "support/keyboard_state.h"
#include "textcore/letters.h"

namespace {

// Steps run one at a time from a thread timer inside the frame's loop, and the
// frame is closed after the last. A WM_TIMER comes only once the queue holds
// nothing else, so each step finds the keys of the steps before handled.
class KeyScript {
public:
    void Then(std::function<void()> step) { steps.push_back(std::move(step)); }
    void Press(WORD key) { Then([key] { SendKeyInput(key, false); }); }
    void Release(WORD key) { Then([key] { SendKeyInput(key, true); }); }
    void Tap(WORD key)
    {
        Press(key);
        Release(key);
    }
    void TypeLetters(const char* letters)
    {
        for (; *letters; ++letters) Tap(static_cast<WORD>(*letters - 'a' + 'A'));
    }

    // Runs the steps in the frame's message loop; returns the loop's quit code.
    int Run(CMainWindow& frame)
    {
        current = this;
        frameWindow = frame.FrameWindow();
        SetForegroundWindow(frameWindow);
        SetFocus(frame.EditorWindow());
        const UINT_PTR timer = SetTimer(nullptr, 0, 30, Next);
        ModalDialogDriver answer(Click(MESSAGE_BOX_NO));
        const int code = frame.Run(L"-new");
        KillTimer(nullptr, timer);
        current = nullptr;
        return code;
    }

private:
    static void CALLBACK Next(HWND, UINT, UINT_PTR, DWORD)
    {
        KeyScript& script = *current;
        if (script.next < script.steps.size()) {
            script.steps[script.next++]();
        } else if (script.next++ == script.steps.size()) {
            PostMessageW(script.frameWindow, WM_CLOSE, 0, 0);
        }
    }

    static inline KeyScript* current = nullptr;
    std::vector<std::function<void()>> steps;
    size_t next = 0;
    HWND frameWindow = nullptr;
};

bool InMenuMode()
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE);
}

// Whether a menu was active; it is ended, so that no later key reaches it.
bool LeaveMenuMode()
{
    const bool active = InMenuMode();
    if (active) EndMenu();
    return active;
}

std::wstring Typed(int keyboardMode, const wchar_t* text)
{
    std::wstring typed(text);
    if (keyboardMode == KEYBOARD_UMY)
        for (auto& c : typed) c = static_cast<wchar_t>(c + UMY_OFFSET);
    return typed;
}

class AltKeysTest : public FrameTest {
protected:
    void SetKeyboardMode(int mode)
    {
        script.Then([this, mode] {
            SendMessageW(frame->EditorWindow(), WM_EDITOR_COMMAND, IDM_KEYBOARD_MODE, mode);
            SendMessageW(frame->EditorWindow(), WM_EDITOR_COMMAND, IDM_TEHRIR_HEM_TAL, 0);
            SendMessageW(frame->EditorWindow(), WM_EDITOR_COMMAND, IDM_TEHRIR_OCHURUSH, 0);
        });
    }

    KeyScript script;
};

}  // namespace

TEST_F(AltKeysTest, TypingGoesOnIntoTheDocumentAfterEveryAltShortcut)
{
    // The letters are moved up in UMY like typed ones; the format strings are not.
    const struct {
        const char* keys;
        bool shift;
        WORD letter;
        const wchar_t* typed;
        bool movedUpInUmy;
    } shortcuts[] = {
        {"Alt+E", false, 'E', L"é", true},       {"Alt+O", false, 'O', L"ö", true},
        {"Alt+U", false, 'U', L"ü", true},       {"Alt+Shift+E", true, 'E', L"É", true},
        {"Alt+Shift+O", true, 'O', L"Ö", true}, {"Alt+Shift+U", true, 'U', L"Ü", true},
        {"Alt+S", false, 'S', L"%s", false},     {"Alt+N", false, 'N', L"\\n", false},
        {"Alt+D", false, 'D', L"%d", false},
    };
    struct Outcome {
        std::string name;
        std::wstring expected;
        bool menuAfterShortcut = false;
        std::wstring text;
        bool menuAtEnd = false;
    };
    std::vector<Outcome> outcomes;
    outcomes.reserve(2 * std::size(shortcuts) * 2);
    for (int mode : {KEYBOARD_ULY, KEYBOARD_UMY}) {
        for (const auto& shortcut : shortcuts) {
            // People let go of Alt before the letter as well as after it.
            for (bool altLetGoFirst : {true, false}) {
                Outcome& outcome = outcomes.emplace_back();
                outcome.name = std::string(mode == KEYBOARD_ULY ? "ULY " : "UMY ") + shortcut.keys +
                               (altLetGoFirst ? ", Alt let go first" : ", letter let go first");
                const std::wstring typed = shortcut.movedUpInUmy ? Typed(mode, shortcut.typed) : shortcut.typed;
                outcome.expected = Typed(mode, L"k") + typed + Typed(mode, L"rimen");
                SetKeyboardMode(mode);
                script.Tap('K');
                if (shortcut.shift) script.Press(VK_SHIFT);
                script.Press(VK_MENU);
                script.Press(shortcut.letter);
                script.Release(altLetGoFirst ? VK_MENU : shortcut.letter);
                script.Release(altLetGoFirst ? shortcut.letter : VK_MENU);
                if (shortcut.shift) script.Release(VK_SHIFT);
                // An active menu would swallow the letters that follow.
                script.Then([&outcome] { outcome.menuAfterShortcut = InMenuMode(); });
                script.TypeLetters("rimen");
                script.Then([this, &outcome] {
                    outcome.text = Editor().Text();
                    outcome.menuAtEnd = LeaveMenuMode();
                });
            }
        }
    }
    EXPECT_EQ(script.Run(*frame), 0);
    for (const auto& outcome : outcomes) {
        EXPECT_FALSE(outcome.menuAfterShortcut) << outcome.name;
        EXPECT_EQ(outcome.text, outcome.expected) << outcome.name;
        EXPECT_FALSE(outcome.menuAtEnd) << outcome.name;
    }
}

TEST_F(AltKeysTest, MenuBarStillOpensWithAltOrF10AloneAndWithItsLetters)
{
    // A menu bar letter that is no shortcut: Alt+H opens the File menu.
    const HMENU menu = GetMenu(window);
    ModifyMenuW(menu, 0, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(GetSubMenu(menu, 0)),
                L"&Hojjet");
    DrawMenuBar(window);

    bool altAlone = false, f10Alone = false, menuLetter = false, afterEnd = true;
    std::wstring text;
    SetKeyboardMode(KEYBOARD_ULY);
    // Right after a shortcut, so that nothing of it is left over.
    script.Press(VK_MENU);
    script.Press('O');
    script.Release(VK_MENU);
    script.Release('O');
    script.Then([&] { text = Editor().Text(); });
    script.Tap(VK_MENU);
    script.Then([&] { altAlone = LeaveMenuMode(); });
    script.Tap(VK_F10);
    script.Then([&] { f10Alone = LeaveMenuMode(); });
    script.Press(VK_MENU);
    script.Press('H');
    script.Release('H');
    script.Release(VK_MENU);
    script.Then([&] { menuLetter = LeaveMenuMode(); });
    script.Then([&] { afterEnd = InMenuMode(); });
    EXPECT_EQ(script.Run(*frame), 0);
    EXPECT_EQ(text, L"ö");
    EXPECT_TRUE(altAlone);
    EXPECT_TRUE(f10Alone);
    EXPECT_TRUE(menuLetter);
    EXPECT_FALSE(afterEnd);
}
