// Pasting text of other Uyghur systems, the prompted conversions of literals
// and settings values, and line sorting, as the frame sends them to the
// editor window: the real clipboard, the questions answered in their boxes,
// the new instance caught where it would start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/io/new_instance.h"
#include "editor_view_fixture.h"
#include "support/clipboard_text.h"
#include "support/message_box_answers.h"
#include "support/window_pixels.h"

namespace {

// A second line-break character: LineBreaksIn and the fixture's PointOf count it with the carriage
// return, and the tests insert it as the soft break inside keys and values.
constexpr wchar_t SB = 0x008D;
using Answers = MessageBoxAnswers;

// Counts both kinds of break, matching LineCount: "a\rb" plus SB plus "c" gives 2.
uint32_t LineBreaksIn(const std::wstring& text)
{
    uint32_t breaks = 0;
    for (wchar_t c : text) breaks += c == L'\r' || c == SB;
    return breaks;
}

// Global because RecordLaunch is a plain function pointer with no context. It holds the command
// lines of instances that would have started.
std::vector<std::wstring> launched;
void RecordLaunch(wchar_t* commandLine) { launched.push_back(commandLine); }

class OtherSystemsCommandTest : public EditorViewTest {
protected:
    // Every test starts with no recorded launches and the recorder installed, so a new instance is
    // caught instead of started.
    void SetUp() override
    {
        EditorViewTest::SetUp();
        launched.clear();
        SetInstanceLauncher(RecordLaunch);
    }
    // The recorder is removed before the fixture tears down, so later tests get the launcher back.
    void TearDown() override
    {
        SetInstanceLauncher(nullptr);
        EditorViewTest::TearDown();
    }

    // The undo records, counted by taking them all back and putting them again.
    int UndoDepth()
    {
        // Stops when nothing is left to undo or an Undo fails. Then redoing the same number of
        // steps puts the text back as it was.
        int depth = 0;
        while (Editor().CanUndo() && Editor().Undo()) ++depth;
        for (int i = 0; i < depth; ++i) Editor().Redo();
        return depth;
    }

    // Runs a prompted conversion on `text` with the answers given; the ranges it offered.
    std::vector<std::wstring> RunPrompted(unsigned command, const std::wstring& text, const std::vector<int>& answers)
    {
        // MessageBoxAnswers answers each question in turn and calls the lambda while the question
        // is up, so offered records the selection at each question.
        Load(text);
        std::vector<std::wstring> offered;
        MessageBoxAnswers box(answers, [&] { offered.push_back(Selected()); });
        Command(command);
        return offered;
    }

