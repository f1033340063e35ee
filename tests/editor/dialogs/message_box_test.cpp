/*
 * Tests CMessageBox::Show on real dialog boxes. Each box is answered by code that runs while it is
 * up: a ModalDialogDriver action, OtherThreadClicks steps, window timers, or keys sent through the
 * system's input. That code reads the box's layout, texts, focus or pixels into locals and then
 * posts a click or a close, after which the test checks those locals and Show's result. UiText
 * fills the process-wide uiTextTable that the button texts come from, and the fixture keeps
 * ENGLISH in it unless a test loads the built-in text. Button places are taken in the box's client
 * coordinates and sorted left to right, so expected rows follow what the user sees rather than the
 * template's order.
 */
#include "editor/dialogs/message_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/modal_dialog.h"
#include "support/other_thread_clicks.h"
#include "textcore/ui_text_loader.h"
#include "textcore/ui_text_table.h"

namespace {

// These are the control IDs under which GetDlgItem finds the six buttons in the box. ALL_BUTTONS
// gives only the order they are probed in, not the order they stand in.
constexpr int YES = 1041, ALL = 1042, NO = 1043, STOP = 1044, OK = 1015, CANCEL = 1016;
constexpr int ALL_BUTTONS[] = {YES, ALL, NO, STOP, OK, CANCEL};

struct Button {
    int id;
    RECT rect;  // in the box's client coordinates
    std::wstring text;
};

std::wstring WindowText(HWND window)
{
    // Captions and button texts are short; anything past 255 characters would be cut off here.
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// The shown buttons of an open box, left to right.
std::vector<Button> ShownButtons(HWND box)
{
    std::vector<Button> shown;
    for (int id : ALL_BUTTONS) {
        const HWND control = GetDlgItem(box, id);
        // Only visible controls count as shown, since the template may hold buttons that a style
        // leaves hidden.
        if (!control || !IsWindowVisible(control)) continue;
        Button button{id, {}, WindowText(control)};
        GetWindowRect(control, &button.rect);
        // The RECT is read as its two corner POINTs, so both corners move from screen coordinates
        // to the box's client coordinates.
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&button.rect), 2);
        shown.push_back(button);
    }
    std::sort(shown.begin(), shown.end(), [](const Button& a, const Button& b) { return a.rect.left < b.rect.left; });
    return shown;
}

// The click is posted, not sent, so the box's thread handles it later from its queue, after the
// code that posted it has returned.
void Click(HWND box, int id) { PostMessageW(GetDlgItem(box, id), BM_CLICK, 0, 0); }

// Replaces the process-wide UI text for one test and empties it afterwards.
class UiText {
public:
    UiText(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> entries)
    {
        Set(entries);
    }
    // This leaves the table empty rather than putting back what it held before, so a later user
    // starts with no UI text unless it sets some.
    ~UiText() { uiTextTable.count = 0; }
    void Set(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> entries)
    {
        // Set starts from an empty table, so each call replaces the entries of the call before
        // instead of adding to them.
        uiTextTable.count = 0;
        for (const auto& entry : entries) {
            uiTextTable.keys[uiTextTable.count] = entry.first;
            uiTextTable.values[uiTextTable.count] = entry.second;
            ++uiTextTable.count;
        }
    }
};

// These are the keys the box looks its button texts up by; a key missing from the table is shown
// as itself.
const std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> ENGLISH = {
    {L"MSG_TAL_BTN_HE", L"Yes"},  {L"MSG_TAL_BTN_HEMMNI", L"All"},   {L"MSG_TAL_BTN_YAQ", L"No"},
    {L"MSG_TAL_BTN_TOHTA", L"Stop"}, {L"MSG_SETFONT_TAMAM", L"OK"}, {L"MSG_SETFONT_CANCEL", L"Cancel"},
};
const std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> GERMAN = {
    {L"MSG_TAL_BTN_HE", L"Ja"},     {L"MSG_TAL_BTN_HEMMNI", L"Alle"},   {L"MSG_TAL_BTN_YAQ", L"Nein"},
    {L"MSG_TAL_BTN_TOHTA", L"Stopp"}, {L"MSG_SETFONT_TAMAM", L"OK"}, {L"MSG_SETFONT_CANCEL", L"Abbrechen"},
};

class MessageBoxTest : public ::testing::Test {
protected:
    // Runs a box with `act` driving it; returns Show's result.
    int Run(int style, ModalDialogDriver::Action act, const wchar_t* text = L"Hojjet saqlansunmu?",
            HWND owner = nullptr)
    {
        // The driver must exist before Show, which does not return until the box is answered.
        // Acted is checked so that a test whose action never ran does not pass on Show's result
        // alone.
        ModalDialogDriver driver(std::move(act));
        const int result = box.Show(GetModuleHandleW(nullptr), owner, L"Velmora", text, style);
        EXPECT_TRUE(driver.Acted());
        return result;
    }

    // Declared before box, so the table is filled before any Show and emptied only after box is
    // destroyed.
    UiText uiText{ENGLISH};
    CMessageBox box;
};

