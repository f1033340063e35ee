#pragma once
// Holds modifier keys down in this thread's keyboard state, as GetKeyState
// sees them, for as long as the object lives.
#include <windows.h>

#include <initializer_list>

class HeldKeys {
public:
    HeldKeys(std::initializer_list<int> keys = {})
    {
        GetKeyboardState(saved);
        BYTE state[256] = {};
        for (int key : keys) state[key] = 0x80;
        SetKeyboardState(state);
    }
    ~HeldKeys() { SetKeyboardState(saved); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    BYTE saved[256];
};

// A key press as the window gets it from the keyboard: WM_KEYDOWN sent with
// the given modifiers held.
inline void PressKey(HWND window, int key, std::initializer_list<int> modifiers = {})
{
    HeldKeys held(modifiers);
    SendMessageW(window, WM_KEYDOWN, static_cast<WPARAM>(key), 1);
}

// A key pressed or let go on the keyboard itself: through the system's input
// queue, as hardware input, to the focused window of the foreground thread.
inline void SendKeyInput(WORD key, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}
