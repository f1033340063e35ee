/*
 * Exercises CUTextWindow's script conversion and case commands through EditorFixture. Selection
 * commands replace the selected range as one undoable edit and leave the path alone. The
 * whole-document commands either make the text untitled and modified with the history cleared, or,
 * for the UMY pair, keep path and view and record a single undo step. ConvertToScript picks the
 * source script by counting letters, and a launcher hook records any new-instance launch so those
 * tests can require none. The capacity tests push a converted result past the text array to check
 * that the array grows.
 */
#include <gtest/gtest.h>

#include <string>

#include "../model/editor_fixture.h"
#include "editor/io/new_instance.h"
#include "textcore/uly_letter_table.h"

namespace {

const wchar_t SB = 0x008D;
using Command = void (CUTextWindow::*)();

// name labels the trace, command is called through a member pointer, and expected replaces
// selected between fixed neighbours.
struct SelectionCase {
    const char* name;
    Command command;
    const wchar_t* selected;
    const wchar_t* expected;
};

// Each selection command on text between two fixed neighbours, which stay.
TEST(SelectionConversion, ReplacesTheSelectionAsOneUndoableEdit)
{
    // In the "hamza alone" case the result is empty, so the selection is deleted and the caret
    // stays at its start.
    const SelectionCase cases[] = {
        {"537", &CUTextWindow::ConvertSelectionUeyToUly, L"چاي ئالما", L"Chay alma"},
        {"537 digraph guard", &CUTextWindow::ConvertSelectionUeyToUly, L"نگ", L"N’g"},
        {"538", &CUTextWindow::ConvertSelectionUlyToUey, L"shax zhurnal", L"شاخ ژۇرنال"},
        {"538 tags", &CUTextWindow::ConvertSelectionUlyToUey, L"<b>alma</b>", L"<b>ئالما</b>"},
        {"550", &CUTextWindow::ConvertSelectionUeyToUsy, L"ئۆي ۋە ژۇرنال", L"Өй вә журнал"},
        {"550 hamza alone", &CUTextWindow::ConvertSelectionUeyToUsy, L"ئ", L""},
        {"551", &CUTextWindow::ConvertSelectionUsyToUey, L"алма", L"ئالما"},
        {"552", &CUTextWindow::ConvertSelectionUeyToOty, L"سائەت", L"saät"},
        {"553", &CUTextWindow::ConvertSelectionOtyToUey, L"saet", L"سائېت"},
        {"539", &CUTextWindow::SelectionToUpper, L"vvv Çay ай éöü", L"VVV ÇAY ай ÉÖÜ"},
        {"540", &CUTextWindow::SelectionToLower, L"ÖMÜR Ä ÉÇĞÑŞ", L"ömür Ä éÇĞÑŞ"},
        {"540 soft break kept", &CUTextWindow::SelectionToLower, L"AB\x008D" L"CD\rE", L"ab\x008D" L"cd\re"},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The neighbours end and begin with \r, which puts the selection on its own line; the
        // checks then show nothing outside it changed.
        const std::wstring before = L"11\r", after = L"\r22";
        const std::wstring original = before + c.selected + after;
        EditorFixture f;
        f.Load(original);
        ASSERT_TRUE(f.editor.SetPath(L"C:\\doc.txt"));
        const uint32_t start = static_cast<uint32_t>(before.size());
        // Selected backwards: the command takes the range, not the direction.
        f.editor.SetSelection(static_cast<uint32_t>(start + wcslen(c.selected)), start);
        (f.editor.*c.command)();

        EXPECT_EQ(f.Text(), before + c.expected + after);
        // The caret lands at start plus the result's length. For example, "Chay alma" replacing
        // the selection at 3 puts it at 12.
        EXPECT_EQ(f.editor.Caret(), start + wcslen(c.expected)) << "the caret ends after the inserted text";
        EXPECT_EQ(f.editor.HasSelection(), 0);
        EXPECT_EQ(f.editor.IsModified(), 1);
        EXPECT_STREQ(f.editor.GetPath(), L"C:\\doc.txt");
        f.ExpectConsistent();

        // Undo followed by Redo shows the replacement went in as one record in both directions.
        ASSERT_TRUE(f.editor.Undo());
        EXPECT_EQ(f.Text(), original) << "one undo restores the selection";
        EXPECT_FALSE(f.editor.CanUndo());
        ASSERT_TRUE(f.editor.Redo());
        EXPECT_EQ(f.Text(), before + c.expected + after);
        f.ExpectConsistent();
    }
}

TEST(SelectionConversion, DoesNothingWithoutASelection)
{
    const Command commands[] = {
        &CUTextWindow::ConvertSelectionUeyToUly, &CUTextWindow::ConvertSelectionUlyToUey,
        &CUTextWindow::ConvertSelectionUeyToUsy, &CUTextWindow::ConvertSelectionUsyToUey,
        &CUTextWindow::ConvertSelectionUeyToOty, &CUTextWindow::ConvertSelectionOtyToUey,
        &CUTextWindow::SelectionToUpper,         &CUTextWindow::SelectionToLower,
    };
    for (Command command : commands) {
        EditorFixture f;
        // Load's second argument puts the caret at 3 with no selection, and each command must
        // leave both text and caret as loaded.
        f.Load(L"alma ئالما", 3);
        (f.editor.*command)();
        EXPECT_EQ(f.Text(), L"alma ئالما");
        EXPECT_EQ(f.editor.Caret(), 3u);
        EXPECT_FALSE(f.editor.CanUndo());
        EXPECT_EQ(f.editor.IsModified(), 0);
    }
}

struct DocumentCase {
    const char* name;
    Command command;
    const wchar_t* source;
    const wchar_t* expected;
    // The direction the document must have after conversion; the test first sets the opposite so
    // the check sees the command change it.
    int rightToLeft;
};

const DocumentCase DOCUMENT_CASES[] = {
    {"567", &CUTextWindow::ConvertDocumentUeyToUly, L"ئالما\rچاي\x008Dسۇ", L"Alma\rChay\x008Dsu", 0},
    {"569", &CUTextWindow::ConvertDocumentUlyToUey, L"alma\rchay", L"ئالما\rچاي", 1},
    {"711", &CUTextWindow::ConvertDocumentUeyToUsy, L"ئالما\rسائەت", L"Алма\rСаәт", 0},
    {"712", &CUTextWindow::ConvertDocumentUsyToUey, L"алма\rсаәт", L"ئالما\rساەت", 1},
    {"713", &CUTextWindow::ConvertDocumentUeyToOty, L"سائەت\rئۇيغۇر تىلى، ياخشى؟", L"saät\ruyğur tılı, yaxşı?", 0},
    {"714", &CUTextWindow::ConvertDocumentOtyToUey, L"saet\rIlham", L"سائېت\rئىلھام", 1},
};

// The converted text is untitled, so it counts as modified even when the
// original was saved: closing it must ask whether to save.
TEST(DocumentConversion, ReplacesTheTextUntitledModifiedWithTheHistoryCleared)
{
    for (const DocumentCase& c : DOCUMENT_CASES) {
        for (int wasModified = 0; wasModified <= 1; ++wasModified) {
            SCOPED_TRACE(std::string(c.name) + (wasModified ? " modified" : " saved"));
            EditorFixture f(2);
            std::wstring source = c.source;
            if (wasModified) {
                // An edit that can be undone, then taken back out by hand.
                f.Load(source + L"x", static_cast<uint32_t>(source.size()));
                // Selecting the extra "x" and inserting an empty string deletes it. The text
                // equals source again but is modified and has an undo record.
                f.editor.SetSelection(static_cast<uint32_t>(source.size()), static_cast<uint32_t>(source.size() + 1));
                f.editor.InsertText(L"");
                ASSERT_TRUE(f.editor.CanUndo());
            } else {
                f.Load(source, static_cast<uint32_t>(source.size()));
            }
            ASSERT_EQ(f.editor.IsModified(), wasModified);
            ASSERT_TRUE(f.editor.SetPath(L"C:\\saved.txt"));
            f.editor.SetDirection(!c.rightToLeft);

            (f.editor.*c.command)();

            EXPECT_EQ(f.Text(), c.expected);
            EXPECT_EQ(f.editor.IsUntitled(), 1);
            EXPECT_FALSE(f.editor.CanUndo()) << "neither the conversion nor what came before can be undone";
            EXPECT_FALSE(f.editor.CanRedo());
            EXPECT_EQ(f.editor.IsModified(), 1);
            EXPECT_EQ(f.editor.IsRightToLeft(), c.rightToLeft);
            // The view resets to the start: caret, top line, top-line pointer and horizontal
            // scroll all return to the beginning of the text.
            EXPECT_EQ(f.editor.Caret(), 0u);
            EXPECT_EQ(f.editor.TopLine(), 0u);
            EXPECT_EQ(f.editor.TopLinePtr(), f.editor.Text());
            EXPECT_EQ(f.editor.HScroll(), 0);
            f.ExpectConsistent();
        }
    }
}

TEST(DocumentConversion, AnEmptyDocumentIsLeftAlone)
{
    const Command commands[] = {
        &CUTextWindow::ConvertDocumentUeyToUly, &CUTextWindow::ConvertDocumentUlyToUey,
        &CUTextWindow::ConvertDocumentUeyToUsy, &CUTextWindow::ConvertDocumentUsyToUey,
        &CUTextWindow::ConvertDocumentUeyToOty, &CUTextWindow::ConvertDocumentOtyToUey,
        &CUTextWindow::ConvertDocumentUmyToUey, &CUTextWindow::ConvertDocumentUeyToUmy,
    };
    for (Command command : commands) {
        EditorFixture f;
        f.Load(L"");
        ASSERT_TRUE(f.editor.SetPath(L"C:\\empty.txt"));
        // The direction is set both ways to show that on an empty document each command returns
        // before changing direction, path or history.
        f.editor.SetDirection(1);
        (f.editor.*command)();
        EXPECT_STREQ(f.editor.GetPath(), L"C:\\empty.txt");
        EXPECT_EQ(f.editor.IsRightToLeft(), 1);
        f.editor.SetDirection(0);
        (f.editor.*command)();
        EXPECT_EQ(f.editor.IsRightToLeft(), 0) << "not even the direction changes";
        EXPECT_FALSE(f.editor.CanUndo());
    }
}

// UMY letters as the UMY keyboard types them: ULY moved up.
std::wstring Umy(const std::wstring& uly)
{
    // Characters from 0x21 to 0xFE move up by 0xE000, so 'a' (0x61) becomes 0xE061, while spaces,
    // \r and anything above 0xFE stay as they are.
    std::wstring umy = uly;
    for (wchar_t& c : umy)
        if (c > 0x20 && c < 0xFF) c = static_cast<wchar_t>(c + 0xE000);
    return umy;
}

// Ten lines "line0" ... "line9", the caret inside `caretLine`.
std::wstring Lines(const std::wstring& body)
{
    std::wstring text;
    // The ten copies are joined by \r with none after the last, so the text holds nine line
    // breaks.
    for (int i = 0; i < 10; ++i) text += body + (i < 9 ? L"\r" : L"");
    return text;
}

TEST(UmyDocumentConversion, UmyToUeyIsOneUndoRecordThatKeepsThePathAndTheView)
{
    EditorFixture f(3);
    const std::wstring original = Lines(L"ئالما " + Umy(L"alma"));
    // lineLength includes the \r, so the caret offset 7 * lineLength + 4 is four characters into
    // the line at index 7.
    const uint32_t lineLength = static_cast<uint32_t>(original.find(L'\r')) + 1;
    f.Load(original, 7 * lineLength + 4);
    ASSERT_TRUE(f.editor.SetPath(L"C:\\mixed.txt"));
    f.editor.SetDirection(0);
    const uint32_t top = f.editor.TopLine();
    // A nonzero top line is required so that keeping it shows the view was not reset.
    ASSERT_GT(top, 0u);

    f.editor.ConvertDocumentUmyToUey();

    EXPECT_EQ(f.Text(), Lines(L"ئالما ئالما"));
    EXPECT_EQ(f.editor.CaretLine(), 7u);
    EXPECT_EQ(f.editor.CaretColumn(), 0u);
    EXPECT_EQ(f.editor.Caret(), 7 * static_cast<uint32_t>(Lines(L"ئالما ئالما").find(L'\r') + 1));
    EXPECT_EQ(f.editor.TopLine(), top);
    EXPECT_EQ(f.editor.HScroll(), 0);
    EXPECT_STREQ(f.editor.GetPath(), L"C:\\mixed.txt");
    // The command makes the document right-to-left even though it started left-to-right.
    EXPECT_EQ(f.editor.IsRightToLeft(), 1);
    EXPECT_EQ(f.editor.IsModified(), 1);
    f.ExpectConsistent();

    ASSERT_TRUE(f.editor.Undo());
    EXPECT_EQ(f.Text(), original);
    EXPECT_FALSE(f.editor.CanUndo()) << "the whole document was one record";
}

TEST(UmyDocumentConversion, UmyToUeyWithoutUmyTextOnlyTurnsTheDirection)
{
    EditorFixture f;
    f.Load(L"alma ئالما", 2);
    f.editor.SetDirection(0);
    // With no UMY letters there is nothing to record, so the text stays unmodified with no undo
    // step; only the direction turns.
    f.editor.ConvertDocumentUmyToUey();
    EXPECT_EQ(f.Text(), L"alma ئالما");
    EXPECT_FALSE(f.editor.CanUndo());
    EXPECT_EQ(f.editor.IsModified(), 0);
    EXPECT_EQ(f.editor.IsRightToLeft(), 1);
}

TEST(UmyDocumentConversion, UeyToUmyKeepsTheCaretLineAndTheTopLineAndUndoesInOneStep)
{
    EditorFixture f(3);
    const std::wstring original = Lines(L"ئالما alma");
    const uint32_t lineLength = static_cast<uint32_t>(original.find(L'\r')) + 1;
    f.Load(original, 8 * lineLength + 6);
    ASSERT_TRUE(f.editor.SetPath(L"C:\\uey.txt"));
    f.editor.SetDirection(1);
    const uint32_t top = f.editor.TopLine();
    ASSERT_GT(top, 0u);

    f.editor.ConvertDocumentUeyToUmy();

    // Only the Arabic-script letters move, all small.
    const std::wstring converted = Lines(Umy(L"alma") + L" alma");
    EXPECT_EQ(f.Text(), converted);
    EXPECT_EQ(f.editor.CaretLine(), 8u);
    EXPECT_EQ(f.editor.Caret(), 8 * static_cast<uint32_t>(converted.find(L'\r') + 1));
    EXPECT_EQ(f.editor.TopLine(), top);
    EXPECT_STREQ(f.editor.GetPath(), L"C:\\uey.txt");
    EXPECT_EQ(f.editor.IsRightToLeft(), 0);
    f.ExpectConsistent();

    ASSERT_TRUE(f.editor.Undo());
    EXPECT_EQ(f.Text(), original);
    EXPECT_FALSE(f.editor.CanUndo());
}

// launched keeps the last command line and launches counts the calls; the fixture's teardown
// requires the count to be zero.
std::wstring launched;
int launches = 0;
void RecordLaunch(wchar_t* commandLine)
{
    launched = commandLine;
    ++launches;
}

// Commands 720-724 on a selection never reach the clipboard or a new instance.
class ConvertToScriptSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        launches = 0;
        SetInstanceLauncher(RecordLaunch);
    }
    void TearDown() override
    {
        // The hook is removed before the count is checked, so a failing check still leaves no
        // launcher behind for later tests.
        SetInstanceLauncher(nullptr);
        EXPECT_EQ(launches, 0);
    }
};

