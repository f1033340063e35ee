// The program's entry: one frame on this stack, for the whole run.
#include <windows.h>

#include <cstring>

#include "shell/main_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandTail, int showCommand)
{
    int result = -1;
    {
        CMainWindow frame;
        // Instances the program starts itself show no splash.
        if (std::strcmp(commandTail, "-new") == 0 || std::strcmp(commandTail, "-clipboard") == 0) SPLASH_FLAG = 0;
        if (frame.Create(instance)) {
            frame.Show(showCommand);
            result = frame.Run(commandTail);
        }
    }
    return result;
}
