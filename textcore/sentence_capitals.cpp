#include "textcore/sentence_capitals.h"

#include "textcore/code_unit_table.h"

namespace {

enum class SentenceState { CAPITALISE, AFTER_STOP, NONE };

bool EndsSentence(wchar_t ch) { return ch == L'.' || ch == L';' || ch == L'?'; }

// Mid-sentence only the NUL, a line end and the signs that end a sentence
// matter. One look-up per character finds them: a test on the code unit's
// low bits alone would hit Arabic and Cyrillic letters often and mispredict.
const CodeUnitTable<bool>& MidSentenceStops()
{
    static const CodeUnitTable<bool> stops([](wchar_t c) { return c == 0 || c == L'\r' || EndsSentence(c); });
    return stops;
}

}  // namespace

void CapitaliseSentences(wchar_t* text, wchar_t (*toUpper)(wchar_t))
{
    const CodeUnitTable<bool>& stops = MidSentenceStops();
    SentenceState state = SentenceState::CAPITALISE;
    for (wchar_t* p = text;; ++p) {
        if (state == SentenceState::NONE)
            while (!stops[*p]) ++p;
        if (*p == 0) break;
        if (state == SentenceState::CAPITALISE) *p = toUpper(*p);
        const wchar_t ch = *p;
        // A blank keeps a pending capital and turns a full stop into one;
        // only a line end starts a sentence by itself. Any other character,
        // a tag or a quotation mark included, uses the capital up.
        if (EndsSentence(ch))
            state = SentenceState::AFTER_STOP;
        else if (ch == L'\r')
            state = SentenceState::CAPITALISE;
        else if (ch == L' ')
            state = state == SentenceState::NONE ? SentenceState::NONE : SentenceState::CAPITALISE;
        else
            state = SentenceState::NONE;
    }
}
