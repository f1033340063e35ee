#include "shell/file_open.h"

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "shell/file_dialog_answer.h"
#include "support/clipboard_text.h"
#include "support/modal_dialog.h"
#include "textcore/ui_text_loader.h"
#include "textcore/ui_text_table.h"

namespace {

constexpr int LABEL_ENCODING = 2002;
constexpr int LIST_ENCODING = 2003;
constexpr int CHECK_BOM = 2004;
constexpr int CHECK_BASIC_CODE = 2005;

bool Shown(HWND strip, int id) { return IsWindowVisible(GetDlgItem(strip, id)) != 0; }

// A path in the temporary folder where no file stands.
std::wstring TemporaryPath(const wchar_t* name)
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + name;
    DeleteFileW(path.c_str());
    return path;
}

std::wstring TemporaryFile(const wchar_t* name)
{
    const std::wstring path = TemporaryPath(name);
    std::ofstream(path.c_str()) << "text";
    return path;
}

// What the test saw in the dialog before it answered.
struct Seen {
    bool stripFound = false;
    int entries = -1;
    int selected = -1;
    std::wstring firstEntry;
    bool listShown = false, labelShown = false, bomShown = false, basicShown = false;
    LRESULT bomChecked = -1, basicChecked = -1;
};

// Chooses entry `choose` of the list (-1: leaves it), clicks the check boxes
// named, types the path and presses the dialog's default button.
void Answer(HWND dialog, Seen& seen, int choose, const std::vector<int>& clicks, const std::wstring& path)
{
    const HWND strip = FileDialogStrip(dialog);
    seen.stripFound = strip != nullptr;
    if (!strip) return;
    const HWND list = GetDlgItem(strip, LIST_ENCODING);
    seen.entries = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    seen.selected = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
    wchar_t text[64] = {};
    SendMessageW(list, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    seen.firstEntry = text;
    seen.listShown = Shown(strip, LIST_ENCODING);
    seen.labelShown = Shown(strip, LABEL_ENCODING);
    seen.bomShown = Shown(strip, CHECK_BOM);
    seen.basicShown = Shown(strip, CHECK_BASIC_CODE);
    seen.bomChecked = SendMessageW(GetDlgItem(strip, CHECK_BOM), BM_GETCHECK, 0, 0);
    seen.basicChecked = SendMessageW(GetDlgItem(strip, CHECK_BASIC_CODE), BM_GETCHECK, 0, 0);
    if (choose >= 0) ChooseFileDialogEncoding(dialog, choose);
    for (int id : clicks) SendMessageW(GetDlgItem(strip, id), BM_CLICK, 0, 0);
    ChooseFileInDialog(dialog, path);
}

TEST(FileOpen, OpenListsTwentyEncodingsAndReturnsTheChosenOne)
{
    const std::wstring path = TemporaryFile(L"velmora_file_open.txt");
    const struct {
        int choose;
        int codePage;
    } cases[] = {{-1, 0}, {5, 1201}, {1, -1}, {11, 51932}, {19, 1257}};
    for (const auto& c : cases) {
        UFileOpen dialog;
        dialog.Setup(1, L"", L"Text(*.txt)|*.txt|All(*.*)|*.*|", 1, 1);
        Seen seen;
        ModalDialogDriver driver([&](HWND d) { Answer(d, seen, c.choose, {}, path); });
        ASSERT_NE(dialog.Run(GetModuleHandleW(nullptr), nullptr, 0), 0) << c.choose;
        EXPECT_TRUE(seen.stripFound);
        EXPECT_EQ(seen.entries, 20);
        EXPECT_EQ(seen.selected, 0);
        EXPECT_EQ(seen.firstEntry, L"System");
        EXPECT_TRUE(seen.listShown && seen.labelShown);
        EXPECT_FALSE(seen.bomShown || seen.basicShown);
        EXPECT_EQ(dialog.GetCodePage(), c.codePage) << c.choose;
        EXPECT_EQ(std::wstring(dialog.GetFileName()), path);
    }
    DeleteFileW(path.c_str());
}

TEST(FileOpen, TheHtmlExportShowsOnlyTheCheckBoxes)
{
    const std::wstring path = TemporaryPath(L"velmora_export.html");
    UFileOpen dialog;
    // The filter lacks its final '|': the dialog still finds its end.
    dialog.Setup(0, L"story.html", L"HTML(*.html)|*.html", 1, 0);
    Seen seen;
    ModalDialogDriver driver([&](HWND d) { Answer(d, seen, -1, {CHECK_BASIC_CODE, CHECK_BOM}, path); });
    ASSERT_NE(dialog.Run(GetModuleHandleW(nullptr), nullptr, 1), 0);
    EXPECT_FALSE(seen.listShown || seen.labelShown);
    EXPECT_TRUE(seen.bomShown && seen.basicShown);
    EXPECT_EQ(seen.bomChecked, BST_UNCHECKED) << "follows the document";
    EXPECT_EQ(seen.basicChecked, BST_CHECKED);
    EXPECT_EQ(dialog.GetBasicCodeOption(), 0);
    EXPECT_EQ(dialog.GetBomOption(), 1);
    EXPECT_EQ(dialog.GetCodePage(), 65001);
    EXPECT_EQ(std::wstring(dialog.GetFileName()), path);
}

TEST(FileOpen, SaveOffersUtf8AndUtf16)
{
    const std::wstring path = TemporaryPath(L"velmora_saved.vmx");
    UFileOpen dialog;
    dialog.Setup(0, L"Namsiz.vmx", L"Velmora(*.vmx)|*.vmx|", 1, 1);
    Seen seen;
    ModalDialogDriver driver([&](HWND d) { Answer(d, seen, 1, {}, path); });
    ASSERT_NE(dialog.Run(GetModuleHandleW(nullptr), nullptr, 0), 0);
    EXPECT_EQ(seen.entries, 2);
    EXPECT_EQ(seen.firstEntry, L"Unicode(UTF-8)");
    EXPECT_EQ(seen.bomChecked, BST_CHECKED);
    EXPECT_EQ(dialog.GetCodePage(), 1200);
    EXPECT_EQ(dialog.GetBomOption(), 1);
    EXPECT_EQ(dialog.GetBasicCodeOption(), 1);
    EXPECT_EQ(std::wstring(dialog.GetFileName()), path);
}

TEST(FileOpen, TheNameBoxTakesNoMoreThanAPathHolds)
{
    for (int open : {1, 0}) {
        UFileOpen dialog;
        dialog.Setup(open, L"", L"All(*.*)|*.*|", 1, 0);
        int kept = -1;
        ModalDialogDriver driver([&](HWND d) {
            const HWND edit = FileDialogNameEdit(d);
            // Typed, as a user would: 300 characters would crash Wine's dialog.
            for (int i = 0; i < 300; ++i) SendMessageW(edit, WM_CHAR, L'a' + i % 26, 1);
            kept = GetWindowTextLengthW(edit);
            PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(dialog.Run(GetModuleHandleW(nullptr), nullptr, 0), 0);
        EXPECT_EQ(kept, MAX_PATH - 1) << (open ? "open" : "save");
    }
}

// The label of the encoding list, 2002, holds its text on one line in every
// UI language: a static breaks a text too wide for it at a blank, and shows
// only its first line.
TEST(FileOpen, TheEncodingLabelShowsWholeInEveryUiLanguage)
{
    wchar_t folder[MAX_PATH];
    GetModuleFileNameW(nullptr, folder, MAX_PATH);
    *wcsrchr(folder, L'\\') = 0;
    wchar_t* text = nullptr;
    for (int language = UILANG_UEY; language <= UILANG_GERMAN; ++language) {
        SCOPED_TRACE(language);
        const wchar_t* file = UiTextFileName(language);
        const std::wstring path = file ? std::wstring(folder) + L"\\" + file : std::wstring();
        ASSERT_GT(LoadUiText(GetModuleHandleW(nullptr), language, file ? path.c_str() : nullptr, text), 0);
        std::wstring label;
        RECT client{}, needed{};
        UFileOpen dialog;
        dialog.Setup(1, L"", L"All(*.*)|*.*|", 1, 0);
        ModalDialogDriver driver([&](HWND d) {
            const HWND control = GetDlgItem(FileDialogStrip(d), LABEL_ENCODING);
            wchar_t shown[64] = {};
            GetWindowTextW(control, shown, 64);
            label = shown;
            GetClientRect(control, &client);
            needed = client;
            const HDC dc = GetDC(control);
            const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
            DrawTextW(dc, shown, -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
            SelectObject(dc, old);
            ReleaseDC(control, dc);
            PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
        });
        dialog.Run(GetModuleHandleW(nullptr), nullptr, 0);
        EXPECT_EQ(label, GetUiText(L"MSG_UFILEOPEN_CODELBL"));
        EXPECT_LE(needed.bottom, client.bottom) << "the label breaks into a second, hidden line";
        EXPECT_LE(needed.right, client.right);
    }
    uiTextTable.count = 0;
    delete[] text;
}

// Names of letters, punctuation and marks: first those that killed the
// dialog, in which Wine's edit control draws the mark after ',' or '#' as a
// run of its own in the face the prefix falls back to for Arabic, then random
// ones. No character the file system refuses or the dialog takes for a
// pattern ('?', '*').
std::vector<std::wstring> NamesToEnter()
{
    std::vector<std::wstring> names = {L"\u0645,\u064B", L"\u0628#\u064E", L"\u0628#\u0657", L"\u0626#\u0652"};
    const std::wstring kinds[] = {
        L"\u0626\u0627\u06D5\u0628\u067E\u062A\u062C\u0686\u062E\u062F\u0631\u0632\u0698\u0633\u0634\u063A\u0641"
        L"\u0642\u0643\u06AF\u06AD\u0644\u0645\u0646\u06BE\u0648\u06C7\u06C6\u06C8\u06CB\u06D0\u0649\u064A"
        L"Abqz\u00C9",
        L",#.-_()!;'&+=[]{}@$%^~ \u060C\u061B\u061F",
        L"\u064B\u064C\u064D\u064E\u064F\u0650\u0651\u0652\u0654\u0657\u0670",
    };
    std::mt19937 random(1217);
    while (names.size() < 64) {
        std::wstring name;
        const size_t length = 1 + random() % 8;
        while (name.size() < length) {
            const std::wstring& kind = kinds[random() % 3];
            name += kind[random() % kind.size()];
        }
        // The file system drops blanks and dots at the end of a name.
        if (name.front() == L' ' || name.back() == L' ' || name.back() == L'.') continue;
        names.push_back(name);
    }
    return names;
}

std::string Hex(const std::wstring& text)
{
    std::string hex;
    for (wchar_t c : text) {
        char unit[8];
        snprintf(unit, sizeof unit, "%04X ", static_cast<unsigned>(c));
        hex += unit;
    }
    return hex;
}

// Notes a read or write fault as it is raised. The driver's actions run in a
// timer callback, and DispatchMessage swallows a fault in one: the test
// would see only the dialog's text missing, and the dialog would go on with
// the fault's locks held.
class FaultWatch {
public:
    FaultWatch() : handler(AddVectoredExceptionHandler(1, Note)) { address = nullptr; }
    ~FaultWatch() { RemoveVectoredExceptionHandler(handler); }
    FaultWatch(const FaultWatch&) = delete;
    FaultWatch& operator=(const FaultWatch&) = delete;
    // Where the last fault was raised, or null.
    static void* Address() { return address; }

private:
    static LONG CALLBACK Note(EXCEPTION_POINTERS* info)
    {
        if (info->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
            address = info->ExceptionRecord->ExceptionAddress;
        return EXCEPTION_CONTINUE_SEARCH;
    }
    static inline void* volatile address = nullptr;
    PVOID handler;
};

std::wstring WindowText(HWND window)
{
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
    return text;
}

// Pastes the name and types a key after it, then types the name letter by
// letter, drawing the box after each step as the user would see it; returns
// what the box held after each way in.
std::vector<std::wstring> EnterName(HWND edit, const std::wstring& name)
{
    std::vector<std::wstring> held;
    PutClipboardText(name);
    SendMessageW(edit, WM_PASTE, 0, 0);
    UpdateWindow(edit);
    SendMessageW(edit, WM_CHAR, L'x', 1);
    UpdateWindow(edit);
    SendMessageW(edit, WM_CHAR, VK_BACK, 1);
    UpdateWindow(edit);
    held.push_back(WindowText(edit));
    SetWindowTextW(edit, L"");
    for (wchar_t c : name) {
        SendMessageW(edit, WM_CHAR, c, 1);
        UpdateWindow(edit);
    }
    held.push_back(WindowText(edit));
    return held;
}

TEST(FileOpen, NamesOfLettersPunctuationAndMarksComeBackAsEntered)
{
    // In the tests' prefix the dialog draws in Wine's Tahoma, whose mark lookups fault on some of these names.
    if (!std::getenv("VELMORA_PROGRAM_PREFIX")) GTEST_SKIP() << "run in the program's prefix (program_prefix_checks.sh)";
    wchar_t temporary[MAX_PATH];
    GetTempPathW(MAX_PATH, temporary);
    const std::wstring folder = std::wstring(temporary) + L"velmora_names\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    wchar_t before[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, before);
    for (const std::wstring& name : NamesToEnter()) {
        const std::wstring path = folder + name;
        for (int open : {1, 0}) {
            SCOPED_TRACE(testing::Message() << (open ? "open " : "save ") << Hex(name));
            // The open dialog wants the file to be there, the save dialog would ask before replacing it.
            if (open) std::ofstream(path.c_str()) << "text"; else DeleteFileW(path.c_str());
            SetCurrentDirectoryW(folder.c_str());
            UFileOpen dialog;
            dialog.Setup(open, L"", L"All(*.*)|*.*|", 1, 0);
            std::vector<std::wstring> held;
            ModalDialogDriver driver([&](HWND d) {
                held = EnterName(FileDialogNameEdit(d), name);
                PostMessageW(GetDlgItem(d, IDOK), BM_CLICK, 0, 0);
            });
            FaultWatch faults;
            const int chosenFile = dialog.Run(GetModuleHandleW(nullptr), nullptr, 0);
            ASSERT_EQ(FaultWatch::Address(), nullptr) << "a fault while the dialog drew the name";
            ASSERT_NE(chosenFile, 0);
            EXPECT_EQ(held, std::vector<std::wstring>(2, name));
            const std::wstring chosen = dialog.GetFileName();
            const size_t slash = chosen.rfind(L'\\');
            EXPECT_EQ(chosen.substr(slash + 1), name);
            EXPECT_EQ(lstrcmpiW(chosen.substr(0, slash + 1).c_str(), folder.c_str()), 0) << chosen;
        }
        DeleteFileW(path.c_str());
    }
    SetCurrentDirectoryW(before);
    RemoveDirectoryW(folder.c_str());
}

TEST(FileOpen, ACancelledDialogReturnsZero)
{
    UFileOpen dialog;
    dialog.Setup(1, L"", L"All(*.*)|*.*|", 1, 1);
    ModalDialogDriver driver([](HWND d) { PostMessageW(d, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(dialog.Run(GetModuleHandleW(nullptr), nullptr, 0), 0);
    EXPECT_TRUE(driver.Acted());
}

}  // namespace
