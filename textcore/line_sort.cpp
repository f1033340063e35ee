#include "textcore/line_sort.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <new>

#include "textcore/collation.h"

namespace {

// A line being sorted, with its sort key read once: the key's first four
// units packed into one number, which settles most comparisons without a
// look elsewhere, and the rest of the key.
struct SortEntry {
    uint64_t head;
    const wchar_t* rest;  // the key from its fifth unit, or from its end when it is shorter
    const wchar_t* line;
};

constexpr int HEAD_KEYS = 4;

SortEntry MakeEntry(const wchar_t* line, const wchar_t* key)
{
    uint64_t head = 0;
    int n = 0;
    // A key that ends early leaves zeros, below every key unit, as its end does.
    for (; n < HEAD_KEYS && key[n]; ++n) head |= static_cast<uint64_t>(key[n]) << (16 * (HEAD_KEYS - 1 - n));
    return {head, key + n, line};
}

// The order of CompareUyghurStrings: the keys decide where they differ, the
// comparator itself where they do not. It is 0 only for identical lines, so
// the sorted lines are the same whatever the sorting algorithm.
bool SortsBefore(const SortEntry& a, const SortEntry& b)
{
    if (a.head != b.head) return a.head < b.head;
    for (const wchar_t *x = a.rest, *y = b.rest;; ++x, ++y) {
        if (*x != *y) return *x < *y;
        if (*x == 0) break;
    }
    // Apart at most in blanks, hyphens and letter shapes; most often identical.
    if (std::wcscmp(a.line, b.line) == 0) return false;
    return CompareUyghurStrings(&a.line, &b.line) < 0;
}

}  // namespace

bool SortLines(wchar_t* text, wchar_t separator, bool dropDuplicates)
{
    const size_t length = wcslen(text);
    if (length == 0) return true;
    size_t count = 0;
    for (size_t i = 0; i < length; ++i) count += text[i] == separator;
    if (text[length - 1] != separator) ++count;
    if (count <= 1) return true;

    // Both work arrays come before the text is touched, so a failed
    // allocation leaves it as it was. A line's key is at most one unit per
    // character and its end, so the keys of all lines fit in length + 1
    // units; once sorted, the lines are joined in the same array, as few
    // new pages as can be.
    std::unique_ptr<SortEntry[]> entries(new (std::nothrow) SortEntry[count]);
    std::unique_ptr<wchar_t[]> work(new (std::nothrow) wchar_t[length + 2]);
    if (!entries || !work) return false;

    // A separator at the very end leaves an empty last item that is not counted.
    size_t found = 0;
    wchar_t* key = work.get();
    const wchar_t* line = text;
    for (size_t i = 0; i <= length && found < count; ++i) {
        if (i < length && text[i] != separator) continue;
        text[i] = 0;
        const size_t keyLength = WriteUyghurSortKey(line, key);
        entries[found++] = MakeEntry(line, key);
        key += keyLength + 1;
        line = text + i + 1;
    }
    // Through a lambda, so that the comparison is inlined into the sort.
    std::sort(entries.get(), entries.get() + found,
              [](const SortEntry& a, const SortEntry& b) { return SortsBefore(a, b); });

    size_t out = 0;
    const wchar_t* lastKept = nullptr;
    for (size_t k = 0; k < found; ++k) {
        const wchar_t* item = entries[k].line;
        // Equal lines are neighbours: only identical lines compare equal.
        if (dropDuplicates && lastKept && wcscmp(item, lastKept) == 0) continue;
        lastKept = item;
        const size_t n = wcslen(item);
        wmemcpy(work.get() + out, item, n);
        out += n;
        work[out++] = separator;
    }
    work[out++] = 0;
    wmemcpy(text, work.get(), out);
    return true;
}
