#include <cstdint>

#include "textcore/code_unit_table.h"
#include "textcore/letter_pass.h"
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
struct LetterRule {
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
    static constexpr bool CAPITALISES = true;
    static wchar_t Letter(wchar_t uly) { return uly; }
    static wchar_t Sign(const SignRow& row) { return row.uly; }
};
struct UmyOutput {
    static constexpr bool SKIPS_TAGS = false;  // markup is ASCII and passes as non-letters anyway
    static constexpr bool CAPITALISES = false;
    static wchar_t Letter(wchar_t uly) { return static_cast<wchar_t>(uly + UMY_OFFSET); }
    static wchar_t Sign(const SignRow& row) { return row.umy; }
};

template <typename Output>
void BuildRules(const UlyLetterTable::Pair* pairs, LetterRule* actions)
{
    const auto letter = [pairs](int index) { return Output::Letter(pairs[index].lower); };
    const auto spell = [](wchar_t first, wchar_t second, uint8_t separateWhen, uint8_t keep, uint8_t set) {
        return LetterRule{{first, second}, static_cast<uint8_t>(second ? 2 : 1), separateWhen, keep, set, false, 0};
    };
    for (int index = 1; index <= 32; ++index) {
        const uint8_t arms = index == LETTER_Z ? ARMED_Z : index == LETTER_S ? ARMED_S : index == LETTER_N ? ARMED_N : 0;
        actions[index] = spell(letter(index), 0, 0, 0, arms);
    }
    actions[LETTER_HAMZA] = LetterRule{{0, 0}, 0, 0, 0xFF, 0, true, 0};
    // The digraph letters leave the armed letter as it was.
    actions[LETTER_CH] = spell(Output::Letter(L'c'), letter(LETTER_H), 0, ARMED, 0);
    actions[LETTER_ZH] = spell(letter(LETTER_Z), letter(LETTER_H), 0, ARMED, 0);
    actions[LETTER_SH] = spell(letter(LETTER_S), letter(LETTER_H), 0, ARMED, 0);
    actions[LETTER_NG] = spell(letter(LETTER_N), letter(LETTER_G), 0, ARMED, AFTER_G);
    // n'g and n'gh, s'h and z'h, g'h and ng'h.
    actions[LETTER_GH] = spell(letter(LETTER_G), letter(LETTER_H), ARMED_N, 0, 0);
    actions[LETTER_G] = spell(letter(LETTER_G), 0, ARMED_N, 0, AFTER_G);
    actions[LETTER_H] = spell(letter(LETTER_H), 0, ARMED_Z | ARMED_S | AFTER_G, 0, 0);
    actions[LAM_ALEF] = LetterRule{{0, 0}, 1, 0, 0, 0, false, 0xFFFF};
    actions[COPIED] = LetterRule{{0, 0}, 1, 0, 0, 0, false, 0xFFFF};
    for (int row = 0; row < SIGN_COUNT; ++row) actions[SIGN_KIND + row] = spell(Output::Sign(SIGNS[row]), 0, 0, 0, 0);
}

// Built once per output from the letters of the first table that asks: every
// UlyLetterTable holds the same letters.
template <typename Output>
const LetterRule* RulesByKind(const UlyLetterTable::Pair* pairs)
{
    struct Table {
        LetterRule byKind[KIND_COUNT];
    };
    static const Table table = [pairs] {
        Table t;
        BuildRules<Output>(pairs, t.byKind);
        return t;
    }();
    return table.byKind;
}

// The rest of the letter pass's state, beside the separator state: the last
// character read was a letter (a hamza after it is heard); for ULY, where the
// sentence stands (AFTER_STOP, AT_START); and SLOW, always set.
constexpr uint8_t AFTER_LETTER = 0x10, SLOW = 0x80;
constexpr uint8_t SEPARATOR_STATE = ARMED | AFTER_G;

// What the common path does for one code unit: the spelling of its kind,
// with the character itself filled in where it is copied. It holds while the
// state has none of the bits in `reads`: then the action neither writes the
// separator nor keeps any of the state. The rest goes the slow path: the NUL,
// a hamza that may be heard, for ULY the tag brackets, a blank after a stop
// and whatever starts a sentence, and the letters that meet an armed letter.
using CodeUnitAction = SpellingAction;

template <typename Output>
CodeUnitAction CodeUnitActionOf(const LetterRule* byKind, wchar_t c)
{
    const uint8_t kind = Kinds()[c];
    const LetterRule& a = byKind[kind];
    const wchar_t text[2] = {static_cast<wchar_t>(a.text[0] | (c & a.copyMask)), a.text[1]};
    uint8_t reads = (a.separateWhen | a.keep) & SEPARATOR_STATE;
    uint8_t next = a.set | SLOW;
    if (kind <= LAM_ALEF) next |= AFTER_LETTER;
    if (a.hamza) reads |= AFTER_LETTER;
    if (c == 0 || (Output::SKIPS_TAGS && IsTagBracket(c))) reads |= SLOW;
    if (Output::CAPITALISES) {
        reads |= AT_START;
        if (text[0] == L'\r') next |= AT_START;
        if (EndsSentenceOrLine(text[0]) && text[0] != L'\r') next |= AFTER_STOP;
        // After a stop a blank starts a sentence, and a hamza that writes
        // nothing leaves it still to come.
        if (c == L' ' || a.hamza) reads |= AFTER_STOP;
    }
    return CodeUnitAction{{text[0], text[1]}, a.length, reads, next};
}

