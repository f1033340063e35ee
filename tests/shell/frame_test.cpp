// The frame as the program starts it: title, toolbar, status parts, the
// editor's notices, dropped files and the shut-down that writes the settings.
#include <shlobj.h>

#include <cstring>
#include <cwchar>
#include <fstream>
#include <vector>

#include "shell/frame_fixture.h"
#include "support/keyboard_state.h"

namespace {

// An HDROP as the shell makes it: DROPFILES, then NUL-separated wide paths and a final NUL.
HGLOBAL MakeDrop(const std::vector<std::wstring>& paths)
{
    // The count starts at 1 for the NUL that ends the whole list, and each path adds its own
    // length plus its terminator. For example, {"a", "bc"} gives 1 + 2 + 3 = 6 wide characters, so
    // the block is sizeof(DROPFILES) + 12 bytes.
    size_t chars = 1;
    for (const auto& p : paths) chars += p.size() + 1;
    const size_t bytes = sizeof(DROPFILES) + chars * sizeof(wchar_t);
    // GHND gives a zero-filled moveable block. The handle goes to the window with WM_DROPFILES,
    // and no test here frees it afterwards.
    HGLOBAL memory = GlobalAlloc(GHND, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // pFiles is the offset from the start of the block to the first path, so the paths begin right
    // after the header. fWide marks them as UTF-16.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    auto* out = reinterpret_cast<wchar_t*>(drop + 1);
    for (const auto& p : paths) {
        // Each path is copied with its own terminator and the cursor moves past it, so the list
        // reads p1\0p2\0 and so on. The line after the loop writes the final \0.
        std::memcpy(out, p.c_str(), (p.size() + 1) * sizeof(wchar_t));
        out += p.size() + 1;
    }
    *out = 0;
    // The block is unlocked before it is returned, as the receiver locks it again to read the
    // paths.
    GlobalUnlock(memory);
    return memory;
}

// The bytes are written exactly as given, in binary mode with no newline translation. A leading
// UTF-8 BOM therefore reaches the file unchanged, and an existing file of the same name is
// truncated.
std::wstring TempFile(const wchar_t* name, const char* utf8)
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    std::wstring path = std::wstring(folder) + name;
    std::ofstream(path.c_str(), std::ios::binary) << utf8;
    return path;
}

// The text as another program puts it on the clipboard.
bool PutOnClipboard(const wchar_t* text)
{
    // Fails, rather than blocking, when another window holds the clipboard open. Callers wrap it
    // in ASSERT_TRUE.
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    // SetClipboardData takes moveable memory, and on success the clipboard owns the block. The
    // size includes the NUL copied from the text.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text, bytes);
    GlobalUnlock(memory);
    const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    return put;
}

// Passing no data buffer makes RegGetValueW report only the value's size. A missing value, or one
// that is not REG_BINARY, yields 0.
DWORD StoredSize(const wchar_t* value)
{
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, SETTINGS_KEY, value, RRF_RT_REG_BINARY, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return 0;
    return size;
}

}  // namespace

// The title is the untitled text from the UI table with " - Velmora" appended. The recent submenu
// sits at position 9 of the first menu.
TEST_F(FrameTest, StartsUntitledWithTheNoFileNameTitle)
{
    EXPECT_EQ(WindowText(window), std::wstring(GetUiText(L"MSG_NOFILENAME")) + L" - Velmora");
    EXPECT_TRUE(Editor().IsUntitled());
    // The recent submenu keeps its single blank item with no stored list.
    const HMENU recentMenu = GetSubMenu(GetSubMenu(GetMenu(window), 0), 9);
    ASSERT_EQ(GetMenuItemCount(recentMenu), 1);
    EXPECT_EQ(GetMenuItemID(recentMenu, 0), IDM_IZLAR_FIRST);
}

