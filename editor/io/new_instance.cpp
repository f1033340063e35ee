#include "editor/io/new_instance.h"

#include <cwchar>

#include "editor/model/text_window.h"

namespace {

void LaunchWithCreateProcess(wchar_t* commandLine)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    // A failed start goes unnoticed, as for any program started from a menu.
    if (CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                       &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

InstanceLauncher currentLauncher = LaunchWithCreateProcess;

}  // namespace

void SetInstanceLauncher(InstanceLauncher launcher)
{
    currentLauncher = launcher ? launcher : LaunchWithCreateProcess;
}

int StartNewInstance(HINSTANCE instance, const wchar_t* arguments)
{
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(instance, self, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return 0;
    // CreateProcessW may write into its command line, so it gets a buffer of its own;
    // the quotes keep a path with blanks one argument.
    wchar_t commandLine[MAX_PATH + 64];
    swprintf(commandLine, sizeof(commandLine) / sizeof(commandLine[0]), L"\"%ls\" %ls", self, arguments);
    currentLauncher(commandLine);
    return 1;
}

int CUTextWindow::OpenInNewInstance()
{
    return StartNewInstance(instance, L"-clipboard");
}