// The actions of every code unit; for ULY, beside them, the same where the
// character written starts a sentence: its first letter upper-cased, the
// blank and the silent hamza leaving the start still to come.
template <typename Output>
const CodeUnitAction* CodeUnitActions(const UlyLetterTable::Pair* pairs)
{
    const LetterRule* const byKind = RulesByKind<Output>(pairs);
    const auto inSentence = [byKind](wchar_t c) { return CodeUnitActionOf<Output>(byKind, c); };
    if constexpr (Output::CAPITALISES) {
        static const SentenceActions<CodeUnitAction> actions(inSentence, [byKind](wchar_t c) {
            CodeUnitAction action = CodeUnitActionOf<Output>(byKind, c);
            action.text[0] = UlyToUpper(action.text[0]);
            if (c == L' ' || byKind[Kinds()[c]].hamza) action.next |= AT_START;
            return action;
        });
        return actions.InSentence();
    } else {
        static const CodeUnitTable<CodeUnitAction> actions(inSentence);
        return &actions[0];
    }
}

// The letter pass shared by ULY and UMY, with the sentence capitals of ULY
// found as the letters are written.
template <typename Output>
class LatinLetterPass {
public:
    using Action = CodeUnitAction;

    explicit LatinLetterPass(const UlyLetterTable::Pair* pairs)
        : common(CodeUnitActions<Output>(pairs)), byKind(RulesByKind<Output>(pairs)), kinds(&Kinds()[0])
    {
    }

    const CodeUnitAction* Common() const { return common; }

    void Write(const wchar_t* source, wchar_t* destination) const
    {
        RunLetterPass(*this, LetterCursor{source, destination, Output::CAPITALISES ? AT_START | SLOW : SLOW});
    }

    // For ULY mostly where a sentence starts: the capitals' actions, for as
    // long as they hold and the start is still to come.
    LetterCursor Slow(LetterCursor at, const CodeUnitAction& action) const
    {
        if constexpr (Output::CAPITALISES) {
            const CodeUnitAction* capital = &SentenceActions<CodeUnitAction>::AtSentenceStart(action);
            while (at.state & AT_START && !(capital->reads & at.state & ~AT_START)) {
                at.out = capital->Write(at.out, at.state);
                at.state = capital->next;
                ++at.p;
                capital = &SentenceActions<CodeUnitAction>::AtSentenceStart(common[static_cast<unsigned short>(*at.p)]);
            }
            if (!(common[static_cast<unsigned short>(*at.p)].reads & at.state)) return at;
        }
        return Rare(at);
    }

private:
    __attribute__((noinline)) LetterCursor Rare(LetterCursor at) const
    {
        const wchar_t ch = *at.p;
        if (ch == 0) return {nullptr, at.out, 0};
        wchar_t* const written = at.out;
        uint8_t state = at.state & SEPARATOR_STATE;
        const uint8_t kind = kinds[static_cast<unsigned short>(ch)];
        const wchar_t* last = at.p;
        if (Output::SKIPS_TAGS && IsTagBracket(ch)) {
            // Tags are copied and leave the separator state as it was.
            last = (ch == L'<' ? CopyTag(at.p, at.out) : (*at.out++ = ch, at.p + 1)) - 1;
        } else if (byKind[kind].hamza) {
            // At either end of the text or after a non-letter the hamza is
            // the silent carrier of a vowel; inside a word it is heard.
            if (at.state & AFTER_LETTER && at.p[1] != 0) *at.out++ = SEPARATOR;
        } else {
            const LetterRule& rule = byKind[kind];
            if (state & rule.separateWhen) *at.out++ = SEPARATOR;
            at.out = common[static_cast<unsigned short>(ch)].Write(at.out, at.state);
            state = static_cast<uint8_t>((state & rule.keep) | rule.set);
        }
        if (Output::CAPITALISES) state |= FollowSentence(at.state, written, at.out, UlyToUpper);
        if (kinds[static_cast<unsigned short>(*last)] <= LAM_ALEF) state |= AFTER_LETTER;
        return {last + 1, at.out, static_cast<uint8_t>(state | SLOW)};
    }

    const CodeUnitAction* const common;
    const LetterRule* const byKind;
    const uint8_t* const kinds;
};

}  // namespace

void UlyLetterTable::UeyToUly(const wchar_t* source, wchar_t* destination) const
{
    LatinLetterPass<UlyOutput>(pairs).Write(source, destination);
}

void UlyLetterTable::UeyToUmy(const wchar_t* source, wchar_t* destination) const
{
    LatinLetterPass<UmyOutput>(pairs).Write(source, destination);
}
