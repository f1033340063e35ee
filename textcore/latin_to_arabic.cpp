#include "textcore/latin_to_arabic.h"

#include <cstdint>

#include "textcore/code_unit_table.h"
#include "textcore/letters.h"
#include "textcore/shaping_table.h"
#include "textcore/tag_depth.h"
#include "textcore/uyghur_punctuation.h"

namespace {

constexpr wchar_t HAMZA = 0x0626;
constexpr wchar_t RIGHT_QUOTE = 0x2019;
constexpr wchar_t SOFT_BREAK = 0x008D;

// Letter indexes that the word engine holds back, because the next letter
// may join them into a digraph (c, g, n, s, z) or an apostrophe may turn out
// to be a hamza (0).
constexpr int PENDING_NONE = -1;
constexpr int PENDING_APOSTROPHE = 0;
constexpr int LETTER_CH = 7, LETTER_Z = 11, LETTER_ZH = 12, LETTER_S = 13, LETTER_SH = 14;
constexpr int LETTER_GH = 15, LETTER_G = 19, LETTER_NG = 20, LETTER_N = 23, LETTER_H = 24;

wchar_t ArabicLetter(int letterIndex) { return LETTER_FORMS[letterIndex].base; }

bool IsApostrophe(wchar_t ch) { return ch == L'\'' || ch == RIGHT_QUOTE; }

// The letter that h makes of a pending c, g, s or z; -1 when they stay apart.
int DigraphWithH(int pending)
{
    switch (pending) {
    case LETTER_CH: return LETTER_CH;
    case LETTER_G: return LETTER_GH;
    case LETTER_S: return LETTER_SH;
    case LETTER_Z: return LETTER_ZH;
    default: return -1;
    }
}

// What the Latin converters ask of a code unit, looked up at once.
struct LatinClass {
    int8_t letterIndex;  // GetLatinLetterIndex
    bool vowel;          // IsLatinVowel
    bool ulyLetter;      // IsUlyLetter: starts a word run
    bool wordChar;       // continues a word run: a ULY letter, an apostrophe or a full stop
    bool plain;          // a letter that opens no digraph: neither z, s, g nor n
    wchar_t arabic;      // the Arabic letter of letterIndex
};

const CodeUnitTable<LatinClass>& LatinClasses()
{
    static const CodeUnitTable<LatinClass> classes([](wchar_t c) {
        const int index = GetLatinLetterIndex(c);
        const bool opensDigraph = index == LETTER_Z || index == LETTER_S || index == LETTER_G || index == LETTER_N;
        return LatinClass{static_cast<int8_t>(index),
                          IsLatinVowel(c),
                          IsUlyLetter(c),
                          IsUlyLetter(c) || IsApostrophe(c) || c == L'.',
                          index >= 0 && !opensDigraph,
                          index >= 0 ? ArabicLetter(index) : wchar_t(0)};
    });
    return classes;
}

// How the word engine reads a source character: ULY as it stands, UMY moved
// down into ULY (U+2019 stays what it is).
struct ReadUly {
    wchar_t operator()(wchar_t ch) const { return ch; }
};
struct ReadUmy {
    wchar_t operator()(wchar_t ch) const { return IsUmyChar(ch) ? static_cast<wchar_t>(ch - UMY_OFFSET) : ch; }
};

// The letter engine of both text converters. Reading through `read` lets UMY
// runs of any length go through without a working copy.
template <typename Read>
wchar_t* ConvertWord(const wchar_t* source, wchar_t* out, int length, Read read)
{
    const CodeUnitTable<LatinClass>& classes = LatinClasses();
    int pending = PENDING_NONE;
    auto writePending = [&] {
        if (pending != PENDING_NONE) *out++ = ArabicLetter(pending);
        pending = PENDING_NONE;
    };

    bool afterLetter = false;  // the character before has a letter index
    for (int i = 0; i < length; ++i) {
        const wchar_t ch = read(source[i]);
        const LatinClass& latin = classes[ch];
        const int letter = latin.letterIndex;
        const bool opensWord = !afterLetter;
        afterLetter = letter >= 0;

        // The common case first: a letter that opens no digraph, nothing held back.
        if (pending == PENDING_NONE && latin.plain) {
            // A vowel that opens a word or follows a sign inside it is written
            // on a hamza: written always, kept only then.
            *out = HAMZA;
            out += latin.vowel & opensWord;
            *out++ = latin.arabic;
            continue;
        }

        // Not a letter of the table: signs, apostrophes and c.
        if (letter < 0) {
            writePending();
            if (const wchar_t sign = ArabicSignOf(ch))
                *out++ = sign;
            else if (ch == L'c' || ch == L'C')
                pending = LETTER_CH;
            else if (IsApostrophe(ch))
                pending = PENDING_APOSTROPHE;
            else
                *out++ = ch;
            continue;
        }

        // z, s, g and n may open a digraph.
        if (letter == LETTER_Z || letter == LETTER_S || letter == LETTER_G || letter == LETTER_N) {
            if (pending == LETTER_N && letter == LETTER_G) {
                // ngh is n followed by gh, not ng followed by h.
                if (i + 1 < length && classes[read(source[i + 1])].letterIndex == LETTER_H) {
                    *out++ = ArabicLetter(LETTER_N);
                    *out++ = ArabicLetter(LETTER_GH);
                    ++i;
                } else {
                    *out++ = ArabicLetter(LETTER_NG);
                }
                pending = PENDING_NONE;
            } else {
                if (pending == PENDING_APOSTROPHE)
                    pending = PENDING_NONE;  // an apostrophe only keeps the letters apart
                writePending();
                pending = letter;
            }
            continue;
        }

        // Any other letter.
        if (pending == PENDING_APOSTROPHE) {
            if (latin.vowel) *out++ = HAMZA;
            *out++ = ArabicLetter(letter);
            pending = PENDING_NONE;
        } else if (letter == LETTER_H && DigraphWithH(pending) >= 0) {
            *out++ = ArabicLetter(DigraphWithH(pending));
            pending = PENDING_NONE;
        } else {
            writePending();
            *out++ = ArabicLetter(letter);
        }
    }
    writePending();
    *out = 0;
    return out;
}

// The end of a web address: the first blank, line end, tag bracket or NUL.
const wchar_t* UrlRunEnd(const wchar_t* p)
{
    while (*p && *p != L' ' && *p != L'\r' && *p != SOFT_BREAK && *p != L'<' && *p != L'>') ++p;
    return p;
}

// The end of a word: letters, apostrophes and full stops.
const wchar_t* WordRunEnd(const wchar_t* p)
{
    const CodeUnitTable<LatinClass>& classes = LatinClasses();
    while (classes[*p].wordChar) ++p;
    return p;
}

// The end of an entity or placeholder that starts at p ("%" or "&"): printable
// ASCII up to a tag bracket, ending after the first ";".
const wchar_t* EntityRunEnd(const wchar_t* p)
{
    ++p;
    while (*p >= 0x21 && *p <= 0x7E && *p != L'<' && *p != L'>') {
        if (*p++ == L';') break;
    }
    return p;
}

wchar_t* CopyRun(const wchar_t* begin, const wchar_t* end, wchar_t* out)
{
    while (begin != end) *out++ = *begin++;
    return out;
}

// A word or entity run: copied when protected, else converted without its
// trailing apostrophes, which the caller then meets as plain characters.
// Returns where the caller goes on reading.
const wchar_t* ConvertRun(const wchar_t* begin, const wchar_t* end, wchar_t*& out)
{
    const int length = static_cast<int>(end - begin);
    if (IsProtectedWord(begin, length)) {
        out = CopyRun(begin, end, out);
        return end;
    }
    int wordLength = length;
    while (wordLength > 1 && IsApostrophe(begin[wordLength - 1])) --wordLength;
    out = UlyWordToUey(begin, out, wordLength);
    return begin + wordLength;
}

// ASCII folded to lower case; anything beyond ASCII opens no fragment and reads as 0.
unsigned FoldedAscii(wchar_t ch)
{
    const unsigned c = ch < 128 ? ch : 0;
    return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
}

// For each first character of a fragment, the bit set of fragments that begin with it.
constexpr auto FRAGMENTS_BY_FIRST = [] {
    struct Table { uint32_t masks[128]; } table{};
    for (int f = 0; f < PROTECTED_WORD_FRAGMENT_COUNT; ++f)
        table.masks[PROTECTED_WORD_FRAGMENTS[f][0]] |= uint32_t(1) << f;
    return table;
}();

bool FragmentAt(const wchar_t* text, int remaining, const wchar_t* fragment)
{
    for (int i = 0; fragment[i]; ++i)
        if (i >= remaining || FoldedAscii(text[i]) != static_cast<unsigned>(fragment[i])) return false;
    return true;
}

// The first two characters of each fragment, folded, as bits by
// first * 128 + second; a fragment of one character ("@") marks every second.
constexpr auto FRAGMENT_OPENINGS = [] {
    struct Table { uint64_t bits[128 * 128 / 64]; } table{};
    for (const wchar_t* fragment : PROTECTED_WORD_FRAGMENTS)
        for (unsigned second = 0; second < 128; ++second)
            if (!fragment[1] || static_cast<unsigned>(fragment[1]) == second) {
                const unsigned key = fragment[0] * 128 + second;
                table.bits[key / 64] |= uint64_t(1) << (key % 64);
            }
    return table;
}();

bool HoldsProtectedFragment(const wchar_t* text, int length)
{
    unsigned first = FoldedAscii(text[0]);
    for (int i = 0; i < length; ++i) {
        const unsigned second = i + 1 < length ? FoldedAscii(text[i + 1]) : 0;
        const unsigned key = first * 128 + second;
        if (FRAGMENT_OPENINGS.bits[key / 64] >> (key % 64) & 1) {
            for (uint32_t mask = FRAGMENTS_BY_FIRST.masks[first]; mask; mask &= mask - 1) {
                int f = 0;
                while (!(mask & (uint32_t(1) << f))) ++f;
                if (FragmentAt(text + i, length - i, PROTECTED_WORD_FRAGMENTS[f])) return true;
            }
        }
        first = second;
    }
    return false;
}

bool IsUmyRunChar(wchar_t ch) { return IsUmyChar(ch) || ch == RIGHT_QUOTE; }

}  // namespace

