/*
 * Tests SortLines, which sorts the separator-ended lines of a wide string in place and can drop
 * repeats, and WriteUyghurSortKey. Small named cases fix how the last separator, empty text and
 * empty lines are handled. Random runs compare SortLines, line for line, with a plain qsort over
 * CompareUyghurStrings, using a mixed alphabet that brings hamzas, letter shapes, blanks and
 * hyphens together. Each sort runs in a GuardBuffer that has just the text length plus two units
 * of room.
 */
#include "textcore/line_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/guard_buffer.h"
#include "textcore/collation.h"
#include "textcore/cyrillic_letters.h"
#include "textcore/letters.h"
#include "textcore/shaping_table.h"

namespace {

// Sorts in a buffer of exactly the promised room, length + 2, ending at a guard page.
std::wstring Sort(const std::wstring& text, wchar_t separator, bool dropDuplicates)
{
    // Two extra units hold the terminator and the separator added when the last line has none:
    // "b\ra" (3 units) becomes "a\rb\r" (4 units) plus the terminator, 5 = 3 + 2.
    GuardBuffer<wchar_t> buffer(text.size() + 2);
    // size + 1 copies the terminator as well.
    std::wmemcpy(buffer.data(), text.c_str(), text.size() + 1);
    EXPECT_TRUE(SortLines(buffer.data(), separator, dropDuplicates));
    // Reads up to the first null, so the result is shorter than the input when repeats are
    // dropped.
    return buffer.data();
}

TEST(SortLines, SortsJoinsAndDropsRepeatedLines)
{
    // A separator is added only when at least two lines are sorted; text with no separator or just
    // one line comes back as it was, and two empty lines collapse to one when repeats are dropped.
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
    // Lines of 0 to 3 units over ten code units allow only 1 + 10 + 100 + 1000 = 1111 distinct
    // lines among 3000, so many repeats must be dropped.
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
    // SortLines ends every line with a separator, so nothing follows the last one.
    for (size_t start = 0, end; (end = sorted.find(L'\r', start)) != std::wstring::npos; start = end + 1)
        lines.push_back(sorted.substr(start, end - start));
    EXPECT_EQ(lines.size(), distinct.size());
    EXPECT_EQ(std::set<std::wstring>(lines.begin(), lines.end()), distinct);
    for (size_t i = 1; i < lines.size(); ++i) {
        const wchar_t* a = lines[i - 1].c_str();
        const wchar_t* b = lines[i].c_str();
        // Strictly less: once repeats are gone, no two neighbours may compare equal, and each must
        // come after the one before it.
        ASSERT_LT(CompareUyghurStrings(&a, &b), 0) << i;
    }
}

// Lines sorted the plain way: qsort with CompareUyghurStrings over the split
// lines, repeats dropped by exact comparison, each line ended by the separator.
std::wstring SortByComparator(const std::wstring& text, wchar_t separator, bool dropDuplicates)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::wstring::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // If the text ends in a separator, start equals size here and no empty last line is added;
    // otherwise the trailing text becomes a line.
    if (start < text.size()) lines.push_back(text.substr(start));
    // Zero or one line comes back unchanged, the rule the named cases expect from SortLines too.
    if (lines.size() <= 1) return text;
    std::vector<const wchar_t*> items;
    for (const auto& line : lines) items.push_back(line.c_str());
    // qsort hands CompareUyghurStrings pointers to the const wchar_t* elements, which is why the
    // tests call it with &a and &b.
    std::qsort(items.data(), items.size(), sizeof items[0], CompareUyghurStrings);
    std::wstring joined;
    const wchar_t* lastKept = nullptr;
    for (const wchar_t* item : items) {
        // Repeats are judged by exact code units against the last kept line, not by the
        // comparator.
        if (dropDuplicates && lastKept && std::wcscmp(item, lastKept) == 0) continue;
        lastKept = item;
        joined += item;
        joined += separator;
    }
    return joined;
}

// Uyghur letters of every script in both cases, every shape of the Arabic
// ones, hamza-vowel and lam-alef ligatures, digits, punctuation, blanks and
// hyphens, and code units from the bottom to the top of the range.
std::vector<wchar_t> MixedAlphabet()
{
    std::vector<wchar_t> alphabet;
    for (const LetterForms& f : LETTER_FORMS)
        for (wchar_t c : {f.base, f.isolated, f.initial, f.medial, f.final}) alphabet.push_back(c);
    for (const CyrillicLetter& c : CYRILLIC_LETTERS) {
        if (c.capital) alphabet.push_back(c.capital);
        alphabet.push_back(c.small);
    }
    for (size_t i = 0; i < LATIN_LETTER_INDEX.size(); ++i) {
        if (LATIN_LETTER_INDEX[i] < 0) continue;
        const wchar_t latin = static_cast<wchar_t>(L'A' + i);
        alphabet.push_back(latin);
        if (latin < 0x100) alphabet.push_back(static_cast<wchar_t>(UMY_OFFSET + latin));
    }
    for (wchar_t c = L'0'; c <= L'9'; ++c) alphabet.insert(alphabet.end(), {c, static_cast<wchar_t>(c - L'0' + 0x0660)});
    for (wchar_t c = 0xFBEA; c <= 0xFBFB; ++c) alphabet.push_back(c);
    const wchar_t others[] = {L' ', L' ', L' ', L'-', L'-', L'.', L',', L'!', L'(', L')', L'"', L'\'', L'\t',
                              0x060C, 0x061B, 0x061F, 0x0640, 0x0621, 0xFE89, 0x0001, 0x0625, 0x0629,
                              0x4E2D, 0xE000, 0xFFFE, 0xFFFF};
    alphabet.insert(alphabet.end(), std::begin(others), std::end(others));
    return alphabet;
}

