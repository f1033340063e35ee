#include "speller/word_forms.h"

#include <vector>

namespace word_forms {
namespace {

// Letter codes (letter index + 1).
enum : LetterCode {
    HAMZA = 1, A = 2, E = 3, B = 4, P = 5, T = 6, J = 7, CH = 8, X = 9, D = 10, R = 11, Z = 12, ZH = 13, S = 14,
    SH = 15, GH = 16, F = 17, Q = 18, K = 19, G = 20, NG = 21, L = 22, M = 23, N = 24, H = 25, O = 26, U = 27,
    OE = 28, UE = 29, W = 30, EE = 31, I = 32, Y = 33,
};

bool IsVowel(LetterCode c) { return c == A || c == E || c == O || c == U || c == OE || c == UE || c == EE || c == I; }
bool IsVoiceless(LetterCode c)
{
    return c == P || c == T || c == CH || c == X || c == S || c == SH || c == F || c == Q || c == K || c == H;
}
bool IsRounded(LetterCode c) { return c == O || c == U || c == OE || c == UE; }

// What the letters so far make, and so which suffixes may follow.
enum State : uint8_t {
    NOUN_STEM,  // a noun, bare or derived
    PLURAL,
    POSSESSED,
    CASED,
    ATTRIBUTE,  // after -diki: takes the plural and the cases again
    VERB_STEM,  // a verb, bare (the imperative) or derived
    NEGATED,    // after -ma
    ABLE,       // after -ala: a tense must follow
    ONGOING,    // after -iwat: a tense must follow
    CONDITIONAL,
    FINITE,
    PARTICLE,
    VERBING_NOUN,  // a noun that also makes verbs with -la: takes what a noun takes, and -la
    STATE_COUNT,
};
constexpr bool ACCEPTING[STATE_COUNT] = {true, true, true, true, true, true, true, false, false, true, true, true, true};

constexpr uint16_t Bit(State s) { return static_cast<uint16_t>(1u << s); }
constexpr uint16_t NOMINAL = Bit(NOUN_STEM) | Bit(PLURAL) | Bit(POSSESSED) | Bit(ATTRIBUTE);
constexpr uint16_t TENSED = Bit(VERB_STEM) | Bit(NEGATED) | Bit(ABLE) | Bit(ONGOING);
constexpr uint16_t ANY_ACCEPTING = Bit(NOUN_STEM) | Bit(PLURAL) | Bit(POSSESSED) | Bit(CASED) | Bit(ATTRIBUTE) |
                                   Bit(VERB_STEM) | Bit(NEGATED) | Bit(CONDITIONAL) | Bit(FINITE) | Bit(PARTICLE) |
                                   Bit(VERBING_NOUN);

enum Harmony : uint8_t { KEEP, TO_BACK, TO_FRONT };
enum Condition : uint8_t { ALWAYS, AFTER_ROUNDED, RAISES };

// A suffix: its spelling after a consonant and after a vowel (null: the
// same; "": none there), where it may stand and what it makes. Spellings:
// the letters as in the Latin script (C ch, S sh, G gh, N ng, O ö, U ü, E é)
// and A a/e, V u/ü, Q q/k, H gh/g by harmony; at the start 1 is gh/g, or
// q/k after a voiceless consonant, and 2 is d, or t after one.
struct Suffix {
    const char* afterConsonant;
    const char* afterVowel;
    uint16_t from;
    State to;
    Harmony harmony;
    Condition condition;  // AFTER_ROUNDED: the last vowel is o, u, ö or ü;
                          // RAISES: the form after a vowel raises it
};

const Suffix SUFFIXES[] = {
    // Noun derivations and plural.
    {"lAr", nullptr, Bit(NOUN_STEM) | Bit(ATTRIBUTE), PLURAL, KEEP, ALWAYS},
    {"Ci", nullptr, Bit(NOUN_STEM), NOUN_STEM, KEEP, ALWAYS},
    {"liQ", nullptr, Bit(NOUN_STEM), NOUN_STEM, KEEP, ALWAYS},
    {"lVQ", nullptr, Bit(NOUN_STEM), NOUN_STEM, KEEP, AFTER_ROUNDED},
    {"siz", nullptr, Bit(NOUN_STEM), NOUN_STEM, KEEP, ALWAYS},
    {"CiliQ", nullptr, Bit(NOUN_STEM), NOUN_STEM, KEEP, ALWAYS},
    {"2AS", nullptr, Bit(NOUN_STEM), NOUN_STEM, KEEP, ALWAYS},
    {"CAn", nullptr, Bit(NOUN_STEM), NOUN_STEM, KEEP, ALWAYS},
    // Nouns made verbs: -lash; -la (and with it -lan, -lat) only after a
    // noun whose verb the list shows (VerbOfNounEnding): on every noun it
    // would make a word of nearly any slip after an l.
    {"lAS", nullptr, Bit(NOUN_STEM), VERB_STEM, KEEP, ALWAYS},
    {"lA", nullptr, Bit(VERBING_NOUN), VERB_STEM, KEEP, ALWAYS},
    {"lAn", nullptr, Bit(VERBING_NOUN), VERB_STEM, KEEP, ALWAYS},
    // Possessives; after the plural -liri-.
    {"im", "m", Bit(NOUN_STEM), POSSESSED, KEEP, ALWAYS},
    {"Vm", "", Bit(NOUN_STEM), POSSESSED, KEEP, AFTER_ROUNDED},
    {"iN", "N", Bit(NOUN_STEM), POSSESSED, KEEP, ALWAYS},
    {"VN", "", Bit(NOUN_STEM), POSSESSED, KEEP, AFTER_ROUNDED},
    {"i", "si", Bit(NOUN_STEM), POSSESSED, KEEP, ALWAYS},
    {"imiz", "miz", Bit(NOUN_STEM), POSSESSED, KEEP, ALWAYS},
    {"Vmiz", "", Bit(NOUN_STEM), POSSESSED, KEEP, AFTER_ROUNDED},
    {"iNiz", "Niz", Bit(NOUN_STEM), POSSESSED, KEEP, ALWAYS},
    {"VNiz", "", Bit(NOUN_STEM), POSSESSED, KEEP, AFTER_ROUNDED},
    {"lirim", nullptr, Bit(NOUN_STEM), POSSESSED, KEEP, ALWAYS},
    {"liriN", nullptr, Bit(NOUN_STEM), POSSESSED, KEEP, ALWAYS},
    {"liri", nullptr, Bit(NOUN_STEM), POSSESSED, KEEP, ALWAYS},
    {"lirimiz", nullptr, Bit(NOUN_STEM), POSSESSED, KEEP, ALWAYS},
    {"liriNiz", nullptr, Bit(NOUN_STEM), POSSESSED, KEEP, ALWAYS},
    // Cases.
    {"niN", nullptr, NOMINAL, CASED, KEEP, ALWAYS},
    {"ni", nullptr, NOMINAL, CASED, KEEP, ALWAYS},
    {"1A", nullptr, NOMINAL, CASED, KEEP, ALWAYS},
    {"2A", nullptr, NOMINAL, CASED, KEEP, ALWAYS},
    {"2in", nullptr, NOMINAL, CASED, KEEP, ALWAYS},
    {"2iki", nullptr, Bit(NOUN_STEM) | Bit(PLURAL) | Bit(POSSESSED), ATTRIBUTE, KEEP, ALWAYS},
    {"2ek", nullptr, NOMINAL, CASED, TO_FRONT, ALWAYS},
    {"1iCe", nullptr, NOMINAL, CASED, TO_FRONT, ALWAYS},
    {"CA", nullptr, Bit(NOUN_STEM) | Bit(POSSESSED), CASED, KEEP, ALWAYS},
    {"Ce", nullptr, Bit(NOUN_STEM) | Bit(POSSESSED), CASED, TO_FRONT, ALWAYS},
    // Predicative endings of nouns.
    {"men", nullptr, NOMINAL | Bit(CASED), FINITE, TO_FRONT, ALWAYS},
    {"miz", nullptr, NOMINAL | Bit(CASED), FINITE, KEEP, ALWAYS},
    {"sen", nullptr, NOMINAL | Bit(CASED), FINITE, TO_FRONT, ALWAYS},
    {"siz", nullptr, NOMINAL | Bit(CASED), FINITE, KEEP, ALWAYS},
    {"2Vr", nullptr, NOMINAL | Bit(CASED), FINITE, KEEP, ALWAYS},
    // Particles.
    {"mu", nullptr, ANY_ACCEPTING, PARTICLE, TO_BACK, ALWAYS},
    {"la", nullptr, ANY_ACCEPTING, PARTICLE, TO_BACK, ALWAYS},
    {"Cu", nullptr, ANY_ACCEPTING, PARTICLE, TO_BACK, ALWAYS},
    // Voices of verbs and fused aspect verbs.
    {"2Vr", "t", Bit(VERB_STEM), VERB_STEM, KEEP, ALWAYS},
    {"1Vz", "", Bit(VERB_STEM), VERB_STEM, KEEP, ALWAYS},
    {"il", "l", Bit(VERB_STEM), VERB_STEM, KEEP, RAISES},
    {"Vl", "", Bit(VERB_STEM), VERB_STEM, KEEP, AFTER_ROUNDED},
    {"in", "n", Bit(VERB_STEM), VERB_STEM, KEEP, RAISES},
    {"Vn", "", Bit(VERB_STEM), VERB_STEM, KEEP, AFTER_ROUNDED},
    {"iS", "S", Bit(VERB_STEM), VERB_STEM, KEEP, ALWAYS},
    {"VS", "", Bit(VERB_STEM), VERB_STEM, KEEP, AFTER_ROUNDED},
    {"iwet", "wet", Bit(VERB_STEM), VERB_STEM, TO_FRONT, ALWAYS},
    {"iwal", "wal", Bit(VERB_STEM), VERB_STEM, TO_BACK, ALWAYS},
    {"iwer", "wer", Bit(VERB_STEM), VERB_STEM, TO_FRONT, ALWAYS},
    // Negation, ability, the ongoing aspect.
    {"mA", nullptr, Bit(VERB_STEM), NEGATED, KEEP, ALWAYS},
    {"AlA", "yAlA", Bit(VERB_STEM), ABLE, KEEP, ALWAYS},
    {"AlmA", "yAlmA", Bit(VERB_STEM), NEGATED, KEEP, ALWAYS},
    {"iwat", "wat", Bit(VERB_STEM) | Bit(ABLE), ONGOING, TO_BACK, ALWAYS},
    {"Vwat", "", Bit(VERB_STEM), ONGOING, TO_BACK, AFTER_ROUNDED},
    {"Vwet", "", Bit(VERB_STEM), VERB_STEM, TO_FRONT, AFTER_ROUNDED},
    {"Vwal", "", Bit(VERB_STEM), VERB_STEM, TO_BACK, AFTER_ROUNDED},
    // Present and future, with the persons.
    {"idu", "ydu", TENSED, FINITE, KEEP, ALWAYS},
    {"imen", "ymen", TENSED, FINITE, KEEP, ALWAYS},
    {"imiz", "ymiz", TENSED, FINITE, KEEP, ALWAYS},
    {"isen", "ysen", TENSED, FINITE, KEEP, ALWAYS},
    {"isiz", "ysiz", TENSED, FINITE, KEEP, ALWAYS},
    {"isiler", "ysiler", TENSED, FINITE, KEEP, ALWAYS},
    {"idiGan", "ydiGan", TENSED, NOUN_STEM, TO_BACK, ALWAYS},
    {"Amdu", "mdu", TENSED, FINITE, TO_BACK, ALWAYS},
    {"Amsiz", "msiz", TENSED, FINITE, KEEP, ALWAYS},
    {"Amsen", "msen", TENSED, FINITE, KEEP, ALWAYS},
    // Past, with the persons.
    {"2i", nullptr, TENSED, FINITE, KEEP, ALWAYS},
    {"2im", nullptr, TENSED, FINITE, KEEP, ALWAYS},
    {"2iN", nullptr, TENSED, FINITE, KEEP, ALWAYS},
    {"2iNiz", nullptr, TENSED, FINITE, KEEP, ALWAYS},
    {"2iNlAr", nullptr, TENSED, FINITE, KEEP, ALWAYS},
    {"2uq", nullptr, TENSED, FINITE, TO_BACK, ALWAYS},
    {"Atti", "ytti", Bit(VERB_STEM) | Bit(NEGATED) | Bit(ABLE), FINITE, KEEP, ALWAYS},
    {"Attim", "yttim", Bit(VERB_STEM) | Bit(NEGATED) | Bit(ABLE), FINITE, KEEP, ALWAYS},
    {"iptu", "ptu", TENSED, FINITE, TO_BACK, ALWAYS},
    {"Vptu", "", Bit(VERB_STEM), FINITE, TO_BACK, AFTER_ROUNDED},
    // Participles and verb nouns.
    {"1An", nullptr, TENSED, NOUN_STEM, KEEP, ALWAYS},
    {"1Anidi", nullptr, TENSED, FINITE, KEEP, ALWAYS},
    {"Ar", "r", Bit(VERB_STEM) | Bit(ABLE), NOUN_STEM, KEEP, ALWAYS},
    {"", "s", Bit(NEGATED), NOUN_STEM, KEEP, ALWAYS},
    {"mAQ", nullptr, Bit(VERB_STEM), NOUN_STEM, KEEP, ALWAYS},
    {"iS", "S", Bit(VERB_STEM), NOUN_STEM, KEEP, ALWAYS},
    {"VS", "", Bit(VERB_STEM), NOUN_STEM, KEEP, AFTER_ROUNDED},
    {"1VCi", nullptr, Bit(VERB_STEM), NOUN_STEM, KEEP, ALWAYS},
    {"1VC", nullptr, Bit(VERB_STEM), NOUN_STEM, KEEP, ALWAYS},
    {"1V", nullptr, Bit(VERB_STEM) | Bit(NEGATED), NOUN_STEM, KEEP, ALWAYS},
    // Converbs.
    {"ip", "p", Bit(VERB_STEM) | Bit(ABLE) | Bit(NEGATED), FINITE, KEEP, ALWAYS},
    {"Vp", "", Bit(VERB_STEM), FINITE, KEEP, AFTER_ROUNDED},
    {"", "y", Bit(NEGATED), FINITE, KEEP, ALWAYS},
    {"", "stin", Bit(NEGATED), FINITE, KEEP, ALWAYS},
    {"1AC", nullptr, Bit(VERB_STEM) | Bit(NEGATED) | Bit(ABLE), FINITE, KEEP, ALWAYS},
    {"1ili", nullptr, Bit(VERB_STEM) | Bit(ABLE), FINITE, KEEP, ALWAYS},
    {"1iCe", nullptr, Bit(VERB_STEM) | Bit(NEGATED) | Bit(ABLE), FINITE, TO_FRONT, ALWAYS},
    // The conditional and its persons.
    {"sA", nullptr, TENSED, CONDITIONAL, KEEP, ALWAYS},
    {"", "m", Bit(CONDITIONAL), FINITE, KEEP, ALWAYS},
    {"", "N", Bit(CONDITIONAL), FINITE, KEEP, ALWAYS},
    {"", "Q", Bit(CONDITIONAL), FINITE, KEEP, ALWAYS},
    {"", "Niz", Bit(CONDITIONAL), FINITE, KEEP, ALWAYS},
    {"", "NlAr", Bit(CONDITIONAL), FINITE, KEEP, ALWAYS},
    // Imperatives and the first person's wish.
    {"sun", nullptr, Bit(VERB_STEM) | Bit(NEGATED), FINITE, TO_BACK, ALWAYS},
    {"iN", "N", Bit(VERB_STEM) | Bit(NEGATED), FINITE, KEEP, ALWAYS},
    {"VN", "", Bit(VERB_STEM), FINITE, KEEP, AFTER_ROUNDED},
    {"iNlAr", "NlAr", Bit(VERB_STEM) | Bit(NEGATED), FINITE, KEEP, ALWAYS},
    {"iNiz", "Niz", Bit(VERB_STEM) | Bit(NEGATED), FINITE, KEEP, ALWAYS},
    {"1in", nullptr, Bit(VERB_STEM), FINITE, KEEP, ALWAYS},
    {"Ay", "y", Bit(VERB_STEM), FINITE, KEEP, ALWAYS},
    {"Ayli", "yli", Bit(VERB_STEM) | Bit(NEGATED), FINITE, KEEP, ALWAYS},
};
constexpr int SUFFIX_COUNT = static_cast<int>(sizeof(SUFFIXES) / sizeof(SUFFIXES[0]));
constexpr int CHAIN_MAX = 10;

LetterCode Literal(char c)
{
    switch (c) {
    case 'a': return A;   case 'e': return E;   case 'b': return B;   case 'p': return P;
    case 't': return T;   case 'j': return J;   case 'C': return CH;  case 'x': return X;
    case 'd': return D;   case 'r': return R;   case 'z': return Z;   case 's': return S;
    case 'S': return SH;  case 'G': return GH;  case 'f': return F;   case 'q': return Q;
    case 'k': return K;   case 'g': return G;   case 'N': return NG;  case 'l': return L;
    case 'm': return M;   case 'n': return N;   case 'h': return H;   case 'o': return O;
    case 'u': return U;   case 'O': return OE;  case 'U': return UE;  case 'w': return W;
    case 'E': return EE;  case 'i': return I;   case 'y': return Y;
    default: return 0;
    }
}

bool IsVowelSymbol(char c) { return c == 'A' || c == 'V' || IsVowel(Literal(c)); }

// One spelling of a suffix, ready to match.
struct Form {
    char symbols[8];
    int length;
    State to;
    Harmony harmony;
    bool afterVowel;     // the spelling after a vowel (else after a consonant)
    bool afterRounded;
    bool raises;         // a last a or e before it is written i (é in a one-syllable stem)
    bool vowelFirst;
    bool endsInAOrE;     // its own last a or e is raised before a form that raises
};

struct Grammar {
    std::vector<Form> forms;
    // The forms that may stand after a state, by the letters they can begin with.
    std::vector<uint16_t> byStart[STATE_COUNT][LETTER_CODE_COUNT + 1];
    std::vector<uint16_t> fromState[STATE_COUNT];
    // The first suffix after a stem: by its first letter, the letters that
    // may come second (every letter after a suffix of one letter).
    uint64_t secondAfterStem[LETTER_CODE_COUNT + 1] = {};
    uint64_t aloneAfterStem = 0;  // suffixes of one letter