// In the expected list a 0 stands for a separator, and the second check confirms that exactly
// those entries carry TBSTYLE_SEP.
TEST_F(FrameTest, ToolbarHoldsAllTwentySevenButtonsInOrder)
{
    const HWND toolbar = frame->Toolbar();
    ASSERT_EQ(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0), TOOLBAR_BUTTONS);
    const int expected[TOOLBAR_BUTTONS] = {501, 502, 503, 0,   506, 0,   533, 531, 532, 0,   705, 706, 0,  541,
                                           542, 0,   572, 0,   720, 721, 722, 0,   724, 0,   566, 0,   564};
    for (int i = 0; i < TOOLBAR_BUTTONS; ++i) {
        TBBUTTON button = {};
        ASSERT_TRUE(SendMessageW(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button)));
        EXPECT_EQ(button.idCommand, expected[i]) << "button " << i;
        EXPECT_EQ((button.fsStyle & TBSTYLE_SEP) != 0, expected[i] == 0) << "button " << i;
    }
    TBBUTTON last = {};
    SendMessageW(toolbar, TB_GETBUTTON, TOOLBAR_BUTTONS - 1, reinterpret_cast<LPARAM>(&last));
    EXPECT_EQ(last.iBitmap, 17);
}

// The client rect is in client coordinates with its left edge at 0, while the children's rects are
// in screen coordinates. That is why heights and widths are compared, and only tops against
// bottoms. For example, a 600-pixel client area with a 40-pixel rebar and a 22-pixel status bar
// leaves 538 for the editor.
TEST_F(FrameTest, ChildWindowsFillTheClientAreaWithoutOverlap)
{
    RECT client, bar, edit, status;
    GetClientRect(window, &client);
    GetWindowRect(frame->Rebar(), &bar);
    GetWindowRect(frame->EditorWindow(), &edit);
    GetWindowRect(frame->StatusBar(), &status);
    const int r = bar.bottom - bar.top, s = status.bottom - status.top;
    EXPECT_EQ(edit.bottom - edit.top, client.bottom - r - s);
    EXPECT_EQ(edit.right - edit.left, client.right);
    EXPECT_EQ(edit.top, bar.bottom);
    EXPECT_EQ(status.top, edit.bottom);
}

// Part 0 keeps ABOUT_LINE until a status text arrives. In an empty document the character under
// the caret reads as U0000.
TEST_F(FrameTest, FirstCaretNoticeReplacesThePlaceholders)
{
    EXPECT_EQ(StatusPart(0), ABOUT_LINE);
    // The caret notice fills parts 1, 2, 3 and 5; the encoding waits for a load.
    for (int part : {1, 2, 3, 5}) EXPECT_NE(StatusPart(part), L"UTF-8") << "part " << part;
    EXPECT_EQ(StatusPart(4), L"UTF-8");
    EXPECT_EQ(StatusPart(2), L"U0000");
    EXPECT_EQ(StatusPart(3), GetUiText(L"MSG_INSERT"));
    // Laid out from the right: every part's right edge left of the next one's.
    int edges[STATUS_PARTS] = {};
    ASSERT_EQ(SendMessageW(frame->StatusBar(), SB_GETPARTS, STATUS_PARTS, reinterpret_cast<LPARAM>(edges)), STATUS_PARTS);
    for (int i = 1; i < STATUS_PARTS; ++i) EXPECT_LT(edges[i - 1], edges[i]);
}

