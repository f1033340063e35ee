// Automatic correction (command 2015) and AutoCorrectString against the
// stand-in library, whose UGetToghrisi gives the listed corrections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_library.h"

namespace {

// BAL is one letter shorter than its correction BALA, so that correction lengthens the text by one
// character.
const std::wstring BAL = L"\u0628\u0627\u0644";
const std::wstring BALA = L"\u0628\u0627\u0644\u0627";

class AutoCorrectTest : public ScriptedEditorTest {
protected:
    void Correct()
    {
        // Earlier notices are cleared so that the status text checked afterwards is the one this
        // run posted.
        ClearNotices();
        EXPECT_TRUE(Answering({}, [&] { Command(2015); }).empty()) << "the correction shows no box";
    }
};

TEST_F(AutoCorrectTest, EachCorrectionIsOneUndoStepAndTheCountIsShown)
{
    const std::wstring text = XATA + L" " + ALMA + L" " + BAL + L"\r" + XATA;
    Load(text);
    // Reject scripts the library to reject the word and offer the given correction; a null
    // correction rejects it but offers nothing.
    library->Reject(XATA, 0, TOGHRA.c_str());
    library->Reject(BAL, 0, BALA.c_str());
    Correct();
    EXPECT_EQ(Text(), TOGHRA + L" " + ALMA + L" " + BALA + L"\r" + TOGHRA);
    EXPECT_EQ(StatusTextPosted(), L"Jemiy 3 soz aptomatik almashturuldi");
    EXPECT_EQ(Editor().Caret(), Editor().Length());
    EXPECT_EQ(Editor().CaretLine(), 1u);
    EXPECT_EQ(Editor().LineCount(), 1u);
    EXPECT_EQ(Editor().IsModified(), 1);
    // One load and one unload show the library is opened once for the whole sweep, not once per
    // word.
    EXPECT_EQ(library->Loads(), 1);
    EXPECT_EQ(library->Unloads(), 1);
    EXPECT_EQ(library->NotifyWindow(), nullptr) << "no answers are expected";

    const std::vector<std::wstring> steps = {
        TOGHRA + L" " + ALMA + L" " + BALA + L"\r" + XATA,
        TOGHRA + L" " + ALMA + L" " + BAL + L"\r" + XATA,
        text,
    };
    // Each issue of command 705 takes back one correction, last first: the final XATA, then BALA,
    // then the first XATA. That leaves the loaded text with nothing further to undo.
    for (const std::wstring& step : steps) {
        Command(705);
        EXPECT_EQ(Text(), step);
    }
    EXPECT_FALSE(Editor().CanUndo());
}

TEST_F(AutoCorrectTest, NothingToCorrectStillEndsAtTheTextEndAndShowsZero)
{
    Load(ALMA + L" " + XATA);
    library->Reject(XATA, 0, nullptr);  // rejected, but the library has no correction
    Correct();
    EXPECT_EQ(Text(), ALMA + L" " + XATA);
    EXPECT_EQ(StatusTextPosted(), L"Jemiy 0 soz aptomatik almashturuldi");
    EXPECT_EQ(Editor().Caret(), Editor().Length());
    EXPECT_EQ(Editor().IsModified(), 0);
    EXPECT_FALSE(Editor().CanUndo());
}

TEST_F(AutoCorrectTest, TheCorrectionRunsFromTheCaretsLine)
{
    // The first line keeps its XATA because the sweep starts at the line holding the caret.
    Load(XATA + L"\r" + XATA, 6);
    library->Reject(XATA, 0, TOGHRA.c_str());
    Correct();
    EXPECT_EQ(Text(), XATA + L"\r" + TOGHRA);
}

TEST_F(AutoCorrectTest, LatinCorrectionsKeepTheCaseOfTheWordsTheyReplace)
{
    for (const LatinCaseRule& c : LatinCaseRules()) {
        SCOPED_TRACE(c.name);
        ReloadLibrary();
        SetLeftToRight();
        Load(c.text);
        library->Reject(UlyInArabic(L"xata"), 0, TOGHRA.c_str());
        Correct();
        EXPECT_EQ(Text(), c.replaced);
    }
}

TEST_F(AutoCorrectTest, ManyCorrectionsInALongDocument)
{
    // One sweep over the text: every correction lands where the one-at-a-time
    // rule puts it, the longer and the shorter ones mixed.
    std::wstring text, expected;
    // Each line holds a XATA that becomes TOGHRA and a TOGHRA that becomes XATA, so 2000 lines
    // give 4000 corrections. The expected text requires each swapped word to be replaced exactly
    // once.
    for (int i = 0; i < 2000; ++i) {
        text += XATA + L" " + ALMA + L" " + TOGHRA + L"\r";
        expected += TOGHRA + L" " + ALMA + L" " + XATA + L"\r";
    }
    Load(text);
    library->Reject(XATA, 0, TOGHRA.c_str());
    library->Reject(TOGHRA, 0, XATA.c_str());
    Correct();
    EXPECT_EQ(Text(), expected);
    EXPECT_EQ(StatusTextPosted(), L"Jemiy 4000 soz aptomatik almashturuldi");
    EXPECT_EQ(Editor().LineCount(), 2000u);
    ExpectTopLineCached();
    // The last correction turned the final TOGHRA into XATA, so one undo brings TOGHRA back at the
    // end while the other corrections stay.
    Command(705);
    EXPECT_EQ(Text().substr(Text().size() - 6), TOGHRA + L"\r") << "the last correction undoes first";
}

TEST_F(AutoCorrectTest, WithoutTheLibraryNothingChangesAndNothingIsShown)
{
    library.reset();
    Load(XATA);
    Correct();
    EXPECT_EQ(Text(), XATA);
    EXPECT_EQ(StatusTextPosted(), L"<none>");
}

TEST_F(AutoCorrectTest, AStringIsCorrectedWordByWordWithinItsDestination)
{
    library->Reject(XATA, 0, TOGHRA.c_str());
    library->Reject(XATA + L"-" + XATA, 0, ALMA.c_str());
    // The sixty-letter run is checked as a first piece of fifty, replaced by the one-letter
    // correction, and the remaining ten letters pass through unchanged.
    const std::wstring long60(60, L'\u0628');
    library->Reject(std::wstring(50, L'\u0628'), 0, L"\u0633");
    const struct {
        const char* name;
        std::wstring source;
        size_t capacity;
        std::wstring expected;
    } cases[] = {
        {"words and others", L"1 " + XATA + L", " + ALMA + L"!", 64, L"1 " + TOGHRA + L", " + ALMA + L"!"},
        {"one hyphen joins", XATA + L"-" + XATA, 64, ALMA},
        {"a second hyphen ends the word", XATA + L"-" + XATA + L"-" + XATA, 64, ALMA + L"-" + TOGHRA},
        {"a trailing hyphen goes back", XATA + L"- ", 64, TOGHRA + L"- "},
        {"pieces of fifty", long60, 64, L"\u0633" + std::wstring(10, L'\u0628')},
        {"cut to the destination", XATA + L" " + XATA, 8, TOGHRA + L" \u062A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The destination is prefilled with '#' so the check depends on where the call put its
        // terminator; the wstring built from out.data() stops there.
        std::vector<wchar_t> out(c.capacity, L'#');
        Editor().AutoCorrectString(c.source.c_str(), out.data(), out.size());
        EXPECT_EQ(std::wstring(out.data()), c.expected);
    }

    // Without the library, AutoCorrectString must still fill the destination, with a plain copy of
    // the source.
    library.reset();
    std::vector<wchar_t> out(16, L'#');
    Editor().AutoCorrectString(XATA.c_str(), out.data(), out.size());
    EXPECT_EQ(std::wstring(out.data()), XATA) << "without the library the string is copied";
}

}  // namespace
