#include "textcore/sentence_capitals.h"

SentencePosition FollowSentence(SentencePosition position, wchar_t* from, const wchar_t* to,
                                wchar_t (*toUpper)(wchar_t))
{
    for (wchar_t* p = from; p != to; ++p) {
        if (position == SentencePosition::START) *p = toUpper(*p);
        const wchar_t ch = *p;
        // A blank keeps a pending capital and turns a full stop into one;
        // only a line end starts a sentence by itself. Any other character,
        // a tag or a quotation mark included, uses the capital up.
        if (ch == L'.' || ch == L';' || ch == L'?')
            position = SentencePosition::AFTER_STOP;
        else if (ch == L'\r')
            position = SentencePosition::START;
        else if (ch == L' ')
            position = position == SentencePosition::INSIDE ? SentencePosition::INSIDE : SentencePosition::START;
        else
            position = SentencePosition::INSIDE;
    }
    return position;
}