    std::wstring Selected()
    {
        // Anchor and end may come in either order: anchor 8 and end 4 give the four characters
        // from offset 4.
        const uint32_t a = Editor().SelectionAnchor(), b = Editor().SelectionEnd();
        return std::wstring(Editor().Text() + (a < b ? a : b), a < b ? b - a : a - b);
    }
};

// One paste: the command id, what goes on the clipboard, and what must be stored between the < and
// >.
struct PasteCase {
    const char* name;
    unsigned command;
    std::wstring clipboard;
    std::wstring stored;
};

TEST_F(OtherSystemsCommandTest, EachPasteCommandStoresTheMappedLettersAsOneUndoableEdit)
{
    const PasteCase cases[] = {
        {"UyghurSoft maps once per character", 543, L"\u0638\u0626\r\n\u0647", L"\u0626\u06D0\r\u06BE"},
        {"Duldul", 546, L"\u0626\u0635 x", L"\u0649\u06D0 x"},
        {"Notepad lines reversed in order", 544, L"cba\r\nfed", L"\u06BE\u0628\u063A\r\u062F\u06D0\u0627"},
        {"Notepad lam-alef stored as two letters", 544, L"L", L"\u0644\u0627"},
        {"Notepad keeps digits and signs", 544, L"1.2!", L"!2.1"},
        {"Ilikyurt lines reversed in order", 545, L"cba\nfed", L"\u062A\u0644\u0644\r\u0644\u0645\u0645"},
        {"Ilikyurt drops a joining full stop", 545, L"b.a", L"\u062A\u0644"},
        {"Ilikyurt full stop before a blank", 545, L"b .a", L"\u062A. \u0644"},
        {"Ilikyurt full stop before a comma", 545, L",.a", L"\u062A.\u060C"},
        {"Ilikyurt full stop ending a line", 545, L".a\r\n.b", L"\u062A.\r\u0644."},
        {"Ilikyurt lam-alef", 545, L"$%", L"\u0644\u0627\u0644\u0627"},
        {"look-alikes: lam-alef, hamza ligature, teh marbuta, tatweel", 710, L"\uFEFB\uFBEB\u0629\u0640",
         L"\u0644\u0627\u0626\u0627\u06D5"},
        {"look-alikes: heh, Farsi yeh, sad, forms", 710, L"\u0647\u06CC\u0635\uFE91\uFBF7",
         L"\u06D5\u0649\u0649\u0628\u0626\u06D0"},
        {"look-alikes leave Latin text", 710, L"Salam 12, dunya!", L"Salam 12, dunya!"},
        {"plain paste splits the hamza ligatures", 532, L"\uFBEA\uFBF7", L"\u0626\u0627\u0626\u06D0"},
        {"plain paste: lam-alef, tatweel, forms", 532, L"\uFEFB\u0640\uFE91", L"\u0644\u0627\u0628"},
    };
    // Each case pastes between < and > of a fresh document with the caret at 1, so the caret must
    // end just after the stored text. Clipboard "\r\n" pairs are stored as a single "\r".
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load(L"<>\r", 1);
        PutClipboardText(c.clipboard);
        Command(c.command);
        EXPECT_EQ(Text(), L"<" + c.stored + L">\r");
        EXPECT_EQ(Editor().Caret(), 1 + c.stored.size());
        EXPECT_EQ(Editor().IsModified(), 1);
        // The whole paste is a single undo record, and undoing it restores the document.
        EXPECT_EQ(UndoDepth(), 1);
        ASSERT_TRUE(Editor().Undo());
        EXPECT_EQ(Text(), L"<>\r");
    }
}

TEST_F(OtherSystemsCommandTest, PasteFromAnotherSystemReplacesTheSelection)
{
    Load(L"one two three");
    // The anchor 8 lies after the end 4, which selects "two " backward. One pasted letter replaces
    // it, and a single Undo brings it back.
    Editor().SetSelection(8, 4);
    PutClipboardText(L"\u0638");
    Command(543);
    EXPECT_EQ(Text(), L"one \u0626three");
    ASSERT_TRUE(Editor().Undo());
    EXPECT_EQ(Text(), L"one two three");
}

TEST_F(OtherSystemsCommandTest, PasteCommandsTakeAnyClipboardTextWithoutHarm)
{
    const unsigned commands[] = {532, 543, 544, 545, 546, 710};
    std::wstring longLine;
    // Half a million "a." pairs make one line of 1,000,000 characters.
    for (int i = 0; i < 500000; ++i) longLine += L"a.";
    for (unsigned command : commands) {
        SCOPED_TRACE(command);
        Load(L"text");

        PutClipboardText(L"");
        Command(command);
        EXPECT_EQ(Text(), L"text") << "empty text pastes nothing";
        // Command 532 is left out of the undo check; the others must leave no record for empty
        // text.
        if (command != 532) {
            EXPECT_FALSE(Editor().CanUndo()) << "the commands of other systems do nothing on it";
        }

        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
        Command(command);
        EXPECT_EQ(Text(), L"text") << "a clipboard without text pastes nothing";

        // The clipboard's text ends at its first NUL; halves of surrogate pairs are code units like any other.
        PutClipboardText(std::wstring(L"\xD800\xDC00\xDFFF\0tail", 8));
        // Only the three code units before the NUL are pasted, so "text" grows from 4 to 7, and
        // the lone 0xDFFF half survives.
        Command(command);
        EXPECT_EQ(Editor().Length(), 7u);
        EXPECT_NE(std::wstring(Editor().Text()).find(L'\xDFFF'), std::wstring::npos);

        Load(L"");
        PutClipboardText(longLine);
        Command(command);
        // Only the Ilikyurt rule drops characters: every joining full stop.
        EXPECT_EQ(Editor().Length(), command == 545 ? 500000u : 1000000u);
        EXPECT_EQ(Editor().LineCount(), 0u);
        EXPECT_EQ(UndoDepth(), 1);
    }
}

