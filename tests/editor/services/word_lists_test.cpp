// Word lists (commands 1500 and 1045): sorted, each word once, to the
// clipboard and into a new instance.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scripted_library.h"

namespace {

// ALMA, its hamza and vowel sorting with the vowel, comes before BALA.
const std::wstring BALA = L"\u0628\u0627\u0644\u0627";

// These are globals because RecordLaunch is a plain function with no captures; SetUp and ListOf
// reset them before each use.
int launches = 0;
std::wstring launched;
void RecordLaunch(wchar_t* commandLine)
{
    ++launches;
    launched = commandLine;
}

class WordListTest : public ScriptedEditorTest {
protected:
    void SetUp() override
    {
        ScriptedEditorTest::SetUp();
        launches = 0;
        launched.clear();
        SetInstanceLauncher(RecordLaunch);
        // Seeds the clipboard with other text, so an empty list only passes if the command really
        // wrote an empty clipboard.
        SetClipboardText(L"before", nullptr);
    }
    void TearDown() override
    {
        SetInstanceLauncher(nullptr);
        ScriptedEditorTest::TearDown();
    }
    std::wstring ListOf(unsigned command)
    {
        launches = 0;
        Command(command);
        EXPECT_EQ(launches, 1);
        EXPECT_NE(launched.find(L"\" -clipboard"), std::wstring::npos) << "the list opens in a new instance";
        std::unique_ptr<wchar_t[]> clip(GetClipboardText());
        return clip ? clip.get() : L"<none>";
    }
};

TEST_F(WordListTest, EveryArabicScriptWordOnceInUyghurOrder)
{
    // BALA appears three times and comes out once; the Latin "salam" and the number are left out.
    // The caret and selection set here must survive the command.
    Load(BALA + L" salam " + ALMA + L", " + BALA + L"\r" + BALA + L" 12", 3);
    Editor().SetSelection(2, 7);
    EXPECT_EQ(ListOf(1500), ALMA + L"\r" + BALA + L"\r");
    EXPECT_EQ(Editor().SelectionAnchor(), 2u) << "the document's caret and selection stay";
    EXPECT_EQ(Editor().Caret(), 7u);
    EXPECT_EQ(Editor().IsModified(), 0);
}

TEST_F(WordListTest, ADocumentWithoutArabicScriptGivesAnEmptyList)
{
    Load(L"salam dunya");
    EXPECT_EQ(ListOf(1500), L"");
}

TEST_F(WordListTest, TheMisspelledWordsAreThoseTheLibraryRejects)
{
    Load(ALMA + L" " + XATA + L" " + BALA + L" " + XATA);
    // Only the rejected words are listed, each once, in the same order as command 1500.
    library->Reject(XATA, 0);
    library->Reject(BALA, 0);
    EXPECT_EQ(ListOf(1045), BALA + L"\r" + XATA + L"\r");
    EXPECT_EQ(library->Loads(), 1);
    EXPECT_EQ(library->Unloads(), 1);

    // Without the library the list holds every word.
    library.reset();
    // With no library loaded, no word is rejected, so command 1045 lists the same words as 1500.
    EXPECT_EQ(ListOf(1045), ListOf(1500));
    EXPECT_EQ(ListOf(1045), ALMA + L"\r" + BALA + L"\r" + XATA + L"\r");
}

}  // namespace
