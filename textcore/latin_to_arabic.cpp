#include "textcore/latin_to_arabic.h"

#include <cstdint>

#include "textcore/code_unit_table.h"
#include "textcore/letters.h"
#include "textcore/shaping_table.h"
#include "textcore/tag_depth.h"
#include "textcore/uyghur_punctuation.h"

// The word engine never holds a letter back: what a character writes depends
// only on the character before it and the one after it, so one table, indexed
// by the codes of the three, says what to write. Of a digraph (s h, n g) the
// first letter writes the Arabic letter and the second nothing.
//
// UlyToUey and UmyToUey run the same table over the whole text in one pass.
// The rare cases (tags, entities, apostrophes, right quotation marks) leave
// the fast loop for a slow path, which handles them the long way and hands
// the text back after them. Where three characters open a protected
// fragment, the loop checks the rest of it and copies the word itself.

namespace {

constexpr wchar_t HAMZA = 0x0626;
constexpr wchar_t RIGHT_QUOTE = 0x2019;
constexpr wchar_t SOFT_BREAK = 0x008D;

bool IsApostrophe(wchar_t ch) { return ch == L'\'' || ch == RIGHT_QUOTE; }

wchar_t ArabicLetter(int letterIndex) { return LETTER_FORMS[letterIndex].base; }

// ---------------------------------------------------------------------------
// Letter codes: 32 values, so that three of them make a 15-bit table index.
// The ASCII letters other than v have codes of their own, because protected
// fragments are spelled in them; v and the Common Turkic letters share one
// code and take their Arabic letter from the code unit itself.

constexpr int CODE_BITS = 5;
constexpr int CODE_COUNT = 1 << CODE_BITS;
constexpr uint8_t CODE_OTHER = 0;   // no letter: written as it maps
constexpr uint8_t CODE_LETTER = 1;  // a plain consonant written as it maps
constexpr uint8_t CODE_FIRST_ASCII = 2;
constexpr uint8_t CODE_E_ACUTE = 27, CODE_O_UMLAUT = 28, CODE_U_UMLAUT = 29;
constexpr uint8_t CODE_FULL_STOP = 30;
constexpr uint8_t CODE_APOSTROPHE = 31;

// The code of a small ASCII letter: a..u, then w..z without v.
constexpr uint8_t AsciiCode(wchar_t small)
{
    return small == L'v' ? CODE_LETTER
                         : static_cast<uint8_t>(CODE_FIRST_ASCII + (small - L'a') - (small > L'v' ? 1 : 0));
}

// The code of a character inside a word.
constexpr uint8_t WordCode(wchar_t ch)
{
    if (ch == L'\'' || ch == RIGHT_QUOTE) return CODE_APOSTROPHE;
    if (ch == L'.') return CODE_FULL_STOP;
    if (ch >= L'a' && ch <= L'z') return AsciiCode(ch);
    if (ch >= L'A' && ch <= L'Z') return AsciiCode(static_cast<wchar_t>(ch + 0x20));
    if (ch == 0x00E9 || ch == 0x00C9) return CODE_E_ACUTE;
    if (ch == 0x00F6 || ch == 0x00D6) return CODE_O_UMLAUT;
    if (ch == 0x00FC || ch == 0x00DC) return CODE_U_UMLAUT;
    const uint16_t offset = static_cast<uint16_t>(ch - L'A');
    return offset < LATIN_LETTER_INDEX_SIZE && LATIN_LETTER_INDEX[offset] >= 0 ? CODE_LETTER : CODE_OTHER;
}

// The letter each code stands for.
constexpr wchar_t CODE_LETTERS[CODE_COUNT] = {
    0,    0,    L'a', L'b', L'c', L'd', L'e', L'f', L'g', L'h', L'i',   L'j',   L'k',   L'l', L'm',  L'n',
    L'o', L'p', L'q', L'r', L's', L't', L'u', L'w', L'x', L'y', L'z', 0x00E9, 0x00F6, 0x00FC, L'.', L'\''};

constexpr bool CodesMatchTheirLetters()
{
    for (int code = CODE_FIRST_ASCII; code < CODE_COUNT; ++code)
        if (WordCode(CODE_LETTERS[code]) != code) return false;
    return true;
}
static_assert(CodesMatchTheirLetters(), "CODE_LETTERS lists the letters in the order of their codes");

// What a code does to the characters around it.
enum class Kind : uint8_t { OTHER, CONSONANT, VOWEL, C, S, Z, G, N, H, APOSTROPHE };

struct CodeInfo {
    Kind kind;
    wchar_t arabic;  // what the code writes; 0 where the code unit's own mapping goes
};

constexpr int LETTER_CH = 7, LETTER_ZH = 12, LETTER_SH = 14, LETTER_GH = 15, LETTER_NG = 20, LETTER_N = 23;

CodeInfo InfoOf(uint8_t code)
{
    switch (code) {
    case CODE_OTHER: return {Kind::OTHER, 0};
    case CODE_LETTER: return {Kind::CONSONANT, 0};
    case CODE_FULL_STOP: return {Kind::OTHER, L'.'};
    case CODE_APOSTROPHE: return {Kind::APOSTROPHE, HAMZA};
    default: break;
    }
    const wchar_t ch = CODE_LETTERS[code];
    if (ch == L'c') return {Kind::C, ArabicLetter(LETTER_CH)};
    const wchar_t arabic = ArabicLetter(GetLatinLetterIndex(ch));
    switch (ch) {
    case L's': return {Kind::S, arabic};
    case L'z': return {Kind::Z, arabic};
    case L'g': return {Kind::G, arabic};
    case L'n': return {Kind::N, arabic};
    case L'h': return {Kind::H, arabic};
    default: return {IsLatinVowel(ch) ? Kind::VOWEL : Kind::CONSONANT, arabic};
    }
}

// ---------------------------------------------------------------------------
// Letter actions, one for each (code before, this code, code after).

constexpr int WINDOW_SIZE = CODE_COUNT * CODE_COUNT * CODE_COUNT;

// Where a text loop's fast path stops, before it writes the middle character
// of the window: in ULY text when the next character takes the code of its
// slow characters and at the opening of a protected fragment (which also
// says OPENS_FRAGMENT); in UMY text when the next character takes the code
// of its slow characters.
constexpr uint8_t LEAVES_ULY_TEXT = 1, LEAVES_UMY_TEXT = 2, OPENS_FRAGMENT = 4;

struct LetterAction {
    uint32_t written;  // none, one or two characters, the first in the low half
    uint8_t advance;   // how many of them count
    uint8_t leaves;    // LEAVES_ULY_TEXT, LEAVES_UMY_TEXT, OPENS_FRAGMENT
    uint8_t fragment;  // the protected fragment these three codes open, if any
};

struct Written {
    wchar_t first, second;
    int advance;
};

bool IsLetter(Kind kind) { return kind != Kind::OTHER && kind != Kind::C && kind != Kind::APOSTROPHE; }

// The rules of the word engine for one character, given its neighbours.
Written ActionFor(const CodeInfo& before, const CodeInfo& current, const CodeInfo& after)
{
    const wchar_t letter = current.arabic;
    const bool beforeH = after.kind == Kind::H;
    switch (current.kind) {
    case Kind::OTHER:
    case Kind::CONSONANT:
    case Kind::C:  // ch is c: the h writes nothing
        return {letter, 0, 1};
    case Kind::APOSTROPHE:
        // Before a letter an apostrophe only keeps it apart from the letter
        // before (a vowel writes its own hamza); elsewhere it is a hamza.
        return IsLetter(after.kind) ? Written{0, 0, 0} : Written{letter, 0, 1};
    case Kind::VOWEL:
        // A vowel that opens a word or follows a sign or an apostrophe is
        // written on a hamza.
        if (before.kind == Kind::OTHER || before.kind == Kind::APOSTROPHE) return {HAMZA, letter, 2};
        return {letter, 0, 1};
    case Kind::S: return {beforeH ? ArabicLetter(LETTER_SH) : letter, 0, 1};
    case Kind::Z: return {beforeH ? ArabicLetter(LETTER_ZH) : letter, 0, 1};
    case Kind::N:
        // n g is written by the g.
        return after.kind == Kind::G ? Written{0, 0, 0} : Written{letter, 0, 1};
    case Kind::G:
        // n g h is n followed by gh.
        if (before.kind == Kind::N)
            return beforeH ? Written{ArabicLetter(LETTER_N), ArabicLetter(LETTER_GH), 2}
                           : Written{ArabicLetter(LETTER_NG), 0, 1};
        return {beforeH ? ArabicLetter(LETTER_GH) : letter, 0, 1};
    case Kind::H:
        switch (before.kind) {
        case Kind::C:
        case Kind::S:
        case Kind::Z:
        case Kind::G: return {0, 0, 0};
        default: return {letter, 0, 1};
        }
    }
    return {letter, 0, 1};
}

// The codes of the characters read, the newest in the low bits. Entries shift
// in whole (see Entry); the table index keeps only the last three codes.
uint32_t ShiftIn(uint32_t codes, uint32_t entry) { return codes << CODE_BITS | entry; }

// The table index of a fragment's first three characters, when a ULY word can
// hold the fragment: all of it letters with codes of their own and full stops.
constexpr uint32_t NO_OPENING = ~0u;
constexpr uint32_t FragmentOpening(const wchar_t* fragment)
{
    uint32_t window = 0;
    int length = 0;
    for (; fragment[length]; ++length) {
        const uint8_t code = WordCode(fragment[length]);
        if (code == CODE_OTHER || code == CODE_LETTER || code == CODE_APOSTROPHE) return NO_OPENING;
        if (length < 3) window = window << CODE_BITS | code;
    }
    return length >= 3 ? window : NO_OPENING;
}

// One fragment per opening, so that an opening names its fragment.
constexpr bool FragmentOpeningsDiffer()
{
    for (int f = 0; f < PROTECTED_WORD_FRAGMENT_COUNT; ++f)
        for (int g = f + 1; g < PROTECTED_WORD_FRAGMENT_COUNT; ++g)
            if (FragmentOpening(PROTECTED_WORD_FRAGMENTS[f]) != NO_OPENING &&
                FragmentOpening(PROTECTED_WORD_FRAGMENTS[f]) == FragmentOpening(PROTECTED_WORD_FRAGMENTS[g]))
                return false;
    return true;
}
static_assert(FragmentOpeningsDiffer(), "two protected fragments open alike");

class LetterActions {
public:
    LetterActions()
    {
        CodeInfo infos[CODE_COUNT];
        for (int code = 0; code < CODE_COUNT; ++code) infos[code] = InfoOf(static_cast<uint8_t>(code));
        for (uint32_t window = 0; window < WINDOW_SIZE; ++window) {
            const Written w = ActionFor(infos[window >> (2 * CODE_BITS)], infos[(window >> CODE_BITS) % CODE_COUNT],
                                        infos[window % CODE_COUNT]);
            actions[window] = {uint32_t(w.first) | uint32_t(w.second) << 16, static_cast<uint8_t>(w.advance), 0, 0};
        }
        // The first three characters of each fragment that a ULY word can hold.
        for (uint8_t f = 0; f < PROTECTED_WORD_FRAGMENT_COUNT; ++f) {
            const uint32_t window = FragmentOpening(PROTECTED_WORD_FRAGMENTS[f]);
            if (window == NO_OPENING) continue;
            actions[window].leaves |= LEAVES_ULY_TEXT | OPENS_FRAGMENT;
            actions[window].fragment = f;
        }
        for (uint32_t window = 0; window < WINDOW_SIZE; window += CODE_COUNT) {
            actions[window + CODE_APOSTROPHE].leaves |= LEAVES_ULY_TEXT;
            actions[window + CODE_FULL_STOP].leaves |= LEAVES_UMY_TEXT;
        }
    }

