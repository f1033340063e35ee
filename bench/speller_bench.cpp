// The spelling library under load, through its entry points: dictionary
// load, UIsCorrect over the words of the 10 MB Uyghur document and over a
// varied stream of dictionary words and misspellings, and the correction of
// one misspelled word (median over 1,000 misspellings). Then its dictionary
// itself on the library's word list: the first suggestion search after a
// load beside the later ones, and how often the word meant comes first and
// among the first five for misspellings made from the list
// (bench/misspellings.h; scripts/bench-hunspell.sh sets hunspell's beside
// them).
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "bench/misspellings.h"
#include "speller/dictionary.h"
#include "editor/services/spelling_library.h"
#include "speller/speller_resources.h"
#include "textcore/letters.h"
#include "tests/support/program_build_folder.h"

namespace {

// At two bytes per wchar_t this becomes 5,242,880 code units once the document is trimmed below.
constexpr size_t DOCUMENT_BYTES = 10u * 1024 * 1024;

// The runs of Arabic-script letters of a text, as the check hands them over.
std::vector<std::wstring> LetterRuns(const std::wstring& text)
{
    std::vector<std::wstring> runs;
    std::wstring run;
    // A letter is any character for which GetLetterIndex gives a non-negative index; a run is
    // handed over only when a non-letter ends it.
    for (wchar_t c : text) {
        if (GetLetterIndex(c) >= 0) {
            run += c;
        } else if (!run.empty()) {
            // A run longer than 50 characters is cut to its first 50.
            runs.push_back(run.substr(0, 50));
            run.clear();
        }
    }
    return runs;
}

// The library's own word list, as the resource holds it.
std::string ListBytes(HMODULE library)
{
    // Resource type 10 is RT_RCDATA; the bytes are not terminated, so the string takes its length
    // from SizeofResource.
    const HRSRC found = FindResourceW(library, MAKEINTRESOURCEW(IDR_DICTIONARY), MAKEINTRESOURCEW(10));
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(library, found)));
    return std::string(bytes, SizeofResource(library, found));
}

// The words of that list.
std::vector<std::wstring> ListWords(const std::string& list)
{
    std::vector<std::wstring> words;
    // The list is split at each '\n'; a last line with no newline is still taken, and empty lines
    // and lines that start with '#' are skipped.
    for (size_t start = 0; start < list.size();) {
        size_t end = list.find('\n', start);
        if (end == std::string::npos) end = list.size();
        if (end > start && list[start] != '#') {
            // UTF-8 never yields more UTF-16 units than it has bytes, so a buffer of the line's
            // byte count is enough; it is then cut to the count that MultiByteToWideChar returns.
            std::wstring word(end - start, L'\0');
            const int n = MultiByteToWideChar(CP_UTF8, 0, list.data() + start, static_cast<int>(end - start), &word[0],
                                              static_cast<int>(word.size()));
            word.resize(static_cast<size_t>(n));
            words.push_back(word);
        }
        start = end + 1;
    }
    return words;
}

// A word spoilt by one or two slips: a letter dropped, doubled, swapped with
// its neighbour or written for another.
std::wstring Spoilt(std::wstring word, unsigned& seed)
{
    // Bit 8 of the seed picks one or two slips; a word of two letters or fewer is returned
    // unchanged, and the length is checked again before each slip because an erase shortens it.
    const int slips = 1 + static_cast<int>((seed >> 8) & 1);
    for (int s = 0; s < slips && word.size() > 2; ++s) {
        seed = seed * 1103515245u + 12345u;
        // The position runs from 0 to size-2, so at+1 is always valid for the swap: a five-letter
        // word gives positions 0 to 3.
        const size_t at = (seed >> 16) % (word.size() - 1);
        switch ((seed >> 4) % 4) {
        case 0: word.erase(at, 1); break;
        case 1: word.insert(at, 1, word[at]); break;
        case 2: std::swap(word[at], word[at + 1]); break;
        // U+0628 becomes U+067E; every other letter, U+067E included, becomes U+0628.
        default: word[at] = word[at] == L'\x0628' ? L'\x067E' : L'\x0628'; break;
        }
    }
    // The seed is taken by reference and advanced, so successive calls spoil words differently.
    return word;
}

}  // namespace

