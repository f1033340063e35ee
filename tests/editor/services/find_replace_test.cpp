// Find and replace through the find dialog of the stand-in library, as the
// frame's commands 541 and 542 reach the editor window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/services/find_request.h"
#include "scripted_library.h"

namespace {

// Caption key of the box that ends a search, whether it found nothing or ran past the last match;
// the message boxes show keys, not texts.
const std::wstring INFO = L"MSG_UCHUR_CAPTION";
// Caption key of the box asked for each match during a replace, one box per question.
const std::wstring QUESTION = L"MSG_TAL_TITLE";
// Soft break, counted as a line break by Breaks alongside '\r'.
const wchar_t SB = 0x008D;

// Counts hard and soft breaks, so the editor's LineCount can be checked after replacements:
// "a\rb\ra" gives 2.
uint32_t Breaks(const std::wstring& text)
{
    uint32_t n = 0;
    for (wchar_t c : text) n += c == L'\r' || c == SB;
    return n;
}

class FindReplaceTest : public ScriptedEditorTest {
protected:
    // Command 541 with the dialog answering `find` (and `replace`) in `mode`.
    std::vector<std::wstring> FindThroughDialog(const wchar_t* find, const wchar_t* replace, int mode, int action,
                                                const std::vector<int>& answers = {})
    {
        // The answer is queued before command 541 opens the dialog, since the dialog reads it
        // while the command runs.
        library->FindAnswer(find, replace, mode, action);
        // Returns the captions of the boxes that the answers closed, in order.
        return Answering(answers, [&] { Command(541); });
    }
    std::wstring Selected()
    {
        // Min and absolute difference of anchor and end, so a backward selection gives the same
        // text as a forward one.
        const uint32_t a = Editor().SelectionAnchor(), e = Editor().SelectionEnd();
        return Text().substr(a < e ? a : e, a < e ? e - a : a - e);
    }
    // The texts that undo steps back through, newest first, until none is left.
    std::vector<std::wstring> UndoAll()
    {
        std::vector<std::wstring> steps;
        // The cap of 20 ends the loop even if undo never empties, and it fails the step-count
        // check instead of hanging.
        while (Editor().CanUndo() && steps.size() < 20) {
            Command(705);
            steps.push_back(Text());
        }
        return steps;
    }
};

// Arabic-script letters, the only letters of the match modes.
const std::wstring BA = L"\u0628\u0627";     // a two-letter word
// BA occurs at index 0 and index 2 inside BABA, and neither occurrence is a whole word.
const std::wstring BABA = BA + BA;           // a longer word holding it
const std::wstring B = L"\u0628";

TEST_F(FindReplaceTest, FindSelectsTheFirstMatchTheModeAccepts)
{
    const struct {
        const char* name;
        std::wstring text, pattern;
        int mode;
        // With -1, only the end box and an empty selection are checked.
        int anchor;  // -1: nothing found
    } cases[] = {
        {"anywhere at index 0", L"ab cab", L"ab", MATCH_ANYWHERE, 0},
        {"anywhere at the last character", L"xyz", L"z", MATCH_ANYWHERE, 2},
        {"Latin is no letter: whole word inside a Latin word", L"cab ab", L"ab", MATCH_WHOLE_WORD, 1},
        {"Latin never starts a word", L"cab ab", L"ab", MATCH_WORD_START, -1},
        {"Latin never ends a word", L"cab ab", L"ab", MATCH_WORD_END, -1},
        {"whole word at index 0", BA + L" " + BABA, BA, MATCH_WHOLE_WORD, 0},
        {"whole word skips a longer word", BABA + L" " + BA, BA, MATCH_WHOLE_WORD, 5},
        {"word start skips the whole word", BA + L" " + BABA, BA, MATCH_WORD_START, 3},
        {"word end", BABA + L" " + BA, BA, MATCH_WORD_END, 2},
        {"rejected at the last character", B + L" " + B, B, MATCH_WORD_END, -1},
        {"a mode out of range counts as anywhere", BABA, BA, 7, 0},
        {"an empty pattern finds nothing", L"abc", L"", MATCH_ANYWHERE, -1},
        {"nothing there", L"abc", L"x", MATCH_ANYWHERE, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.text);
        const std::vector<std::wstring> boxes = FindThroughDialog(c.pattern.c_str(), L"", c.mode, FIND_ACTION_FIND);
        // Not found: exactly one end box, and MatchCount 0 marks it as the nothing-found message.
        if (c.anchor < 0) {
            EXPECT_EQ(boxes, std::vector<std::wstring>{INFO}) << "the end message";
            EXPECT_EQ(Editor().MatchCount(), 0) << "so the message is the one for nothing found";
            EXPECT_EQ(Editor().HasSelection(), 0);
            continue;
        }
        // A found match shows no box at all.
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(Editor().SelectionAnchor(), static_cast<uint32_t>(c.anchor));
        // For "xyz" and "z", the anchor is 2 and the caret is 2 + 1 = 3.
        EXPECT_EQ(Editor().Caret(), c.anchor + c.pattern.size()) << "the caret stands after the match";
        EXPECT_EQ(Selected(), c.pattern);
    }
}

TEST_F(FindReplaceTest, RepeatedFindWalksOnAndANewRequestCountsAfresh)
{
    Load(L"ab ab\rab");
    EXPECT_TRUE(FindThroughDialog(L"ab", L"", MATCH_ANYWHERE, FIND_ACTION_FIND).empty());
    EXPECT_EQ(Editor().SelectionAnchor(), 0u);
    EXPECT_TRUE(Answering({}, [&] { Command(542); }).empty());
    EXPECT_EQ(Editor().SelectionAnchor(), 3u);
    EXPECT_TRUE(Answering({}, [&] { Command(542); }).empty());
    EXPECT_EQ(Editor().SelectionAnchor(), 6u);
    EXPECT_EQ(Editor().CaretLine(), 1u);
    // The fourth 542 runs past the last match: one end box, and MatchCount stays 3, which tells
    // this box apart from nothing found.
    EXPECT_EQ(Answering({BUTTON_OK}, [&] { Command(542); }), std::vector<std::wstring>{INFO});
    EXPECT_EQ(Editor().MatchCount(), 3) << "the end of the text after matches";
    // 6 + 2 = 8: the last match stays selected.
    EXPECT_EQ(Editor().Caret(), 8u) << "the last match stays selected";

    // The selection is cleared so the new request is not preset from "ab".
    Editor().SetSelection(0, 0);
    EXPECT_EQ(FindThroughDialog(L"zz", L"", MATCH_ANYWHERE, FIND_ACTION_FIND, {BUTTON_OK}),
              std::vector<std::wstring>{INFO});
    EXPECT_EQ(Editor().MatchCount(), 0) << "a new request that finds nothing says so";
    // Two dialog calls for five searches: command 542 repeats the request without reopening the
    // dialog.
    EXPECT_EQ(library->FindCalls(), 2);
}

TEST_F(FindReplaceTest, FindAgainBeforeAnyRequestOpensTheDialogAndFindsTheFirstMatch)
{
    Load(L"xx ab ab", 1);
    library->FindAnswer(L"ab", L"", MATCH_ANYWHERE, FIND_ACTION_FIND);
    // With no request yet, 542 opens the dialog once, which FindCalls confirms.
    Answering({}, [&] { Command(542); });
    EXPECT_EQ(library->FindCalls(), 1);
    // The search starts at the start of the word preset from the caret, index 0, so the first "ab"
    // at 3 is found.
    EXPECT_EQ(Editor().SelectionAnchor(), 3u) << "from the start of the preset word";
}

TEST_F(FindReplaceTest, TheDialogIsPresetFromTheSelectionOrTheWordAtTheCaret)
{
    Load(L"one two\rthree");
    // The word at the caret becomes the search text and stays selected when the dialog is cancelled.
    Editor().SetSelection(5, 5);
    // Null answers stand for a cancelled dialog that leaves the preset texts untouched.
    FindThroughDialog(nullptr, nullptr, MATCH_ANYWHERE, FIND_ACTION_NONE);
    EXPECT_EQ(library->FindSeen(), L"two");
    EXPECT_EQ(Editor().SelectionAnchor(), 4u);
    EXPECT_EQ(Editor().SelectionEnd(), 7u);
    // The word "two" spans 4..7, and the caret at 5 moves to its start.
    EXPECT_EQ(Editor().Caret(), 4u) << "the caret moves to the word's start";

    // A selection gives the search text with its soft breaks left out.
    Load(L"ab" + std::wstring(1, SB) + L"cd ab");
    // Indices 0..5 cover a, b, the soft break, c and d; dropping the break gives "abcd".
    Editor().SetSelection(0, 5);
    FindThroughDialog(nullptr, nullptr, MATCH_ANYWHERE, FIND_ACTION_NONE);
    EXPECT_EQ(library->FindSeen(), L"abcd");
    // The replace text is emptied when the selection presets the find text.
    EXPECT_EQ(Editor().Request().replaceText[0], L'\0');
    EXPECT_EQ(Editor().SelectionEnd(), 5u) << "the selection stays";

    // Without a selection an earlier request is kept.
    Editor().SetSelection(7, 7);
    // A request already exists here, so FindSeen keeps "abcd" rather than the "ab" around position
    // 7.
    FindThroughDialog(nullptr, nullptr, MATCH_ANYWHERE, FIND_ACTION_NONE);
    EXPECT_EQ(library->FindSeen(), L"abcd");
}

TEST_F(FindReplaceTest, TheLibrarysTextsAreCutAndNormalisedWithinTheirFields)
{
    // 200 characters with no room for a NUL in the 128-character fields: both texts are cut to
    // 127.
    const std::wstring unterminated(200, L'q');
    Load(L"x" + std::wstring(127, L'q'), 0);
    FindThroughDialog(unterminated.c_str(), unterminated.c_str(), MATCH_ANYWHERE, FIND_ACTION_FIND);
    EXPECT_EQ(std::wstring(Editor().Request().findText), std::wstring(127, L'q'));
    EXPECT_EQ(std::wstring(Editor().Request().replaceText), std::wstring(127, L'q'));
    // The 127-character pattern matches the 127 q's that follow the leading x.
    EXPECT_EQ(Editor().SelectionAnchor(), 1u);

    // Presentation forms find base letters; lam-alef ligatures, two letters
    // each when stored, are kept to what the field holds.
    Load(L"\u0644\u0627 \u0628\r\r");
    // The presentation form in the pattern finds the base letter stored at index 3.
    FindThroughDialog(L"\uFE8F", L"", MATCH_ANYWHERE, FIND_ACTION_FIND);
    EXPECT_EQ(Editor().SelectionAnchor(), 3u);
    const uint32_t lines = Editor().LoadedLineCount();
    ASSERT_EQ(lines, 2u);
    const std::wstring ligatures(100, L'\uFEFB');
    // 100 ligatures would store as 200 letters; 63 whole pairs fill 126 characters, and index 126
    // holds only the first letter of the 64th.
    FindThroughDialog(ligatures.c_str(), L"", MATCH_ANYWHERE, FIND_ACTION_FIND, {BUTTON_OK});
    EXPECT_EQ(wcslen(Editor().Request().findText), 127u);
    EXPECT_EQ(Editor().Request().findText[126], L'\u0644');
    // Normalising the find text must not change the document's line count, which the two '\r'
    // characters set to 2.
    EXPECT_EQ(Editor().LoadedLineCount(), lines) << "the normaliser's line count is the document's";
}

// One replace run: the buttons pressed in turn, and the expected text, count and final selection.
struct ReplaceCase {
    const char* name;
    std::wstring text, find, replace;
    int mode;
    // One button per question box, pressed in order.
    std::vector<int> answers;
    std::wstring result;
    // Expected MatchCount, and also the number of undo steps.
    int replaced;
    // Expected caret (which also equals the anchor) and selection end after the run.
    uint32_t caret, selEnd;
};

TEST_F(FindReplaceTest, ReplaceAsksAboutEachMatchAndMakesOneUndoRecordPerReplacement)
{
    const ReplaceCase cases[] = {
        {"all", L"aaa", L"a", L"aa", MATCH_ANYWHERE, {BUTTON_ALL}, L"aaaaaa", 3, 6, 6},
        {"yes to each", L"aaa", L"a", L"aa", MATCH_ANYWHERE, {BUTTON_YES, BUTTON_YES, BUTTON_YES}, L"aaaaaa", 3, 6, 6},
        {"yes then all", L"aaa", L"a", L"aa", MATCH_ANYWHERE, {BUTTON_YES, BUTTON_ALL}, L"aaaaaa", 3, 6, 6},
        {"no to each", L"aaa", L"a", L"aa", MATCH_ANYWHERE, {BUTTON_NO, BUTTON_NO, BUTTON_NO}, L"aaa", 0, 3, 3},
        {"yes then stop", L"aaa", L"a", L"aa", MATCH_ANYWHERE, {BUTTON_YES, BUTTON_STOP}, L"aaaa", 1, 2, 3},
        {"removing", L"a-a-a", L"-", L"", MATCH_ANYWHERE, {BUTTON_ALL}, L"aaa", 2, 2, 2},
        {"line breaks", L"a b a", L" ", L"\r", MATCH_ANYWHERE, {BUTTON_ALL}, L"a\rb\ra", 2, 4, 4},
        // Each match is judged by the text the earlier replacements left: a
        // letter written just before it changes its neighbour.
        {"whole word, all", L"--", L"-", B, MATCH_WHOLE_WORD, {BUTTON_ALL}, B + L"-", 1, 1, 1},
        {"whole word, yes", L"--", L"-", B, MATCH_WHOLE_WORD, {BUTTON_YES}, B + L"-", 1, 1, 1},
        {"word end, all", B + L"-- ", L"-", B, MATCH_WORD_END, {BUTTON_ALL}, B + B + B + L" ", 2, 3, 3},
        {"word end, yes", B + L"-- ", L"-", B, MATCH_WORD_END, {BUTTON_YES, BUTTON_YES}, B + B + B + L" ", 2, 3, 3},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.text);
        // Old notices are cleared so StatusTextPosted reflects only this replace.
        ClearNotices();
        const std::vector<std::wstring> boxes =
            FindThroughDialog(c.find.c_str(), c.replace.c_str(), c.mode, FIND_ACTION_REPLACE, c.answers);
        // Each answer closes one question box, so the list's length equals the number of questions
        // asked.
        EXPECT_EQ(boxes, std::vector<std::wstring>(c.answers.size(), QUESTION));
        EXPECT_EQ(Text(), c.result);
        EXPECT_EQ(Editor().MatchCount(), c.replaced);
        EXPECT_EQ(Editor().Caret(), c.caret);
        EXPECT_EQ(Editor().SelectionAnchor(), c.caret);
        EXPECT_EQ(Editor().SelectionEnd(), c.selEnd);
        // After the "line breaks" case, two '\r' give LineCount 2.
        EXPECT_EQ(Editor().LineCount(), Breaks(Text()));
        if (c.replaced > 0) {
            EXPECT_EQ(Editor().IsModified(), 1);
        }
        const std::wstring status = L"Jemiy " + std::to_wstring(c.replaced) + L" tur almashturuldi";
        // No status text is posted when nothing was replaced.
        EXPECT_EQ(StatusTextPosted(), c.replaced > 0 ? status : L"<none>");
        const std::vector<std::wstring> steps = UndoAll();
        ASSERT_EQ(steps.size(), static_cast<size_t>(c.replaced)) << "one undo step per replacement";
        if (!steps.empty()) {
            // The oldest undo step restores the text as loaded.
            EXPECT_EQ(steps.back(), c.text);
        }
    }
}

