// The find dialog, answered from inside its modal loop.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "support/modal_dialog.h"
#include "notify_host.h"
#include "real_library.h"
#include "speller/speller_resources.h"

namespace {

constexpr int32_t UNTOUCHED = 0x5A5A5A5A;

FindRequest Request(const wchar_t* find, const wchar_t* replace, int32_t mode)
{
    FindRequest request;
    std::memset(&request, 0, sizeof request);
    lstrcpynW(request.findText, find, FIND_TEXT_LENGTH);
    lstrcpynW(request.replaceText, replace, FIND_TEXT_LENGTH);
    request.reserved1 = request.reserved2 = request.reserved3 = UNTOUCHED;
    request.matchMode = mode;
    request.action = 7;
    return request;
}

std::wstring Text(HWND dialog, int id)
{
    wchar_t text[256] = {};
    GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

class FindDialogTest : public RealLibrary {
protected:
    // Opens the dialog on `request` and lets `act` answer it.
    void Show(FindRequest& request, int language, std::function<void(HWND)> act)
    {
        ModalDialogDriver driver([&](HWND dialog) {
            seen.rightToLeft = (GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
            seen.find = Text(dialog, IDC_FIND_TEXT);
            seen.replace = Text(dialog, IDC_FIND_REPLACE_TEXT);
            seen.findButton = Text(dialog, IDC_FIND_FIND);
            seen.owner = GetWindow(dialog, GW_OWNER);
            for (int mode = 0; mode < 4; ++mode)
                if (IsDlgButtonChecked(dialog, IDC_FIND_WHOLE_WORD + mode) == BST_CHECKED) seen.mode = mode;
            act(dialog);
        });
        SpellingApi.UShowFindDialog(host.Editor(), &request, language);
        EXPECT_TRUE(driver.Acted());
    }
    struct {
        bool rightToLeft = false;
        std::wstring find, replace, findButton;
        HWND owner = nullptr;
        int mode = -1;
    } seen;
    NotifyHost host;
};

void Press(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

TEST_F(FindDialogTest, WritesTheTextsTheModeAndTheActionChosen)
{
    const struct { const char* name; int modeButton; int button; int32_t mode; int32_t action; } cases[] = {
        {"find a whole word", IDC_FIND_WHOLE_WORD, IDC_FIND_FIND, MATCH_WHOLE_WORD, FIND_ACTION_FIND},
        {"replace at word starts", IDC_FIND_WORD_START, IDC_FIND_REPLACE, MATCH_WORD_START, FIND_ACTION_REPLACE},
        {"find at word ends", IDC_FIND_WORD_END, IDC_FIND_FIND, MATCH_WORD_END, FIND_ACTION_FIND},
        {"replace anywhere", IDC_FIND_ANYWHERE, IDC_FIND_REPLACE, MATCH_ANYWHERE, FIND_ACTION_REPLACE},
    };
    for (const auto& c : cases) {
        FindRequest request = Request(L"كىتاب", L"", MATCH_ANYWHERE);
        Show(request, 4, [&](HWND dialog) {
            SetDlgItemTextW(dialog, IDC_FIND_TEXT, L"مەكتەپ");
            SetDlgItemTextW(dialog, IDC_FIND_REPLACE_TEXT, L"دوختۇر");
            Press(dialog, c.modeButton);
            Press(dialog, c.button);
        });
        EXPECT_EQ(seen.find, L"كىتاب") << "the dialog starts from the request";
        EXPECT_EQ(seen.owner, host.Frame()) << "owned by the editor's top-level window";
        EXPECT_EQ(std::wstring(request.findText), L"مەكتەپ") << c.name;
        EXPECT_EQ(std::wstring(request.replaceText), L"دوختۇر") << c.name;
        EXPECT_EQ(request.matchMode, c.mode) << c.name;
        EXPECT_EQ(request.action, c.action) << c.name;
        EXPECT_EQ(request.reserved1, UNTOUCHED);
        EXPECT_EQ(request.reserved2, UNTOUCHED);
        EXPECT_EQ(request.reserved3, UNTOUCHED);
    }
}

TEST_F(FindDialogTest, CancelChoosesNothingAndKeepsTheRequest)
{
    FindRequest request = Request(L"ئاق", L"قارا", MATCH_WORD_END);
    Show(request, 4, [](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_FIND_TEXT, L"typed and then cancelled");
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(seen.mode, MATCH_WORD_END);
    EXPECT_EQ(seen.replace, L"قارا");
    EXPECT_EQ(request.action, FIND_ACTION_NONE);
    EXPECT_EQ(std::wstring(request.findText), L"ئاق");
    EXPECT_EQ(std::wstring(request.replaceText), L"قارا");
    EXPECT_EQ(request.matchMode, MATCH_WORD_END);
}

TEST_F(FindDialogTest, NothingToFindCannotBeChosen)
{
    FindRequest request = Request(L"", L"", MATCH_ANYWHERE);
    Show(request, 4, [](HWND dialog) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_FIND_FIND)));
        Press(dialog, IDC_FIND_FIND);
        Press(dialog, IDC_FIND_REPLACE);
        // Enter presses the default button, which is Find, here disabled.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FIND_FIND, BN_CLICKED), 0);
        if (IsWindow(dialog)) Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(request.action, FIND_ACTION_NONE);
}

TEST_F(FindDialogTest, BoundsWhatItReadsAndWrites)
{
    // Texts without their NUL and a mode out of range, as a careless caller might leave them.
    FindRequest request;
    std::memset(&request, 0, sizeof request);
    for (wchar_t& c : request.findText) c = L'x';
    for (wchar_t& c : request.replaceText) c = L'y';
    request.matchMode = 9;
    const std::wstring longText(300, L'\x0628');
    Show(request, 4, [&](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_FIND_REPLACE_TEXT, longText.c_str());
        Press(dialog, IDC_FIND_FIND);
    });
    EXPECT_EQ(seen.find, std::wstring(FIND_TEXT_LENGTH - 1, L'x'));
    EXPECT_EQ(seen.mode, MATCH_ANYWHERE);
    EXPECT_EQ(std::wstring(request.findText), std::wstring(FIND_TEXT_LENGTH - 1, L'x'));
    EXPECT_EQ(std::wstring(request.replaceText), std::wstring(FIND_TEXT_LENGTH - 1, L'\x0628'));
    EXPECT_EQ(request.matchMode, MATCH_ANYWHERE);
    EXPECT_EQ(request.action, FIND_ACTION_FIND);
}

TEST_F(FindDialogTest, SpeaksTheLanguageItIsGivenRightToLeftInArabicScript)
{
    const struct { int language; const wchar_t* find; bool rightToLeft; } cases[] = {
        {0, L"ئىزدەش", true}, {4, L"Find", false}, {6, L"Suchen", false}, {3, L"検索", false}};
    for (const auto& c : cases) {
        FindRequest request = Request(L"ئاق", L"", MATCH_ANYWHERE);
        Show(request, c.language, [](HWND dialog) { Press(dialog, IDCANCEL); });
        EXPECT_EQ(seen.findButton, c.find) << c.language;
        EXPECT_EQ(seen.rightToLeft, c.rightToLeft) << c.language;
    }
}

}  // namespace
