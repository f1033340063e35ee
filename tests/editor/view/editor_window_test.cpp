// The editor object and its window: settings at construction and exit, the
// window class, what the window passes on to the frame, and the commands.
#include "editor/io/clipboard.h"
#include "editor/settings/config_defaults.h"
#include "editor/view/editor_window_class.h"
#include "editor_view_fixture.h"
#include "support/vertical_scroll_bar.h"

#include <algorithm>
#include <cwchar>
#include <memory>

namespace {

// Succeeds only if the read works and the stored record is exactly one ConfigBlock long, so a
// record of any other size counts as absent.
bool ReadStoredConfig(ConfigBlock* config)
{
    DWORD size = sizeof *config;
    return RegGetValueW(HKEY_CURRENT_USER, SETTINGS_KEY, CONFIG_VALUE, RRF_RT_REG_BINARY, nullptr, config, &size) ==
               ERROR_SUCCESS &&
           size == sizeof *config;
}

// A failed ASSERT here returns only from this helper, and the calling test then goes on.
void StoreConfig(const void* data, DWORD size)
{
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, SETTINGS_KEY, CONFIG_VALUE, REG_BINARY, data, size), ERROR_SUCCESS);
}

// An editor object of its own, with no window, for the settings it reads and writes.
class EditorSettings : public ::testing::Test {
protected:
    // Deleting the stored record before and after each test makes every construction a first
    // start, unless the test stores a record itself.
    void SetUp() override { DeleteStoredConfig(); }
    void TearDown() override { DeleteStoredConfig(); }
};

// The first-start values. The interface language follows the user's default language id, and the
// keyboard and direction defaults are UEY and right to left.
void ExpectDefaults(const ConfigBlock& c)
{
    EXPECT_EQ(c.fontSize, 14.0);
    EXPECT_EQ(c.lineSpacing, 0);
    EXPECT_STREQ(c.uyghurFace, L"Boghda Tuz");
    EXPECT_STREQ(c.latinFace, L"Tahoma");
    EXPECT_EQ(c.italic, 0);
    EXPECT_EQ(c.bold, 0);
    EXPECT_EQ(c.uyghurColour, RGB(0, 0, 0));
    EXPECT_EQ(c.latinColour, RGB(0, 110, 0));
    EXPECT_EQ(c.backColour, RGB(255, 255, 255));
    EXPECT_EQ(c.selTextColour, RGB(255, 255, 255));
    EXPECT_EQ(c.selBackColour, RGB(0, 0, 255));
    EXPECT_EQ(c.uiLanguage, UiLanguageForLangId(GetUserDefaultLangID()));
    EXPECT_EQ(c.wrapToWindow, 0);
    EXPECT_EQ(c.keyboardMode, KEYBOARD_UEY);
    EXPECT_EQ(c.rightToLeft, 1);
}

// The editor lives in an inner scope, so its destruction is what writes the record that is read
// back below.
TEST_F(EditorSettings, AFirstStartUsesTheDefaultsAndStoresThemAtExit)
{
    {
        CUTextWindow editor(GetModuleHandleW(nullptr), nullptr);
        ExpectDefaults(editor.Config());
        EXPECT_EQ(editor.InsertMode(), 1);
        EXPECT_EQ(editor.Length(), 0u);
        EXPECT_EQ(editor.Text()[0], L'\0');
    }
    ConfigBlock stored = {};
    ASSERT_TRUE(ReadStoredConfig(&stored));
    ExpectDefaults(stored);
}

// A record 4 bytes short is ignored whole, so even the stored UMY keyboard mode falls back to the
// default.
TEST_F(EditorSettings, ARecordOfTheWrongSizeGivesTheDefaults)
{
    ConfigBlock block = {};
    SetConfigDefaults(&block);
    block.keyboardMode = KEYBOARD_UMY;
    StoreConfig(&block, sizeof block - 4);
    CUTextWindow editor(GetModuleHandleW(nullptr), nullptr);
    ExpectDefaults(editor.Config());
}

