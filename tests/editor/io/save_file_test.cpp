#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "document_file_fixture.h"
#include "editor/view/gdi_guards.h"
#include "editor/io/safe_file_writer.h"
#include "support/message_box_answers.h"

namespace {

using SaveFile = DocumentFileTest;

const wchar_t SB = 0x008D;

TEST_F(SaveFile, WritesCrLfAndLeavesOutSoftBreaksInBothEncodings)
{
    const std::wstring path = PathOf(L"wrapped.vmx");
    ASSERT_TRUE(editor->SetPath(path.c_str()));
    ASSERT_TRUE(editor->SetText((std::wstring(L"ab") + SB + L"c\r\x0627" + SB + L"\r").c_str()));

    ASSERT_EQ(editor->SaveFile(), 0);
    EXPECT_EQ(ReadFileBytes(path), Bytes("ab" "c\x0D\x0A\xD8\xA7\x0D\x0A"));

    editor->SetSaveEncoding(1200);
    editor->SetWriteBom(1);
    ASSERT_EQ(editor->SaveFile(), 0);
    EXPECT_EQ(ReadFileBytes(path), Bytes("\xFF\xFE\x61\x00\x62\x00\x63\x00\x0D\x00\x0A\x00\x27\x06\x0D\x00\x0A\x00"));

    editor->SetSaveEncoding(65001);
    ASSERT_EQ(editor->SaveFile(), 0);
    EXPECT_EQ(ReadFileBytes(path), Bytes("\xEF\xBB\xBF" "abc\x0D\x0A\xD8\xA7\x0D\x0A"));
}

// The encoders write a block at a time: every length of UTF-8 sequence at
// its edges, pairs (also parted by a soft break), lone halves, and a text
// long enough to cross the blocks.
TEST_F(SaveFile, EncodesEveryKindOfUnitAtItsEdges)
{
    const struct {
        std::wstring text;
        std::string utf8;
    } cases[] = {
        {L"\x007F\x0080\x07FF\x0800\xFFFF", Bytes("\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF")},
        {L"a\xD83D\xDE00" L"b", Bytes("a\xF0\x9F\x98\x80" "b")},
        {std::wstring(L"\xD83D") + SB + L"\xDE00", Bytes("\xF0\x9F\x98\x80")},
        {L"\xDE00x\xD83D", Bytes("\xEF\xBF\xBDx\xEF\xBF\xBD")},
        {L"\r\r", Bytes("\r\n\r\n")},
    };
    const std::wstring path = PathOf(L"units.vmx");
    ASSERT_TRUE(editor->SetPath(path.c_str()));
    for (const auto& c : cases) {
        ASSERT_TRUE(editor->SetText(c.text.c_str()));
        editor->SetSaveEncoding(65001);
        ASSERT_EQ(editor->SaveFile(), 0);
        EXPECT_EQ(ReadFileBytes(path), c.utf8) << c.utf8.size();
        editor->SetSaveEncoding(1200);
        ASSERT_EQ(editor->SaveFile(), 0);
        std::string utf16;
        for (wchar_t unit : c.text) {
            if (unit == SB) continue;
            utf16 += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
            if (unit == L'\r') utf16 += Bytes("\n\0");
        }
        EXPECT_EQ(ReadFileBytes(path), utf16) << c.utf8.size();
    }
    // Past several blocks, with a pair at every block's edge somewhere.
    std::wstring longText;
    std::string longUtf8;
    for (int i = 0; i < 200000; ++i) {
        longText += i % 7 ? L"\x0627 " : L"\xD83D\xDE00\r";
        longUtf8 += i % 7 ? Bytes("\xD8\xA7 ") : Bytes("\xF0\x9F\x98\x80\r\n");
    }
    ASSERT_TRUE(editor->SetText(longText.c_str()));
    editor->SetSaveEncoding(65001);
    ASSERT_EQ(editor->SaveFile(), 0);
    EXPECT_TRUE(ReadFileBytes(path) == longUtf8);
}

TEST_F(SaveFile, WritesPresentationFormsOnlyWhenAsked)
{
    const std::wstring path = PathOf(L"shaped.vmx");
    ASSERT_TRUE(editor->SetPath(path.c_str()));
    // lam alef, then b a: the ligature, then initial beh and final alef.
    ASSERT_TRUE(editor->SetText(L"\x0644\x0627 \x0628\x0627"));
    ASSERT_EQ(editor->SaveFile(), 0);
    EXPECT_EQ(ReadFileBytes(path), Bytes("\xD9\x84\xD8\xA7\x20\xD8\xA8\xD8\xA7"));

    editor->SetBasicCodeOnly(0);
    ASSERT_EQ(editor->SaveFile(), 0);
    EXPECT_EQ(ReadFileBytes(path), Bytes("\xEF\xBB\xBB\x20\xEF\xBA\x91\xEF\xBA\x8E"));
    EXPECT_EQ(Text(), L"\x0644\x0627 \x0628\x0627") << "the document keeps its base letters";
}

// The window's soft breaks do not reach the file, and they do not part the
// letters either: a word wrapped inside itself is saved joined, whatever the
// window's width was.
TEST_F(SaveFile, PresentationFormsJoinAcrossSoftBreaks)
{
    const struct {
        std::wstring text;
        std::wstring saved;
    } cases[] = {
        {std::wstring(L"\x0628") + SB + L"\x0628", L"\xFE91\xFE90"},         // beh beh
        {std::wstring(L"\x0644") + SB + L"\x0627", L"\xFEFB"},               // lam alef: one ligature
        {std::wstring(L"\x0628") + SB + SB + L"\x0627 \x0628", L"\xFE91\xFE8E \xFE8F"},
    };
    const std::wstring path = PathOf(L"wrapped-shaped.vmx");
    ASSERT_TRUE(editor->SetPath(path.c_str()));
    editor->SetBasicCodeOnly(0);
    editor->SetSaveEncoding(1200);
    for (const auto& c : cases) {
        ASSERT_TRUE(editor->SetText(c.text.c_str()));
        ASSERT_EQ(editor->SaveFile(), 0);
        std::string expected;
        for (wchar_t unit : c.saved) expected += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        EXPECT_EQ(ReadFileBytes(path), expected) << c.saved.size();
    }
}

// A text whose first bytes a reader would strip as a byte-order mark is
// written after a real one, in every save option, and reopens as it was
// typed; any other text is written as it is, with a mark only when asked.
TEST_F(SaveFile, ATextThatStartsLikeAMarkReopensAsWritten)
{
    const struct {
        const char* name;
        std::wstring text;
        std::string utf8;  // the text's own bytes, soft breaks left out
        bool utf8NeedsMark, utf16NeedsMark;
    } cases[] = {
        {"U+FEFF first", L"\xFEFF" L"ab", Bytes("\xEF\xBB\xBF" "ab"), true, true},
        {"U+FEFF alone", L"\xFEFF", Bytes("\xEF\xBB\xBF"), true, true},
        {"two U+FEFF", L"\xFEFF\xFEFF" L"\x0628", Bytes("\xEF\xBB\xBF\xEF\xBB\xBF\xD8\xA8"), true, true},
        {"U+FEFF after a soft break", std::wstring(1, SB) + L"\xFEFF" L"a", Bytes("\xEF\xBB\xBF" "a"), true, true},
        {"U+FFFE first", L"\xFFFE" L"a", Bytes("\xEF\xBF\xBE" "a"), false, true},
        {"units whose bytes are EF BB BF", L"\xBBEF\x00BF", Bytes("\xEB\xAF\xAF\xC2\xBF"), false, true},
        {"U+FEFF inside", L"a\xFEFF" L"b", Bytes("a\xEF\xBB\xBF" "b"), false, false},
        {"Uyghur letters", L"\x0628\x0627", Bytes("\xD8\xA8\xD8\xA7"), false, false},
    };
    const struct {
        int codePage, writeBom;
    } options[] = {{65001, 0}, {65001, 1}, {1200, 0}, {1200, 1}};
    const std::wstring path = PathOf(L"marked.txt");
    for (const auto& c : cases) {
        for (const auto& o : options) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << o.codePage << (o.writeBom ? " with" : " without")
                                            << " a mark");
            std::wstring written;
            for (wchar_t unit : c.text)
                if (unit != SB) written += unit;
            std::string expected;
            const bool utf8 = o.codePage == 65001;
            if (utf8) {
                expected = (o.writeBom || c.utf8NeedsMark ? Bytes("\xEF\xBB\xBF") : "") + c.utf8;
            } else {
                if (o.writeBom || c.utf16NeedsMark) expected = Bytes("\xFF\xFE");
                for (wchar_t unit : written) expected += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
            }

            // A file read as something else may refuse to open, or be saved
            // over only after a question: each message is a failure here.
            MessageBoxAnswers answers({});
            ASSERT_TRUE(editor->SetPath(path.c_str()));
            ASSERT_TRUE(editor->SetText(L""));
            editor->InsertText(c.text.c_str());
            ASSERT_EQ(Text(), c.text);
            editor->SetSaveEncoding(o.codePage);
            editor->SetWriteBom(o.writeBom);
            ASSERT_EQ(editor->SaveFile(), 0);
            EXPECT_EQ(ReadFileBytes(path), expected);

            Load(path, 0);
            EXPECT_EQ(Text(), written);
            EXPECT_EQ(editor->GetReadShortfall(), READ_WHOLE);
            EXPECT_EQ(answers.Asked(), 0);
        }
    }
}

