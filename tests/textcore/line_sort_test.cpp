#include "textcore/line_sort.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/guard_buffer.h"
#include "textcore/collation.h"

namespace {

// Sorts in a buffer of exactly the promised room, length + 2, ending at a guard page.
std::wstring Sort(const std::wstring& text, wchar_t separator, bool dropDuplicates)
{
    GuardBuffer<wchar_t> buffer(text.size() + 2);
    std::wmemcpy(buffer.data(), text.c_str(), text.size() + 1);
    EXPECT_TRUE(SortLines(buffer.data(), separator, dropDuplicates));
    return buffer.data();
}

TEST(SortLines, SortsJoinsAndDropsRepeatedLines)
{
    const struct { const char* what; std::wstring text; bool drop; std::wstring sorted; wchar_t separator = L'\r'; } cases[] = {
        {"two lines gain a final separator", L"b\ra", false, L"a\rb\r"},
        {"duplicates dropped", L"b\ra\rb\r", true, L"a\rb\r"},
        {"duplicates kept", L"b\ra\rb\r", false, L"a\rb\rb\r"},
        {"no separator: unchanged", L"ba", false, L"ba"},
        {"one item with its separator: unchanged", L"ba\r", true, L"ba\r"},
        {"empty text", L"", true, L""},
        {"an empty line sorts first", L"b\r\ra", false, L"\ra\rb\r"},
        {"only separators", L"\r\r", true, L"\r"},
        {"Uyghur words", L"\u0628\u0627\u062A\r\u0627\u062A\r\u0626\u0627\u062A", false,
         L"\u0626\u0627\u062A\r\u0627\u062A\r\u0628\u0627\u062A\r"},
        {"lines apart only by a blank stay apart, their repeats go", L"ab\ra b\rab\ra b\rab", true, L"a b\rab\r"},
        {"another separator", L"c,b,a", false, L"a,b,c,", L','},
    };
    for (const auto& c : cases) EXPECT_EQ(Sort(c.text, c.separator, c.drop), c.sorted) << c.what;
}

TEST(SortLines, LeavesEveryDistinctLineOnceInOrder)
{
    const wchar_t alphabet[] = {0x0626, 0x0627, 0x06D5, 0x0628, 0xFE91, 0x0660, L' ', L'-', L'1', 0x0640};
    std::mt19937 random(100000);
    std::wstring text;
    std::set<std::wstring> distinct;
    for (int n = 0; n < 3000; ++n) {
        std::wstring line(random() % 4, L' ');
        for (auto& c : line) c = alphabet[random() % (sizeof alphabet / sizeof alphabet[0])];
        distinct.insert(line);
        text += line + L'\r';
    }
    const std::wstring sorted = Sort(text, L'\r', true);
    std::vector<std::wstring> lines;
    for (size_t start = 0, end; (end = sorted.find(L'\r', start)) != std::wstring::npos; start = end + 1)
        lines.push_back(sorted.substr(start, end - start));
    EXPECT_EQ(lines.size(), distinct.size());
    EXPECT_EQ(std::set<std::wstring>(lines.begin(), lines.end()), distinct);
    for (size_t i = 1; i < lines.size(); ++i) {
        const wchar_t* a = lines[i - 1].c_str();
        const wchar_t* b = lines[i].c_str();
        ASSERT_LT(CompareUyghurStrings(&a, &b), 0) << i;
    }
}

}  // namespace
