// How the spelling library does on real Uyghur text, through its entry
// points (UIsCorrect, UGetToghrisi): the share of words of correct text it
// marks misspelled, the share automatic correction would change, and on
// one-letter slips of correct words (a letter left out, put in, changed or
// two swapped, drawn evenly: bench/misspellings.h) the share it takes for
// correct and the share automatic correction gives back exactly.
//     bench_word_forms [held-out-list held-out-words]
//     bench_word_forms --flagged   (also lists the catalogues' words marked
//                                   misspelled, the commonest first)
// The texts: the program's own Uyghur interface texts, and the Uyghur
// message catalogues installed under /usr/share/locale/ug (translations of
// other programs' interfaces, read where they lie, for measuring only; the
// names lists of iso-codes left out), and the list's own words for slips.
// With a list made with HOLD_OUT (speller/tools/make_stems.sh) and the words
// it held out, also the share of those forms the grammar takes from stems
// found without them (through the library's Lexicon, the entry points
// carrying the full list).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/misspellings.h"
#include "editor/services/spelling_library.h"
#include "speller/lexicon.h"
#include "speller/speller_resources.h"
#include "textcore/letters.h"
#include "tests/support/program_build_folder.h"

namespace {

std::string ReadFile(const std::wstring& path)
{
    std::ifstream file(path.c_str(), std::ios::binary);
    std::stringstream read;
    read << file.rdbuf();
    return read.str();
}

std::wstring Wide(const std::string& utf8)
{
    if (utf8.empty()) return std::wstring();
    std::wstring out(utf8.size(), L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &out[0],
                                      static_cast<int>(out.size()));
    out.resize(static_cast<size_t>(n > 0 ? n : 0));
    return out;
}

// The translated strings of a GNU message catalogue.
std::string CatalogueText(const std::string& mo)
{
    std::string text;
    auto word = [&](size_t at) {
        uint32_t v = 0;
        if (at + 4 <= mo.size()) std::memcpy(&v, mo.data() + at, 4);
        return v;
    };
    if (word(0) != 0x950412DEu) return text;
    const uint32_t count = word(8), translations = word(16);
    for (uint32_t i = 1; i < count; ++i) {
        const uint32_t length = word(translations + 8 * i), offset = word(translations + 8 * i + 4);
        if (offset + static_cast<uint64_t>(length) > mo.size()) break;
        text.append(mo, offset, length);
        text += '\n';
    }
    return text;
}

// The runs of Arabic-script letters, as the editor hands them over.
std::vector<std::wstring> Words(const std::wstring& text)
{
    std::vector<std::wstring> words;
    std::wstring run;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && GetLetterIndex(text[i]) >= 0) {
            run += text[i];
        } else if (!run.empty()) {
            words.push_back(run.substr(0, 50));
            run.clear();
        }
    }
    return words;
}

std::wstring Text(const misspellings::Codes& codes)
{
    wchar_t text[128];
    WriteSpelledWord(codes.data(), static_cast<int>(codes.size()), text, 128);
    return text;
}

misspellings::Codes Codes(const std::wstring& word)
{
    const SpelledWord s = SpellWord(word.c_str());
    return misspellings::Codes(s.codes, static_cast<size_t>(s.length));
}

bool Correct(const std::wstring& word) { return SpellingApi.UIsCorrect(word.c_str(), 0) != 0; }

// The correction automatic correction makes, or an empty word.
std::wstring Correction(const std::wstring& word)
{
    if (Correct(word)) return std::wstring();
    wchar_t buffer[SPELLING_WORD_CHARS] = {};
    return SpellingApi.UGetToghrisi(word.c_str(), buffer) == WORD_AUTOREPLACE ? std::wstring(buffer) : std::wstring();
}

void ProseFigures(const char* name, const std::vector<std::wstring>& words)
{
    size_t marked = 0, changed = 0;
    for (const std::wstring& w : words) {
        if (Correct(w)) continue;
        ++marked;
        changed += !Correction(w).empty();
    }
    std::printf("%s: %zu words, marked misspelled %.1f%%, changed by automatic correction %.2f%%\n", name,
                words.size(), 100.0 * double(marked) / double(words.size()),
                100.0 * double(changed) / double(words.size()));
}

