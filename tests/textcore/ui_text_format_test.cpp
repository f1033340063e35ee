/*
 * Tests how text becomes a table and how that table is used. NormalizeLineEnds rewrites line ends
 * in place to single CRs, and ParseUiText then splits the buffer into UiTextTable entries,
 * capitalising values for the transliterated languages. RejectForeignConversions swaps in the key
 * for any value whose printf conversions differ from a reference table, and GetUiText looks keys
 * up in the global uiTextTable.
 */
#include "textcore/ui_text_format.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/guard_buffer.h"

namespace {

using Entries = std::vector<std::pair<std::wstring, std::wstring>>;

// Normalises and parses a copy of `text` that ends right at a guard page.
Entries Parse(const std::wstring& text, int language = UILANG_UEY)
{
    // Any read past the terminating NUL, by either step, faults at the guard page instead of
    // passing quietly.
    GuardedString buffer(text);
    UiTextTable table;
    NormalizeLineEnds(buffer.data());
    const int count = ParseUiText(buffer.data(), language, table);
    EXPECT_EQ(count, table.count);
    Entries entries;
    // Copied into std::wstring because the table's strings point into buffer, which ends with this
    // function.
    for (int i = 0; i < table.count; ++i) entries.emplace_back(table.keys[i], table.values[i]);
    return entries;
}

TEST(NormalizeLineEnds, MakesEveryLineEndOneCr)
{
    // A lone LF, a lone CR and CR LF each become one CR, and LF LF collapses to one, so "a\n\nb"
    // gives "a\rb" while "a\r\n\r\nb" keeps its empty line as "a\r\rb".
    const struct { const wchar_t* in; const wchar_t* out; } cases[] = {
        {L"a\r\nb\r\n", L"a\rb\r"},
        {L"a\nb\n", L"a\rb\r"},
        {L"a\n\nb", L"a\rb"},       // LF LF is one line end
        {L"a\r\n\r\nb", L"a\r\rb"},  // CR LF CR LF keeps the empty line
        {L"a\r\rb", L"a\r\rb"},
        {L"a\n\rb", L"a\r\rb"},
        {L"a\r\n\nb", L"a\r\rb"},
        {L"\n", L"\r"},
        {L"", L""},
        {L"x=1", L"x=1"},
    };
    for (const auto& c : cases) {
        GuardedString text(c.in);
        NormalizeLineEnds(text.data());
        EXPECT_EQ(std::wstring(text.c_str()), c.out) << c.in;
    }
}

TEST(ParseUiText, SplitsLinesAtTheFirstAndLastEquals)
{
    // The key is everything before the first '=' and the value everything after the last, spaces
    // and TABs kept, so "A=B=C" gives A and C. One leading U+FEFF is skipped; a second stays in
    // the key.
    const struct { const wchar_t* text; Entries entries; } cases[] = {
        {L"A=1\r\nB=2\r\n", {{L"A", L"1"}, {L"B", L"2"}}},
        {L"A=1\nB=2\n", {{L"A", L"1"}, {L"B", L"2"}}},
        {L"A=1\rB=2\r", {{L"A", L"1"}, {L"B", L"2"}}},
        {L"A=1\n\nB=2\n", {{L"A", L"1"}, {L"B", L"2"}}},
        {L"A=B=C\r\n", {{L"A", L"C"}}},
        {L"A=\r\n=v\r\n", {{L"A", L""}, {L"", L"v"}}},
        {L" K = v \t\r\n", {{L" K ", L" v \t"}}},
        {L"A=1\r\nB=2", {{L"A", L"1"}}},                    // a last line without a line end is lost
        {L"\xFEFF" L"A=1\r\n", {{L"A", L"1"}}},            // a signature left in the text is skipped
        {L"\xFEFF\xFEFF" L"A=1\r\n", {{L"\xFEFF" L"A", L"1"}}},
        {L"", {}},
    };
    for (const auto& c : cases) {
        const std::wstring text(c.text, std::wcslen(c.text));
        EXPECT_EQ(Parse(text), c.entries) << c.text;
    }
}

TEST(ParseUiText, StoresNothingForALineWithoutEquals)
{
    // Such a line must not pick up the value of the line before it.
    EXPECT_EQ(Parse(L"A=1\r\nJUNK\r\nB=2\r\n"), (Entries{{L"A", L"1"}, {L"B", L"2"}}));
    EXPECT_EQ(Parse(L"JUNK\r\nA=1\r\n\r\n\r\n"), (Entries{{L"A", L"1"}}));
    EXPECT_EQ(Parse(L"A=1\r\n\r\nB=2\r\n"), (Entries{{L"A", L"1"}, {L"B", L"2"}}));
}

TEST(ParseUiText, KeepsTheFirstEntriesUpToTheCapacity)
{
    std::wstring text;
    // Writes 50 lines past the capacity; K0 to K(capacity - 1) are kept in order and the rest are
    // dropped.
    for (int i = 0; i < UI_TEXT_CAPACITY + 50; ++i)
        text += L"K" + std::to_wstring(i) + L"=v" + std::to_wstring(i) + L"\r\n";
    const Entries entries = Parse(text);
    ASSERT_EQ(entries.size(), size_t(UI_TEXT_CAPACITY));
    const std::wstring last = std::to_wstring(UI_TEXT_CAPACITY - 1);
    EXPECT_EQ(entries.back(), (std::pair<std::wstring, std::wstring>(L"K" + last, L"v" + last)));
}

TEST(ParseUiText, CapitalisesValuesOfTheTransliteratedLanguagesOnly)
{
    // ULY turns q into Q and é into É but leaves Cyrillic у; USY turns у into У but leaves q and
    // é; UEY and English change nothing, and empty and '%' values stay.
    const std::wstring text = L"A=qur\r\nB=\x0443\x0439\r\nC=%d\r\nD=\r\nE=\x00E9x\r\n";
    const struct { int language; Entries entries; } cases[] = {
        {UILANG_UEY, {{L"A", L"qur"}, {L"B", L"\x0443\x0439"}, {L"C", L"%d"}, {L"D", L""}, {L"E", L"\x00E9x"}}},
        {UILANG_ULY, {{L"A", L"Qur"}, {L"B", L"\x0443\x0439"}, {L"C", L"%d"}, {L"D", L""}, {L"E", L"\x00C9x"}}},
        {UILANG_USY, {{L"A", L"qur"}, {L"B", L"\x0423\x0439"}, {L"C", L"%d"}, {L"D", L""}, {L"E", L"\x00E9x"}}},
        {UILANG_ENGLISH, {{L"A", L"qur"}, {L"B", L"\x0443\x0439"}, {L"C", L"%d"}, {L"D", L""}, {L"E", L"\x00E9x"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(text, c.language), c.entries) << c.language;
}

TEST(SamePrintfConversions, ComparesTheArgumentsAFormatCallReads)
{
    // Only conversions count: text, widths and flags such as %5d or %-3d are ignored and %% is a
    // literal, while length modifiers, '*' and a lone '%' make a difference.
    const struct { const wchar_t* a; const wchar_t* b; bool same; } cases[] = {
        {L"Line: %d col: %d", L"%d, %d", true},
        {L"no conversions", L"", true},
        {L"100%% done", L"", true},
        {L"%5d|%-3d", L"%d %d", true},
        {L"%d", L"%d %d", false},
        {L"%d %d", L"%d", false},
        {L"%d %s", L"%d %d", false},
        {L"%s", L"", false},
        {L"%ld", L"%d", false},
        {L"%I64d", L"%d", false},
        {L"%*d", L"%d", false},
        {L"%.*s", L"%.*s", true},
        {L"50%", L"", false},   // a lone '%' is no literal
        {L"%q", L"%q", true},
        {L"%q", L"%d", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SamePrintfConversions(c.a, c.b), c.same) << c.a << L" / " << c.b;
        // Each pair is also checked in reverse order, so the result must not depend on which side
        // is the reference.
        EXPECT_EQ(SamePrintfConversions(c.b, c.a), c.same) << c.b << L" / " << c.a;
    }
}

TEST(RejectForeignConversions, ShowsTheKeyInsteadOfAValueThatReadsOtherArguments)
{
    // The reference gives MSG_LINE_COL two %d and MSG_INSERT none, so the file's "%s %d" and "Ins
    // %d" are replaced, while "Over" and "50%%" match.
    wchar_t builtIn[] = L"MSG_LINE_COL=L %d C %d\rMSG_INSERT=ins\r";
    wchar_t file[] = L"MSG_LINE_COL=%s %d\rMSG_INSERT=Ins %d\rMSG_WRITE=Over\rEXTRA=%d\rOK=50%%\r";
    UiTextTable reference, table;
    ParseUiText(builtIn, UILANG_UEY, reference);
    ParseUiText(file, UILANG_ENGLISH, table);
    RejectForeignConversions(table, reference);
    ASSERT_EQ(table.count, 5);
    // Compared as pointers: a rejected value becomes the key pointer itself, not a copy.
    EXPECT_EQ(table.values[0], table.keys[0]);
    EXPECT_EQ(table.values[1], table.keys[1]);
    EXPECT_STREQ(table.values[2], L"Over");
    EXPECT_EQ(table.values[3], table.keys[3]);  // a key the built-in text lacks takes no conversion
    EXPECT_STREQ(table.values[4], L"50%%");
}

TEST(GetUiText, ReturnsTheFirstEqualKeysValueOrTheKeyItself)
{
    // The global table is restored at the end; only EXPECT checks follow, so the restore always
    // runs.
    const UiTextTable saved = uiTextTable;
    const wchar_t* key = L"MSG_NOT_THERE";
    uiTextTable.count = 0;
    EXPECT_EQ(GetUiText(key), key);

    // A appears twice and the first wins; ab shows that matching is case-sensitive, and A_ shows
    // that a prefix does not match.
    wchar_t text[] = L"A=first\rB=b\rA=second\rab=lower\r";
    ParseUiText(text, UILANG_UEY, uiTextTable);
    EXPECT_STREQ(GetUiText(L"A"), L"first");
    EXPECT_STREQ(GetUiText(L"ab"), L"lower");
    EXPECT_EQ(GetUiText(key), key);
    const wchar_t* partial = L"A_";
    EXPECT_EQ(GetUiText(partial), partial);
    const wchar_t* upper = L"AB";
    EXPECT_EQ(GetUiText(upper), upper);
    uiTextTable = saved;
}

}  // namespace
