#include "textcore/cyrillic.h"

#include <array>
#include <cstdint>

#include "textcore/code_unit_table.h"
#include "textcore/cyrillic_letters.h"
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

template <typename Read>
void LatinToUsy(const wchar_t* source, wchar_t* out)
{
    static const CodeUnitTable<LatinReading> readings(LatinReadingOf<Read>);
    TagDepth tags;
    const wchar_t* p = source;
    while (*p) {
        const LatinReading& first = readings[*p];
        if (first.tagBracket || tags.Inside()) {
            tags.Skips(*p);
            *out++ = *p++;
            continue;
        }
        // The pair, if the next letter closes what this one opens; ng not
        // when the g opens gh. The third character is read only when the
        // second is not the NUL.
        uint8_t row = PAIR_OF[first.opener][readings[p[1]].closer];
        const wchar_t third = p[1 + (p[1] != 0)];
        if (row == NG_ROW && readings[third].closer == CLOSES_H) row = 0;
        *out++ = row ? InCase(PAIR_ROWS[row], first.capital) : first.alone;
        p += 1 + (row != 0);
    }
    *out = 0;
}

// ---------------------------------------------------------------------------
// Cyrillic to Latin and Arabic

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

template <typename Output>
void UsyToLatin(const wchar_t* source, wchar_t* out)
{
    static const CodeUnitTable<Spelling> spellings(LatinSpellingOf<Output>);
    TagDepth tags;
    for (const wchar_t* p = source; *p; ++p) {
        const wchar_t ch = *p;
        if (tags.Skips(ch)) {
            *out++ = ch;
            continue;
        }
        // The second is written even when there is none; the next character
        // or the NUL overwrites it. There is room: the text so far holds at
        // most two characters per source character.
        const Spelling& spelling = spellings[ch];
        out[0] = spelling.text[0];
        out[1] = spelling.text[1];
        out += spelling.length;
    }
    *out = 0;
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

void UeyToUsy(const wchar_t* source, wchar_t* destination)
{
    static const CodeUnitTable<wchar_t> usyOf([](wchar_t c) { return IsUyghurChar(c) ? UeyToUsyChar(c) : c; });
    wchar_t* out = destination;
    TagDepth tags;
    const wchar_t* p = source;
    while (*p) {
        const wchar_t ch = *p++;
        if (tags.Skips(ch)) {
            *out++ = ch;
            continue;
        }
        const wchar_t usy = usyOf[ch];
        if (usy == CYRILLIC_SHORT_I) {
            // й takes the next character with it at once, whatever it is:
            // й + а is я, й + у is ю. The pair is consumed whole.
            if (*p == 0) {
                *out++ = usy;
                break;
            }
            const wchar_t next = UeyToUsyChar(*p++);
            if (next == CYRILLIC_A) {
                *out++ = CYRILLIC_YA;
            } else if (next == CYRILLIC_U) {
                *out++ = CYRILLIC_YU;
            } else {
                *out++ = usy;
                if (next != HAMZA) *out++ = next;
            }
            continue;
        }
        // The Cyrillic text has no hamza: written, but not kept.
        *out = usy;
        out += usy != HAMZA;
    }
    *out = 0;
    CapitaliseSentences(destination, UsyToUpper);
}

void UsyToUey(const wchar_t* source, wchar_t* destination)
{
    static const CodeUnitTable<ArabicSpelling> spellings(ArabicSpellingOf);
    wchar_t* out = destination;
    TagDepth tags;
    bool inWord = false;  // after a character that gave Arabic letters
    for (const wchar_t* p = source; *p; ++p) {
        const wchar_t ch = *p;
        if (tags.Skips(ch)) {
            *out++ = ch;
            inWord = false;
            continue;
        }
        const ArabicSpelling& arabic = spellings[ch];
        if (arabic.cyrillicN && IsCyrillicG(p[1])) {
            *out++ = LETTER_FORMS[20].base;  // ڭ
            ++p;
            inWord = true;
            continue;
        }
        // A vowel at a word's start or after a sign is written on a hamza.
        // Written always, kept only then; the letters overwrite it otherwise.
        *out = HAMZA;
        out += arabic.vowel & !inWord;
        out[0] = arabic.spelling.text[0];
        out[1] = arabic.spelling.text[1];
        out += arabic.spelling.length;
        inWord = arabic.inWord;
    }
    *out = 0;
}

void UlyToUsy(const wchar_t* source, wchar_t* destination) { LatinToUsy<ReadUly>(source, destination); }

void UmyToUsy(const wchar_t* source, wchar_t* destination) { LatinToUsy<ReadUmy>(source, destination); }

void UsyToUly(const wchar_t* source, wchar_t* destination) { UsyToLatin<UlyOutput>(source, destination); }

void UsyToUmy(const wchar_t* source, wchar_t* destination) { UsyToLatin<UmyOutput>(source, destination); }
