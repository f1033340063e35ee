// The suggestion window of the interactive check, driven through its
// controls as a user would, against a stand-in editor that records answers.
#include <gtest/gtest.h>

#include <string>

#include "editor/view/command_ids.h"
#include "notify_host.h"
#include "real_library.h"
#include "shaping_texts.h"
#include "speller/speller_resources.h"

namespace {

using namespace words;

// Interface language numbers for USetUILang. With 0 the labels are Uyghur and the layout is right
// to left. With 4 the labels are Replace, Skip and Stop.
constexpr int ENGLISH = 4;
constexpr int UYGHUR_UI = 0;

std::wstring Text(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

class SuggestionWindowTest : public RealLibrary {
protected:
    // Starts a check in `language` on the doctor misspelled, and finds its window.
    HWND Ask(int language = ENGLISH, const wchar_t* word = DOCTOR_MISSPELLED)
    {
        // The host's editor window receives the WM_SPELL_NOTIFY answers. A rejected word makes
        // UCheckWord return SPELL_STOP at once, and the window only appears once the queued
        // messages are dispatched, so the pump comes before the search.
        SpellingApi.UInit(host.Editor(), WM_SPELL_NOTIFY, GetModuleHandleW(nullptr));
        SpellingApi.USetUILang(language);
        SpellingApi.ULoadDictionary();
        EXPECT_EQ(SpellingApi.UCheckWord(word, 0), SPELL_STOP);
        PumpMessages();
        return FindSuggestionWindow(host.Frame());
    }
    // This is the replacement the library hands back after an answer. The tests compare it with
    // the word that was in the edit field when the button was pressed.
    std::wstring Candidate()
    {
        wchar_t buffer[SPELLING_WORD_CHARS] = {};
        SpellingApi.UGetCandidateWord(buffer, -1);
        return buffer;
    }
    // BM_CLICK presses the button as a mouse would. The pump then dispatches the answer that the
    // press posts to the editor.
    static void Click(HWND window, int id)
    {
        SendMessageW(GetDlgItem(window, id), BM_CLICK, 0, 0);
        PumpMessages();
    }
    // NotifyHost::codes() is static, so the looping tests clear it before each case and then count
    // what the library posted.
    NotifyHost host;
};

TEST_F(SuggestionWindowTest, ShowsTheRejectedWordItsSuggestionsAndTheBestAsReplacement)
{
    const HWND window = Ask();
    ASSERT_NE(window, nullptr) << "a visible window owned by the editor's top-level window";
    EXPECT_EQ(Text(GetDlgItem(window, IDC_SPELL_WORD)), DOCTOR_MISSPELLED);
    const HWND list = GetDlgItem(window, IDC_SPELL_LIST);
    // At least three suggestions are needed. The misspelled doctor is one edit from doctor, which
    // must head the list and also fill the edit field.
    ASSERT_GE(SendMessageW(list, LB_GETCOUNT, 0, 0), 3);
    wchar_t first[SPELLING_WORD_CHARS] = {};
    SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_EQ(std::wstring(first), DOCTOR);
    EXPECT_EQ(Text(GetDlgItem(window, IDC_SPELL_EDIT)), DOCTOR);
    EXPECT_EQ(Text(GetDlgItem(window, IDC_SPELL_REPLACE)), L"Replace");
    EXPECT_EQ(Text(GetDlgItem(window, IDC_SPELL_SKIP)), L"Skip");
    EXPECT_EQ(Text(GetDlgItem(window, IDC_SPELL_STOP)), L"Stop");
    // English keeps the window left to right. The Uyghur layout is checked in its own test.
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0);
    // A correct word is not asked about: the window stays with its word.
    EXPECT_EQ(SpellingApi.UCheckWord(BOOK, 0), 0);
    EXPECT_EQ(Text(GetDlgItem(window, IDC_SPELL_WORD)), DOCTOR_MISSPELLED);
    EXPECT_TRUE(NotifyHost::codes().empty());
}

TEST_F(SuggestionWindowTest, EachAnswerIsPostedOnceWithTheChosenReplacement)
{
    // A pickedSuggestion of -1 leaves the list alone. The empty candidate of the second-suggestion
    // case is taken from the list at run time, because its text is not fixed here.
    const struct { const char* name; int button; const wchar_t* typed; int pickedSuggestion; LPARAM code; std::wstring candidate; } cases[] = {
        {"replace by the best suggestion", IDC_SPELL_REPLACE, nullptr, -1, SPELL_REPLACE, DOCTOR},
        {"replace by a typed word", IDC_SPELL_REPLACE, BOOK, -1, SPELL_REPLACE, BOOK},
        {"replace by the second suggestion", IDC_SPELL_REPLACE, nullptr, 1, SPELL_REPLACE, L""},
        {"skip", IDC_SPELL_SKIP, nullptr, -1, SPELL_SKIP, DOCTOR_MISSPELLED},
        {"stop", IDC_SPELL_STOP, nullptr, -1, SPELL_STOP, DOCTOR_MISSPELLED},
    };
    for (const auto& c : cases) {
        NotifyHost::codes().clear();
        const HWND window = Ask();
        ASSERT_NE(window, nullptr) << c.name;
        std::wstring expected = c.candidate;
        if (c.typed) SetDlgItemTextW(window, IDC_SPELL_EDIT, c.typed);
        if (c.pickedSuggestion >= 0) {
            const HWND list = GetDlgItem(window, IDC_SPELL_LIST);
            SendMessageW(list, LB_SETCURSEL, c.pickedSuggestion, 0);
            // LB_SETCURSEL raises no notification, so LBN_SELCHANGE is sent by hand as a user's
            // click would raise it. The edit field must then hold the picked text.
            SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_SPELL_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
            wchar_t picked[SPELLING_WORD_CHARS] = {};
            SendMessageW(list, LB_GETTEXT, c.pickedSuggestion, reinterpret_cast<LPARAM>(picked));
            expected = picked;
            EXPECT_EQ(Text(GetDlgItem(window, IDC_SPELL_EDIT)), expected) << c.name;
        }
        Click(window, c.button);
        Click(window, c.button);  // a second press of the same word is not a second answer
        // Once the word is answered, a different button is ignored as well, so exactly one code is
        // recorded for the three presses.
        Click(window, IDC_SPELL_SKIP);
        ASSERT_EQ(NotifyHost::codes().size(), 1u) << c.name;
        EXPECT_EQ(NotifyHost::codes()[0], c.code) << c.name;
        // After Replace, the candidate is the typed or picked word. After Skip and Stop, it stays
        // the rejected word.
        EXPECT_EQ(Candidate(), expected) << c.name;
        // The next rejected word gets its own answer.
        ASSERT_EQ(SpellingApi.UCheckWord(CHECKING_MISSPELLED, 0), SPELL_STOP);
        Click(window, IDC_SPELL_SKIP);
        EXPECT_EQ(NotifyHost::codes().size(), 2u) << c.name;
        // Unloading ends the check and closes its window, so the next case's Ask starts a new one.
        SpellingApi.UUnLoadDictionary();
    }
}

// Keys go straight to the controls, not through IsDialogMessage, so the window itself must turn
// Enter and Escape into answers and Tab into moves.
TEST_F(SuggestionWindowTest, AnswersFromTheKeyboardWithoutTheDialogManager)
{
    const struct { const char* name; int focus; WPARAM key; LPARAM code; } cases[] = {
        {"Enter in the list replaces", IDC_SPELL_LIST, VK_RETURN, SPELL_REPLACE},
        {"Enter in the edit field replaces", IDC_SPELL_EDIT, VK_RETURN, SPELL_REPLACE},
        {"Enter on Skip skips", IDC_SPELL_SKIP, VK_RETURN, SPELL_SKIP},
        {"Escape stops", IDC_SPELL_EDIT, VK_ESCAPE, SPELL_STOP},
    };
    for (const auto& c : cases) {
        NotifyHost::codes().clear();
        const HWND window = Ask();
        ASSERT_NE(window, nullptr);
        const HWND control = GetDlgItem(window, c.focus);
        SetFocus(control);
        SendMessageW(control, WM_KEYDOWN, c.key, 0);
        // Each control gets both the key press and its character, as a typed key brings. Escape's
        // character is 0x1B and Enter's is a carriage return.
        SendMessageW(control, WM_CHAR, c.key == VK_ESCAPE ? 0x1B : L'\r', 0);
        PumpMessages();
        ASSERT_EQ(NotifyHost::codes().size(), 1u) << c.name;
        EXPECT_EQ(NotifyHost::codes()[0], c.code) << c.name;
        SpellingApi.UUnLoadDictionary();
    }
    // Tab walks the controls in order and wraps around.
    const HWND window = Ask();
    ASSERT_NE(window, nullptr);
    SetFocus(GetDlgItem(window, IDC_SPELL_LIST));
    // From the list, five Tabs visit the edit field, Replace, Skip, Stop and then the list again.
    const int order[] = {IDC_SPELL_EDIT, IDC_SPELL_REPLACE, IDC_SPELL_SKIP, IDC_SPELL_STOP, IDC_SPELL_LIST};
    for (int id : order) {
        SendMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
    }
}

TEST_F(SuggestionWindowTest, IgnoresTheProgramsCommandsThatReachIt)
{
    const HWND window = Ask();
    ASSERT_NE(window, nullptr);
    // The program's accelerators arrive as WM_COMMANDs at whatever has the focus.
    const UINT commands[] = {IDM_BASHQA_IMLA, IDM_TEHRIR_IZDESH, IDM_TEHRIR_CHAPLASH, IDM_HOJJET_YENGI, IDOK, IDCANCEL};
    for (UINT command : commands) {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
        for (int id : {IDC_SPELL_LIST, IDC_SPELL_EDIT, IDC_SPELL_REPLACE})
            SendMessageW(GetDlgItem(window, id), WM_COMMAND, MAKEWPARAM(command, 1), 0);
    }
    PumpMessages();
    EXPECT_TRUE(NotifyHost::codes().empty());
    EXPECT_TRUE(IsWindowVisible(window));
    Click(window, IDC_SPELL_SKIP);
    // Afterwards the window still answers normally, with one Skip.
    EXPECT_EQ(NotifyHost::codes(), std::vector<LPARAM>{SPELL_SKIP});
}

TEST_F(SuggestionWindowTest, ClosingTheWindowStopsTheCheckAndAnEmptyReplacementIsRefused)
{
    HWND window = Ask();
    ASSERT_NE(window, nullptr);
    SetDlgItemTextW(window, IDC_SPELL_EDIT, L"");
    // With the field empty, Replace is disabled. The click sent to it anyway must still post
    // nothing.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_SPELL_REPLACE)));
    Click(window, IDC_SPELL_REPLACE);
    EXPECT_TRUE(NotifyHost::codes().empty());
    // Closing the window counts as a Stop answer.
    SendMessageW(window, WM_CLOSE, 0, 0);
    PumpMessages();
    EXPECT_EQ(NotifyHost::codes(), std::vector<LPARAM>{SPELL_STOP});
}

TEST_F(SuggestionWindowTest, LivesUntilTheCheckUnloadsEvenWhenAnotherUseComesBetween)
{
    const HWND window = Ask();
    ASSERT_NE(window, nullptr);
    // Auto-correction runs while the check waits: UInit(NULL) ... unload.
    SpellingApi.UInit(nullptr, WM_SPELL_NOTIFY, GetModuleHandleW(nullptr));
    SpellingApi.ULoadDictionary();
    EXPECT_EQ(SpellingApi.UIsCorrect(DOCTOR_MISSPELLED, 0), 0);
    SpellingApi.UUnLoadDictionary();
    ASSERT_TRUE(IsWindow(window));
    // The waiting check still answers to its editor.
    Click(window, IDC_SPELL_SKIP);
    EXPECT_EQ(NotifyHost::codes(), std::vector<LPARAM>{SPELL_SKIP});
    // Rejecting another word after the Skip shows that the check is still running.
    EXPECT_EQ(SpellingApi.UCheckWord(CHECKING_MISSPELLED, 0), SPELL_STOP);
    // The check's own unload ends it.
    SpellingApi.UUnLoadDictionary();
    EXPECT_FALSE(IsWindow(window));
    // As does unloading the library with a window open.
    const HWND again = Ask();
    ASSERT_NE(again, nullptr);
    // The fixture's module is freed here and cleared, so that TearDown does not free it a second
    // time.
    FreeLibrary(module);
    module = nullptr;
    EXPECT_FALSE(IsWindow(again));
}

TEST_F(SuggestionWindowTest, SpeaksTheInterfaceLanguageRightToLeftInArabicScript)
{
    HWND window = Ask(UYGHUR_UI);
    ASSERT_NE(window, nullptr);
    // The Uyghur interface turns on WS_EX_LAYOUTRTL and gives the buttons Uyghur labels.
    EXPECT_NE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0);
    EXPECT_EQ(Text(GetDlgItem(window, IDC_SPELL_REPLACE)), L"ئالماشتۇرۇش");
    EXPECT_EQ(Text(GetDlgItem(window, IDC_SPELL_STOP)), L"توختاش");
    // Another language for the next word: the window is laid out anew.
    const struct { int language; const wchar_t* skip; } languages[] = {
        {1, L"Ötküzüwétish"}, {2, L"Өткүзүветиш"}, {3, L"スキップ"}, {5, L"跳过"}, {6, L"Überspringen"}};
    for (const auto& l : languages) {
        SpellingApi.USetUILang(l.language);
        ASSERT_EQ(SpellingApi.UCheckWord(DOCTOR_MISSPELLED, 0), SPELL_STOP);
        // The window is looked up again for each language rather than reused.
        window = FindSuggestionWindow(host.Frame());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Text(GetDlgItem(window, IDC_SPELL_SKIP)), l.skip) << l.language;
        EXPECT_EQ(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0) << l.language;
    }
}