    const LetterAction& operator[](uint32_t codes) const { return actions[codes % WINDOW_SIZE]; }

private:
    LetterAction actions[WINDOW_SIZE];
};

// The fragments' first three characters find them only if every letter in
// them has a code of its own.
constexpr bool FragmentsSpellOnlyCodedLetters()
{
    for (const wchar_t* fragment : PROTECTED_WORD_FRAGMENTS)
        for (int i = 0; fragment[i]; ++i)
            if (fragment[i] == L'v') return false;
    return true;
}
static_assert(FragmentsSpellOnlyCodedLetters(), "v shares its letter code and cannot open a fragment");

// ---------------------------------------------------------------------------
// What a code unit is to one converter, in one 32-bit entry: the code in bits
// 0-4, the UMY flag in bit 15 and, in the high half, the character that
// CODE_OTHER and CODE_LETTER write. Bits 5-14 stay clear, so that an entry
// shifted in whole leaves the earlier codes in the table index intact.

constexpr uint32_t UMY = 1u << 15;

constexpr uint32_t Entry(uint8_t code, wchar_t mapped) { return code | uint32_t(mapped) << 16; }

uint32_t CodeOf(uint32_t entry) { return entry % CODE_COUNT; }

// A character inside a word, as UlyWordToUey reads it.
uint32_t WordEntry(wchar_t ch)
{
    const uint8_t code = WordCode(ch);
    if (code == CODE_LETTER) return Entry(code, ArabicLetter(GetLatinLetterIndex(ch)));
    if (code != CODE_OTHER) return Entry(code, 0);
    const wchar_t sign = ArabicSignOf(ch);
    return Entry(CODE_OTHER, sign ? sign : ch);
}

// A character of a whole ULY text. Only ULY letters and full stops make words
// here. Tag brackets, entity openers, apostrophes and the NUL go the slow
// way, and take the apostrophe's code to say so.
uint32_t UlyTextEntry(wchar_t ch)
{
    if (ch == 0 || IsTagBracket(ch) || ch == L'%' || ch == L'&' || IsApostrophe(ch)) return Entry(CODE_APOSTROPHE, 0);
    if (IsUlyLetter(ch) || ch == L'.') return WordEntry(ch);
    const wchar_t sign = ArabicSignOf(ch);
    return Entry(CODE_OTHER, sign ? sign : ch);
}

// A character of a text holding UMY: UMY characters read as the ULY ones they
// stand for, everything else is copied. Right quotation marks and the NUL go
// the slow way under the full stop's code, and a UMY full stop, which writes
// itself like any sign, takes CODE_OTHER instead.
uint32_t UmyTextEntry(wchar_t ch)
{
    if (ch == 0 || ch == RIGHT_QUOTE) return Entry(CODE_FULL_STOP, 0);
    if (!IsUmyChar(ch)) return Entry(CODE_OTHER, ch);
    const wchar_t uly = static_cast<wchar_t>(ch - UMY_OFFSET);
    return (uly == L'.' ? Entry(CODE_OTHER, uly) : WordEntry(uly)) | UMY;
}

struct Tables {
    LetterActions actions;
    CodeUnitTable<uint32_t> word{WordEntry};
    CodeUnitTable<uint32_t> ulyText{UlyTextEntry};
    CodeUnitTable<uint32_t> umyText{UmyTextEntry};
};

const Tables& LatinTables()
{
    static const Tables tables;
    return tables;
}

// Writes what the action says for the character of `entry`. Every action
// stores two characters: one that does not count is overwritten by what
// follows, at the latest by the closing NUL.
inline void Write(const LetterAction& action, uint32_t entry, wchar_t*& out)
{
    const uint32_t written = action.written | entry >> 16;
    out[0] = static_cast<wchar_t>(written);
    out[1] = static_cast<wchar_t>(written >> 16);
    out += action.advance;
}

// ---------------------------------------------------------------------------
// ULY text: the fast loop and the slow path.

// The state of a ULY text's conversion: the next character to write, where
// it goes, and where the fast loop last took the text back from the slow
// path. Output written for the text before `resumed` is final, and the
// character before `resumed` counts as no letter.
struct Cursor {
    const wchar_t* p;
    wchar_t* out;
    const wchar_t* resumed;
};

// The codes before and of the character at p, ready to shift in the next.
uint32_t CodesAt(const CodeUnitTable<uint32_t>& entries, const wchar_t* p, const wchar_t* resumed)
{
    return (p > resumed ? CodeOf(entries[p[-1]]) << CODE_BITS : 0) | CodeOf(entries[*p]);
}

void ResumeAt(Cursor& at, const wchar_t* p)
{
    at.p = p;
    at.resumed = p;
}

bool IsSlow(const Tables& tables, wchar_t ch) { return CodeOf(tables.ulyText[ch]) == CODE_APOSTROPHE; }

// Letters, apostrophes and full stops, which make a word run.
bool IsWordChar(const Tables& tables, wchar_t ch)
{
    const uint32_t code = CodeOf(tables.ulyText[ch]);
    return code == CODE_APOSTROPHE ? IsApostrophe(ch) : code != CODE_OTHER;
}

bool IsWordLetter(const Tables& tables, wchar_t ch)
{
    const uint32_t code = CodeOf(tables.ulyText[ch]);
    return code != CODE_OTHER && code < CODE_FULL_STOP;
}

const wchar_t* WordRunEnd(const Tables& tables, const wchar_t* p)
{
    while (IsWordChar(tables, *p)) ++p;
    return p;
}

// The first of the word characters that end right before p.
const wchar_t* WordCharsBefore(const Tables& tables, const wchar_t* p, const wchar_t* resumed)
{
    while (p > resumed && IsWordChar(tables, p[-1])) --p;
    return p;
}

// How much the fast loop wrote for [from, to), all read since `resumed`.
ptrdiff_t WrittenFor(const Tables& tables, const wchar_t* resumed, const wchar_t* from, const wchar_t* to)
{
    ptrdiff_t written = 0;
    for (const wchar_t* q = from; q < to; ++q)
        written += tables.actions[ShiftIn(CodesAt(tables.ulyText, q, resumed), tables.ulyText[q[1]])].advance;
    return written;
}

// The end of a web address: the first blank, line end, tag bracket or NUL.
const wchar_t* UrlRunEnd(const wchar_t* p)
{
    while (*p && *p != L' ' && *p != L'\r' && *p != SOFT_BREAK && *p != L'<' && *p != L'>') ++p;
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

// One item of a ULY text at tag depth 0 and outside any run: a tag, a web
// address, a word, an entity or one other character. Returns where the next
// item starts.
const wchar_t* ConvertItem(const Tables& tables, const wchar_t* p, wchar_t*& out)
{
    const wchar_t ch = *p;
    if (ch == L'<') return CopyTag(p, out);
    if (IsWordLetter(tables, ch)) {
        if (StartsWithUrlScheme(p)) {
            const wchar_t* end = UrlRunEnd(p);
            out = CopyRun(p, end, out);
            return end;
        }
        return ConvertRun(p, WordRunEnd(tables, p), out);
    }
    if (ch == L'%' || ch == L'&') return ConvertRun(p, EntityRunEnd(p), out);
    const wchar_t sign = ArabicSignOf(ch);
    *out++ = sign ? sign : ch;
    return p + 1;
}

// A character that goes the slow way, other than the NUL: a tag bracket or an
// entity opener, taken from there, or an apostrophe, whose whole word is
// taken again from its start.
void TakeSlowCharacter(const Tables& tables, Cursor& at)
{
    const wchar_t* p = IsApostrophe(*at.p) ? WordCharsBefore(tables, at.p, at.resumed) : at.p;
    at.out -= WrittenFor(tables, at.resumed, p, at.p);
    while (p <= at.p) p = ConvertItem(tables, p, at.out);
    ResumeAt(at, p);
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

bool FragmentAt(const wchar_t* text, ptrdiff_t remaining, const wchar_t* fragment)
{
    for (int i = 0; fragment[i]; ++i)
        if (i >= remaining || FoldedAscii(text[i]) != static_cast<unsigned>(fragment[i])) return false;
    return true;
}

// Whether a fragment starts at the text, within the `remaining` characters.
bool FragmentStartsAt(const wchar_t* text, ptrdiff_t remaining)
{
    for (uint32_t mask = FRAGMENTS_BY_FIRST.masks[FoldedAscii(text[0])]; mask; mask &= mask - 1)
        if (FragmentAt(text, remaining, PROTECTED_WORD_FRAGMENTS[__builtin_ctz(mask)])) return true;
    return false;
}

// The fast loop stopped at the middle one of three characters that open
// fragment `f`. When the whole fragment stands there inside the word, the word
// (or the web address it opens) is written again unconverted and the cursor
// moves after it; otherwise nothing changes.
bool TookProtectedRun(const Tables& tables, Cursor& at, int f)
{
    const wchar_t* fragment = at.p - 1;
    // The window's codes are the first three characters, folded. The rest of
    // the fragment holds only word characters: standing here whole, it lies
    // inside the word, and the NUL ends the comparison.
    if (!FragmentAt(fragment + 3, PTRDIFF_MAX, PROTECTED_WORD_FRAGMENTS[f] + 3)) return false;
    // The word opens at its first letter: full stops before it stand alone.
    const wchar_t* word = WordCharsBefore(tables, fragment, at.resumed);
    while (!IsWordLetter(tables, *word)) ++word;
    if (fragment < word) return false;
    wchar_t* out = at.out - WrittenFor(tables, at.resumed, word, at.p);
    const wchar_t* end = word;
    if (StartsWithUrlScheme(word)) {
        for (const wchar_t* urlEnd = UrlRunEnd(word); end != urlEnd;) *out++ = *end++;
    } else {
        while (IsWordChar(tables, *end)) *out++ = *end++;
    }
    at.out = out;
    ResumeAt(at, end);
    return true;
}

// Converts from the cursor, which stands at a character that goes the fast
// way, up to the next character that goes the slow way, and stops there.
// Protected words are copied on the way, without leaving the loop.
void ConvertPlainText(const Tables& tables, Cursor& at)
{
    Cursor c = at;
    uint32_t entry = tables.ulyText[*c.p];
    uint32_t codes = CodesAt(tables.ulyText, c.p, c.resumed);
    // Writes the character of `current` unless the window that `next` completes says stop.
    const auto step = [&](uint32_t current, uint32_t next) {
        codes = ShiftIn(codes, next);
        const LetterAction& action = tables.actions[codes];
        if (action.leaves & LEAVES_ULY_TEXT) return false;
        Write(action, current, c.out);
        return true;
    };
    for (;;) {
        // Four characters a round: the speed of a single one swings with
        // where the loop falls in the instruction cache. Each stop has a
        // label of its own, so the loop keeps no position for them.
        for (;; c.p += 4) {
            const uint32_t second = tables.ulyText[c.p[1]];
            if (!step(entry, second)) goto stoppedAtFirst;
            const uint32_t third = tables.ulyText[c.p[2]];
            if (!step(second, third)) goto stoppedAtSecond;
            const uint32_t fourth = tables.ulyText[c.p[3]];
            if (!step(third, fourth)) goto stoppedAtThird;
            entry = tables.ulyText[c.p[4]];
            if (!step(fourth, entry)) goto stoppedAtFourth;
        }
    stoppedAtFourth:
        ++c.p;
    stoppedAtThird:
        ++c.p;
    stoppedAtSecond:
        ++c.p;
    stoppedAtFirst:
        // Stopped before the character at c.p, whose window is `codes`.
        const LetterAction& action = tables.actions[codes];
        if ((action.leaves & OPENS_FRAGMENT) && TookProtectedRun(tables, c, action.fragment)) {
            codes = CodeOf(tables.ulyText[*c.p]);
        } else {
            Write(action, tables.ulyText[*c.p], c.out);
            ++c.p;
        }
        if (IsSlow(tables, *c.p)) break;
        entry = tables.ulyText[*c.p];
    }
    at = c;
}

// ---------------------------------------------------------------------------
// Protected fragments, searched the long way (IsProtectedWord).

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
        if (FRAGMENT_OPENINGS.bits[key / 64] >> (key % 64) & 1 && FragmentStartsAt(text + i, length - i)) return true;
        first = second;
    }
    return false;
}

}  // namespace

