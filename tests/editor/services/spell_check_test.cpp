// The interactive spell check against the stand-in library: the editor walks
// the words, the library rejects the listed ones and posts its scripted
// answer, and the editor skips, replaces or stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_library.h"

namespace {

const std::wstring INFO = L"MSG_UCHUR_CAPTION";

class SpellCheckTest : public ScriptedEditorTest {
protected:
    // Command 572, then the library's posted answers until the check rests;
    // every box shown is answered with OK.
    std::vector<std::wstring> Check(int expectedBoxes = 1)
    {
        return Answering(std::vector<int>(static_cast<size_t>(expectedBoxes), BUTTON_OK), [&] { Command(572); });
    }
    std::wstring Selected()
    {
        return Text().substr(Editor().SelectionAnchor(), Editor().SelectionEnd() - Editor().SelectionAnchor());
    }
};

TEST_F(SpellCheckTest, SkipGoesOnAfterTheWordUntilTheEndMessage)
{
    Load(ALMA + L" " + XATA + L"\r" + ALMA + L" " + XATA);
    library->Reject(XATA, SPELL_SKIP);
    EXPECT_EQ(Check(), std::vector<std::wstring>{INFO});
    EXPECT_EQ(Text(), ALMA + L" " + XATA + L"\r" + ALMA + L" " + XATA);
    EXPECT_EQ(library->Checked(), ALMA + L"|" + XATA + L"|" + ALMA + L"|" + XATA + L"|");
    EXPECT_EQ(library->NotifyWindow(), Window());
    EXPECT_EQ(library->Loads(), 1);
    EXPECT_EQ(library->Unloads(), 1);
    EXPECT_EQ(Editor().Caret(), Editor().Length());
    EXPECT_EQ(Editor().HasSelection(), 0);
}

TEST_F(SpellCheckTest, ARejectedWordStaysSelectedUntilTheLibraryAnswers)
{
    Load(ALMA + L" " + XATA + L" " + ALMA);
    library->Reject(XATA, 0);  // the suggestion window is still open
    EXPECT_TRUE(Check(0).empty());
    EXPECT_EQ(Selected(), XATA);
    EXPECT_EQ(Editor().Caret(), 6u);
    EXPECT_EQ(library->Unloads(), 0);

    // Stop: the word stays selected, no message, the dictionary goes.
    EXPECT_TRUE(Answering({}, [&] { SendMessageW(Window(), WM_SPELL_NOTIFY, 0, SPELL_STOP); }).empty());
    EXPECT_EQ(Selected(), XATA);
    EXPECT_EQ(library->Unloads(), 1);
    EXPECT_EQ(Text(), ALMA + L" " + XATA + L" " + ALMA);
}

TEST_F(SpellCheckTest, ReplaceTakesTheLibrarysWordAndUndoesLikeAnyEdit)
{
    Load(ALMA + L" " + XATA + L" " + XATA);
    library->Reject(XATA, SPELL_REPLACE, TOGHRA.c_str());
    EXPECT_EQ(Check(), std::vector<std::wstring>{INFO});
    EXPECT_EQ(Text(), ALMA + L" " + TOGHRA + L" " + TOGHRA);
    EXPECT_EQ(Editor().IsModified(), 1);
    Command(705);
    EXPECT_EQ(Text(), ALMA + L" " + TOGHRA + L" " + XATA);
    Command(705);
    EXPECT_EQ(Text(), ALMA + L" " + XATA + L" " + XATA);
}

TEST_F(SpellCheckTest, LatinWordsGoToTheLibraryInArabicScriptAndComeBackInTheirCase)
{
    for (const LatinCaseRule& c : LatinCaseRules()) {
        SCOPED_TRACE(c.name);
        ReloadLibrary();
        SetLeftToRight();
        Load(c.text);
        library->Reject(UlyInArabic(L"xata"), SPELL_REPLACE, TOGHRA.c_str());
        EXPECT_EQ(Check(), std::vector<std::wstring>{INFO});
        EXPECT_EQ(Text(), c.replaced);
    }
}

TEST_F(SpellCheckTest, TheScriptFollowsTheDirectionAndTheUmyText)
{
    // Right to left: Latin words are passed over.
    Load(L"salam " + ALMA);
    Check();
    EXPECT_EQ(library->Checked(), ALMA + L"|");

    // Left to right with one UMY character anywhere: checked as UMY only.
    ReloadLibrary();
    SetLeftToRight();
    Load(L"salam " + Umy(L"bala") + L" " + ALMA);
    Check();
    EXPECT_EQ(library->Checked(), UlyInArabic(L"bala") + L"|");
}

TEST_F(SpellCheckTest, TheCheckStartsAtTheCaretsLine)
{
    const struct {
        const char* name;
        std::wstring text;
        uint32_t caret;
        std::wstring checked;
    } cases[] = {
        {"last line only", XATA + L"\r" + ALMA, 6, ALMA + L"|"},
        {"an empty last line", XATA + L"\r", 5, L""},
        {"an empty document", L"", 0, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReloadLibrary();
        library->Reject(XATA, SPELL_SKIP);
        Load(c.text, c.caret);
        EXPECT_EQ(Check(), std::vector<std::wstring>{INFO});
        EXPECT_EQ(library->Checked(), c.checked);
        EXPECT_EQ(library->Loads(), 1);
        EXPECT_EQ(library->Unloads(), 1);
    }
}

TEST_F(SpellCheckTest, ALongRunOfLettersGoesToTheLibraryInPiecesOfFifty)
{
    const std::wstring run(70, L'\u0628');
    Load(run);
    Check();
    EXPECT_EQ(library->Checked(), std::wstring(50, L'\u0628') + L"|" + std::wstring(20, L'\u0628') + L"|");
}

TEST_F(SpellCheckTest, AnAutomaticReplacementDoesNotStopTheCheck)
{
    Load(XATA + L" " + ALMA);
    library->Reject(XATA, WORD_AUTOREPLACE, TOGHRA.c_str());
    EXPECT_EQ(Check(), std::vector<std::wstring>{INFO});
    EXPECT_EQ(Text(), std::wstring(TOGHRA) + L" " + ALMA);
    EXPECT_EQ(library->Checked(), XATA + L"|" + ALMA + L"|");
    Command(705);
    EXPECT_EQ(Text(), XATA + L" " + ALMA);
}

TEST_F(SpellCheckTest, AReplaceAfterTheSelectionChangedChecksOnFromTheCaret)
{
    // The user types over the selected word before the answer arrives: what
    // was typed stays, and the library's word goes nowhere.
    SetKeyboardMode(KEYBOARD_SYSTEM);
    Load(ALMA + L" " + XATA + L" " + ALMA);
    library->Reject(XATA, SPELL_REPLACE, TOGHRA.c_str());
    EXPECT_EQ(Answering({BUTTON_OK}, [&] {
                  Command(572);
                  Type(L"\u062F");
              }),
              std::vector<std::wstring>{INFO});
    EXPECT_EQ(Text(), ALMA + L" \u062F " + ALMA);

    // The caret moved away: the check goes on from there and meets the word again.
    ReloadLibrary();
    Load(ALMA + L" " + XATA + L" " + ALMA);
    library->Reject(XATA, SPELL_REPLACE, TOGHRA.c_str());
    EXPECT_EQ(Answering({BUTTON_OK}, [&] {
                  Command(572);
                  Editor().SetSelection(2, 2);
              }),
              std::vector<std::wstring>{INFO});
    EXPECT_EQ(Text(), ALMA + L" " + TOGHRA + L" " + ALMA);
    EXPECT_EQ(library->Checked(), ALMA + L"|" + XATA + L"|" + ALMA.substr(2) + L"|" + XATA + L"|" + ALMA + L"|");
}

TEST_F(SpellCheckTest, WithoutTheLibraryTheCheckDoesNothing)
{
    library.reset();
    Load(XATA);
    EXPECT_TRUE(Check(0).empty());
    EXPECT_TRUE(Answering({}, [&] { SendMessageW(Window(), WM_SPELL_NOTIFY, 0, SPELL_SKIP); }).empty());
    EXPECT_EQ(Text(), XATA);
    EXPECT_EQ(Editor().HasSelection(), 0);
}

// A library without a dictionary that can be used: every spelling command
// says so once, under the warning caption, and does nothing else.
TEST_F(SpellCheckTest, WithoutADictionaryEachSpellingCommandSaysSoOnce)
{
    Load(ALMA + L" " + XATA);
    library->Reject(XATA, SPELL_SKIP, TOGHRA.c_str());
    library->NoDictionary();
    int launches = 0;
    static int* counted = nullptr;
    counted = &launches;
    SetInstanceLauncher([](wchar_t*) { ++*counted; });
    for (unsigned command : {572u, 2015u, 1045u}) {
        SCOPED_TRACE(command);
        const int unloads = library->Unloads();
        EXPECT_EQ(Answering({BUTTON_OK}, [&] { Command(command); }), std::vector<std::wstring>{L"MSG_CAPTION"});
        EXPECT_EQ(library->Unloads(), unloads + 1) << "what was loaded is let go";
    }
    SetInstanceLauncher(nullptr);
    EXPECT_TRUE(library->Checked().empty()) << "no word was judged";
    EXPECT_EQ(launches, 0) << "no word list";
    EXPECT_EQ(Text(), ALMA + L" " + XATA);
    EXPECT_EQ(Editor().IsModified(), 0);
    EXPECT_EQ(StatusTextPosted(), L"<none>");
}

}  // namespace
