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
    if (a.listed != b.listed) return a.listed;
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
    stemFilter.reset(new (std::nothrow) uint64_t[(size_t{1} << FILTER_BITS) / 64]());
    prefixFilter.reset(new (std::nothrow) uint64_t[(size_t{1} << PREFIX_FILTER_BITS) / 64]());
    verbEndings.reset(new (std::nothrow) uint8_t[words.Size()]());
    if (!stemFilter || !prefixFilter || !verbEndings) {
        Clear();
        tried = true;
        return false;
    }
    for (uint32_t w = 0; w < words.Size(); ++w) {
        const LetterCode* word = words.Word(w);
        const int length = words.WordLength(w);
        for (int k = 2; k + 3 <= length; ++k)
            if (const uint8_t ending = word_forms::VerbOfNounEnding(word + k, length - k)) {
                const int64_t noun = words.Find(word, k);
                if (noun >= 0) verbEndings[static_cast<size_t>(noun)] |= ending;
            }
    }
    for (uint32_t w = 0; w < words.Size(); ++w)
        if (word_forms::PairsOf(words.StemFlags(w), words.Word(w), words.WordLength(w), verbEndings[w])) {
            const LetterCode* stem = words.Word(w);
            uint32_t h = FILTER_SEED;
            for (int k = 0; k < words.WordLength(w); ++k) {
                h = FilterStep(h, stem[k]);
                const uint32_t prefixBit = PrefixBitOf(h);
                prefixFilter[prefixBit / 64] |= uint64_t{1} << (prefixBit % 64);
            }
            const uint32_t bit = FilterBitOf(h);
            stemFilter[bit / 64] |= uint64_t{1} << (bit % 64);
        }
    return true;
}

void Lexicon::Clear()
{
    words.Clear();
    verbEndings.reset();
    stemFilter.reset();
    prefixFilter.reset();
    tried = false;
}

uint8_t Lexicon::StemPairs(const LetterCode* codes, int length, LetterCode raised, uint32_t prefixHash) const
{
    LetterCode written[WORD_MAX];
    const LetterCode* stem = codes;
    if (raised) {
        word_forms::StemOfSplit(codes, length, raised, written);
        stem = written;
    }
    const uint32_t bit = raised ? FilterBit(stem, length) : FilterBitOf(prefixHash);
    if (!(stemFilter[bit / 64] & (uint64_t{1} << (bit % 64)))) return 0;
    const int64_t index = words.Find(stem, length);
    if (index < 0) return 0;
    const uint32_t w = static_cast<uint32_t>(index);
    return word_forms::PairsOf(words.StemFlags(w), stem, length, verbEndings[w]);
}

bool Lexicon::IsForm(const LetterCode* codes, int length) const
{
    if (!Loaded() || length <= 0 || length > WORD_MAX) return false;
    // The filter's hash of every prefix, made in one pass.
    struct Search {
        const Lexicon* self;
        uint32_t prefixHash[WORD_MAX + 1];
    } search;
    search.self = this;
    search.prefixHash[0] = FILTER_SEED;
    for (int k = 0; k < length; ++k) search.prefixHash[k + 1] = FilterStep(search.prefixHash[k], codes[k]);
    return word_forms::IsForm(
        codes, length,
        [](void* context, const LetterCode* c, int n, LetterCode raised) {
            const Search* s = static_cast<const Search*>(context);
            return s->self->StemPairs(c, n, raised, s->prefixHash[n]);
        },
        &search);
}

bool Lexicon::IsWord(const LetterCode* codes, int length) const
{
    return words.Contains(codes, length) || IsForm(codes, length);
}