TEST_F(FrameTest, CaretStatusFillsPartsOneToFive)
{
    // The caret on line 12, column 7, before a hamza; overwrite mode; the Latin keyboard.
    std::wstring text;
    for (int i = 0; i < 11; ++i) text += L"line\r";
    text += L"abcdef\u0626";
    ASSERT_TRUE(Editor().SetText(text.c_str()));
    Editor().GoToOffset(static_cast<uint32_t>(text.size()) - 1);
    SendMessageW(frame->EditorWindow(), WM_KEYDOWN, VK_INSERT, 0);
    SendMessageW(frame->EditorWindow(), WM_EDITOR_COMMAND, 560, KEYBOARD_ULY);
    PumpUntilIdle();
    wchar_t lineColumn[200];
    wsprintfW(lineColumn, GetUiText(L"MSG_LINE_COL"), 12, 7);
    const auto expectTheEditorsStatus = [&] {
        EXPECT_EQ(StatusPart(1), lineColumn);
        EXPECT_EQ(StatusPart(2), L"U0626");
        EXPECT_EQ(StatusPart(3), GetUiText(L"MSG_WRITE"));
        EXPECT_EQ(StatusPart(5), L"Uyghurche");
    };
    expectTheEditorsStatus();

    // Any program may post the notice: whatever its wParam holds, the frame
    // shows the status of its own editor.
    static CaretStatus forged;
    // The forged struct is static so that its address stays valid when the posted notice is
    // handled later. The three stray values are a small integer, a high value and a pointer to a
    // real but forged CaretStatus.
    forged = {99, 98, 0x41, 1, KEYBOARD_UEY};
    for (WPARAM stray : {static_cast<WPARAM>(1), static_cast<WPARAM>(0x7FFF0000), reinterpret_cast<WPARAM>(&forged)}) {
        PostMessageW(window, WM_EDITOR_NOTIFY, stray, 1);
        PumpUntilIdle();
        expectTheEditorsStatus();
    }
}

// The entry is found by key and patched in place in the shared table, then restored before the
// check. That way a failed expectation cannot leave the bad format behind for later tests.
TEST_F(FrameTest, LineColumnFormatWithoutTwoIntegersFallsBackToTheBuiltInForm)
{
    // A language file's value that would read a string pointer from an integer.
    const wchar_t* bad = L"%s line %d";
    int entry = -1;
    for (int i = 0; i < uiTextTable.count; ++i)
        if (lstrcmpW(uiTextTable.keys[i], L"MSG_LINE_COL") == 0) entry = i;
    ASSERT_GE(entry, 0);
    const wchar_t* saved = uiTextTable.values[entry];
    uiTextTable.values[entry] = bad;
    ASSERT_TRUE(Editor().SetText(L"one\rtwo\rthree"));
    Editor().GoToOffset(11);  // line 3, column 4
    PumpUntilIdle();
    uiTextTable.values[entry] = saved;
    EXPECT_EQ(StatusPart(1), L"قۇر: 3 ئىستون: 4");
}

// StatusText is the buffer the NOTIFY_STATUS_TEXT notice reads from. A later caret notice puts
// ABOUT_LINE back in part 0.
TEST_F(FrameTest, StatusMessagesAndEncodingNames)
{
    lstrcpyW(StatusText, L"scrolled to line 40");
    PostMessageW(window, WM_EDITOR_NOTIFY, NOTIFY_STATUS_TEXT, 0);
    PumpUntilIdle();
    EXPECT_EQ(StatusPart(0), L"scrolled to line 40");
    PostMessageW(window, WM_EDITOR_NOTIFY, NOTIFY_CARET_MOVED, 0);
    PumpUntilIdle();
    EXPECT_EQ(StatusPart(0), ABOUT_LINE);

    const struct {
        int32_t encoding;
        const wchar_t* name;
    } cases[] = {{-3, L"Weifang Windows"}, {-2, L"Weifang Dos"}, {-1, L"Boghda"}, {0, L"System"},
                 {1200, L"Unicode (LE)"}, {1201, L"Unicode(BE)"}, {65000, L"Unicode  (UTF7)"},
                 {65001, L"Unicode (UTF8)"}, {1251, L""}, {51932, L""}};
    for (const auto& c : cases) {
        // Casting through LONG_PTR keeps the sign, so -3 arrives with its bit pattern intact. Code
        // pages the frame has no name for (1251, 51932) leave part 4 empty.
        PostMessageW(window, WM_EDITOR_NOTIFY, static_cast<WPARAM>(static_cast<LONG_PTR>(c.encoding)), 0);
        PumpUntilIdle();
        EXPECT_EQ(StatusPart(4), c.name) << c.encoding;
    }
}

