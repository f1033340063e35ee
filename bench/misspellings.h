#pragma once
// Misspellings made from the word list, the same in every run and every
// program that includes this (the Windows benchmarks and the native
// comparison with hunspell): words of 3-15 letters drawn with a fixed seed,
// each spoilt by one or two edits of the four kinds a spelling search knows,
// with no preference of its own: the kind, the place and the letter are
// drawn evenly. (A ranking that favours likely slips gains nothing from the
// way these are made.) A misspelling is kept when it is no word of the list
// and lies exactly as many edits from its word as were made.
#include <algorithm>
#include <cstdint>
#include <string>
#include <set>
#include <vector>

#include "textcore/shaping_table.h"

namespace misspellings {

// A word as letter codes 1..33 (letter index + 1).
using Codes = std::basic_string<uint8_t>;

struct Misspelling {
    Codes typed;
    Codes meant;
};

constexpr uint64_t SEED = 20261216;

// SplitMix64: the same numbers from every compiler.
class Random {
public:
    explicit Random(uint64_t seed) : state(seed) {}
    uint64_t Next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }

private:
    uint64_t state;
};

// The word list's lines (UTF-8, one word of base letters a line, what
// follows a tab aside, '#' comments) as codes; lines holding anything else are left out.
inline std::vector<Codes> ReadList(const std::string& utf8)
{
    std::vector<Codes> words;
    size_t start = 0;
    while (start < utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string::npos) end = utf8.size();
        size_t last = end > start && utf8[end - 1] == '\r' ? end - 1 : end;
        // A word's measure and kinds follow a tab.
        const size_t tab = utf8.find('\t', start);
        if (tab < last) last = tab;
        Codes word;
        bool ok = last > start && utf8[start] != '#';
        for (size_t i = start; ok && i + 1 < last + 1 && i < last; i += 2) {
            const unsigned b0 = static_cast<unsigned char>(utf8[i]);
            const unsigned b1 = i + 1 < last ? static_cast<unsigned char>(utf8[i + 1]) : 0;
            const unsigned c = ((b0 & 0x1F) << 6) | (b1 & 0x3F);
            int code = 0;
            for (int k = 0; k < LETTER_COUNT; ++k)
                if (LETTER_FORMS[k].base == c && (b0 & 0xE0) == 0xC0 && (b1 & 0xC0) == 0x80) code = k + 1;
            if (!code) ok = false;
            else word += static_cast<uint8_t>(code);
        }
        if (ok) words.push_back(word);
        start = end + 1;
    }
    return words;
}

inline std::string Utf8(const Codes& word)
{
    std::string out;
    for (uint8_t code : word) {
        const unsigned c = LETTER_FORMS[code - 1].base;
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Edits (insertions, deletions, substitutions, swaps of neighbours) from a
// to b, optimal string alignment.
inline int Edits(const Codes& a, const Codes& b)
{
    const size_t n = a.size(), m = b.size();
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
    for (size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

inline void Edit(Codes& word, Random& random)
{
    const uint8_t letter = static_cast<uint8_t>(1 + random.Below(LETTER_COUNT));
    switch (random.Below(4)) {
    case 0: word.erase(random.Below(word.size()), 1); break;
    case 1: word.insert(word.begin() + static_cast<std::ptrdiff_t>(random.Below(word.size() + 1)), letter); break;
    case 2: word[random.Below(word.size())] = letter; break;
    default:
        if (word.size() >= 2) {
            const size_t at = random.Below(word.size() - 1);
            std::swap(word[at], word[at + 1]);
        }
        break;
    }
}

// `count` misspellings of `edits` edits each.
inline std::vector<Misspelling> Make(const std::vector<Codes>& list, int edits, size_t count,
                                     uint64_t seed = SEED)
{
    const std::set<Codes> words(list.begin(), list.end());
    std::vector<const Codes*> eligible;
    for (const Codes& w : list)
        if (w.size() >= 3 && w.size() <= 15) eligible.push_back(&w);
    Random random(seed + static_cast<uint64_t>(edits));
    std::vector<Misspelling> out;
    while (out.size() < count && !eligible.empty()) {
        const Codes& meant = *eligible[random.Below(eligible.size())];
        Codes typed = meant;
        for (int e = 0; e < edits; ++e) Edit(typed, random);
        if (typed.empty() || words.count(typed) || Edits(typed, meant) != edits) continue;
        out.push_back({typed, meant});
    }
    return out;
}

// How often the word meant came first and among the first five.
struct Quality {
    size_t first = 0;
    size_t topFive = 0;
    size_t total = 0;
    void Count(const std::vector<Codes>& suggestions, const Codes& meant)
    {
        ++total;
        for (size_t i = 0; i < suggestions.size() && i < 5; ++i)
            if (suggestions[i] == meant) {
                first += i == 0;
                ++topFive;
                break;
            }
    }
    double FirstPercent() const { return total ? 100.0 * double(first) / double(total) : 0; }
    double TopFivePercent() const { return total ? 100.0 * double(topFive) / double(total) : 0; }
};

}  // namespace misspellings