struct ScriptCase {
    unsigned command;
    std::wstring selected;
    std::wstring expected;  // the selection's replacement; empty: nothing happens
};

TEST_F(ConvertToScriptSelection, ConvertsFromTheDetectedScript)
{
    // The command gives only the target; the source comes from the selection's letters, so 720
    // turns Latin, Cyrillic and UMY spellings into the same Arabic-script word.
    const ScriptCase cases[] = {
        {720, L"alma", L"ئالما"},
        {720, L"алма", L"ئالما"},
        {720, Umy(L"alma"), L"ئالما"},
        {721, L"ئالما", L"Alma"},
        {721, L"алма", L"alma"},
        // One UMY character makes the text UMY: only it moves down.
        {721, L"ئالما " + Umy(L"q"), L"ئالما q"},
        {722, L"ئالما", L"Алма"},
        {722, L"alma", L"алма"},
        {722, Umy(L"alma"), L"алма"},
        {724, L"ئالما", Umy(L"alma")},
        {724, L"alma, <b>", Umy(L"alma,") + L" <b>"},
        {724, L"алма", Umy(L"alma")},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " on " << testing::PrintToString(c.selected));
        EditorFixture f;
        const std::wstring original = L"123 " + c.selected + L" 456";
        f.Load(original);
        f.editor.SetDirection(1);
        // The selection covers exactly the case text after "123 ", so the digits and spaces around
        // it must stay.
        f.editor.SetSelection(4, static_cast<uint32_t>(4 + c.selected.size()));
        f.editor.ConvertToScript(c.command);
        EXPECT_EQ(f.Text(), L"123 " + c.expected + L" 456");
        // For example, "alma" becoming the five-letter Arabic-script word puts the caret at 4 + 5
        // = 9.
        EXPECT_EQ(f.editor.Caret(), 4 + c.expected.size());
        EXPECT_EQ(f.editor.IsRightToLeft(), 1) << "the direction stays";
        ASSERT_TRUE(f.editor.Undo());
        EXPECT_EQ(f.Text(), original);
        EXPECT_FALSE(f.editor.CanUndo());
    }
}