TEST_F(SaveFile, ClearsModifiedAndReplacesTheFileWithoutLeavingATemporaryOne)
{
    const std::wstring path = WriteBytes(L"old.txt", "old content that is longer");
    Load(path, 0);
    editor->InsertText(L"new ");
    ASSERT_EQ(editor->IsModified(), 1);
    ASSERT_EQ(editor->SaveFile(), 0);
    EXPECT_EQ(editor->IsModified(), 0);
    EXPECT_EQ(ReadFileBytes(path), "new old content that is longer");
    EXPECT_EQ(FolderNames(), std::vector<std::wstring>{L"old.txt"});
}

BOOL CALLBACK ReadShownBox(HWND window, LPARAM found)
{
    wchar_t text[512] = {};
    GetClassNameW(window, text, 16);
    if (lstrcmpW(text, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    auto& message = *reinterpret_cast<ShownMessage*>(found);
    GetWindowTextW(window, text, 512);
    message.caption = text;
    GetDlgItemTextW(window, 1040, text, 512);
    message.text = text;
    return FALSE;
}

// The box this thread shows: its caption and message.
ShownMessage ShownBox()
{
    ShownMessage shown;
    EnumThreadWindows(GetCurrentThreadId(), ReadShownBox, reinterpret_cast<LPARAM>(&shown));
    return shown;
}

// A file whose text a zero byte ended, with more after it, is not written
// over without a question: No keeps it as it is, Yes writes the text, and a
// save under another name asks nothing.
TEST_F(SaveFile, OverAFileOpenedOnlyUpToAZeroAsksFirst)
{
    const std::string bytes = Bytes("the part before\0 and the rest after a zero byte in the file");
    const std::wstring path = WriteBytes(L"cut.txt", bytes);
    Load(path, 0);
    ASSERT_EQ(Text(), L"the part before");
    ASSERT_EQ(editor->GetReadShortfall(), READ_UP_TO_A_ZERO);

    {
        ShownMessage asked;
        MessageBoxAnswers answers({MessageBoxAnswers::NO}, [&] { asked = ShownBox(); });
        EXPECT_EQ(editor->SaveFile(), -1);
        EXPECT_EQ(answers.Asked(), 1) << "no failure message after the answer";
        EXPECT_EQ(asked.caption, L"MSG_CAPTION");  // no UI text is loaded here: the box shows the keys
        EXPECT_EQ(asked.text, L"MSG_QISQARTIP_SAQLASH");
        EXPECT_EQ(ReadFileBytes(path), bytes);
        EXPECT_EQ(editor->GetReadShortfall(), READ_UP_TO_A_ZERO);
    }
    {
        const std::wstring other = PathOf(L"other.txt");
        ASSERT_TRUE(editor->SetPath(other.c_str()));
        MessageBoxAnswers answers({});
        EXPECT_EQ(editor->SaveFile(), 0);
        EXPECT_EQ(answers.Asked(), 0);
        EXPECT_EQ(ReadFileBytes(other), "the part before");
        EXPECT_EQ(ReadFileBytes(path), bytes);
    }
    {
        // Named again, in other letter cases: the same file.
        std::wstring upper = path;
        CharUpperW(&upper[0]);
        ASSERT_TRUE(editor->SetPath(upper.c_str()));
        MessageBoxAnswers answers({MessageBoxAnswers::YES});
        EXPECT_EQ(editor->SaveFile(), 0);
        EXPECT_EQ(answers.Asked(), 1);
        EXPECT_EQ(ReadFileBytes(path), "the part before");
        EXPECT_EQ(editor->GetReadShortfall(), READ_WHOLE);
        EXPECT_EQ(editor->SaveFile(), 0);
        EXPECT_EQ(answers.Asked(), 1) << "the file now holds the text: no second question";
    }
    Load(WriteBytes(L"cut.txt", bytes), 0);
    ASSERT_EQ(editor->GetReadShortfall(), READ_UP_TO_A_ZERO);
    editor->NewDocument();
    EXPECT_EQ(editor->GetReadShortfall(), READ_WHOLE);
}

// The question knows the file, not the name it is saved by: every other
// name of the file that was read asks as well, and no other file does.
TEST_F(SaveFile, TheQuestionComesForEveryNameOfTheFileThatWasRead)
{
    const std::string bytes = Bytes("the part before\0 and the rest after a zero byte in the file");
    const std::wstring path = WriteBytes(L"cut.txt", bytes);
    ASSERT_TRUE(CreateDirectoryW(PathOf(L"sub").c_str(), nullptr));
    const std::wstring link = PathOf(L"cut-link.txt");
    ASSERT_TRUE(CreateHardLinkW(link.c_str(), path.c_str(), nullptr));
    std::wstring forward = path;
    for (wchar_t& c : forward)
        if (c == L'\\') c = L'/';
    wchar_t previous[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryW(MAX_PATH, previous), 0u);
    ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));

    const struct {
        const char* name;
        std::wstring opened, saved;
        bool asked;
    } cases[] = {
        {"opened by a relative name, saved by the full one", L"cut.txt", path, true},
        {"saved by a relative name", path, L"cut.txt", true},
        {"saved through a folder and ..", path, PathOf(L"sub\\..\\cut.txt"), true},
        {"saved with forward slashes", path, forward, true},
        {"saved by a hard link's name", path, link, true},
        {"opened by the hard link, saved by the first name", link, path, true},
        {"saved as another file", path, PathOf(L"another.txt"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.opened, 0);
        ASSERT_EQ(editor->GetReadShortfall(), READ_UP_TO_A_ZERO);
        ASSERT_TRUE(editor->SetPath(c.saved.c_str()));
        MessageBoxAnswers answers({MessageBoxAnswers::NO});
        EXPECT_EQ(editor->SaveFile(), c.asked ? -1 : 0);
        EXPECT_EQ(answers.Asked(), c.asked ? 1 : 0);
        EXPECT_EQ(ReadFileBytes(path), bytes);
    }
    EXPECT_EQ(ReadFileBytes(PathOf(L"another.txt")), "the part before");
    SetCurrentDirectoryW(previous);
}

TEST_F(SaveFile, AnUntitledDocumentIsNotWritten)
{
    editor->SetText(L"text");
    EXPECT_EQ(editor->SaveFile(), -1);
    EXPECT_TRUE(FolderNames().empty());
}

TEST_F(SaveFile, AFailedReplaceKeepsWhatIsOnDiskAndTheModifiedFlag)
{
    // A folder stands where the file should go: the temporary file is written
    // in full, but it cannot take the folder's place.
    const std::wstring target = PathOf(L"taken");
    ASSERT_TRUE(CreateDirectoryW(target.c_str(), nullptr));
    WriteBytes(L"taken\\inside.txt", "inside");
    ASSERT_TRUE(editor->SetPath(target.c_str()));
    editor->SetText(L"");
    editor->InsertText(L"unsaved work");
    int result = 0;
    EXPECT_EQ(CaptionOfTheMessage([&] { result = editor->SaveFile(); }), L"MSG_CAPTION");
    EXPECT_EQ(result, -1);
    EXPECT_EQ(editor->IsModified(), 1);
    EXPECT_EQ(ReadFileBytes(PathOf(L"taken\\inside.txt")), "inside");
    EXPECT_EQ(FolderNames(), std::vector<std::wstring>{L"taken"}) << "the temporary file is gone";
}

TEST_F(SaveFile, AMissingFolderIsAFailureWithAMessage)
{
    ASSERT_TRUE(editor->SetPath(PathOf(L"no such folder\\doc.vmx").c_str()));
    editor->SetText(L"text");
    int result = 0;
    EXPECT_EQ(CaptionOfTheMessage([&] { result = editor->SaveFile(); }), L"MSG_CAPTION");
    EXPECT_EQ(result, -1);
}

// A file marked read-only is not written, even where it could be opened for
// writing (under Wine a process running as root can): the message says why,
// and the document stays modified, to be saved under another name.
TEST_F(SaveFile, OverAReadOnlyFileRefusesWithAMessage)
{
    const std::wstring path = WriteBytes(L"read-only.txt", "old text\r\n");
    Load(path, 0);
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    editor->InsertText(L"new ");
    int result = 0;
    const ShownMessage shown = MessageShownBy([&] { result = editor->SaveFile(); });
    EXPECT_EQ(shown.caption, L"MSG_CAPTION");
    EXPECT_EQ(shown.text, L"MSG_OQUSHQILA");
    EXPECT_EQ(result, -1);
    EXPECT_EQ(editor->IsModified(), 1);
    EXPECT_EQ(ReadFileBytes(path), "old text\r\n");
    EXPECT_NE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY, 0u) << "the file is still read-only";
    EXPECT_EQ(FolderNames(), std::vector<std::wstring>{L"read-only.txt"}) << "no temporary file is left";

    const std::wstring other = PathOf(L"other.txt");
    ASSERT_TRUE(editor->SetPath(other.c_str()));
    EXPECT_EQ(editor->SaveFile(), 0);
    EXPECT_EQ(ReadFileBytes(other), "new old text\r\n");
}

