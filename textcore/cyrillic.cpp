#include "textcore/cyrillic.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "textcore/code_unit_table.h"
#include "textcore/cyrillic_letters.h"
#include "textcore/letter_pass.h"
#include "textcore/letters.h"
#include "textcore/sentence_capitals.h"
#include "textcore/shaping_table.h"
#include "textcore/tag_depth.h"
#include "textcore/uyghur_punctuation.h"

namespace {

constexpr wchar_t HAMZA = 0x0626;
constexpr wchar_t RIGHT_QUOTE = 0x2019;
constexpr wchar_t CYRILLIC_SHORT_I = 0x0439;  // й
constexpr wchar_t CYRILLIC_A = 0x0430, CYRILLIC_U = 0x0443;
constexpr wchar_t CYRILLIC_YA = 0x044F, CYRILLIC_YU = 0x044E;
constexpr wchar_t CYRILLIC_HARD_SIGN = 0x044A;

// ---------------------------------------------------------------------------
// Arabic and Latin to Cyrillic

// The small Cyrillic letter of each Uyghur letter, by letter index 0..32.
constexpr wchar_t USY_LETTERS[LETTER_COUNT] = {
    HAMZA,   //  0 ئ (Cyrillic has no hamza; the text converter drops it)
    0x0430,  //  1 ا а
    0x04D9,  //  2 ە ә
    0x0431,  //  3 ب б
    0x043F,  //  4 پ п
    0x0442,  //  5 ت т
    0x0497,  //  6 ج җ
    0x0447,  //  7 چ ч
    0x0445,  //  8 خ х
    0x0434,  //  9 د д
    0x0440,  // 10 ر р
    0x0437,  // 11 ز з
    0x0436,  // 12 ژ ж
    0x0441,  // 13 س с
    0x0448,  // 14 ش ш
    0x0493,  // 15 غ ғ
    0x0444,  // 16 ف ф
    0x049B,  // 17 ق қ
    0x043A,  // 18 ك к
    0x0433,  // 19 گ г
    0x04A3,  // 20 ڭ ң
    0x043B,  // 21 ل л
    0x043C,  // 22 م м
    0x043D,  // 23 ن н
    0x04BB,  // 24 ھ һ
    0x043E,  // 25 و о
    0x0443,  // 26 ۇ у
    0x04E9,  // 27 ۆ ө
    0x04AF,  // 28 ۈ ү
    0x0432,  // 29 ۋ в
    0x0435,  // 30 ې е
    0x0438,  // 31 ى и
    0x0439,  // 32 ي й
};

// The Cyrillic letter of each small ULY letter that stands for one letter
// alone, small and capital. The digraphs and y + vowel are rules of their own.
struct LatinToCyrillic {
    wchar_t latin, small, capital;
};
constexpr LatinToCyrillic LATIN_TO_USY[] = {
    {L'a', 0x0430, 0x0410}, {L'b', 0x0431, 0x0411}, {L'c', 0x0441, 0x0421},  // c alone reads as s
    {L'd', 0x0434, 0x0414}, {L'e', 0x04D9, 0x04D8}, {L'f', 0x0444, 0x0424},
    {L'g', 0x0433, 0x0413}, {L'h', 0x04BB, 0x04BA}, {L'i', 0x0438, 0x0418},
    {L'j', 0x0497, 0x0496}, {L'k', 0x043A, 0x041A}, {L'l', 0x043B, 0x041B},
    {L'm', 0x043C, 0x041C}, {L'n', 0x043D, 0x041D}, {L'o', 0x043E, 0x041E},
    {L'p', 0x043F, 0x041F}, {L'q', 0x049B, 0x049A}, {L'r', 0x0440, 0x0420},
    {L's', 0x0441, 0x0421}, {L't', 0x0442, 0x0422}, {L'u', 0x0443, 0x0423},
    {L'w', 0x0432, 0x0412}, {L'x', 0x0445, 0x0425}, {L'y', 0x0439, 0x0419},
    {L'z', 0x0437, 0x0417}, {0x00E9, 0x0435, 0x0415}, {0x00F6, 0x04E9, 0x04E8},
    {0x00FC, 0x04AF, 0x04AE},
};
// The pairs: c, g, s, z + h; n + g; y + a, u, o (keyed by the vowel).
constexpr LatinToCyrillic H_DIGRAPHS[] = {
    {L'c', 0x0447, 0x0427}, {L'g', 0x0493, 0x0492}, {L's', 0x0448, 0x0428}, {L'z', 0x0436, 0x0416},
};
constexpr LatinToCyrillic Y_PAIRS[] = {
    {L'a', 0x044F, 0x042F}, {L'u', 0x044E, 0x042E}, {L'o', 0x0451, 0x0401},
};
constexpr LatinToCyrillic NG = {L'g', 0x04A3, 0x04A2};

constexpr auto LATIN_TO_USY_LOOKUP = [] {
    std::array<uint8_t, 256> table{};
    for (size_t row = 0; row < sizeof(LATIN_TO_USY) / sizeof(LATIN_TO_USY[0]); ++row)
        table[LATIN_TO_USY[row].latin] = static_cast<uint8_t>(row + 1);
    return table;
}();

wchar_t InCase(const LatinToCyrillic& row, bool capital) { return capital ? row.capital : row.small; }

// How the Latin-to-Cyrillic rules read the source: ULY as it stands, or only
// the UMY characters (and U+2019) moved down; anything else reads as 0, "no
// letter of ours".
struct ReadUly {
    static constexpr bool SKIPS_TAGS = true;
    wchar_t operator()(wchar_t ch) const { return ch; }
};
struct ReadUmy {
    static constexpr bool SKIPS_TAGS = false;  // markup is never UMY
    wchar_t operator()(wchar_t ch) const
    {
        if (IsUmyChar(ch)) return static_cast<wchar_t>(ch - UMY_OFFSET);
        return ch == RIGHT_QUOTE ? ch : 0;
    }
};

// The letters that may open a pair, and the letters that may close one.
enum PairOpener : uint8_t { OPENS_NOTHING, OPENS_C, OPENS_G, OPENS_S, OPENS_Z, OPENS_N, OPENS_Y, OPENER_COUNT };
enum PairCloser : uint8_t { CLOSES_NOTHING, CLOSES_H, CLOSES_G, CLOSES_A, CLOSES_U, CLOSES_O, CLOSER_COUNT };

// The pairs by opener and closer: c, g, s, z + h; n + g; y + a, u, o.
// Row 0 is no pair.
constexpr LatinToCyrillic PAIR_ROWS[] = {
    {0, 0, 0},
    H_DIGRAPHS[0], H_DIGRAPHS[1], H_DIGRAPHS[2], H_DIGRAPHS[3], NG, Y_PAIRS[0], Y_PAIRS[1], Y_PAIRS[2],
};
constexpr uint8_t NG_ROW = 5;
constexpr uint8_t PAIR_OF[OPENER_COUNT][CLOSER_COUNT] = {
    //         -  h  g  a  u  o
    /* -  */ {0, 0, 0, 0, 0, 0},
    /* c  */ {0, 1, 0, 0, 0, 0},
    /* g  */ {0, 2, 0, 0, 0, 0},
    /* s  */ {0, 3, 0, 0, 0, 0},
    /* z  */ {0, 4, 0, 0, 0, 0},
    /* n  */ {0, 0, NG_ROW, 0, 0, 0},
    /* y  */ {0, 0, 0, 6, 7, 8},
};

// What a source code unit is to the Latin-to-Cyrillic rules, looked up at
// once: its Cyrillic letter when it stands alone (or itself), the pair it may
// open, the pair it may close, and whether it is a tag bracket.
struct LatinReading {
    wchar_t alone;
    bool capital;
    PairOpener opener;
    PairCloser closer;
    bool tagBracket;
};

template <typename Read>
LatinReading LatinReadingOf(wchar_t ch)
{
    const wchar_t latin = Read()(ch);
    const bool tagBracket = Read::SKIPS_TAGS && (ch == L'<' || ch == L'>');
    if (latin == 0) return {ch, false, OPENS_NOTHING, CLOSES_NOTHING, tagBracket};
    const wchar_t small = UlyToLower(latin);
    const bool capital = small != latin;
    // One letter, the apostrophe as the hard sign, or the character itself.
    wchar_t alone = latin;
    if (small < 256 && LATIN_TO_USY_LOOKUP[small])
        alone = InCase(LATIN_TO_USY[LATIN_TO_USY_LOOKUP[small] - 1], capital);
    else if (latin == RIGHT_QUOTE)
        alone = CYRILLIC_HARD_SIGN;
    const PairOpener opener = small == L'c'   ? OPENS_C
                              : small == L'g' ? OPENS_G
                              : small == L's' ? OPENS_S
                              : small == L'z' ? OPENS_Z
                              : small == L'n' ? OPENS_N
                              : small == L'y' ? OPENS_Y
                                              : OPENS_NOTHING;
    const PairCloser closer = small == L'h'   ? CLOSES_H
                              : small == L'g' ? CLOSES_G
                              : small == L'a' ? CLOSES_A
                              : small == L'u' ? CLOSES_U
                              : small == L'o' ? CLOSES_O
                                              : CLOSES_NOTHING;
    return {alone, capital, opener, closer, tagBracket};
}

// ---------------------------------------------------------------------------
// Cyrillic to Latin and Arabic: the spellings

// ULY and UMY differ only in where the Latin letters and signs land.
struct UlyOutput {
    static wchar_t Letter(wchar_t uly) { return uly; }
    static wchar_t Sign(wchar_t sign) { return sign; }
};
struct UmyOutput {
    static wchar_t Letter(wchar_t uly) { return uly == RIGHT_QUOTE ? uly : static_cast<wchar_t>(uly + UMY_OFFSET); }
    static wchar_t Sign(wchar_t sign)
    {
        return (sign == L',' || sign == L';' || sign == L'?') ? static_cast<wchar_t>(sign + UMY_OFFSET) : sign;
    }
};

// What one code unit becomes, looked up at once: the converters' loops
// write both characters and step by the length, so that the mix of letters,
// blanks and signs costs no branch.
struct Spelling {
    wchar_t text[2];
    uint8_t length;
};

// The ULY (or UMY) spelling of every code unit outside tags. A capital gives
// a capital first letter only: Ч gives Ch.
template <typename Output>
Spelling LatinSpellingOf(wchar_t ch)
{
    const CyrillicLetter* letter = FindCyrillicLetter(ch);
    if (!letter) return {{Output::Sign(ch), 0}, 1};
    const wchar_t first = ch == letter->capital ? UlyToUpper(letter->latin[0]) : letter->latin[0];
    const uint8_t length = static_cast<uint8_t>((letter->latin[0] != 0) + (letter->latin[1] != 0));
    return {{Output::Letter(first), Output::Letter(letter->latin[1])}, length};
}

// The Arabic spelling of every code unit outside tags, with what it tells of
// the hamza: a vowel takes one at a word's start, and `inWord` says whether
// the character leaves the next one inside a word.
struct ArabicSpelling {
    Spelling spelling;
    bool vowel;
    bool inWord;
    bool cyrillicN;  // н and Н may pair with the next г
};

ArabicSpelling ArabicSpellingOf(wchar_t ch)
{
    if (ch == RIGHT_QUOTE) return {{{HAMZA, 0}, 1}, false, true, false};
    const CyrillicLetter* letter = FindCyrillicLetter(ch);
    if (letter && letter->kind == ArabicKind::LETTERS) {
        const uint8_t length = static_cast<uint8_t>(1 + (letter->arabic[1] != 0));
        return {{{letter->arabic[0], letter->arabic[1]}, length}, letter->vowel, true, IsCyrillicN(ch)};
    }
    if (letter && letter->kind == ArabicKind::DROPPED) return {{{0, 0}, 0}, false, false, false};
    const wchar_t sign = ArabicSignOf(ch);
    return {{{sign ? sign : ch, 0}, 1}, false, false, false};
}

}  // namespace