// A prompted run: the answers to its questions, the text that must result and the ranges that must
// be offered, in order.
struct LiteralCase {
    const char* name;
    std::wstring text;
    std::vector<int> answers;
    std::wstring converted;
    std::vector<std::wstring> offered;
};

TEST_F(OtherSystemsCommandTest, QuotedLiteralsAreOfferedOneByOneAndConvertedOnYes)
{
    const LiteralCase cases[] = {
        {"two literals", L"x = 'salam' + 'dunya'", {Answers::YES, Answers::YES},
         L"x = 'سالام' + 'دۇنيا'", {L"salam", L"dunya"}},
        {"double quotes, closed by their own kind", L"s = \"it's\" + 'alma'", {Answers::NO, Answers::YES},
         L"s = \"it's\" + 'ئالما'", {L"it's", L"alma"}},
        {"an escaped quote stays inside", L"'a\\'b' 'x'", {Answers::NO, Answers::NO}, L"'a\\'b' 'x'",
         {L"a\\'b", L"x"}},
        {"two backslashes close the literal", L"p = \"C:\\\\\" + 'alma'", {Answers::NO, Answers::YES},
         L"p = \"C:\\\\\" + 'ئالما'", {L"C:\\\\", L"alma"}},
        {"an empty literal is passed over", L"'' + \"\" + 'alma'", {Answers::YES}, L"'' + \"\" + 'ئالما'",
         {L"alma"}},
        {"Stop keeps what was converted", L"'salam' 'dunya' 'alma'", {Answers::YES, Answers::STOP},
         L"'سالام' 'dunya' 'alma'", {L"salam", L"dunya"}},
        {"closing the box stops too", L"'salam' 'dunya'", {Answers::CLOSE}, L"'salam' 'dunya'", {L"salam"}},
        {"an unclosed literal runs to the end", L"x = 'salam", {Answers::YES}, L"x = 'سالام", {L"salam"}},
        {"a quote that ends the text", L"x = '", {}, L"x = '", {}},
        {"a literal across lines", L"'sa\rlam'", {Answers::NO}, L"'sa\rlam'", {L"sa\rlam"}},
    };
    for (const LiteralCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Command 570 walks the quoted literals.
        const std::vector<std::wstring> offered = RunPrompted(570, c.text, c.answers);
        EXPECT_EQ(Text(), c.converted);
        EXPECT_EQ(offered, c.offered);
        int yes = 0;
        // Only answers to questions actually asked count, and only Yes adds a record: Yes then
        // Stop gives one record.
        for (size_t i = 0; i < c.answers.size() && i < offered.size(); ++i) yes += c.answers[i] == Answers::YES;
        EXPECT_EQ(UndoDepth(), yes) << "one record per converted literal";
    }
}

TEST_F(OtherSystemsCommandTest, QuotedLiteralsStartAtTheCaretLineAndUndoTakesBackTheLastConversion)
{
    Load(L"'alma'\rx = 'salam' + 'dunya'", 10);
    {
        Answers answers({Answers::YES, Answers::YES});
        Command(570);
        EXPECT_EQ(answers.Asked(), 2);
    }
    EXPECT_EQ(Text(), L"'alma'\rx = 'سالام' + 'دۇنيا'");
    EXPECT_EQ(Editor().IsModified(), 1);
    // Each conversion is its own record, so the later literal is taken back first.
    ASSERT_TRUE(Editor().Undo());
    EXPECT_EQ(Text(), L"'alma'\rx = 'سالام' + 'dunya'");
    ASSERT_TRUE(Editor().Undo());
    EXPECT_EQ(Text(), L"'alma'\rx = 'salam' + 'dunya'");
    EXPECT_FALSE(Editor().CanUndo());
}

