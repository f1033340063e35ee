#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "speller/spelled_word.h"

// The word list in memory: a hash set of its words for constant-time lookup,
// and a symmetric-delete index (every word and each of its one-letter
// deletions) through which the words within two edits of a misspelling are
// found without looking at the rest of the list. The index is made with the
// first suggestion asked for.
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
        int cost;       // in half edits: a swap of two easily confused letters costs 1
    };

    // Reads a UTF-8 list, one word of base letters per line ('#' starts a
    // comment line). Lines that are not such a word are skipped. False,
    // leaving the dictionary empty, when memory runs out or no word is read.
    bool Load(const char* bytes, size_t size);
    void Clear();
    bool Loaded() const { return wordCount != 0; }
    uint32_t Size() const { return wordCount; }
    // The lines of the list that were not taken as words (comments excluded).
    uint32_t SkippedLines() const { return skippedLines; }

    // `codes` hold letters only (no hyphen).
    bool Contains(const LetterCode* codes, int length) const;
    // The nearest words, best first: fewest half edits, then fewest edits,
    // then the length nearest the misspelling's, then list order. Returns how
    // many were written (at most `limit`); the word itself is never one.
    int Suggest(const LetterCode* codes, int length, Suggestion* out, int limit);

    const LetterCode* Word(uint32_t index) const { return letters.get() + offsets[index]; }
    int WordLength(uint32_t index) const { return static_cast<int>(offsets[index + 1] - offsets[index]); }

private:
    void Probe(const LetterCode* variant, int variantLength);
    void ConsiderCandidate(uint32_t word);
    bool BuildIndex();

    uint32_t wordCount = 0;
    uint32_t skippedLines = 0;
    std::unique_ptr<LetterCode[]> letters;  // every word, one after another
    std::unique_ptr<uint32_t[]> offsets;    // word i is letters[offsets[i] .. offsets[i + 1])

    // Hash set, open addressing: a slot holds a word's start in `letters`
    // (bits 0-31), its length (32-39) and more bits of its hash (40-63), so
    // that a lookup touches the letters only of a word that likely matches.
    // 0 is an empty slot (no word is empty).
    std::unique_ptr<uint64_t[]> slots;
    uint32_t slotMask = 0;

    // Symmetric-delete index, bucketed by the high bits of a variant's hash:
    // entries [bucketStart[b], bucketStart[b + 1]) each hold a word index in
    // the low `wordBits` bits and, above them, those bits of the variant's
    // hash, which sort out most entries of other variants in the bucket.
    std::unique_ptr<uint32_t[]> bucketStart;
    std::unique_ptr<uint32_t[]> entries;
    int bucketShift = 64;
    int wordBits = 1;

    // The search under way (Suggest): a stamp per word marks those looked at.
    std::unique_ptr<uint32_t[]> seen;
    uint32_t stamp = 0;
    const LetterCode* query = nullptr;
    int queryLength = 0;
    Suggestion* found = nullptr;
    int foundCount = 0;
    int foundCapacity = 0;
};
