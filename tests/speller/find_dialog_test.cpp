// The find dialog, answered from inside its modal loop.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "support/modal_dialog.h"
#include "notify_host.h"
#include "real_library.h"
#include "shaping_texts.h"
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

// Texts that end the program when a standard edit control shapes them under
// Wine: shown, painted and typed, and handed back exactly.
TEST_F(FindDialogTest, AnyTextIsShownAndHandedBackExactly)
{
    const auto paint = [](HWND dialog) { RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN); };
    // As Ctrl+F presets them from a selection.
    for (const std::wstring& text : shaping_texts::Faulting()) {
        FindRequest request = Request(text.c_str(), text.c_str(), MATCH_ANYWHERE);
        Show(request, 0, [&](HWND dialog) {
            paint(dialog);
            Press(dialog, IDC_FIND_REPLACE);
        });
        EXPECT_EQ(seen.find, text);
        EXPECT_EQ(std::wstring(request.findText), text);
        EXPECT_EQ(std::wstring(request.replaceText), text);
        EXPECT_EQ(request.action, FIND_ACTION_REPLACE);
    }
    const std::vector<std::wstring> texts = shaping_texts::Random(3000, 60, 19);
    FindRequest request = Request(L"", L"", MATCH_ANYWHERE);
    size_t wrong = 0;
    ModalDialogDriver driver(
        [&](HWND dialog) {
            const HWND find = GetDlgItem(dialog, IDC_FIND_TEXT);
            for (size_t i = 0; i < texts.size(); ++i) {
                SetDlgItemTextW(dialog, IDC_FIND_REPLACE_TEXT, texts[i].c_str());
                if (i % 10 == 0) {
                    // Typed, one character at a time, each painted.
                    SetFocus(find);
                    SendMessageW(find, EM_SETSEL, 0, -1);
                    SendMessageW(find, WM_CHAR, 0x08, 0);
                    for (wchar_t c : texts[i]) {
                        SendMessageW(find, WM_CHAR, c, 0);
                        UpdateWindow(find);
                    }
                } else {
                    SetDlgItemTextW(dialog, IDC_FIND_TEXT, texts[i].c_str());
                }
                paint(dialog);
                wrong += Text(dialog, IDC_FIND_TEXT) != texts[i] || Text(dialog, IDC_FIND_REPLACE_TEXT) != texts[i];
            }
            Press(dialog, IDC_FIND_FIND);
        },
        600000);
    SpellingApi.UShowFindDialog(host.Editor(), &request, 4);
    EXPECT_TRUE(driver.Acted());
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(std::wstring(request.findText), texts.back());
    EXPECT_EQ(std::wstring(request.replaceText), texts.back());
    EXPECT_EQ(request.action, FIND_ACTION_FIND);
}

// The find field edits as an edit field does: typing replaces the selection,
// Backspace, Delete, Home, the arrows and Shift, cut and paste.
TEST_F(FindDialogTest, TheFieldsEditAsAUserExpects)
{
    FindRequest request = Request(L"\x0643\x0649\x062A\x0627\x0628", L"", MATCH_ANYWHERE);
    Show(request, 4, [&](HWND dialog) {
        const HWND find = GetDlgItem(dialog, IDC_FIND_TEXT);
        const HWND replace = GetDlgItem(dialog, IDC_FIND_REPLACE_TEXT);
        EXPECT_EQ(GetFocus(), find);
        DWORD from = 9, to = 9;
        SendMessageW(find, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        EXPECT_EQ(from, 0u) << "the preset text is selected";
        EXPECT_EQ(to, 5u);
        const auto type = [&](const wchar_t* keys) { for (; *keys; ++keys) SendMessageW(find, WM_CHAR, *keys, 0); };
        type(L"ab");  // replaces the selection
        EXPECT_EQ(Text(dialog, IDC_FIND_TEXT), L"ab");
        SendMessageW(find, WM_KEYDOWN, VK_HOME, 0);
        type(L"x");
        SendMessageW(find, WM_KEYDOWN, VK_DELETE, 0);
        EXPECT_EQ(Text(dialog, IDC_FIND_TEXT), L"xb");
        SendMessageW(find, WM_KEYDOWN, VK_END, 0);
        type(L"\x08");
        EXPECT_EQ(Text(dialog, IDC_FIND_TEXT), L"x");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_FIND_FIND)));
        type(L"\x08");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_FIND_FIND))) << "EN_CHANGE reaches the dialog";
        type(L"\x0628\x0023\x064E");
        SendMessageW(find, EM_SETSEL, 0, -1);
        SendMessageW(find, WM_CUT, 0, 0);
        EXPECT_EQ(Text(dialog, IDC_FIND_TEXT), L"");
        SetFocus(replace);
        SendMessageW(replace, WM_PASTE, 0, 0);
        SendMessageW(replace, WM_PASTE, 0, 0);
        EXPECT_EQ(Text(dialog, IDC_FIND_REPLACE_TEXT), L"\x0628\x0023\x064E\x0628\x0023\x064E");
        // Shift+Right from the end takes the last character: in a right-to-left line Right moves towards its start.
        SendMessageW(replace, WM_KEYDOWN, VK_END, 0);
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
        SendMessageW(replace, WM_KEYDOWN, VK_RIGHT, 0);
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        SendMessageW(replace, WM_CHAR, L'!', 0);
        EXPECT_EQ(Text(dialog, IDC_FIND_REPLACE_TEXT), L"\x0628\x0023\x064E\x0628\x0023!");
        type(L"\x0645");
        Press(dialog, IDC_FIND_FIND);
    });
    EXPECT_EQ(std::wstring(request.findText), L"\x0645");
    EXPECT_EQ(std::wstring(request.replaceText), L"\x0628\x0023\x064E\x0628\x0023!");
}

}  // namespace
