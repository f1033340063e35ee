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
// VERBING_*: a noun that also makes verbs with -la (ForEachSplit leaves these out).
enum Pair : uint8_t {
    NOUN_BACK = 1, NOUN_FRONT = 2, VERB_BACK = 4, VERB_FRONT = 8, VERBING_BACK = 16, VERBING_FRONT = 32,
};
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

// The suffixes that may follow a word's own stems, each where it may stand
// and as far as the word agrees with it: for a string one edit from the
// word, which of those stems' chains of suffixes may go on across the edit.
class SuffixesAfterStems {
public:
    // `stemPairs` as IsForm.
    void Find(const LetterCode* codes, int length, StemPairs stemPairs, void* context);
    // Whether `edited` (`n` letters), which agrees with the word in its
    // first `at` letters, may be a form whose stem ends by `at`: false only
    // when it is none.
    bool MayTake(const LetterCode* edited, int n, int at) const;

    // A suffix that stands from `from` on and that the word agrees with up
    // to a place: its letter there (`raisedToo`: or i, its last a or e
    // raised), and how its chain goes on.
    struct Crossing {
        uint8_t from, depth, letter;
        bool raisedToo, back, voiceless;
        uint16_t form;
        int16_t next;  // the next crossing of the same place, -1: none
    };

private:
    static constexpr int CROSSINGS_MAX = 4096;
    Crossing crossings[CROSSINGS_MAX];
    int16_t first[WORD_MAX + 1][LETTER_CODE_COUNT + 1];  // by place and letter
    int count = 0;
    bool overflow = false;
    friend struct SuffixWalk;
};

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

// Which form of the verb a word makes with -la the letters after it,
// `after` (`length` of them), begin, as a bit (-lap, -lan, -lat, -laydu,
// -lash, -ladi, -lighan, -liyalmidi, -linip, -lisun each have their own);
// 0 for none, as for the forms of a noun (-lar, -liq, -liri).
uint8_t VerbOfNounEnding(const LetterCode* after, int length);

// The kinds of stem (Pair bits) that a listed word of these stem flags is;
// `verbEndings`: the VerbOfNounEnding bits of the listed words that begin
// with it. A noun whose verb with -la the list shows makes that verb; so
// does a listed word that is no stem when two forms of the verb show it.
uint8_t PairsOf(uint8_t flags, const LetterCode* stem, int length, uint8_t verbEndings = 0);

// The stem a split gives: the prefix with its last vowel written as `raised`
// (when not 0), into `out` (WORD_MAX codes).
void StemOfSplit(const LetterCode* codes, int length, LetterCode raised, LetterCode* out);

}  // namespace word_forms
