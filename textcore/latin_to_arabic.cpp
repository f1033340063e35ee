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
// What a code unit is to one converter, in one 32-bit entry: in the low half
// the character that CODE_OTHER and CODE_LETTER write, the NOT_UMY flag in
// bit 16 and the code in the top five bits. Bits 17-26 stay clear, so that an
// entry shifted in whole leaves the earlier codes in the table index intact.

constexpr int ENTRY_CODE_SHIFT = 32 - CODE_BITS;

// In UMY text, a character that is not UMY and so is copied. It has
// CODE_OTHER, which writes one character whatever its neighbours, so the flag
// may go along into the second character written, which never counts.
constexpr uint32_t NOT_UMY = 1u << 16;

constexpr uint32_t Entry(uint32_t code, wchar_t mapped) { return uint32_t(mapped) | code << ENTRY_CODE_SHIFT; }

uint32_t CodeOf(uint32_t entry) { return entry >> ENTRY_CODE_SHIFT; }

// ---------------------------------------------------------------------------
// Letter actions, one for each (code before, this code, code after).

constexpr int WINDOW_SIZE = CODE_COUNT * CODE_COUNT * CODE_COUNT;

// The table index of three codes: the code before in the low bits and the
// code after in the high ones, as they stand in the top bits of the codes
// read (see ShiftIn).
constexpr uint32_t Window(uint32_t before, uint32_t current, uint32_t after)
{
    return before | current << CODE_BITS | after << 2 * CODE_BITS;
}

// The fast loop of ULY text stops before it writes the middle character of
// the window when the next character takes the code of its slow characters
// and at the opening of a protected fragment. Its step says so in the same
// byte as the advance, so that one load serves both.
constexpr uint8_t ULY_STOP = 0x80;
constexpr uint8_t NO_FRAGMENT = 0xFF;

struct LetterAction {
    uint32_t written;  // none, one or two characters, the first in the low half
    uint8_t advance;   // how many of them count
    uint8_t ulyStep;   // the advance in ULY text, or ULY_STOP
    uint8_t umyStops;  // UMY text leaves its loop after this character: the next goes the slow way
    uint8_t fragment;  // the protected fragment these three codes open, or NO_FRAGMENT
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

// The codes of the characters read, the newest in the top bits: entries
// enter whole from the top (see Entry) and older codes move down, out of the
// table index, which is the top three codes. Shifting right leaves the top
// clear for the new code without a mask, and what an entry holds below its
// code only ever moves further down.
constexpr int WINDOW_SHIFT = 32 - 3 * CODE_BITS;
uint32_t ShiftIn(uint32_t codes, uint32_t entry) { return codes >> CODE_BITS | entry; }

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
        if (length < 3) window |= uint32_t(code) << CODE_BITS * length;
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
            const uint32_t current = (window >> CODE_BITS) % CODE_COUNT;
            const Written w =
                ActionFor(infos[window % CODE_COUNT], infos[current], infos[window >> (2 * CODE_BITS)]);
            // The current character's entry is XORed in when writing (see
            // Write): its code flips back what is XORed in here.
            const uint32_t written = (uint32_t(w.first) | uint32_t(w.second) << 16) ^ Entry(current, 0);
            const uint8_t advance = static_cast<uint8_t>(w.advance);
            actions[window] = {written, advance, advance, 0, NO_FRAGMENT};
        }
        // The first three characters of each fragment that a ULY word can hold.
        for (uint8_t f = 0; f < PROTECTED_WORD_FRAGMENT_COUNT; ++f) {
            const uint32_t window = FragmentOpening(PROTECTED_WORD_FRAGMENTS[f]);
            if (window == NO_OPENING) continue;
            actions[window].ulyStep = ULY_STOP;
            actions[window].fragment = f;
        }
        for (uint32_t window = 0; window < CODE_COUNT * CODE_COUNT; ++window) {
            actions[window | Window(0, 0, CODE_APOSTROPHE)].ulyStep = ULY_STOP;
            actions[window | Window(0, 0, CODE_FULL_STOP)].umyStops = 1;
        }
    }

    const LetterAction& operator[](uint32_t codes) const { return At(codes >> WINDOW_SHIFT); }
    const LetterAction& At(size_t window) const { return actions[window]; }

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
// The tables of each converter.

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
    if (!IsUmyChar(ch)) return Entry(CODE_OTHER, ch) | NOT_UMY;
    const wchar_t uly = static_cast<wchar_t>(ch - UMY_OFFSET);
    return uly == L'.' ? Entry(CODE_OTHER, uly) : WordEntry(uly);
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
// follows, at the latest by the closing NUL. XOR brings in the entry's own
// character where the action writes none, and its code takes back what the
// action's table entry XORed in.
inline void Write(const LetterAction& action, uint32_t entry, wchar_t*& out, unsigned advance)
{
    const uint32_t written = action.written ^ entry;
    out[0] = static_cast<wchar_t>(written);
    out[1] = static_cast<wchar_t>(written >> 16);
    out += advance;
}

