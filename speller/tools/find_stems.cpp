// Finds the stems of the spelling library's word list by the suffix grammar
// (speller/word_forms.h) and writes the list again with what it found:
//     find_stems words.txt [hold-out] > speller/uyghur_words.txt
// A native program, built and run by speller/tools/make_stems.sh.
//
// Every split of every listed word into a prefix and a chain of suffixes
// the grammar allows proposes the prefix (its raised vowel written as in
// the stem) as a stem of the kinds the chain may follow. A proposal becomes
// a stem when its forms say so:
// - a noun when it is a listed word and at least two listed words are forms
//   of it, through at least two different suffixes;
// - a verb when its forms show at least three of the verb's own endings
//   (the past -di, the present -idu, the participle -ghan, the converb -ip,
//   -ma or -maq, the conditional -sa, the verb noun -ish), four when the
//   stem itself is not listed (a verb's bare stem, its imperative, is seldom
//   in a list of words from running text, so it is added then);
// twice as many for a stem of two letters (among which the list's noise is
// rife), and only in the harmony its own vowels ask, and never a word that is
// itself a form of another stem when all its forms are that stem's too; a stem of i and é alone takes
// the harmony most of its forms show, or both when each has at least a
// third of them.
// Each listed word is then written with how many listed words are forms of
// its stem (the word itself included): a measure of how common it is, the
// list having no counts of its own. A stem's line carries its kinds too.
// With `hold-out` N, every Nth listed word that is a form of a stem is left
// out of everything and written to standard error instead, for measuring the
// grammar on forms it was not made from.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "speller/word_forms.h"
#include "textcore/shaping_table.h"

namespace {

using Codes = std::basic_string<LetterCode>;

Codes Read(const std::string& line)
{
    Codes word;
    for (size_t i = 0; i + 1 < line.size() + 1 && i < line.size(); i += 2) {
        const unsigned b0 = static_cast<unsigned char>(line[i]);
        const unsigned b1 = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0;
        const unsigned c = ((b0 & 0x1F) << 6) | (b1 & 0x3F);
        int code = 0;
        for (int k = 0; k < LETTER_COUNT; ++k)
            if (LETTER_FORMS[k].base == c && (b0 & 0xE0) == 0xC0 && (b1 & 0xC0) == 0x80) code = k + 1;
        if (!code) return Codes();
        word += static_cast<LetterCode>(code);
    }
    return word;
}

std::string Utf8(const Codes& word)
{
    std::string out;
    for (LetterCode code : word) {
        const unsigned c = LETTER_FORMS[code - 1].base;
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Which of the verb's own endings a form's letters after its stem begin
// with, as a bit; 0 for none.
unsigned VerbEnding(const Codes& after)
{
    enum : LetterCode { A = 2, E = 3, P = 5, T = 6, D = 10, S = 14, SH = 15, GH = 16, Q = 18, K = 19, G = 20,
                        M = 23, N = 24, I = 32, Y = 33 };
    const LetterCode a = after.size() > 0 ? after[0] : 0, b = after.size() > 1 ? after[1] : 0;
    const LetterCode c = after.size() > 2 ? after[2] : 0;
    if ((a == D || a == T) && b == I) return 1;
    if ((a == I || a == Y) && b == D) return 2;
    if ((a == GH || a == G || a == Q || a == K) && (b == A || b == E) && c == N) return 4;
    if (((a == I || a == 27 || a == 29) && b == P) || (a == P && b == 0)) return 8;
    if (a == M && (b == A || b == E || b == I)) return 16;
    if (a == S && (b == A || b == E || b == I)) return 32;
    if (((a == I || a == 27 || a == 29) && b == SH) || (a == SH && b == 0)) return 64;
    return 0;
}

struct Evidence {
    unsigned verbEndings[2] = {};     // by harmony
    std::set<Codes> forms[2][2];      // by class (noun, verb) and harmony (back, front)
    std::set<Codes> suffixes[2][2];   // the first two letters after the stem
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s words.txt [hold-out]\n", argv[0]);
        return 2;
    }
    const int holdOut = argc > 2 ? std::atoi(argv[2]) : 0;
    std::ifstream file(argv[1], std::ios::binary);
    std::vector<std::string> comments;
    std::vector<Codes> listed;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '#') {
            comments.push_back(line);
            continue;
        }
        const size_t tab = line.find('\t');
        const Codes word = Read(line.substr(0, tab));
        if (!word.empty()) listed.push_back(word);
    }
    std::set<Codes> words(listed.begin(), listed.end());

    auto propose = [&](const Codes& w, auto record) {
        auto visit = [&](int length, LetterCode raised, uint8_t pairs) {
            Codes stem(static_cast<size_t>(length), 0);
            word_forms::StemOfSplit(w.data(), length, raised, &stem[0]);
            record(stem, pairs, w.substr(static_cast<size_t>(length), 2));
            return false;
        };
        word_forms::ForEachSplit(w.data(), static_cast<int>(w.size()), visit);
    };

    // The held-out forms: every Nth word that some split of it proposes as a form.
    std::set<Codes> heldOut;
    if (holdOut > 0) {
        int n = 0;
        for (const Codes& w : listed) {
            bool form = false;
            propose(w, [&](const Codes& stem, uint8_t, const Codes&) { form = form || words.count(stem); });
            if (form && ++n % holdOut == 0) heldOut.insert(w);
        }
        for (const Codes& w : heldOut) {
            words.erase(w);
            std::fprintf(stderr, "%s\n", Utf8(w).c_str());
        }
    }

