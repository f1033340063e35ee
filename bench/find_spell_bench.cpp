// Replace All, automatic correction and the word lists on a 10 MB Uyghur
// document (UTF-16 in memory). The spelling commands run against the real
// Lexorin.Dll from beside Velmora.exe, on the document with 2% of its
// Arabic-script words misspelt (bench/misspellings.h makes the slips, with a
// fixed seed; the document has few words, so most misspellings repeat), on a
// 10 MB document of the word list's own words with 5% of them misspellings
// that are nearly all distinct, and against the tests' scripted stand-in,
// which rejects one word of the document and corrects it.
#include <cstdio>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/misspellings.h"
#include "editor/io/new_instance.h"
#include "editor/model/text_window.h"
#include "editor/services/spelling_library.h"
#include "speller/speller_resources.h"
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

// A document of `bytes` of UTF-16 made of words of the library's list drawn
// with a fixed seed, lines of 6-14 words, with `share` of the words replaced
// by misspellings of list words (one edit, or two for one in four of them),
// each made afresh, so that nearly all differ. Returns the document; the
// number of misspellings and of distinct ones go to the out values.
std::wstring MisspeltListDocument(HMODULE library, size_t bytes, double share, size_t& misspelt, size_t& distinct)
{
    const HRSRC found = FindResourceW(library, MAKEINTRESOURCEW(IDR_DICTIONARY), MAKEINTRESOURCEW(10));
    const char* data = found ? static_cast<const char*>(LockResource(LoadResource(library, found))) : nullptr;
    misspelt = distinct = 0;
    if (!data) return std::wstring();
    const std::vector<misspellings::Codes> list = misspellings::ReadList(std::string(data, SizeofResource(library, found)));
    const size_t units = bytes / sizeof(wchar_t);
    // Enough misspellings for the share of the words, whose mean length with
    // its space is near ten code units.
    const size_t wanted = static_cast<size_t>(double(units) / 8.0 * share) + 1;
    const std::vector<misspellings::Misspelling> ones = misspellings::Make(list, 1, wanted - wanted / 4);
    const std::vector<misspellings::Misspelling> twos = misspellings::Make(list, 2, wanted / 4 + 1);
    misspellings::Random random(misspellings::SEED + 3);
    std::wstring text;
    text.reserve(units + 64);
    std::set<misspellings::Codes> used;
    size_t nextOne = 0, nextTwo = 0;
    while (text.size() < units) {
        const size_t n = 6 + random.Below(9);
        for (size_t w = 0; w < n; ++w) {
            if (w) text += L' ';
            const misspellings::Codes* word = &list[random.Below(list.size())];
            if (double(random.Below(1000000)) < share * 1e6) {
                const misspellings::Codes* typed = nullptr;
                if (random.Below(4) == 0 && nextTwo < twos.size()) typed = &twos[nextTwo++].typed;
                else if (nextOne < ones.size()) typed = &ones[nextOne++].typed;
                if (typed) {
                    word = typed;
                    ++misspelt;
                    distinct += used.insert(*typed).second;
                }
            }
            for (uint8_t code : *word) text += LETTER_FORMS[code - 1].base;
        }
        text += L'\r';
    }
    text.resize(units);
    return text;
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
    if (HMODULE real = LoadSpellingLibraryFrom(ProgramBuildFolder().c_str())) {
        size_t spoilt = 0, distinct = 0;
        const std::wstring varied = MisspeltListDocument(real, DOCUMENT_BYTES, 0.05, spoilt, distinct);
        std::printf("a document of the word list's words, %zu code units: %zu misspelt (5%% of the words), %zu of "
                    "them distinct\n",
                    varied.size(), spoilt, distinct);
        measureSpelling(real, varied, "Lexorin.Dll, distinct misspellings");
    }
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
