#include "textcore/sentence_capitals.h"

namespace {

enum class SentenceState { CAPITALISE, AFTER_STOP, NONE };

bool EndsSentence(wchar_t ch) { return ch == L'.' || ch == L';' || ch == L'?'; }

}  // namespace

void CapitaliseSentences(wchar_t* text, wchar_t (*toUpper)(wchar_t))
{
    SentenceState state = SentenceState::CAPITALISE;
    for (wchar_t* p = text; *p; ++p) {
        // Mid-sentence, only a line end or a sign that ends a sentence matters,
        // and all of them lie below "@".
        if (state == SentenceState::NONE && *p >= L'@') continue;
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
