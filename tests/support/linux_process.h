#pragma once
// Runs a program of the Linux side from a test under Wine: another program
// that Wine's sharing rules do not bind, as the user's other programs are not.
#include <windows.h>

#include <string>

// The Linux name of a file or folder; empty outside Wine.
inline std::string UnixPathOf(const std::wstring& windowsPath)
{
    using UnixFileName = char*(CDECL*)(const wchar_t*);
    const auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* name = unixFileName ? unixFileName(windowsPath.c_str()) : nullptr;
    if (!name) return std::string();
    std::string path = name;
    HeapFree(GetProcessHeap(), 0, name);
    return path;
}

// Starts /usr/bin/python3 with a script and its arguments (Linux names, which
// hold no quote). Wine gives no handle to wait on: the script says by files
// of its own when it has started and ended. False when it cannot be started.
inline bool StartLinuxPython(const std::string& script, const std::string& arguments)
{
    std::wstring commandLine = L"Z:\\usr\\bin\\python3 \"" + std::wstring(script.begin(), script.end()) + L"\" " +
                               std::wstring(arguments.begin(), arguments.end());
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    if (process.hThread) CloseHandle(process.hThread);
    if (process.hProcess) CloseHandle(process.hProcess);
    return true;
}

// Waits up to `milliseconds` for a file to appear.
inline bool AwaitFile(const std::wstring& path, DWORD milliseconds)
{
    for (DWORD waited = 0; GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES; waited += 10) {
        if (waited >= milliseconds) return false;
        Sleep(10);
    }
    return true;
}
