#include "textcore/line_sort.h"

#include <cstdlib>
#include <cwchar>
#include <memory>
#include <new>

#include "textcore/collation.h"

bool SortLines(wchar_t* text, wchar_t separator, bool dropDuplicates)
{
    const size_t length = wcslen(text);
    if (length == 0) return true;
    size_t count = 0;
    for (size_t i = 0; i < length; ++i) count += text[i] == separator;
    if (text[length - 1] != separator) ++count;
    if (count <= 1) return true;

    // Both work arrays come before the text is touched, so a failed
    // allocation leaves it as it was.
    std::unique_ptr<const wchar_t*[]> items(new (std::nothrow) const wchar_t*[count]);
    std::unique_ptr<wchar_t[]> joined(new (std::nothrow) wchar_t[length + 2]);
    if (!items || !joined) return false;

    // A separator at the very end leaves an empty last item that is not counted.
    size_t found = 0;
    items[found++] = text;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != separator) continue;
        text[i] = 0;
        if (found < count) items[found++] = text + i + 1;
    }
    std::qsort(items.get(), found, sizeof items[0], CompareUyghurStrings);

    size_t out = 0;
    const wchar_t* lastKept = nullptr;
    for (size_t k = 0; k < found; ++k) {
        const wchar_t* item = items[k];
        // Equal strings compare 0 only when identical, so duplicates are neighbours.
        if (dropDuplicates && lastKept && wcscmp(item, lastKept) == 0) continue;
        lastKept = item;
        const size_t n = wcslen(item);
        wmemcpy(joined.get() + out, item, n);
        out += n;
        joined[out++] = separator;
    }
    joined[out++] = 0;
    wmemcpy(text, joined.get(), out);
    return true;
}
