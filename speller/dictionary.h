#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "speller/spelled_word.h"

// The word list in memory: a hash set of its words for constant-time lookup,
// and a symmetric-delete index (every word and each of its one-letter
// deletions) through which the words within two edits of a misspelling are
// found without looking at the rest of the list. The index is kept in parts
// by the length of the strings it holds, each made when the first
// suggestion or correction that needs it is asked for: a suggestion looks
// only at words at most two letters longer or shorter, a correction at words
// at most one.
class Dictionary {
public:
    // The longest word kept; longer lines of the list are skipped.
    static constexpr int WORD_MAX = 50;
    // Suggestions reach this many edits (insertions, deletions,
    // substitutions, adjacent transpositions).
    static constexpr int EDITS_MAX = 2;

    struct Suggestion {
        uint32_t word;  // index into the list
        int edits;      // 1 or 2 (0: the word itself)
        int cost;       // how unlikely the slips that make the misspelling are (slip_costs.h)
    };

    // Reads a UTF-8 list, one word of base letters per line ('#' starts a
    // comment line), lines ending in LF, CR LF or CR. A word may be followed
    // by a tab, how many listed words are forms of its stem (its measure of
    // how common it is), and for a stem its kinds (letters n, v, b, f:
    // word_forms.h). Lines that are not such a word are skipped. False,
    // leaving the dictionary empty, when memory runs out or no word is read.
    bool Load(const char* bytes, size_t size);
    void Clear();
    bool Loaded() const { return wordCount != 0; }
    uint32_t Size() const { return wordCount; }
    // The lines of the list that were not taken as words (comments excluded).
    uint32_t SkippedLines() const { return skippedLines; }

    // `codes` hold letters only (no hyphen).
    bool Contains(const LetterCode* codes, int length) const { return Locate(codes, length) != nullptr; }
    // The word's index, or -1.
    int64_t Find(const LetterCode* codes, int length) const;
    // A word's kinds as a stem (word_forms::StemFlags; 0: no stem) and its
    // measure of how common it is (0 when the list gives none).
    uint8_t StemFlags(uint32_t index) const { return flags[index]; }
    uint32_t FormsKnown(uint32_t index) const { return forms[index]; }
    // The nearest words, best first: fewest edits, then the likeliest slips,
    // then the most common (FormsKnown), then a word of the native shape (vowels all back or all front), then
    // the length nearest the misspelling's, then list order. Returns how many
    // were written (at most `limit`); the word itself is never one.
    int Suggest(const LetterCode* codes, int length, Suggestion* out, int limit);

    // The word plainly meant by a misspelling, which Suggest would give
    // first: the word one edit away whose slip costs at least PLAIN_MARGIN
    // less than that of every other word one edit away (sixteen times as
    // likely). Its letters go to `out` (WORD_MAX codes); returns its length,
    // or 0 when there is no such word. Uses the index parts of the
    // misspelling's length and one less, made here when missing.
    static constexpr int PLAIN_MARGIN = 40;
    int PlainCorrection(const LetterCode* codes, int length, LetterCode* out);
    // What PlainCorrection weighs: the cost of the cheapest word one edit
    // away (-1: none), which word that is, and the cost of the cheapest
    // other one (-1: none). False when the index cannot be made.
    bool NearestOneEdit(const LetterCode* codes, int length, int& best, uint32_t& bestWord, int& rival);
    // How unlikely the slips are that turn the word `meant` into `typed`
    // (Suggestion::cost); both at most WORD_MAX letters.
    static int SlipCost(const LetterCode* typed, int n, const LetterCode* meant, int m);

    const LetterCode* Word(uint32_t index) const { return letters.get() + offsets[index]; }
    int WordLength(uint32_t index) const { return static_cast<int>(offsets[index + 1] - offsets[index]); }

private:
    // The index entries of the strings of one length: the words of that
    // length and the one-letter deletions of the words one letter longer.
    struct IndexPart {
        std::unique_ptr<uint32_t[]> bucketStart;
        std::unique_ptr<uint32_t[]> entries;
        int bucketShift = 64;
        bool made = false;
    };
    static constexpr int PARTS = WORD_MAX + 1;

    // The word's letters in `letters`, or null.
    const LetterCode* Locate(const LetterCode* codes, int length) const;
    template <typename Visit>
    void ForEachIndexedNear(const LetterCode* codes, int length, Visit visit) const;
    void Probe(const LetterCode* variant, int variantLength);
    void ConsiderCandidate(uint32_t word);
    bool MakeParts(int shortest, int longest);
    bool MakePart(int stringLength);

    uint32_t wordCount = 0;
    uint32_t skippedLines = 0;
    std::unique_ptr<LetterCode[]> letters;  // every word, one after another
    std::unique_ptr<uint32_t[]> offsets;    // word i is letters[offsets[i] .. offsets[i + 1])
    std::unique_ptr<uint8_t[]> flags;
    std::unique_ptr<uint16_t[]> forms;

    // Hash set, open addressing: a slot holds a word's start in `letters`
    // (bits 0-31), its length (32-39) and more bits of its hash (40-63), so
    // that a lookup touches the letters only of a word that likely matches.
    // 0 is an empty slot (no word is empty).
    std::unique_ptr<uint64_t[]> slots;
    uint32_t slotMask = 0;

    // Symmetric-delete index, a part per string length, each bucketed by the
    // high bits of a string's hash: entries [bucketStart[b], bucketStart[b +
    // 1]) each hold a word index in the low `wordBits` bits and, above them,
    // those bits of the string's hash, which sort out most entries of other
    // strings in the bucket. `byLength` lists the words by length, from
    // `lengthStart[n]`, for making the parts.
    IndexPart parts[PARTS];
    std::unique_ptr<uint32_t[]> byLength;
    uint32_t lengthStart[WORD_MAX + 2] = {};
    int wordBits = 0;

    // The search under way (Suggest): a stamp per word marks those looked at.
    std::unique_ptr<uint32_t[]> seen;
    uint32_t stamp = 0;
    const LetterCode* query = nullptr;
    int queryLength = 0;
    Suggestion* found = nullptr;
    int foundCount = 0;
    int foundCapacity = 0;
};
