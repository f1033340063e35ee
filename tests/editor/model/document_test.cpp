/*
 * Tests the document model through an editor that has no window: input normalisation into the
 * stored form, caret placement and scrolling, paragraph offsets, the path and save settings, and
 * deleting or copying a selection. Each test loads text through the fixture, drives one editor
 * call and compares the text, the caret, the top line and the counters with the expected values.
 * ExpectConsistent then checks the stored text against the line count, the caret and the cached
 * top line.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/model/text_window.h"
#include "editor_fixture.h"
#include "support/guard_buffer.h"

namespace {

// The fixture's consistency check masks with 0xFF7F, so this unit counts as a line break just as
// CR does.
const wchar_t SB = 0x008D;

// Builds count CR-ended lines followed by "end": count breaks in all, so count + 1 lines, and
// Lines(0) is just "end".
std::wstring Lines(int count)
{
    std::wstring text;
    for (int i = 0; i < count; ++i) text += L"line " + std::to_wstring(i) + L"\r";
    return text + L"end";
}

class NormalizeInputTest : public ::testing::Test {
protected:
    // Normalises into a guard-page buffer of exactly twice the source plus the NUL.
    std::wstring Normalize(const std::wstring& source)
    {
        // Both the input and the output sit against guard pages, so any read past the input's NUL
        // or write past 2 * size + 1 units faults at once.
        GuardedString in(source);
        GuardBuffer<wchar_t> out(2 * source.size() + 1);
        // n is the count of units written; the NUL written at out[n] is not part of it.
        const uint32_t n = fixture.editor.NormalizeInput(in.c_str(), out.data());
        EXPECT_EQ(out[n], L'\0');
        return std::wstring(out.data(), n);
    }
    EditorFixture fixture;
};

TEST_F(NormalizeInputTest, MakesEveryLineEndAStoredCr)
{
    EXPECT_EQ(Normalize(L"a\r\nb\nc\rd"), L"a\rb\rc\rd");
    EXPECT_EQ(fixture.editor.LoadedLineCount(), 3u);
    // Each CRLF is one line end and each lone LF or CR is another: CRLF, CRLF, LF, CR gives four.
    EXPECT_EQ(Normalize(L"\r\n\r\n\n\r"), L"\r\r\r\r");
    EXPECT_EQ(fixture.editor.LoadedLineCount(), 4u);
}

TEST_F(NormalizeInputTest, CountsASoftBreakInTheSourceAsALineBreak)
{
    // The soft break is stored unchanged and is counted with the CR, so one soft break and one CR
    // give 2.
    EXPECT_EQ(Normalize(std::wstring(L"a") + SB + L"b\rc"), std::wstring(L"a") + SB + L"b\rc");
    EXPECT_EQ(fixture.editor.LoadedLineCount(), 2u);
}

TEST_F(NormalizeInputTest, StoresBaseLetters)
{
    const struct { std::wstring in, out; } cases[] = {
        {L"\uFEFB", L"\u0644\u0627"},                  // lam-alef splits
        {L"\uFEFC", L"\u0644\u0627"},
        {L"\uFBF7", L"\u0626\u06D0"},                  // hamza-vowel ligature
        {L"\uFBEA\uFBFB", L"\u0626\u0627\u0626\u0649"},
        {L"\uFE91\uFE92\uFE90", L"\u0628\u0628\u0628"},  // initial, medial, final b
        {L"\uFEEB", L"\u06BE"},                        // Arabic heh reads as h
        {L"\u0628\u0640\u0640\u0627", L"\u0628\u0627"},  // tatweel dropped
        {L"\uFE89", L"\uFE89"},                        // not a letter: kept
        {std::wstring{0xFEFF, 0xD800, L'x', 0xDC00}, std::wstring{0xFEFF, 0xD800, L'x', 0xDC00}},  // lone surrogates
    };
    // Some cases turn one unit into two, which is why the output buffer is twice the input.
    for (const auto& c : cases) EXPECT_EQ(Normalize(c.in), c.out);
}

TEST_F(NormalizeInputTest, AllLigaturesFillTheWholeDoubledBuffer)
{
    // Each of the 5000 units becomes two, so the 10000 units written fill the doubled buffer and
    // leave only the slot for the NUL.
    const std::wstring ligatures(5000, L'\uFBF9');
    const std::wstring out = Normalize(ligatures);
    ASSERT_EQ(out.size(), 10000u);
    EXPECT_EQ(out.substr(0, 4), L"\u0626\u0649\u0626\u0649");
}

TEST_F(NormalizeInputTest, EveryCodeUnitGoesThroughWithoutOverrun)
{
    std::wstring all;
    // Starts at 1, because a NUL would end the input early.
    for (unsigned c = 1; c <= 0xFFFF; ++c) all += static_cast<wchar_t>(c);
    const std::wstring out = Normalize(all);
    EXPECT_EQ(out.find(L'\u0640'), std::wstring::npos);
    EXPECT_EQ(out.find(L'\n'), std::wstring::npos);
}

class CaretPlacement : public ::testing::Test {
protected:
    CaretPlacement() : f(20) {}
    // A page of 20 lines, since the fixture's height is the page in lines.
    EditorFixture f;
};

TEST_F(CaretPlacement, GoToOffsetPutsTheCaretLineOnThePage)
{
    const std::wstring text = Lines(100);
    const struct { uint32_t line; uint32_t top; } cases[] = {{19, 0}, {20, 4}, {21, 2}, {60, 41}, {0, 0}};
    for (const auto& c : cases) {
        // Reloaded for each case, so that the view left by the case before does not change where
        // this one scrolls.
        f.Load(text);
        uint32_t index = 0;
        // Steps past c.line CRs to reach the start of that line; adding 2 gives column 2, which
        // every "line N" line is long enough to hold.
        for (uint32_t line = 0; line < c.line; ++line) index = static_cast<uint32_t>(text.find(L'\r', index)) + 1;
        f.editor.GoToOffset(index + 2);
        EXPECT_EQ(f.editor.CaretLine(), c.line);
        EXPECT_EQ(f.editor.CaretColumn(), 2u);
        EXPECT_EQ(f.editor.TopLine(), c.top) << "caret on line " << c.line;
        f.ExpectConsistent();
    }
}

TEST_F(CaretPlacement, GoToOffsetBeyondTheTextStopsAtItsEnd)
{
    f.Load(L"abc\rdef");
    f.editor.GoToOffset(1000);
    EXPECT_EQ(f.editor.Caret(), 7u);
    EXPECT_EQ(f.editor.CaretLine(), 1u);
    EXPECT_EQ(f.editor.CaretColumn(), 3u);
    EXPECT_FALSE(f.editor.HasSelection());
}

TEST_F(CaretPlacement, FromLineAndColumnCutsTheColumnToTheLine)
{
    f.Load(L"first line\r" + std::wstring(12, L'x') + L"\rthird");
    EXPECT_EQ(f.editor.PlaceCaret(1, 40), 0);
    EXPECT_EQ(f.editor.Caret(), 11u + 12u);
    EXPECT_EQ(f.editor.CaretColumn(), 12u);
    f.ExpectConsistent();
}

TEST_F(CaretPlacement, FromLineAndColumnScrollsTheViewBothWays)
{
    f.Load(Lines(200));
    // Below the page: the caret line becomes the last whole line.
    EXPECT_EQ(f.editor.PlaceCaret(150, 3), 1);
    EXPECT_EQ(f.editor.TopLine(), 131u);
    f.ExpectConsistent();
    // Within the page: nothing moves.
    EXPECT_EQ(f.editor.PlaceCaret(140, 0), 0);
    EXPECT_EQ(f.editor.TopLine(), 131u);
    // Above, nearer the view than the start: stepped back from the top line.
    EXPECT_EQ(f.editor.PlaceCaret(100, 1), 1);
    EXPECT_EQ(f.editor.TopLine(), 100u);
    f.ExpectConsistent();
    // Above, nearer the start: counted from the text start.
    EXPECT_EQ(f.editor.PlaceCaret(3, 1), 1);
    EXPECT_EQ(f.editor.TopLine(), 3u);
    f.ExpectConsistent();
    EXPECT_EQ(f.editor.PlaceCaret(0, 0), 1);
    EXPECT_EQ(f.editor.Caret(), 0u);
    // A line beyond the last one lands on the last line.
    f.editor.PlaceCaret(5000, 1);
    EXPECT_EQ(f.editor.CaretLine(), 200u);
    f.ExpectConsistent();
}

TEST(CaretPlacementInATinyWindow, KeepsTheCaretLineShown)
{
    // With a page of 0 or 1 lines, the caret line itself becomes the top line.
    for (int pageLines : {0, 1}) {
        EditorFixture f(pageLines);
        f.Load(Lines(10));
        f.editor.PlaceCaret(7, 0);
        EXPECT_EQ(f.editor.TopLine(), 7u) << pageLines;
        f.ExpectConsistent();
    }
}

// Windows lower than the document's few lines: opening at every line and
// paging through it never leaves the view without its top line or the caret
// off the page.
TEST(CaretPlacementInATinyWindow, OpeningAndPagingKeepTheTopLineOnTheText)
{
    for (int pageLines = 0; pageLines <= 5; ++pageLines) {
        for (int breaks = 0; breaks <= 2; ++breaks) {
            const std::wstring text = Lines(breaks);
            for (int line = 0; line <= breaks; ++line) {
                SCOPED_TRACE("pageLines " + std::to_string(pageLines) + ", " + std::to_string(breaks + 1) +
                             " lines, opened on line " + std::to_string(line));
                EditorFixture f(pageLines);
                uint32_t offset = 0;
                for (int i = 0; i < line; ++i) offset = static_cast<uint32_t>(text.find(L'\r', offset)) + 1;
                f.Load(text, offset);
                // Even a window 0 or 1 line high counts as a page of one line, so the caret line
                // must be the top line there.
                const uint32_t page = pageLines > 1 ? static_cast<uint32_t>(pageLines) : 1;
                const auto expectCaretOnThePage = [&] {
                    ASSERT_NE(f.editor.TopLinePtr(), nullptr);
                    EXPECT_LE(f.editor.TopLine(), f.editor.CaretLine());
                    EXPECT_LT(f.editor.CaretLine(), f.editor.TopLine() + page);
                    f.ExpectConsistent();
                };
                EXPECT_EQ(f.editor.CaretLine(), static_cast<uint32_t>(line));
                expectCaretOnThePage();
                // Four pages are enough to reach the last line: the text has at most three lines,
                // and every page holds at least one.
                for (int i = 0; i < 4; ++i) {
                    f.editor.PageDown();
                    expectCaretOnThePage();
                }
                EXPECT_EQ(f.editor.CaretLine(), static_cast<uint32_t>(breaks));
                for (int i = 0; i < 4; ++i) {
                    f.editor.PageUp();
                    expectCaretOnThePage();
                }
                EXPECT_EQ(f.editor.CaretLine(), 0u);
                EXPECT_EQ(f.editor.TopLine(), 0u);
            }
        }
    }
}

TEST(ParagraphOffset, CountsWithoutSoftBreaks)
{
    EditorFixture f;
    // Two paragraphs; the first wrapped by two soft breaks.
    const std::wstring text = std::wstring(L"aaa") + SB + L"bbb" + SB + L"ccc\rddd" + SB + L"eee";
    f.Load(text);
    f.editor.GoToOffset(static_cast<uint32_t>(text.size()) - 1);  // inside "eee"
    // In "aaa|bbb|ccc\rddd|eee" the paragraph "ddd" starts at offset 12, and the two soft breaks
    // before it are not counted: 12 - 2 = 10.
    EXPECT_EQ(f.editor.GetParagraphOffset(), 12u - 2u) << "start of \"ddd\" without the two soft breaks";
    // A soft break does not end a paragraph, so inside "bbb" the paragraph still starts at 0.
    f.editor.GoToOffset(5);  // inside "bbb": the paragraph starts at 0
    EXPECT_EQ(f.editor.GetParagraphOffset(), 0u);
    f.Load(L"");
    EXPECT_EQ(f.editor.GetParagraphOffset(), 0u);
}

TEST(DocumentAccessors, PathDropsQuotesAndRefusesWhatCannotBeStored)
{
    EditorFixture f;
    EXPECT_TRUE(f.editor.IsUntitled());
    // Quotes are removed wherever they appear, not only at the two ends.
    EXPECT_TRUE(f.editor.SetPath(L"\"C:\\doc\\a\"b.txt\""));
    EXPECT_STREQ(f.editor.GetPath(), L"C:\\doc\\ab.txt");
    EXPECT_FALSE(f.editor.IsUntitled());

    const std::wstring longest = L"C:\\" + std::wstring(256, L'x');  // 259 characters
    EXPECT_TRUE(f.editor.SetPath(longest.c_str()));
    EXPECT_EQ(f.editor.GetPath(), longest);
    EXPECT_TRUE(f.editor.SetPath((L"\"" + longest + L"\"").c_str())) << "quotes do not count";
    EXPECT_FALSE(f.editor.SetPath((longest + L"y").c_str()));
    EXPECT_EQ(f.editor.GetPath(), longest) << "a refused path leaves the old one";

    // An empty path makes the document untitled again.
    EXPECT_TRUE(f.editor.SetPath(L""));
    EXPECT_TRUE(f.editor.IsUntitled());
}

TEST(DocumentAccessors, SaveOptions)
{
    EditorFixture f;
    // The return value is the encoding kept: 1200 is kept, while 1201 and 0 come back as 65001.
    EXPECT_EQ(f.editor.SetSaveEncoding(1201), 65001);
    EXPECT_EQ(f.editor.SetSaveEncoding(1200), 1200);
    EXPECT_EQ(f.editor.SetSaveEncoding(0), 65001);
    EXPECT_EQ(f.editor.SetWriteBom(1), 1);
    EXPECT_EQ(f.editor.GetWriteBom(), 1);
}

TEST(DocumentAccessors, UmyText)
{
    EditorFixture f;
    f.Load(L"abc \uE0FF\uE000");
    EXPECT_EQ(f.editor.HasUmyText(), 0);
    f.Load(L"abc \uE061");
    EXPECT_EQ(f.editor.HasUmyText(), 1);
}

TEST(DeleteSelection, CollapsesOrRemoves)
{
    EditorFixture f;
    f.Load(L"one\rtwo\rthree");
    f.editor.SetSelection(2, 9);
    // With flag 0 the call returns 1 and drops the selection, but it removes no text and leaves
    // the modified flag clear.
    EXPECT_EQ(f.editor.DeleteSelection(0), 1);
    EXPECT_EQ(f.Text(), L"one\rtwo\rthree") << "flag 0 removes nothing";
    EXPECT_FALSE(f.editor.HasSelection());
    EXPECT_EQ(f.editor.IsModified(), 0);

    // The anchor comes after the caret. Units 2 to 8, "e\rtwo\rt", go, leaving "on" + "hree" with
    // both breaks and the caret at 2.
    f.editor.SetSelection(9, 2);
    EXPECT_EQ(f.editor.DeleteSelection(1), 1);
    EXPECT_EQ(f.Text(), L"onhree");
    EXPECT_EQ(f.editor.LineCount(), 0u);
    EXPECT_EQ(f.editor.Caret(), 2u);
    EXPECT_EQ(f.editor.IsModified(), 1);
    f.ExpectConsistent();
    EXPECT_EQ(f.editor.DeleteSelection(1), 0) << "no selection";
}

TEST(SelectedText, KeepsOrDropsSoftBreaks)
{
    EditorFixture f;
    f.Load(std::wstring(L"ab") + SB + L"cd\ref");
    // Units 1 to 6 are b, the soft break, c, d, CR and e; the plain copy drops the soft break but
    // keeps the CR.
    f.editor.SetSelection(1, 7);
    wchar_t* kept = f.editor.GetSelectedText();
    wchar_t* plain = f.editor.GetSelectedTextPlain(1);
    EXPECT_EQ(std::wstring(kept), std::wstring(L"b") + SB + L"cd\re");
    EXPECT_EQ(std::wstring(plain), L"bcd\re");
    // The caller owns both copies and frees them with delete[].
    delete[] kept;
    delete[] plain;
}

}  // namespace
