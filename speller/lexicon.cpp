#include "speller/lexicon.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "speller/one_edit.h"
#include "speller/slip_costs.h"
#include "speller/word_forms.h"

namespace {

bool Better(const Lexicon::Candidate& a, const Lexicon::Candidate& b, int queryLength)
{
    if (a.edits != b.edits) return a.edits < b.edits;
    if (a.cost != b.cost) return a.cost < b.cost;
    if (a.measure != b.measure) return a.measure > b.measure;
    const bool ha = slip::IsHarmonic(a.letters, a.length), hb = slip::IsHarmonic(b.letters, b.length);
    if (ha != hb) return ha;
    return std::abs(a.length - queryLength) < std::abs(b.length - queryLength);
}

}  // namespace

bool Lexicon::Load(const char* bytes, size_t size)
{
    if (tried) return Loaded();
    tried = true;
    if (!words.Load(bytes, size)) return false;
    if (words.SkippedLines() > words.Size()) {
        words.Clear();
        return false;
    }
    return true;
}

void Lexicon::Clear()
{
    words.Clear();
    tried = false;
}

bool Lexicon::IsForm(const LetterCode* codes, int length) const
{
    if (!Loaded()) return false;
    auto visit = [&](int n, LetterCode raised, uint8_t pairs) {
        LetterCode stem[WORD_MAX];
        word_forms::StemOfSplit(codes, n, raised, stem);
        const int64_t index = words.Find(stem, n);
        return index >= 0 && (word_forms::PairsOf(words.StemFlags(static_cast<uint32_t>(index)), stem, n) & pairs);
    };
    return word_forms::ForEachSplit(codes, length, visit);
}

bool Lexicon::IsWord(const LetterCode* codes, int length) const
{
    return words.Contains(codes, length) || IsForm(codes, length);
}

uint32_t Lexicon::Measure(const LetterCode* codes, int length) const
{
    const int64_t index = words.Find(codes, length);
    if (index >= 0) return words.FormsKnown(static_cast<uint32_t>(index));
    uint32_t measure = 0;
    auto visit = [&](int n, LetterCode raised, uint8_t pairs) {
        LetterCode stem[WORD_MAX];
        word_forms::StemOfSplit(codes, n, raised, stem);
        const int64_t s = words.Find(stem, n);
        if (s >= 0 && (word_forms::PairsOf(words.StemFlags(static_cast<uint32_t>(s)), stem, n) & pairs))
            measure = std::max(measure, words.FormsKnown(static_cast<uint32_t>(s)));
        return false;
    };
    word_forms::ForEachSplit(codes, length, visit);
    return measure;
}

template <typename Visit>
void Lexicon::ForEachFormOneEditAway(const LetterCode* codes, int length, Visit visit) const
{
    LetterCode s[WORD_MAX + 2];
    ForEachOneEdit(codes, length, s, [&](const LetterCode* variant, int n) {
        if (n < 1 || n > WORD_MAX || words.Contains(variant, n)) return;
        if (IsForm(variant, n)) visit(variant, n);
    });
}

int Lexicon::Suggest(const LetterCode* codes, int length, Candidate* out, int limit)
{
    if (!Loaded() || !codes || length <= 0 || length > WORD_MAX || limit <= 0) return 0;
    constexpr int LISTED_MAX = 32;
    Dictionary::Suggestion listed[LISTED_MAX];
    const int n = words.Suggest(codes, length, listed, LISTED_MAX);
    std::unique_ptr<Candidate[]> all(new (std::nothrow) Candidate[LISTED_MAX + 512]);
    if (!all) return 0;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        Candidate& c = all[count++];
        c.length = words.WordLength(listed[i].word);
        std::memcpy(c.letters, words.Word(listed[i].word), static_cast<size_t>(c.length));
        c.edits = listed[i].edits;
        c.cost = listed[i].cost;
        c.measure = words.FormsKnown(listed[i].word);
    }
    // A form one edit away may repeat: the same string by two edits.
    ForEachFormOneEditAway(codes, length, [&](const LetterCode* form, int m) {
        if (count == LISTED_MAX + 512) return;
        for (int i = n; i < count; ++i)
            if (all[i].length == m && std::memcmp(all[i].letters, form, static_cast<size_t>(m)) == 0) return;
        Candidate& c = all[count++];
        c.length = m;
        std::memcpy(c.letters, form, static_cast<size_t>(m));
        c.edits = 1;
        c.cost = Dictionary::SlipCost(codes, length, form, m);
        c.measure = Measure(form, m);
    });
    const int shown = std::min(limit, count);
    std::stable_sort(all.get(), all.get() + count,
                     [&](const Candidate& a, const Candidate& b) { return Better(a, b, length); });
    std::copy(all.get(), all.get() + shown, out);
    return shown;
}

int Lexicon::PlainCorrection(const LetterCode* codes, int length, LetterCode* out)
{
    int best = -1, rival = -1;
    uint32_t bestWord = 0;
    if (!Loaded() || !words.NearestOneEdit(codes, length, best, bestWord, rival)) return 0;
    // The forms of the grammar one edit away compete as every listed word does.
    LetterCode bestForm[WORD_MAX];
    int bestFormLength = 0;
    ForEachFormOneEditAway(codes, length, [&](const LetterCode* form, int m) {
        const int cost = Dictionary::SlipCost(codes, length, form, m);
        if (best < 0 || cost < best) {
            rival = best;
            best = cost;
            bestFormLength = m;
            std::memcpy(bestForm, form, static_cast<size_t>(m));
        } else if (rival < 0 || cost < rival) {
            rival = cost;
        }
    });
    if (best < 0 || (rival >= 0 && rival < best + Dictionary::PLAIN_MARGIN)) return 0;
    if (bestFormLength) {
        std::memcpy(out, bestForm, static_cast<size_t>(bestFormLength));
        return bestFormLength;
    }
    std::memcpy(out, words.Word(bestWord), static_cast<size_t>(words.WordLength(bestWord)));
    return words.WordLength(bestWord);
}