wchar_t UeyToUsyChar(wchar_t ch)
{
    const int index = GetLetterIndex(ch);
    if (index >= 0 && index < LETTER_COUNT) return USY_LETTERS[index];
    const wchar_t sign = LatinSignOf(ch);
    return sign ? sign : ch;
}

namespace {

// ---------------------------------------------------------------------------
// The converters' loops

// Arabic to Cyrillic: each code unit writes its letter, none for the hamza,
// which Cyrillic does not write. The state: й was just written and takes this
// character with it (й + а is я, й + у is ю); where the sentence stands
// (AFTER_STOP, AT_START); and SLOW, always set.
class UeyToUsyPass {
public:
    struct Action {
        wchar_t letter;
        uint8_t length;
        uint8_t reads;
        uint8_t next;
        uint8_t padding[3];  // eight bytes, for a look-up by one scaled index

        wchar_t* Write(wchar_t* out, uint8_t) const
        {
            *out = letter;
            return out + length;
        }
    };
    static_assert(sizeof(Action) == 8, "one load per character");

    UeyToUsyPass() : actions(Actions()) {}

    const Action* Common() const { return actions.InSentence(); }

    void Write(const wchar_t* source, wchar_t* destination) const
    {
        RunLetterPass(*this, LetterCursor{source, destination, AT_START | SLOW});
    }