// The BOM written at the start of the first file does not appear in the text. The title shows only
// the file name, while the recent submenu holds the full path.
TEST_F(FrameTest, DroppingFilesOpensOnlyTheFirst)
{
    const std::wstring first = TempFile(L"velmora_drop_1.txt", "\xEF\xBB\xBF" "first");
    const std::wstring second = TempFile(L"velmora_drop_2.txt", "second");
    const std::wstring third = TempFile(L"velmora_drop_3.txt", "third");
    SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({first, second, third})), 0);
    PumpUntilIdle();
    EXPECT_EQ(std::wstring(Editor().GetPath()), first);
    EXPECT_EQ(std::wstring(Editor().Text()), L"first");
    EXPECT_EQ(WindowText(window), L"velmora_drop_1.txt - Velmora");
    // The file went first into the recent submenu.
    const HMENU recentMenu = GetSubMenu(GetSubMenu(GetMenu(window), 0), 9);
    EXPECT_EQ(MenuText(recentMenu, IDM_IZLAR_FIRST), first);
}

TEST_F(FrameTest, DroppedPathTooLongForTheListIsRefused)
{
    // The path has 3 + 300 + 4 = 307 characters, more than MAX_PATH holds, so the document stays
    // untitled.
    const std::wstring longPath = L"C:\\" + std::wstring(300, L'a') + L".txt";
    SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({longPath})), 0);
    PumpUntilIdle();
    EXPECT_TRUE(Editor().IsUntitled());
}

TEST_F(FrameTest, DropWithTheSaveQuestionCancelledOpensNothing)
{
    // A typed character marks the document modified, so the drop must first ask whether to save
    // it.
    SendMessageW(frame->EditorWindow(), WM_CHAR, L'a', 1);
    PumpUntilIdle();
    ASSERT_TRUE(Editor().IsModified());
    const std::wstring typed = Editor().Text();
    const std::wstring file = TempFile(L"velmora_drop_4.txt", "other");
    {
        // The driver answers Cancel to the save question asked inside the synchronous
        // WM_DROPFILES, and Acted confirms the question really came. The scope ends the driver
        // before the pump.
        ModalDialogDriver answer(Click(MESSAGE_BOX_CANCEL));
        SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({file})), 0);
        EXPECT_TRUE(answer.Acted());
    }
    PumpUntilIdle();
    EXPECT_TRUE(Editor().IsUntitled());
    EXPECT_EQ(std::wstring(Editor().Text()), typed);
    // Leave without the question: the typing is undone.
    Command(IDM_TEHRIR_YENIWELISH);
    // This driver stays alive through Shutdown so that any save question asked on the way out is
    // answered No.
    ModalDialogDriver answer(Click(MESSAGE_BOX_NO));
    EXPECT_EQ(Shutdown(), 0);
}

TEST_F(FrameTest, ClosingAModifiedMinimisedFrameRestoresItAndCancelKeepsItRunning)
{
    SendMessageW(frame->EditorWindow(), WM_CHAR, L'b', 1);
    PumpUntilIdle();
    const std::wstring typed = Editor().Text();
    // While the frame is minimised, the close must restore it before the question appears. The
    // driver's action records that state at the moment the box is up.
    ShowWindow(window, SW_MINIMIZE);
    bool wasRestored = false;
    {
        ModalDialogDriver answer([&](HWND box) {
            wasRestored = !IsIconic(window);
            PostMessageW(box, WM_COMMAND, MESSAGE_BOX_CANCEL, 0);
        });
        SendMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(answer.Acted());
    }
    EXPECT_TRUE(wasRestored);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(std::wstring(Editor().Text()), typed);
    ModalDialogDriver answer(Click(MESSAGE_BOX_NO));
    EXPECT_EQ(Shutdown(), 0);
}