TEST_F(OtherSystemsCommandTest, ValuesAfterEqualsAreOfferedLineByLine)
{
    // Command 571 offers the text after the first = of each line. An empty value such as X= is
    // passed over, and "=" alone or a line of blanks offers nothing.
    const LiteralCase cases[] = {
        {"All converts the rest without asking", L"KEY=Salam\rNOTE\rX=\rOTHER=Dunya", {Answers::ALL},
         L"KEY=سالام\rNOTE\rX=\rOTHER=دۇنيا", {L"Salam"}},
        {"Yes and No", L"A=alma\rB=salam\rC=dunya", {Answers::YES, Answers::NO, Answers::YES},
         L"A=ئالما\rB=salam\rC=دۇنيا", {L"alma", L"salam", L"dunya"}},
        {"Stop", L"A=alma\rB=salam", {Answers::STOP}, L"A=alma\rB=salam", {L"alma"}},
        {"only the first = of a line", L"A=b=c", {Answers::NO}, L"A=b=c", {L"b=c"}},
        {"blank lines, = at the end, spaces", L"  \r\r=\r x = ", {Answers::NO}, L"  \r\r=\r x = ", {L" "}},
        {"a wrapped line's rest is a line of its own", L"K" + std::wstring(1, SB) + L"EY=a=b\rZ=c",
         {Answers::NO, Answers::NO, Answers::NO}, L"K" + std::wstring(1, SB) + L"EY=a=b\rZ=c",
         {L"a=b", L"a=b", L"c"}},
        {"a converted value's wrapped rest is read from what it became", L"A=alma" + std::wstring(1, SB) + L"B=kitab\rC=x",
         {Answers::YES, Answers::NO, Answers::NO},
         L"A=\u0626\u0627\u0644\u0645\u0627" + std::wstring(1, SB) + L"\u0628=\u0643\u0649\u062A\u0627\u0628\rC=x",
         {L"alma" + std::wstring(1, SB) + L"B=kitab", L"\u0643\u0649\u062A\u0627\u0628", L"x"}},
    };
    for (const LiteralCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunPrompted(571, c.text, c.answers), c.offered);
        EXPECT_EQ(Text(), c.converted);
    }
}

// All converts in one pass what answering Yes to every question converts,
// with the same undo records.
TEST_F(OtherSystemsCommandTest, AllGivesWhatYesToEveryQuestionGives)
{
    const std::wstring sb(1, SB);
    // Many lines of every kind, with soft breaks in keys and values.
    std::wstring mixed = L"A=alma";
    // Keys include an empty one, one split by a soft break, and ones with blanks. Values include
    // an empty one and one ending in a soft break.
    const std::wstring keys[] = {L"KEY", L"K" + sb + L"EY", L"", L"#x", L" x "};
    const std::wstring values[] = {L"salam dunya", L"sa" + sb + L"lam", L"<b>kitab</b>", L"http://x.com ok", L"alma=yol",
                                   L"shax " + sb, L"", L"Uyghur tili", L"ng gh zh ch sh"};
    unsigned seed = 5;
    for (int line = 0; line < 60; ++line) {
        // The same linear congruential step as MixedLine. Bits from 8 up pick the key, and in five
        // of six draws bits from 16 up pick a value after an =.
        seed = seed * 1103515245u + 12345u;
        mixed += L"\r" + keys[(seed >> 8) % 5];
        if ((seed >> 12) % 6 != 0) mixed += L"=" + values[(seed >> 16) % 9];
    }
    const std::wstring documents[] = {
        L"A=alma\rB=\rNOTE\r\rC=salam dunya\rD=kitab",
        L"A=alma\rK" + sb + L"EY=salam\rZ=x",
        L"A=alma\rB=sa" + sb + L"lam=yol" + sb + L"\rC=<b>kitab</b>\r",
        L"A=alma\r=\r x = \r#K=shax",
        L"K" + sb + L"EY=salam\rZ=x",
        mixed,
    };
    for (const std::wstring& document : documents) {
        SCOPED_TRACE(testing::PrintToString(document));
        Load(document);
        {
            // Yes to up to 200 questions gives the reference text and record count.
            Answers answers(std::vector<int>(200, Answers::YES));
            Command(571);
        }
        const std::wstring byYes = Text();
        const int yesRecords = UndoDepth();

        Load(document);
        {
            // All at the first question must end the asking at once.
            Answers answers({Answers::ALL});
            Command(571);
            EXPECT_EQ(answers.Asked(), 1);
        }
        EXPECT_EQ(Text(), byYes);
        // After All, LineCount must still equal the breaks actually in the text.
        EXPECT_EQ(Editor().LineCount(), LineBreaksIn(Text()));
        const int allRecords = UndoDepth();
        EXPECT_EQ(allRecords, yesRecords);
        // Undoing every record must give back the document, and redoing them all must give the Yes
        // result again. A last Undo and Redo pair must land on the same text.
        for (int i = 0; i < allRecords; ++i) ASSERT_TRUE(Editor().Undo());
        EXPECT_EQ(Text(), document) << "the records take every conversion back";
        for (int i = 0; i < allRecords; ++i) ASSERT_TRUE(Editor().Redo());
        EXPECT_EQ(Text(), byYes) << "and make every one again";
        ASSERT_TRUE(Editor().Undo());
        ASSERT_TRUE(Editor().Redo());
        EXPECT_EQ(Text(), byYes);
    }
}

