/*
 * Turns wide-character words into letter codes and back. SpellWord normalises each character into
 * at most two base letters and maps each one through a table built at compile time over the Arabic
 * block. It then sorts the word into a kind by whether it held letters and whether it held
 * anything else. WriteSpelledWord reverses the mapping through LETTER_FORMS.
 */
#include "speller/spelled_word.h"

#include "textcore/letter_normalization.h"
#include "textcore/shaping_table.h"

namespace {

constexpr wchar_t ARABIC_FIRST = 0x0600, ARABIC_LAST = 0x06FF;

// Indexed by character minus ARABIC_FIRST. Characters that are not base letters keep 0, which
// CodeOfBaseLetter returns as "not a letter".
struct BaseCodes {
    LetterCode code[ARABIC_LAST - ARABIC_FIRST + 1] = {};
    constexpr BaseCodes()
    {
        for (int index = 0; index < LETTER_COUNT; ++index)
            code[LETTER_FORMS[index].base - ARABIC_FIRST] = static_cast<LetterCode>(index + 1);
    }
};
constexpr BaseCodes BASE_CODES;

}  // namespace

LetterCode CodeOfBaseLetter(wchar_t c)
{
    return c >= ARABIC_FIRST && c <= ARABIC_LAST ? BASE_CODES.code[c - ARABIC_FIRST] : 0;
}

SpelledWord SpellWord(const wchar_t* word)
{
    SpelledWord spelled;
    if (!word) return spelled;
    bool letters = false, other = false;
    int read = 0;
    for (const wchar_t* p = word; *p; ++p) {
        // This counts characters read, not codes written: the 129th character marks the word
        // Foreign and stops the reading.
        if (++read > SPELLED_WORD_MAX) {
            other = true;
            break;
        }
        wchar_t base[2];
        const int n = NormalizeLetter(*p, base);
        for (int i = 0; i < n; ++i) {
            LetterCode code = CodeOfBaseLetter(base[i]);
            if (code) {
                letters = true;
            } else if (base[i] == L'-') {
                code = HYPHEN_CODE;
            } else {
                other = true;
                continue;
            }
            // A letter that would overrun the buffer is dropped, and the word is marked Foreign
            // instead of being cut short without notice.
            if (spelled.length == SPELLED_WORD_MAX) {
                other = true;
                continue;
            }
            spelled.codes[spelled.length++] = code;
        }
    }
    // Letters are tested first, so a word made only of hyphens and unknown characters is NoLetters
    // even when `other` is set.
    spelled.kind = !letters ? WordKind::NoLetters : other ? WordKind::Foreign : WordKind::Uyghur;
    return spelled;
}

int WriteSpelledWord(const LetterCode* codes, int length, wchar_t* out, int capacity)
{
    if (capacity <= 0) return 0;
    int n = 0;
    // The loop stops one short of capacity so the NUL always fits. For example, capacity 4 and
    // length 10 write 3 letters and return 3.
    for (; n < length && n < capacity - 1; ++n)
        out[n] = codes[n] == HYPHEN_CODE ? L'-' : LETTER_FORMS[codes[n] - 1].base;
    out[n] = 0;
    return n;
}
