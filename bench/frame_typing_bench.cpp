// A typed character in the program's frame, from WM_CHAR to the painted
// window with the menu and toolbar states updated (the frame updates them at
// every caret move), with the clipboard empty and with 100 MB of text on it
// held by another program, in the same run.
#include <cstdio>
#include <string>

#include "bench_support.h"
#include "editor/io/clipboard.h"
#include "editor/model/text_window.h"
#include "shell/main_window.h"
#include "tests/support/clipboard_holder.h"

namespace {

void EmptyTheClipboard()
{
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    CloseClipboard();
}

void TypeAndPaint(const CMainWindow& frame, wchar_t c)
{
    SendMessageW(frame.EditorWindow(), WM_CHAR, c, 1);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    UpdateWindow(frame.FrameWindow());
}

double OneCharacter(const CMainWindow& frame)
{
    return MedianMilliseconds(1, [&] { TypeAndPaint(frame, L'\u0628'); });
}

double TypedCharacter(const CMainWindow& frame) { return MedianMilliseconds(41, [&] { TypeAndPaint(frame, L'\u0628'); }); }

}  // namespace

int main()
{
    EmptyTheClipboard();
    SPLASH_FLAG = 0;
    // Left to the end of the process: a closed frame would ask to save the typing.
    CMainWindow* frame = new CMainWindow;
    if (frame->Create(GetModuleHandleW(nullptr)) != 1) return 1;
    frame->Show(SW_SHOWNORMAL);
    if (!frame->Editor()->SetText(MakeUyghurDocument(200).c_str())) return 1;
    TypeAndPaint(*frame, L' ');

    const double empty = TypedCharacter(*frame);
    std::printf("typed character, empty clipboard: %.3f ms\n", empty);

    ClipboardHolder holder;
    if (!holder.Do("text " + std::to_string(100u << 20))) {
        std::printf("  the clipboard holder could not be started\n");
        return 1;
    }
    // The first character after a change, apart: it meets the change's notice.
    const double first = OneCharacter(*frame);
    const double held = TypedCharacter(*frame);
    std::printf("typed character, 100 MB on the clipboard held by another program: %.3f ms (%.2f x empty)\n", held,
                held / empty);
    std::printf("  first character after the clipboard changed: %.1f ms\n", first);

    // The program's own result on the clipboard, as sorted lines leave it.
    const std::wstring result = MakeUyghurDocumentOfBytes(100u << 20);
    SetClipboardText(result.c_str(), frame->EditorWindow());
    const double firstOwn = OneCharacter(*frame);
    const double own = TypedCharacter(*frame);
    std::printf("typed character, 100 MB of the program's own on the clipboard: %.3f ms (%.2f x empty)\n", own,
                own / empty);
    std::printf("  first character after the clipboard changed: %.1f ms\n", firstOwn);
    EmptyTheClipboard();
    return 0;
}
