#include "textcore/cyrillic.h"

#include <array>
#include <cstdint>

#include "textcore/code_unit_table.h"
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

const LatinToCyrillic* FindPair(const LatinToCyrillic* rows, size_t count, wchar_t latin)
{
    for (size_t i = 0; i < count; ++i)
        if (rows[i].latin == latin) return &rows[i];
    return nullptr;
}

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

template <typename Read>
void LatinToUsy(const wchar_t* source, wchar_t* out, Read read)
{
    static const CodeUnitTable<wchar_t> lowerOf(UlyToLower);
    TagDepth tags;
    const wchar_t* p = source;
    while (*p) {
        const wchar_t ch = *p;
        if (Read::SKIPS_TAGS && tags.Skips(ch)) {
            *out++ = *p++;
            continue;
        }
        const wchar_t latin = read(ch);
        if (latin == 0) {
            *out++ = *p++;
            continue;
        }
        const wchar_t small = lowerOf[latin];
        const bool capital = small != latin;
        const wchar_t next = lowerOf[read(p[1])];

        // c, g, s, z + h.
        if (next == L'h') {
            if (const LatinToCyrillic* row = FindPair(H_DIGRAPHS, 4, small)) {
                *out++ = InCase(*row, capital);
                p += 2;
                continue;
            }
        }
        // n + g, unless the g opens gh.
        if (small == L'n' && next == L'g') {
            const wchar_t afterG = lowerOf[read(p[2])];
            if (afterG != L'h') {
                *out++ = InCase(NG, capital);
                p += 2;
                continue;
            }
        }
        // y + a, u, o.
        if (small == L'y') {
            if (const LatinToCyrillic* row = FindPair(Y_PAIRS, 3, next)) {
                *out++ = InCase(*row, capital);
                p += 2;
                continue;
            }
        }
        // One letter, the apostrophe as the hard sign, or the character itself.
        if (small < 256 && LATIN_TO_USY_LOOKUP[small])
            *out++ = InCase(LATIN_TO_USY[LATIN_TO_USY_LOOKUP[small] - 1], capital);
        else if (latin == RIGHT_QUOTE)
            *out++ = CYRILLIC_HARD_SIGN;
        else
            *out++ = latin;
        ++p;
    }
    *out = 0;
}

// ---------------------------------------------------------------------------
// Cyrillic to Latin and Arabic

enum class ArabicKind : uint8_t {
    LETTERS,  // written as one or two Arabic letters
    COPIED,   // no Arabic letter: the character itself
    DROPPED,  // the soft and hard signs
};

