// Shows the spelling library's windows over the editor with a Uyghur
// document holding two misspelled words, for a screenshot:
//   speller_screenshot.exe suggest|find <ui-language 0-6> [seconds]
// or the editor's own spell check (command 572) stopped at the first word
// it rejects in a page of UTF-8 text:
//   speller_screenshot.exe check <ui-language 0-6> <seconds> <page.txt>
// (scripts/speller-screenshots.sh runs it).
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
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

// The tick count at which the pumping loops stop and the find dialog's timer cancels it.
DWORD closeAt = 0;

// Ends the modal find dialog once it has been shown long enough.
void CALLBACK CloseFindDialog(HWND, UINT, UINT_PTR, DWORD)
{
    // The timer fires every 100 ms; before the deadline it does nothing, and after it IDCANCEL
    // goes to a window of the dialog class #32770, which ends the modal call.
    if (GetTickCount() < closeAt) return;
    if (const HWND dialog = FindWindowW(L"#32770", nullptr)) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool find = argc > 1 && std::strcmp(argv[1], "find") == 0;
    // Without the page path as the fourth argument, "check" falls back to the suggest mode.
    const bool check = argc > 4 && std::strcmp(argv[1], "check") == 0;
    const int language = argc > 2 ? std::atoi(argv[2]) : 0;
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 8;
    EditorHost host(820, 520);
    // Exits with 1 unless the window exists and the library loads from the build folder with its
    // word check.
    if (!host.window || !LoadSpellingLibraryFrom(ProgramBuildFolder().c_str()) || !SpellingApi.UCheckWord) return 1;
    std::wstring document = DOCUMENT;
    if (check) {
        std::ifstream file(argv[4], std::ios::binary);
        std::stringstream read;
        read << file.rdbuf();
        const std::string utf8 = read.str();
        // UTF-8 never takes more UTF-16 units than bytes, so the buffer is sized by byte count and
        // cut to what was converted; a failed conversion leaves the document empty.
        document.assign(utf8.size(), L'\0');
        document.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                                 &document[0], static_cast<int>(document.size()))));
        // Line feeds become CR, the paragraph end the built-in document uses.
        for (wchar_t& c : document)
            if (c == L'\n') c = L'\r';
    }
    host.Load(document, 0);
    CUTextWindow& editor = *host.editor;
    editor.RewrapAll();
    // A blank after the word keeps the search off places where the word only begins a longer one.
    const size_t word = document.find(std::wstring(MISSPELLED) + L" ");
    editor.SetSelection(static_cast<uint32_t>(word), static_cast<uint32_t>(word + std::wcslen(MISSPELLED)));
    InvalidateRect(host.window, nullptr, FALSE);
    UpdateWindow(host.window);
    closeAt = GetTickCount() + seconds * 1000;

    if (check) {
        editor.SetSelection(0, 0);
        editor.SetUiLanguage(language);
        editor.StartSpellCheck();
        while (GetTickCount() < closeAt) {
            host.Pump();
            Sleep(20);
        }
        return 0;
    }
    if (find) {
        FindRequest request = {};
        lstrcpynW(request.findText, MISSPELLED, FIND_TEXT_LENGTH);
        lstrcpynW(request.replaceText, L"دوختۇر", FIND_TEXT_LENGTH);
        request.matchMode = MATCH_WHOLE_WORD;
        // The dialog is modal, so only the thread timer can close it; main returns once it does.
        SetTimer(nullptr, 0, 100, CloseFindDialog);
        SpellingApi.UShowFindDialog(host.window, &request, language);
        return 0;
    }
    // The suggest mode checks the word after the dictionary loads and shows its window while the
    // loop pumps messages.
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
