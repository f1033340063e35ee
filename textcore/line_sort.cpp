#include "textcore/line_sort.h"

#include <cstdlib>
#include <cwchar>
#include <vector>

#include "textcore/collation.h"

void SortLines(wchar_t* text, wchar_t separator, bool dropDuplicates)
{
    const size_t length = wcslen(text);
    if (length == 0) return;
    size_t count = 0;
    for (size_t i = 0; i < length; ++i) count += text[i] == separator;
    if (text[length - 1] != separator) ++count;
    if (count <= 1) return;

    // A separator at the very end leaves an empty last item that is not counted.
    std::vector<const wchar_t*> items;
    items.reserve(count);
    items.push_back(text);
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != separator) continue;
        text[i] = 0;
        if (items.size() < count) items.push_back(text + i + 1);
    }
    std::qsort(items.data(), items.size(), sizeof items[0], CompareUyghurStrings);

    std::vector<wchar_t> joined;
    joined.reserve(length + 2);
    const wchar_t* lastKept = nullptr;
    for (const wchar_t* item : items) {
        // Equal strings compare 0 only when identical, so duplicates are neighbours.
        if (dropDuplicates && lastKept && wcscmp(item, lastKept) == 0) continue;
        lastKept = item;
        joined.insert(joined.end(), item, item + wcslen(item));
        joined.push_back(separator);
    }
    joined.push_back(0);
    wmemcpy(text, joined.data(), joined.size());
}