wchar_t* UlyWordToUey(const wchar_t* source, wchar_t* destination, int length)
{
    const Tables& tables = LatinTables();
    wchar_t* out = destination;
    if (length > 0) {
        uint32_t entry = tables.word[source[0]], codes = CodeOf(entry);
        for (int i = 1; i < length; ++i) {
            const uint32_t next = tables.word[source[i]];
            codes = ShiftIn(codes, next);
            Write(tables.actions[codes], entry, out);
            entry = next;
        }
        // Nothing follows the last character.
        Write(tables.actions[ShiftIn(codes, CODE_OTHER)], entry, out);
    }
    *out = 0;
    return out;
}

void UlyToUey(const wchar_t* source, wchar_t* destination)
{
    const Tables& tables = LatinTables();
    Cursor at{source, destination, source};
    while (*at.p) {
        if (IsSlow(tables, *at.p)) {
            TakeSlowCharacter(tables, at);
            continue;
        }
        ConvertPlainText(tables, at);
    }
    *at.out = 0;
}

int UmyToUey(const wchar_t* source, wchar_t* destination)
{
    const Tables& tables = LatinTables();
    const uint32_t apostrophe = Entry(CODE_APOSTROPHE, 0), quote = Entry(CODE_OTHER, RIGHT_QUOTE);
    const wchar_t* p = source;
    wchar_t* out = destination;
    uint32_t before = CODE_OTHER, seen = 0;  // the code of the character before p
    for (;;) {
        uint32_t entry = tables.umyText[*p];
        if (CodeOf(entry) == CODE_FULL_STOP) {
            if (!*p) break;
            // Right quotation marks are apostrophes inside a UMY run and
            // genuine punctuation between Latin words.
            const wchar_t* end = p;
            while (*end == RIGHT_QUOTE) ++end;
            const uint32_t read = (p > source && IsUmyChar(p[-1])) || IsUmyChar(*end) ? apostrophe : quote;
            for (; p < end; ++p) {
                const uint32_t next = p + 1 < end ? read : tables.umyText[*end];
                Write(tables.actions[ShiftIn(before << CODE_BITS | CodeOf(read), next)], read, out);
                before = CodeOf(read);
            }
            continue;
        }
        // Writes the character of `current`; false when `next` goes the slow way.
        uint32_t codes = before << CODE_BITS | CodeOf(entry);
        const auto step = [&](uint32_t current, uint32_t next) {
            codes = ShiftIn(codes, next);
            const LetterAction& action = tables.actions[codes];
            Write(action, current, out);
            seen |= current;
            return !(action.leaves & LEAVES_UMY_TEXT);
        };
        // Two characters a round, as in ULY text.
        for (;; p += 2) {
            const uint32_t next = tables.umyText[p[1]];
            if (!step(entry, next)) break;
            entry = tables.umyText[p[2]];
            if (!step(next, entry)) {
                entry = next;
                ++p;
                break;
            }
        }
        before = CodeOf(entry);
        ++p;
    }
    *out = 0;
    return seen & UMY ? 1 : 0;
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
