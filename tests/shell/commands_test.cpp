// Commands through the frame: accelerator keys, the caption buttons' keyboard
// modes, the charts and about box, the UI languages and the direction button.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "shell/frame_fixture.h"
#include "support/clipboard_holder.h"
#include "support/keyboard_state.h"

namespace {

// A key as the message loop meets it at the focused editor window.
bool TranslateKey(HWND target, int key, std::initializer_list<int> modifiers = {})
{
    // The static keeps the table from the first call, so later calls reuse it; it is never
    // destroyed while the test program runs.
    static HACCEL table = LoadAcceleratorsW(GetModuleHandleW(nullptr), FRAME_ACCELERATORS);
    // The modifiers are made to be held before the key is matched and stay so until the function
    // returns. Accelerator matching reads the modifier keys' state rather than anything in the
    // message.
    HeldKeys held(modifiers);
    // A WM_KEYDOWN with a repeat count of 1 and no time or point, addressed to the editor window
    // as if the message loop had just taken it.
    MSG msg = {target, WM_KEYDOWN, static_cast<WPARAM>(key), 1, 0, {}};
    // Nonzero only when an entry matched both the key and the modifier state. The matched command
    // is produced for target.
    const bool translated = TranslateAcceleratorW(target, table, &msg) != 0;
    // Pumping here lets whatever the command posted run before the caller looks at any state.
    PumpUntilIdle();
    return translated;
}

}  // namespace

// The count pins the table to exactly 46 entries, so an extra entry fails even though no row below
// names it.
TEST(AcceleratorTable, HoldsTheFortySixKeysOfTheCommands)
{
    const HACCEL table = LoadAcceleratorsW(GetModuleHandleW(nullptr), FRAME_ACCELERATORS);
    ASSERT_NE(table, nullptr);
    ACCEL entries[64];
    // The buffer has room for 64 entries, more than the 46 expected, so n is the whole table's
    // size rather than a clipped count.
    const int n = CopyAcceleratorTableW(table, entries, 64);
    ASSERT_EQ(n, 46);
    // One-letter aliases keep the rows below short. They are ORed together for chords such as
    // Ctrl+Alt+M.
    const BYTE C = FCONTROL, A = FALT, S = FSHIFT;
    const struct {
        BYTE modifiers;
        WORD key;
        WORD command;
    } expected[] = {
        {C, 'A', 530}, {C, 'B', 718}, {C, 'C', 531}, {C, 'F', 541}, {C, 'H', 541}, {C, 'L', 540},
        {C, 'N', 501}, {C, 'O', 502}, {C, 'P', 506}, {C, 'S', 503}, {C, 'U', 539}, {C, 'V', 532},
        {C, 'X', 533}, {C, 'Y', 706}, {C, 'Z', 705}, {C, 'K', 2012}, {C, 'G', 572}, {C, 'M', 2014},
        {C | A, 'M', 717}, {C, 'E', 2013}, {C | A, 'U', 715}, {C | A, 'L', 716}, {C, VK_END, 536},
        {C, VK_HOME, 535}, {0, VK_F1, 537}, {0, VK_F2, 538}, {0, VK_F3, 542}, {0, VK_F4, 572},
        {0, VK_F5, 561}, {0, VK_F6, 562}, {0, VK_F7, 563}, {0, VK_F8, 564}, {0, VK_F9, 719},
        {C, VK_F1, 2015}, {C, VK_F10, 1045}, {C, VK_F11, 1500}, {C, VK_F12, 1501}, {A, 'O', 2010},
        {A | S, 'O', 2007}, {A, 'U', 2011}, {A | S, 'U', 2008}, {A, 'E', 2009}, {A | S, 'E', 2006},
        {A, 'S', 2016}, {A, 'N', 2017}, {A, 'D', 2018},
    };
    // Some commands have two keys: Ctrl+F and Ctrl+H both give 541, and F4 and Ctrl+G both give
    // 572.
    for (const auto& e : expected) {
        bool found = false;
        for (int i = 0; i < n; ++i) {
            const ACCEL& a = entries[i];
            // Only the Ctrl, Alt and Shift bits take part in the match, so other flag bits cannot
            // hide an entry. For example, the row {C | A, 'M'} does not match the plain Ctrl+M
            // entry, whose bits are FCONTROL alone.
            if (a.key == e.key && (a.fVirt & (FCONTROL | FALT | FSHIFT)) == e.modifiers) {
                found = true;
                EXPECT_EQ(a.cmd, e.command) << "key " << e.key;
                // A virtual-key entry matches the key itself: 'A' is the A key whatever character
                // it would type.
                EXPECT_TRUE(a.fVirt & FVIRTKEY);
            }
        }
        // A row whose key and exact modifier set are missing from the table fails here, with both
        // printed.
        EXPECT_TRUE(found) << "key " << e.key << " modifiers " << int(e.modifiers);
    }
}