TEST_F(MessageBoxTest, ShowsTheButtonsOfEachStyleAsOneCentredRow)
{
    // MSGBOX_YESALLNOSTOP stands as Yes, No, All, Stop, which is not the order of the IDs; this is
    // why ShownButtons sorts by place.
    const struct { int style; std::vector<int> row; } cases[] = {
        {MSGBOX_OK, {OK}},
        {MSGBOX_YESNO, {YES, NO}},
        {MSGBOX_YESNOCANCEL, {YES, NO, CANCEL}},
        {MSGBOX_YESNOSTOP, {YES, NO, STOP}},
        {MSGBOX_YESALLNOSTOP, {YES, NO, ALL, STOP}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        std::vector<Button> shown;
        // template_ is 40×12 dialog units, and MapDialogRect turns it into this box's pixels, so
        // the expected button size follows the box's font.
        RECT client{}, template_{0, 0, 40, 12};
        int focusId = 0;
        Run(c.style, [&](HWND dialog) {
            shown = ShownButtons(dialog);
            GetClientRect(dialog, &client);
            MapDialogRect(dialog, &template_);
            focusId = GetDlgCtrlID(GetFocus());
            // The last button of the expected row is clicked, so each case ends with an answer
            // from a button the style shows.
            Click(dialog, c.row.back());
        });

        std::vector<int> ids;
        for (const auto& b : shown) ids.push_back(b.id);
        ASSERT_EQ(ids, c.row);
        // Buttons are 3 pixels wider and 2 pixels taller than 40×12 dialog units. They stand 42
        // pixels below the client top and 5 pixels apart.
        const int width = template_.right + 3, height = template_.bottom + 2;
        for (size_t k = 0; k < shown.size(); ++k) {
            EXPECT_EQ(shown[k].rect.right - shown[k].rect.left, width) << k;
            EXPECT_EQ(shown[k].rect.bottom - shown[k].rect.top, height) << k;
            EXPECT_EQ(shown[k].rect.top, 42) << k;
            if (k > 0) {
                EXPECT_EQ(shown[k].rect.left - shown[k - 1].rect.right, 5) << k;
            }
        }
        const int n = static_cast<int>(shown.size());
        // The row is centred. For example, with 3 buttons 63 wide in a client 300 wide, the free
        // width is 300 − 189 − 10 = 101, so the first left edge is at 101 / 2 = 50.
        EXPECT_EQ(shown[0].rect.left, (client.right - n * width - 5 * (n - 1)) / 2);
        // The leftmost button has the focus, never a hidden one.
        EXPECT_EQ(focusId, c.row.front());
    }
}

TEST_F(MessageBoxTest, ReturnsTheAnswerOfTheButtonPressed)
{
    // Stop answers IDCANCEL, as Cancel does, and All answers IDALL; each case opens a box of its
    // own.
    const struct { int style; int button; int result; } cases[] = {
        {MSGBOX_OK, OK, IDOK},
        {MSGBOX_YESNO, YES, IDYES},
        {MSGBOX_YESNO, NO, IDNO},
        {MSGBOX_YESNOCANCEL, YES, IDYES},
        {MSGBOX_YESNOCANCEL, NO, IDNO},
        {MSGBOX_YESNOCANCEL, CANCEL, IDCANCEL},
        {MSGBOX_YESNOSTOP, STOP, IDCANCEL},
        {MSGBOX_YESALLNOSTOP, YES, IDYES},
        {MSGBOX_YESALLNOSTOP, NO, IDNO},
        {MSGBOX_YESALLNOSTOP, ALL, IDALL},
        {MSGBOX_YESALLNOSTOP, STOP, IDCANCEL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.style, [&](HWND dialog) { Click(dialog, c.button); }), c.result)
            << "style " << c.style << " button " << c.button;
    }
}

TEST_F(MessageBoxTest, TheCloseBoxAnswersCancelAndEscapeDoesNotClose)
{
    // Both the window menu's close and WM_CLOSE answer IDCANCEL, in a style with no Cancel button
    // as well as in the one with OK alone.
    EXPECT_EQ(Run(MSGBOX_YESALLNOSTOP, [](HWND dialog) { PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }),
              IDCANCEL);
    EXPECT_EQ(Run(MSGBOX_OK, [](HWND dialog) { PostMessageW(dialog, WM_CLOSE, 0, 0); }), IDCANCEL);

    // Escape comes to the box as IDCANCEL, which matches no button; the box
    // stays open for the answer that follows.
    EXPECT_EQ(Run(MSGBOX_YESNO,
                  [](HWND dialog) {
                      PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
                      // IDOK and IDCANCEL are not the IDs of any button here, so neither command
                      // ends the box and only the click on No does.
                      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                      Click(dialog, NO);
                  }),
              IDNO);
}

