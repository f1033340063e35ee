#include "editor/io/clipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../model/editor_fixture.h"
#include "editor/io/new_instance.h"
#include "support/clipboard_holder.h"
#include "support/message_box_answers.h"
#include "textcore/ui_text_table.h"

namespace {

const wchar_t SB = 0x008D;

// Puts raw data of one format on the clipboard, as another program would.
void PutRaw(UINT format, const void* data, size_t bytes)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), data, bytes);
    GlobalUnlock(memory);
    ASSERT_TRUE(SetClipboardData(format, memory));
    CloseClipboard();
}

void PutUnicode(const std::wstring& text) { PutRaw(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t)); }

std::wstring ReadRawUnicode()
{
    std::wstring text;
    if (!OpenClipboard(nullptr)) return text;
    if (HGLOBAL data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void EmptyTheClipboard()
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
}

std::wstring TakeClipboardText()
{
    wchar_t* text = GetClipboardText();
    std::wstring result = text ? text : L"<null>";
    delete[] text;
    return result;
}

TEST(Clipboard, WritesCrAsCrLfAndReadsEveryLineEndAsCr)
{
    SetClipboardText(L"a\rb\r\rc", nullptr);
    EXPECT_EQ(ReadRawUnicode(), L"a\r\nb\r\n\r\nc");
    EXPECT_EQ(TakeClipboardText(), L"a\rb\r\rc");

    PutUnicode(L"x\ny\r\nz\r");
    EXPECT_EQ(TakeClipboardText(), L"x\ry\rz\r");
}

TEST(Clipboard, TheEditorWindowOwnsWhatItWrites)
{
    HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner);
    SetClipboardText(L"owned", owner);
    EXPECT_EQ(GetClipboardOwner(), owner);
    DestroyWindow(owner);
}

TEST(Clipboard, ReadsAnsiTextWhenThereIsNoUnicodeText)
{
    const char ansi[] = "plain\r\ntext";
    PutRaw(CF_TEXT, ansi, sizeof(ansi));
    // Windows synthesises CF_UNICODETEXT from CF_TEXT; either road gives the same text.
    EXPECT_EQ(IsClipboardEmpty(), 0);
    EXPECT_EQ(TakeClipboardText(), L"plain\rtext");
}

TEST(Clipboard, EmptyClipboardGivesNothingToPaste)
{
    EmptyTheClipboard();
    EXPECT_EQ(IsClipboardEmpty(), 1);
    EXPECT_EQ(GetClipboardText(), nullptr);
}

TEST(Clipboard, ThePasteAnswerFollowsEveryChangeOfTheClipboard)
{
    const char ansi[] = "ansi";
    const struct {
        const char* change;
        std::function<void()> make;
        int empty;
    } changes[] = {
        {"text", [] { PutUnicode(L"text"); }, 0},
        {"emptied", [] { EmptyTheClipboard(); }, 1},
        {"ANSI text only", [&] { PutRaw(CF_TEXT, ansi, sizeof(ansi)); }, 0},
        {"emptied again", [] { EmptyTheClipboard(); }, 1},
        {"an empty text", [] { PutUnicode(L""); }, 0},  // still a text to paste
        {"written by the program", [] { SetClipboardText(L"own", nullptr); }, 0},
        {"emptied once more", [] { EmptyTheClipboard(); }, 1},
    };
    for (const auto& c : changes) {
        c.make();
        EXPECT_EQ(IsClipboardEmpty(), c.empty) << c.change;
        EXPECT_EQ(IsClipboardEmpty(), c.empty) << c.change << ", asked again";
    }
}

