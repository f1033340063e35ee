// The find dialog, answered from inside its modal loop.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/clipboard_text.h"
#include "support/modal_dialog.h"
#include "support/window_pixels.h"
#include "notify_host.h"
#include "real_library.h"
#include "shaping_texts.h"
#include "speller/speller_resources.h"

namespace {

// Written into the three reserved fields of every request; each test that reads them back expects
// this value unchanged, so any write the dialog makes to them shows up.
constexpr int32_t UNTOUCHED = 0x5A5A5A5A;

// The memset clears every byte, including padding and any field not set below. lstrcpynW copies at
// most FIND_TEXT_LENGTH - 1 characters and always ends with a NUL, so a longer preset is cut
// rather than overrunning the array.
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

// Reads at most 255 characters of a control into a NUL-ended buffer; anything longer comes back
// cut.
std::wstring Text(HWND dialog, int id)
{
    wchar_t text[256] = {};
    GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

// Show runs the dialog modally. The driver's callback runs inside that modal loop and records the
// state the dialog opened with into seen before act changes anything. Tests can then compare what
// the dialog took from the request with what it wrote back after it closed.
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
            // Walks the four radio buttons as consecutive ids starting at IDC_FIND_WHOLE_WORD. The
            // tests compare the index with MATCH_ values, so this relies on the buttons following
            // that order. If no button is checked, mode keeps its earlier value.
            for (int mode = 0; mode < 4; ++mode)
                if (IsDlgButtonChecked(dialog, IDC_FIND_WHOLE_WORD + mode) == BST_CHECKED) seen.mode = mode;
            act(dialog);
        });
        // Returns only after the dialog has closed. Acted confirms that the callback ran at all,
        // so a dialog that never opened fails here instead of passing with an untouched request.
        SpellingApi.UShowFindDialog(host.Editor(), &request, language);
        EXPECT_TRUE(driver.Acted());
    }
    // Overwritten on each Show, except mode, which changes only when a button is checked. In a
    // loop of cases, a dialog that checked nothing would keep the previous case's mode.
    struct {
        bool rightToLeft = false;
        std::wstring find, replace, findButton;
        HWND owner = nullptr;
        int mode = -1;
    } seen;
    NotifyHost host;
};

// BM_CLICK is sent, not posted, so the dialog has handled the resulting command before Press
// returns.
void Press(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

TEST_F(FindDialogTest, WritesTheTextsTheModeAndTheActionChosen)
{
    // Each case pairs a match-mode button with the button that closes the dialog. The request
    // always starts at MATCH_ANYWHERE, so the last case also checks that an already chosen mode
    // survives.
    const struct { const char* name; int modeButton; int button; int32_t mode; int32_t action; } cases[] = {
        {"find a whole word", IDC_FIND_WHOLE_WORD, IDC_FIND_FIND, MATCH_WHOLE_WORD, FIND_ACTION_FIND},
        {"replace at word starts", IDC_FIND_WORD_START, IDC_FIND_REPLACE, MATCH_WORD_START, FIND_ACTION_REPLACE},
        {"find at word ends", IDC_FIND_WORD_END, IDC_FIND_FIND, MATCH_WORD_END, FIND_ACTION_FIND},
        {"replace anywhere", IDC_FIND_ANYWHERE, IDC_FIND_REPLACE, MATCH_ANYWHERE, FIND_ACTION_REPLACE},
    };
    for (const auto& c : cases) {
        // A fresh request for each case, so nothing one case writes leaks into the next. Language
        // 4 is the interface whose Find button reads "Find", left to right, in the language test
        // below.
        FindRequest request = Request(L"كىتاب", L"", MATCH_ANYWHERE);
        Show(request, 4, [&](HWND dialog) {
            SetDlgItemTextW(dialog, IDC_FIND_TEXT, L"مەكتەپ");
            SetDlgItemTextW(dialog, IDC_FIND_REPLACE_TEXT, L"دوختۇر");
            Press(dialog, c.modeButton);
            Press(dialog, c.button);
        });
        // seen was captured before act typed over the field, so it shows the request's text, not
        // the typed one.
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
    // The preset replace text and the word-end mode must appear in the dialog, yet after Cancel
    // the request must still hold them, even though the find field was typed over.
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
    // With an empty find text, the Find button opens disabled. BM_CLICK on a disabled button does
    // nothing.
    FindRequest request = Request(L"", L"", MATCH_ANYWHERE);
    Show(request, 4, [](HWND dialog) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_FIND_FIND)));
        Press(dialog, IDC_FIND_FIND);
        Press(dialog, IDC_FIND_REPLACE);
        // Enter presses the default button, which is Find, here disabled.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FIND_FIND, BN_CLICKED), 0);
        // Cancel is pressed only while the dialog still exists. Closing the dialog is what ends
        // the modal loop, and a dialog already gone needs no second close.
        if (IsWindow(dialog)) Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(request.action, FIND_ACTION_NONE);
}

