// Files dropped on the frame or the editor while a dialog or message box of
// the program is up open nothing: a Save As would write the dropped file's
// text under the name it proposed, and the find and spelling windows would go
// on in another document. Real drops (a DROPFILES block) reach both windows
// from inside each dialog's own loop; the files on disk are read afterwards.
#include <windows.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "shell/dialog_sequence.h"
#include "shell/dropped_files.h"
#include "shell/file_bytes.h"
#include "shell/file_dialog_answer.h"
#include "shell/frame_fixture.h"
#include "support/program_build_folder.h"
#include "speller/speller_resources.h"

namespace {

std::wstring TestFolder()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"velmora_drops\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

std::wstring Write(const wchar_t* name, const std::string& bytes)
{
    const std::wstring path = TestFolder() + name;
    std::ofstream(path.c_str(), std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

// "qxchzh alma": the first word is in no dictionary, so a spell check stops at it.
const char A_TEXT[] = "\xD9\x82\xD8\xAE\xDA\x86\xDA\x98 alma";
const wchar_t A_WIDE[] = L"\u0642\u062E\u0686\u0698 alma";
const char B_TEXT[] = "dropped";

// The frame as the program runs it, with the spelling library beside it:
// the test programs' folder has none of its own, so the real one is put
// there for the test (the shell tests run alone) and taken away after.
class DroppedFilesTest : public FrameTest {
protected:
    void SetUp() override
    {
        planted = ProgramBuildFolder() + L"tests\\Lexorin.Dll";
        ASSERT_TRUE(CopyFileW((ProgramBuildFolder() + L"Lexorin.Dll").c_str(), planted.c_str(), FALSE))
            << "Lexorin.Dll beside Velmora.exe";
        FrameTest::SetUp();
        ASSERT_NE(frame->SpellingModule(), nullptr);
        b = Write(L"b.txt", B_TEXT);
        OpenA();
        ASSERT_EQ(std::wstring(Editor().GetPath()), a);
    }

    // Each dialog meets a.txt as it was first written.
    void OpenA()
    {
        a = Write(L"a.txt", A_TEXT);
        DropOn(window, a);
    }

    void TearDown() override
    {
        FrameTest::TearDown();
        if (!planted.empty()) DeleteFileW(planted.c_str());
    }

    void DropOn(HWND target, const std::wstring& path)
    {
        SendMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(path)), 0);
        PumpUntilIdle();
    }

    // Posted, so that the dialog's own loop hands them on, before whatever
    // the action posts after them.
    ModalDialogDriver::Action DropBThen(ModalDialogDriver::Action then)
    {
        return [this, then](HWND dialog) {
            PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(b)), 0);
            PostMessageW(frame->EditorWindow(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(b)), 0);
            then(dialog);
        };
    }

    void ExpectDocumentA(const char* dialog)
    {
        EXPECT_EQ(std::wstring(Editor().GetPath()), a) << dialog;
        EXPECT_EQ(std::wstring(Editor().Text()), A_WIDE) << dialog;
        EXPECT_EQ(ReadBytes(a).find(B_TEXT), std::string::npos) << dialog;
        EXPECT_NE(ReadBytes(a).find(A_TEXT), std::string::npos) << dialog;
        EXPECT_EQ(ReadBytes(b), B_TEXT) << dialog;
    }

    std::wstring planted, a, b;
};