    // Mostly where a sentence starts: the capitals' actions, for as long as
    // they hold and the start is still to come.
    LetterCursor Slow(LetterCursor at, const Action& action) const
    {
        const Action* capital = &SentenceActions<Action>::AtSentenceStart(action);
        while (at.state & AT_START && !(capital->reads & at.state & ~AT_START)) {
            at.out = capital->Write(at.out, at.state);
            at.state = capital->next;
            ++at.p;
            capital = &SentenceActions<Action>::AtSentenceStart(Common()[static_cast<unsigned short>(*at.p)]);
        }
        if (!(Common()[static_cast<unsigned short>(*at.p)].reads & at.state)) return at;
        return Rare(at);
    }

private:
    static constexpr uint8_t AFTER_Y = 1, SLOW = 0x80;

    __attribute__((noinline)) LetterCursor Rare(LetterCursor at) const
    {
        const wchar_t ch = *at.p;
        if (ch == 0) return {nullptr, at.out, 0};
        wchar_t* const written = at.out;
        const wchar_t* last = at.p;
        uint8_t state = SLOW;
        if (at.state & AFTER_Y) {
            // The й just written takes this character with it, whatever it
            // is, and the pair is done: the capital, if the й took one, goes
            // to я or ю.
            const wchar_t next = UeyToUsyChar(ch);
            if (next == CYRILLIC_A || next == CYRILLIC_U) {
                const wchar_t pair = next == CYRILLIC_A ? CYRILLIC_YA : CYRILLIC_YU;
                at.out[-1] = at.out[-1] == CYRILLIC_SHORT_I ? pair : UsyToUpper(pair);
            } else if (next != HAMZA) {
                *at.out++ = next;
            }
        } else if (IsTagBracket(ch)) {
            // Tags are copied as they stand.
            last = (ch == L'<' ? CopyTag(at.p, at.out) : (*at.out++ = ch, at.p + 1)) - 1;
        } else {
            const Action& action = actions.InSentence()[static_cast<unsigned short>(ch)];
            at.out = action.Write(at.out, at.state);
            state |= action.next & AFTER_Y;
        }
        state |= FollowSentence(at.state, written, at.out, UsyToUpper);
        return {last + 1, at.out, state};
    }

