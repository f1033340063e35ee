#pragma once
#include <cstdint>

#include "speller/spelled_word.h"

// Uyghur word forms: a stem followed by a chain of suffixes in an order the
// grammar allows, each suffix written as its stem's vowel harmony (back a,
// o, u, q, gh; front e, ö, ü, k, g) and the letter before it (d/t, gh/q,
// g/k after a voiceless consonant) ask, with a stem's or suffix's last a or
// e raised to i (or to é in a stem of one syllable) where a suffix makes it
// stand in an open syllable (bala → balisi, yaz → yézip, -ma → yazmidi).
// Suffix kinds: noun derivations (-chi, -liq, -siz, -chiliq, -dash), noun
// to verb (-lash), plural, possessives (with -liri- after the
// plural), cases (-ning, -ni, -gha, -da, -din, -diki, -dek, -ghiche, -che),
// predicative endings, particles (-mu, -la, -chu); verb voices (-dur, -ghuz,
// -t, -il, -in, -ish), fused aspect verbs (-iwet, -iwal, -iwer), ability
// (-ala, -alma), negation (-ma), tenses with their person endings (-idu,
// -imen, -di, -dim, -duq, -ghan, -ar, -mas, -ip, -iptu, -sa, -sun, -ay,
// -ayli, -atti, -iwatidu), verb nouns (-maq, -ish, -ghuchi, -idighan).
namespace word_forms {

// What a stem is: its word classes and the harmony its suffixes take.
enum StemFlags : uint8_t {
    NOUN = 1,
    VERB = 2,
    BACK = 4,   // only back suffixes
    FRONT = 8,  // only front suffixes; neither flag: either
};

constexpr int WORD_MAX = 50;

// A word that begins with a vowel letter (not with the hamza that carries a
// first vowel) is no form.
// Calls `stem(length, raised, flags)` for every way `codes` splits into a
// prefix of `length` letters (at least two) followed by a chain of at least
// one suffix; `raised` tells how the prefix's last vowel is written: 0 as it
// stands in the stem, or the code of the a or e it stands for (i written
// for it, or é in a stem of one syllable). `pairs` are the kinds of stem
// the chain may follow (PAIR_* bits); the callback returns true to stop the
// search. Returns true when a callback did.
enum Pair : uint8_t { NOUN_BACK = 1, NOUN_FRONT = 2, VERB_BACK = 4, VERB_FRONT = 8 };
using StemVisit = bool (*)(void* context, const LetterCode* codes, int length, LetterCode raised, uint8_t pairs);
bool ForEachSplit(const LetterCode* codes, int length, StemVisit stem, void* context);

// Whether `codes` is a stem followed by a chain of at least one suffix:
// `stemPairs(context, codes, length, raised)` tells the kinds (Pair bits) of
// the stem that the first `length` letters are, read as ForEachSplit says,
// 0 when they are none; the chain is only tried for those.
using StemPairs = uint8_t (*)(void* context, const LetterCode* codes, int length, LetterCode raised);
bool IsForm(const LetterCode* codes, int length, StemPairs stemPairs, void* context);

// The same through a callable: visit(length, raised, pairs) -> bool.
template <typename Visit>
bool ForEachSplit(const LetterCode* codes, int length, Visit& visit)
{
    return ForEachSplit(
        codes, length,
        [](void* c, const LetterCode*, int n, LetterCode raised, uint8_t flags) {
            return (*static_cast<Visit*>(c))(n, raised, flags);
        },
        &visit);
}

// What the suffixes after a word's stems may have at a place of it (bit c
// for letter code c): the last letter of a suffix there; another of its
// letters there, and then the letter that follows it in the suffix.
struct SuffixLetters {
    uint64_t ending;
    uint64_t within;
    uint64_t following;
};
// For each place i of `codes` (0 to length), the letters of the suffixes
// that may follow a stem ending at or before i, `stemPairs` as IsForm says
// (letters of length + 1): a string that agrees with `codes` in its first i
// letters and has another letter at i is a form whose stem ends by i only
// if that letter ends a suffix there, or is within one there and is
// followed by what may follow it.
void LettersAfterStems(const LetterCode* codes, int length, StemPairs stemPairs, void* context,
                       SuffixLetters* letters);

// Whether the letters of `codes` from `at` on may begin the chain of
// suffixes of a stem that ends at `at` (by their first two letters alone).
bool MayBeginSuffixes(const LetterCode* codes, int length, int at);

// i or é: how a raised a or e is written.
bool IsRaisedVowel(LetterCode c);

// The ways the first `at` letters of `codes` are read as a stem, as
// ForEachSplit gives them: the `raised` of each (0, as written, first) go to
// `out` (room for 3). Returns how many.
int StemReadings(const LetterCode* codes, int at, LetterCode* out);

// The harmony a stem takes by its letters: its last back or front vowel,
// and for a stem of i and é alone, q, gh or x make it back; FRONT otherwise.
uint8_t HarmonyOf(const LetterCode* codes, int length);

// The kinds of stem (Pair bits) that a stem of these flags is.
uint8_t PairsOf(uint8_t flags, const LetterCode* stem, int length);

// The stem a split gives: the prefix with its last vowel written as `raised`
// (when not 0), into `out` (WORD_MAX codes).
void StemOfSplit(const LetterCode* codes, int length, LetterCode raised, LetterCode* out);

}  // namespace word_forms
