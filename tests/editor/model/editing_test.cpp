/*
 * Tests the editing commands and their undo records: typing over a selection, Enter, Backspace,
 * Delete, turning hard breaks into soft ones, starting a new document and refusing edits that
 * exceed the text's capacity. Most tests make an edit, check the text, the caret and the line
 * count, then undo or redo it and check that the text is restored. ExpectConsistent confirms the
 * cached line count, caret line and top line after each step.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/model/text_window.h"
#include "editor_fixture.h"

namespace {

const wchar_t SB = 0x008D;

TEST(Undo, ReplacingASelectionIsOneRecordBothWays)
{
    EditorFixture f;
    f.Load(L"abcdefgh");
    // Units 2 to 4, "cde", are replaced by five units, leaving the caret at 2 + 5 = 7.
    f.editor.SetSelection(2, 5);
    f.editor.InsertText(L"12345");
    EXPECT_EQ(f.Text(), L"ab12345fgh");
    EXPECT_EQ(f.editor.Caret(), 7u);
    EXPECT_EQ(f.editor.IsModified(), 1);

    EXPECT_TRUE(f.editor.Undo());
    EXPECT_EQ(f.Text(), L"abcdefgh");
    EXPECT_EQ(f.editor.Caret(), 5u) << "after the restored text, not selecting it";
    EXPECT_FALSE(f.editor.HasSelection());
    // Removing the selection and inserting the new text were one record, so one undo empties the
    // stack.
    EXPECT_FALSE(f.editor.CanUndo());

    EXPECT_TRUE(f.editor.Redo());
    EXPECT_EQ(f.Text(), L"ab12345fgh");
    EXPECT_EQ(f.editor.Caret(), 7u);
    f.ExpectConsistent();
    EXPECT_FALSE(f.editor.Redo());
}

TEST(Undo, ANewEditDiscardsTheRedoRecords)
{
    EditorFixture f;
    f.Load(L"abc", 3);
    f.editor.InsertText(L"d");
    f.editor.Undo();
    EXPECT_TRUE(f.editor.CanRedo());
    // Any new edit clears the redo stack.
    f.editor.InsertText(L"e");
    EXPECT_FALSE(f.editor.CanRedo());
    EXPECT_EQ(f.Text(), L"abce");
}

TEST(Undo, LeavesTheModifiedFlagAsItWas)
{
    EditorFixture f;
    f.Load(L"abc", 3);
    EXPECT_EQ(f.editor.IsModified(), 0);
    f.editor.InsertText(L"x");
    f.editor.Undo();
    EXPECT_EQ(f.Text(), L"abc");
    // Undoing back to the loaded text still leaves the document marked as modified.
    EXPECT_EQ(f.editor.IsModified(), 1);
}

TEST(Undo, EmptyStacksChangeNothing)
{
    EditorFixture f;
    f.Load(L"abc", 1);
    EXPECT_FALSE(f.editor.Undo());
    EXPECT_FALSE(f.editor.Redo());
    EXPECT_EQ(f.Text(), L"abc");
    // A failed undo or redo does not move the caret either.
    EXPECT_EQ(f.editor.Caret(), 1u);
}

TEST(Enter, WithASelectionIsOneRecord)
{
    EditorFixture f;
    f.Load(L"abc\rdef", 5);
    f.editor.SetSelection(1, 5);
    f.editor.InsertLineBreak();
    EXPECT_EQ(f.Text(), L"a\ref");
    EXPECT_EQ(f.editor.LineCount(), 1u);
    EXPECT_EQ(f.editor.CaretLine(), 1u);
    EXPECT_EQ(f.editor.CaretColumn(), 0u);
    f.ExpectConsistent();
    f.editor.Undo();
    EXPECT_EQ(f.Text(), L"abc\rdef");
    EXPECT_EQ(f.editor.LineCount(), 1u);
    EXPECT_FALSE(f.editor.CanUndo());
    f.ExpectConsistent();
}

TEST(Enter, MovesTheViewOneLineWhenTheCaretLeavesThePage)
{
    EditorFixture f(3);
    f.Load(L"a\rb\rc", 5);
    EXPECT_EQ(f.editor.TopLine(), 0u);
    f.editor.InsertLineBreak();
    EXPECT_EQ(f.editor.TopLine(), 1u);
    f.ExpectConsistent();
}

TEST(Backspace, JoinsLinesAndUndoSplitsThemAgain)
{
    EditorFixture f;
    // Caret 4 is just after the CR. Backspace removes the CR and leaves the caret at 3; undo puts
    // it back at 4.
    f.Load(L"abc\rdef", 4);
    f.editor.OnBackspace();
    EXPECT_EQ(f.Text(), L"abcdef");
    EXPECT_EQ(f.editor.LineCount(), 0u);
    EXPECT_EQ(f.editor.Caret(), 3u);
    f.ExpectConsistent();
    f.editor.Undo();
    EXPECT_EQ(f.Text(), L"abc\rdef");
    EXPECT_EQ(f.editor.LineCount(), 1u);
    EXPECT_EQ(f.editor.Caret(), 4u);
    f.ExpectConsistent();
}

TEST(Backspace, AndDeleteAtTheEndsDoNothing)
{
    EditorFixture f;
    f.Load(L"ab", 0);
    f.editor.OnBackspace();
    f.editor.GoToOffset(2);
    f.editor.OnDelete();
    EXPECT_EQ(f.Text(), L"ab");
    // An edit that changes nothing leaves no undo record and does not mark the document as
    // modified.
    EXPECT_FALSE(f.editor.CanUndo());
    EXPECT_EQ(f.editor.IsModified(), 0);
}

TEST(Delete, RemovesASoftBreakLikeACr)
{
    EditorFixture f;
    // Caret 2 is just before the soft break, which counts as a line break.
    f.Load(std::wstring(L"ab") + SB + L"cd", 2);
    EXPECT_EQ(f.editor.LineCount(), 1u);
    f.editor.OnDelete();
    EXPECT_EQ(f.Text(), L"abcd");
    EXPECT_EQ(f.editor.LineCount(), 0u);
    EXPECT_EQ(f.editor.Caret(), 2u);
    f.ExpectConsistent();
    f.editor.Undo();
    EXPECT_EQ(f.Text(), std::wstring(L"ab") + SB + L"cd");
    EXPECT_EQ(f.editor.LineCount(), 1u);
}

TEST(Delete, WithASelectionDeletesIt)
{
    EditorFixture f;
    f.Load(L"one\rtwo", 0);
    // Units 1 to 5, "ne\rtw", go and leave "oo".
    f.editor.SetSelection(1, 6);
    f.editor.OnDelete();
    EXPECT_EQ(f.Text(), L"oo");
    f.editor.Undo();
    EXPECT_EQ(f.Text(), L"one\rtwo");
    f.ExpectConsistent();
}

TEST(HardToSoftBreaks, JoinsParagraphsIntoScreenLines)
{
    EditorFixture f;
    f.Load(L"one\rtwo\rthree\rfour");
    // The selection end, 13, is the third CR and is not included, so only the CRs at 3 and 7
    // become soft breaks. The line count stays 3 because soft breaks count as breaks.
    f.editor.SetSelection(0, 13);
    f.editor.HardToSoftBreaks();
    EXPECT_EQ(f.Text(), std::wstring(L"one") + SB + L"two" + SB + L"three\rfour");
    EXPECT_EQ(f.editor.LineCount(), 3u);
    f.ExpectConsistent();
    f.editor.Undo();
    EXPECT_EQ(f.Text(), L"one\rtwo\rthree\rfour");
}

TEST(NewDocument, EmptiesEverything)
{
    EditorFixture f;
    f.Load(L"abc\rdef", 5);
    f.editor.SetPath(L"C:\\a.txt");
    f.editor.InsertText(L"x");
    f.editor.NewDocument();
    EXPECT_EQ(f.editor.Length(), 0u);
    EXPECT_TRUE(f.editor.IsUntitled());
    EXPECT_EQ(f.editor.IsModified(), 0);
    EXPECT_FALSE(f.editor.CanUndo());
    EXPECT_EQ(f.editor.LineCount(), 0u);
    EXPECT_EQ(f.editor.LoadedLineCount(), 0u);
    f.ExpectConsistent();
}

TEST(TopLine, IsRecomputedWhenAnEditAboveItMovesTheText)
{
    EditorFixture f(5);
    std::wstring text;
    // Thirty 5-unit lines give thirty breaks.
    for (int i = 0; i < 30; ++i) text += L"line\r";
    f.Load(text, 0);
    // Caret far down: the view scrolls below the first lines.
    f.editor.PlaceCaret(20, 0);
    ASSERT_GT(f.editor.TopLine(), 10u);
    // Delete lines 2-4 through undo of an earlier edit: the text above the view changes.
    f.editor.PlaceCaret(2, 0);
    f.editor.SetSelection(10, 25);
    f.editor.InsertText(L"");
    f.editor.PlaceCaret(25, 0);
    f.editor.Undo();  // puts the removed lines back above the view
    f.ExpectConsistent();
    f.editor.Redo();
    f.ExpectConsistent();
}

TEST(Capacity, AnEditThatDoesNotFitIsRefusedWhole)
{
    EditorFixture f;
    const uint32_t capacity = f.editor.Capacity();
    // Fill the array to one character below the top.
    std::wstring text(capacity - 2, L'a');
    f.Load(text, 5);
    text.clear();
    text.shrink_to_fit();
    ASSERT_EQ(f.editor.Length(), capacity - 2);

    // Capacity - 2 + 2 would leave no slot for the NUL, so the whole insert is refused, with no
    // undo record and no modified flag.
    f.editor.InsertText(L"xy");
    EXPECT_EQ(f.editor.Length(), capacity - 2) << "two more would not leave room for the NUL";
    EXPECT_FALSE(f.editor.CanUndo());
    EXPECT_EQ(f.editor.IsModified(), 0);

    // One unit still fits, reaching capacity - 1, with the NUL in the last slot.
    f.editor.InsertLineBreak();
    EXPECT_EQ(f.editor.Length(), capacity - 1);
    EXPECT_EQ(f.editor.Text()[capacity - 1], L'\0');
    f.editor.InsertLineBreak();
    f.editor.InsertText(L"z");
    EXPECT_EQ(f.editor.Length(), capacity - 1) << "a full array takes nothing more";

    // Replacing a selection by something no longer still fits.
    f.editor.SetSelection(0, 3);
    // Three units replaced by three leave the length unchanged, so the edit is made even in the
    // full array.
    f.editor.InsertText(L"bcd");
    EXPECT_EQ(f.editor.Length(), capacity - 1);
    EXPECT_EQ(f.editor.Text()[0], L'b');
}

}  // namespace