    // A character that meets й otherwise than it meets anything else: one
    // that pairs with it, a й that does not pair again, a tag bracket that
    // opens no tag, and the two heh forms read as letters only there.
    static bool MeetsYAsNoOther(wchar_t ch)
    {
        const wchar_t usy = UeyToUsyChar(ch);
        return usy == CYRILLIC_A || usy == CYRILLIC_U || usy == CYRILLIC_SHORT_I || IsTagBracket(ch) ||
               (!IsUyghurChar(ch) && usy != ch);
    }

    static Action ActionOf(wchar_t ch)
    {
        const wchar_t usy = IsUyghurChar(ch) ? UeyToUsyChar(ch) : ch;
        uint8_t reads = AT_START | (ch == 0 || IsTagBracket(ch) ? SLOW : 0);
        uint8_t next = SLOW;
        if (usy == L'\r') next |= AT_START;
        if (EndsSentenceOrLine(usy) && usy != L'\r') next |= AFTER_STOP;
        if (MeetsYAsNoOther(ch)) reads |= AFTER_Y;
        if (usy == CYRILLIC_SHORT_I) next |= AFTER_Y;
        // After a stop a blank starts a sentence, and a hamza, which writes
        // nothing, leaves it still to come.
        if (ch == L' ' || usy == HAMZA) reads |= AFTER_STOP;
        return {usy, static_cast<uint8_t>(usy != HAMZA), reads, next, {}};
    }

    // Where a sentence starts: the letter upper-cased; the blank and the
    // hamza leave the start still to come.
    static Action CapitalActionOf(wchar_t ch)
    {
        Action action = ActionOf(ch);
        action.letter = UsyToUpper(action.letter);
        if (ch == L' ' || action.length == 0) action.next |= AT_START;
        return action;
    }