// Words that end the program when a standard edit control shapes them under
// Wine: the window shows and paints each, in both layouts, and a Replace
// hands back exactly the word in the field.
TEST_F(SuggestionWindowTest, AnyWordIsShownAndHandedBackExactly)
{
    // The four faulting texts come first, then 1500 random ones of up to SPELLING_WORD_CHARS - 1
    // characters from seed 20, so every run checks the same texts.
    std::vector<std::wstring> texts = shaping_texts::Faulting();
    for (const std::wstring& text : shaping_texts::Random(1500, SPELLING_WORD_CHARS - 1, 20)) texts.push_back(text);
    size_t wrong = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::wstring& text = texts[i];
        // Each faulting text starts a new check, with even indexes in English and odd ones in
        // Uyghur. The random texts are rejected by UCheckWord alone, in the window the last check
        // left open.
        if (i < shaping_texts::Faulting().size()) Ask(i % 2 ? UYGHUR_UI : ENGLISH, text.c_str());
        else ASSERT_EQ(SpellingApi.UCheckWord(text.c_str(), 0), SPELL_STOP) << i;
        const HWND window = FindSuggestionWindow(host.Frame());
        ASSERT_NE(window, nullptr) << i;
        // RDW_UPDATENOW paints the window and all its children at once, so each text is drawn in
        // both controls before it is compared.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        // Mismatches are counted rather than asserted, so one expectation covers all 1504 texts.
        wrong += Text(GetDlgItem(window, IDC_SPELL_WORD)) != text || Text(GetDlgItem(window, IDC_SPELL_EDIT)) != text;
        if (i < shaping_texts::Faulting().size()) {
            NotifyHost::codes().clear();
            // Only the faulting texts are answered. Replace must hand back each one character for
            // character.
            Click(window, IDC_SPELL_REPLACE);
            EXPECT_EQ(NotifyHost::codes(), std::vector<LPARAM>{SPELL_REPLACE});
            EXPECT_EQ(Candidate(), text);
        }
    }
    EXPECT_EQ(wrong, 0u);
    // Typed into the field, the word comes back as typed.
    const HWND window = Ask(UYGHUR_UI);
    ASSERT_NE(window, nullptr);
    const HWND edit = GetDlgItem(window, IDC_SPELL_EDIT);
    // Selecting everything makes the typed characters replace the suggestion. Each character is
    // painted as it arrives, so the field draws every prefix of the fourth faulting text.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (wchar_t c : shaping_texts::Faulting()[3]) {
        SendMessageW(edit, WM_CHAR, c, 0);
        UpdateWindow(edit);
    }
    NotifyHost::codes().clear();
    Click(window, IDC_SPELL_REPLACE);
    EXPECT_EQ(Candidate(), shaping_texts::Faulting()[3]);
}

}  // namespace