// Both text arrays are filled to their last element with no NUL, and the mode is outside the four
// known ones.
TEST_F(FindDialogTest, BoundsWhatItReadsAndWrites)
{
    // Texts without their NUL and a mode out of range, as a careless caller might leave them.
    FindRequest request;
    std::memset(&request, 0, sizeof request);
    for (wchar_t& c : request.findText) c = L'x';
    for (wchar_t& c : request.replaceText) c = L'y';
    request.matchMode = 9;
    // 300 characters typed into the replace field. The expectation below takes back
    // FIND_TEXT_LENGTH - 1 of them plus a NUL.
    const std::wstring longText(300, L'\x0628');
    Show(request, 4, [&](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_FIND_REPLACE_TEXT, longText.c_str());
        Press(dialog, IDC_FIND_FIND);
    });
    // The dialog shows at most FIND_TEXT_LENGTH - 1 characters of an array that has no terminator,
    // so it stops inside the array.
    EXPECT_EQ(seen.find, std::wstring(FIND_TEXT_LENGTH - 1, L'x'));
    // Mode 9 is shown as Anywhere and written back as MATCH_ANYWHERE.
    EXPECT_EQ(seen.mode, MATCH_ANYWHERE);
    EXPECT_EQ(std::wstring(request.findText), std::wstring(FIND_TEXT_LENGTH - 1, L'x'));
    EXPECT_EQ(std::wstring(request.replaceText), std::wstring(FIND_TEXT_LENGTH - 1, L'\x0628'));
    EXPECT_EQ(request.matchMode, MATCH_ANYWHERE);
    EXPECT_EQ(request.action, FIND_ACTION_FIND);
}

TEST_F(FindDialogTest, SpeaksTheLanguageItIsGivenRightToLeftInArabicScript)
{
    // Only language 0 gives a right-to-left dialog. Each case records the caption of the Find
    // button in that language.
    const struct { int language; const wchar_t* find; bool rightToLeft; } cases[] = {
        {0, L"ئىزدەش", true}, {4, L"Find", false}, {6, L"Suchen", false}, {3, L"検索", false}};
    for (const auto& c : cases) {
        FindRequest request = Request(L"ئاق", L"", MATCH_ANYWHERE);
        // Cancelled at once, because only the opening state captured in seen is checked.
        Show(request, c.language, [](HWND dialog) { Press(dialog, IDCANCEL); });
        EXPECT_EQ(seen.findButton, c.find) << c.language;
        EXPECT_EQ(seen.rightToLeft, c.rightToLeft) << c.language;
    }
}