TEST_F(MessageBoxTest, TakesItsTextsFromTheUiTextOfTheMoment)
{
    std::wstring caption;
    std::vector<Button> shown;
    const auto look = [&](HWND dialog) {
        caption = WindowText(dialog);
        shown = ShownButtons(dialog);
        // No is shown in both styles used here, so look can answer either one.
        Click(dialog, NO);
    };
    const auto texts = [&] {
        std::vector<std::wstring> all;
        for (const auto& b : shown) all.push_back(b.text);
        return all;
    };

    Run(MSGBOX_YESALLNOSTOP, look);
    EXPECT_EQ(caption, L"Velmora");
    EXPECT_EQ(texts(), (std::vector<std::wstring>{L"Yes", L"No", L"All", L"Stop"}));

    // Texts are read at each Show, so changing the table between questions changes what the next
    // box shows.
    uiText.Set(GERMAN);
    Run(MSGBOX_YESALLNOSTOP, look);
    EXPECT_EQ(texts(), (std::vector<std::wstring>{L"Ja", L"Nein", L"Alle", L"Stopp"}));

    // A text the table lacks shows its key.
    uiText.Set({});
    Run(MSGBOX_YESNO, look);
    EXPECT_EQ(texts(), (std::vector<std::wstring>{L"MSG_TAL_BTN_HE", L"MSG_TAL_BTN_YAQ"}));
}

// The keys of the buttons are those of the built-in text that this program
// carries (resource 131).
TEST_F(MessageBoxTest, ShowsTheBuiltInButtonTexts)
{
    wchar_t* text = nullptr;
    // Loads the built-in UI text for UILANG_UEY into uiTextTable. The buffer handed back in text
    // belongs to the caller and is freed below.
    ASSERT_GT(LoadUiText(GetModuleHandleW(nullptr), UILANG_UEY, nullptr, text, uiTextTable), 0);
    // Between them these styles show all six buttons.
    std::vector<Button> shown;
    // Each style is answered with a button that only it shows among these three, and every box's
    // buttons are collected. Yes and No are collected twice, and find_if below takes the first of
    // each.
    for (const auto& [style, button] : {std::pair{MSGBOX_YESALLNOSTOP, STOP}, std::pair{MSGBOX_YESNOCANCEL, CANCEL},
                                        std::pair{MSGBOX_OK, OK}}) {
        Run(style, [&, button = button](HWND dialog) {
            for (const auto& b : ShownButtons(dialog)) shown.push_back(b);
            Click(dialog, button);
        });
    }
    // The table is emptied before the buffer is freed, so it keeps no entries loaded with that
    // buffer.
    uiTextTable.count = 0;
    delete[] text;

    const struct { int id; const wchar_t* text; } expected[] = {
        {YES, L"\u06BE\u06D5\u0626\u06D5"},                                         // ھەئە
        {ALL, L"\u06BE\u06D5\u0645\u0645\u0649\u0646\u0649"},                       // ھەممىنى
        {NO, L"\u064A\u0627\u0642"},                                                // ياق
        {STOP, L"\u062A\u0648\u062E\u062A\u0627\u0634"},                            // توختاش
        {CANCEL, L"\u0626\u0649\u0646\u0627\u06CB\u06D5\u062A\u0633\u0649\u0632"},  // ئىناۋەتسىز
        {OK, L"\u062A\u0627\u0645\u0627\u0645"},                                    // تامام
    };
    for (const auto& e : expected) {
        const auto found = std::find_if(shown.begin(), shown.end(), [&](const Button& b) { return b.id == e.id; });
        ASSERT_NE(found, shown.end()) << e.id;
        EXPECT_EQ(found->text, e.text) << e.id;
    }
}

TEST_F(MessageBoxTest, SetsTheSmallIconAndStandsCentredOverItsOwner)
{
    // A visible owner at 101,57 of size 601×409; the odd sizes make the halving of the free space
    // show in the expected place.
    const HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 101, 57, 601, 409, nullptr,
                                       nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner);
    RECT rect{};
    HICON icon = nullptr;
    Run(MSGBOX_OK,
        [&](HWND dialog) {
            GetWindowRect(dialog, &rect);
            // WM_GETICON with ICON_SMALL answers the small icon set on the box, or null if none is
            // set.
            icon = reinterpret_cast<HICON>(SendMessageW(dialog, WM_GETICON, ICON_SMALL, 0));
            Click(dialog, OK);
        },
        L"Hojjet saqlansunmu?", owner);
    DestroyWindow(owner);
    EXPECT_TRUE(icon);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // Left is the owner's left plus half the width the box leaves free, rounded toward zero; the
    // top is found the same way.
    EXPECT_EQ(rect.left, 101 + (601 - width) / 2);
    EXPECT_EQ(rect.top, 57 + (409 - height) / 2);
}

// The leftmost and rightmost columns that hold ink between two rows of the box.
struct InkSpan {
    int left = -1, right = -1;
};