// Font size, keyboard mode, direction, interface language and the Uyghur colour come from the
// record. The Latin colour, the background and wrapping are forced back to their defaults, both in
// memory and in what is stored at exit.
TEST_F(EditorSettings, StoredSettingsAreUsedExceptTheForcedColoursAndWrapping)
{
    ConfigBlock block = {};
    SetConfigDefaults(&block);
    block.fontSize = 18.0;
    block.keyboardMode = KEYBOARD_ULY;
    block.rightToLeft = 0;
    block.uiLanguage = 4;
    block.uyghurColour = RGB(10, 20, 30);
    block.latinColour = RGB(200, 0, 0);
    block.backColour = RGB(0, 0, 0);
    block.wrapToWindow = 1;
    StoreConfig(&block, sizeof block);
    {
        CUTextWindow editor(GetModuleHandleW(nullptr), nullptr);
        const ConfigBlock& c = editor.Config();
        EXPECT_EQ(c.fontSize, 18.0);
        EXPECT_EQ(c.keyboardMode, KEYBOARD_ULY);
        EXPECT_EQ(editor.GetKeyboardMode(), KEYBOARD_ULY);
        EXPECT_EQ(c.rightToLeft, 0);
        EXPECT_EQ(editor.GetUiLanguage(), 4);
        EXPECT_EQ(c.uyghurColour, RGB(10, 20, 30));
        EXPECT_EQ(c.latinColour, RGB(0, 110, 0));
        EXPECT_EQ(c.backColour, RGB(255, 255, 255));
        EXPECT_EQ(c.wrapToWindow, 0);
    }
    ConfigBlock stored = {};
    ASSERT_TRUE(ReadStoredConfig(&stored));
    EXPECT_EQ(stored.fontSize, 18.0);
    EXPECT_EQ(stored.latinColour, RGB(0, 110, 0));
    EXPECT_EQ(stored.backColour, RGB(255, 255, 255));
    EXPECT_EQ(stored.wrapToWindow, 0);
    EXPECT_EQ(stored.uyghurColour, RGB(10, 20, 30));
}

// A face that is not installed draws Uyghur letters as boxes: the editor
// starts with the default face instead and stores that at exit, so the next
// start does too.
TEST_F(EditorSettings, AStoredFaceThatIsNotInstalledGivesWayToTheDefault)
{
    // Each face falls back on its own. A missing Uyghur face does not reset an installed Latin
    // face, nor the reverse.
    const struct {
        const wchar_t *uyghurStored, *latinStored, *uyghurUsed, *latinUsed;
    } cases[] = {
        {L"No Such Face 123", L"No Such Face 123", L"Boghda Tuz", L"Tahoma"},
        {L"No Such Face 123", L"DejaVu Sans", L"Boghda Tuz", L"DejaVu Sans"},
        {L"UKIJ Tuz Tom", L"No Such Face 123", L"UKIJ Tuz Tom", L"Tahoma"},
        {L"UKIJ Tuz Tom", L"DejaVu Sans", L"UKIJ Tuz Tom", L"DejaVu Sans"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uyghurStored << " / " << c.latinStored);
        ConfigBlock block = {};
        SetConfigDefaults(&block);
        wcscpy(block.uyghurFace, c.uyghurStored);
        wcscpy(block.latinFace, c.latinStored);
        block.fontSize = 20.0;
        StoreConfig(&block, sizeof block);
        {
            CUTextWindow editor(GetModuleHandleW(nullptr), nullptr);
            EXPECT_STREQ(editor.Config().uyghurFace, c.uyghurUsed);
            EXPECT_STREQ(editor.Config().latinFace, c.latinUsed);
            EXPECT_EQ(editor.Config().fontSize, 20.0) << "the rest of the record stands";
        }
        ConfigBlock stored = {};
        ASSERT_TRUE(ReadStoredConfig(&stored));
        EXPECT_STREQ(stored.uyghurFace, c.uyghurUsed);
        EXPECT_STREQ(stored.latinFace, c.latinUsed);
    }
}

// Command 560 sets the keyboard mode and 566 the direction. Together with SetUiLanguage, all three
// are stored at destruction and read by the next editor.
TEST_F(EditorSettings, KeyboardModeDirectionAndUiLanguageCarryOverToTheNextRun)
{
    {
        CUTextWindow editor(GetModuleHandleW(nullptr), nullptr);
        EXPECT_TRUE(editor.OnCommand(560, KEYBOARD_UMY));
        EXPECT_TRUE(editor.OnCommand(566, 0));
        editor.SetUiLanguage(6);
        EXPECT_EQ(editor.GetUiLanguage(), 6);
    }
    CUTextWindow next(GetModuleHandleW(nullptr), nullptr);
    EXPECT_EQ(next.GetKeyboardMode(), KEYBOARD_UMY);
    EXPECT_EQ(next.IsRightToLeft(), 0);
    EXPECT_EQ(next.GetUiLanguage(), 6);
}