// Texts that end the program when a standard edit control shapes them under
// Wine: shown, painted and typed, and handed back exactly.
TEST_F(FindDialogTest, AnyTextIsShownAndHandedBackExactly)
{
    // RDW_UPDATENOW paints the dialog and every child before RedrawWindow returns, so any fault
    // while shaping a text happens inside the test.
    const auto paint = [](HWND dialog) { RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN); };
    // As Ctrl+F presets them from a selection.
    for (const std::wstring& text : shaping_texts::Faulting()) {
        // Each text is preset as both the find and the replace text. Pressing Replace must hand
        // both back unchanged, with the Replace action.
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
    // All generated texts run through one dialog. Each is checked in place, and the last one stays
    // in the fields when Find is pressed.
    const std::vector<std::wstring> texts = shaping_texts::Random(3000, 60, 19);
    FindRequest request = Request(L"", L"", MATCH_ANYWHERE);
    // Counts the texts that either field failed to hand back, so one run reports how many went
    // wrong instead of stopping at the first.
    size_t wrong = 0;
    ModalDialogDriver driver(
        [&](HWND dialog) {
            const HWND find = GetDlgItem(dialog, IDC_FIND_TEXT);
            for (size_t i = 0; i < texts.size(); ++i) {
                SetDlgItemTextW(dialog, IDC_FIND_REPLACE_TEXT, texts[i].c_str());
                // One text in ten is typed: for example i = 0, 10, 20. The others are set
                // directly.
                if (i % 10 == 0) {
                    // Typed, one character at a time, each painted.
                    SetFocus(find);
                    // Select all, then Backspace, clears the field, so the typed characters do not
                    // join the previous text.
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
                // Each comparison is a bool, so a text adds 1 when either field differs from it.
                wrong += Text(dialog, IDC_FIND_TEXT) != texts[i] || Text(dialog, IDC_FIND_REPLACE_TEXT) != texts[i];
            }
            Press(dialog, IDC_FIND_FIND);
        },
        600000);
    SpellingApi.UShowFindDialog(host.Editor(), &request, 4);
    EXPECT_TRUE(driver.Acted());
    EXPECT_EQ(wrong, 0u);
    // After the loop, both fields hold texts.back(), and Find writes it into the request.
    EXPECT_EQ(std::wstring(request.findText), texts.back());
    EXPECT_EQ(std::wstring(request.replaceText), texts.back());
    EXPECT_EQ(request.action, FIND_ACTION_FIND);
}

// The find field edits as an edit field does: typing replaces the selection,
// Backspace, Delete, Home, the arrows and Shift, cut and paste.
TEST_F(FindDialogTest, TheFieldsEditAsAUserExpects)
{
    // Five characters, so the preset selection should run from 0 to 5.
    FindRequest request = Request(L"\x0643\x0649\x062A\x0627\x0628", L"", MATCH_ANYWHERE);
    Show(request, 4, [&](HWND dialog) {
        const HWND find = GetDlgItem(dialog, IDC_FIND_TEXT);
        const HWND replace = GetDlgItem(dialog, IDC_FIND_REPLACE_TEXT);
        EXPECT_EQ(GetFocus(), find);
        // Starts at 9 so that a selection EM_GETSEL never wrote cannot pass as 0.
        DWORD from = 9, to = 9;
        SendMessageW(find, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        EXPECT_EQ(from, 0u) << "the preset text is selected";
        EXPECT_EQ(to, 5u);
        const auto type = [&](const wchar_t* keys) { for (; *keys; ++keys) SendMessageW(find, WM_CHAR, *keys, 0); };
        type(L"ab");  // replaces the selection
        EXPECT_EQ(Text(dialog, IDC_FIND_TEXT), L"ab");
        // "ab" with the caret at 2. Home moves it to 0, and x gives "xab". Delete then removes the
        // a after the caret, giving "xb".
        SendMessageW(find, WM_KEYDOWN, VK_HOME, 0);
        type(L"x");
        SendMessageW(find, WM_KEYDOWN, VK_DELETE, 0);
        EXPECT_EQ(Text(dialog, IDC_FIND_TEXT), L"xb");
        // End, then Backspace, leaves "x", and Find stays enabled. A second Backspace empties the
        // field and must disable Find.
        SendMessageW(find, WM_KEYDOWN, VK_END, 0);
        type(L"\x08");
        EXPECT_EQ(Text(dialog, IDC_FIND_TEXT), L"x");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_FIND_FIND)));
        type(L"\x08");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_FIND_FIND))) << "EN_CHANGE reaches the dialog";
        // Three characters typed, then all selected and cut, so the clipboard holds them and the
        // field is empty.
        type(L"\x0628\x0023\x064E");
        SendMessageW(find, EM_SETSEL, 0, -1);
        SendMessageW(find, WM_CUT, 0, 0);
        EXPECT_EQ(Text(dialog, IDC_FIND_TEXT), L"");
        SetFocus(replace);
        // Pasted twice, so the replace field holds the three characters two times over.
        SendMessageW(replace, WM_PASTE, 0, 0);
        SendMessageW(replace, WM_PASTE, 0, 0);
        EXPECT_EQ(Text(dialog, IDC_FIND_REPLACE_TEXT), L"\x0628\x0023\x064E\x0628\x0023\x064E");
        // Shift+Right from the end takes the last character: in a right-to-left line Right moves towards its start.
        SendMessageW(replace, WM_KEYDOWN, VK_END, 0);
        // A WM_KEYDOWN sent straight to a control carries no modifier state, so Shift is set in
        // this thread's keyboard state. It is cleared right after so that later keys are not
        // shifted.
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
        SendMessageW(replace, WM_KEYDOWN, VK_RIGHT, 0);
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        // The exclamation mark replaces the selected last character, so the second copy ends in
        // "#!".
        SendMessageW(replace, WM_CHAR, L'!', 0);
        EXPECT_EQ(Text(dialog, IDC_FIND_REPLACE_TEXT), L"\x0628\x0023\x064E\x0628\x0023!");
        // type still sends to the find field, which the cut left empty, so the find text becomes
        // that one letter.
        type(L"\x0645");
        Press(dialog, IDC_FIND_FIND);
    });
    EXPECT_EQ(std::wstring(request.findText), L"\x0645");
    EXPECT_EQ(std::wstring(request.replaceText), L"\x0628\x0023\x064E\x0628\x0023!");
}