// Positions count every item of a popup, separators included, so an item added higher up moves
// every id below it.
TEST_F(FrameTest, MenuPositionsCarryTheirCommands)
{
    const HMENU menu = GetMenu(window);
    const struct {
        int popup, position;
        UINT id;
    } items[] = {
        {0, 0, 501}, {0, 5, 506}, {0, 11, 508}, {1, 0, 705}, {1, 3, 531}, {1, 6, 534}, {1, 8, 541},
        {1, 11, 530}, {1, 14, 536}, {1, 17, 547}, {2, 0, 572}, {2, 3, 564}, {2, 5, 565},
        {3, 0, 1046}, {3, 6, 1052}, {4, 0, 580}, {4, 2, 582},
    };
    // GetMenuItemID gives -1 for a position that opens a submenu, so each row must name a plain
    // command item.
    for (const auto& i : items)
        EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, i.popup), i.position), i.id) << i.popup << "." << i.position;
    // The submenu at position 7 of the first popup: its 21 items start with id 509 and end with
    // 524 at position 20.
    const HMENU encodings = GetSubMenu(GetSubMenu(menu, 0), 7);
    EXPECT_EQ(GetMenuItemCount(encodings), 21);
    EXPECT_EQ(GetMenuItemID(encodings, 0), 509u);
    EXPECT_EQ(GetMenuItemID(encodings, 20), 524u);
    // A submenu inside the second popup. Its fifth item must carry 710.
    const HMENU paste = GetSubMenu(GetSubMenu(menu, 1), 15);
    EXPECT_EQ(GetMenuItemID(paste, 4), 710u);
}

// Each key turns its own mode on, or turns it back to the system keyboard when it is already on.
// Traced from SYSTEM: F5 gives UEY, F5 again gives SYSTEM, F6 gives ULY, F5 gives UEY, F6 gives
// ULY, and F6 again gives SYSTEM.
TEST_F(FrameTest, F5TogglesTheUyghurKeyboardThroughTheCaptionButtons)
{
    const HWND editorWindow = frame->EditorWindow();
    // A known starting mode, whatever an earlier test or a stored setting left behind.
    Command(IDM_KEYBOARD_SYSTEM);
    ASSERT_EQ(Editor().GetKeyboardMode(), KEYBOARD_SYSTEM);
    const struct {
        int key;
        int expected;
    } presses[] = {{VK_F5, KEYBOARD_UEY}, {VK_F5, KEYBOARD_SYSTEM}, {VK_F6, KEYBOARD_ULY}, {VK_F5, KEYBOARD_UEY},
                   {VK_F6, KEYBOARD_ULY}, {VK_F6, KEYBOARD_SYSTEM}};
    for (const auto& p : presses) {
        EXPECT_TRUE(TranslateKey(editorWindow, p.key));
        // The caption buttons and the editor must agree after every press, so a key that changed
        // only one of them fails.
        EXPECT_EQ(frame->CaptionButtons().Mode(), p.expected);
        EXPECT_EQ(Editor().GetKeyboardMode(), p.expected);
    }
    // The frame's status shows the editor's mode after its notice.
    EXPECT_EQ(StatusPart(5), L"System");
}

