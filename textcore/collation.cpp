#include "textcore/collation.h"

#include <array>
#include <cwchar>

#include "textcore/letters.h"

namespace {

// Every position of a string reads as one key, and strings compare by their
// key sequences, so the order is consistent across all pairs of strings.
// Letters take LETTER_KEY_BASE + their rank, which puts them between the code
// units below the first letter (U+0626) and all others: there the order of
// letter against non-letter is the code units' order for every rank.
constexpr int LETTER_KEY_BASE = 0x0626;
constexpr int HIGH_NON_LETTER_BASE = 0x10000;
constexpr int END_KEY = 0;  // the NUL, below every other key

enum class HamzaRule {
    BeforeVowel,            // hamza + vowel just before the vowel, other hamza 67
    BeforeVowelTieBreak,    // the same, other hamza 65 (before lam-alef)
    BeforeLetter,           // hamza + letter just before the letter, other hamza 0
    BeforeLetterTieBreak,   // the same, and hamza + hamza a pair without rank
    Ignored,                // hamzas are passed over, letters rank by index
};

constexpr int HAMZA_INDEX = 0;

bool IsVowelIndex(int index)
{
    switch (index) {
    case 1: case 2: case 25: case 26: case 27: case 28: case 30: case 31: return true;
    default: return false;
    }
}

int NonLetterKey(wchar_t c)
{
    return c < LETTER_KEY_BASE ? static_cast<int>(c) : HIGH_NON_LETTER_BASE + static_cast<int>(c);
}

bool IsBlankOrHyphen(wchar_t c) { return c == L' ' || c == L'-'; }

// The key at s[i]; moves i past what it read (a hamza pair is one position).
int NextKey(const wchar_t* s, size_t& i, HamzaRule rule, bool skipBlanks)
{
    for (;;) {
        const wchar_t c = s[i];
        if (c == 0) return END_KEY;
        if (skipBlanks && IsBlankOrHyphen(c)) {
            ++i;
            continue;
        }
        const int index = GetLetterIndex(c);
        if (index < 0) {
            ++i;
            return NonLetterKey(c);
        }
        if (index != HAMZA_INDEX) {
            ++i;
            return LETTER_KEY_BASE + (rule == HamzaRule::Ignored ? index : 2 * index);
        }
        if (rule == HamzaRule::Ignored) {
            ++i;
            continue;
        }
        const wchar_t next = s[i + 1];
        const int nextIndex = next ? GetLetterIndex(next) : -1;
        i += 1;
        switch (rule) {
        case HamzaRule::BeforeVowel:
        case HamzaRule::BeforeVowelTieBreak:
            if (IsVowelIndex(nextIndex)) {
                i += 1;
                return LETTER_KEY_BASE + 2 * nextIndex - 1;
            }
            return LETTER_KEY_BASE + (rule == HamzaRule::BeforeVowel ? 67 : 65);
        case HamzaRule::BeforeLetter:
            if (nextIndex >= 1) {
                i += 1;
                return LETTER_KEY_BASE + 2 * nextIndex - 1;
            }
            return LETTER_KEY_BASE;
        case HamzaRule::BeforeLetterTieBreak:
            if (nextIndex == HAMZA_INDEX) {
                i += 1;
                return NonLetterKey(next);
            }
            if (nextIndex >= 1) {
                i += 1;
                return LETTER_KEY_BASE + 2 * nextIndex - 1;
            }
            return LETTER_KEY_BASE;
        case HamzaRule::Ignored:
            break;
        }
        return LETTER_KEY_BASE;
    }
}

int CompareKeys(const wchar_t* a, const wchar_t* b, HamzaRule rule, bool skipBlanks)
{
    size_t i = 0, j = 0;
    for (;;) {
        const int ka = NextKey(a, i, rule, skipBlanks);
        const int kb = NextKey(b, j, rule, skipBlanks);
        if (ka != kb) return ka - kb;
        if (ka == END_KEY) return 0;
    }
}

// Strings that no key tells apart still differ in their code units: letter
// shapes, or hamzas passed over.
int CompareCodeUnits(const wchar_t* a, const wchar_t* b)
{
    for (;; ++a, ++b)
        if (*a != *b || *a == 0) return static_cast<int>(*a) - static_cast<int>(*b);
}

// NextKey's main-pass keys in one code unit each, by code unit: the keys up to the
// letters' stay as they are, and the non-letters from U+0626 on, which NextKey
// puts above the letters, follow the highest letter key in code-unit order.
// They fit since more code units are letters than there are letter keys. The
// NUL, blanks, hyphens and hamzas need more than their own code unit and are
// marked for the long way.
class SortKeyTable {
public:
    static constexpr wchar_t LONG_WAY = 0;

