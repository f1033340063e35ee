// The spelling library's suggestions beside hunspell's, on the same word list
// and the same misspellings (bench/misspellings.h). A native Linux program,
// no part of the product: scripts/bench-hunspell.sh builds it with the host
// compiler against libhunspell and the library's own dictionary sources.
//     hunspell_comparison words.txt words.aff words.dic [count]
// The .dic and .aff are made from the list by the script.
#include <hunspell.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/misspellings.h"
#include "speller/lexicon.h"

namespace {

using namespace misspellings;

// Loads one word list into the Lexicon and, through the .aff and .dic files, into Hunspell, timing
// each load. Then, for one-edit and then two-edit misspellings, it makes count of them with Make
// from the list's words and asks both spellers for suggestions to each. Quality tallies whether
// the meant word comes first or among the first five, and each lookup is timed separately. The
// program prints both spellers' percentages and median search times, with the ratio of the two
// medians.
double Milliseconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

// Takes the times by value so sorting leaves the caller's copy alone; an empty set gives 0, and an
// even count takes the upper middle (4 times give index 2).
double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

// Asks for at most 10 candidates into the fixed array and copies the letters and length of each of
// the n returned.
std::vector<Codes> OurSuggestions(Lexicon& lexicon, const Codes& typed)
{
    Lexicon::Candidate found[10];
    const int n = lexicon.Suggest(typed.data(), static_cast<int>(typed.size()), found, 10);
    std::vector<Codes> out;
    for (int i = 0; i < n; ++i) out.emplace_back(found[i].letters, static_cast<size_t>(found[i].length));
    return out;
}

// Hunspell returns UTF-8 strings, which are read back with the word-list reader; one that reads as
// nothing keeps an empty slot, so positions still follow Hunspell's ranking.
std::vector<Codes> HunspellSuggestions(Hunspell& hunspell, const Codes& typed)
{
    std::vector<Codes> out;
    for (const std::string& s : hunspell.suggest(Utf8(typed))) {
        const std::vector<Codes> read = ReadList(s);
        out.push_back(read.empty() ? Codes() : read.front());
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    // The word list, .aff and .dic are required, and the count is optional.
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s words.txt words.aff words.dic [count]\n", argv[0]);
        return 2;
    }
    // Read in binary, so the same unchanged bytes feed both Lexicon::Load and ReadList.
    std::ifstream file(argv[1], std::ios::binary);
    std::stringstream read;
    read << file.rdbuf();
    const std::string list = read.str();
    // Defaults to 1000 misspellings per edit count when none is given.
    const size_t count = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 1000;

    Lexicon dictionary;
    auto start = std::chrono::steady_clock::now();
    if (!dictionary.Load(list.data(), list.size())) return 1;
    const double ourLoad = Milliseconds(start);
    start = std::chrono::steady_clock::now();
    Hunspell hunspell(argv[2], argv[3]);
    const double hunspellLoad = Milliseconds(start);
    std::printf("load: ours %.1f ms, hunspell %.1f ms\n", ourLoad, hunspellLoad);

    const std::vector<Codes> words = ReadList(list);
    for (int edits = 1; edits <= 2; ++edits) {
        // Both spellers get the same misspellings, made from the same list with the fixed SEED.
        const std::vector<Misspelling> misspellings = Make(words, edits, count);
        Quality ours, theirs;
        std::vector<double> ourTimes, theirTimes;
        for (const Misspelling& m : misspellings) {
            // Each time includes turning the results into Codes: a copy for ours, a UTF-8 encode
            // and re-read for Hunspell.
            start = std::chrono::steady_clock::now();
            ours.Count(OurSuggestions(dictionary, m.typed), m.meant);
            ourTimes.push_back(Milliseconds(start));
            start = std::chrono::steady_clock::now();
            theirs.Count(HunspellSuggestions(hunspell, m.typed), m.meant);
            theirTimes.push_back(Milliseconds(start));
        }
        std::printf("%d-edit misspellings of words of 3-15 letters (%zu, seed %llu): the word first / among the "
                    "first five: ours %.1f%% / %.1f%%, hunspell %.1f%% / %.1f%%\n",
                    edits, misspellings.size(), static_cast<unsigned long long>(SEED), ours.FirstPercent(),
                    ours.TopFivePercent(), theirs.FirstPercent(), theirs.TopFivePercent());
        const double ourMedian = Median(ourTimes), theirMedian = Median(theirTimes);
        // Below 1 means our search is faster; 0 is printed when Hunspell's median is 0.
        std::printf("  suggestion search: ours median %.3f ms, hunspell median %.3f ms (ratio %.3f)\n", ourMedian,
                    theirMedian, theirMedian > 0 ? ourMedian / theirMedian : 0);
    }
    return 0;
}
