#include "speller/slip_costs.h"

#include "textcore/uyghur_keyboard.h"

namespace slip {
namespace {

// Letter codes (letter index + 1) of the vowels that vowel harmony pairs.
constexpr LetterCode A = 2, E = 3, O = 26, U = 27, OE = 28, UE = 29;

enum Relation : unsigned char { OTHER, NEIGHBOUR_KEY, SAME_KEY, CONFUSED, HARMONY_PAIR };

// Costs as tenths of bits (-10 log2 p) of these shares of all slips:
// omissions 0.3, substitutions 0.4, insertions 0.2, swaps 0.1; a wrong
// letter is a confused one (0.35, over about two per letter), on a
// neighbouring or the same key (0.5, over about six), or any other (0.15,
// over about 25); an extra letter doubles a neighbour (0.4), is a
// neighbouring key's (0.4, over about ten) or any other (0.2, over 30).
constexpr int OMISSION = 17;
constexpr int OMISSION_OF_DOUBLED = 7;
constexpr int SUBSTITUTION_COST[] = {
    87,  // OTHER
    49,  // NEIGHBOUR_KEY
    40,  // SAME_KEY: Shift held or not
    38,  // CONFUSED
    38,  // HARMONY_PAIR, in a word that is not all back or all front
};
constexpr int HARMONY_SLIP = 30;  // a harmony pair's wrong vowel in a harmonic word
constexpr int INSERTION_DOUBLED = 36;
constexpr int INSERTION_NEIGHBOUR = 70;
constexpr int INSERTION_OTHER = COST_MAX;

// The letter keys as they lie: three staggered rows; a key touches its two
// row neighbours, the two keys above it (same column and the next) and the
// two below it (the previous column and the same).
constexpr const char* ROWS[] = {"QWERTYUIOP[]", "ASDFGHJKL;'", "ZXCVBNM,./"};

struct Relations {
    Relation of[LETTER_CODE_COUNT + 1][LETTER_CODE_COUNT + 1] = {};
    bool keysTouch[LETTER_CODE_COUNT + 1][LETTER_CODE_COUNT + 1] = {};

    // The nearest relation counts.
    constexpr void Relate(int a, int b, Relation r)
    {
        if (a == b || a < 1 || b < 1 || a > LETTER_CODE_COUNT || b > LETTER_CODE_COUNT) return;
        if (r == NEIGHBOUR_KEY || r == SAME_KEY) keysTouch[a][b] = keysTouch[b][a] = true;
        if (of[a][b] < r) of[a][b] = of[b][a] = r;
    }
    // The letter codes a key types (0 when none): lower case, then with Shift.
    static constexpr void KeyLetters(char key, int out[2])
    {
        out[0] = out[1] = 0;
        if (key == UYGHUR_HAMZA_KEY) out[0] = 1;
        for (const UyghurLetterKey& k : UYGHUR_LETTER_KEYS) {
            if (k.key != key) continue;
            out[0] = k.lower + 1;
            out[1] = k.upper < LETTER_COUNT ? k.upper + 1 : 0;  // lam-alef is two letters
        }
    }
    constexpr void RelateKeys(char a, char b, Relation r)
    {
        int la[2] = {}, lb[2] = {};
        KeyLetters(a, la);
        KeyLetters(b, lb);
        for (int x : la)
            for (int y : lb) Relate(x, y, r);
    }
    constexpr Relations()
    {
        for (int row = 0; row < 3; ++row) {
            const char* keys = ROWS[row];
            for (int c = 0; keys[c]; ++c) {
                RelateKeys(keys[c], keys[c], SAME_KEY);
                if (keys[c + 1]) RelateKeys(keys[c], keys[c + 1], NEIGHBOUR_KEY);
                if (row + 1 < 3) {
                    const char* below = ROWS[row + 1];
                    int n = 0;
                    while (below[n]) ++n;
                    if (c - 1 >= 0 && c - 1 < n) RelateKeys(keys[c], below[c - 1], NEIGHBOUR_KEY);
                    if (c < n) RelateKeys(keys[c], below[c], NEIGHBOUR_KEY);
                }
            }
        }
        // By letter index: é-i, i-y, x-h, q-k, gh-g, n-ng, z-zh, s-sh, o-u, ö-ü,
        // then the harmony pairs a-e, o-ö, u-ü.
        const int confused[][2] = {{30, 31}, {31, 32}, {8, 24},  {17, 18}, {15, 19},
                                   {23, 20}, {11, 12}, {13, 14}, {25, 26}, {27, 28}};
        for (const auto& p : confused) Relate(p[0] + 1, p[1] + 1, CONFUSED);
        Relate(A, E, HARMONY_PAIR);
        Relate(O, OE, HARMONY_PAIR);
        Relate(U, UE, HARMONY_PAIR);
    }
};
constexpr Relations RELATIONS;

bool Touch(LetterCode a, LetterCode b) { return RELATIONS.keysTouch[a][b]; }

}  // namespace

int Omission(const LetterCode* meant, int length, int at)
{
    const bool doubled = (at > 0 && meant[at] == meant[at - 1]) || (at + 1 < length && meant[at] == meant[at + 1]);
    return doubled ? OMISSION_OF_DOUBLED : OMISSION;
}

int Insertion(const LetterCode* typed, int length, int at)
{
    const LetterCode c = typed[at];
    const LetterCode before = at > 0 ? typed[at - 1] : 0;
    const LetterCode after = at + 1 < length ? typed[at + 1] : 0;
    if (c == before || c == after) return INSERTION_DOUBLED;
    if (Touch(c, before) || Touch(c, after)) return INSERTION_NEIGHBOUR;
    return INSERTION_OTHER;
}

int Substitution(LetterCode meant, LetterCode typed, bool harmonic)
{
    const Relation r = RELATIONS.of[meant][typed];
    if (r == HARMONY_PAIR && harmonic) return HARMONY_SLIP;
    return SUBSTITUTION_COST[r];
}

bool IsHarmonic(const LetterCode* codes, int length)
{
    bool back = false, front = false;
    for (int i = 0; i < length; ++i) {
        back = back || codes[i] == A || codes[i] == O || codes[i] == U;
        front = front || codes[i] == E || codes[i] == OE || codes[i] == UE;
    }
    return back != front;
}

}  // namespace slip