struct CyrillicLetter {
    wchar_t capital, small;  // capital 0: the letter has no capital of its own here
    wchar_t latin[3];        // small ULY spelling; empty: dropped
    ArabicKind kind;
    wchar_t arabic[2];       // one or two Arabic letters
    bool vowel;              // written on a hamza at a word's start
};
constexpr CyrillicLetter CYRILLIC_LETTERS[] = {
    {0x0410, 0x0430, L"a", ArabicKind::LETTERS, {0x0627}, true},           // А
    {0x04D8, 0x04D9, L"e", ArabicKind::LETTERS, {0x06D5}, true},           // Ә
    {0x018F, 0x0259, L"e", ArabicKind::COPIED, {}, false},                  // Ə (Latin schwa)
    {0x0411, 0x0431, L"b", ArabicKind::LETTERS, {0x0628}, false},          // Б
    {0x0412, 0x0432, L"w", ArabicKind::LETTERS, {0x06CB}, false},          // В
    {0x0413, 0x0433, L"g", ArabicKind::LETTERS, {0x06AF}, false},          // Г
    {0x0492, 0x0493, L"gh", ArabicKind::LETTERS, {0x063A}, false},         // Ғ
    {0x0414, 0x0434, L"d", ArabicKind::LETTERS, {0x062F}, false},          // Д
    {0x0415, 0x0435, L"\u00E9", ArabicKind::LETTERS, {0x06D0}, true},      // Е
    {0x042D, 0x044D, L"\u00E9", ArabicKind::LETTERS, {0x06D0}, true},      // Э
    {0x0401, 0x0451, L"yo", ArabicKind::LETTERS, {0x064A, 0x0648}, false}, // Ё
    {0x0416, 0x0436, L"zh", ArabicKind::LETTERS, {0x0698}, false},         // Ж
    {0x0496, 0x0497, L"j", ArabicKind::LETTERS, {0x062C}, false},          // Җ
    {0x0417, 0x0437, L"z", ArabicKind::LETTERS, {0x0632}, false},          // З
    {0x0418, 0x0438, L"i", ArabicKind::LETTERS, {0x0649}, true},           // И
    {0x0406, 0x0456, L"i", ArabicKind::LETTERS, {0x0649}, false},          // І
    {0x042B, 0x044B, L"i", ArabicKind::LETTERS, {0x0649}, false},          // Ы
    {0x0419, 0x0439, L"y", ArabicKind::LETTERS, {0x064A}, false},          // Й
    {0x041A, 0x043A, L"k", ArabicKind::LETTERS, {0x0643}, false},          // К
    {0x049A, 0x049B, L"q", ArabicKind::LETTERS, {0x0642}, false},          // Қ
    {0x041B, 0x043B, L"l", ArabicKind::LETTERS, {0x0644}, false},          // Л
    {0x041C, 0x043C, L"m", ArabicKind::LETTERS, {0x0645}, false},          // М
    {0x041D, 0x043D, L"n", ArabicKind::LETTERS, {0x0646}, false},          // Н
    {0x04A2, 0x04A3, L"ng", ArabicKind::LETTERS, {0x06AD}, false},         // Ң
    {0x041E, 0x043E, L"o", ArabicKind::LETTERS, {0x0648}, true},           // О
    {0x04E8, 0x04E9, L"\u00F6", ArabicKind::LETTERS, {0x06C6}, true},      // Ө
    {0x040E, 0x045E, L"\u00F6", ArabicKind::LETTERS, {0x06C6}, true},      // Ў
    {0x041F, 0x043F, L"p", ArabicKind::LETTERS, {0x067E}, false},          // П
    {0x0420, 0x0440, L"r", ArabicKind::LETTERS, {0x0631}, false},          // Р
    {0x0421, 0x0441, L"s", ArabicKind::LETTERS, {0x0633}, false},          // С
    {0x0426, 0x0446, L"s", ArabicKind::LETTERS, {0x0633}, false},          // Ц
    {0x0422, 0x0442, L"t", ArabicKind::LETTERS, {0x062A}, false},          // Т
    {0x0423, 0x0443, L"u", ArabicKind::LETTERS, {0x06C7}, true},           // У
    {0x04B0, 0x04B1, L"u", ArabicKind::LETTERS, {0x06C7}, false},          // Ұ
    {0x04AE, 0x04AF, L"\u00FC", ArabicKind::LETTERS, {0x06C8}, true},      // Ү
    {0x0424, 0x0444, L"f", ArabicKind::LETTERS, {0x0641}, false},          // Ф
    {0x0425, 0x0445, L"x", ArabicKind::LETTERS, {0x062E}, false},          // Х
    {0x04BA, 0x04BB, L"h", ArabicKind::LETTERS, {0x06BE}, false},          // Һ
    {0x04B2, 0x04B3, L"h", ArabicKind::LETTERS, {0x06BE}, false},          // Ҳ
    {0x0427, 0x0447, L"ch", ArabicKind::LETTERS, {0x0686}, false},         // Ч
    {0x0428, 0x0448, L"sh", ArabicKind::LETTERS, {0x0634}, false},         // Ш
    {0x042E, 0x044E, L"yu", ArabicKind::LETTERS, {0x064A, 0x06C7}, false}, // Ю
    {0x042F, 0x044F, L"ya", ArabicKind::LETTERS, {0x064A, 0x0627}, false}, // Я
    {0, 0x044A, L"\u2019", ArabicKind::DROPPED, {}, false},                 // ъ (Ъ is copied)
    {0x042C, 0x044C, L"", ArabicKind::DROPPED, {}, false},                  // Ь
};
constexpr size_t CYRILLIC_LETTER_COUNT = sizeof(CYRILLIC_LETTERS) / sizeof(CYRILLIC_LETTERS[0]);

