#include "textcore/letters.h"
#include "textcore/sentence_capitals.h"
#include "textcore/tag_depth.h"
#include "textcore/uly_letter_table.h"

namespace {

constexpr wchar_t SEPARATOR = 0x2019;  // right single quotation mark
constexpr int LETTER_HAMZA = 0, LETTER_CH = 7, LETTER_Z = 11, LETTER_ZH = 12, LETTER_S = 13;
constexpr int LETTER_SH = 14, LETTER_GH = 15, LETTER_G = 19, LETTER_NG = 20, LETTER_N = 23;
constexpr int LETTER_H = 24, LAM_ALEF = 33;

// The Latin sign for an Arabic one, in ULY and in UMY; 0 when the character is none.
struct SignRow {
    wchar_t arabic, uly, umy;
};
constexpr SignRow SIGNS[] = {
    {0x061F, L'?', 0xE03F},
    {0x060C, L',', 0xE02C},
    {0x061B, L';', 0xE03B},
    {0x0640, L'-', 0x0640},  // the tatweel stays a tatweel in UMY
};

// ULY and UMY differ only in where letters land and in the tag handling.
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

// The letter pass shared by ULY and UMY. The armed letter remembers a z, s or
// n just written, whose next letter would otherwise read back as a digraph;
// afterG does the same for a g (of g or ng) before h, which would read back as gh.
template <typename Output>
void WriteLatinLetters(const UlyLetterTable::Pair* pairs, const wchar_t* source, wchar_t* out)
{
    const auto letter = [pairs](int index) { return Output::Letter(pairs[index].lower); };
    TagDepth tags;
    int armed = -1;
    bool afterG = false;

    for (const wchar_t* p = source; *p; ++p) {
        const wchar_t ch = *p;

        // Tags are copied and leave the armed letter as it was.
        if (Output::SKIPS_TAGS && tags.Skips(ch)) {
            *out++ = ch;
            continue;
        }

        switch (const int index = GetLetterIndex(ch)) {
        case -1: {
            wchar_t written = ch;
            for (const SignRow& row : SIGNS)
                if (row.arabic == ch) written = Output::Sign(row);
            *out++ = written;
            armed = -1;
            afterG = false;
            break;
        }
        case LETTER_HAMZA:
            // Only a hamza inside a word is heard; at either end of the text
            // or after a non-letter it is the silent carrier of a vowel.
            if (p != source && p[1] != 0 && GetLetterIndex(p[-1]) >= 0) *out++ = SEPARATOR;
            break;
        case LETTER_CH:
            *out++ = Output::Letter(L'c');
            *out++ = letter(LETTER_H);
            afterG = false;
            break;
        case LETTER_ZH:
            *out++ = letter(LETTER_Z);
            *out++ = letter(LETTER_H);
            afterG = false;
            break;
        case LETTER_SH:
            *out++ = letter(LETTER_S);
            *out++ = letter(LETTER_H);
            afterG = false;
            break;
        case LETTER_NG:
            *out++ = letter(LETTER_N);
            *out++ = letter(LETTER_G);
            afterG = true;
            break;
        case LETTER_GH:
            if (armed == LETTER_N) *out++ = SEPARATOR;
            *out++ = letter(LETTER_G);
            *out++ = letter(LETTER_H);
            armed = -1;
            afterG = false;
            break;
        case LETTER_G:
            if (armed == LETTER_N) *out++ = SEPARATOR;
            *out++ = letter(LETTER_G);
            armed = -1;
            afterG = true;
            break;
        case LETTER_H:
            if (armed == LETTER_Z || armed == LETTER_S || afterG) *out++ = SEPARATOR;
            *out++ = letter(LETTER_H);
            armed = -1;
            afterG = false;
            break;
        case LAM_ALEF:
            *out++ = ch;
            armed = -1;
            afterG = false;
            break;
        default:
            *out++ = letter(index);
            armed = (index == LETTER_Z || index == LETTER_S || index == LETTER_N) ? index : -1;
            afterG = false;
            break;
        }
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