TEST_F(ConvertToScriptSelection, LeavesTextAloneThatIsAlreadyTheTargetOrHasNoScript)
{
    const ScriptCase cases[] = {
        {720, L"ئالما", L""},
        {721, L"alma", L""},
        {722, L"алма", L""},
        {724, Umy(L"alma"), L""},
        {723, L"ئالما", L""},  // no Common Turkic driver
        {723, L"alma", L""},
        {724, L"ab\u0628\u0628", L""},           // a tie is no script
        {720, L"ab\u0626\u06D5\u06CB\u062A", L""},  // ە and ۋ are not counted: 2 against 2
        {721, L"<\u0628\u0628 " + Umy(L"a") + L">", L""},  // letters inside tags count for nothing
        {721, L"123 ?!", L""},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " on " << testing::PrintToString(c.selected));
        EditorFixture f;
        f.Load(c.selected);
        f.editor.SetSelection(0, static_cast<uint32_t>(c.selected.size()));
        // Each of these cases must leave the text unchanged, unmodified and with nothing to undo.
        f.editor.ConvertToScript(c.command);
        EXPECT_EQ(f.Text(), c.selected);
        EXPECT_FALSE(f.editor.CanUndo());
        EXPECT_EQ(f.editor.IsModified(), 0);
    }
}