// The spelling library's suggestion window, shown.
BOOL CALLBACK FindSuggestions(HWND window, LPARAM found)
{
    if (!IsWindowVisible(window) || !GetDlgItem(window, IDC_SPELL_STOP)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

ModalDialogDriver::Action PostCommand(WPARAM id)
{
    return [id](HWND dialog) { PostMessageW(dialog, WM_COMMAND, id, 0); };
}

ModalDialogDriver::Action PostClose()
{
    return [](HWND dialog) { PostMessageW(dialog, WM_CLOSE, 0, 0); };
}

TEST_F(DroppedFilesTest, ADropWhileADialogIsUpOpensNothing)
{
    const struct {
        const char* dialog;
        UINT command;
        std::vector<ModalDialogDriver::Action> answers;
    } modal[] = {
        // The fault as users met it: Save As proposes a.txt, b is dropped,
        // Save and Yes to "already exists".
        {"save as", IDM_HOJJET_BSAQLASH,
         {DropBThen([this](HWND dialog) { ChooseFileInDialog(dialog, a); }), PostCommand(IDYES)}},
        {"open", IDM_HOJJET_ECHISH, {DropBThen(PostCommand(IDCANCEL))}},
        // The question before a whole-document conversion, asked of an unmodified document too.
        {"message box", IDM_BASHQA_UKYGEAYLAN, {DropBThen(Click(MESSAGE_BOX_CANCEL))}},
        {"font dialog", IDM_BASHQA_XETNUSXISI, {DropBThen(PostClose())}},
        {"about box", IDM_YARDEM_HEQQIDE, {DropBThen(PostCommand(IDOK))}},
        {"find dialog", IDM_TEHRIR_IZDESH, {DropBThen(PostCommand(IDCANCEL))}},
    };
    for (const auto& c : modal) {
        OpenA();
        DialogSequence sequence(c.answers);
        SendMessageW(window, WM_COMMAND, c.command, 0);
        PumpUntilIdle();
        EXPECT_EQ(sequence.Answered(), c.answers.size()) << c.dialog;
        EXPECT_EQ(sequence.Unexpected(), 0u) << c.dialog;
        ExpectDocumentA(c.dialog);
    }

    // Windows shown beside the frame, which keeps taking input meanwhile.
    const struct {
        const char* dialog;
        UINT command;
        std::function<HWND()> shown;
        std::function<void(HWND)> close;
    } beside[] = {
        {"keyboard chart", IDM_YARDEM_KUNUPKA, [&] { return frame->KeyboardChart()->Window(); },
         [](HWND chart) { SendMessageW(chart, WM_COMMAND, IDCANCEL, 0); }},
        {"alphabet chart", IDM_YARDEM_ELIPPE, [&] { return frame->AlphabetChart()->Window(); },
         [](HWND chart) { SendMessageW(chart, WM_COMMAND, IDCANCEL, 0); }},
        {"spelling suggestions", IDM_BASHQA_IMLA,
         [] {
             HWND found = nullptr;
             EnumThreadWindows(GetCurrentThreadId(), FindSuggestions, reinterpret_cast<LPARAM>(&found));
             return found;
         },
         [](HWND suggestions) {
             // Stop ends the check with its closing notice.
             DialogSequence notice({Click(MESSAGE_BOX_OK)});
             SendMessageW(GetDlgItem(suggestions, IDC_SPELL_STOP), BM_CLICK, 0, 0);
             PumpUntilIdle();
         }},
    };
    for (const auto& c : beside) {
        OpenA();
        SendMessageW(window, WM_COMMAND, c.command, 0);
        PumpUntilIdle();
        const HWND shown = c.shown();
        ASSERT_TRUE(shown && IsWindowVisible(shown)) << c.dialog;
        {
            // Any question asked meanwhile is one too many, and is closed.
            DialogSequence none({});
            DropOn(window, b);
            DropOn(frame->EditorWindow(), b);
            ExpectDocumentA(c.dialog);
            EXPECT_EQ(none.Unexpected(), 0u) << c.dialog;
        }
        c.close(shown);
        PumpUntilIdle();
        EXPECT_FALSE(IsWindow(shown) && IsWindowVisible(shown)) << c.dialog;
    }

    // With every dialog closed a drop opens its file again.
    DropOn(frame->EditorWindow(), b);
    EXPECT_EQ(std::wstring(Editor().GetPath()), b);
    EXPECT_EQ(std::wstring(Editor().Text()), L"dropped");
}

}  // namespace
