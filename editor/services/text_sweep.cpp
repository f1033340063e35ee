#include "editor/services/text_sweep.h"

#include <cstring>

TextSweep::TextSweep(wchar_t* text, uint32_t length, uint32_t capacity, uint32_t start)
    : text(text), capacity(capacity), read(start), write(start)
{
    const uint32_t rest = length - start + 1;  // the NUL moves with it
    read = capacity - rest;
    std::memmove(text + read, text + start, rest * sizeof(wchar_t));
}

void TextSweep::CopyTo(uint32_t to)
{
    const uint32_t n = to - read;
    if (write != read) std::memmove(text + write, text + read, n * sizeof(wchar_t));
    write += n;
    read = to;
}

bool TextSweep::Replace(uint32_t n, const wchar_t* replacement, uint32_t m)
{
    // The result may grow into the gap, never over the unread text.
    if (static_cast<uint64_t>(write) + m > static_cast<uint64_t>(read) + n) return false;
    std::memcpy(text + write, replacement, m * sizeof(wchar_t));
    write += m;
    read += n;
    return true;
}

uint32_t TextSweep::Finish()
{
    CopyTo(capacity);  // the rest ends at the array's end, with its NUL
    return write - 1;
}