// Ctrl+K walks UEY, ULY, UMY, SYSTEM and back to UEY from SYSTEM. Ctrl+M goes straight to UMY, and
// Ctrl+E from UMY gives SYSTEM.
TEST_F(FrameTest, CtrlKCyclesTheFourModesAndCtrlMChoosesUmy)
{
    const HWND editorWindow = frame->EditorWindow();
    Command(IDM_KEYBOARD_SYSTEM);
    for (int expected : {KEYBOARD_UEY, KEYBOARD_ULY, KEYBOARD_UMY, KEYBOARD_SYSTEM, KEYBOARD_UEY}) {
        // The translate result is not checked here; the mode the editor reports is.
        TranslateKey(editorWindow, 'K', {VK_CONTROL});
        EXPECT_EQ(Editor().GetKeyboardMode(), expected);
    }
    TranslateKey(editorWindow, 'M', {VK_CONTROL});
    EXPECT_EQ(Editor().GetKeyboardMode(), KEYBOARD_UMY);
    // UMY shows as both caption buttons pressed at once: the Uyghur one and the Latin one each
    // report 1.
    EXPECT_EQ(frame->CaptionButtons().UyghurPressed(), 1);
    EXPECT_EQ(frame->CaptionButtons().LatinPressed(), 1);
    TranslateKey(editorWindow, 'E', {VK_CONTROL});
    EXPECT_EQ(Editor().GetKeyboardMode(), KEYBOARD_SYSTEM);
}

TEST_F(FrameTest, SelectAllByKeyEnablesTheSelectionCommands)
{
    // The character is sent straight to the editor, not through the accelerator table. It gives
    // the document some text so that there is something to select.
    SendMessageW(frame->EditorWindow(), WM_CHAR, L'x', 1);
    PumpUntilIdle();
    // With text but no selection, the ids 531, 533, 534 and 547 are grayed. Of the three buttons,
    // only IDM_TEHRIR_YENIWELISH is enabled.
    for (UINT id : {531u, 533u, 534u, 547u}) EXPECT_TRUE(MenuGrayed(id)) << id;
    EXPECT_FALSE(ButtonEnabled(IDM_TEHRIR_KOCHURUSH));
    EXPECT_TRUE(ButtonEnabled(IDM_TEHRIR_YENIWELISH));
    EXPECT_FALSE(ButtonEnabled(IDM_TEHRIR_QILISH));

    // Ctrl+A goes through the table like a real key press, and the states must follow the
    // selection it makes.
    TranslateKey(frame->EditorWindow(), 'A', {VK_CONTROL});
    ASSERT_TRUE(Editor().HasSelection());
    for (UINT id : {531u, 533u, 534u, 547u}) EXPECT_FALSE(MenuGrayed(id)) << id;
    EXPECT_TRUE(ButtonEnabled(IDM_TEHRIR_KOCHURUSH));
    EXPECT_TRUE(ButtonEnabled(IDM_TEHRIR_KESISH));

    // Undo removes the typed character, leaving empty text, and then IDM_TEHRIR_QILISH is enabled.
    TranslateKey(frame->EditorWindow(), 'Z', {VK_CONTROL});
    EXPECT_EQ(std::wstring(Editor().Text()), L"");
    EXPECT_TRUE(ButtonEnabled(IDM_TEHRIR_QILISH));
    // The driver answers No to the save question that the close may ask, so shutdown goes on
    // without writing a file.
    ModalDialogDriver answer(Click(MESSAGE_BOX_NO));
    EXPECT_EQ(Shutdown(), 0);
}

TEST_F(FrameTest, PasteFollowsTheClipboardAndReloadNeedsAFileOnDisk)
{
    // The state at the start: Paste grayed in the menu and disabled on the toolbar.
    EXPECT_TRUE(MenuGrayed(IDM_TEHRIR_CHAPLASH));
    EXPECT_FALSE(ButtonEnabled(IDM_TEHRIR_CHAPLASH));
    // These items are grayed while the document is untitled, as no file on disk stands behind it.
    for (UINT id : {509u, 526u, 527u, 510u, 511u, 512u, 513u, 514u, 515u, 516u, 517u, 518u, 519u, 520u, 521u, 522u,
                    523u, 524u, 525u})
        EXPECT_TRUE(MenuGrayed(id)) << id;

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Room for four wide characters: three letters and the terminator. After SetClipboardData
    // succeeds the clipboard owns this memory, so it is not freed here.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 4 * sizeof(wchar_t));
    lstrcpyW(static_cast<wchar_t*>(GlobalLock(memory)), L"abc");
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    // A caret-moved notice is posted to make the frame look at the clipboard again.
    PostMessageW(window, WM_EDITOR_NOTIFY, NOTIFY_CARET_MOVED, 0);
    PumpUntilIdle();
    EXPECT_FALSE(MenuGrayed(IDM_TEHRIR_CHAPLASH));
    EXPECT_TRUE(ButtonEnabled(IDM_TEHRIR_CHAPLASH));
}