struct FileIdentity {
    DWORD volume = 0, indexHigh = 0, indexLow = 0, links = 0;
};

FileIdentity IdentityOf(const std::wstring& path)
{
    FileIdentity identity;
    const FileHandle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, 0, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (file.IsOpen() && GetFileInformationByHandle(file, &info))
        identity = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow, info.nNumberOfLinks};
    return identity;
}

// A save writes into the file itself, so a second name of it (a hard link)
// shows the new text too, a longer one and a shorter one alike.
TEST_F(SaveFile, WritesTheFileItselfSoItsOtherNameShowsTheNewText)
{
    const std::wstring path = WriteBytes(L"linked.txt", "old text\r\n");
    const std::wstring other = PathOf(L"other name.txt");
    ASSERT_TRUE(CreateHardLinkW(other.c_str(), path.c_str(), nullptr));
    Load(path, 0);
    editor->InsertText(L"new ");
    ASSERT_EQ(editor->SaveFile(), 0);
    EXPECT_EQ(ReadFileBytes(other), "new old text\r\n");
    editor->SetText(L"short");
    ASSERT_EQ(editor->SaveFile(), 0);
    EXPECT_EQ(ReadFileBytes(other), "short");

    const FileIdentity file = IdentityOf(path), second = IdentityOf(other);
    EXPECT_EQ(file.links, 2u);
    EXPECT_TRUE(file.volume == second.volume && file.indexHigh == second.indexHigh && file.indexLow == second.indexLow)
        << "both names still lead to one file";
    EXPECT_EQ(FolderNames().size(), 2u) << "no temporary file is left";
}

