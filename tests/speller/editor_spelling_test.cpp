// The editor's spell check, word list and automatic correction against the
// real library and its dictionary: the suggestion window is answered through
// its own buttons, as a user answers it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/services/scripted_library.h"
#include "editor/view/command_ids.h"
#include "notify_host.h"
#include "real_library.h"
#include "speller/speller_resources.h"

namespace {

using namespace words;

// Two misspellings among dictionary words: the doctor has one nearest word,
// the checking two, so only the doctor is corrected automatically.
const std::wstring TWO_MISSPELLED = std::wstring(BOOK) + L" " + DOCTOR_MISSPELLED + L" " + SCHOOL + L"\r" +
                                    CHECKING_MISSPELLED + L" " + UYGHUR;

int launches = 0;
void RecordLaunch(wchar_t*) { ++launches; }

class EditorWithRealLibrary : public EditorViewTest {
protected:
    void SetUp() override
    {
        EditorViewTest::SetUp();
        module = LoadSpellingLibraryFrom(ProgramBuildFolder().c_str());
        ASSERT_NE(module, nullptr) << "Lexorin.Dll beside Velmora.exe";
    }
    void TearDown() override
    {
        if (module) FreeLibrary(module);
        SpellingApi = {};
        EditorViewTest::TearDown();
    }
    std::wstring Selected()
    {
        return Text().substr(Editor().SelectionAnchor(), Editor().SelectionEnd() - Editor().SelectionAnchor());
    }
    static std::wstring ControlText(HWND window, int id)
    {
        wchar_t text[128] = {};
        GetDlgItemTextW(window, id, text, 128);
        return text;
    }
    // Presses a button of the suggestion window, then lets the editor take
    // the posted answer.
    void Click(HWND window, int id)
    {
        SendMessageW(GetDlgItem(window, id), BM_CLICK, 0, 0);
        host->Pump();
    }
    HMODULE module = nullptr;
};

TEST_F(EditorWithRealLibrary, ReplaceAndSkipInTheSuggestionWindowThenUndo)
{
    Load(TWO_MISSPELLED);
    Command(572);
    host->Pump();

    HWND window = FindSuggestionWindow(host->parent);
    ASSERT_NE(window, nullptr) << "the suggestion window for the first misspelling";
    EXPECT_EQ(ControlText(window, IDC_SPELL_WORD), DOCTOR_MISSPELLED);
    EXPECT_EQ(ControlText(window, IDC_SPELL_EDIT), DOCTOR) << "the nearest word is offered";
    EXPECT_EQ(Selected(), DOCTOR_MISSPELLED) << "the word is selected while the window asks";
    EXPECT_EQ(Editor().IsModified(), 0);

    Click(window, IDC_SPELL_REPLACE);
    const std::wstring replaced = std::wstring(BOOK) + L" " + DOCTOR + L" " + SCHOOL + L"\r" + CHECKING_MISSPELLED +
                                  L" " + UYGHUR;
    EXPECT_EQ(Text(), replaced);
    window = FindSuggestionWindow(host->parent);
    ASSERT_NE(window, nullptr) << "the window asks about the second misspelling";
    EXPECT_EQ(ControlText(window, IDC_SPELL_WORD), CHECKING_MISSPELLED);
    EXPECT_EQ(Selected(), CHECKING_MISSPELLED);

    // Skip leaves the word, and the check ends with its message.
    {
        ModalDialogDriver driver(PressButton(BUTTON_OK));
        Click(window, IDC_SPELL_SKIP);
        host->Pump();
        EXPECT_TRUE(driver.Acted()) << "the end message";
    }
    EXPECT_EQ(Text(), replaced);
    EXPECT_EQ(FindSuggestionWindow(host->parent), nullptr) << "the window goes with the dictionary";

    // The replacement is one undo step, and it was the only one.
    Command(IDM_TEHRIR_YENIWELISH);
    EXPECT_EQ(Text(), TWO_MISSPELLED);
    EXPECT_FALSE(Editor().CanUndo());
    Command(IDM_TEHRIR_QILISH);
    EXPECT_EQ(Text(), replaced);
}

TEST_F(EditorWithRealLibrary, StopLeavesTheDocumentAsItWas)
{
    Load(TWO_MISSPELLED);
    Command(572);
    host->Pump();
    const HWND window = FindSuggestionWindow(host->parent);
    ASSERT_NE(window, nullptr);
    ModalDialogDriver driver(PressButton(BUTTON_OK));
    Click(window, IDC_SPELL_STOP);
    EXPECT_FALSE(driver.Acted()) << "Stop shows no message";
    EXPECT_EQ(Text(), TWO_MISSPELLED);
    EXPECT_EQ(Selected(), DOCTOR_MISSPELLED);
    EXPECT_EQ(FindSuggestionWindow(host->parent), nullptr);
    EXPECT_FALSE(Editor().CanUndo());
}

TEST_F(EditorWithRealLibrary, TheMisspelledWordListHoldsEachRejectedWordOnce)
{
    launches = 0;
    SetInstanceLauncher(RecordLaunch);
    Load(TWO_MISSPELLED + L" " + DOCTOR_MISSPELLED + L" " + WHITE + L" " + BLACK);
    Command(1045);
    SetInstanceLauncher(nullptr);
    EXPECT_EQ(launches, 1) << "the list opens in a new instance";
    std::unique_ptr<wchar_t[]> list(GetClipboardText());
    ASSERT_NE(list, nullptr);
    // Uyghur order: teh before dal.
    EXPECT_EQ(std::wstring(list.get()), std::wstring(CHECKING_MISSPELLED) + L"\r" + DOCTOR_MISSPELLED + L"\r");
    EXPECT_EQ(Editor().IsModified(), 0);
}

TEST_F(EditorWithRealLibrary, AutoCorrectionFixesTheWordWithOneNearestWord)
{
    Load(TWO_MISSPELLED);
    {
        ModalDialogDriver driver(PressButton(BUTTON_OK));
        Command(2015);
        host->Pump();
        EXPECT_FALSE(driver.Acted()) << "the correction shows no box";
    }
    const std::wstring corrected = std::wstring(BOOK) + L" " + DOCTOR + L" " + SCHOOL + L"\r" + CHECKING_MISSPELLED +
                                   L" " + UYGHUR;
    EXPECT_EQ(Text(), corrected) << "the checking has two nearest words and stays";
    EXPECT_EQ(StatusText, std::wstring(L"Jemiy 1 soz aptomatik almashturuldi"));
    Command(IDM_TEHRIR_YENIWELISH);
    EXPECT_EQ(Text(), TWO_MISSPELLED);
    EXPECT_FALSE(Editor().CanUndo());
}

// Correct prose (the program's own interface sentences, and a sentence of
// inflected words a list of words alone does not hold: untitled, cannot
// read, could not create, decimal, pastes) with four slips: each slip is
// mended to the word meant, every correct word stays as written, and undo
// gives the text back exactly.
TEST_F(EditorWithRealLibrary, AutoCorrectionMendsTheSlipsOfProseAndNoCorrectWord)
{
    const std::wstring correct = L"ھۆججەتنىڭ بېشىغا يۆتكىلىش\r"
                                 L"تاللانغاننى لاتىن يېزىقىغا ئايلاندۇرۇش\r"
                                 L"داۋاملاشتۇرۇپ ئىزدەش ياكى ئالماشتۇرۇش\r"
                                 L"ئورتاق تۈركىي يېزىقتىكى تاللانغاننى كونا يېزىققا ئايلاندۇرۇش\r"
                                 L"ماۋزۇسىز ھۆججەتنى ئوقۇيالمايدۇ ۋە قۇرالمىدى، ئونلۇق ساننى چاپلايدۇ";
    const std::wstring slipped = L"ھۆجەجتنىڭ بېشىغا يۆتكىلىش\r"
                                 L"تاللانغاننى لاتىن يېزىقۆغا ئايلاندۇرۇش\r"
                                 L"داۋاملاشتۇرۇپ ئىزدەش ياكى ئالمسشتۇرۇش\r"
                                 L"ئورتاق تۈكىي يېزىقتىكى تاللانغاننى كونا يېزىققا ئايلاندۇرۇش\r"
                                 L"ماۋزۇسىز ھۆججەتنى ئوقۇيالمايدۇ ۋە قۇرالمىدى، ئونلۇق ساننى چاپلايدۇ";
    Load(correct);
    Command(2015);
    host->Pump();
    EXPECT_EQ(Text(), correct) << "no correct word changes";
    EXPECT_EQ(StatusText, std::wstring(L"Jemiy 0 soz aptomatik almashturuldi"));

    Load(slipped);
    Command(2015);
    host->Pump();
    EXPECT_EQ(Text(), correct);
    EXPECT_EQ(StatusText, std::wstring(L"Jemiy 4 soz aptomatik almashturuldi"));
    for (int i = 0; i < 4; ++i) Command(IDM_TEHRIR_YENIWELISH);
    EXPECT_EQ(Text(), slipped);
    EXPECT_FALSE(Editor().CanUndo());
}

}  // namespace