// The states are updated at each typed character; whoever changes the
// clipboard, and however, the next character shows it.
TEST_F(FrameTest, PasteFollowsEveryChangeOfTheClipboardAtTheNextTypedCharacter)
{
    // The holder must have started before any change is asked of it; every Do below is asserted
    // too.
    ClipboardHolder holder;
    ASSERT_TRUE(holder.Started());
    // Empties the clipboard as this process and puts one format on it. A byte count of zero leaves
    // it empty, which gives the "own emptied" row.
    auto putOwn = [](UINT format, const void* data, size_t bytes) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        if (bytes) {
            HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
            std::memcpy(GlobalLock(memory), data, bytes);
            GlobalUnlock(memory);
            SetClipboardData(format, memory);
        }
        CloseClipboard();
    };
    const struct {
        const char* change;
        std::function<void()> make;
        bool canPaste;
    } changes[] = {
        {"own text", [&] { putOwn(CF_UNICODETEXT, L"abc", 4 * sizeof(wchar_t)); }, true},
        {"own emptied", [&] { putOwn(0, nullptr, 0); }, false},
        {"own ANSI text only", [&] { putOwn(CF_TEXT, "abc", 4); }, true},
        {"emptied by another program", [&] { ASSERT_TRUE(holder.Do("empty")); }, false},
        {"text of another program", [&] { ASSERT_TRUE(holder.Do("text 1048576")); }, true},
        // Offered is enough: whether its holder gives the text is seen at a paste.
        {"offered, never rendered", [&] { ASSERT_TRUE(holder.Do("unrendered")); }, true},
        {"ANSI text of another program", [&] { ASSERT_TRUE(holder.Do("ansi 100")); }, true},
        {"emptied by another program again", [&] { ASSERT_TRUE(holder.Do("empty")); }, false},
    };
    for (const auto& c : changes) {
        c.make();
        // Sent at once, then pumped, so the frame's recheck and anything it posted have run before
        // the states are read.
        SendMessageW(frame->EditorWindow(), WM_CHAR, L'x', 1);
        PumpUntilIdle();
        // The menu item and the toolbar button must both follow each change; one left stale fails
        // the row.
        EXPECT_EQ(MenuGrayed(IDM_TEHRIR_CHAPLASH), !c.canPaste) << c.change;
        EXPECT_EQ(ButtonEnabled(IDM_TEHRIR_CHAPLASH), c.canPaste) << c.change;
    }
    // The typed characters leave the document modified, so the close asks a question and the
    // driver answers No.
    ModalDialogDriver answer(Click(MESSAGE_BOX_NO));
    EXPECT_EQ(Shutdown(), 0);
}

// While the editor is left alone (no key, no caret move), Paste still follows
// what another program does with the clipboard.
TEST_F(FrameTest, PasteFollowsAnotherProgramsClipboardWithoutAKeyOrCaretMove)
{
    // No Started check here; each Do is asserted instead, so a holder that never started fails at
    // its first command.
    ClipboardHolder holder;
    const struct {
        const char* command;
        bool canPaste;
    } changes[] = {{"text 100", true}, {"empty", false}, {"ansi 100", true}, {"empty", false}};
    for (const auto& c : changes) {
        ASSERT_TRUE(holder.Do(c.command)) << c.command;
        // Only pumping follows each change: no key or caret notice is sent, so the new state can
        // come only from the frame reacting to the clipboard change itself.
        PumpUntilIdle();
        // TB_GETSTATE gives -1 for an id the toolbar does not hold, so the assert first makes sure
        // the button is there.
        const LRESULT state = SendMessageW(frame->Toolbar(), TB_GETSTATE, IDM_TEHRIR_CHAPLASH, 0);
        ASSERT_NE(state, -1);
        EXPECT_EQ((state & TBSTATE_ENABLED) != 0, c.canPaste) << c.command;
        EXPECT_EQ(MenuGrayed(IDM_TEHRIR_CHAPLASH), !c.canPaste) << c.command;
    }
}

