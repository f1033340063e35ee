#include "textcore/sentence_capitals.h"

uint8_t FollowSentence(uint8_t state, wchar_t* from, const wchar_t* to, wchar_t (*toUpper)(wchar_t))
{
    uint8_t position = state & (AFTER_STOP | AT_START);
    for (wchar_t* p = from; p != to; ++p) {
        if (position == AT_START) *p = toUpper(*p);
        const wchar_t ch = *p;
        // A blank keeps a pending capital and turns a full stop into one;
        // only a line end starts a sentence by itself. Any other character,
        // a tag or a quotation mark included, uses the capital up.
        if (ch == L'.' || ch == L';' || ch == L'?')
            position = AFTER_STOP;
        else if (ch == L'\r')
            position = AT_START;
        else if (ch == L' ')
            position = position ? AT_START : 0;
        else
            position = 0;
    }
    return position;
}
