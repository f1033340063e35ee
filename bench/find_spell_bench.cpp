// Replace All, automatic correction and the word lists on a 10 MB Uyghur
// document (UTF-16 in memory). The spelling commands run against the real
// Lexorin.Dll from beside Velmora.exe, on the document with 2% of its
// Arabic-script words misspelt (bench/misspellings.h makes the slips, with a
// fixed seed), and against the tests' scripted stand-in, which rejects one
// word of the document and corrects it.
#include <cstdio>
#include <cwchar>
#include <string>

#include "bench/bench_support.h"
#include "bench/misspellings.h"
#include "editor/io/new_instance.h"
#include "editor/model/text_window.h"
#include "editor/services/spelling_library.h"
#include "tests/support/modal_dialog.h"
#include "textcore/letters.h"
#include "tests/support/program_build_folder.h"

namespace {

constexpr int RUNS = 5;
constexpr size_t DOCUMENT_BYTES = 10u << 20;
constexpr size_t MATCHES = 100000;
constexpr int BUTTON_ALL = 1042;

const std::wstring ALMA = L"\u0626\u0627\u0644\u0645\u0627";
const std::wstring ALMILAR = L"\u0626\u0627\u0644\u0645\u0649\u0644\u0627\u0631";
const std::wstring KITAB = L"\u0643\u0649\u062A\u0627\u0628";
const std::wstring KITABLAR = L"\u0643\u0649\u062A\u0627\u0628\u0644\u0627\u0631";
void NoLaunch(wchar_t*) {}

// `text` with `share` of its Arabic-script words spoilt by one edit, or by
// two for one in four of them; returns how many were spoilt.
size_t Misspell(std::wstring& text, double share)
{
    misspellings::Random random(misspellings::SEED);
    std::wstring out;
    out.reserve(text.size() + text.size() / 50);
    size_t spoilt = 0;
    for (size_t i = 0; i < text.size();) {
        size_t end = i;
        while (end < text.size() && GetLetterIndex(text[end]) >= 0 && GetLetterIndex(text[end]) < LETTER_COUNT) ++end;
        if (end == i) {
            out += text[i++];
            continue;
        }
        if (double(random.Below(1000000)) < share * 1e6) {
            misspellings::Codes word;
            for (size_t k = i; k < end; ++k) word += static_cast<uint8_t>(GetLetterIndex(text[k]) + 1);
            const int edits = random.Below(4) == 0 ? 2 : 1;
            for (int e = 0; e < edits; ++e) misspellings::Edit(word, random);
            for (uint8_t code : word) out += LETTER_FORMS[code - 1].base;
            ++spoilt;
        } else {
            out.append(text, i, end - i);
        }
        i = end;
    }
    text.swap(out);
    return spoilt;
}

bool IsWholeWordAt(const std::wstring& text, size_t at, size_t n)
{
    auto blank = [&](size_t i) { return text[i] == L' ' || text[i] == L'\r'; };
    return (at == 0 || blank(at - 1)) && (at + n == text.size() || blank(at + n));
}

// Makes `word` stand exactly `wanted` times as a whole word: occurrences of
// `source` become `word` while there are too few, and the ones past the
// wanted count become `other`, of the same length.
size_t SetOccurrences(std::wstring& text, const std::wstring& word, const std::wstring& source,
                      const std::wstring& other, size_t wanted)
{
    size_t count = 0;
    for (size_t at = text.find(word); at != std::wstring::npos; at = text.find(word, at + 1))
        count += IsWholeWordAt(text, at, word.size());
    for (size_t at = text.find(source); at != std::wstring::npos && count < wanted; at = text.find(source, at + 1)) {
        if (!IsWholeWordAt(text, at, source.size())) continue;
        text.replace(at, source.size(), word);
        ++count;
    }
    size_t kept = 0;
    for (size_t at = text.find(word); at != std::wstring::npos; at = text.find(word, at + 1)) {
        if (!IsWholeWordAt(text, at, word.size())) continue;
        if (kept < wanted) ++kept;
        else text.replace(at, word.size(), other);
    }
    return kept;
}

}  // namespace

