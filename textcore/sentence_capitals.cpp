#include "textcore/sentence_capitals.h"

#include <cstdint>

namespace {

enum class SentenceState { CAPITALISE, AFTER_STOP, NONE };

bool EndsSentence(wchar_t ch) { return ch == L'.' || ch == L';' || ch == L'?'; }

// Mid-sentence only the NUL, a line end and the signs that end a sentence
// matter; all lie below "@", so one bit test finds them without a branch per kind.
constexpr uint64_t MID_SENTENCE_STOPS = 1 | (uint64_t(1) << L'\r') | (uint64_t(1) << L'.') |
                                        (uint64_t(1) << L';') | (uint64_t(1) << L'?');
bool StopsMidSentence(wchar_t ch) { return (ch < 64) & static_cast<bool>((MID_SENTENCE_STOPS >> (ch & 63)) & 1); }

}  // namespace

void CapitaliseSentences(wchar_t* text, wchar_t (*toUpper)(wchar_t))
{
    SentenceState state = SentenceState::CAPITALISE;
    for (wchar_t* p = text;; ++p) {
        if (state == SentenceState::NONE)
            while (!StopsMidSentence(*p)) ++p;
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
