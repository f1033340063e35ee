#include <cstdint>

#include "textcore/code_unit_table.h"
#include "textcore/letters.h"
#include "textcore/sentence_capitals.h"
#include "textcore/tag_depth.h"
#include "textcore/uly_letter_table.h"

namespace {

constexpr wchar_t SEPARATOR = 0x2019;  // right single quotation mark
constexpr int LETTER_HAMZA = 0, LETTER_CH = 7, LETTER_Z = 11, LETTER_ZH = 12, LETTER_S = 13;
constexpr int LETTER_SH = 14, LETTER_GH = 15, LETTER_G = 19, LETTER_NG = 20, LETTER_N = 23;
constexpr int LETTER_H = 24, LAM_ALEF = 33;

// The Latin sign for an Arabic one, in ULY and in UMY.
struct SignRow {
    wchar_t arabic, uly, umy;
};
constexpr SignRow SIGNS[] = {
    {0x061F, L'?', 0xE03F},
    {0x060C, L',', 0xE02C},
    {0x061B, L';', 0xE03B},
    {0x0640, L'-', 0x0640},  // the tatweel stays a tatweel in UMY
};
constexpr int SIGN_COUNT = sizeof(SIGNS) / sizeof(SIGNS[0]);

// What a code unit is to this converter: its letter index 0..33, COPIED for
// anything that is no letter, or SIGN_KIND + the row of SIGNS.
constexpr uint8_t COPIED = 34, SIGN_KIND = 35, KIND_COUNT = SIGN_KIND + SIGN_COUNT;

const CodeUnitTable<uint8_t>& Kinds()
{
    static const CodeUnitTable<uint8_t> kinds([](wchar_t c) {
        for (int row = 0; row < SIGN_COUNT; ++row)
            if (SIGNS[row].arabic == c) return static_cast<uint8_t>(SIGN_KIND + row);
        const int index = GetLetterIndex(c);
        return index < 0 ? COPIED : static_cast<uint8_t>(index);
    });
    return kinds;
}

// The separator state, as bits. The armed letter is a z, s or n just written,
// whose next letter would otherwise read back as a digraph with it; AFTER_G
// marks a g (of g or ng) before which h would read back as gh.
constexpr uint8_t ARMED_N = 1, ARMED_Z = 2, ARMED_S = 4, AFTER_G = 8;
constexpr uint8_t ARMED = ARMED_N | ARMED_Z | ARMED_S;

// What is done for one kind of character: the separator first when the state
// holds any of separateWhen, then the spelling (or the character itself);
// the state becomes (state & keep) | set.
struct Action {
    wchar_t text[2];
    uint8_t length;
    uint8_t separateWhen;
    uint8_t keep;
    uint8_t set;
    bool hamza;        // heard only inside a word
    wchar_t copyMask;  // 0xFFFF: the character itself is written
};

// ULY and UMY differ only in where letters and signs land and in the tag handling.
struct UlyOutput {
    static constexpr bool SKIPS_TAGS = true;
    static wchar_t Letter(wchar_t uly) { return uly; }
    static wchar_t Sign(const SignRow& row) { return row.uly; }
};
struct UmyOutput {
    static constexpr bool SKIPS_TAGS = false;  // markup is ASCII and passes as non-letters anyway
    static wchar_t Letter(wchar_t uly) { return static_cast<wchar_t>(uly + UMY_OFFSET); }
    static wchar_t Sign(const SignRow& row) { return row.umy; }
};

template <typename Output>
void BuildActions(const UlyLetterTable::Pair* pairs, Action* actions)
{
    const auto letter = [pairs](int index) { return Output::Letter(pairs[index].lower); };
    const auto spell = [](wchar_t first, wchar_t second, uint8_t separateWhen, uint8_t keep, uint8_t set) {
        return Action{{first, second}, static_cast<uint8_t>(second ? 2 : 1), separateWhen, keep, set, false, 0};
    };
    for (int index = 1; index <= 32; ++index) {
        const uint8_t arms = index == LETTER_Z ? ARMED_Z : index == LETTER_S ? ARMED_S : index == LETTER_N ? ARMED_N : 0;
        actions[index] = spell(letter(index), 0, 0, 0, arms);
    }
    actions[LETTER_HAMZA] = Action{{0, 0}, 0, 0, 0xFF, 0, true, 0};
    // The digraph letters leave the armed letter as it was.
    actions[LETTER_CH] = spell(Output::Letter(L'c'), letter(LETTER_H), 0, ARMED, 0);
    actions[LETTER_ZH] = spell(letter(LETTER_Z), letter(LETTER_H), 0, ARMED, 0);
    actions[LETTER_SH] = spell(letter(LETTER_S), letter(LETTER_H), 0, ARMED, 0);
    actions[LETTER_NG] = spell(letter(LETTER_N), letter(LETTER_G), 0, ARMED, AFTER_G);
    // n'g and n'gh, s'h and z'h, g'h and ng'h.
    actions[LETTER_GH] = spell(letter(LETTER_G), letter(LETTER_H), ARMED_N, 0, 0);
    actions[LETTER_G] = spell(letter(LETTER_G), 0, ARMED_N, 0, AFTER_G);
    actions[LETTER_H] = spell(letter(LETTER_H), 0, ARMED_Z | ARMED_S | AFTER_G, 0, 0);
    actions[LAM_ALEF] = Action{{0, 0}, 1, 0, 0, 0, false, 0xFFFF};
    actions[COPIED] = Action{{0, 0}, 1, 0, 0, 0, false, 0xFFFF};
    for (int row = 0; row < SIGN_COUNT; ++row) actions[SIGN_KIND + row] = spell(Output::Sign(SIGNS[row]), 0, 0, 0, 0);
}

// What the letter pass does for each code unit, the actions of its kind
// with the copied characters and the two special cases filled in: the hamza,
// and for ULY the tag brackets, take the slow path.
struct CodeUnitAction {
    wchar_t text[2];
    uint8_t length;
    uint8_t separateWhen;
    uint8_t keep;
    uint8_t set;
    bool special;  // a hamza or a tag bracket
    bool letter;   // has a letter index: a hamza after it is heard
};

// Built once per output from the letters of the first table that asks: every
// UlyLetterTable holds the same letters.
template <typename Output>
const CodeUnitTable<CodeUnitAction>& CodeUnitActions(const UlyLetterTable::Pair* pairs)
{
    static const CodeUnitTable<CodeUnitAction> actions([pairs](wchar_t c) {
        Action byKind[KIND_COUNT];
        BuildActions<Output>(pairs, byKind);
        const uint8_t kind = Kinds()[c];
        const Action& a = byKind[kind];
        const bool tagBracket = Output::SKIPS_TAGS && (c == L'<' || c == L'>');
        return CodeUnitAction{{static_cast<wchar_t>(a.text[0] | (c & a.copyMask)), a.text[1]},
                              a.length,
                              a.separateWhen,
                              a.keep,
                              a.set,
                              a.hamza || tagBracket,
                              kind <= LAM_ALEF};
    });
    return actions;
}

// The letter pass shared by ULY and UMY.
template <typename Output>
void WriteLatinLetters(const UlyLetterTable::Pair* pairs, const wchar_t* source, wchar_t* out)
{
    const CodeUnitTable<CodeUnitAction>& actions = CodeUnitActions<Output>(pairs);
    uint8_t state = 0;
    const wchar_t* p = source;
    while (*p) {
        const CodeUnitAction& action = actions[*p];
        if (action.special) {
            if (IsTagBracket(*p)) {
                // Tags are copied and leave the state as it was.
                p = *p == L'<' ? CopyTag(p, out) : (*out++ = *p, p + 1);
            } else {
                // At either end of the text or after a non-letter the hamza
                // is the silent carrier of a vowel; inside a word it is heard.
                if (p != source && p[1] != 0 && actions[p[-1]].letter) *out++ = SEPARATOR;
                ++p;
            }
            continue;
        }
        if (state & action.separateWhen) *out++ = SEPARATOR;
        // The second is written even for a spelling of one letter, so that
        // the loop does not branch on the length: the next character or the
        // NUL overwrites it. There is room, as the text so far holds at most
        // two characters per source character.
        out[0] = action.text[0];
        out[1] = action.text[1];
        out += action.length;
        state = static_cast<uint8_t>((state & action.keep) | action.set);
        ++p;
    }
    *out = 0;
}

}  // namespace

void UlyLetterTable::UeyToUly(const wchar_t* source, wchar_t* destination) const
{
    WriteLatinLetters<UlyOutput>(pairs, source, destination);
    CapitaliseSentences(destination, UlyToUpper);
}

void UlyLetterTable::UeyToUmy(const wchar_t* source, wchar_t* destination) const
{
    WriteLatinLetters<UmyOutput>(pairs, source, destination);
}