uint32_t Lexicon::Measure(const LetterCode* codes, int length) const
{
    if (!Loaded()) return 0;
    const int64_t index = words.Find(codes, length);
    if (index >= 0) return words.FormsKnown(static_cast<uint32_t>(index));
    uint32_t measure = 0;
    auto visit = [&](int n, LetterCode raised, uint8_t pairs) {
        if (!(StemPairs(codes, n, raised, FilterHash(codes, n)) & pairs)) return false;
        LetterCode stem[WORD_MAX];
        word_forms::StemOfSplit(codes, n, raised, stem);
        measure = std::max(measure, words.FormsKnown(static_cast<uint32_t>(words.Find(stem, n))));
        return false;
    };
    word_forms::ForEachSplit(codes, length, visit);
    return measure;
}

// A word and what every string one edit from it shares with it: the filter
// hashes of its prefixes, the kinds of stem each prefix is as each reading
// (word_forms::StemReadings), its shortest prefix that is a stem, its
// shortest prefix that begins none, and the suffixes its stems may take.
struct Lexicon::EditSearch {
    uint32_t prefixHash[WORD_MAX + 1];
    LetterCode raised[WORD_MAX + 1][3];
    uint8_t pairs[WORD_MAX + 1][3];
    int readings[WORD_MAX + 1];
    int firstStem;       // length + 1: none
    int firstNonPrefix;  // length + 1: none
    word_forms::SuffixesAfterStems afterStems;

    uint8_t PairsOf(int at, LetterCode raise) const
    {
        for (int r = 0; r < readings[at]; ++r)
            if (raised[at][r] == raise) return pairs[at][r];
        return 0;
    }
};

// A string one edit from the word, the edit after its first `at` letters:
// how far a stem that takes in the edit may reach, and the filter hashes of
// its prefixes up to there.
struct Lexicon::EditedString {
    const EditSearch* word;
    int at;
    int longestPlain;   // a stem as written ends here at the most
    int longestRaised;  // one with its last vowel raised
    uint32_t prefixHash[WORD_MAX + 2];
};

bool Lexicon::MayBeFormEditedAt(const EditSearch& word, const LetterCode* edited, int n, int at,
                                EditedString& string) const
{
    string.word = &word;
    string.at = at;
    // A split into a stem and its suffixes before the edit has the word's
    // own stem, and the edited letter is one its suffixes may have there.
    bool may = word.firstStem <= std::min(at, n - 1) && word.afterStems.MayTake(edited, n, at);
    // A stem that takes in the edit: each of its prefixes begins a stem, the
    // whole is one (a plain stem), or it is one but for its last vowel,
    // written raised, which stands in the last two of its letters.
    int beginsNone = word.firstNonPrefix;
    string.longestPlain = 0;
    if (beginsNone > at) {
        beginsNone = n;
        uint32_t h = word.prefixHash[at];
        for (int k = at + 1; k < n; ++k) {
            h = FilterStep(h, edited[k - 1]);
            if (!MayBeginStem(h)) {
                beginsNone = k;
                break;
            }
            string.prefixHash[k] = h;
            if (k >= 2 && MayBeStem(h) && (may || (word_forms::MayBeginSuffixes(edited, n, k) && StemPairs(edited, k, 0, h)))) {
                string.longestPlain = k;
                may = true;
            }
        }
    }
    string.longestRaised = 0;
    const int longest = std::min(beginsNone + 1, n - 1);
    for (int split = std::max(at + 1, 2); split <= longest; ++split) {
        if (!word_forms::IsRaisedVowel(edited[split - 1]) && !word_forms::IsRaisedVowel(edited[split - 2])) continue;
        if (!word_forms::MayBeginSuffixes(edited, n, split)) continue;
        if (may) {
            string.longestRaised = split;
            continue;
        }
        LetterCode raised[3];
        const int readings = word_forms::StemReadings(edited, split, raised);
        for (int r = 1; r < readings; ++r)
            if (StemPairs(edited, split, raised[r], 0)) {
                string.longestRaised = split;
                may = true;
            }
    }
    return may;
}