TEST_F(FrameTest, ShutDownWritesBothRecords)
{
    // The settings are cleared first, so both sizes come from this shut-down alone. The
    // configuration record exists once Run returns, but the recent list exists only after
    // frame.reset() runs the destructor.
    ClearSettings();
    EXPECT_EQ(Shutdown(), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(StoredSize(CONFIG_VALUE), 184u);  // written when the editor went
    frame.reset();
    EXPECT_EQ(StoredSize(IZLAR_VALUE), 5768u);  // written by the frame's destructor
}

// A frame that never got as far as reading "Izlar" (its Create failed early, or
// never ran) has no list of its own and must not write one over the user's.
TEST(FrameWithoutItsList, LeavesTheStoredRecentListAlone)
{
    ClearSettings();
    IzlarBlock stored = {};
    stored.count = 1;
    lstrcpyW(stored.path[0], L"C:\\docs\\kept.txt");
    ASSERT_NE(CRegistryOperation().WriteIzlar(&stored), 0);
    { CMainWindow frame; }
    IzlarBlock read = {};
    CRegistryOperation().ReadIzlar(&read);
    EXPECT_EQ(read.count, 1);
    EXPECT_STREQ(read.path[0], L"C:\\docs\\kept.txt");
    ClearSettings();
}

TEST_F(FrameTest, ExitCommandEndsTheLoop)
{
    // The exit command is posted before Run starts, so the loop handles it. Run returns 0 once the
    // frame window is gone and the editor pointer has been cleared.
    PostMessageW(window, WM_COMMAND, IDM_HOJJET_QEKINISH, 0);
    EXPECT_EQ(frame->Run(L"-new"), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(frame->Editor(), nullptr);
}

TEST_F(FrameTest, ClipboardTailPastesIntoTheUntitledDocument)
{
    const wchar_t text[] = L"ئۇيغۇر";
    ASSERT_TRUE(PutOnClipboard(text));

    // Read back from inside the loop, once the posted paste has run; then close
    // the modified document without saving it.
    static CMainWindow* probed;
    static std::wstring pasted;
    static bool untitled;
    probed = frame.get();
    pasted.clear();
    struct Probe {
        static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD)
        {
            KillTimer(nullptr, id);
            pasted = probed->Editor()->Text();
            untitled = probed->Editor()->IsUntitled() != 0;
            PostMessageW(probed->FrameWindow(), WM_CLOSE, 0, 0);
        }
    };
    SetTimer(nullptr, 0, 300, Probe::Fire);
    // The pasted text leaves the document modified, so the close triggered by the probe asks to
    // save, and No lets Run end with 0.
    ModalDialogDriver answer(Click(MESSAGE_BOX_NO));
    EXPECT_EQ(frame->Run(L"-clipboard"), 0);
    EXPECT_EQ(pasted, text);
    EXPECT_TRUE(untitled);
}

namespace {

// What a frame made for `tail` opened: read from inside its loop, which it then closes.
struct OpenedByTail {
    std::wstring path, text, title;
};
// The statics are reset on each call so that one run's results never leak into the next. The 200
// ms timer reads the editor and the title, then posts WM_CLOSE to end the loop Run is in.
OpenedByTail RunWithTail(CMainWindow& frame, const std::wstring& tail)
{
    static CMainWindow* probed;
    static OpenedByTail opened;
    probed = &frame;
    opened = {};
    struct Probe {
        static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD)
        {
            KillTimer(nullptr, id);
            opened.path = probed->Editor()->GetPath();
            opened.text = probed->Editor()->Text();
            opened.title = WindowText(probed->FrameWindow());
            PostMessageW(probed->FrameWindow(), WM_CLOSE, 0, 0);
        }
    };
    SetTimer(nullptr, 0, 200, Probe::Fire);
    EXPECT_EQ(frame.Run(tail.c_str()), 0);
    return opened;
}

}  // namespace

TEST_F(FrameTest, QuotedPathTailOpensThatDocument)
{
    // The file name is in Uyghur letters and the content carries a BOM. The check expects the path
    // without its quotes, the text without the BOM, and the bare name in the title.
    const std::wstring file = TempFile(L"ئۇيغۇرچە خەت.txt", "\xEF\xBB\xBF" "tail text");
    const OpenedByTail opened = RunWithTail(*frame, L"\"" + file + L"\"");
    EXPECT_EQ(opened.path, file);  // the quotes are gone
    EXPECT_EQ(opened.text, L"tail text");
    EXPECT_EQ(opened.title, L"ئۇيغۇرچە خەت.txt - Velmora");
}