// A folder that the disk checks script prepared and named in `variable`,
// with a separator at the end; empty outside those checks.
std::wstring FolderFromEnvironment(const char* variable)
{
    const char* value = std::getenv(variable);
    if (!value) return L"";
    const std::string narrow(value);
    return std::wstring(narrow.begin(), narrow.end()) + L"\\";
}

// The disk checks script made these files on the Linux side with permissions
// and links that only it can see, and checks them with stat after this save:
// the private ones keep their modes, the symbolic link stays a link.
TEST_F(SaveFile, OverFilesWithPermissionsAndLinksWritesTheFileTheyName)
{
    const std::wstring dir = FolderFromEnvironment("VELMORA_LINKS_FOLDER");
    if (dir.empty()) GTEST_SKIP() << "run by the disk checks, which make the files on the Linux side";
    const struct {
        const wchar_t* opened;
        const wchar_t* holdingTheText;
    } cases[] = {
        {L"private.txt", L"private.txt"},        // mode 600
        {L"group.txt", L"group.txt"},            // mode 640
        {L"link.txt", L"pointed.txt"},           // link.txt -> pointed.txt
    };
    for (const auto& c : cases) {
        Load(dir + c.opened, 0);
        ASSERT_EQ(Text(), L"old text\r") << c.opened;
        editor->InsertText(L"new ");
        EXPECT_EQ(editor->SaveFile(), 0) << c.opened;
        EXPECT_EQ(ReadFileBytes(dir + c.holdingTheText), "new old text\r\n") << c.opened;
    }
    EXPECT_EQ(NamesIn(dir).size(), 4u) << "no temporary file is left";
}