// The letter after a hamza decides its rank: hamzas come often, before
// vowels, consonants and the end alike.
std::wstring RandomLine(std::mt19937& random, const std::vector<wchar_t>& alphabet)
{
    // Lines of 0 to 9 units; each unit is 0x0626 one time in five, otherwise any alphabet entry.
    std::wstring line(random() % 10, L' ');
    for (auto& c : line) c = random() % 5 == 0 ? 0x0626 : alphabet[random() % alphabet.size()];
    return line;
}

// A line like one before it: the same, cut short, grown, or apart only in a
// blank, a hyphen or the shape of a letter.
std::wstring RelatedLine(std::mt19937& random, const std::vector<wchar_t>& alphabet, std::wstring line)
{
    switch (random() % 5) {
    case 0: return line;
    // The cut runs from 0 to the full length, so both the empty line and the whole line can come
    // out.
    case 1: return line.substr(0, random() % (line.size() + 1));
    case 2: return line + RandomLine(random, alphabet);
    case 3: return line.insert(random() % (line.size() + 1), 1, random() % 2 ? L' ' : L'-');
    default:
        for (auto& c : line) {
            const int index = GetLetterIndex(c);
            // Each letter has an even chance of being swapped for its medial or base form, giving
            // lines that differ only in shape.
            if (index >= 0 && random() % 2) c = random() % 2 ? LETTER_FORMS[index].medial : LETTER_FORMS[index].base;
        }
        return line;
    }
}

TEST(SortLines, GivesWhatSortingByTheComparatorGives)
{
    const std::vector<wchar_t> alphabet = MixedAlphabet();
    std::mt19937 random(20);
    for (int round = 0; round < 40; ++round) {
        std::vector<std::wstring> lines;
        // Rounds 0 to 19 sort 2 to 21 lines to cover small inputs; rounds 20 to 39 sort 3000.
        const int count = round < 20 ? 2 + round : 3000;
        for (int n = 0; n < count; ++n)
            lines.push_back(lines.empty() || random() % 2 ? RandomLine(random, alphabet)
                                                          : RelatedLine(random, alphabet, lines[random() % lines.size()]));
        std::wstring text;
        for (const auto& line : lines) text += line + L'\r';
        // Rounds 0, 3, 6 and so on drop the last separator to check the one SortLines adds.
        if (round % 3 == 0) text.pop_back();  // the last line without its separator
        // Odd rounds drop repeats and even rounds keep them.
        const bool drop = round % 2 == 1;
        ASSERT_EQ(Sort(text, L'\r', drop), SortByComparator(text, L'\r', drop)) << "round " << round;
    }
}

std::vector<wchar_t> KeyOf(const std::wstring& s)
{
    std::vector<wchar_t> key(s.size() + 1);
    // Room for s.size() + 1 units; the vector is cut to the count that WriteUyghurSortKey returns.
    key.resize(WriteUyghurSortKey(s.c_str(), key.data()));
    return key;
}

// Every code unit alone, in the comparator's order: wherever two neighbours'
// keys differ they must ascend, so every code unit has its place in 16 bits.
TEST(WriteUyghurSortKey, OrdersEveryCodeUnitAsTheComparatorDoes)
{
    std::vector<std::wstring> units;
    // Starts at 1, since a 0 code unit would end the string at once.
    for (uint32_t c = 1; c <= 0xFFFF; ++c) units.emplace_back(1, static_cast<wchar_t>(c));
    std::sort(units.begin(), units.end(), [](const std::wstring& a, const std::wstring& b) {
        const wchar_t* pa = a.c_str();
        const wchar_t* pb = b.c_str();
        return CompareUyghurStrings(&pa, &pb) < 0;
    });
    for (size_t i = 1; i < units.size(); ++i) {
        const std::vector<wchar_t> before = KeyOf(units[i - 1]), after = KeyOf(units[i]);
        // Equal keys are allowed even where the comparator ranks the units apart; only a key that
        // falls between neighbours fails.
        if (before == after) continue;
        ASSERT_LT(before, after) << std::hex << int(units[i - 1][0]) << " " << int(units[i][0]);
    }
}

}  // namespace