// The frame's thread as the test pumps it for `ms`: the longest any one
// peek (which runs the messages sent to it) or dispatch took.
double LongestMessageMs(DWORD ms)
{
    LARGE_INTEGER frequency;
    // Counter ticks per second, used below to turn tick differences into milliseconds.
    QueryPerformanceFrequency(&frequency);
    auto now = [] {
        LARGE_INTEGER t;
        QueryPerformanceCounter(&t);
        return t.QuadPart;
    };
    double longest = 0;
    // Times one step and keeps the largest duration seen so far. The peek and the dispatch are
    // timed apart, so the result is the longest single step, not their sum.
    auto timed = [&](const std::function<BOOL()>& step) {
        const LONGLONG start = now();
        const BOOL result = step();
        // For example, 30,000 ticks at a frequency of 10,000,000 gives 1000 * 30000 / 10000000 =
        // 3.0 ms.
        longest = std::max(longest, 1000.0 * double(now() - start) / double(frequency.QuadPart));
        return result;
    };
    // The end is fixed once from the coarse tick count, so the loop runs for about ms, give or
    // take one tick of that clock.
    for (const DWORD end = GetTickCount() + ms; GetTickCount() < end;) {
        MSG msg;
        // The peek is timed too, because it runs the messages that other threads send to this one.
        // When the queue is empty the loop sleeps 1 ms outside any timed step, so it does not
        // spin.
        if (!timed([&] { return PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); })) {
            Sleep(1);
            continue;
        }
        timed([&] {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            return TRUE;
        });
    }
    return longest;
}

// Another program's text offered for later rendering is never asked for by
// the idle frame: neither a holder that stops answering nor 100 MB made on
// request holds up the frame's messages when the clipboard changes, when the
// clipboard notice comes, or at a typed character. Paste is offered for both;
// a paste whose holder then gives nothing does nothing.
TEST_F(FrameTest, AnotherProgramsTextOfferedForLaterNeverHoldsUpTheFrame)
{
    ClipboardHolder holder;
    ASSERT_TRUE(holder.Started());
    // The document gets text so that the paste in the "unrendered" row has something to leave
    // unchanged.
    Editor().InsertText(L"abc");
    PumpUntilIdle();
    const struct {
        std::string command;
        bool canPaste;
    } holders[] = {{"hung", true}, {"late " + std::to_string(100u << 20), true}, {"unrendered", true}, {"empty", false}};
    for (const auto& h : holders) {
        // The holder changes the clipboard before any timing starts; the first pump then catches
        // the notice that the change brings.
        ASSERT_TRUE(holder.Do(h.command)) << h.command;
        // The notice the change brought, then the notice and a typed
        // character sent, then the caret's notices they posted.
        double longest = LongestMessageMs(300);
        // GetTickCount brackets the two sent messages. SendMessageW returns only after the handler
        // ends, so a handler that asked for the text would show here.
        const DWORD start = GetTickCount();
        SendMessageW(window, WM_CLIPBOARDUPDATE, 0, 0);
        SendMessageW(frame->EditorWindow(), WM_CHAR, L'x', 1);
        // The longest of three measures: the 300 ms pump, the two sends taken together, and the
        // 100 ms pump afterwards. For example, if the sends took 16 ms and the pumps 4 ms at most,
        // longest is 16.
        longest = std::max({longest, double(GetTickCount() - start), LongestMessageMs(100)});
        std::printf("%-12.12s longest message of the frame: %.1f ms\n", h.command.c_str(), longest);
        // The 200 ms limit fails on a holder that hangs, and on 100 MB made on request, if the
        // frame asked for the text while idle.
        EXPECT_LT(longest, 200.0) << h.command;
        EXPECT_EQ(MenuGrayed(IDM_TEHRIR_CHAPLASH), !h.canPaste) << h.command;
        EXPECT_EQ(ButtonEnabled(IDM_TEHRIR_CHAPLASH), h.canPaste) << h.command;
        // The hung holder is told to release before the next row gives it another command.
        if (h.command == "hung") {
            ASSERT_TRUE(holder.Do("release"));
        }
        if (h.command == "unrendered") {
            // The paste runs against a holder that never renders its text, and the text must come
            // out as it was before.
            const std::wstring before = Editor().Text();
            Command(IDM_TEHRIR_CHAPLASH);
            EXPECT_EQ(Editor().Text(), before);
        }
    }
    // The inserted and typed text leave the document modified, so the close asks and the driver
    // answers No.
    ModalDialogDriver answer(Click(MESSAGE_BOX_NO));
    EXPECT_EQ(Shutdown(), 0);
}

TEST_F(FrameTest, DirectionButtonAsksForTheOtherDirection)
{
    const int before = Editor().IsRightToLeft();
    Command(IDM_BASHQA_SOLDINONG);
    // A nonzero direction before gives 0 after the first command, and zero gives 1. The second
    // command must return to the starting value.
    EXPECT_EQ(Editor().IsRightToLeft(), before ? 0 : 1);
    Command(IDM_BASHQA_SOLDINONG);
    EXPECT_EQ(Editor().IsRightToLeft(), before);
}