    Grammar()
    {
        for (const Suffix& s : SUFFIXES) {
            // A noun that makes verbs takes whatever any noun does.
            const uint16_t from = s.from & Bit(NOUN_STEM) ? static_cast<uint16_t>(s.from | Bit(VERBING_NOUN)) : s.from;
            for (int v = 0; v < 2; ++v) {
                const char* text = v == 0 ? s.afterConsonant : (s.afterVowel ? s.afterVowel : s.afterConsonant);
                if (!text || !*text) continue;
                Form f = {};
                for (f.length = 0; text[f.length]; ++f.length) f.symbols[f.length] = text[f.length];
                f.to = s.to;
                f.harmony = s.harmony;
                f.afterVowel = v == 1;
                f.afterRounded = s.condition == AFTER_ROUNDED;
                f.vowelFirst = IsVowelSymbol(text[0]);
                f.raises = (!f.vowelFirst && f.length > 1 && IsVowelSymbol(text[1])) ||
                           (s.condition == RAISES && v == 1);
                const char last = text[f.length - 1];
                f.endsInAOrE = last == 'A' || last == 'a' || last == 'e';
                const uint16_t index = static_cast<uint16_t>(forms.size());
                forms.push_back(f);
                bool starts[LETTER_CODE_COUNT + 1] = {};
                for (LetterCode c = 1; c <= LETTER_CODE_COUNT; ++c)
                    for (int h = 0; h < 2; ++h)
                        for (int voiceless = 0; voiceless < 2; ++voiceless)
                            if (Resolve(f.symbols[0], 0, h == 0, voiceless == 1) == c) starts[c] = true;
                if (from & (Bit(NOUN_STEM) | Bit(VERB_STEM) | Bit(VERBING_NOUN)))
                    for (int h = 0; h < 2; ++h)
                        for (int voiceless = 0; voiceless < 2; ++voiceless) {
                            const LetterCode first = Resolve(f.symbols[0], 0, h == 0, voiceless == 1);
                            if (f.length == 1) {
                                aloneAfterStem |= uint64_t{1} << first;
                                secondAfterStem[first] = ~uint64_t{0};
                                continue;
                            }
                            secondAfterStem[first] |= uint64_t{1} << Resolve(f.symbols[1], 1, h == 0, voiceless == 1);
                            if (f.length == 2 && f.endsInAOrE) secondAfterStem[first] |= uint64_t{1} << I;
                        }
                // A raised last a or e of the form before is no start of this one.
                for (int st = 0; st < STATE_COUNT; ++st)
                    if (from & (1u << st)) {
                        fromState[st].push_back(index);
                        for (LetterCode c = 1; c <= LETTER_CODE_COUNT; ++c)
                            if (starts[c]) byStart[st][c].push_back(index);
                    }
            }
        }
    }