// Registering a second time still returns true. The class carries vertical and horizontal redraw
// plus double clicks, the window procedure, a white background brush, and the cursor and icon
// named in the messages.
TEST(EditorWindowClass, IsRegisteredOnceWithItsStylesCursorAndIcons)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    EXPECT_TRUE(RegisterEditorClass(instance));
    EXPECT_TRUE(RegisterEditorClass(instance)) << "a second editor finds the class there";
    WNDCLASSEXW info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetClassInfoExW(instance, L"VELMOWIN", &info));
    EXPECT_EQ(info.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    EXPECT_EQ(info.lpfnWndProc, TextWindowProc);
    EXPECT_NE(info.hCursor, nullptr) << "cursor 702";
    EXPECT_NE(info.hIcon, nullptr) << "icon 129";
    EXPECT_EQ(info.hbrBackground, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

using EditorWindow = EditorViewTest;

// The window's outer size equals its parent's client size. The default right-to-left direction
// puts the vertical bar on the left.
TEST_F(EditorWindow, IsAChildFillingItsParentAndStartsAnEmptyDocument)
{
    RECT parentClient = {}, client = {};
    GetClientRect(host->parent, &parentClient);
    GetWindowRect(Window(), &client);
    EXPECT_EQ(GetParent(Window()), host->parent);
    EXPECT_EQ(client.right - client.left, parentClient.right);
    EXPECT_EQ(client.bottom - client.top, parentClient.bottom);
    const LONG_PTR style = GetWindowLongPtrW(Window(), GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_TRUE(style & WS_HSCROLL);
    const LONG_PTR exStyle = GetWindowLongPtrW(Window(), GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_ACCEPTFILES);
    EXPECT_TRUE(exStyle & WS_EX_LEFTSCROLLBAR) << "the scroll bar of a right-to-left document is on the left";
    EXPECT_TRUE(Editor().IsEmpty());
    EXPECT_TRUE(Editor().IsUntitled());
    EXPECT_FALSE(Editor().IsModified());
    EXPECT_EQ(Editor().TopLinePtr(), Editor().Text());
}

// A second editor on the same parent: Create stores the object's address in GWLP_USERDATA and
// sends exactly one caret-moved notice.
TEST_F(EditorWindow, CreatingTheWindowTellsTheFrameTheCaretMoved)
{
    CUTextWindow second(GetModuleHandleW(nullptr), host->parent);
    ClearNotices();
    HWND window = second.Create();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&second));
    EXPECT_EQ(CountNotices(NOTIFY_CARET_MOVED), 1);
    DestroyWindow(window);
}

// Command 566 sets the direction from its argument and moves the scroll bar with it, adding or
// removing WS_EX_LEFTSCROLLBAR.
TEST_F(EditorWindow, DirectionCommandMovesTheScrollBar)
{
    Command(566, 0);
    EXPECT_EQ(Editor().IsRightToLeft(), 0);
    EXPECT_FALSE(GetWindowLongPtrW(Window(), GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR);
    Command(566, 1);
    EXPECT_EQ(Editor().IsRightToLeft(), 1);
    EXPECT_TRUE(GetWindowLongPtrW(Window(), GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR);
}

TEST_F(EditorWindow, ScrollBarStandsOnTheDocumentsSideInAMirroredParentToo)
{
    // Plain, then mirrored, then plain again, so that leaving the mirrored state is checked as
    // well as entering it.
    for (bool mirrored : {false, true, false}) {
        SCOPED_TRACE(mirrored ? "mirrored parent" : "plain parent");
        // As the frame does: mirrored after its children exist, then laid out again.
        const LONG_PTR style = GetWindowLongPtrW(host->parent, GWL_EXSTYLE);
        SetWindowLongPtrW(host->parent, GWL_EXSTYLE, mirrored ? style | WS_EX_LAYOUTRTL : style & ~WS_EX_LAYOUTRTL);
        // SWP_FRAMECHANGED makes the new extended style take effect on the parent.
        SetWindowPos(host->parent, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        RECT client = {};
        GetClientRect(host->parent, &client);
        for (int height : {client.bottom - 40, client.bottom}) {  // a new size asks for the client area again
            SetWindowPos(Window(), nullptr, 0, 0, client.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
            // Each direction is set from both sides (1, 0, 1), so the bar must move each way, at
            // both heights.
            for (int rightToLeft : {1, 0, 1}) {
                Command(566, rightToLeft);
                EXPECT_TRUE(VerticalBarStandsAt(Window(), rightToLeft != 0)) << "height " << height;
            }
        }
    }
}

// Each id must reach the parent once, with wParam and lParam unchanged, and leave the document
// empty. 705 with high word 1 goes to the frame, even though 705 is undo when sent as an editor
// command.
TEST_F(EditorWindow, CommandsItDoesNotTypeGoToTheFrameUnchanged)
{
    // Accelerators and context-menu choices for the frame, the caption
    // buttons' keys among them.
    const WPARAM ids[] = {502, 503, 531, 561, 2012, 2013, 2014, 2015, MAKEWPARAM(705, 1)};
    for (WPARAM id : ids) {
        ClearNotices();
        SendMessageW(Window(), WM_COMMAND, id, 1234);
        ASSERT_EQ(parentMessages->messages.size(), 1u) << id;
        EXPECT_EQ(parentMessages->messages[0].message, static_cast<UINT>(WM_COMMAND));
        EXPECT_EQ(parentMessages->messages[0].wParam, id);
        EXPECT_EQ(parentMessages->messages[0].lParam, 1234);
    }
    EXPECT_TRUE(Editor().IsEmpty());
}

// PumpMessages returns 0 once the queue is empty, after delivering both posted commands in order.
TEST_F(EditorWindow, PumpMessagesDeliversEverythingWaiting)
{
    ClearNotices();
    PostMessageW(host->parent, WM_COMMAND, 701, 0);
    PostMessageW(host->parent, WM_COMMAND, 702, 0);
    EXPECT_EQ(PumpMessages(), 0);
    ASSERT_EQ(parentMessages->messages.size(), 2u);
    EXPECT_EQ(parentMessages->messages[1].wParam, 702u);
    MSG left;
    EXPECT_FALSE(PeekMessageW(&left, nullptr, 0, 0, PM_NOREMOVE));
}

// A file drop is passed to the parent with its wParam unchanged.
TEST_F(EditorWindow, DroppedFilesGoToTheFrame)
{
    ClearNotices();
    SendMessageW(Window(), WM_DROPFILES, 0x5678, 0);
    ASSERT_EQ(parentMessages->messages.size(), 1u);
    EXPECT_EQ(parentMessages->messages[0].message, static_cast<UINT>(WM_DROPFILES));
    EXPECT_EQ(parentMessages->messages[0].wParam, 0x5678u);
}

// On an empty document, 530 selects nothing. On "abc" it selects 0 to 3 while the caret stays at
// 1, and 534 then removes the whole selected text.
TEST_F(EditorWindow, SelectAllSelectsTheWholeTextWithoutMovingTheCaret)
{
    Load(L"");
    Command(530);
    EXPECT_FALSE(Editor().HasSelection());
    Load(L"abc", 1);
    Command(530);
    EXPECT_EQ(Editor().SelectionAnchor(), 0u);
    EXPECT_EQ(Editor().SelectionEnd(), 3u);
    EXPECT_EQ(Editor().Caret(), 1u);
    Command(534);
    EXPECT_EQ(Text(), L"");
}

TEST_F(EditorWindow, DocumentStartAndEndCommands)
{
    std::wstring text;
    for (int i = 0; i < 50; ++i) text += L"line\r";
    text += L"abc";
    Load(text, 7);
    ClearNotices();
    Command(536);
    EXPECT_EQ(Editor().CaretLine(), 50u);
    EXPECT_EQ(Editor().CaretColumn(), 0u);
    EXPECT_EQ(Editor().Caret(), 250u) << "before the a of the last line";
    EXPECT_FALSE(Editor().HasSelection());
    EXPECT_GT(Editor().TopLine(), 0u);
    EXPECT_EQ(CountNotices(NOTIFY_CARET_MOVED), 1);

    Editor().SetSelection(240, 245);
    // Command 535 returns to offset 0 and the top of the view and drops the selection. The notice
    // count adds up, because notices are not cleared between the two commands.
    Command(535);
    EXPECT_EQ(Editor().Caret(), 0u);
    EXPECT_EQ(Editor().TopLine(), 0u);
    EXPECT_EQ(Editor().TopLinePtr(), Editor().Text());
    EXPECT_FALSE(Editor().HasSelection());
    EXPECT_EQ(CountNotices(NOTIFY_CARET_MOVED), 2);
}

// Changing the keyboard mode posts a status at once, with lParam 1, without moving the caret.
TEST_F(EditorWindow, KeyboardModeCommandPostsTheStatusAtOnce)
{
    Load(L"abc", 1);
    ClearNotices();
    Command(560, KEYBOARD_ULY);
    EXPECT_EQ(Editor().GetKeyboardMode(), KEYBOARD_ULY);
    const auto& notices = Notices();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.front().lParam, 1);
    EXPECT_EQ(notices.front().status.keyboardMode, KEYBOARD_ULY);
    EXPECT_EQ(Editor().Caret(), 1u);
}

// Values outside the four modes, such as -1, 4 and 0x10000, leave both the mode and the last
// posted status at UMY. KEYBOARD_SYSTEM is accepted.
TEST_F(EditorWindow, KeyboardModeCommandTakesOnlyTheFourModes)
{
    Load(L"abc");
    Command(560, KEYBOARD_UMY);
    for (LPARAM mode : {static_cast<LPARAM>(-1), static_cast<LPARAM>(4), static_cast<LPARAM>(0x10000)}) {
        Command(560, mode);
        EXPECT_EQ(Editor().GetKeyboardMode(), KEYBOARD_UMY) << mode;
        EXPECT_EQ(Editor().LastCaretStatus().keyboardMode, KEYBOARD_UMY) << mode;
    }
    Command(560, KEYBOARD_SYSTEM);
    EXPECT_EQ(Editor().GetKeyboardMode(), KEYBOARD_SYSTEM);
}

// OnCommand returns false for an unknown id, and for 561, but still posts one caret status. Column
// 2 is the one-based form of caret offset 1.
TEST_F(EditorWindow, UnknownCommandsAreRefusedButRefreshTheStatus)
{
    Load(L"abc", 1);
    for (unsigned id : {9999u, 561u /* the frame's start-up refresh */}) {
        ClearNotices();
        EXPECT_FALSE(Editor().OnCommand(id, 0)) << id;
        Notices();
        const auto status = host->CaretNotices();
        ASSERT_EQ(status.size(), 1u) << id;
        EXPECT_EQ(status[0].status.column, 2);
    }
    EXPECT_EQ(Text(), L"abc");
}

// Commands 534 and 533 report success with no selection yet change neither the text nor the
// modified flag.
TEST_F(EditorWindow, SelectionCommandsDoNothingWithoutASelection)
{
    Load(L"abc", 1);
    EXPECT_TRUE(Editor().OnCommand(534, 0));
    EXPECT_TRUE(Editor().OnCommand(533, 0));
    EXPECT_EQ(Text(), L"abc");
    EXPECT_FALSE(Editor().IsModified());
}

// In ULY mode the typed keys go in as they are. 705 undoes the last character, 706 redoes it, and
// 501 empties the document and its undo history.
TEST_F(EditorWindow, UndoAndRedoCommands)
{
    Load(L"");
    SetKeyboardMode(KEYBOARD_ULY);
    Type(L"ab");
    Command(705);
    EXPECT_EQ(Text(), L"a");
    Command(706);
    EXPECT_EQ(Text(), L"ab");
    Command(501);
    EXPECT_TRUE(Editor().IsEmpty());
    EXPECT_FALSE(Editor().CanUndo());
}

TEST_F(EditorWindow, CopyInPresentationFormsNeedsASelection)
{
    // With no selection, 547 leaves the clipboard as it was. With the first character selected, it
    // copies that character in its presentation form.
    Load(std::wstring({0x0628, L' ', 0x0628}), 0);
    SetClipboardText(L"before", nullptr);
    Command(547);
    std::unique_ptr<wchar_t[]> clip(GetClipboardText());
    ASSERT_TRUE(clip);
    EXPECT_STREQ(clip.get(), L"before");
    Editor().SetSelection(0, 1);
    Command(547);
    clip.reset(GetClipboardText());
    ASSERT_TRUE(clip);
    EXPECT_EQ(std::wstring(clip.get()), std::wstring({0xFE8F}));  // the isolated form of b
}

// The paragraph is 200 × 5 = 1000 characters with no hard break. Both 563 and 564 must split it
// into several lines by adding soft breaks only, so removing every 0x8D gives back the original
// text.
TEST_F(EditorWindow, RewrapCommandsBreakALongParagraphToTheWindow)
{
    std::wstring paragraph;
    for (int i = 0; i < 200; ++i) paragraph += L"word ";
    for (unsigned id : {563u, 564u}) {
        Load(paragraph + L"\rend", 0);
        Command(id);
        EXPECT_GT(Editor().LineCount(), 2u) << id;
        EXPECT_NE(Text().find(static_cast<wchar_t>(0x8D)), std::wstring::npos) << id;
        std::wstring unwrapped = Text();
        unwrapped.erase(std::remove(unwrapped.begin(), unwrapped.end(), static_cast<wchar_t>(0x8D)), unwrapped.end());
        EXPECT_EQ(unwrapped, paragraph + L"\rend") << "only soft breaks are added";
    }
}

}  // namespace