inline void Write(const LetterAction& action, uint32_t entry, wchar_t*& out)
{
    Write(action, entry, out, action.advance);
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
    return ShiftIn(p > resumed ? entries[p[-1]] : 0, entries[*p]);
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

// The length of each fragment.
constexpr auto FRAGMENT_LENGTHS = [] {
    struct Table { uint8_t lengths[PROTECTED_WORD_FRAGMENT_COUNT]; } table{};
    for (int f = 0; f < PROTECTED_WORD_FRAGMENT_COUNT; ++f)
        while (PROTECTED_WORD_FRAGMENTS[f][table.lengths[f]]) ++table.lengths[f];
    return table;
}();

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
    const wchar_t* end;
    if (StartsWithUrlScheme(word)) {
        end = UrlRunEnd(word);
    } else {
        // Up to the fragment's end the characters are known to be the word's.
        end = WordRunEnd(tables, fragment + FRAGMENT_LENGTHS.lengths[f]);
    }
    at.out = CopyRun(word, end, out);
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
    size_t window;    // the table index of the character being written
    uint32_t next;    // at a stop, the entry after the character being written
    // Writes the character of `current` unless its window says stop.
    const auto step = [&](uint32_t current) {
        const LetterAction& action = tables.actions.At(window);
        const unsigned advance = action.ulyStep;
        if (advance & ULY_STOP) return false;
        Write(action, current, c.out, advance);
        return true;
    };
    for (;;) {
        // Four characters a round: the speed of a single one swings with
        // where the loop falls in the instruction cache. Each stop has a
        // label of its own, so the loop keeps no position for them.
        //
        // The codes move on two characters at a time, so that the chain from
        // one pair of windows to the next is three operations instead of
        // four: the first window is read off before the entry after it comes
        // in, one code lower (the top five bits are still clear then). A
        // character is read only once the one before it is known to go the
        // fast way, so that nothing is read past the closing NUL.
        for (;; c.p += 4) {
            const uint32_t second = tables.ulyText[c.p[1]];
            codes = codes >> 2 * CODE_BITS | second >> CODE_BITS;
            window = codes >> (WINDOW_SHIFT - CODE_BITS);
            if (!step(entry)) {
                next = second;
                goto stoppedAtFirst;
            }
            const uint32_t third = tables.ulyText[c.p[2]];
            codes |= third;
            window = codes >> WINDOW_SHIFT;
            if (!step(second)) {
                entry = second, next = third;
                goto stoppedAtSecond;
            }
            const uint32_t fourth = tables.ulyText[c.p[3]];
            codes = codes >> 2 * CODE_BITS | fourth >> CODE_BITS;
            window = codes >> (WINDOW_SHIFT - CODE_BITS);
            if (!step(third)) {
                entry = third, next = fourth;
                goto stoppedAtThird;
            }
            next = tables.ulyText[c.p[4]];
            codes |= next;
            window = codes >> WINDOW_SHIFT;
            if (!step(fourth)) {
                entry = fourth;
                goto stoppedAtFourth;
            }
            entry = next;
        }
    stoppedAtFourth:
        ++c.p;
    stoppedAtThird:
        ++c.p;
    stoppedAtSecond:
        ++c.p;
    stoppedAtFirst:
        // Stopped before the character at c.p, whose entry and table index
        // are `entry` and `window`. The loop goes on from what it holds, so
        // that a stop reads nothing again, except after a protected word.
        const LetterAction& action = tables.actions.At(window);
        if (action.fragment != NO_FRAGMENT && TookProtectedRun(tables, c, action.fragment)) {
            if (IsSlow(tables, *c.p)) break;
            entry = tables.ulyText[*c.p];
            codes = CodesAt(tables.ulyText, c.p, c.resumed);
        } else {
            Write(action, entry, c.out);
            ++c.p;
            if (CodeOf(next) == CODE_APOSTROPHE) break;  // the next goes the slow way
            entry = next;
            codes = ShiftIn(window << (WINDOW_SHIFT + CODE_BITS), entry);  // the code after falls off the top
        }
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
        uint32_t entry = tables.word[source[0]], codes = entry;
        for (int i = 1; i < length; ++i) {
            const uint32_t next = tables.word[source[i]];
            codes = ShiftIn(codes, next);
            Write(tables.actions[codes], entry, out);
            entry = next;
        }
        // Nothing follows the last character.
        Write(tables.actions[ShiftIn(codes, Entry(CODE_OTHER, 0))], entry, out);
    }
    *out = 0;
    return out;
}

wchar_t* UlyToUeyEnd(const wchar_t* source, wchar_t* destination)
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
    return at.out;
}

void UlyToUey(const wchar_t* source, wchar_t* destination) { UlyToUeyEnd(source, destination); }

int UmyToUey(const wchar_t* source, wchar_t* destination)
{
    const Tables& tables = LatinTables();
    const uint32_t apostrophe = Entry(CODE_APOSTROPHE, 0), quote = Entry(CODE_OTHER, RIGHT_QUOTE);
    const wchar_t* p = source;
    wchar_t* out = destination;
    uint32_t before = CODE_OTHER;  // the code of the character before p
    uint32_t copied = NOT_UMY;     // stays set while every character read was not UMY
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
                Write(tables.actions[ShiftIn(ShiftIn(Entry(before, 0), read), next)], read, out);
                before = CodeOf(read);
            }
            continue;
        }
        // Writes the character of `current`; false when `next` goes the slow way.
        uint32_t codes = ShiftIn(Entry(before, 0), entry);
        const auto step = [&](uint32_t current, uint32_t next) {
            codes = ShiftIn(codes, next);
            const LetterAction& action = tables.actions[codes];
            Write(action, current, out);
            copied &= current;
            return !action.umyStops;
        };
        // Two characters a round: the speed of one swings with where the
        // loop falls in the instruction cache.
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
    return copied ? 0 : 1;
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