    static const SentenceActions<Action>& Actions()
    {
        static const SentenceActions<Action> actions(ActionOf, CapitalActionOf);
        return actions;
    }

    const SentenceActions<Action>& actions;
};

// Latin to Cyrillic: each code unit writes its letter alone. The state says
// which letter, just written alone, may open a pair (one bit for each), and
// whether it was a capital; a letter that may close the pair reads its
// opener's bit and takes the opener's place on the slow path.
template <typename Read>
class LatinToUsyPass {
public:
    struct Action {
        wchar_t alone;
        uint8_t reads;
        uint8_t next;
        PairCloser closer;
        uint8_t padding[3];  // eight bytes, for a look-up by one scaled index

        wchar_t* Write(wchar_t* out, uint8_t) const
        {
            *out = alone;
            return out + 1;
        }
    };
    static_assert(sizeof(Action) == 8, "one load per character");

    LatinToUsyPass() : common(&Actions()[0]) {}

    const Action* Common() const { return common; }

    void Write(const wchar_t* source, wchar_t* destination) const
    {
        RunLetterPass(*this, LetterCursor{source, destination, SLOW});
    }

    // Mostly a letter that closes the pair the letter just written opens: it
    // takes the opener's place, in the opener's case; ng not when the g
    // opens gh.
    LetterCursor Slow(LetterCursor at, const Action& action) const
    {
        if (__builtin_expect(action.reads & at.state & SLOW, 0)) return Rare(at);
        const int opener = OPENS_C + __builtin_ctz(at.state & ~(OPENER_CAPITAL | SLOW));
        const uint8_t row = PAIR_OF[opener][action.closer];
        if (row == NG_ROW && common[static_cast<unsigned short>(at.p[1])].closer == CLOSES_H)
            return {at.p + 1, action.Write(at.out, at.state), action.next};
        at.out[-1] = InCase(PAIR_ROWS[row], at.state & OPENER_CAPITAL);
        return {at.p + 1, at.out, SLOW};
    }

private:
    static constexpr uint8_t OPENER_CAPITAL = 0x40, SLOW = 0x80;

    static constexpr uint8_t OpenerBit(int opener) { return opener == OPENS_NOTHING ? 0 : 1u << (opener - 1); }

    // The NUL, and the tags, which are copied as they stand: no pair reaches
    // across one.
    __attribute__((noinline)) LetterCursor Rare(LetterCursor at) const
    {
        if (*at.p == 0) return {nullptr, at.out, 0};
        const wchar_t* next = *at.p == L'<' ? CopyTag(at.p, at.out) : (*at.out++ = *at.p, at.p + 1);
        return {next, at.out, SLOW};
    }

    static Action ActionOf(wchar_t ch)
    {
        const LatinReading reading = LatinReadingOf<Read>(ch);
        uint8_t reads = ch == 0 || reading.tagBracket ? SLOW : 0;
        for (int opener = OPENS_C; opener < OPENER_COUNT; ++opener)
            if (PAIR_OF[opener][reading.closer]) reads |= OpenerBit(opener);
        const uint8_t next = OpenerBit(reading.opener) | (reading.capital ? OPENER_CAPITAL : 0) | SLOW;
        return {reading.alone, reads, next, reading.closer, {}};
    }

    static const CodeUnitTable<Action>& Actions()
    {
        static const CodeUnitTable<Action> actions(ActionOf);
        return actions;
    }

    const Action* const common;
};

// Cyrillic to Latin: each code unit writes its spelling; only the NUL and
// the tags, which are copied as they stand, leave the loop.
template <typename Output>
class UsyToLatinPass {
public:
    using Action = SpellingAction;

    UsyToLatinPass() : common(&Actions()[0]) {}

    const Action* Common() const { return common; }

    void Write(const wchar_t* source, wchar_t* destination) const
    {
        RunLetterPass(*this, LetterCursor{source, destination, SLOW});
    }

    __attribute__((noinline)) LetterCursor Slow(LetterCursor at, const Action&) const
    {
        if (*at.p == 0) return {nullptr, at.out, 0};
        const wchar_t* next = *at.p == L'<' ? CopyTag(at.p, at.out) : (*at.out++ = *at.p, at.p + 1);
        return {next, at.out, SLOW};
    }

private:
    static constexpr uint8_t SLOW = 0x80;