// The message of a save that failed: what became of the file (and the copy
// that holds the text, when there is one), the reason, and that Save As follows.
std::wstring FailureMessage(const std::wstring& reasonKey, const std::wstring& keptCopy = L"")
{
    std::wstring text = keptCopy.empty() ? L"MSG_SAQLIYALMIDI" : L"MSG_CHALA_YEZILDI\r\n" + keptCopy;
    if (!reasonKey.empty()) text += L"\r\n" + reasonKey;
    return text + L"\r\nMSG_BASHQA_NAMDA_SAQLANG";
}

// Makes `path` a file of `length` bytes whose disk blocks are not there yet
// (a sparse file): `start` at its beginning, holes after it. Writing over the
// holes needs room on the disk that writing over real bytes does not.
void MakeSparseFile(const std::wstring& path, const std::string& start, LONGLONG length)
{
    const FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file.IsOpen());
    DWORD written = 0;
    if (!start.empty()) {
        ASSERT_TRUE(WriteFile(file, start.data(), static_cast<DWORD>(start.size()), &written, nullptr));
    }
    LARGE_INTEGER end;
    end.QuadPart = length;
    ASSERT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file));
}

ULONGLONG FreeBytesOn(const std::wstring& dir)
{
    ULARGE_INTEGER free = {};
    GetDiskFreeSpaceExW(dir.c_str(), &free, nullptr, nullptr);
    return free.QuadPart;
}