int main()
{
    std::wstring uey = MakeUyghurDocumentOfBytes(DOCUMENT_BYTES);
    const std::wstring balilar = L"\u0628\u0627\u0644\u0649\u0644\u0627\u0631";
    const size_t matches = SetOccurrences(uey, ALMA, balilar, L"\u0626\u0627\u0644\u0645\u06D5", MATCHES);
    SetInstanceLauncher(NoLaunch);

    CUTextWindow editor(GetModuleHandleW(nullptr), nullptr);
    editor.OnSize(800, 40);
    // The direction chooses the script checked; a benchmark run before may
    // have left the stored settings left to right.
    editor.SetDirection(1);
    std::printf("document: %zu code units (%zu bytes)\n", uey.size(), uey.size() * sizeof(wchar_t));

    // Replace All: the whole-word matches from the start, All answered at the
    // first question; and the same on a document of one match, which is the
    // question box alone.
    auto load = [&](const std::wstring& text) {
        return [&editor, &text] {
            editor.SetText(text.c_str());
            editor.GoToOffset(0);
            FindRequest& request = editor.Request();
            wcscpy(request.findText, ALMA.c_str());
            wcscpy(request.replaceText, ALMILAR.c_str());
            request.matchMode = MATCH_WHOLE_WORD;
            request.action = FIND_ACTION_REPLACE;
        };
    };
    size_t replaced = 0;
    auto replaceAll = [&] {
        ModalDialogDriver all([](HWND box) { PostMessageW(box, WM_COMMAND, BUTTON_ALL, 0); });
        const int before = editor.MatchCount();
        editor.ReplaceAll();
        replaced = static_cast<size_t>(editor.MatchCount() - before);
    };
    const double question = MedianMilliseconds(RUNS, load(ALMA), replaceAll);
    const double replace = MedianMilliseconds(RUNS, load(uey), replaceAll);
    std::printf("Replace All, %zu whole-word matches: %8.1f ms (replaced %zu, the text %zu code units longer; "
                "the question box alone %.1f ms)\n",
                matches, replace, replaced, static_cast<size_t>(editor.Length()) - uey.size(), question);

    std::wstring misspelt = uey;
    const size_t misspellings = Misspell(misspelt, 0.02);

    // Automatic correction and the misspelled-word list of `document` with
    // `library` in SpellingApi.
    auto measureSpelling = [&](HMODULE library, const std::wstring& document, const char* which) {
        if (!library) {
            std::printf("no %s: automatic correction and 1045 not measured\n", which);
            return;
        }
        const double correct = MedianMilliseconds(
            RUNS,
            [&] {
                editor.SetText(document.c_str());
                editor.GoToOffset(0);
            },
            [&] { editor.OnCommand(2015, 0); });
        std::printf("automatic correction, 2015 (%s): %8.1f ms (status \"%ls\")\n", which, correct, StatusText);
        editor.SetText(document.c_str());
        editor.GoToOffset(0);
        const double misspelled = MedianMilliseconds(RUNS, [&] { editor.MakeSpellWordList(false); });
        std::printf("misspelled-word list, 1045 (%s): %8.1f ms; automatic correction / list %.2f\n", which, misspelled,
                    correct / misspelled);
        FreeLibrary(library);
        SpellingApi = {};
    };
    std::printf("misspelt for the real dictionary: %zu words (2%% of the Arabic-script words)\n", misspellings);
    measureSpelling(LoadSpellingLibraryFrom(ProgramBuildFolder().c_str()), misspelt, "Lexorin.Dll beside Velmora.exe");
    HMODULE standIn = LoadSpellingLibraryFrom((ProgramBuildFolder() + L"tests\\scripted_library").c_str());
    if (standIn) {
        auto reject = reinterpret_cast<void(__cdecl*)(const wchar_t*, int, const wchar_t*)>(
            reinterpret_cast<void*>(GetProcAddress(standIn, "ScriptReject")));
        if (reject) reject(KITAB.c_str(), 0, KITABLAR.c_str());
    }
    measureSpelling(standIn, uey, "the scripted stand-in");

    editor.SetText(uey.c_str());
    editor.GoToOffset(0);
    const double list = MedianMilliseconds(RUNS, [&] { editor.MakeWordList(); });
    std::printf("word list, 1500: %8.1f ms\n", list);
    return 0;
}
