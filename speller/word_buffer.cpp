#include "speller/word_buffer.h"

namespace {

// C0 and C1 controls, the soft line break U+008D among them.
bool IsControl(wchar_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }
bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

int CopyToWordBuffer(wchar_t* buffer, const wchar_t* source)
{
    if (!buffer) return 0;
    int n = 0;
    for (const wchar_t* p = source; p && *p && n < WORD_BUFFER_CHARS - 1; ++p) {
        if (IsControl(*p)) continue;
        buffer[n++] = *p;
    }
    if (n == WORD_BUFFER_CHARS - 1 && IsHighSurrogate(buffer[n - 1])) --n;
    buffer[n] = 0;
    return n;
}
