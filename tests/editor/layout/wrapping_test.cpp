#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/text_window.h"
#include "support/display_widths.h"
#include "support/editor_window.h"

namespace {

const wchar_t SB = 0x008D;
const std::wstring SOFT(1, SB);
const wchar_t B = 0x0628;

std::wstring WithoutSoftBreaks(const std::wstring& s)
{
    std::wstring out;
    for (wchar_t c : s)
        if (c != SB) out += c;
    return out;
}

std::vector<std::wstring> ScreenLines(const std::wstring& s)
{
    std::vector<std::wstring> lines(1);
    for (wchar_t c : s) {
        if (c == SB || c == L'\r')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

class WrapTest : public ::testing::Test {
protected:
    struct Wrapped {
        std::wstring text;
        int result;
    };
    // WrapParagraph into a buffer of twice the input, as its callers give it.
    Wrapped Paragraph(const std::wstring& in, int width, int64_t caret = 0)
    {
        std::vector<wchar_t> out(2 * in.size() + 1, L'#');
        const int result = editor.WrapParagraph(in.c_str(), static_cast<uint32_t>(in.size()), out.data(), width, caret);
        return {std::wstring(out.data()), result};
    }
    EditorWindowHost host;
    CUTextWindow& editor = *host.editor;
    DisplayWidths widths{editor.Config()};
};

TEST_F(WrapTest, LatinBreaksAtTheNearestCommaOrSpace)
{
    // The overflowing word follows the comma directly: the break goes after the comma.
    EXPECT_EQ(Paragraph(L"aaaa,bbbb", widths.Sum(L"aaaa,bb")).text, L"aaaa," + SOFT + L"bbbb");
    // With a space after the comma, the space is the nearer opportunity.
    EXPECT_EQ(Paragraph(L"aaaa, bbbb", widths.Sum(L"aaaa, bb")).text, L"aaaa, " + SOFT + L"bbbb");
    // The Arabic comma is no opportunity; the ASCII full stop and the others are.
    EXPECT_EQ(Paragraph(L"aa\u060Cbb.cc", widths.Sum(L"aa\u060Cbb.c")).text, L"aa\u060Cbb." + SOFT + L"cc");
    EXPECT_EQ(Paragraph(L"aa\u060Cbbcc", widths.Sum(L"aa\u060Cbbc")).text, L"aa\u060Cbbc" + SOFT + L"c");
}

TEST_F(WrapTest, AnArabicWordLongerThanTheReachBreaksBeforeTheOverflowingLetter)
{
    const std::wstring longWord = L"\u0628 " + std::wstring(25, B);
    const int width = widths.Sum(longWord.substr(0, 24));
    EXPECT_EQ(Paragraph(longWord, width).text, longWord.substr(0, 24) + SOFT + longWord.substr(24));

    // Twenty letters back the space is still within reach.
    const std::wstring shorter = L"\u0628\u0628 " + std::wstring(18, B);
    EXPECT_EQ(Paragraph(shorter, widths.Sum(shorter.substr(3))).text,
              shorter.substr(0, 3) + SOFT + shorter.substr(3));
}

TEST_F(WrapTest, ARunWiderThanTheWidthNeverReachesBackOverTheLastBreak)
{
    const std::wstring text = L"ab cccccccccc";
    const int width = widths.Sum(L"ab ");
    const size_t perLine = width / widths(L'c');
    ASSERT_GE(perLine, 1u);
    std::wstring expected = L"ab " + SOFT;
    for (size_t i = 0; i < 10; i += perLine) {
        if (i) expected += SOFT;
        expected += std::wstring(std::min(perLine, 10 - i), L'c');
    }
    EXPECT_EQ(Paragraph(text, width).text, expected);
}

TEST_F(WrapTest, ACharacterWiderThanTheWholeWidthStandsAloneWithoutEmptyLines)
{
    EXPECT_EQ(Paragraph(L"abc", 0).text, L"a" + SOFT + L"b" + SOFT + L"c");
    EXPECT_EQ(Paragraph(L"a", -5).text, L"a");
    EXPECT_EQ(Paragraph(L"", 100).text, L"");
}

TEST_F(WrapTest, TheCaretKeepsItsCharacterWhenItsWordMovesDown)
{
    const std::wstring text = L"aaaa bbbb";
    const int width = widths.Sum(L"aaaa bb");
    // Caret between the first two b: the break goes in before it, so it moves on by one.
    const Wrapped inWord = Paragraph(text, width, 6);
    ASSERT_EQ(inWord.text, L"aaaa " + SOFT + L"bbbb");
    EXPECT_EQ(inWord.result, 1);
    EXPECT_EQ(inWord.text[6 + inWord.result], text[6]);
    // Caret at the end, and caret before the break: counted and not counted.
    EXPECT_EQ(Paragraph(text, width, 9).result, 1);
    EXPECT_EQ(Paragraph(text, width, 3).result, 0);
}

TEST_F(WrapTest, OldSoftBreaksAreDroppedAndCountedOff)
{
    host.Load(L"aa" + SOFT + L"bb" + SOFT + L"cc");
    ASSERT_EQ(editor.LineCount(), 2u);
    const Wrapped w = Paragraph(L"aa" + SOFT + L"bb" + SOFT + L"cc", 10000, 4);
    EXPECT_EQ(w.text, L"aabbcc");
    EXPECT_EQ(w.result, -1);  // only the first break lay before the caret
    EXPECT_EQ(editor.LineCount(), 0u);
}

TEST_F(WrapTest, WrapAllKeepsParagraphEndsAndCountsEveryBreak)
{
    const std::wstring text = L"aa bb\rcc dd" + SOFT + L"\r";
    std::vector<wchar_t> out(2 * text.size() + 1);
    host.Load(L"");
    const int width = widths.Sum(L"aa b");
    const int result = editor.WrapAll(text.c_str(), static_cast<uint32_t>(text.size()), out.data(), width, 7);
    EXPECT_EQ(std::wstring(out.data()), L"aa " + SOFT + L"bb\rcc " + SOFT + L"dd\r");
    EXPECT_EQ(result, 1);  // the break in the first paragraph; the one before "dd" lies after the caret
    EXPECT_EQ(editor.LineCount(), 4u);
}

// A paragraph of Uyghur and Latin words, digits among them, long enough to wrap.
std::wstring LongParagraph(int words)
{
    const wchar_t* pool[] = {L"\u0626\u06C7\u064A\u063A\u06C7\u0631", L"\u0643\u0649\u062A\u0627\u0628", L"Windows",
                             L"2026", L"\u0645\u06D5\u0643\u062A\u06D5\u067E\u0644\u0627\u0631",
                             L"\u064A\u06D0\u0632\u0649\u0642\u0649,"};
    std::wstring text;
    for (int i = 0; i < words; ++i) text += (i ? L" " : L"") + std::wstring(pool[(i * 7) % 6]);
    return text;
}

class ReflowTest : public ::testing::Test {
protected:
    int Width(const std::wstring& line) const
    {
        int sum = 0;
        for (wchar_t c : line) sum += widths(c);
        return sum;
    }
    void ExpectFits(const std::wstring& text) const
    {
        for (const std::wstring& line : ScreenLines(text))
            if (line.size() > 1) {
                EXPECT_LE(Width(line), host.ClientWidth() - 3) << line.size();
            }
    }
    std::wstring Text() const { return std::wstring(editor.Text(), editor.Length()); }
    EditorWindowHost host;
    CUTextWindow& editor = *host.editor;
    DisplayWidths widths{editor.Config()};
};

TEST_F(ReflowTest, ReflowWrapsTheCaretsParagraphOnceWithOneUndoRecord)
{
    const std::wstring first = LongParagraph(60), second = L"\u0628\u0627\u0644\u0627";
    const std::wstring text = first + L"\r" + second;
    host.Load(text, 40);
    const wchar_t atCaret = editor.Text()[editor.Caret()];
    editor.ReflowParagraph();
    const std::wstring wrapped = Text();
    EXPECT_GT(editor.LineCount(), 2u);
    EXPECT_EQ(WithoutSoftBreaks(wrapped), text);
    EXPECT_EQ(editor.Text()[editor.Caret()], atCaret);
    ExpectFits(wrapped);
    EXPECT_TRUE(editor.CanUndo());

    // The same width again changes nothing and leaves no record.
    editor.ReflowParagraph();
    EXPECT_EQ(Text(), wrapped);
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(Text(), text);
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_EQ(editor.LineCount(), 1u);
}

TEST_F(ReflowTest, ReflowWithTheCaretOnTheParagraphsEndDoesNothing)
{
    const std::wstring text = LongParagraph(60) + L"\rab";
    host.Load(text, static_cast<uint32_t>(text.size() - 3));
    editor.ReflowParagraph();
    EXPECT_EQ(Text(), text);
    EXPECT_FALSE(editor.CanUndo());
    host.Load(L"\r\rab", 1);  // an empty paragraph
    editor.ReflowParagraph();
    EXPECT_EQ(Text(), L"\r\rab");
}

TEST_F(ReflowTest, RewrapAllWrapsEverythingAndPutsTheCaretFourthFromTheBottom)
{
    std::wstring text;
    for (int i = 0; i < 30; ++i) text += LongParagraph(20 + i % 5) + L"\r";
    host.Load(text, static_cast<uint32_t>(text.size() - 10));
    editor.InsertText(L"x");
    ASSERT_TRUE(editor.CanUndo());
    const wchar_t atCaret = editor.Text()[editor.Caret()];
    const std::wstring before = Text();
    editor.RewrapAll();

    EXPECT_EQ(WithoutSoftBreaks(Text()), before);
    EXPECT_EQ(editor.Text()[editor.Caret()], atCaret);
    EXPECT_FALSE(editor.CanUndo()) << "a whole re-wrap cannot be undone";
    EXPECT_EQ(editor.SelectionAnchor(), editor.Caret());
    ExpectFits(Text());
    uint32_t breaks = 0, line = 0;
    for (uint32_t i = 0; i < editor.Length(); ++i) {
        const bool isBreak = editor.Text()[i] == SB || editor.Text()[i] == L'\r';
        breaks += isBreak;
        if (i < editor.Caret()) line += isBreak;
    }
    EXPECT_EQ(editor.LineCount(), breaks);
    EXPECT_EQ(editor.CaretLine(), line);
    EXPECT_EQ(editor.CaretLine() - editor.TopLine(), static_cast<uint32_t>(editor.PageLines() - 4));
    // The same width again is the same text.
    editor.RewrapAll();
    EXPECT_EQ(WithoutSoftBreaks(Text()), before);
}

TEST_F(ReflowTest, RewrapAllOfAnEmptyTextIsHarmless)
{
    host.Load(L"");
    editor.RewrapAll();
    EXPECT_EQ(editor.Length(), 0u);
    EXPECT_EQ(editor.LineCount(), 0u);
    EXPECT_EQ(editor.TopLinePtr(), editor.Text());
}

TEST_F(ReflowTest, TypingPastTheEdgeRewrapsTheRestOfTheParagraphWithOneRecord)
{
    const std::wstring text = LongParagraph(40) + L"\rtail";
    host.Load(text, 0);
    editor.RewrapAll();
    const std::wstring wrapped = Text();
    // Make the first screen line wider than the window, as typing does.
    editor.PlaceCaret(0, 3);
    editor.InsertText(L"WWWWWWWW");
    const std::wstring typed = Text();
    const wchar_t atCaret = editor.Text()[editor.Caret()];
    EXPECT_EQ(editor.RewrapCaretParagraph(), 1);
    EXPECT_EQ(WithoutSoftBreaks(Text()), WithoutSoftBreaks(typed));
    EXPECT_EQ(editor.Text()[editor.Caret()], atCaret);
    EXPECT_EQ(editor.SelectionAnchor(), editor.Caret());
    ExpectFits(Text());
    EXPECT_TRUE(Text().substr(Text().size() - 5) == L"\rtail");
    // Nothing more to do on the second call.
    EXPECT_EQ(editor.RewrapCaretParagraph(), 0);
    // Undo takes back the re-wrap alone, then the typing.
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(Text(), typed);
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(Text(), wrapped);
}

}  // namespace