double MedianMilliseconds(const std::function<void()>& body)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    for (int i = 0; i < 31; ++i) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        body();
        QueryPerformanceCounter(&end);
        times.push_back(1000.0 * double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Under Wine GetClipboardData copies the whole text out of the program that
// holds it, or waits on that program when the text was offered for later,
// and the frame asks at every change and every caret move. Whatever the
// holder does, the answer costs no more than a query of the clipboard's
// formats: under 0.1 ms, or a few such queries on a machine too busy for that.
TEST(ClipboardHeldByAnotherProgram, IsClipboardEmptyFollowsEveryChangeAtTheCostOfAFormatQuery)
{
    ClipboardHolder holder;
    ASSERT_TRUE(holder.Started());
    const std::string large = std::to_string(100u << 20);
    const struct {
        std::string command;
        int empty;
    } changes[] = {
        {"text " + large, 0},
        {"empty", 1},
        {"ansi 1000", 0},
        {"text 2", 0},           // an empty text is still a text to paste
        {"unrendered", 0},       // offered: whether its holder gives it is seen at a paste
        {"late " + large, 0},    // made by its holder only when it is asked for
        {"hung", 0},             // a holder that would never answer the request
        {"empty", 1},
    };
    for (const auto& c : changes) {
        ASSERT_TRUE(holder.Do(c.command)) << c.command;
        EXPECT_EQ(IsClipboardEmpty(), c.empty) << c.command;
        int wrongAnswers = 0;
        const double asked = MedianMilliseconds([&] { wrongAnswers += IsClipboardEmpty() != c.empty; });
        EXPECT_EQ(wrongAnswers, 0) << c.command;
        const double formatQuery = MedianMilliseconds([] { IsClipboardFormatAvailable(CF_UNICODETEXT); });
        std::printf("%-16.16s IsClipboardEmpty %.4f ms, IsClipboardFormatAvailable %.4f ms\n", c.command.c_str(),
                    asked, formatQuery);
        EXPECT_LT(asked, std::max(0.1, 3 * formatQuery)) << c.command;
        if (c.command == "hung") {
            ASSERT_TRUE(holder.Do("release"));
        }
    }
}

// While another program holds the clipboard open its text is still offered;
// a paste at that moment finds nothing to read and does nothing, and the
// text can be read once the clipboard is closed.
TEST(ClipboardHeldByAnotherProgram, WhileItHoldsTheClipboardOpenTheTextIsOfferedAndReadAfterwards)
{
    ClipboardHolder holder;
    ASSERT_TRUE(holder.Started());
    ASSERT_TRUE(holder.Do("text 100"));
    ASSERT_TRUE(holder.Do("open"));
    EXPECT_EQ(IsClipboardEmpty(), 0);
    EXPECT_EQ(TakeClipboardText(), L"<null>");
    ASSERT_TRUE(holder.Do("close"));
    EXPECT_EQ(TakeClipboardText().size(), 49u);
    ASSERT_TRUE(holder.Do("empty"));
}

// A text offered for later is asked of its holder only when it is read: a
// holder that refuses the first request gives nothing that time, and the
// text at the next.
TEST(ClipboardHeldByAnotherProgram, ATextRefusedOnceIsReadAtTheNextRequest)
{
    ClipboardHolder holder;
    ASSERT_TRUE(holder.Do("hesitant 100"));
    EXPECT_EQ(IsClipboardEmpty(), 0);
    EXPECT_EQ(TakeClipboardText(), L"<null>");
    EXPECT_EQ(TakeClipboardText().size(), 49u);
    ASSERT_TRUE(holder.Do("empty"));
}

TEST(Clipboard, TextEndsAtItsFirstNulAndNeverReadsPastTheBlock)
{
    const wchar_t withNul[] = {L'a', L'b', 0, L'c', L'd'};
    PutRaw(CF_UNICODETEXT, withNul, sizeof(withNul));
    EXPECT_EQ(TakeClipboardText(), L"ab");
    // A block with no terminator is read no further than its size (the
    // system may terminate it in place of the last character).
    const wchar_t unterminated[] = {L'x', L'y', L'z', L'w'};
    PutRaw(CF_UNICODETEXT, unterminated, sizeof(unterminated));
    const std::wstring got = TakeClipboardText();
    EXPECT_EQ(got.substr(0, 3), L"xyz");
    EXPECT_LE(got.size(), 4u);
}

TEST(Paste, StoresTextAsLoadingDoes)
{
    const struct { std::wstring clip, stored; } cases[] = {
        {L"\uFE91\uFE8E", L"\u0628\u0627"},           // shaped b, a
        {L"\uFEFB", L"\u0644\u0627"},                 // lam-alef
        {L"\u0628\u0640\u0627", L"\u0628\u0627"},     // tatweel left out
        {L"\uFBEA\uFBF7", L"\u0626\u0627\u0626\u06D0"},  // hamza ligatures split
        {L"one\r\ntwo", L"one\rtwo"},
    };
    for (const auto& c : cases) {
        EditorFixture f;
        f.Load(L"");
        PutUnicode(c.clip);
        f.editor.Paste();
        EXPECT_EQ(f.Text(), c.stored);
        f.ExpectConsistent();
    }
}

// The message box this thread shows: its text (control 1040).
BOOL CALLBACK ReadShownText(HWND window, LPARAM text)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (lstrcmpW(className, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    wchar_t shown[512] = {};
    GetDlgItemTextW(window, 1040, shown, 512);
    *reinterpret_cast<std::wstring*>(text) = shown;
    return FALSE;
}

// U+008D is the editor's own soft break: pasted, it stays one (a line break
// that is never saved, as when a file holds it), and the user is told so.
TEST(Paste, TellsThatAPastedU008DIsASoftBreak)
{
    const struct {
        std::wstring clip, stored;
        bool told;
    } cases[] = {
        {L"a\u008Db", L"a\u008Db", true},
        {L"\u008D\u008D", L"\u008D\u008D", true},
        {L"\uFE91\uFE8E\u008D", L"\u0628\u0627\u008D", true},
        {L"a\r\nb\u0085c", L"a\rb\u0085c", false},  // U+0085 is no soft break
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clip.size() << " characters, told " << c.told);
        EditorFixture f;
        f.Load(L"");
        PutUnicode(c.clip);
        std::vector<std::wstring> messages;
        {
            MessageBoxAnswers answers({}, [&] {
                std::wstring text;
                EnumThreadWindows(GetCurrentThreadId(), ReadShownText, reinterpret_cast<LPARAM>(&text));
                messages.push_back(text);
            });
            f.editor.Paste();
        }
        EXPECT_EQ(f.Text(), c.stored);
        f.ExpectConsistent();
        EXPECT_EQ(messages, c.told ? std::vector<std::wstring>{GetUiText(L"MSG_CHAPLASH_YUMSHAQ_QATAR")}
                                   : std::vector<std::wstring>{});
    }
}

TEST(Paste, ReplacesTheSelectionAsOneRecord)
{
    EditorFixture f;
    f.Load(L"abcdef");
    f.editor.SetSelection(1, 4);
    PutUnicode(L"XY\r\nZ");
    f.editor.Paste();
    EXPECT_EQ(f.Text(), L"aXY\rZef");
    EXPECT_EQ(f.editor.LineCount(), 1u);
    f.editor.Undo();
    EXPECT_EQ(f.Text(), L"abcdef");
    EXPECT_FALSE(f.editor.CanUndo());
}

TEST(Paste, WithAnEmptyClipboardDoesNothing)
{
    EditorFixture f;
    f.Load(L"abc", 1);
    EmptyTheClipboard();
    f.editor.Paste();
    EXPECT_EQ(f.Text(), L"abc");
    EXPECT_FALSE(f.editor.CanUndo());
}

TEST(Copy, LeavesSoftBreaksOutAndWritesCrLf)
{
    EditorFixture f;
    f.Load(std::wstring(L"ab") + SB + L"cd\ref");
    f.editor.SetSelection(0, 8);
    f.editor.CopySelection();
    EXPECT_EQ(ReadRawUnicode(), L"abcd\r\nef");
    EXPECT_EQ(f.Text(), std::wstring(L"ab") + SB + L"cd\ref") << "copy changes nothing";
    EXPECT_FALSE(f.editor.CanUndo());
}

TEST(Cut, CopiesThenDeletesWithUndo)
{
    EditorFixture f;
    f.Load(L"one two", 0);
    f.editor.Cut();
    EXPECT_EQ(f.Text(), L"one two") << "no selection: nothing happens";
    f.editor.SetSelection(3, 7);
    f.editor.Cut();
    EXPECT_EQ(f.Text(), L"one");
    EXPECT_EQ(ReadRawUnicode(), L" two");
    f.editor.Undo();
    EXPECT_EQ(f.Text(), L"one two");
}

std::wstring launchedCommandLine;
void RecordLaunch(wchar_t* commandLine) { launchedCommandLine = commandLine; }

TEST(NewInstance, StartsTheProgramWithItsQuotedPathAndTheClipboardFlag)
{
    EditorFixture f;
    SetInstanceLauncher(RecordLaunch);
    launchedCommandLine.clear();
    EXPECT_EQ(f.editor.OpenInNewInstance(), 1);
    SetInstanceLauncher(nullptr);

    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    EXPECT_EQ(launchedCommandLine, L"\"" + std::wstring(self) + L"\" -clipboard");
}

}  // namespace