// Keys through the system's input queue to the focused field, as the user
// types them; each batch is handled before the call returns.
void SendKeys(std::vector<INPUT> inputs)
{
    // SendInput only queues the keys. The loop pumps until three rounds in a row find no input,
    // posted or sent messages, with a cap of 400 rounds of at least 5 ms each.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    for (int quiet = 0, round = 0; quiet < 3 && round < 400; ++round) {
        PumpMessages();
        quiet = GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE) ? 0 : quiet + 1;
        Sleep(5);
    }
}

INPUT KeyInput(WORD key, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    // Fills in the scan code as well as the virtual key, from the current layout's mapping.
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// Each tap is a press and a release, and all go in one batch: Tap(VK_BACK, 12) queues 24 events.
void Tap(WORD key, int times = 1)
{
    std::vector<INPUT> inputs;
    for (int k = 0; k < times; ++k) {
        inputs.push_back(KeyInput(key, false));
        inputs.push_back(KeyInput(key, true));
    }
    SendKeys(inputs);
}

void TapWithControl(WORD key)
{
    // Control is held down around the key's press and release, so the field sees a shortcut.
    SendKeys({KeyInput(VK_CONTROL, false), KeyInput(key, false), KeyInput(key, true), KeyInput(VK_CONTROL, true)});
}

// Letters as a keyboard of their script types them, one key each.
void TypeLetters(const std::wstring& letters)
{
    std::vector<INPUT> inputs;
    for (wchar_t c : letters) {
        for (bool up : {false, true}) {
            INPUT input = {};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = c;
            // With KEYEVENTF_UNICODE, wScan carries the character itself and wVk stays 0, so the
            // field receives that character whatever keyboard layout is active.
            input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
            inputs.push_back(input);
        }
    }
    SendKeys(inputs);
}

// What a field shows: the columns of its first and last inked pixel (-1 when
// it shows nothing), its width, and the caret where this thread has it.
struct FieldView {
    int firstInk = -1, lastInk = -1, width = 0;
    POINT caret = {-1, -1};
};

// Forces a paint, then treats every pixel that differs from the system window color as ink. A
// pixel's column is i % width: for a width of 150, i = 305 falls in column 5.
FieldView Look(HWND field)
{
    UpdateWindow(field);
    FieldView view;
    const std::vector<uint32_t> pixels = CapturePixels(field, false, &view.width);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    // COLORREF stores red in its low byte; the channels are repacked with red high, which is the
    // pixel layout this comparison expects.
    const uint32_t paper = GetRValue(window) << 16 | GetGValue(window) << 8 | GetBValue(window);
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == paper) continue;
        const int x = static_cast<int>(i % view.width);
        if (view.firstInk < 0 || x < view.firstInk) view.firstInk = x;
        if (x > view.lastInk) view.lastInk = x;
    }
    GetCaretPos(&view.caret);
    return view;
}

