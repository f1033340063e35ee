// The program's entry: one frame on this stack, for the whole run.
#include <windows.h>

#include "shell/command_tail.h"
#include "shell/main_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    // The ANSI tail that WinMain is given would turn a Uyghur file name into '?'.
    const wchar_t* commandTail = CommandTail(GetCommandLineW());
    int result = -1;
    {
        CMainWindow frame;
        // Instances the program starts itself show no splash.
        if (lstrcmpW(commandTail, L"-new") == 0 || lstrcmpW(commandTail, L"-clipboard") == 0) SPLASH_FLAG = 0;
        if (frame.Create(instance)) {
            frame.Show(showCommand);
            result = frame.Run(commandTail);
        }
    }
    return result;
}