    static LetterCode Resolve(char symbol, int at, bool back, bool voiceless)
    {
        switch (symbol) {
        case 'A': return back ? A : E;
        case 'V': return back ? U : UE;
        case 'Q': return back ? Q : K;
        case 'H': return back ? GH : G;
        case '1': return at == 0 && voiceless ? (back ? Q : K) : (back ? GH : G);
        case '2': return at == 0 && voiceless ? T : D;
        default: return Literal(symbol);
        }
    }
};

const Grammar& TheGrammar()
{
    static const Grammar grammar;
    return grammar;
}

// The search along one split: the word, where the suffixes begin, and the
// harmony being tried.
struct Search {
    const LetterCode* word;
    int length;
    bool back;
};

// What the letters before `at` ask of a suffix there. `beforeAOrE`: the
// material before ends in an a or e as it stands in its stem or suffix;
// `raised`: that letter is written raised; `fromStem`: it is the stem's
// (whose raising is free, where a suffix's is not); `raisedBeforeConsonant`:
// a stem whose last a or e, raised, has a consonant after it (a vowel must
// follow).
struct Before {
    bool afterVowel;
    // After b, as in Arabic loans, both d and t, gh and q.
    bool voicelessChoices[2];
    LetterCode lastVowel = 0;
    bool beforeAOrE, raised, fromStem, raisedBeforeConsonant;