// A text wider than the field covers it from edge to edge, whatever edit
// shortened it, and the caret stays inside the field: a scroll held from a
// longer text must leave neither a blank field nor a blank strip beside a
// text cut off at its other end.
TEST_F(FindDialogTest, AWideTextFillsTheFieldAndTheCaretStaysInItAfterEveryEdit)
{
    // Inked columns may stop short of an edge by the blank side of a glyph.
    constexpr int GLYPH_SIDE = 8;
    const std::wstring uyghur = L"\x0634\x06D5\x06BE\x06D5\x0631\x0645\x06D5\x0643\x062A\x06D5\x067E"
                                L"\x0633\x06C8\x0628\x06BE\x0649\x0642\x0649\x0634\x0644\x0649\x0642";
    const std::wstring latin = L"MemlikettikiMektepWeKutupxanilarningHemmisiOchuq";
    const auto repeated = [](const std::wstring& piece, size_t length) {
        std::wstring text;
        while (text.size() < length) text += piece;
        return text.substr(0, length);
    };
    const struct { const char* name; int language; std::wstring letters; } cases[] = {
        {"Uyghur text, Arabic-script interface", 0, uyghur},
        {"Uyghur text, English interface", 4, uyghur},
        {"Latin text, English interface", 4, latin},
        {"Latin text, Arabic-script interface", 0, latin},
    };
    for (const auto& c : cases) {
        // longest is FIND_TEXT_LENGTH - 1 letters, the most a request holds. Twelve Backspaces
        // remove 12 of the 60 typed letters, which leaves the first 48.
        const std::wstring longest = repeated(c.letters, FIND_TEXT_LENGTH - 1), shorter = repeated(c.letters, 60);
        const std::wstring typed = repeated(c.letters, 60), backspaced = typed.substr(0, 48);
        FindRequest request = Request(L"", L"", MATCH_ANYWHERE);
        ModalDialogDriver driver(
            [&](HWND dialog) {
                const HWND find = GetDlgItem(dialog, IDC_FIND_TEXT);
                const HWND replace = GetDlgItem(dialog, IDC_FIND_REPLACE_TEXT);
                // SendInput goes to the foreground window's focus, so the dialog must be in front
                // before any key is sent.
                SetForegroundWindow(dialog);
                SetFocus(find);
                ASSERT_EQ(GetForegroundWindow(), dialog);
                // The field counts as filled when ink starts within GLYPH_SIDE of its left edge
                // and ends within GLYPH_SIDE of its right edge. The caret is checked only for the
                // focused field, since it belongs to that field.
                const auto expectFilled = [&](HWND field, const std::wstring& text, const char* after, bool caret) {
                    const FieldView view = Look(field);
                    const std::string where = std::string(c.name) + ", after " + after;
                    EXPECT_EQ(Text(dialog, GetDlgCtrlID(field)), text) << where;
                    EXPECT_GE(view.firstInk, 0) << where << ": the field shows nothing";
                    EXPECT_LE(view.firstInk, GLYPH_SIDE) << where << ": a blank strip at the left";
                    EXPECT_GE(view.lastInk, view.width - 1 - GLYPH_SIDE) << where << ": a blank strip at the right";
                    if (!caret) return;
                    EXPECT_GE(view.caret.x, 0) << where;
                    EXPECT_LT(view.caret.x, view.width) << where;
                };

                // A long paste scrolls the field; the shorter paste over a full selection must not
                // keep a scroll that leaves blank space.
                PutClipboardText(longest);
                TapWithControl('V');
                expectFilled(find, longest, "a long paste", true);
                PutClipboardText(shorter);
                TapWithControl('A');
                TapWithControl('V');
                expectFilled(find, shorter, "Ctrl+A and a shorter paste", true);
                Tap(VK_HOME);
                expectFilled(find, shorter, "Home", true);
                Tap(VK_END);
                expectFilled(find, shorter, "End", true);

                TapWithControl('A');
                Tap(VK_BACK);
                TypeLetters(typed);
                expectFilled(find, typed, "typing", true);
                Tap(VK_BACK, 12);
                expectFilled(find, backspaced, "Backspace", true);

                // Edited while another field has the focus, the field holds its scroll all the same.
                SetFocus(replace);
                PutClipboardText(longest);
                TapWithControl('V');
                SetFocus(find);
                PutClipboardText(shorter);
                SendMessageW(replace, EM_SETSEL, 0, -1);
                SendMessageW(replace, WM_PASTE, 0, 0);
                expectFilled(replace, shorter, "a shorter paste without the focus", false);
                Press(dialog, IDCANCEL);
            },
            60000);
        SpellingApi.UShowFindDialog(host.Editor(), &request, c.language);
        EXPECT_TRUE(driver.Acted()) << c.name;
    }
}