TEST_F(FindReplaceTest, ReplacementsUndoOneByOneLastFirst)
{
    Load(L"aaa");
    FindThroughDialog(L"a", L"aa", MATCH_ANYWHERE, FIND_ACTION_REPLACE, {BUTTON_ALL});
    // The newest replacement undoes first: "aaaaaa" steps back to "aaaaa", then "aaaa", then
    // "aaa".
    EXPECT_EQ(UndoAll(), (std::vector<std::wstring>{L"aaaaa", L"aaaa", L"aaa"}));
    Command(706);
    // Redo restores the first replacement, giving "aaaa".
    EXPECT_EQ(Text(), L"aaaa") << "redo puts the first back";
}

TEST_F(FindReplaceTest, WhileAskingTheStatusShowsTheAskedMatch)
{
    Load(L"xy ab\rcd\r  ab ab");
    struct Place {
        int32_t line, column;
    };
    std::vector<Place> shown;
    std::vector<ModalDialogDriver::Action> presses;
    for (int i = 0; i < 3; ++i)
        presses.push_back([&](HWND box) {
            const std::vector<EditorHost::Notice> carets = host->CaretNotices();
            // With no caret notice, {0,0} is recorded and fails the check.
            shown.push_back(carets.empty() ? Place{0, 0} : Place{carets.back().status.line, carets.back().status.column});
            PostMessageW(box, WM_COMMAND, BUTTON_NO, 0);
        });
    library->FindAnswer(L"ab", L"q", MATCH_ANYWHERE, FIND_ACTION_REPLACE);
    {
        // The driver is used directly so each box can read the caret notices while that box is
        // open.
        ModalDialogDriver driver(presses);
        Command(541);
        host->Pump();
    }
    ASSERT_EQ(shown.size(), 3u);
    const Place expected[] = {{1, 4}, {3, 3}, {3, 6}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shown[i].line, expected[i].line) << "question " << i;
        EXPECT_EQ(shown[i].column, expected[i].column) << "question " << i;
    }
}