wchar_t* UlyWordToUey(const wchar_t* source, wchar_t* destination, int length)
{
    return ConvertWord(source, destination, length, ReadUly{});
}

void UlyToUey(const wchar_t* source, wchar_t* destination)
{
    const CodeUnitTable<LatinClass>& classes = LatinClasses();
    wchar_t* out = destination;
    TagDepth tags;
    const wchar_t* p = source;
    while (*p) {
        const wchar_t ch = *p;

        if (tags.Skips(ch)) {
            *out++ = ch;
            ++p;
            continue;
        }

        if (classes[ch].ulyLetter) {
            // A web address, copied to its end.
            if (StartsWithUrlScheme(p)) {
                const wchar_t* end = UrlRunEnd(p);
                out = CopyRun(p, end, out);
                p = end;
                continue;
            }
            // A word.
            p = ConvertRun(p, WordRunEnd(p), out);
            continue;
        }
        // An entity or a placeholder.
        if (ch == L'%' || ch == L'&') {
            p = ConvertRun(p, EntityRunEnd(p), out);
            continue;
        }

        // Anything else; Latin signs become Arabic ones.
        const wchar_t sign = ArabicSignOf(ch);
        *out++ = sign ? sign : ch;
        ++p;
    }
    *out = 0;
}

int UmyToUey(const wchar_t* source, wchar_t* destination)
{
    wchar_t* out = destination;
    int found = 0;
    const wchar_t* p = source;
    while (*p) {
        if (!IsUmyRunChar(*p)) {
            *out++ = *p++;
            continue;
        }
        const wchar_t* begin = p;
        bool holdsUmy = false;
        for (; IsUmyRunChar(*p); ++p) holdsUmy = holdsUmy || IsUmyChar(*p);
        // Right quotation marks on their own are genuine Latin punctuation.
        if (!holdsUmy) {
            out = CopyRun(begin, p, out);
            continue;
        }
        found = 1;
        out = ConvertWord(begin, out, static_cast<int>(p - begin), ReadUmy{});
    }
    *out = 0;
    return found;
}

int IsProtectedWord(const wchar_t* text, int length)
{
    if (length < 1) return 0;
    if (HoldsProtectedFragment(text, length)) return 1;
    if (text[0] == L'&' && text[length - 1] == L';') return 1;
    if (text[0] == L'%') return 1;
    return 0;
}

int StartsWithUrlScheme(const wchar_t* text)
{
    const auto startsWith = [text](const wchar_t* prefix) {
        for (int i = 0; prefix[i]; ++i)
            if (text[i] != prefix[i]) return false;
        return true;
    };
    return startsWith(L"http") || startsWith(L"ftp") ? 1 : 0;
}