// A field made wider holds its scroll to its new width: the text it cut off
// comes into view, with no blank strip beyond the text's end, and a text that
// now fits stands at its starting edge.
TEST_F(FindDialogTest, AScrolledTextFollowsTheFieldAsItWidens)
{
    constexpr int GLYPH_SIDE = 8;
    const std::wstring uyghur = L"\x0634\x06D5\x06BE\x06D5\x0631\x0645\x06D5\x0643\x062A\x06D5\x067E";
    const std::wstring latin = L"MemlikettikiMektep";
    const auto repeated = [](const std::wstring& piece, size_t length) {
        std::wstring text;
        while (text.size() < length) text += piece;
        return text.substr(0, length);
    };
    // letters refers to the local strings above, which outlive the loop. Length 100 is wider than
    // the field at both widths; 40 fits the 500-pixel field.
    const struct { const char* name; int language; const std::wstring& letters; size_t length; int wider; } cases[] = {
        {"Latin text, English interface", 4, latin, 100, 300},
        {"Uyghur text, Arabic-script interface", 0, uyghur, 100, 300},
        {"Uyghur text, English interface", 4, uyghur, 100, 300},
        {"Latin text, Arabic-script interface", 0, latin, 100, 300},
        {"a Latin text that fits the wider field", 4, latin, 40, 500},
        {"a Uyghur text that fits the wider field", 0, uyghur, 40, 500},
    };
    for (const auto& c : cases) {
        const std::wstring text = repeated(c.letters, c.length);
        FindRequest request = Request(L"", L"", MATCH_ANYWHERE);
        ModalDialogDriver driver([&](HWND dialog) {
            const HWND find = GetDlgItem(dialog, IDC_FIND_TEXT);
            // Room for the field below the dialog's other controls.
            RECT box{}, field{};
            GetWindowRect(dialog, &box);
            // The dialog is made wider by 100 and taller by 80, so there is room below its other
            // controls to widen the field.
            SetWindowPos(dialog, nullptr, 0, 0, c.wider + 100, box.bottom - box.top + 80,
                         SWP_NOMOVE | SWP_NOZORDER);
            GetWindowRect(find, &field);
            RECT client{};
            GetClientRect(dialog, &client);
            const int height = field.bottom - field.top;
            // The field is placed at the bottom left and narrowed to 150 pixels before the text
            // goes in.
            MoveWindow(find, 10, client.bottom - height - 10, 150, height, TRUE);
            SetForegroundWindow(dialog);
            SetFocus(find);
            SetDlgItemTextW(dialog, IDC_FIND_TEXT, text.c_str());
            // With the caret at the end, a long text scrolls to show its end, which the narrow
            // field must show edge to edge.
            SendMessageW(find, EM_SETSEL, static_cast<WPARAM>(text.size()), static_cast<LPARAM>(text.size()));
            const FieldView narrow = Look(find);
            ASSERT_LE(narrow.firstInk, GLYPH_SIDE) << c.name << ": the text fills the narrow field";
            ASSERT_GE(narrow.lastInk, narrow.width - 1 - GLYPH_SIDE) << c.name;

            MoveWindow(find, 10, client.bottom - height - 10, c.wider, height, TRUE);
            const FieldView wide = Look(find);
            EXPECT_EQ(Text(dialog, IDC_FIND_TEXT), text) << c.name;
            ASSERT_GT(wide.width, narrow.width) << c.name;
            const bool atLeft = wide.firstInk <= GLYPH_SIDE, atRight = wide.lastInk >= wide.width - 1 - GLYPH_SIDE;
            // Long texts must still reach both edges after widening. A 40-character text fits, so
            // its ink touches exactly one edge, which is the one its line starts from.
            if (c.length > 50) {
                EXPECT_TRUE(atLeft) << c.name << ": a blank strip at the left";
                EXPECT_TRUE(atRight) << c.name << ": a blank strip at the right";
            } else {
                EXPECT_NE(atLeft, atRight) << c.name << ": a text that fits stands at one edge";
            }
            EXPECT_GE(wide.caret.x, 0) << c.name;
            EXPECT_LT(wide.caret.x, wide.width) << c.name;
            Press(dialog, IDCANCEL);
        });
        SpellingApi.UShowFindDialog(host.Editor(), &request, c.language);
        EXPECT_TRUE(driver.Acted()) << c.name;
    }
}

}  // namespace