// All after some questions were answered converts the rest as Yes to each
// of them would, from wherever the walk of the lines stands, the rest of a
// wrapped line included.
TEST_F(OtherSystemsCommandTest, AllAfterSomeAnswersGivesWhatYesToTheRestGives)
{
    const std::wstring sb(1, SB);
    const std::wstring documents[] = {
        L"A=alma\rK" + sb + L"EY=salam\rNOTE\r\rB=sa" + sb + L"lam=yol" + sb + L"\rC=\r x = kitab\rD=alma" + sb,
        L"A=alma" + sb + L"B=kitab" + sb + L"\rN" + sb + L"OTE\rC=<b>yol</b>\rE=shax",
    };
    // Everything a run leaves behind that the two answering styles must agree on.
    struct Outcome {
        std::wstring text;
        uint32_t caret, anchor, end, lines;
        int records;
    };
    // Loads the document, answers with the list given, runs 571 and optionally reports how many
    // questions were asked.
    const auto run = [&](const std::wstring& document, std::vector<int> answers, int* asked) {
        Load(document);
        {
            Answers box(std::move(answers));
            Command(571);
            if (asked) *asked = box.Asked();
        }
        return Outcome{Text(), Editor().Caret(), Editor().SelectionAnchor(), Editor().SelectionEnd(),
                       Editor().LineCount(), UndoDepth()};
    };
    for (const std::wstring& document : documents) {
        int questions = 0;
        // An all-Yes pass counts the questions. At least 4 are needed so that All can come at
        // several points.
        run(document, std::vector<int>(100, Answers::YES), &questions);
        ASSERT_GE(questions, 4);
        for (int before = 1; before < questions; ++before) {
            SCOPED_TRACE(testing::PrintToString(document) + " All at question " + std::to_string(before + 1));
            std::vector<int> answers;
            // The answers before All run Yes, No, Yes, Yes, No, and so on, since every third one
            // from the second is No. The comparison run keeps that prefix and answers Yes to the
            // rest.
            for (int i = 0; i < before; ++i) answers.push_back(i % 3 == 1 ? Answers::NO : Answers::YES);
            std::vector<int> yesToTheRest = answers;
            yesToTheRest.resize(100, Answers::YES);
            answers.push_back(Answers::ALL);
            int asked = 0;
            const Outcome all = run(document, answers, &asked);
            // All stops the asking, so exactly one question follows the prefix.
            EXPECT_EQ(asked, before + 1);
            EXPECT_EQ(all.lines, LineBreaksIn(all.text));
            const Outcome yes = run(document, yesToTheRest, nullptr);
            EXPECT_EQ(all.text, yes.text);
            EXPECT_EQ(all.caret, yes.caret);
            EXPECT_EQ(all.anchor, yes.anchor);
            EXPECT_EQ(all.end, yes.end);
            EXPECT_EQ(all.lines, yes.lines);
            EXPECT_EQ(all.records, yes.records);
        }
    }
}