// Lookup of CYRILLIC_LETTERS by code unit in U+0400..U+04FF: the row plus one, 0 for none.
constexpr wchar_t CYRILLIC_FIRST = 0x0400, CYRILLIC_LAST = 0x04FF;
constexpr auto CYRILLIC_LOOKUP = [] {
    std::array<uint8_t, CYRILLIC_LAST - CYRILLIC_FIRST + 1> table{};
    for (size_t row = 0; row < CYRILLIC_LETTER_COUNT; ++row)
        for (wchar_t ch : {CYRILLIC_LETTERS[row].capital, CYRILLIC_LETTERS[row].small})
            if (ch >= CYRILLIC_FIRST && ch <= CYRILLIC_LAST) table[ch - CYRILLIC_FIRST] = static_cast<uint8_t>(row + 1);
    return table;
}();
constexpr const CyrillicLetter& SCHWA = CYRILLIC_LETTERS[2];

const CyrillicLetter* FindCyrillicLetter(wchar_t ch)
{
    if (ch >= CYRILLIC_FIRST && ch <= CYRILLIC_LAST) {
        const int row = CYRILLIC_LOOKUP[ch - CYRILLIC_FIRST];
        return row ? &CYRILLIC_LETTERS[row - 1] : nullptr;
    }
    if (ch == SCHWA.capital || ch == SCHWA.small) return &SCHWA;
    return nullptr;
}

bool IsCyrillicN(wchar_t ch) { return ch == 0x041D || ch == 0x043D; }
bool IsCyrillicG(wchar_t ch) { return ch == 0x0413 || ch == 0x0433; }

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

template <typename Output>
void UsyToLatin(const wchar_t* source, wchar_t* out)
{
    TagDepth tags;
    for (const wchar_t* p = source; *p; ++p) {
        const wchar_t ch = *p;
        if (tags.Skips(ch)) {
            *out++ = ch;
            continue;
        }
        const CyrillicLetter* letter = FindCyrillicLetter(ch);
        if (!letter) {
            *out++ = Output::Sign(ch);
            continue;
        }
        // A capital gives a capital first letter only: Ч gives Ch.
        const wchar_t first = ch == letter->capital ? UlyToUpper(letter->latin[0]) : letter->latin[0];
        // The second is written even when there is none, so that the loop does
        // not branch on the length; the next character or the NUL overwrites it.
        // There is room: the text so far holds at most two characters per source character.
        out[0] = Output::Letter(first);
        out[1] = Output::Letter(letter->latin[1]);
        out += (letter->latin[0] != 0) + (letter->latin[1] != 0);
    }
    *out = 0;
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
        // The Cyrillic text has no hamza.
        if (usy != HAMZA) *out++ = usy;
    }
    *out = 0;
    CapitaliseSentences(destination, UsyToUpper);
}

void UsyToUey(const wchar_t* source, wchar_t* destination)
{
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
        if (IsCyrillicN(ch) && IsCyrillicG(p[1])) {
            *out++ = LETTER_FORMS[20].base;  // ڭ
            ++p;
            inWord = true;
            continue;
        }
        if (ch == RIGHT_QUOTE) {
            *out++ = HAMZA;
            inWord = true;
            continue;
        }
        const CyrillicLetter* letter = FindCyrillicLetter(ch);
        if (letter && letter->kind == ArabicKind::LETTERS) {
            // A vowel at a word's start or after a sign is written on a hamza.
            if (letter->vowel && !inWord) *out++ = HAMZA;
            for (wchar_t arabic : letter->arabic)
                if (arabic) *out++ = arabic;
            inWord = true;
            continue;
        }
        if (!letter || letter->kind == ArabicKind::COPIED) {
            const wchar_t sign = ArabicSignOf(ch);
            *out++ = sign ? sign : ch;
        }
        inWord = false;
    }
    *out = 0;
}

void UlyToUsy(const wchar_t* source, wchar_t* destination) { LatinToUsy(source, destination, ReadUly{}); }

void UmyToUsy(const wchar_t* source, wchar_t* destination) { LatinToUsy(source, destination, ReadUmy{}); }

void UsyToUly(const wchar_t* source, wchar_t* destination) { UsyToLatin<UlyOutput>(source, destination); }

void UsyToUmy(const wchar_t* source, wchar_t* destination) { UsyToLatin<UmyOutput>(source, destination); }
