// Shows the editor in a plain frame with a real Uyghur document for a
// screenshot: several paragraphs, Latin words and digits among the Uyghur,
// brackets, one long paragraph that wraps, a selection and the caret.
//   editor_screenshot.exe [seconds]     (scripts/editor-screenshot.sh runs it)
#include <windows.h>

#include <cstdlib>
#include <string>

#include "support/editor_host.h"

namespace {

const wchar_t* const PARAGRAPHS[] = {
    L"ئۇيغۇر تىلى تۈركىي تىللار ئائىلىسىگە مەنسۇپ، ئۇيغۇرلار ئەرەب يېزىقى ئاساسىدىكى يېزىقنى ئىشلىتىدۇ.",
    L"بۇ تەھرىرلىگۈچ Windows 10 ۋە Wine 8.0 دا ئىشلەيدۇ، 2026-يىلى 12-ئاينىڭ 16-كۈنى سىنالدى.",
    L"ئۈرۈمچى شەھىرى ناھايىتى چوڭ شەھەر بولۇپ، ئاھالىسى 4 مىليوندىن ئاشىدۇ. شەھەردە نۇرغۇن مەكتەپ، "
    L"دوختۇرخانا ۋە كۈتۈپخانا بار. ھەر يىلى كۆپلىگەن ساياھەتچىلەر بۇ يەرگە كېلىپ، مىللىي تاماقلارنى "
    L"تېتىيدۇ ۋە بازارلارنى ئايلىنىدۇ. Python ۋە C++ تىللىرىدا يېزىلغان پروگراممىلار ئۇيغۇر يېزىقىنى "
    L"تولۇق قوللايدۇ. كىتابخانىدا 150 مىڭدىن ئارتۇق كىتاب ساقلانغان بولۇپ، ئوقۇغۇچىلار ئۇلارنى ھەقسىز "
    L"ئوقۇيالايدۇ.",
    L"(مىسال) «كىتاب» دېگەن سۆز لاتىن يېزىقىدا [kitab] دەپ يېزىلىدۇ؛ سان: 3.14",
    L"ياخشىمۇسىز! بۈگۈن ھاۋا ناھايىتى ياخشى.",
};

}  // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 6;
    EditorHost host(820, 520);
    if (!host.window) return 1;
    std::wstring document;
    for (const wchar_t* p : PARAGRAPHS) document += std::wstring(p) + L"\r";
    host.Load(document, 0);
    CUTextWindow& editor = *host.editor;
    editor.RewrapAll();

    // A word of the first paragraph selected, the caret at its end: every
    // other line is shown in visual order.
    const size_t word = document.find(L"تىلى");
    editor.SetSelection(static_cast<uint32_t>(word), static_cast<uint32_t>(word + 4));
    InvalidateRect(host.window, nullptr, FALSE);
    editor.CreateCaretShape();
    UpdateWindow(host.window);

    const DWORD until = GetTickCount() + seconds * 1000;
    while (GetTickCount() < until) {
        host.Pump();
        Sleep(20);
    }
    return 0;
}
