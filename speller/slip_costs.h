#pragma once
#include "speller/spelled_word.h"

// How likely a writer of Uyghur is to make each slip that turns the word
// meant into the word typed, as a cost: about ten times the bits of its
// unlikelihood, so that adding costs multiplies likelihoods. Nothing here is
// learnt from text (the word list has no frequencies); the figures follow
// from how slips are made:
// - a letter is left out more often than anything else, and most often one
//   of a doubled pair;
// - a wrong letter is mostly one the writer confuses (the vowel pairs of
//   vowel harmony, back and front consonants, near homophones) or one on
//   the same or a neighbouring key of the Uyghur keyboard; any other of the
//   32 letters is rare;
// - a letter too many is mostly a doubled one or a neighbouring key's;
// - two neighbours swapped is rarer than a letter left out.
namespace slip {

// The dearest single slip: two slips never cost more than twice this.
constexpr int COST_MAX = 95;

int Omission(const LetterCode* meant, int length, int at);
int Insertion(const LetterCode* typed, int length, int at);
// `harmonic`: every back or every front vowel of the word meant agrees, so a
// wrong vowel of a harmony pair is a slip of harmony.
int Substitution(LetterCode meant, LetterCode typed, bool harmonic);
constexpr int TRANSPOSITION = 33;

// True when the word's vowels are all back (a, o, u) or all front
// (e, ö, ü), with at least one of them: the native shape of a Uyghur word.
bool IsHarmonic(const LetterCode* codes, int length);

}  // namespace slip