TEST_F(FindReplaceTest, ADocumentLoadedOrMadeNewCountsItsOwnMatches)
{
    Load(L"ab ab ab ab");
    FindThroughDialog(L"ab", L"cd", MATCH_ANYWHERE, FIND_ACTION_REPLACE, {BUTTON_ALL});
    ASSERT_EQ(Editor().MatchCount(), 4);

    // F3 repeats the replace request in the document loaded next.
    Load(L"ab ab");
    ClearNotices();
    // The repeated request asks again in the new text; Replace All changes both matches.
    EXPECT_EQ(Answering({BUTTON_ALL}, [&] { Command(542); }), std::vector<std::wstring>{QUESTION});
    EXPECT_EQ(Text(), L"cd cd");
    EXPECT_EQ(StatusTextPosted(), L"Jemiy 2 tur almashturuldi");

    // A search that finds nothing in a fresh document says it found nothing.
    for (const auto& fresh : std::vector<std::function<void()>>{[&] { Load(L"zzz"); }, [&] { Command(501); }}) {
        // One match at 0 gives MatchCount 1 before the document is replaced.
        Load(L"xy xy");
        FindThroughDialog(L"xy", L"", MATCH_ANYWHERE, FIND_ACTION_FIND);
        ASSERT_EQ(Editor().MatchCount(), 1);
        fresh();
        // Loading a document or command 501 resets the count to 0.
        EXPECT_EQ(Editor().MatchCount(), 0);
        EXPECT_EQ(Answering({BUTTON_OK}, [&] { Command(542); }), std::vector<std::wstring>{INFO});
        // A count still at 0 marks the box as the one for nothing found, not as the end after
        // matches.
        EXPECT_EQ(Editor().MatchCount(), 0) << "the message is the one for nothing found";
    }
}