    Before(const Search& s, int at, bool beforeAOrE_, bool raised_, bool fromStem_, bool raisedBeforeConsonant_)
        : afterVowel(IsVowel(s.word[at - 1])),
          voicelessChoices{IsVoiceless(s.word[at - 1]), s.word[at - 1] == B},
          beforeAOrE(beforeAOrE_),
          raised(raised_),
          fromStem(fromStem_),
          raisedBeforeConsonant(raisedBeforeConsonant_)
    {
        for (int k = at - 1; k >= 0 && !lastVowel; --k)
            if (IsVowel(s.word[k])) lastVowel = s.word[k];
    }
    bool Allows(const Form& f) const
    {
        return f.afterVowel == afterVowel && (!f.afterRounded || IsRounded(lastVowel)) &&
               (!raisedBeforeConsonant || f.vowelFirst) && (!raised || f.raises) &&
               !(beforeAOrE && !raised && !fromStem && f.raises);
    }
    int Voicings() const { return voicelessChoices[1] ? 2 : 1; }
    bool Voiceless(int voicing) const { return voicelessChoices[1] ? voicing == 1 : voicelessChoices[0]; }
};

// Whether the letters from `at` on are a chain of suffixes after `state`,
// `beforeAOrE` to `raisedBeforeConsonant` as Before takes them.
bool Chain(const Search& s, int at, State state, bool back, bool beforeAOrE, bool raised, bool fromStem,
           bool raisedBeforeConsonant, int depth)
{
    if (at == s.length) return ACCEPTING[state] && !raised && !raisedBeforeConsonant;
    if (depth == CHAIN_MAX) return false;
    const Grammar& g = TheGrammar();
    const Before b(s, at, beforeAOrE, raised, fromStem, raisedBeforeConsonant);
    for (uint16_t index : g.byStart[state][s.word[at]]) {
        const Form& f = g.forms[index];
        if (!b.Allows(f) || at + f.length > s.length) continue;
        const bool formBack = f.harmony == TO_BACK ? true : f.harmony == TO_FRONT ? false : back;
        for (int voicing = 0; voicing < b.Voicings(); ++voicing) {
            const bool voiceless = b.Voiceless(voicing);
            int k = 0;
            // Harmonic letters follow the harmony in force before the form;
            // the harmony it sets holds after it.
            while (k < f.length && Grammar::Resolve(f.symbols[k], k, back, voiceless) == s.word[at + k]) ++k;
            const bool whole = k == f.length;
            // The form's own last a or e written raised, before a form that raises.
            const bool raisedEnd = k == f.length - 1 && f.endsInAOrE && s.word[at + k] == I;
            if (whole && Chain(s, at + f.length, f.to, formBack, f.endsInAOrE, false, false, false, depth + 1))
                return true;
            if (raisedEnd && at + f.length < s.length &&
                Chain(s, at + f.length, f.to, formBack, true, true, false, false, depth + 1))
                return true;
            if (whole || raisedEnd) break;
        }
    }
    return false;
}

}  // namespace

// Records for SuffixesAfterStems each suffix that may follow at `at`, at
// each of its places while the word agrees with it, and walks on past those
// the word holds whole. As Chain, but over every way on, and taking what a
// longer string could hold: a suffix need not end within the word.
struct SuffixWalk {
    SuffixesAfterStems& found;
    const Search& s;

