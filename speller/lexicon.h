#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "speller/dictionary.h"

// What the library knows of Uyghur words: the word list, and the forms the
// suffix grammar (word_forms.h) makes of the stems the list marks. A word is
// correct when it is listed or such a form.
class Lexicon {
public:
    static constexpr int WORD_MAX = Dictionary::WORD_MAX;

    // Reads the list once: a list that gives no usable dictionary (no word,
    // or more lines that are no word than words: a damaged list) is not read
    // again until Clear, so that a caller asking for every word pays for one
    // failed reading, not one per word. True when the dictionary is usable.
    bool Load(const char* bytes, size_t size);
    void Clear();
    bool Loaded() const { return words.Loaded(); }
    // Load was tried since the last Clear (whatever it gave).
    bool Tried() const { return tried; }

    bool IsWord(const LetterCode* codes, int length) const;
    // A form the grammar makes of a listed stem (listed or not).
    bool IsForm(const LetterCode* codes, int length) const;
    // How common a word is: how many listed words are forms of its stem (0
    // for a word the list and the grammar do not know).
    uint32_t Measure(const LetterCode* codes, int length) const;

    struct Candidate {
        LetterCode letters[WORD_MAX];
        int length;
        int edits;
        int cost;
        uint32_t measure;
        bool listed;  // a word of the list (else a form of the grammar only)
    };
    // The nearest words and forms, best first: fewest edits, then the
    // listed words before forms of the grammar alone, then the likeliest
    // slips, then the most common (Measure), then the list's own order.
    // Forms one edit away are among them, so that a slip in the stem of an
    // inflected word no list holds gets the right stem with the writer's
    // suffixes; a listed word as near comes first, as the list knows it. Returns how many were written (at most `limit`).
    int Suggest(const LetterCode* codes, int length, Candidate* out, int limit);

    // The listed word plainly meant by a word that is neither listed nor a
    // form: the one one edit away whose slip costs at least
    // Dictionary::PLAIN_MARGIN less than that of every other listed word and
    // every form one edit away. Its letters go to `out` (WORD_MAX codes);
    // returns its length, or 0.
    int PlainCorrection(const LetterCode* codes, int length, LetterCode* out);

    const Dictionary& Words() const { return words; }

private:
    // Calls visit(s, n) for each form of the grammar, not listed, one edit
    // from `codes`, in the order of ForEachOneEdit, until it returns true.
    template <typename Visit>
    void ForEachFormOneEditAway(const LetterCode* codes, int length, Visit visit) const;
    // Whether `edited` (`n` letters), which agrees with the word of
    // ForEachFormOneEditAway in its first `at` letters, may be a form: a
    // suffix of the word's own stems may have its edited letter, or a stem
    // may take the edit in. False only for strings the grammar cannot take;
    // `string` learns where its stems may end, for IsEditedForm, which then
    // judges it as IsForm does.
    struct EditSearch;
    struct EditedString;
    bool MayBeFormEditedAt(const EditSearch& word, const LetterCode* edited, int n, int at,
                           EditedString& string) const;
    bool IsEditedForm(const EditedString& string, const LetterCode* codes, int length) const;

    // The kinds (word_forms::Pair bits) of the stem spelt by the first
    // `length` of `codes`, its last vowel written as `raised` when that is not
    // 0; 0 for no stem. `prefixHash`: FilterHash of those letters as written.
    uint8_t StemPairs(const LetterCode* codes, int length, LetterCode raised, uint32_t prefixHash) const;
    // The filter hashes a stem letter by letter (FNV-1a), so that the hashes
    // of all the prefixes of a word take one pass.
    static constexpr uint32_t FILTER_SEED = 2166136261u;
    static uint32_t FilterStep(uint32_t h, LetterCode c) { return (h ^ c) * 16777619u; }
    static uint32_t FilterBitOf(uint32_t h) { return (h ^ (h >> 15)) & ((1u << FILTER_BITS) - 1); }
    static uint32_t FilterHash(const LetterCode* codes, int length)
    {
        uint32_t h = FILTER_SEED;
        for (int k = 0; k < length; ++k) h = FilterStep(h, codes[k]);
        return h;
    }
    static uint32_t FilterBit(const LetterCode* codes, int length) { return FilterBitOf(FilterHash(codes, length)); }

    Dictionary words;
    bool tried = false;
    // A bit for the hash of every stem, so that most prefixes that are none
    // are turned away without a lookup.
    static constexpr int FILTER_BITS = 20;
    std::unique_ptr<uint64_t[]> stemFilter;
    // A bit for the hash of every prefix of every stem, so that the strings
    // one edit from a word whose changed letter begins no stem are turned
    // away before the grammar sees them.
    static constexpr int PREFIX_FILTER_BITS = 22;
    static uint32_t PrefixBitOf(uint32_t h) { return (h ^ (h >> 13)) & ((1u << PREFIX_FILTER_BITS) - 1); }
    bool MayBeginStem(uint32_t h) const
    {
        const uint32_t bit = PrefixBitOf(h);
        return (prefixFilter[bit / 64] >> (bit % 64)) & 1;
    }
    bool MayBeStem(uint32_t h) const
    {
        const uint32_t bit = FilterBitOf(h);
        return (stemFilter[bit / 64] >> (bit % 64)) & 1;
    }
    std::unique_ptr<uint64_t[]> prefixFilter;
    // By word: the forms of a verb made with -la that the list holds
    // (word_forms::VerbOfNounEnding bits).
    std::unique_ptr<uint8_t[]> verbEndings;
};