// One-letter slips of words the library takes, of 3 to 15 letters.
void SlipFigures(const char* name, const std::vector<misspellings::Codes>& words, size_t count)
{
    std::vector<const misspellings::Codes*> eligible;
    for (const auto& w : words)
        if (w.size() >= 3 && w.size() <= 15 && Correct(Text(w))) eligible.push_back(&w);
    misspellings::Random random(misspellings::SEED);
    size_t slips = 0, taken = 0, back = 0;
    while (slips < count && !eligible.empty()) {
        const misspellings::Codes& meant = *eligible[random.Below(eligible.size())];
        misspellings::Codes typed = meant;
        misspellings::Edit(typed, random);
        if (typed == meant || misspellings::Edits(typed, meant) != 1) continue;
        ++slips;
        const std::wstring word = Text(typed);
        if (Correct(word)) {
            ++taken;
            continue;
        }
        back += Correction(word) == Text(meant);
    }
    std::printf("one-letter slips of %s (%zu, seed %llu): taken as correct %.1f%%, given back exactly by automatic "
                "correction %.1f%%\n",
                name, slips, static_cast<unsigned long long>(misspellings::SEED), 100.0 * double(taken) / double(slips),
                100.0 * double(back) / double(slips));
}

// The words of a text marked misspelled, each once, the commonest first, in UTF-8.
void ListFlagged(const std::vector<std::wstring>& words)
{
    std::map<std::wstring, size_t> counts;
    for (const std::wstring& w : words)
        if (!Correct(w)) ++counts[w];
    std::vector<std::pair<size_t, std::wstring>> flagged;
    for (const auto& [word, count] : counts) flagged.emplace_back(count, word);
    std::stable_sort(flagged.begin(), flagged.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [count, word] : flagged) {
        char utf8[256] = {};
        WideCharToMultiByte(CP_UTF8, 0, word.c_str(), -1, utf8, sizeof utf8 - 1, nullptr, nullptr);
        std::printf("%zu\t%s\n", count, utf8);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const HMODULE library = LoadSpellingLibraryFrom(ProgramBuildFolder().c_str());
    if (!library || !SpellingApi.UIsCorrect || !SpellingApi.UGetToghrisi) {
        std::printf("Lexorin.Dll not found beside Velmora.exe\n");
        return 1;
    }
    SpellingApi.UInit(nullptr, 0, GetModuleHandleW(nullptr));
    if (!SpellingApi.ULoadDictionary()) {
        std::printf("the library has no dictionary\n");
        return 1;
    }

    // The interface texts: the values of the built-in Uyghur text.
    std::string ui;
    {
        // The source folder as Wine sees the host's root.
        std::wstring root = L"Z:" + Wide(VELMORA_SOURCE_ROOT);
        for (wchar_t& c : root)
            if (c == L'/') c = L'\\';
        std::istringstream lines(ReadFile(root + L"\\resources\\ui_text_uey.txt"));
        for (std::string line; std::getline(lines, line);)
            if (line.find('=') != std::string::npos && line[0] != '#') ui += line.substr(line.find('=') + 1) + "\n";
    }
    const std::vector<std::wstring> uiWords = Words(Wide(ui));
    std::string catalogues;
    WIN32_FIND_DATAW found;
    const std::wstring folder = L"Z:\\usr\\share\\locale\\ug\\LC_MESSAGES\\";
    const HANDLE search = FindFirstFileW((folder + L"*.mo").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (std::wstring(found.cFileName).find(L"iso_") == 0) continue;
            catalogues += CatalogueText(ReadFile(folder + found.cFileName));
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    const std::vector<std::wstring> proseWords = Words(Wide(catalogues));

    if (!uiWords.empty()) ProseFigures("the program's Uyghur interface texts", uiWords);
    if (!proseWords.empty()) ProseFigures("the installed Uyghur message catalogues", proseWords);
    if (argc == 2 && std::strcmp(argv[1], "--flagged") == 0) ListFlagged(proseWords);

    std::vector<misspellings::Codes> prose;
    for (const std::wstring& w : proseWords) prose.push_back(Codes(w));
    if (!prose.empty()) SlipFigures("the catalogues' words", prose, 10000);
    const HRSRC resource = FindResourceW(library, MAKEINTRESOURCEW(IDR_DICTIONARY), MAKEINTRESOURCEW(10));
    const std::string list(static_cast<const char*>(LockResource(LoadResource(library, resource))),
                           SizeofResource(library, resource));
    SlipFigures("the list's words", misspellings::ReadList(list), 10000);

    if (argc > 2) {
        const std::string heldOutList = ReadFile(Wide(argv[1]));
        Lexicon lexicon;
        if (!lexicon.Load(heldOutList.data(), heldOutList.size())) {
            std::printf("%s: no dictionary\n", argv[1]);
        } else {
            const std::vector<misspellings::Codes> heldOut = misspellings::ReadList(ReadFile(Wide(argv[2])));
            size_t taken = 0;
            for (const auto& w : heldOut) taken += lexicon.IsWord(w.data(), static_cast<int>(w.size()));
            std::printf("held-out forms of the list (%zu): taken %.1f%% by stems found without them\n", heldOut.size(),
                        100.0 * double(taken) / double(heldOut.size()));
        }
    }
    SpellingApi.UUnLoadDictionary();
    FreeLibrary(library);
    return 0;
}