    void Record(int place, const SuffixesAfterStems::Crossing& c)
    {
        Add(place, c.letter, c);
        if (c.raisedToo && c.letter != I) Add(place, I, c);
    }
    void Add(int place, LetterCode letter, const SuffixesAfterStems::Crossing& c)
    {
        if (found.count == SuffixesAfterStems::CROSSINGS_MAX) {
            found.overflow = true;
            return;
        }
        SuffixesAfterStems::Crossing& added = found.crossings[found.count];
        added = c;
        added.next = found.first[place][letter];
        found.first[place][letter] = static_cast<int16_t>(found.count++);
    }

    void From(int at, State state, bool back, bool beforeAOrE, bool raised, bool fromStem, bool raisedBeforeConsonant,
              int depth)
    {
        if (depth == CHAIN_MAX || at > s.length || found.overflow) return;
        const Grammar& g = TheGrammar();
        const Before b(s, at, beforeAOrE, raised, fromStem, raisedBeforeConsonant);
        for (uint16_t index : g.fromState[state]) {
            const Form& f = g.forms[index];
            if (!b.Allows(f)) continue;
            const bool formBack = f.harmony == TO_BACK ? true : f.harmony == TO_FRONT ? false : back;
            for (int voicing = 0; voicing < b.Voicings(); ++voicing) {
                const bool voiceless = b.Voiceless(voicing);
                int k = 0;
                for (; k < f.length && at + k <= s.length; ++k) {
                    const LetterCode expected = Grammar::Resolve(f.symbols[k], k, back, voiceless);
                    Record(at + k, {static_cast<uint8_t>(at), static_cast<uint8_t>(depth), expected,
                                    k == f.length - 1 && f.endsInAOrE, back, voiceless, index, -1});
                    if (at + k == s.length || s.word[at + k] != expected) break;
                }
                if (k == f.length) From(at + f.length, f.to, formBack, f.endsInAOrE, false, false, false, depth + 1);
                if (k == f.length - 1 && f.endsInAOrE && at + k < s.length && s.word[at + k] == I)
                    From(at + f.length, f.to, formBack, true, true, false, false, depth + 1);
            }
        }
    }
};

uint8_t HarmonyOf(const LetterCode* codes, int length)
{
    for (int k = length - 1; k >= 0; --k) {
        const LetterCode c = codes[k];
        if (c == A || c == O || c == U) return BACK;
        if (c == E || c == OE || c == UE) return FRONT;
    }
    for (int k = 0; k < length; ++k)
        if (codes[k] == Q || codes[k] == GH || codes[k] == X) return BACK;
    return FRONT;
}

uint8_t VerbOfNounEnding(const LetterCode* after, int length)
{
    if (length < 3 || after[0] != L) return 0;
    const LetterCode next = after[2];
    if (after[1] == A || after[1] == E) {
        const LetterCode plain[] = {P, N, T, Y, SH, D};
        for (int k = 0; k < 6; ++k)
            if (next == plain[k]) return static_cast<uint8_t>(1u << (k < 4 ? k : 4));
        return 0;
    }
    // The raised -li- before -ghan, -yala, -n, -sun.
    if (after[1] != I) return 0;
    if (next == GH || next == G) return 1u << 5;
    if (next == Y) return 1u << 6;
    if (next == N || next == S) return 1u << 7;
    return 0;
}

uint8_t PairsOf(uint8_t flags, const LetterCode* stem, int length, uint8_t verbEndings)
{
    if (!flags) {
        if (__builtin_popcount(verbEndings) < 2) return 0;
        return HarmonyOf(stem, length) == BACK ? VERBING_BACK : VERBING_FRONT;
    }
    const bool makesVerbs = (flags & NOUN) && verbEndings;
    uint8_t harmony = flags & (BACK | FRONT);
    if (!harmony) harmony = BACK | FRONT;
    uint8_t pairs = 0;
    if (flags & NOUN) pairs |= (harmony & BACK ? NOUN_BACK : 0) | (harmony & FRONT ? NOUN_FRONT : 0);
    if (flags & VERB) pairs |= (harmony & BACK ? VERB_BACK : 0) | (harmony & FRONT ? VERB_FRONT : 0);
    if (makesVerbs)
        pairs |= (harmony & BACK ? VERBING_BACK : 0) | (harmony & FRONT ? VERBING_FRONT : 0);
    return pairs;
}

void StemOfSplit(const LetterCode* codes, int length, LetterCode raised, LetterCode* out)
{
    int lastVowel = -1;
    for (int k = 0; k < length; ++k) {
        out[k] = codes[k];
        if (IsVowel(codes[k])) lastVowel = k;
    }
    if (raised && lastVowel >= 0) out[lastVowel] = raised;
}

namespace {

// The readings of a split at `at`: the stem as written, and as a stem whose
// last a or e is raised (before a suffix that raises it when it ends the
// stem, before one that begins with a vowel when one consonant follows it).
struct Reading {
    LetterCode raised;
    bool beforeAOrE, written, vowelFirst;
};

// The vowels of every prefix of a word: how many, and where the last is.
struct Vowels {
    int count[WORD_MAX + 1];
    int last[WORD_MAX + 1];
    Vowels(const LetterCode* codes, int length)
    {
        count[0] = 0;
        last[0] = -1;
        for (int k = 0; k < length; ++k) {
            const bool vowel = IsVowel(codes[k]);
            count[k + 1] = count[k] + vowel;
            last[k + 1] = vowel ? k : last[k];
        }
    }
};

// The state a stem of a kind of Pair bits (NOUN_*, VERB_*, VERBING_*) begins in.
State StemState(int kind) { return kind == 0 ? NOUN_STEM : kind == 1 ? VERB_STEM : VERBING_NOUN; }

int ReadingsOf(const LetterCode* codes, int at, const Vowels& v, Reading* readings)
{
    const int vowels = v.count[at], lastVowelAt = v.last[at];
    int count = 0;
    const LetterCode last = codes[at - 1];
    readings[count++] = {0, last == A || last == E, false, false};
    if (lastVowelAt >= 0 && (codes[lastVowelAt] == I || codes[lastVowelAt] == EE) &&
        (codes[lastVowelAt] == I) == (vowels >= 2)) {
        const bool ends = lastVowelAt == at - 1;
        if (ends || lastVowelAt == at - 2) {
            readings[count++] = {A, ends, true, !ends};
            readings[count++] = {E, ends, true, !ends};
        }
    }
    return count;
}

// The kinds of stem (Pair bits) among `wanted` that the letters from `at`
// on may follow as a chain of suffixes.
uint8_t ChainPairs(const LetterCode* codes, int length, int at, const Reading& r, uint8_t wanted)
{
    uint8_t pairs = 0;
    for (int c = 0; c < 3; ++c)
        for (int h = 0; h < 2; ++h) {
            const uint8_t bit = static_cast<uint8_t>(1u << (c * 2 + h));
            if (!(wanted & bit)) continue;
            const Search s{codes, length, h == 0};
            if (Chain(s, at, StemState(c), h == 0, r.beforeAOrE, r.written && r.beforeAOrE, true,
                      r.vowelFirst, 0))
                pairs |= bit;
        }
    return pairs;
}

// A word written in this script starts with a consonant or with the hamza
// that carries a first vowel.
bool MayBeWord(const LetterCode* codes, int length)
{
    return codes && length >= 3 && length <= WORD_MAX && !IsVowel(codes[0]);
}

// Calls visit(at, reading) for every reading of every split of a word that
// may be one, the longest stem first, until it returns true.
template <typename Visit>
bool ForEachReading(const LetterCode* codes, int length, Visit visit)
{
    if (!MayBeWord(codes, length)) return false;
    const Vowels vowels(codes, length);
    for (int at = length - 1; at >= 2; --at) {
        Reading readings[3];
        const int count = ReadingsOf(codes, at, vowels, readings);
        for (int r = 0; r < count; ++r)
            if (visit(at, readings[r])) return true;
    }
    return false;
}

}  // namespace

bool IsRaisedVowel(LetterCode c) { return c == I || c == EE; }

bool MayBeginSuffixes(const LetterCode* codes, int length, int at)
{
    const Grammar& g = TheGrammar();
    if (at >= length) return false;
    if (at + 1 == length) return (g.aloneAfterStem >> codes[at]) & 1;
    return (g.secondAfterStem[codes[at]] >> codes[at + 1]) & 1;
}

void SuffixesAfterStems::Find(const LetterCode* codes, int length, StemPairs stemPairs, void* context)
{
    count = 0;
    overflow = false;
    if (!codes || length < 2 || length > WORD_MAX) return;
    for (int k = 0; k <= length; ++k)
        for (int c = 0; c <= LETTER_CODE_COUNT; ++c) first[k][c] = -1;
    const Vowels vowels(codes, length);
    for (int at = 2; at <= length; ++at) {
        Reading readings[3];
        const int n = ReadingsOf(codes, at, vowels, readings);
        for (int r = 0; r < n; ++r) {
            const uint8_t wanted = stemPairs(context, codes, at, readings[r].raised);
            for (int c = 0; c < 3; ++c)
                for (int h = 0; h < 2; ++h)
                    if (wanted & (1u << (c * 2 + h))) {
                        const Search s{codes, length, h == 0};
                        const Reading& read = readings[r];
                        SuffixWalk{*this, s}.From(at, StemState(c), h == 0, read.beforeAOrE,
                                                  read.written && read.beforeAOrE, true, read.vowelFirst, 0);
                    }
        }
    }
}

bool SuffixesAfterStems::MayTake(const LetterCode* edited, int n, int at) const
{
    if (overflow || at >= n) return true;
    const Grammar& g = TheGrammar();
    const Search s{edited, n, false};
    for (int x = first[at][edited[at]]; x >= 0; x = crossings[x].next) {
        const Crossing& c = crossings[x];
        const Form& f = g.forms[c.form];
        const int from = c.from;
        if (from + f.length > n) continue;
        int k = at - from;
        while (k < f.length && Grammar::Resolve(f.symbols[k], k, c.back, c.voiceless) == edited[from + k]) ++k;
        const bool whole = k == f.length;
        const bool raisedEnd = k == f.length - 1 && f.endsInAOrE && edited[from + k] == I;
        const bool formBack = f.harmony == TO_BACK ? true : f.harmony == TO_FRONT ? false : c.back;
        if (whole && Chain(s, from + f.length, f.to, formBack, f.endsInAOrE, false, false, false, c.depth + 1))
            return true;
        if (raisedEnd && from + f.length < n &&
            Chain(s, from + f.length, f.to, formBack, true, true, false, false, c.depth + 1))
            return true;
    }
    return false;
}

int StemReadings(const LetterCode* codes, int at, LetterCode* out)
{
    if (at < 1 || at > WORD_MAX) return 0;
    const Vowels vowels(codes, at);
    Reading readings[3];
    const int count = ReadingsOf(codes, at, vowels, readings);
    for (int r = 0; r < count; ++r) out[r] = readings[r].raised;
    return count;
}

bool IsForm(const LetterCode* codes, int length, StemPairs stemPairs, void* context)
{
    return ForEachReading(codes, length, [&](int at, const Reading& r) {
        const uint8_t wanted = stemPairs(context, codes, at, r.raised);
        return wanted && ChainPairs(codes, length, at, r, wanted);
    });
}

bool ForEachSplit(const LetterCode* codes, int length, StemVisit stem, void* context)
{
    return ForEachReading(codes, length, [&](int at, const Reading& r) {
        const uint8_t pairs = ChainPairs(codes, length, at, r, 0x0F);
        return pairs && stem(context, codes, at, r.raised, pairs);
    });
}

}  // namespace word_forms