// A tail of nothing but quotes and blanks names no file: the program starts
// untitled as with no tail, and the recent list keeps what it held.
TEST_F(FrameTest, TailsThatNameNoFileOpenNothingAndStoreNothing)
{
    const std::wstring kept = TempFile(L"kept-recent.txt", "kept");
    for (const wchar_t* tail : {L"\"\"\"\"", L"\"\"", L"\" \"", L"\"\t\"\"\"", L" "}) {
        SCOPED_TRACE(testing::Message() << "tail [" << tail << "]");
        // Each tail gets a fresh frame that reads a recent list with exactly one entry.
        // Afterwards, count 1 and the same path show that nothing was added or overwritten.
        frame.reset();
        IzlarBlock list = {};
        list.count = 1;
        list.caretOffset[0] = 3;
        wcscpy(list.path[0], kept.c_str());
        ASSERT_EQ(CRegistryOperation().WriteIzlar(&list), 1);
        Start();
        const OpenedByTail opened = RunWithTail(*frame, tail);
        EXPECT_EQ(opened.path, L"");
        EXPECT_EQ(opened.text, L"");
        EXPECT_EQ(opened.title, std::wstring(GetUiText(L"MSG_NOFILENAME")) + L" - Velmora");
        IzlarBlock stored = {};
        ASSERT_EQ(CRegistryOperation().ReadIzlar(&stored), 1);
        EXPECT_EQ(stored.count, 1);
        EXPECT_EQ(std::wstring(stored.path[0]), kept);
    }
    DeleteFileW(kept.c_str());
}

// The program itself, started as the file-type registration starts it, with
// a file named in Uyghur letters: the frame opens that file, not "??????.txt".
TEST(ProgramStart, OpensAFileNamedInUyghurFromItsCommandLine)
{
    ClearSettings();
    const std::wstring file = TempFile(L"ئۇيغۇر.txt", "\xEF\xBB\xBF" "named in Uyghur");
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring program = self;
    // The program is expected one folder above the test executable. The command line quotes both
    // the program and the file, in the form the file-type registration uses.
    program = program.substr(0, program.rfind(L'\\')) + L"\\..\\Velmora.exe";
    std::wstring commandLine = L"\"" + program + L"\" \"" + file + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));

    // The title names the document once Run has opened it (after the splash).
    struct Search {
        DWORD processId;
        HWND frame;
        std::wstring title;
        // Matches the first top-level window that belongs to the child process and has the frame's
        // class, then stops the enumeration by returning FALSE.
        static BOOL CALLBACK Visit(HWND window, LPARAM data)
        {
            auto& self = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t className[32] = {};
            GetClassNameW(window, className, 32);
            if (owner != self.processId || lstrcmpW(className, FRAME_CLASS) != 0) return TRUE;
            self.frame = window;
            self.title = WindowText(window);
            return FALSE;
        }
    } search = {process.dwProcessId, nullptr, {}};
    const std::wstring expected = L"ئۇيغۇر.txt - Velmora";
    // Polls every 100 ms for up to 20 s, which allows time for the splash, until the frame's title
    // names the file.
    for (int waited = 0; waited < 20000 && search.title != expected; waited += 100) {
        Sleep(100);
        search.frame = nullptr;
        EnumWindows(Search::Visit, reinterpret_cast<LPARAM>(&search));
    }
    EXPECT_EQ(search.title, expected);
    if (search.frame) PostMessageW(search.frame, WM_CLOSE, 0, 0);
    // After a WM_CLOSE the process has 10 s to exit before it is terminated. Only then is the
    // recent list read back, since the program writes it during its own shut-down.
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    IzlarBlock stored = {};
    CRegistryOperation().ReadIzlar(&stored);
    EXPECT_EQ(std::wstring(stored.path[0]), file) << "the recent list holds the real name";
    DeleteFileW(file.c_str());
    ClearSettings();
}

