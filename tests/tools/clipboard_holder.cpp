// Another program on the clipboard, for the clipboard tests and the typing
// benchmark. It owns the clipboard through a window of its own and changes it
// on commands read from its standard input, one a line:
//   text <bytes>      CF_UNICODETEXT of that many bytes, its NUL included
//   ansi <bytes>      CF_TEXT only, its NUL included
//   late <bytes>      CF_UNICODETEXT rendered only when a program asks for it
//   hesitant <bytes>  the same, but the first request is refused and the next rendered
//   unrendered        CF_UNICODETEXT offered and never rendered
//   hung              CF_UNICODETEXT offered, and a request for it never answered:
//                     the holder stops in WM_RENDERFORMAT until "release"
//   release           a holder stopped that way goes on (without rendering)
//   empty             the clipboard emptied
//   open, close       the clipboard held open, as a program reading it does, and closed
//   quit
// It answers each command with one line, "ok" or "failed".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr UINT WM_HOLDER_COMMAND = WM_APP + 1;

enum class Rendering { None, Late, Hesitant, Never, Hung };
Rendering rendering = Rendering::None;
size_t lateBytes = 0;
// Set by "release" and at the end: a holder stopped in WM_RENDERFORMAT goes on.
HANDLE released = nullptr;

// Lines of Arabic letters with CR LF ends, `bytes` long with the NUL.
HGLOBAL MakeUnicodeText(size_t bytes)
{
    const size_t units = bytes / sizeof(wchar_t);
    if (!units) return nullptr;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, units * sizeof(wchar_t));
    if (!memory) return nullptr;
    wchar_t* text = static_cast<wchar_t*>(GlobalLock(memory));
    for (size_t i = 0; i + 1 < units; ++i) text[i] = i % 80 == 78 ? L'\r' : i % 80 == 79 ? L'\n' : L'\u0628' + i % 3;
    text[units - 1] = 0;
    GlobalUnlock(memory);
    return memory;
}

HGLOBAL MakeAnsiText(size_t bytes)
{
    if (!bytes) return nullptr;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return nullptr;
    char* text = static_cast<char*>(GlobalLock(memory));
    for (size_t i = 0; i + 1 < bytes; ++i) text[i] = static_cast<char>('a' + i % 26);
    text[bytes - 1] = 0;
    GlobalUnlock(memory);
    return memory;
}

bool SetOne(HWND owner, UINT format, HGLOBAL memory)
{
    if (!OpenClipboard(owner)) {
        if (memory) GlobalFree(memory);
        return false;
    }
    bool ok = EmptyClipboard() != FALSE;
    // Offered for later rendering, the format gives back no handle on success.
    if (ok && !SetClipboardData(format, memory) && (memory || !IsClipboardFormatAvailable(format))) {
        ok = false;
        if (memory) GlobalFree(memory);
    }
    CloseClipboard();
    return ok;
}

bool Execute(HWND owner, const std::string& line)
{
    const size_t blank = line.find(' ');
    const std::string verb = line.substr(0, blank);
    const size_t bytes = blank == std::string::npos ? 0 : std::strtoull(line.c_str() + blank + 1, nullptr, 10);
    rendering = Rendering::None;
    if (verb == "text") {
        HGLOBAL memory = MakeUnicodeText(bytes);
        return memory && SetOne(owner, CF_UNICODETEXT, memory);
    }
    if (verb == "ansi") {
        HGLOBAL memory = MakeAnsiText(bytes);
        return memory && SetOne(owner, CF_TEXT, memory);
    }
    if (verb == "late" || verb == "hesitant" || verb == "unrendered" || verb == "hung") {
        if (!SetOne(owner, CF_UNICODETEXT, nullptr)) return false;
        rendering = verb == "late"       ? Rendering::Late
                    : verb == "hesitant" ? Rendering::Hesitant
                    : verb == "hung"     ? Rendering::Hung
                                         : Rendering::Never;
        if (rendering == Rendering::Hung) ResetEvent(released);
        lateBytes = bytes;
        return true;
    }
    if (verb == "open") return OpenClipboard(owner) != FALSE;
    if (verb == "close") return CloseClipboard() != FALSE;
    if (verb == "empty") {
        if (!OpenClipboard(owner)) return false;
        const bool ok = EmptyClipboard() != FALSE;
        CloseClipboard();
        return ok;
    }
    return false;
}

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_HOLDER_COMMAND: return Execute(window, *reinterpret_cast<const std::string*>(lParam)) ? 1 : 0;
    case WM_RENDERFORMAT:
        // The clipboard is already open for whoever asked.
        if (wParam != CF_UNICODETEXT) return 0;
        if (rendering == Rendering::Hung) {
            // A program that has stopped answering: whoever asked waits.
            WaitForSingleObject(released, 120000);
            return 0;
        }
        if (rendering == Rendering::Hesitant) {
            rendering = Rendering::Late;
            return 0;
        }
        if (rendering == Rendering::Late)
            if (HGLOBAL memory = MakeUnicodeText(lateBytes))
                if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
        return 0;
    case WM_RENDERALLFORMATS: return 0;  // what was never asked for goes with the holder
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Reads the commands and hands each to the window's thread, which owns the
// clipboard and must go on answering WM_RENDERFORMAT meanwhile.
DWORD WINAPI ReadCommands(void* owner)
{
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    std::string line;
    char c;
    DWORD got = 0;
    while (ReadFile(in, &c, 1, &got, nullptr) && got) {
        if (c == '\r') continue;
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line == "quit") break;
        // Answered here: the window's thread may be the one stopped.
        if (line == "release") {
            SetEvent(released);
            DWORD written = 0;
            WriteFile(out, "ok\n", 3, &written, nullptr);
            line.clear();
            continue;
        }
        const bool ok = SendMessageW(static_cast<HWND>(owner), WM_HOLDER_COMMAND, 0, reinterpret_cast<LPARAM>(&line));
        const char* answer = ok ? "ok\n" : "failed\n";
        DWORD written = 0;
        WriteFile(out, answer, static_cast<DWORD>(std::strlen(answer)), &written, nullptr);
        line.clear();
    }
    SetEvent(released);
    PostMessageW(static_cast<HWND>(owner), WM_CLOSE, 0, 0);
    return 0;
}

}  // namespace

int main()
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = OwnerProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VelmoraClipboardHolder";
    if (!RegisterClassW(&windowClass)) return 1;
    HWND owner = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 windowClass.hInstance, nullptr);
    if (!owner) return 1;
    released = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!released) return 1;
    HANDLE reader = CreateThread(nullptr, 0, ReadCommands, owner, 0, nullptr);
    if (!reader) return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_CLOSE && msg.hwnd == owner) break;
        DispatchMessageW(&msg);
    }
    DestroyWindow(owner);
    WaitForSingleObject(reader, 5000);
    CloseHandle(reader);
    return 0;
}
