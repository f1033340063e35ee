#include "editor/services/text_sweep.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Replaces every `find` in `text` from `start` on in an array of `capacity`,
// through the sweep; returns the text and how many replacements fitted.
std::pair<std::wstring, int> SweepReplace(const std::wstring& text, uint32_t capacity, uint32_t start,
                                          const std::wstring& find, const std::wstring& replace)
{
    std::vector<wchar_t> array(capacity, L'#');
    std::memcpy(array.data(), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    TextSweep sweep(array.data(), static_cast<uint32_t>(text.size()), capacity, start);
    int made = 0;
    for (const wchar_t* p = wcsstr(sweep.Rest(), find.c_str()); p; p = wcsstr(sweep.Rest(), find.c_str())) {
        sweep.CopyTo(static_cast<uint32_t>(p - array.data()));
        if (!sweep.Replace(static_cast<uint32_t>(find.size()), replace.c_str(), static_cast<uint32_t>(replace.size())))
            break;
        ++made;
    }
    const uint32_t length = sweep.Finish();
    EXPECT_EQ(array[length], L'\0');
    EXPECT_LE(length + 1, capacity);
    return {std::wstring(array.data(), length), made};
}

TEST(TextSweep, RewritesInPlaceAndRefusesWhatTheArrayCannotHold)
{
    const struct {
        const char* name;
        std::wstring text;
        uint32_t capacity, start;
        std::wstring find, replace, result;
        int made;
    } cases[] = {
        {"growing", L"xaxax", 32, 0, L"a", L"bbb", L"xbbbxbbbx", 2},
        {"shrinking", L"xaaxaax", 8, 0, L"aa", L"b", L"xbxbx", 2},
        {"from a start", L"axaxa", 16, 2, L"a", L"bb", L"axbbxbb", 2},
        {"the array full", L"xaxax", 8, 0, L"a", L"bbb", L"xbbbxax", 1},
        {"exactly full", L"aa", 5, 0, L"a", L"bb", L"bbbb", 2},
        {"no room at all", L"aa", 3, 0, L"a", L"bb", L"aa", 0},
        {"an empty text", L"", 4, 0, L"a", L"b", L"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [result, made] = SweepReplace(c.text, c.capacity, c.start, c.find, c.replace);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(made, c.made);
    }
}

}  // namespace
