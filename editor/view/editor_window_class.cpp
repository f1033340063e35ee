/*
 * Registers the editor's window class and drains the thread's message queue. Registration first
 * asks whether the class already exists for this instance, so repeated calls return true without a
 * second RegisterClassExW.
 */
#include "editor/view/editor_window_class.h"

#include "resources/editor_resources.h"

bool RegisterEditorClass(HINSTANCE instance)
{
    WNDCLASSEXW existing = {};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, EDITOR_WINDOW_CLASS, &existing)) return true;

    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    // CS_DBLCLKS is needed for double clicks to arrive as messages at all; without it the window
    // gets two plain clicks.
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = TextWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_PROGRAM));
    windowClass.hIconSm = LoadIconW(instance, MAKEINTRESOURCEW(IDI_PROGRAM_SMALL));
    windowClass.hCursor = LoadCursorW(instance, MAKEINTRESOURCEW(IDC_EDITOR_CURSOR));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = EDITOR_WINDOW_CLASS;
    if (RegisterClassExW(&windowClass)) return true;
    MessageBoxW(nullptr, L"Can not register VELMO class", L"Error", MB_ICONINFORMATION);
    return false;
}

int PumpMessages()
{
    MSG message;
    // PeekMessageW with PM_REMOVE returns at once when the queue is empty, so this loop never
    // waits for new messages.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