TEST_F(FrameTest, ArabicScriptLanguageMirrorsFrameAndStatusBar)
{
    Command(IDM_USERLG_UEY);
    // After the UEY command the editor must report UI language 0.
    EXPECT_EQ(Editor().GetUiLanguage(), 0);
    for (HWND w : {window, frame->StatusBar()}) {
        const LONG_PTR ex = GetWindowLongPtrW(w, GWL_EXSTYLE);
        // Both the layout flag and the reading-order flag are set on the frame and on its status
        // bar.
        EXPECT_TRUE(ex & WS_EX_LAYOUTRTL);
        EXPECT_TRUE(ex & WS_EX_RTLREADING);
    }
    // The caption buttons follow the frame's mirroring: 1 here, and 0 after the switch to ULY
    // below.
    EXPECT_EQ(frame->CaptionButtons().IsMirrored(), 1);
    // The first menu-bar title and the IDM_HOJJET_YENGI item take their texts from the UI text
    // keys, not from the resource.
    EXPECT_EQ(MenuTextAt(GetMenu(window), 0), GetUiText(L"BASH_HOJJET"));
    EXPECT_EQ(MenuText(GetMenu(window), IDM_HOJJET_YENGI), GetUiText(L"HOJJET_YENGI"));

    Command(IDM_USERLG_ULY);
    for (HWND w : {window, frame->StatusBar()}) {
        const LONG_PTR ex = GetWindowLongPtrW(w, GWL_EXSTYLE);
        EXPECT_FALSE(ex & WS_EX_LAYOUTRTL);
        EXPECT_TRUE(ex & WS_EX_RTLREADING);  // reading order stays once set
    }
    EXPECT_EQ(frame->CaptionButtons().IsMirrored(), 0);
    // Items without a key keep the resource's texts in every language.
    EXPECT_EQ(MenuText(GetMenu(window), 509), L"Bogha,Fangzheng Hojjiti");
    // The language items show their own names, one of them checked.
    EXPECT_EQ(MenuText(GetMenu(window), IDM_USERLG_UEY), L"ئۇيغۇرچە");
    // Exactly one language item is checked. The loop counts every id from IDM_USERLG_UEY to
    // IDM_USERLG_GERMAN, so those ids are taken as one consecutive range.
    int checked = 0;
    for (UINT id = IDM_USERLG_UEY; id <= IDM_USERLG_GERMAN; ++id) checked += MenuChecked(id) ? 1 : 0;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(MenuChecked(IDM_USERLG_ULY));
}

TEST_F(FrameTest, EnglishLanguageFileGivesTheMenuItsTexts)
{
    // Starting in UEY means the switch to English must also clear the mirroring.
    Command(IDM_USERLG_UEY);
    Command(IDM_USERLG_ENGLISH);
    // After the English command the editor must report UI language 4.
    EXPECT_EQ(Editor().GetUiLanguage(), 4);
    EXPECT_FALSE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    EXPECT_EQ(MenuTextAt(GetMenu(window), 0), GetUiText(L"BASH_HOJJET"));
    // The title must be the looked-up text, not the key shown bare, which is what a missing text
    // would leave.
    EXPECT_NE(MenuTextAt(GetMenu(window), 0), L"BASH_HOJJET");
    // The two submenus take their titles from the UI text too.
    EXPECT_EQ(MenuTextAt(GetSubMenu(GetMenu(window), 1), 15), L"Paste Text from Other Uyghur Systems");
    // Retitling must keep each item a popup; GetSubMenu gives null for a plain item.
    EXPECT_NE(GetSubMenu(GetSubMenu(GetMenu(window), 1), 15), nullptr);
    EXPECT_EQ(MenuTextAt(GetSubMenu(GetMenu(window), 2), 7), L"Convert ULY to Arabic Script");
    EXPECT_NE(GetSubMenu(GetSubMenu(GetMenu(window), 2), 7), nullptr);
    EXPECT_TRUE(MenuChecked(IDM_USERLG_ENGLISH));
    EXPECT_FALSE(MenuChecked(IDM_USERLG_UEY));
}

