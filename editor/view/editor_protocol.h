#pragma once
#include <windows.h>

#include <cstdint>

// The two messages by which the frame and the editor talk, and the spelling
// library's notice. The numbers are fixed: the spelling library relies on them.
constexpr UINT WM_EDITOR_NOTIFY = WM_APP + 4;   // editor to frame, always posted
constexpr UINT WM_EDITOR_COMMAND = WM_APP + 5;  // frame to editor: wParam command, lParam argument
constexpr UINT WM_SPELL_NOTIFY = WM_APP + 6;    // spelling library to editor

// wParam of a WM_EDITOR_NOTIFY with lParam 0 (any other value is an encoding identifier).
constexpr WPARAM NOTIFY_STATUS_TEXT = 3000;
constexpr WPARAM NOTIFY_CARET_MOVED = 3001;
// The document just loaded cannot give its file back as it was (GetReadShortfall says how).
constexpr WPARAM NOTIFY_READ_SHORT = 3002;

constexpr int KEYBOARD_SYSTEM = 0;
constexpr int KEYBOARD_UEY = 1;
constexpr int KEYBOARD_ULY = 2;
constexpr int KEYBOARD_UMY = 3;

// What the frame shows in its status bar; posted by address with lParam 1.
struct CaretStatus {
    int32_t line;          // caretLine + 1
    int32_t column;        // caretColumn + 1
    int32_t character;     // code unit at the caret, 0 at the end of the text
    int32_t insertMode;    // 1 insert, 0 overwrite
    int32_t keyboardMode;  // KEYBOARD_SYSTEM .. KEYBOARD_UMY
};
static_assert(sizeof(CaretStatus) == 20, "CaretStatus is five 32-bit integers");

constexpr int STATUS_TEXT_LENGTH = 256;
// Filled by the editor right before it posts NOTIFY_STATUS_TEXT.
extern wchar_t StatusText[STATUS_TEXT_LENGTH];