// Each question draws again only the lines whose selection changed; the
// view must show at every question what a full paint of it shows: no old
// highlight left, the caret's line in its order, converted text in place.
TEST_F(OtherSystemsCommandTest, EachQuestionShowsTheViewAsAFullPaintWould)
{
    const struct { unsigned command; std::wstring text; } cases[] = {
        {570, L"\u0633\u0627\u0644\u0627\u0645 x = 'salam'\r\u0643\u0649\u062A\u0627\u0628 y = 'dunya' + 'alma'\r'kitab' 'yol'\r'bash' 'kalla'"},
        {571, L"\u0633\u0627\u0644\u0627\u0645 A=salam\rB=dunya \u0643\u0649\u062A\u0627\u0628\rC=alma kitab\rD=qizil\r\rE=yol\rF=bash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Load(c.text);
        // A selection from the first line into the second, where the command starts.
        Press(VK_DOWN, {VK_SHIFT});
        UpdateWindow(Window());
        int width = 0;
        std::vector<std::string> differences;
        // At each question, captures what the window shows, forces a full paint, captures again,
        // and records a description of the difference. It is empty when the two agree.
        Answers answers({Answers::NO, Answers::NO, Answers::YES, Answers::NO, Answers::YES}, [&] {
            const std::vector<uint32_t> shown = CapturePixels(Window(), false, &width);
            InvalidateRect(Window(), nullptr, FALSE);
            UpdateWindow(Window());
            differences.push_back(PixelDifference(shown, CaptureClient(Window()), width));
        });
        Command(c.command);
        EXPECT_GE(answers.Asked(), 5);
        // Every question asked must leave no difference.
        EXPECT_EQ(differences, std::vector<std::string>(static_cast<size_t>(answers.Asked()), ""));
    }
}

TEST_F(OtherSystemsCommandTest, AQuestionThatCannotBeShownConvertsAndSortsNothing)
{
    Load(L"x = 'salam'\rA=alma");
    PutClipboardText(L"before");
    {
        // While refused is alive the question boxes cannot be shown. Then the two conversions and
        // the sort must each do nothing.
        RefusedDialogs refused;
        Command(570);
        Command(571);
        Command(1501);
    }
    EXPECT_EQ(Text(), L"x = 'salam'\rA=alma");
    EXPECT_FALSE(Editor().CanUndo());
    // No new instance was started and the clipboard still holds what was put there.
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(ClipboardText(), L"before");
}

TEST_F(OtherSystemsCommandTest, SortLinesPutsTheSortedLinesIntoANewInstance)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // The second line holds a soft break, which the sort drops so the line counts as one. The
    // clipboard gets each sorted line ending in "\r\n", and the repeated line appears once with
    // Yes and twice with No.
    const std::wstring document = L"بات\rات" + std::wstring(1, SB) + L"ئات\rبات";
    const struct {
        const char* name;
        int answer;
        std::wstring clipboard;
    } cases[] = {
        {"Yes drops repeated lines", Answers::YES, L"اتئات\r\nبات\r\n"},
        {"No keeps them", Answers::NO, L"اتئات\r\nبات\r\nبات\r\n"},
        {"closing the box sorts nothing", Answers::CLOSE, L"before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(document);
        PutClipboardText(L"before");
        launched.clear();
        {
            Answers answers({c.answer});
            Command(1501);
            EXPECT_EQ(answers.Asked(), 1);
        }
        EXPECT_EQ(ClipboardText(), c.clipboard);
        EXPECT_EQ(launched.size(), c.answer == Answers::CLOSE ? 0u : 1u);
        if (!launched.empty()) {
            // The new instance runs this same program with -clipboard, its path quoted.
            EXPECT_EQ(launched[0], L"\"" + std::wstring(self) + L"\" -clipboard");
        }
        // Sorting works only through the clipboard and the new instance, so the document stays
        // unmodified with nothing to undo.
        EXPECT_EQ(Text(), document) << "the document never changes";
        EXPECT_FALSE(Editor().CanUndo());
        EXPECT_EQ(Editor().IsModified(), 0);
    }
}

}  // namespace
