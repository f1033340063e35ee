#include "editor/services/text_sweep.h"

#include <algorithm>
#include <cstring>

TextSweep::TextSweep(wchar_t* text, uint32_t length, uint32_t capacity, uint32_t start)
    : text(text), length(length), capacity(capacity), start(start), read(start), write(start),
      restEnd(length + 1), oldTail(length - start + 1)
{
}

void TextSweep::CopyTo(uint32_t to)
{
    const uint32_t n = to - read;
    if (write != read) std::memmove(text + write, text + read, n * sizeof(wchar_t));
    write += n;
    read = to;
}

bool TextSweep::OpenGap(uint32_t needed)
{
    const uint64_t rest = restEnd - read;
    const uint64_t lowest = static_cast<uint64_t>(write) + needed;
    if (lowest + rest > capacity) return false;
    // Room for what the rest would add at the rate seen so far, with a
    // margin, so that the rest seldom has to move again; the untouched end of
    // the array is used only as far as it is needed.
    const int64_t readSoFar = static_cast<int64_t>(length - start + 1) - static_cast<int64_t>(rest);
    const uint64_t consumed = readSoFar > 0 ? static_cast<uint64_t>(readSoFar) : 1;
    const uint64_t expected = grown > 0 ? static_cast<uint64_t>(grown) * rest / consumed : 0;
    const uint64_t extra = std::max<uint64_t>({4096, rest / 8, expected + expected / 4});
    const uint32_t to = static_cast<uint32_t>(std::min<uint64_t>(lowest + extra, capacity - rest));
    std::memmove(text + to, text + read, rest * sizeof(wchar_t));
    read = to;
    restEnd = static_cast<uint32_t>(to + rest);
    return true;
}

bool TextSweep::Replace(uint32_t n, const wchar_t* replacement, uint32_t m)
{
    // The result may grow into the gap, never over the unread text.
    if (static_cast<uint64_t>(write) + m > static_cast<uint64_t>(read) + n && !OpenGap(m - n)) return false;
    if (!replaced || write < firstReplaced) firstReplaced = write;
    replaced = true;
    std::memcpy(text + write, replacement, m * sizeof(wchar_t));
    write += m;
    read += n;
    grown += static_cast<int64_t>(m) - n;
    tailAfterLast = restEnd - read;
    return true;
}

void TextSweep::GiveBack(uint32_t n)
{
    // The gap lies between the result and the rest, so the characters fit
    // in front of the rest; what they cover was read already.
    oldTail = std::min(oldTail, restEnd - read);
    write -= n;
    read -= n;
    std::memmove(text + read, text + write, n * sizeof(wchar_t));
}

uint32_t TextSweep::Finish()
{
    CopyTo(restEnd);  // the rest, with its NUL
    return write - 1;
}

TextChange TextSweep::Change() const
{
    TextChange change;
    if (!replaced) return change;
    // Everything read after the latest replacement from the old text came
    // over unchanged: the text after the span is the old text's end.
    const uint32_t unchanged = std::min(tailAfterLast, oldTail) - 1;
    const uint32_t newLength = write - 1;
    change.position = firstReplaced;
    change.removed = length - unchanged - firstReplaced;
    change.inserted = newLength - unchanged - firstReplaced;
    return change;
}
