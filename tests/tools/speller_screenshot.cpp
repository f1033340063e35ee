// Shows the spelling library's windows over the editor with a Uyghur
// document holding two misspelled words, for a screenshot:
//   speller_screenshot.exe suggest|find <ui-language 0-6> [seconds]
// (scripts/speller-screenshots.sh runs it).
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/services/spelling_library.h"
#include "editor/view/editor_protocol.h"
#include "support/editor_host.h"
#include "support/program_build_folder.h"

namespace {

const wchar_t* const DOCUMENT =
    L"ئۇيغۇر تىلى تۈركىي تىللار ئائىلىسىگە مەنسۇپ.\r"
    L"شەھەردە نۇرغۇن مەكتەپ، دوختورخانا ۋە كۈتۈپخانا بار.\r"
    L"بۈگۈن بىز دوختور بىلەن كۆرۈشتۇق ۋە تەكشرۈش قىلدۇق.\r";
const wchar_t* const MISSPELLED = L"دوختور";

DWORD closeAt = 0;

// Ends the modal find dialog once it has been shown long enough.
void CALLBACK CloseFindDialog(HWND, UINT, UINT_PTR, DWORD)
{
    if (GetTickCount() < closeAt) return;
    if (const HWND dialog = FindWindowW(L"#32770", nullptr)) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool find = argc > 1 && std::strcmp(argv[1], "find") == 0;
    const int language = argc > 2 ? std::atoi(argv[2]) : 0;
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 8;
    EditorHost host(820, 520);
    if (!host.window || !LoadSpellingLibraryFrom(ProgramBuildFolder().c_str()) || !SpellingApi.UCheckWord) return 1;
    const std::wstring document = DOCUMENT;
    host.Load(document, 0);
    CUTextWindow& editor = *host.editor;
    editor.RewrapAll();
    const size_t word = document.find(std::wstring(MISSPELLED) + L" ");
    editor.SetSelection(static_cast<uint32_t>(word), static_cast<uint32_t>(word + std::wcslen(MISSPELLED)));
    InvalidateRect(host.window, nullptr, FALSE);
    UpdateWindow(host.window);
    closeAt = GetTickCount() + seconds * 1000;

    if (find) {
        FindRequest request = {};
        lstrcpynW(request.findText, MISSPELLED, FIND_TEXT_LENGTH);
        lstrcpynW(request.replaceText, L"دوختۇر", FIND_TEXT_LENGTH);
        request.matchMode = MATCH_WHOLE_WORD;
        SetTimer(nullptr, 0, 100, CloseFindDialog);
        SpellingApi.UShowFindDialog(host.window, &request, language);
        return 0;
    }
    SpellingApi.UInit(host.window, WM_SPELL_NOTIFY, GetModuleHandleW(nullptr));
    SpellingApi.USetUILang(language);
    SpellingApi.ULoadDictionary();
    SpellingApi.UCheckWord(MISSPELLED, 0);
    while (GetTickCount() < closeAt) {
        host.Pump();
        Sleep(20);
    }
    SpellingApi.UUnLoadDictionary();
    return 0;
}