// The disk checks script mounts a small file system (256 KB) and names it in
// VELMORA_FULL_FOLDER. A save that runs out of room there, while it makes the
// copy of the text or while it makes the file longer, leaves the file as it
// was: the same file, byte for byte, by both its names, and no copy beside it.
TEST_F(SaveFile, ASaveThatRunsOutOfSpaceKeepsTheOriginalByteForByte)
{
    const std::wstring full = FolderFromEnvironment("VELMORA_FULL_FOLDER");
    if (full.empty()) GTEST_SKIP() << "run by the disk checks, which provide a small file system";
    const struct {
        const char* name;
        size_t characters;  // of the text put before the old one
    } cases[] = {
        {"the disk fills while the copy is made", 400000},      // 800 KB of alef: no copy fits
        {"the disk fills while the file grows", 80000},         // the copy fits (160 KB), the growth does not
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring dir = full + L"grow\\";
        ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
        const std::wstring path = dir + L"original.vmx", link = dir + L"other name.vmx";
        const std::string original = Bytes("\xEF\xBB\xBF") + std::string(1000, 'o') + "\x0D\x0A";
        {
            std::ofstream out(path.c_str(), std::ios::binary);
            out.write(original.data(), static_cast<std::streamsize>(original.size()));
        }
        ASSERT_TRUE(CreateHardLinkW(link.c_str(), path.c_str(), nullptr));
        Load(path, 0);
        editor->GoToOffset(0);
        editor->InsertText(std::wstring(c.characters, L'\x0627').c_str());
        int result = 0;
        const ShownMessage shown = MessageShownBy([&] { result = editor->SaveFile(); });
        EXPECT_EQ(shown.text, FailureMessage(L"MSG_DISKA_TOLDI"));
        EXPECT_EQ(result, -1);
        EXPECT_EQ(editor->WantsAnotherName(), 1);
        EXPECT_EQ(editor->IsModified(), 1);
        EXPECT_EQ(ReadFileBytes(path), original);
        EXPECT_EQ(ReadFileBytes(link), original) << "both names still lead to the one file";
        EXPECT_EQ(NamesIn(dir).size(), 2u) << "no copy is left";
        // Put back as it was, its time too: a save that fits asks nothing.
        ASSERT_TRUE(editor->SetText(L"short"));
        MessageBoxAnswers none({});
        EXPECT_EQ(editor->SaveFile(), 0);
        EXPECT_EQ(none.Asked(), 0);
        EXPECT_EQ(ReadFileBytes(link), Bytes("\xEF\xBB\xBF") + "short");
        RemoveFolder(dir);
    }
}

// On the small file system a sparse file of 240 KB takes one block. The copy
// of a 200 KB text fits, but writing it over the file's holes needs as much
// again, so the writes over the file fail part way: the copy beside it, named
// after it, keeps the whole text, and the message names it.
TEST_F(SaveFile, AWriteOverTheFileThatFailsPartWayKeepsTheWholeTextBesideIt)
{
    const std::wstring full = FolderFromEnvironment("VELMORA_FULL_FOLDER");
    if (full.empty()) GTEST_SKIP() << "run by the disk checks, which provide a small file system";
    const std::wstring dir = full + L"over\\";
    ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
    const std::wstring path = dir + L"original.txt";
    MakeSparseFile(path, "old text\r\n", 240 << 10);
    ASSERT_TRUE(editor->SetPath(path.c_str()));
    ASSERT_TRUE(editor->SetText(std::wstring(200000, L'x').c_str()));
    int result = 0;
    const ShownMessage shown = MessageShownBy([&] { result = editor->SaveFile(); });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(ReadFileBytes(path).substr(0, 3), "xxx") << "the file was written part way";
    const std::wstring kept = path + L".vmx-save-1";
    EXPECT_EQ(ReadFileBytes(kept), std::string(200000, 'x'));
    EXPECT_EQ(shown.caption, L"MSG_CAPTION");
    EXPECT_EQ(shown.text, FailureMessage(L"MSG_DISKA_TOLDI", kept));
    EXPECT_EQ(NamesIn(dir).size(), 2u);
    RemoveFolder(dir);
}

// The copy takes all the room there is, and the file is holes only: the
// first write over it fails, before a byte of it changed. That is a save that
// failed, not a file written part way, and no copy stays.
TEST_F(SaveFile, WhenTheFirstWriteOverTheFileFailsItIsUntouchedAndSaidToBe)
{
    const std::wstring full = FolderFromEnvironment("VELMORA_FULL_FOLDER");
    if (full.empty()) GTEST_SKIP() << "run by the disk checks, which provide a small file system";
    const std::wstring dir = full + L"first\\";
    ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
    const std::wstring path = dir + L"holes.txt";
    MakeSparseFile(path, "", 400 << 10);
    const ULONGLONG room = FreeBytesOn(dir);
    ASSERT_GT(room, 0u);
    ASSERT_TRUE(editor->SetPath(path.c_str()));
    ASSERT_TRUE(editor->SetText(std::wstring(static_cast<size_t>(room), L'x').c_str()));
    int result = 0;
    const ShownMessage shown = MessageShownBy([&] { result = editor->SaveFile(); });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(shown.text, FailureMessage(L"MSG_DISKA_TOLDI"));
    EXPECT_EQ(ReadFileBytes(path), std::string(400 << 10, '\0'));
    EXPECT_EQ(NamesIn(dir), std::vector<std::wstring>{L"holes.txt"});
    RemoveFolder(dir);
}

