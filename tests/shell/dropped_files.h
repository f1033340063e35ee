#pragma once
// A file dropped as the shell hands it to a window: one DROPFILES block with
// the wide path list, which the receiver's DragFinish frees.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>

inline HDROP MakeDrop(const std::wstring& path)
{
    const size_t bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    lstrcpyW(reinterpret_cast<wchar_t*>(drop + 1), path.c_str());
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}