// The colour at row 2 of the client's middle column stands for the background. A column counts as
// inked when any pixel between top and bottom differs from it, and the inner loop stops at the
// first such pixel. CLR_INVALID, which GetPixel gives for a pixel it cannot read, counts as
// background. RedrawWindow with RDW_UPDATENOW paints the box and its children before any pixel is
// read.
InkSpan TextInk(HWND dialog, int top, int bottom)
{
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT client{};
    GetClientRect(dialog, &client);
    InkSpan span;
    const HDC dc = GetDC(dialog);
    const COLORREF back = GetPixel(dc, client.right / 2, 2);
    for (int x = 0; x < client.right; ++x) {
        for (int y = top; y < bottom; ++y) {
            const COLORREF pixel = GetPixel(dc, x, y);
            if (pixel == back || pixel == CLR_INVALID) continue;
            if (span.left < 0) span.left = x;
            span.right = x;
            break;
        }
    }
    ReleaseDC(dialog, dc);
    return span;
}

RECT ChildRect(HWND dialog, HWND child)
{
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

TEST_F(MessageBoxTest, DrawsAShortMessageCentredInTheBoxOfItsTemplate)
{
    InkSpan ink;
    // 178×40 dialog units mapped to pixels; a short message must leave the client exactly this
    // wide.
    RECT client{}, template_{0, 0, 178, 40};
    // Letters with equal side bearings, so that the ink is centred with the text.
    Run(MSGBOX_OK,
        [&](HWND dialog) {
            ink = TextInk(dialog, 10, 30);
            GetClientRect(dialog, &client);
            MapDialogRect(dialog, &template_);
            Click(dialog, OK);
        },
        L"HHHH HHHH");
    ASSERT_GE(ink.left, 0);
    // The ink must be as far from the left edge as from the right, within 2 pixels, and more than
    // 10 pixels in, so the text is centred and does not just fill the width.
    EXPECT_NEAR(ink.left, client.right - 1 - ink.right, 2);
    EXPECT_GT(ink.left, 10);
    EXPECT_EQ(client.right, template_.right);
}

// A message longer than the box wraps to a sensible width, the box grows to
// hold every line above its buttons, and it stays within the screen, in
// either reading direction.
TEST_F(MessageBoxTest, FitsALongMessageWrappedWithinTheScreen)
{
    const std::wstring english = L"The document could not be saved. The file on disk was left unchanged. "
                                 L"Save it under another name or in another folder.";
    std::wstring uyghur;
    // A right-to-left text repeated six times, long enough to need wrapping.
    for (int i = 0; i < 6; ++i) uyghur += L"\u06BE\u06C6\u062C\u062C\u06D5\u062A\u0646\u0649 \u0633\u0627\u0642\u0644\u0649\u063A\u0649\u0644\u0649 \u0628\u0648\u0644\u0645\u0649\u062F\u0649 ";
    uyghur += L"\u061F";
    // 200 letters with no space give the text no place to break between words, yet nothing may be
    // cut at the sides.
    const std::wstring oneWord(200, L'W');
    std::wstring endless;
    // 600 repeats make a text taller than any screen; for it only the box's bounds are checked,
    // not that every line shows.
    for (int i = 0; i < 600; ++i) endless += L"line after line ";
    const struct { const char* name; std::wstring text; bool fitsScreen; } cases[] = {
        {"English", english, true},
        {"Uyghur", uyghur, true},
        {"one long word", oneWord, true},
        {"taller than the screen", endless, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RECT client{}, box{}, textRect{}, needed{}, buttonRect{};
        std::wstring held;
        InkSpan ink;
        Run(MSGBOX_YESNO,
            [&](HWND dialog) {
                const HWND textControl = GetDlgItem(dialog, 1040);
                // The message control holds the whole text; room for 16000 characters covers the
                // 9600 of the longest case.
                wchar_t buffer[16000] = {};
                GetWindowTextW(textControl, buffer, 16000);
                held = buffer;
                GetClientRect(dialog, &client);
                GetWindowRect(dialog, &box);
                textRect = ChildRect(dialog, textControl);
                buttonRect = ChildRect(dialog, GetDlgItem(dialog, YES));
                // The width is fixed to the control's and the bottom set to 0. DT_CALCRECT then
                // wraps at that width and sets bottom to the height the text needs, measured with
                // the dialog's font selected into the control's DC.
                needed = {0, 0, textRect.right - textRect.left, 0};
                const HDC dc = GetDC(textControl);
                const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
                DrawTextW(dc, buffer, -1, &needed, DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
                SelectObject(dc, old);
                ReleaseDC(textControl, dc);
                ink = TextInk(dialog, textRect.top, textRect.bottom);
                Click(dialog, NO);
            },
            c.text.c_str());
        EXPECT_EQ(held, c.text);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
        const RECT work = monitor.rcWork;
        EXPECT_GE(box.left, work.left);
        EXPECT_GE(box.top, work.top);
        EXPECT_LE(box.right, work.right);
        EXPECT_LE(box.bottom, work.bottom);
        // 480 pixels is the widest client accepted as a readable line length.
        EXPECT_LE(client.right, 480) << "wrapped at a readable width";
        EXPECT_GE(textRect.left, 0);
        EXPECT_LE(textRect.right, client.right);
        EXPECT_LE(textRect.bottom, buttonRect.top) << "the buttons stand below the message";
        EXPECT_LE(buttonRect.bottom, client.bottom);
        if (c.fitsScreen) {
            // A needed height over 20 pixels is taken to mean more than one line in the dialog's
            // font.
            EXPECT_GT(needed.bottom, 20) << "more than one line";
            EXPECT_LE(needed.bottom, textRect.bottom - textRect.top) << "every line shows";
        }
        // Nothing is cut at the sides.
        ASSERT_GE(ink.left, 0);
        // No ink may fall in the first or last column, so neither side of the message is clipped.
        EXPECT_GT(ink.left, 0);
        EXPECT_LT(ink.right, client.right - 1);
    }
}

// What a question shows: the box's size, its row of buttons, the message's
// place, the caption and the focused button.
struct Look {
    SIZE box{};
    std::vector<Button> buttons;
    RECT text{};
    std::wstring caption;
    int focusId = 0;
};

// Reads what a question shows and closes it with WM_CLOSE, so Show answers IDCANCEL in every
// style.
Look LookOf(CMessageBox& box, int style, const wchar_t* text)
{
    Look look;
    ModalDialogDriver driver([&](HWND dialog) {
        RECT rect{};
        GetWindowRect(dialog, &rect);
        look.box = {rect.right - rect.left, rect.bottom - rect.top};
        look.buttons = ShownButtons(dialog);
        look.text = ChildRect(dialog, GetDlgItem(dialog, 1040));
        look.caption = WindowText(dialog);
        look.focusId = GetDlgCtrlID(GetFocus());
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(box.Show(GetModuleHandleW(nullptr), nullptr, L"Velmora", text, style), IDCANCEL);
    EXPECT_TRUE(driver.Acted());
    return look;
}

// The frame and the editor ask every question through one object; each
// question still shows as it would from an object of its own, whatever the
// one before it showed.
TEST_F(MessageBoxTest, OneObjectShowsEachQuestionAsANewObjectWould)
{
    std::wstring longText;
    for (int i = 0; i < 12; ++i) longText += L"The file on disk was left unchanged. ";
    // Long and short messages alternate with styles of different rows, so the reused object meets
    // a question laid out differently from the one before it.
    const struct { int style; std::wstring text; } questions[] = {
        {MSGBOX_OK, longText},       {MSGBOX_YESALLNOSTOP, L"Hojjet saqlansunmu?"},
        {MSGBOX_YESNO, longText},    {MSGBOX_OK, L"Hojjet saqlansunmu?"},
        {MSGBOX_OK, L"Hojjet saqlansunmu?"}, {MSGBOX_YESNOCANCEL, L"Hojjet saqlansunmu?"},
    };
    for (const auto& q : questions) {
        SCOPED_TRACE(testing::Message() << q.style << " " << q.text.size());
        const Look reused = LookOf(box, q.style, q.text.c_str());
        // A fresh object for each question is the baseline that the reused box must match.
        CMessageBox single;
        const Look alone = LookOf(single, q.style, q.text.c_str());
        EXPECT_EQ(reused.box.cx, alone.box.cx);
        EXPECT_EQ(reused.box.cy, alone.box.cy);
        EXPECT_TRUE(EqualRect(&reused.text, &alone.text));
        EXPECT_EQ(reused.caption, alone.caption);
        EXPECT_EQ(reused.focusId, alone.focusId);
        ASSERT_EQ(reused.buttons.size(), alone.buttons.size());
        for (size_t k = 0; k < reused.buttons.size(); ++k) {
            EXPECT_EQ(reused.buttons[k].id, alone.buttons[k].id) << k;
            EXPECT_TRUE(EqualRect(&reused.buttons[k].rect, &alone.buttons[k].rect)) << k;
        }
    }
}

// A box whose owner goes during the question goes with it, and Show
// returns no answer; the next question gets a box as usual.
TEST_F(MessageBoxTest, ABoxGoesWithItsOwnerWithoutAnAnswer)
{
    const HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                       nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner);
    HWND shown = nullptr;
    // Destroying the owner inside the action ends the box with it. Show then returns -1, and
    // IsWindow confirms the box is gone.
    EXPECT_EQ(Run(MSGBOX_YESNO,
                  [&](HWND dialog) {
                      shown = dialog;
                      DestroyWindow(owner);
                  },
                  L"one", owner),
              -1);
    EXPECT_FALSE(IsWindow(shown));
    // The object still works afterwards: a plain question returns IDOK.
    EXPECT_EQ(Run(MSGBOX_OK, [](HWND dialog) { Click(dialog, OK); }, L"two"), IDOK);
}

// A top-level window that owns the boxes, active as the program's frame is;
// `onClose` runs when it gets WM_CLOSE.
class Owner {
public:
    Owner()
    {
        // The class is registered once per process, on the first Owner, and every later Owner
        // shares it.
        static const ATOM atom = [] {
            WNDCLASSW windowClass = {};
            windowClass.lpfnWndProc = Proc;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            windowClass.lpszClassName = L"MessageBoxTestOwner";
            return RegisterClassW(&windowClass);
        }();
        window = CreateWindowExW(0, reinterpret_cast<const wchar_t*>(static_cast<ULONG_PTR>(atom)), L"owner",
                                 WS_OVERLAPPEDWINDOW | WS_VISIBLE, 80, 60, 640, 480, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        // The owner is made foreground and active, so tests can check that activation comes back
        // to it after a box.
        SetForegroundWindow(window);
        SetActiveWindow(window);
        // Proc finds its object through current, so only the most recently made Owner gets onClose
        // calls.
        current = this;
    }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    ~Owner()
    {
        current = nullptr;
        DestroyWindow(window);
    }

    HWND window = nullptr;
    std::function<void()> onClose;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // WM_CLOSE is not passed to DefWindowProcW, so closing never destroys the window; it lives
        // until ~Owner.
        if (message != WM_CLOSE) return DefWindowProcW(window, message, wParam, lParam);
        if (current && current->onClose) current->onClose();
        return 0;
    }
    static inline Owner* current = nullptr;
};

// Screen tools answer a box with BM_CLICK from a thread of their own; the
// box ends on it at once, on the focused button (the leftmost) or another,
// and gives its owner back its input and activation.
TEST_F(MessageBoxTest, AClickFromAnotherThreadAnswersAtOnce)
{
    Owner owner;
    ASSERT_TRUE(owner.window);
    ASSERT_EQ(GetActiveWindow(), owner.window);
    const struct { int style; int button; int result; } cases[] = {
        {MSGBOX_YESNOCANCEL, CANCEL, IDCANCEL},
        {MSGBOX_YESNOCANCEL, YES, IDYES},
        {MSGBOX_YESALLNOSTOP, ALL, IDALL},
        {MSGBOX_YESALLNOSTOP, YES, IDYES},
        {MSGBOX_YESNOSTOP, NO, IDNO},
        {MSGBOX_OK, OK, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " button " << c.button);
        // The single step clicks c.button from the helper's own thread, so no input on this thread
        // wakes the box.
        OtherThreadClicks clicks({{0, OtherThreadClicks::Click(c.button)}});
        const int result = box.Show(GetModuleHandleW(nullptr), owner.window, L"Velmora", L"Hojjet saqlansunmu?", c.style);
        clicks.Returned();
        EXPECT_EQ(clicks.StepsDone(), 1u);
        EXPECT_FALSE(clicks.Late()) << "Show returned only when something else woke its thread";
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(clicks.Dialogs().size(), 1u);
        EXPECT_FALSE(IsWindow(clicks.Dialogs()[0])) << "the box lives until it is answered";
        // After the box, the owner must be enabled and active again, as the program's frame would
        // be.
        EXPECT_TRUE(IsWindowEnabled(owner.window));
        EXPECT_EQ(GetActiveWindow(), owner.window);
    }
}

void PressKey(HWND window, WPARAM key)
{
    // An lParam of 1 is a repeat count of one; 0xC0000001 adds the previous-state and transition
    // bits that a key release carries.
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

// Clicks the button once what is queued now has been handled, if its box is
// still up then.
void ClickAfterTheQueue(HWND dialog, int button)
{
    struct Later {
        static void CALLBACK Click(HWND dialog, UINT, UINT_PTR button, DWORD)
        {
            // The timer id is the button id, so the callback knows what to click; killing the
            // timer makes the click happen only once.
            KillTimer(dialog, button);
            // The visibility check skips the click when the box is no longer shown.
            if (IsWindowVisible(dialog)) PostMessageW(GetDlgItem(dialog, static_cast<int>(button)), BM_CLICK, 0, 0);
        }
    };
    // WM_TIMER is made only when the queue holds no other message, so keys posted ahead of it are
    // handled first.
    SetTimer(dialog, static_cast<UINT_PTR>(button), 10, Later::Click);
}

bool HasDefaultButton(HWND dialog)
{
    for (int id : ALL_BUTTONS) {
        const HWND control = GetDlgItem(dialog, id);
        // DLGC_DEFPUSHBUTTON in WM_GETDLGCODE's answer marks a button drawn as the default one.
        if (control && (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) return true;
    }
    return false;
}

// Tab moves the default button with the focus. That must not outlive the
// question: at the next one Enter would press the button last tabbed to,
// and a replace, a conversion or a save would happen unchosen.
TEST_F(MessageBoxTest, EnterAnswersNothingAtTheQuestionAfterOneAnsweredWithTabAndSpace)
{
    for (int style : {MSGBOX_YESNO, MSGBOX_YESNOCANCEL, MSGBOX_YESALLNOSTOP}) {
        SCOPED_TRACE(style);
        // From Yes to No and back, and Yes pressed with the space bar.
        EXPECT_EQ(Run(MSGBOX_YESNO,
                      [](HWND) {
                          const HWND focus = GetFocus();
                          PressKey(focus, VK_TAB);
                          PressKey(focus, VK_TAB);
                          PressKey(focus, VK_SPACE);
                      }),
                  IDYES);
        // Enter first, then a click on No: the click is the answer.
        bool defaultShown = true;
        ASSERT_EQ(Run(style,
                      [&](HWND dialog) {
                          defaultShown = HasDefaultButton(dialog);
                          // Enter goes to the focused button while no button is the default. The
                          // timer's click on No comes only after Enter is handled, so IDNO means
                          // Enter answered nothing.
                          PressKey(GetFocus(), VK_RETURN);
                          ClickAfterTheQueue(dialog, NO);
                      }),
                  IDNO);
        EXPECT_FALSE(defaultShown);
    }
}

std::vector<COLORREF> MessagePixels(HWND dialog)
{
    const HWND message = GetDlgItem(dialog, 1040);
    // The box is repainted first so the pixels are the ones drawn now; they are read row by row
    // over the message control's client area.
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT rect{};
    GetClientRect(message, &rect);
    std::vector<COLORREF> pixels;
    const HDC dc = GetDC(message);
    for (int y = 0; y < rect.bottom; ++y)
        for (int x = 0; x < rect.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(message, dc);
    return pixels;
}

BOOL CALLBACK FindShownBox(HWND window, LPARAM found)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    // #32770 is the system dialog class; returning FALSE stops the enumeration at the first
    // visible one.
    if (lstrcmpW(name, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

HWND ShownBox()
{
    HWND found = nullptr;
    // Only the current thread's windows are searched, in the order EnumThreadWindows gives them.
    EnumThreadWindows(GetCurrentThreadId(), FindShownBox, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The program asks again while a question is open: its frame, closed during
// a question, asks to save, through the same object or another one. Each
// box answers for itself, the first one keeps its own message, and the
// owner takes its input back when both are answered.
TEST_F(MessageBoxTest, AQuestionAskedWhileOneIsOpenHasABoxOfItsOwn)
{
    Owner owner;
    ASSERT_TRUE(owner.window);
    for (bool sameObject : {true, false}) {
        SCOPED_TRACE(sameObject ? "the same object" : "another object");
        CMessageBox other;
        // With the same object, the second Show runs while the first call on box is still open.
        CMessageBox& second = sameObject ? box : other;
        int secondResult = 0;
        bool firstKeptItsMessage = false;
        // This runs inside the first box's message loop when the helper posts WM_CLOSE to the
        // owner. The second Show nests there, and only after it returns are the first box's
        // visibility and message pixels checked against those taken before.
        owner.onClose = [&] {
            const HWND first = ShownBox();
            const std::vector<COLORREF> before = MessagePixels(first);
            secondResult = second.Show(GetModuleHandleW(nullptr), owner.window, L"Velmora", L"Save the document?",
                                       MSGBOX_YESNOCANCEL);
            firstKeptItsMessage = IsWindowVisible(first) && MessagePixels(first) == before;
        };
        // Three steps, in order: close the owner, which opens the second box; answer that box No;
        // then answer the first box Stop, which Show returns as IDCANCEL.
        OtherThreadClicks clicks({
            {0, [&](HWND) { PostMessageW(owner.window, WM_CLOSE, 0, 0); }},
            {1, OtherThreadClicks::Click(NO)},
            {0, OtherThreadClicks::Click(STOP)},
        });
        const int firstResult =
            box.Show(GetModuleHandleW(nullptr), owner.window, L"Velmora", L"HHHH HHHH", MSGBOX_YESALLNOSTOP);
        clicks.Returned();
        EXPECT_EQ(clicks.StepsDone(), 3u);
        EXPECT_FALSE(clicks.Late());
        ASSERT_EQ(clicks.Dialogs().size(), 2u);
        EXPECT_FALSE(IsWindow(clicks.Dialogs()[0]) || IsWindow(clicks.Dialogs()[1])) << "each lives until answered";
        EXPECT_EQ(secondResult, IDNO);
        EXPECT_EQ(firstResult, IDCANCEL);
        EXPECT_TRUE(firstKeptItsMessage);
        EXPECT_TRUE(IsWindowEnabled(owner.window));
        EXPECT_EQ(GetActiveWindow(), owner.window);
    }
}

TEST_F(MessageBoxTest, ReportsABoxThatCannotBeCreated)
{
    // This module has no template 121.
    EXPECT_EQ(box.Show(GetModuleHandleW(L"kernel32.dll"), nullptr, L"Velmora", L"text", MSGBOX_OK), -1);
}

// Presses keys in an open box one at a time through the system's input, each
// handled by the box's own loop before the next, and notes the button that
// has the focus after each; then answers the box with `last`.
class KeyWalk {
public:
    KeyWalk(HWND dialog, std::vector<std::vector<INPUT>> keys, int last) : keys(std::move(keys)), last(last)
    {
        // The box is made the foreground window so that SendInput's keys reach it.
        SetForegroundWindow(dialog);
        // A timer comes only when the input before it has been handled.
        SetTimer(dialog, reinterpret_cast<UINT_PTR>(this), 30, Step);
    }
    std::vector<int> focused;

private:
    // The timer id carries the KeyWalk pointer. From the second tick on, the focus left by the
    // previous tick's keys is recorded. After the last keys, one more tick records their effect
    // and clicks `last`.
    static void CALLBACK Step(HWND dialog, UINT, UINT_PTR id, DWORD)
    {
        auto* self = reinterpret_cast<KeyWalk*>(id);
        if (self->next > 0) self->focused.push_back(GetDlgCtrlID(GetFocus()));
        if (self->next == self->keys.size()) {
            KillTimer(dialog, id);
            Click(dialog, self->last);
            return;
        }
        std::vector<INPUT>& input = self->keys[self->next++];
        SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
    }
    std::vector<std::vector<INPUT>> keys;
    int last;
    size_t next = 0;
};

std::vector<INPUT> Keys(std::initializer_list<std::pair<WORD, bool>> strokes)
{
    std::vector<INPUT> inputs;
    for (const auto& [key, up] : strokes) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        // Each stroke carries both the virtual key and the scan code that MapVirtualKeyW gives for
        // it.
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    }
    return inputs;
}

// Tab goes through the buttons in the order the user reads them on the
// screen (Yes, No, All, Stop), and Shift+Tab back, whatever the order of the
// template: in the English interface and in the right-to-left Uyghur one.
TEST_F(MessageBoxTest, TabAndShiftTabFollowTheButtonsAsTheyStand)
{
    const std::vector<INPUT> tab = Keys({{VK_TAB, false}, {VK_TAB, true}});
    const std::vector<INPUT> shiftTab =
        Keys({{VK_SHIFT, false}, {VK_TAB, false}, {VK_TAB, true}, {VK_SHIFT, true}});
    const struct { const char* name; bool uyghur; } interfaces[] = {
        {"English interface", false},
        {"Uyghur interface, right to left", true},
    };
    wchar_t* builtIn = nullptr;
    for (const auto& ui : interfaces) {
        SCOPED_TRACE(ui.name);
        Owner owner;
        ASSERT_TRUE(owner.window);
        if (ui.uyghur) {
            ASSERT_GT(LoadUiText(GetModuleHandleW(nullptr), UILANG_UEY, nullptr, builtIn, uiTextTable), 0);
            const LONG_PTR ex = GetWindowLongPtrW(owner.window, GWL_EXSTYLE);
            // The owner is turned right to left along with the Uyghur text. The reading order
            // below follows the box's own layout style, whatever that turned out to be.
            SetWindowLongPtrW(owner.window, GWL_EXSTYLE, ex | WS_EX_LAYOUTRTL | WS_EX_RTLREADING);
        }
        for (int style : {MSGBOX_YESALLNOSTOP, MSGBOX_YESNOCANCEL, MSGBOX_YESNO}) {
            SCOPED_TRACE(style);
            for (bool forward : {true, false}) {
                std::vector<int> reading;
                int first = 0;
                std::unique_ptr<KeyWalk> walk;
                ModalDialogDriver driver(
                    [&](HWND dialog) {
                        std::vector<std::pair<LONG, int>> places;
                        for (int id : ALL_BUTTONS) {
                            const HWND control = GetDlgItem(dialog, id);
                            if (!control || !IsWindowVisible(control)) continue;
                            RECT rect{};
                            GetWindowRect(control, &rect);
                            places.push_back({rect.left, id});
                        }
                        std::sort(places.begin(), places.end());
                        // A box laid out right to left reads from its right edge.
                        if (GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_LAYOUTRTL)
                            std::reverse(places.begin(), places.end());
                        for (const auto& place : places) reading.push_back(place.second);
                        first = GetDlgCtrlID(GetFocus());
                        // One Tab or Shift+Tab per shown button, so the focus goes round the row
                        // once and ends where it began.
                        std::vector<std::vector<INPUT>> keys(reading.size(), forward ? tab : shiftTab);
                        // The walk is kept outside the lambda because its timer goes on using it
                        // after the action returns. It answers the box with the last button in
                        // reading order.
                        walk = std::make_unique<KeyWalk>(dialog, std::move(keys), reading.back());
                    },
                    20000);
                box.Show(GetModuleHandleW(nullptr), owner.window, L"Velmora", L"Hojjet saqlansunmu?", style);
                ASSERT_TRUE(driver.Acted());
                ASSERT_FALSE(reading.empty());
                EXPECT_EQ(first, reading.front()) << "the first button in reading order has the focus";
                // Round the row and back to the first.
                std::vector<int> expected;
                const size_t n = reading.size();
                // For a row of 4, Tab expects reading[1], [2], [3], [0], and Shift+Tab expects
                // reading[3], [2], [1], [0].
                for (size_t k = 1; k <= n; ++k) expected.push_back(reading[(forward ? k : n - k) % n]);
                EXPECT_EQ(walk->focused, expected) << (forward ? "Tab" : "Shift+Tab");
            }
        }
        // The table is emptied before the loaded buffer is freed. For the English pass builtIn is
        // null, and delete[] on null does nothing.
        uiTextTable.count = 0;
        delete[] builtIn;
        builtIn = nullptr;
    }
}

}  // namespace