TEST_F(ConvertToScriptSelection, OneMoreCountedLetterDecides)
{
    EditorFixture f;
    const std::wstring text = L"ab\u0626\u06D5\u06CB\u062A\u062A";
    f.Load(text);
    f.editor.SetSelection(0, static_cast<uint32_t>(text.size()));
    f.editor.ConvertToScript(721);
    // Three Arabic letters against two Latin: Arabic script, converted as such.
    wchar_t expected[2 * 7 + 1];
    // The expected text comes from the same letter table, so the test checks that the selection
    // was treated as Arabic script rather than pinning an exact Latin spelling.
    UlyLetterTable().UeyToUly(text.c_str(), expected);
    EXPECT_EQ(f.Text(), expected);
    EXPECT_EQ(f.Text().find_first_of(L"\u0626\u06D5\u06CB\u062A"), std::wstring::npos);
    EXPECT_TRUE(f.editor.CanUndo());
}

TEST_F(ConvertToScriptSelection, DocumentsTheTargetAlreadyHoldsStartNothing)
{
    // With no selection each command takes the whole document. Each text here is already in the
    // command's target script, has no script, or has no driver, so the text and the caret at 1
    // stay as loaded.
    const std::pair<unsigned, const wchar_t*> cases[] = {
        {720, L"ئالما"}, {721, L"alma"}, {722, L"алма"}, {723, L"alma"}, {724, L"ab\u0628\u0628"},
    };
    for (const auto& c : cases) {
        EditorFixture f;
        f.Load(c.second, 1);
        f.editor.ConvertToScript(c.first);
        EXPECT_EQ(f.Text(), c.second);
        EXPECT_EQ(f.editor.Caret(), 1u);
    }
    EditorFixture empty;
    empty.Load(L"");
    // An empty document goes through all five commands without gaining any length.
    for (unsigned command = 720; command <= 724; ++command) empty.editor.ConvertToScript(command);
    EXPECT_EQ(empty.editor.Length(), 0u);
}