TEST_F(FindReplaceTest, ReplaceWithNothingFoundShowsTheEndMessage)
{
    // A replace that finds nothing shows one end box, not a question.
    Load(L"abc");
    EXPECT_EQ(FindThroughDialog(L"x", L"y", MATCH_ANYWHERE, FIND_ACTION_REPLACE, {BUTTON_OK}),
              std::vector<std::wstring>{INFO});
    EXPECT_EQ(Text(), L"abc");
    // Nothing was replaced, so no undo record exists.
    EXPECT_FALSE(Editor().CanUndo());
}

TEST_F(FindReplaceTest, WithoutTheLibraryFindOnlyPresetsTheRequest)
{
    // Dropping the library clears SpellingApi, so no dialog can open.
    library.reset();
    Load(L"one two");
    EXPECT_TRUE(Answering({}, [&] { Command(541); }).empty());
    // The word at the caret still presets the request and selects 0..3.
    EXPECT_STREQ(Editor().Request().findText, L"one");
    EXPECT_EQ(Editor().SelectionEnd(), 3u);
    EXPECT_TRUE(Answering({}, [&] { Command(542); }).empty());
    // 542 with no dialog leaves the selection where it was.
    EXPECT_EQ(Editor().SelectionEnd(), 3u);
}

}  // namespace