bool Lexicon::IsEditedForm(const EditedString& string, const LetterCode* codes, int length) const
{
    struct Context {
        const Lexicon* self;
        const EditedString* string;
    } context{this, &string};
    return word_forms::IsForm(
        codes, length,
        [](void* c, const LetterCode* letters, int n, LetterCode raised) -> uint8_t {
            const Context* x = static_cast<const Context*>(c);
            const EditedString& e = *x->string;
            if (n <= e.at) return e.word->PairsOf(n, raised);
            if (n > (raised ? e.longestRaised : e.longestPlain)) return 0;
            return x->self->StemPairs(letters, n, raised, raised ? 0 : e.prefixHash[n]);
        },
        &context);
}

template <typename Visit>
void Lexicon::ForEachFormOneEditAway(const LetterCode* codes, int length, Visit visit) const
{
    if (!Loaded() || length < 1 || length > WORD_MAX) return;
    EditSearch word;
    word.prefixHash[0] = FILTER_SEED;
    word.firstNonPrefix = length + 1;
    for (int k = 0; k < length; ++k) {
        word.prefixHash[k + 1] = FilterStep(word.prefixHash[k], codes[k]);
        if (word.firstNonPrefix > length && !MayBeginStem(word.prefixHash[k + 1])) word.firstNonPrefix = k + 1;
    }
    word.firstStem = length + 1;
    word.readings[0] = word.readings[1] = 0;
    for (int at = 2; at <= length; ++at) {
        word.readings[at] = word_forms::StemReadings(codes, at, word.raised[at]);
        for (int r = 0; r < word.readings[at]; ++r) {
            word.pairs[at][r] = StemPairs(codes, at, word.raised[at][r], word.prefixHash[at]);
            if (word.pairs[at][r]) word.firstStem = std::min(word.firstStem, at);
        }
    }
    if (word.firstStem <= length)
        word.afterStems.Find(
            codes, length,
            [](void* c, const LetterCode*, int n, LetterCode raised) {
                return static_cast<const EditSearch*>(c)->PairsOf(n, raised);
            },
            &word);
    LetterCode s[WORD_MAX + 2];
    EditedString string;
    bool stopped = false;
    ForEachOneEdit(codes, length, s, [&](const LetterCode* variant, int n, int at) {
        // What no stem can begin is turned away first, then the grammar
        // judges, then the list.
        if (stopped || n < 1 || n > WORD_MAX || !MayBeFormEditedAt(word, variant, n, at, string) ||
            !IsEditedForm(string, variant, n) || words.Contains(variant, n))
            return;
        stopped = visit(variant, n);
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
        c.listed = true;
    }
    // A form one edit away may repeat: the same string by two edits.
    ForEachFormOneEditAway(codes, length, [&](const LetterCode* form, int m) {
        if (count == LISTED_MAX + 512) return true;
        for (int i = n; i < count; ++i)
            if (all[i].length == m && std::memcmp(all[i].letters, form, static_cast<size_t>(m)) == 0) return false;
        Candidate& c = all[count++];
        c.length = m;
        std::memcpy(c.letters, form, static_cast<size_t>(m));
        c.edits = 1;
        c.cost = Dictionary::SlipCost(codes, length, form, m);
        c.measure = Measure(form, m);
        c.listed = false;
        return false;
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
    if (best < 0 || (rival >= 0 && rival < best + Dictionary::PLAIN_MARGIN)) return 0;
    // The forms of the grammar one edit away are rivals as every listed word
    // is. A correction is always a listed word: a form the list never saw is
    // the grammar's guess (a name or a loan takes its suffixes as it will),
    // too weak to change a writer's word unasked. One form within the
    // margin leaves the word as it is.
    bool inDoubt = false;
    ForEachFormOneEditAway(codes, length, [&](const LetterCode* form, int m) {
        inDoubt = Dictionary::SlipCost(codes, length, form, m) < best + Dictionary::PLAIN_MARGIN;
        return inDoubt;
    });
    if (inDoubt) return 0;
    std::memcpy(out, words.Word(bestWord), static_cast<size_t>(words.WordLength(bestWord)));
    return words.WordLength(bestWord);
}