// The path limit of 259 characters counts the path, not the quotes around it.
TEST_F(FrameTest, TailPathsUpTo259CharactersOpenAndLongerOnesAreRefused)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(temp) + L"velmora-long-";
    // The folder path is padded with 'd' to exactly 200 characters, trailing backslash included.
    // This assumes the temporary path is shorter than that.
    folder += std::wstring(200 - folder.size() - 1, L'd') + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    const struct {
        size_t length;
        bool quoted, opens;
    } cases[] = {{258, true, true}, {259, true, true}, {259, false, true}, {260, true, false}, {300, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + (c.quoted ? " quoted" : ""));
        // The 'f' run fills the length left after the folder and ".txt". For example, 259 gives
        // 200 + 55 + 4. Files are created only for the cases expected to open.
        const std::wstring path = folder + std::wstring(c.length - folder.size() - 4, L'f') + L".txt";
        ASSERT_EQ(path.size(), c.length);
        if (c.opens) std::ofstream(path.c_str(), std::ios::binary) << "long";
        // The first case uses the frame from SetUp, and each later case starts a new one because
        // the previous frame is reset after its run.
        if (!frame) Start();
        const OpenedByTail opened = RunWithTail(*frame, c.quoted ? L"\"" + path + L"\"" : path);
        frame.reset();
        EXPECT_EQ(opened.path, c.opens ? path : L"");
        EXPECT_EQ(opened.text, c.opens ? L"long" : L"");
        if (c.opens) DeleteFileW(path.c_str());
    }
    RemoveDirectoryW(folder.c_str());
}

TEST_F(FrameTest, ShortcutKeysActInTheFramesOwnWindowOnly)
{
    const wchar_t word[] = L"ئالما";
    ASSERT_TRUE(PutOnClipboard(word));

    // A field in another top-level window of the program, owned by the frame
    // as the suggestion window is: Ctrl+V pastes there, and the document
    // stays as it is. Then Ctrl+V in the editor pastes into the document.
    static HWND field;
    static CMainWindow* probed;
    static std::wstring inField, inDocumentAfterField, inDocument;
    probed = frame.get();
    // A popup with the frame as its owner is a separate top-level window of the same thread, so
    // its keys pass through the same message loop.
    field = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 30,
                            window, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(field, nullptr);
    SetFocus(field);
    struct Probe {
        static void CALLBACK InField(HWND, UINT, UINT_PTR id, DWORD)
        {
            KillTimer(nullptr, id);
            wchar_t text[64] = {};
            GetWindowTextW(field, text, 64);
            inField = text;
            inDocumentAfterField = probed->Editor()->Text();
            SetFocus(probed->EditorWindow());
            // lParam 1 is a single key press, and 0xC0000001 sets the previous-state and
            // transition bits of a key release. Ctrl stays held through HeldKeys for both the
            // field and the editor.
            PostMessageW(probed->EditorWindow(), WM_KEYDOWN, 'V', 1);
            PostMessageW(probed->EditorWindow(), WM_KEYUP, 'V', 0xC0000001);
            // The second timer is set only after the field has been read, so the editor paste is
            // checked 200 ms after its keys were posted.
            SetTimer(nullptr, 0, 200, InDocument);
        }
        static void CALLBACK InDocument(HWND, UINT, UINT_PTR id, DWORD)
        {
            KillTimer(nullptr, id);
            inDocument = probed->Editor()->Text();
            PostMessageW(probed->FrameWindow(), WM_CLOSE, 0, 0);
        }
    };
    HeldKeys control({VK_CONTROL});
    PostMessageW(field, WM_KEYDOWN, 'V', 1);
    PostMessageW(field, WM_KEYUP, 'V', 0xC0000001);
    SetTimer(nullptr, 0, 200, Probe::InField);
    // After the paste the document is modified, and No answers the save question that the closing
    // WM_CLOSE raises.
    ModalDialogDriver answer(Click(MESSAGE_BOX_NO));
    EXPECT_EQ(frame->Run(L"-new"), 0);
    EXPECT_EQ(inField, word);
    EXPECT_EQ(inDocumentAfterField, L"");
    EXPECT_EQ(inDocument, word);
}