    SortKeyTable()
    {
        uint32_t nextHigh = LETTER_KEY_BASE + 68;  // above the lone hamza's 67, the highest rank
        for (uint32_t code = 0; code < keys.size(); ++code) {
            const wchar_t c = static_cast<wchar_t>(code);
            const int index = GetLetterIndex(c);
            if (c == 0 || IsBlankOrHyphen(c) || index == HAMZA_INDEX)
                keys[code] = LONG_WAY;
            else if (index > 0)
                keys[code] = static_cast<wchar_t>(LETTER_KEY_BASE + 2 * index);
            else if (code < LETTER_KEY_BASE)
                keys[code] = static_cast<wchar_t>(code);
            else
                keys[code] = static_cast<wchar_t>(nextHigh++);
        }
    }

    wchar_t operator[](wchar_t c) const { return keys[c]; }

private:
    std::array<wchar_t, 0x10000> keys;
};

const wchar_t* StringOf(const void* p) { return *static_cast<const wchar_t* const*>(p); }

int CompareInTwoPasses(const void* pa, const void* pb, HamzaRule main, HamzaRule tieBreak)
{
    const wchar_t* a = StringOf(pa);
    const wchar_t* b = StringOf(pb);
    if (int d = CompareKeys(a, b, main, true)) return d;
    if (int d = CompareKeys(a, b, tieBreak, false)) return d;
    return CompareCodeUnits(a, b);
}

}  // namespace

int CompareUyghurStrings(const void* a, const void* b)
{
    return CompareInTwoPasses(a, b, HamzaRule::BeforeVowel, HamzaRule::BeforeVowelTieBreak);
}

int CompareUyghurStringsHamzaBeforeLetter(const void* a, const void* b)
{
    return CompareInTwoPasses(a, b, HamzaRule::BeforeLetter, HamzaRule::BeforeLetterTieBreak);
}

int CompareUyghurStringsIgnoringHamza(const void* pa, const void* pb)
{
    const wchar_t* a = StringOf(pa);
    const wchar_t* b = StringOf(pb);
    if (int d = CompareKeys(a, b, HamzaRule::Ignored, false)) return d;
    const size_t la = wcslen(a), lb = wcslen(b);
    if (la != lb) return la < lb ? -1 : 1;
    return CompareCodeUnits(a, b);
}

size_t WriteUyghurSortKey(const wchar_t* s, wchar_t* out)
{
    static const SortKeyTable table;
    wchar_t* const start = out;
    for (;;) {
        const wchar_t c = *s;
        const wchar_t key = table[c];
        if (key != SortKeyTable::LONG_WAY) {
            *out++ = key;
            ++s;
            continue;
        }
        if (c == 0) break;
        if (IsBlankOrHyphen(c)) {
            ++s;
            continue;
        }
        // A hamza, with the vowel after it if there is one: a letter key,
        // the same in one code unit.
        size_t read = 0;
        *out++ = static_cast<wchar_t>(NextKey(s, read, HamzaRule::BeforeVowel, true));
        s += read;
    }
    *out = END_KEY;
    return static_cast<size_t>(out - start);
}