TEST_F(FrameTest, ALanguageSwitchShowsTheCaretPartsInTheNewLanguageAtOnce)
{
    Command(IDM_USERLG_UEY);
    PumpUntilIdle();
    // The insert part must match the UEY text before the switch, so the comparison after it means
    // something.
    ASSERT_EQ(StatusPart(3), GetUiText(L"MSG_INSERT"));
    const std::wstring arabicInsert = StatusPart(3);
    const std::wstring arabicLineColumn = StatusPart(1);

    // No caret move follows the switch: the parts change with it.
    Command(IDM_USERLG_ENGLISH);
    // The streamed note names the file that the English text comes from.
    EXPECT_EQ(StatusPart(3), L"Insert") << "eng_res.txt beside the test";
    EXPECT_NE(StatusPart(3), arabicInsert);
    wchar_t lineColumn[64];
    wsprintfW(lineColumn, GetUiText(L"MSG_LINE_COL"), 1, 1);
    EXPECT_EQ(StatusPart(1), lineColumn);
    EXPECT_NE(StatusPart(1), arabicLineColumn);
    Command(IDM_USERLG_UEY);
    // Switching back brings back the very insert text shown before.
    EXPECT_EQ(StatusPart(3), arabicInsert);
}

TEST_F(FrameTest, KeyboardChartIsModelessSizedToItsBitmapAndCentred)
{
    Command(IDM_YARDEM_KUNUPKA);
    CDialog* chart = frame->KeyboardChart();
    ASSERT_NE(chart, nullptr);
    const HWND dialog = chart->Window();
    ASSERT_TRUE(IsWindowVisible(dialog));
    RECT client, outer, parent;
    GetClientRect(dialog, &client);
    // The client area must be exactly 438 by 144 pixels, the size of the chart's bitmap.
    EXPECT_EQ(client.right, 438);
    EXPECT_EQ(client.bottom, 144);
    GetWindowRect(dialog, &outer);
    GetWindowRect(window, &parent);
    // The centres must agree within 1 pixel, because halving odd sums with integer division can
    // differ by one.
    EXPECT_NEAR((outer.left + outer.right) / 2, (parent.left + parent.right) / 2, 1);
    EXPECT_NEAR((outer.top + outer.bottom) / 2, (parent.top + parent.bottom) / 2, 1);
    // The chart's caption must be the looked-up MSG_TITLEKUNUPKA text.
    EXPECT_EQ(WindowText(dialog), GetUiText(L"MSG_TITLEKUNUPKA"));

    // A second command brings the same chart forward instead of making another.
    Command(IDM_YARDEM_KUNUPKA);
    // The same pointer comes back, so the second command made no new dialog.
    EXPECT_EQ(frame->KeyboardChart(), chart);

    // The close box ends it; the close notice empties the slot.
    SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    PumpUntilIdle();
    // The window is gone, and the frame's slot must be cleared by the notice that the pump
    // delivered.
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(frame->KeyboardChart(), nullptr);
}

TEST_F(FrameTest, AlphabetChartTakesTheAlphabetBitmap)
{
    Command(IDM_YARDEM_ELIPPE);
    ASSERT_NE(frame->AlphabetChart(), nullptr);
    RECT client;
    GetClientRect(frame->AlphabetChart()->Window(), &client);
    // The alphabet chart's client area must be exactly 483 by 165 pixels.
    EXPECT_EQ(client.right, 483);
    EXPECT_EQ(client.bottom, 165);
    // The chart is destroyed directly rather than by a command, and the pump runs whatever its end
    // posts before the fixture tears down.
    DestroyWindow(frame->AlphabetChart()->Window());
    PumpUntilIdle();
}