int main()
{
    // The bench stops unless the library is found in the build folder and exports UIsCorrect.
    const HMODULE library = LoadSpellingLibraryFrom(ProgramBuildFolder().c_str());
    if (!library || !SpellingApi.UIsCorrect) {
        std::printf("Lexorin.Dll not found beside Velmora.exe\n");
        return 1;
    }
    // The first UInit passes no window and message 0; the suggestion-window timing below calls
    // UInit again with a window.
    SpellingApi.UInit(nullptr, 0, GetModuleHandleW(nullptr));
    SpellingApi.ULoadDictionary();

    // Each pass unloads and then loads again, so the dictionary is still loaded when timing ends.
    const double load = MedianMilliseconds(11, [] {
        SpellingApi.UUnLoadDictionary();
        SpellingApi.ULoadDictionary();
    });
    std::printf("dictionary load: %.1f ms (median of 11)\n", load);

    std::wstring document;
    // The paragraph count doubles until the text reaches 10 MB; the resize then cuts it to exactly
    // that size.
    for (int paragraphs = 1000; document.size() * sizeof(wchar_t) < DOCUMENT_BYTES; paragraphs *= 2)
        document = MakeUyghurDocument(paragraphs);
    document.resize(DOCUMENT_BYTES / sizeof(wchar_t));
    const std::vector<std::wstring> documentWords = LetterRuns(document);

    const std::string listBytes = ListBytes(library);
    const std::vector<std::wstring> list = ListWords(listBytes);
    std::vector<std::wstring> varied;
    std::vector<std::wstring> misspellings;
    unsigned seed = 2026;
    // The varied stream has as many words as the document stream, so the two rates compare equal
    // counts; every tenth word is spoilt, though a spoilt form may still be a correct word.
    for (size_t i = 0; i < documentWords.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        const std::wstring& word = list[(seed >> 8) % list.size()];
        varied.push_back(i % 10 == 0 ? Spoilt(word, seed) : word);
    }
    // The misspellings are chosen before timing, on a dictionary loaded
    // afresh for the timed run.
    for (size_t i = 0; misspellings.size() < 1000; i += 89) {
        const std::wstring& word = list[i % list.size()];
        if (word.size() < 4) continue;
        std::wstring spoilt = Spoilt(word, seed);
        if (!SpellingApi.UIsCorrect(spoilt.c_str(), 0)) misspellings.push_back(spoilt);
    }

    const struct { const char* name; const std::vector<std::wstring>* words; } streams[] = {
        {"the 10 MB document's words", &documentWords},
        {"varied words, 1 in 10 misspelled", &varied},
    };
    for (const auto& stream : streams) {
        int correct = 0;
        const double ms = MedianMilliseconds(5, [&] {
            // The count is reset on every pass, so the printed number is that of a single pass.
            correct = 0;
            for (const std::wstring& word : *stream.words) correct += SpellingApi.UIsCorrect(word.c_str(), 0);
        });
        std::printf("UIsCorrect over %s: %zu words in %.1f ms, %.1f M words/s (%d correct)\n", stream.name,
                    stream.words->size(), ms, stream.words->size() / ms / 1000.0, correct);
    }

    // The dictionary is loaded again, so the first correction below pays whatever a fresh load
    // leaves undone.
    SpellingApi.UUnLoadDictionary();
    SpellingApi.ULoadDictionary();
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    int corrected = 0;
    for (const std::wstring& word : misspellings) {
        wchar_t correction[SPELLING_WORD_CHARS] = {};
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        // Only an answer of WORD_AUTOREPLACE counts as corrected without asking.
        corrected += SpellingApi.UGetToghrisi(word.c_str(), correction) == WORD_AUTOREPLACE;
        QueryPerformanceCounter(&end);
        times.push_back(1000.0 * double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart));
    }
    // The first time is read before the sort reorders the times.
    const double first = times.front();
    std::sort(times.begin(), times.end());
    std::printf("first correction after a load: %.3f ms\n", first);
    // With 1,000 times, the median is index 500 and the 90th percentile is index 900.
    std::printf("correction of one misspelled word (UGetToghrisi): median %.3f ms, 90th percentile %.3f ms, slowest "
                "%.3f ms (%zu misspellings, %d corrected unasked)\n",
                times[times.size() / 2], times[times.size() * 9 / 10], times.back(), times.size(), corrected);

    // From a misspelling to the painted suggestion window: UCheckWord with a
    // window to answer to, then every pending paint of the window done. The
    // anchor is the search alone (UGetToghrisi) on the same words, in the
    // same run, with the index already made.
    const HWND notify = CreateWindowExW(0, L"STATIC", L"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700,
                                        nullptr, nullptr, nullptr, nullptr);
    // The second UInit gives the library a window and message to answer to, so UCheckWord can
    // bring up its suggestion window.
    SpellingApi.UInit(notify, WM_APP + 6, GetModuleHandleW(nullptr));
    std::vector<double> shown, searched, painted;
    for (const std::wstring& word : misspellings) {
        wchar_t correction[SPELLING_WORD_CHARS] = {};
        LARGE_INTEGER start, middle, checked, end;
        QueryPerformanceCounter(&start);
        SpellingApi.UGetToghrisi(word.c_str(), correction);
        QueryPerformanceCounter(&middle);
        SpellingApi.UCheckWord(word.c_str(), 0);
        QueryPerformanceCounter(&checked);
        // "#32770" is the dialog window class; the first such top-level window found is painted at
        // once, together with its children.
        if (const HWND window = FindWindowExW(nullptr, nullptr, L"#32770", nullptr))
            RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
        QueryPerformanceCounter(&end);
        searched.push_back(1000.0 * double(middle.QuadPart - start.QuadPart) / double(frequency.QuadPart));
        // The shown span runs from after the search to the end, so it covers UCheckWord and the
        // paints; painted covers the paints alone.
        shown.push_back(1000.0 * double(end.QuadPart - middle.QuadPart) / double(frequency.QuadPart));
        painted.push_back(1000.0 * double(end.QuadPart - checked.QuadPart) / double(frequency.QuadPart));
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    std::sort(shown.begin(), shown.end());
    std::sort(searched.begin(), searched.end());
    std::sort(painted.begin(), painted.end());
    // Index size*per/100: with 1,000 times, per 50 picks index 500.
    const auto at = [](const std::vector<double>& t, size_t per) { return t[t.size() * per / 100]; };
    std::printf("misspelling to painted suggestion window: median %.2f ms, 90th percentile %.2f ms, slowest %.2f ms; "
                "the search alone: median %.3f ms, 90th percentile %.3f ms; ratio of medians %.1f\n",
                at(shown, 50), at(shown, 90), shown.back(), at(searched, 50), at(searched, 90),
                at(shown, 50) / at(searched, 50));
    std::printf("  of which the paints after UCheckWord returned: median %.2f ms, 90th percentile %.2f ms\n",
                at(painted, 50), at(painted, 90));
    DestroyWindow(notify);
    // The dictionary itself, on the library's list.
    const std::vector<misspellings::Codes> codes = misspellings::ReadList(listBytes);
    const std::vector<misspellings::Misspelling> ones = misspellings::Make(codes, 1, 1000);
    const std::vector<misspellings::Misspelling> twos = misspellings::Make(codes, 2, 1000);
    // Up to ten suggestions are asked for; with no quality the call is only timed, and otherwise
    // each suggestion is turned into codes by Word and WordLength and counted against the word
    // meant.
    auto suggest = [](Dictionary& dictionary, const misspellings::Misspelling& m, misspellings::Quality* quality) {
        Dictionary::Suggestion found[10];
        const int n = dictionary.Suggest(m.typed.data(), static_cast<int>(m.typed.size()), found, 10);
        if (!quality) return;
        std::vector<misspellings::Codes> words;
        for (int i = 0; i < n; ++i)
            words.emplace_back(dictionary.Word(found[i].word), static_cast<size_t>(dictionary.WordLength(found[i].word)));
        quality->Count(words, m.meant);
    };
    std::vector<double> firsts;
    // Each of the five runs loads a new Dictionary and times its first search on a different
    // misspelling, ones[run].
    for (int run = 0; run < 5; ++run) {
        Dictionary dictionary;
        dictionary.Load(listBytes.data(), listBytes.size());
        firsts.push_back(MedianMilliseconds(1, [&] { suggest(dictionary, ones[static_cast<size_t>(run)], nullptr); }));
    }
    std::sort(firsts.begin(), firsts.end());
    Dictionary dictionary;
    dictionary.Load(listBytes.data(), listBytes.size());
    // This untimed pass over every one-edit misspelling makes the index before the later searches
    // are timed.
    for (const auto& m : ones) suggest(dictionary, m, nullptr);  // every part of the index made
    std::vector<double> later;
    misspellings::Quality one, two;
    // Both sets are timed into one list of later times, while the quality counts are kept apart
    // for each set.
    for (const auto* set : {&ones, &twos})
        for (const auto& m : *set)
            later.push_back(MedianMilliseconds(1, [&] { suggest(dictionary, m, set == &ones ? &one : &two); }));
    std::sort(later.begin(), later.end());
    const double laterMedian = later[later.size() / 2];
    std::printf("Dictionary::Suggest: first after a load median %.2f ms (of 5 loads; fastest %.2f, slowest %.2f), "
                "later ones median %.3f ms, 90th percentile %.3f ms; first / later %.0f\n",
                firsts[2], firsts.front(), firsts.back(), laterMedian, later[later.size() * 9 / 10],
                firsts[2] / laterMedian);
    std::printf("one-edit misspellings of words of 3-15 letters (%zu, seed %llu): the word first %.1f%%, among the "
                "first five %.1f%%\n",
                one.total, static_cast<unsigned long long>(misspellings::SEED), one.FirstPercent(), one.TopFivePercent());
    std::printf("two-edit misspellings: the word first %.1f%%, among the first five %.1f%%\n", two.FirstPercent(),
                two.TopFivePercent());

    // The dictionary is unloaded before the library is freed.
    SpellingApi.UUnLoadDictionary();
    FreeLibrary(library);
    return 0;
}