    std::map<Codes, Evidence> proposed;
    for (const Codes& w : words)
        propose(w, [&](const Codes& stem, uint8_t pairs, const Codes& next) {
            Evidence& e = proposed[stem];
            for (int c = 0; c < 2; ++c)
                for (int h = 0; h < 2; ++h)
                    if (pairs & (1u << (c * 2 + h))) {
                        e.forms[c][h].insert(w);
                        e.suffixes[c][h].insert(next);
                        if (c == 1) e.verbEndings[h] |= VerbEnding(w.substr(stem.size()));
                    }
        });

    // The stems and their kinds.
    std::map<Codes, uint8_t> stems;
    for (const auto& [stem, e] : proposed) {
        const uint8_t own = word_forms::HarmonyOf(stem.data(), static_cast<int>(stem.size()));
        bool neutral = true;
        for (LetterCode c : stem)
            if (c == 2 || c == 3 || c == 26 || c == 27 || c == 28 || c == 29) neutral = false;
        uint8_t flags = 0;
        for (int c = 0; c < 2; ++c) {
            const bool listedStem = words.count(stem) > 0;
            // Two letters leave much to chance: such a stem needs twice the forms.
            const size_t needForms = (c == 0 ? 2 : listedStem ? 3 : 4) * (stem.size() == 2 ? 2 : 1);
            if (c == 0 && !listedStem) continue;
            // A verb: that many of its own endings.
            auto enough = [&](int h) {
                if (c == 0) return e.forms[c][h].size() >= needForms && e.suffixes[c][h].size() >= needForms;
                return static_cast<size_t>(__builtin_popcount(e.verbEndings[h])) >= needForms;
            };
            uint8_t harmony = 0;
            if (!neutral) {
                const int h = own == word_forms::BACK ? 0 : 1;
                if (enough(h)) harmony = own;
            } else {
                const size_t back = e.forms[c][0].size(), front = e.forms[c][1].size();
                const bool backOk = enough(0);
                const bool frontOk = enough(1);
                if (backOk && frontOk && 3 * std::min(back, front) >= back + front)
                    harmony = word_forms::BACK | word_forms::FRONT;
                else if (backOk && back >= front)
                    harmony = word_forms::BACK;
                else if (frontOk)
                    harmony = word_forms::FRONT;
            }
            if (harmony) flags |= static_cast<uint8_t>((c == 0 ? word_forms::NOUN : word_forms::VERB) | harmony);
        }
        if (flags && stem.size() >= 2) stems[stem] = flags;
    }
    // A stem that is itself a form of another (yazghuchi of yaz) is none
    // when every form of it is a form of another stem too: taking it as a
    // stem would only let the grammar stack suffixes in orders it does not
    // allow. One whose forms say more (yazma, a manuscript, with its plural
    // and cases) stays.
    auto explained = [&](const Codes& w, const Codes& besides) {
        bool found = false;
        propose(w, [&](const Codes& other, uint8_t pairs, const Codes&) {
            if (found || other == besides) return;
            auto s = stems.find(other);
            found = s != stems.end() && (word_forms::PairsOf(s->second, other.data(), 0) & pairs);
        });
        return found;
    };
    std::vector<Codes> redundant;
    for (const auto& [stem, flags] : stems) {
        if (!explained(stem, stem)) continue;
        const Evidence& e = proposed[stem];
        std::set<Codes> of;
        for (int c = 0; c < 2; ++c)
            for (int h = 0; h < 2; ++h) of.insert(e.forms[c][h].begin(), e.forms[c][h].end());
        size_t elsewhere = 0;
        for (const Codes& w : of) elsewhere += explained(w, stem);
        if (elsewhere == of.size()) redundant.push_back(stem);
    }
    for (const Codes& s : redundant) stems.erase(s);

    // How many listed words are forms of each stem.
    std::map<Codes, std::set<Codes>> forms;
    for (const Codes& w : words) {
        if (stems.count(w)) forms[w].insert(w);
        propose(w, [&](const Codes& stem, uint8_t pairs, const Codes&) {
            auto found = stems.find(stem);
            if (found != stems.end() && (word_forms::PairsOf(found->second, stem.data(), 0) & pairs))
                forms[stem].insert(w);
        });
    }
    // A word's measure: that of its most common stem.
    std::map<Codes, size_t> measure;
    for (const auto& [stem, of] : forms)
        for (const Codes& w : of) measure[w] = std::max(measure[w], of.size());

    std::set<Codes> out(words.begin(), words.end());
    for (const auto& [stem, flags] : stems) out.insert(stem);
    for (const std::string& c : comments) std::printf("%s\n", c.c_str());
    std::printf("# Each word may be followed by a tab, how many listed words are forms of its\n"
                "# stem, and for a stem its kinds (n noun, v verb, b back, f front), found by\n"
                "# speller/tools/make_stems.sh.\n");
    for (const Codes& w : out) {
        std::string line = Utf8(w);
        auto m = measure.find(w);
        auto s = stems.find(w);
        if (m != measure.end() || s != stems.end()) {
            line += '\t';
            line += std::to_string(m != measure.end() ? m->second : 1);
            if (s != stems.end()) {
                if (s->second & word_forms::NOUN) line += 'n';
                if (s->second & word_forms::VERB) line += 'v';
                if (s->second & word_forms::BACK) line += 'b';
                if (s->second & word_forms::FRONT) line += 'f';
            }
        }
        std::printf("%s\n", line.c_str());
    }
    return 0;
}