TEST_F(FrameTest, AboutBoxEndsWithOkAndItsObjectGoes)
{
    HWND seen = nullptr;
    {
        // The action posts IDOK rather than ending the box itself, so the box ends from its own
        // modal loop.
        ModalDialogDriver answer([&](HWND box) {
            seen = box;
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
        // The modal box runs inside this call, which returns only after the action has ended it.
        SendMessageW(window, WM_COMMAND, IDM_YARDEM_HEQQIDE, 0);
        // The driver must have acted on a box. Its scope ends here, before the checks below.
        EXPECT_TRUE(answer.Acted());
    }
    ASSERT_NE(seen, nullptr);
    PumpUntilIdle();
    // Once the pump has run, the frame has let go of the about box object.
    EXPECT_EQ(frame->AboutBox(), nullptr);
    // A late notice for the same template finds the slot empty.
    SendMessageW(window, WM_DIALOG_CLOSED, ABOUT_BOX_ID, 0);
    // The late notice for the same template must be harmless: the slot stays empty.
    EXPECT_EQ(frame->AboutBox(), nullptr);
}

TEST_F(FrameTest, MenuHelpAndTooltips)
{
    // The low word of wParam carries the item id and the high word the flags, here none. Part 0 of
    // the status bar shows the item's help.
    SendMessageW(window, WM_MENUSELECT, MAKEWPARAM(IDM_HOJJET_YENGI, 0), 0);
    EXPECT_EQ(StatusPart(0), GetUiText(L"MSG_HOJJET_YENGI"));
    // The Latin-script language item has its help under the key the text holds.
    SendMessageW(window, WM_MENUSELECT, MAKEWPARAM(IDM_USERLG_ULY, 0), 0);
    // The ULY item's help comes from the MSG_USERLG_UKY key, and the lookup must succeed rather
    // than show the key bare.
    EXPECT_EQ(StatusPart(0), GetUiText(L"MSG_USERLG_UKY"));
    EXPECT_NE(StatusPart(0), L"MSG_USERLG_UKY");
    // Ids with no help text, 0 among them, bring back ABOUT_LINE in part 0.
    for (UINT noHelp : {0u, 2031u, 510u, 1046u}) {
        SendMessageW(window, WM_MENUSELECT, MAKEWPARAM(noHelp, 0), 0);
        EXPECT_EQ(StatusPart(0), ABOUT_LINE) << noHelp;
    }

    // Builds the request that a toolbar tooltip would send. The frame fills lpszText, and a null
    // result is read as empty text.
    auto tip = [&](UINT id) {
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = frame->Toolbar();
        info.hdr.idFrom = id;
        info.hdr.code = TTN_GETDISPINFOW;
        SendMessageW(window, WM_NOTIFY, TOOLBAR_ID, reinterpret_cast<LPARAM>(&info));
        return std::wstring(info.lpszText ? info.lpszText : L"");
    };
    EXPECT_EQ(tip(IDM_HOJJET_ECHISH), GetUiText(L"MSG_HOJJET_ECHISH"));
    EXPECT_EQ(tip(IDM_BASHQA_SOLDINONG), GetUiText(L"MSG_BASHQA_RTL"));
    EXPECT_EQ(tip(IDM_BASHQA_UEY), GetUiText(L"MSG_BASHQA_UEY"));
    // One typed character and Ctrl+A make a selection, and the tip for IDM_BASHQA_UEY must change
    // to its _SEL text.
    SendMessageW(frame->EditorWindow(), WM_CHAR, L'q', 1);
    TranslateKey(frame->EditorWindow(), 'A', {VK_CONTROL});
    EXPECT_EQ(tip(IDM_BASHQA_UEY), GetUiText(L"MSG_BASHQA_UEY_SEL"));
    // Undo leaves the document modified, so the close that follows asks and is answered No.
    TranslateKey(frame->EditorWindow(), 'Z', {VK_CONTROL});
    ModalDialogDriver answer(Click(MESSAGE_BOX_NO));
    EXPECT_EQ(Shutdown(), 0);
}

TEST_F(FrameTest, WithoutTheSpellingLibraryFindAndSpellCheckAreOff)
{
    ASSERT_EQ(frame->SpellingModule(), nullptr);  // no library beside the test program
    // All three commands are grayed in the menu and disabled on the toolbar.
    for (UINT id : {IDM_TEHRIR_IZDESH, IDM_TEHRIR_IZDESH_DAWAMLASHTURUSH, IDM_BASHQA_IMLA}) {
        EXPECT_TRUE(MenuGrayed(id)) << id;
        EXPECT_FALSE(ButtonEnabled(id)) << id;
    }
    // Ctrl+F does nothing: no dialog comes up, and the frame stays as it was.
    ModalDialogDriver unexpected([](HWND dialog) {
        ADD_FAILURE() << "a dialog came up";
        EndDialog(dialog, IDCANCEL);
    }, 500);
    TranslateKey(frame->EditorWindow(), 'F', {VK_CONTROL});
    // The driver never acted, so Ctrl+F showed nothing.
    EXPECT_FALSE(unexpected.Acted());
    EXPECT_EQ(frame->SpellingModule(), nullptr);
}