    static Action ActionOf(wchar_t ch)
    {
        const Spelling spelling = LatinSpellingOf<Output>(ch);
        const uint8_t reads = ch == 0 || IsTagBracket(ch) ? SLOW : 0;
        return {{spelling.text[0], spelling.text[1]}, spelling.length, reads, SLOW};
    }

    static const CodeUnitTable<Action>& Actions()
    {
        static const CodeUnitTable<Action> actions(ActionOf);
        return actions;
    }

    const Action* const common;
};

// Cyrillic to Arabic: each code unit writes its spelling, a vowel at a word's
// start on a hamza. The state: the last character leaves the next at a word's
// start; н was just written, and a г after it makes ڭ with it; and SLOW,
// always set, which the NUL and the tag brackets read. A character that
// leaves the next at a word's start writes no more than one character, and a
// hamza after it: the vowel that follows keeps the hamza, anything else
// writes over it.
class UsyToUeyPass {
public:
    struct Action {
        wchar_t text[2];
        uint8_t length;
        uint8_t reads;
        uint8_t next;
        uint8_t hamzaWhen;  // WORD_START for a vowel that takes a hamza there

        // Both letters are written, as SpellingAction does.
        wchar_t* Write(wchar_t* out, uint8_t state) const
        {
            out += hamzaWhen & state;
            std::memcpy(out, text, sizeof text);
            return out + length;
        }
    };
    static_assert(sizeof(Action) == 8, "one load per character");

    UsyToUeyPass() : common(&Actions()[0]) {}

    const Action* Common() const { return common; }

    void Write(const wchar_t* source, wchar_t* destination) const
    {
        *destination = HAMZA;
        RunLetterPass(*this, LetterCursor{source, destination, WORD_START | SLOW});
    }

    __attribute__((noinline)) LetterCursor Slow(LetterCursor at, const Action&) const
    {
        if (*at.p == 0) return {nullptr, at.out, 0};
        if (IsTagBracket(*at.p)) {
            // Tags are copied as they stand, and leave the next character at
            // a word's start.
            const wchar_t* next = *at.p == L'<' ? CopyTag(at.p, at.out) : (*at.out++ = *at.p, at.p + 1);
            *at.out = HAMZA;
            return {next, at.out, WORD_START | SLOW};
        }
        // н + г is ڭ, in the place of the н just written.
        at.out[-1] = LETTER_FORMS[20].base;
        return {at.p + 1, at.out, SLOW};
    }

private:
    static constexpr uint8_t WORD_START = 1, AFTER_N = 2, SLOW = 0x80;

    static Action ActionOf(wchar_t ch)
    {
        const ArabicSpelling arabic = ArabicSpellingOf(ch);
        uint8_t reads = ch == 0 || IsTagBracket(ch) ? SLOW : 0;
        uint8_t next = SLOW;
        if (IsCyrillicG(ch)) reads |= AFTER_N;
        if (!arabic.inWord) next |= WORD_START;
        if (arabic.cyrillicN) next |= AFTER_N;
        Action action{{arabic.spelling.text[0], arabic.spelling.text[1]},
                      arabic.spelling.length,
                      reads,
                      next,
                      static_cast<uint8_t>(arabic.vowel ? WORD_START : 0)};
        if (!arabic.inWord) action.text[action.length] = HAMZA;
        return action;
    }

    static const CodeUnitTable<Action>& Actions()
    {
        static const CodeUnitTable<Action> actions(ActionOf);
        return actions;
    }

    const Action* const common;
};

}  // namespace

void UeyToUsy(const wchar_t* source, wchar_t* destination) { UeyToUsyPass().Write(source, destination); }

void UsyToUey(const wchar_t* source, wchar_t* destination) { UsyToUeyPass().Write(source, destination); }

void UlyToUsy(const wchar_t* source, wchar_t* destination) { LatinToUsyPass<ReadUly>().Write(source, destination); }

void UmyToUsy(const wchar_t* source, wchar_t* destination) { LatinToUsyPass<ReadUmy>().Write(source, destination); }

void UsyToUly(const wchar_t* source, wchar_t* destination) { UsyToLatinPass<UlyOutput>().Write(source, destination); }

void UsyToUmy(const wchar_t* source, wchar_t* destination) { UsyToLatinPass<UmyOutput>().Write(source, destination); }