// The disk checks script runs this as a user who is not root, in a folder
// (VELMORA_CLOSED_FOLDER) that the user may not write (mode 555), holding a
// file the user may write and one only root may. The user's file is saved
// through a copy in the user's temporary folder; the others fail and say why.
TEST_F(SaveFile, InAFolderTheUserMayNotWriteAFileTheUserMayWriteIsSaved)
{
    const std::wstring dir = FolderFromEnvironment("VELMORA_CLOSED_FOLDER");
    if (dir.empty()) GTEST_SKIP() << "run by the disk checks as a user who is not root";
    const std::wstring mine = dir + L"mine.txt";
    Load(mine, 0);
    ASSERT_EQ(Text(), L"old text\r");
    editor->InsertText(L"new ");
    EXPECT_EQ(editor->SaveFile(), 0);
    EXPECT_EQ(ReadFileBytes(mine), "new old text\r\n");
    EXPECT_EQ(editor->IsModified(), 0);
    wchar_t temporary[MAX_PATH];
    GetTempPathW(MAX_PATH, temporary);
    EXPECT_FALSE(FileExists(std::wstring(temporary) + L"mine.txt.vmx-save-1")) << "the copy is gone";

    const struct {
        const wchar_t* name;
        const char* held;  // the file as it stays, null for none
    } refused[] = {{L"theirs.txt", "root's text\r\n"}, {L"new.txt", nullptr}};
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        ASSERT_TRUE(editor->SetPath((dir + c.name).c_str()));
        int result = 0;
        const ShownMessage shown = MessageShownBy([&] { result = editor->SaveFile(); });
        EXPECT_EQ(result, -1);
        EXPECT_EQ(shown.text, FailureMessage(L"MSG_RUXSET_YOQ"));
        if (c.held)
            EXPECT_EQ(ReadFileBytes(dir + c.name), c.held);
        else
            EXPECT_FALSE(FileExists(dir + c.name));
    }
    EXPECT_EQ(NamesIn(dir).size(), 2u);
}