// A whole-document result longer than the text array holds grows the array
// rather than writing past it.
TEST(DocumentConversionCapacity, AResultLongerThanTheArrayGrowsIt)
{
    if (sizeof(void*) < 8) GTEST_SKIP() << "needs more address space than a 32-bit process has";
    EditorFixture f;
    const uint32_t capacity = f.editor.Capacity();
    // Every چ becomes "ch": 0.6 of the array doubles to 1.2 of it.
    const uint32_t n = capacity / 10 * 6;
    {
        // With capacity 1000, n is 600. The 599 چ and one \r convert to 1198 + 1 = 1199
        // characters, past the 1000-slot array.
        std::wstring text(n, L'\u0686');
        // Every character before the \r doubles, so after conversion it sits at 2 * (n / 2).
        text[n / 2] = L'\r';
        f.Load(text, 5);
    }
    f.editor.SetDirection(1);
    f.editor.ConvertDocumentUeyToUly();

    ASSERT_EQ(f.editor.Length(), 2 * n - 1);
    EXPECT_GT(f.editor.Capacity(), 2 * n - 1);
    const wchar_t* text = f.editor.Text();
    // The first چ comes out capitalized as "Ch" and the next as "ch", so the text begins "Chch".
    EXPECT_EQ(std::wstring(text, 4), L"Chch");
    EXPECT_EQ(text[2 * (n / 2)], L'\r');
    EXPECT_EQ(std::wstring(text + 2 * n - 3, 2), L"ch");
    EXPECT_EQ(text[2 * n - 1], L'\0');
    EXPECT_EQ(f.editor.LineCount(), 1u);
    EXPECT_EQ(f.editor.IsRightToLeft(), 0);

    // The grown array is an ordinary one: the text can be edited and converted again.
    f.editor.SetSelection(0, 2);
    // Replacing the first two characters with one shortens the text from 2n - 1 to 2n - 2.
    f.editor.InsertText(L"x");
    EXPECT_EQ(f.editor.Text()[0], L'x');
    EXPECT_EQ(f.editor.Length(), 2 * n - 2);
}

TEST(DocumentConversionCapacity, AnUndoableWholeDocumentResultGrowsTheArrayToo)
{
    if (sizeof(void*) < 8) GTEST_SKIP() << "needs more address space than a 32-bit process has";
    EditorFixture f;
    const uint32_t capacity = f.editor.Capacity();
    // Every چ becomes UMY "ch".
    const uint32_t n = capacity / 10 * 6;
    // There is no \r here, so each of the n چ becomes two UMY characters and the result is exactly
    // 2n long.
    f.Load(std::wstring(n, L'\u0686'), 0);
    f.editor.ConvertDocumentUeyToUmy();
    ASSERT_EQ(f.editor.Length(), 2 * n);
    EXPECT_GT(f.editor.Capacity(), 2 * n);
    EXPECT_EQ(f.editor.Text()[0], static_cast<wchar_t>(0xE000 + L'c'));
    EXPECT_EQ(f.editor.Text()[2 * n - 1], static_cast<wchar_t>(0xE000 + L'h'));
    // Undo brings back the n-character original in one step.
    ASSERT_TRUE(f.editor.Undo());
    EXPECT_EQ(f.editor.Length(), n);
    EXPECT_EQ(f.editor.Text()[n - 1], L'\u0686');
}

}  // namespace
