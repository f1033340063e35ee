#include "editor/services/text_sweep.h"

#include <algorithm>
#include <cstring>

TextSweep::TextSweep(wchar_t* text, uint32_t length, uint32_t capacity, uint32_t start)
    : text(text), length(length), capacity(capacity), read(start), write(start)
{
    const uint32_t rest = length - start + 1;  // the NUL moves with it
    read = capacity - rest;
    unreadOld = read;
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
    if (!replaced || write < firstReplaced) firstReplaced = write;
    replaced = true;
    std::memcpy(text + write, replacement, m * sizeof(wchar_t));
    write += m;
    read += n;
    readAfterLast = read;
    return true;
}

void TextSweep::GiveBack(uint32_t n)
{
    // The gap lies between the result and the rest, so the characters fit
    // in front of the rest; what they cover was read already.
    unreadOld = std::max(unreadOld, read);
    write -= n;
    read -= n;
    std::memmove(text + read, text + write, n * sizeof(wchar_t));
}

uint32_t TextSweep::Finish()
{
    CopyTo(capacity);  // the rest ends at the array's end, with its NUL
    return write - 1;
}

TextChange TextSweep::Change() const
{
    TextChange change;
    if (!replaced) return change;
    // Everything read after the latest replacement from the old text came
    // over unchanged: the text after the span is the old text's end.
    const uint32_t unchanged = capacity - 1 - std::max(readAfterLast, unreadOld);
    const uint32_t newLength = write - 1;
    change.position = firstReplaced;
    change.removed = length - unchanged - firstReplaced;
    change.inserted = newLength - unchanged - firstReplaced;
    return change;
}