// The copy of the text is made new under the file's own name with
// ".vmx-save-N": names that are taken are never opened, whatever they hold.
// With every one of them taken beside an existing file, the copy goes to the
// user's temporary folder; a new file, which takes the copy's place, cannot
// be saved then, and says so.
TEST_F(SaveFile, TheCopyNeverOpensAFileThatIsThereAlready)
{
    const struct {
        const char* name;
        int taken;
        bool existing, saved;
    } cases[] = {
        {"the first names taken", 3, true, true},
        {"every name taken beside an existing file", CSafeFileWriter::COPY_NAMES, true, true},
        {"every name taken beside a new file", CSafeFileWriter::COPY_NAMES, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor->NewDocument();  // a document of its own, not the one saved by the case before
        const std::wstring path = PathOf(L"doc.txt");
        DeleteFileW(path.c_str());
        if (c.existing) WriteBytes(L"doc.txt", "old text\r\n");
        for (int i = 1; i <= c.taken; ++i)
            WriteBytes(L"doc.txt.vmx-save-" + std::to_wstring(i), "someone's file " + std::to_string(i));
        ASSERT_TRUE(editor->SetPath(path.c_str()));
        ASSERT_TRUE(editor->SetText(L"new text"));
        int result = c.saved ? editor->SaveFile() : 0;
        if (!c.saved) {
            const ShownMessage shown = MessageShownBy([&] { result = editor->SaveFile(); });
            EXPECT_EQ(shown.text, FailureMessage(L""));
        }
        EXPECT_EQ(result, c.saved ? 0 : -1);
        EXPECT_EQ(ReadFileBytes(path), c.saved ? "new text" : c.existing ? "old text\r\n" : "");
        EXPECT_EQ(FileExists(path), c.existing || c.saved);
        for (int i = 1; i <= c.taken; ++i)
            ASSERT_EQ(ReadFileBytes(PathOf(L"doc.txt.vmx-save-" + std::to_wstring(i))),
                      "someone's file " + std::to_string(i));
        EXPECT_EQ(FolderNames().size(), static_cast<size_t>(c.taken) + (c.existing || c.saved ? 1 : 0))
            << "no copy is left";
        wchar_t temporary[MAX_PATH];
        GetTempPathW(MAX_PATH, temporary);
        EXPECT_FALSE(FileExists(std::wstring(temporary) + L"doc.txt.vmx-save-1"));
        for (const std::wstring& name : FolderNames()) DeleteFileW(PathOf(name).c_str());
    }
}

// Another program holds the file open and shares no writing: the save fails
// before the file is touched and says the file is in use.
TEST_F(SaveFile, AFileInUseByAnotherProgramIsLeftAsItWasAndSaidToBeInUse)
{
    const std::wstring path = WriteBytes(L"held.txt", "old text\r\n");
    Load(path, 0);
    editor->InsertText(L"new ");
    const FileHandle held(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held.IsOpen());
    int result = 0;
    const ShownMessage shown = MessageShownBy([&] { result = editor->SaveFile(); });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(shown.text, FailureMessage(L"MSG_ISHLITILIWATIDU"));
    EXPECT_EQ(ReadFileBytes(path), "old text\r\n");
    EXPECT_EQ(FolderNames(), std::vector<std::wstring>{L"held.txt"});
}

// What another program may do to the file between the load and the Save.
enum class Meanwhile { NOTHING, LONGER, SAME_LENGTH, REPLACED, SAVED_BY_ANOTHER_EDITOR };

// A Save over a file that another program wrote since it was read (or saved)
// here asks first, naming the file: No writes nothing and keeps the document
// as it is, Yes writes. A file nobody touched is saved without a question,
// also after a save of this editor's own.
TEST_F(SaveFile, OverAFileWrittenSinceItWasReadAsksFirst)
{
    const struct {
        const char* name;
        Meanwhile meanwhile;
        const char* onDisk;  // the other program's text, which No keeps
    } cases[] = {
        {"nobody touched it", Meanwhile::NOTHING, "old text\r\n"},
        {"another program made it longer", Meanwhile::LONGER, "my edit old text\r\nand theirs\r\n"},
        {"another program wrote as many bytes", Meanwhile::SAME_LENGTH, "MY EDIT OLD TEXT\r\n"},
        {"another program put a new file in its place", Meanwhile::REPLACED, "their file\r\n"},
        {"another editor saved its edit", Meanwhile::SAVED_BY_ANOTHER_EDITOR, "their edit my edit old text\r\n"},
    };
    for (const auto& c : cases) {
        for (int answer : {MessageBoxAnswers::NO, MessageBoxAnswers::YES}) {
            SCOPED_TRACE(std::string(c.name) + (answer == MessageBoxAnswers::YES ? ", Yes" : ", No"));
            const std::wstring path = WriteBytes(L"shared.txt", "old text\r\n");
            Load(path, 0);
            editor->InsertText(L"my edit ");
            ASSERT_EQ(editor->SaveFile(), 0) << "saved once: the question knows the file as this save left it";
            editor->InsertText(L"more ");
            switch (c.meanwhile) {
            case Meanwhile::NOTHING: break;
            case Meanwhile::LONGER:
            case Meanwhile::SAME_LENGTH: {
                const FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                  0, nullptr));
                DWORD written = 0;
                ASSERT_TRUE(WriteFile(file, c.onDisk, static_cast<DWORD>(strlen(c.onDisk)), &written, nullptr));
                ASSERT_TRUE(SetEndOfFile(file));
                // The same length written within the clock's step: its time alone tells.
                FILETIME now;
                GetSystemTimeAsFileTime(&now);
                ULARGE_INTEGER time;
                time.LowPart = now.dwLowDateTime;
                time.HighPart = now.dwHighDateTime;
                time.QuadPart += 20000000;
                const FILETIME later = {time.LowPart, time.HighPart};
                ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &later));
                break;
            }
            case Meanwhile::REPLACED:
                ASSERT_TRUE(DeleteFileW(path.c_str()));
                WriteBytes(L"shared.txt", c.onDisk);
                break;
            case Meanwhile::SAVED_BY_ANOTHER_EDITOR: {
                CUTextWindow other(GetModuleHandleW(nullptr), parent);
                ASSERT_TRUE(other.SetPath(path.c_str()));
                other.LoadFile(0);
                other.GoToOffset(0);
                other.InsertText(L"their edit ");
                // It read the file after this editor's save: its own save asks nothing.
                ASSERT_EQ(other.SaveFile(), 0);
                ASSERT_EQ(ReadFileBytes(path), c.onDisk);
                break;
            }
            }
            const std::string theirs = ReadFileBytes(path);
            std::wstring asked;
            MessageBoxAnswers answers({answer}, [&] { asked = ShownBox().text; });
            const int result = editor->SaveFile();
            if (c.meanwhile == Meanwhile::NOTHING) {
                EXPECT_EQ(answers.Asked(), 0);
                EXPECT_EQ(result, 0);
                EXPECT_EQ(ReadFileBytes(path), "my edit more old text\r\n");
                break;
            }
            EXPECT_EQ(answers.Asked(), 1) << "one question, no failure message after it";
            EXPECT_EQ(asked, path + L"\r\nMSG_OZGERTILGEN");
            if (answer == MessageBoxAnswers::NO) {
                EXPECT_EQ(result, -1);
                EXPECT_EQ(editor->WantsAnotherName(), 0) << "No stops the save";
                EXPECT_EQ(ReadFileBytes(path), theirs);
                EXPECT_EQ(editor->IsModified(), 1);
                EXPECT_EQ(Text(), L"my edit more old text\r");
            } else {
                EXPECT_EQ(result, 0);
                EXPECT_EQ(ReadFileBytes(path), "my edit more old text\r\n");
                EXPECT_EQ(editor->IsModified(), 0);
                MessageBoxAnswers none({});
                EXPECT_EQ(editor->SaveFile(), 0);
                EXPECT_EQ(none.Asked(), 0) << "the file is as this save left it";
            }
        }
    }
}

}  // namespace
