#pragma once
#include <windows.h>

#include <string>

// The folder of Velmora.exe, with its trailing backslash, as seen from a
// program one folder below it (the test programs, the benchmarks).
inline std::wstring ProgramBuildFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder = folder.substr(0, folder.find_last_of(L'\\'));
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}
