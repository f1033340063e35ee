#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "document_file_fixture.h"
#include "support/legacy_documents.h"
#include "support/linux_process.h"
#include "support/message_box_answers.h"
#include "textcore/legacy_codes.h"

namespace {

using ReloadFile = DocumentFileTest;

bool IsLegacy(int encoding) { return encoding == CP_BOGHDA || encoding == CP_WEIFANG_DOS || encoding == CP_WEIFANG_WIN; }

// The bytes Save writes for a stored text: UTF-8 with CR LF line ends.
std::string SavedUtf8(const std::wstring& stored)
{
    std::wstring text;
    for (wchar_t c : stored) text += c == L'\r' ? std::wstring(L"\r\n") : std::wstring(1, c);
    std::string bytes(3 * text.size(), '\0');
    bytes.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                         &bytes[0], static_cast<int>(bytes.size()), nullptr, nullptr)));
    return bytes;
}

// A detected legacy document is named for the file a Save writes beside the
// legacy one; reading it again must read the legacy file, in any code, and
// back again, without ever naming the legacy file for a save in a legacy code.
TEST_F(ReloadFile, ADetectedLegacyFileReadsAgainInEveryOtherCodeAndBack)
{
    const struct {
        const char* name;
        const std::string& bytes;
        int detected;
        const std::wstring& text;
        int others[2];
    } files[] = {
        {"Boghda", BOGHDA, CP_BOGHDA, BOGHDA_TEXT, {CP_WEIFANG_DOS, CP_WEIFANG_WIN}},
        {"Weifang DOS", WEIFANG_DOS, CP_WEIFANG_DOS, WEIFANG_DOS_TEXT, {CP_BOGHDA, CP_WEIFANG_WIN}},
        {"Weifang Windows", WEIFANG_WIN, CP_WEIFANG_WIN, WEIFANG_WIN_TEXT, {CP_BOGHDA, CP_WEIFANG_DOS}},
    };
    // None of this has anything to tell; a box would be closed and counted.
    const MessageBoxAnswers unasked({});
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::wstring path = WriteBytes(std::wstring(f.name, f.name + strlen(f.name)) + L".txt", f.bytes);
        // Legacy to legacy, to UTF-8, back to legacy, to a code page, back to its own code.
        const int reloads[] = {f.others[0], 65001, f.others[1], 1252, f.detected};

        // What each code makes of the file, read straight from it.
        std::map<int, std::wstring> readAs;
        for (int code : reloads) {
            Load(path, code);
            readAs[code] = Text();
            EXPECT_FALSE(readAs[code].empty()) << code;
        }
        EXPECT_EQ(readAs[f.detected], f.text);

        Load(path, 0);
        ASSERT_EQ(std::wstring(editor->GetPath()), path + L".vmx");
        ASSERT_EQ(Text(), f.text);
        for (int code : reloads) {
            SCOPED_TRACE(code);
            EXPECT_EQ(editor->ReloadFile(code), 0);
            EXPECT_EQ(Text(), readAs[code]);
            EXPECT_EQ(std::wstring(editor->GetPath()), path + (IsLegacy(code) ? L".vmx" : L""));
            EXPECT_EQ(editor->IsModified(), 0);
            EXPECT_EQ(ReadFileBytes(path), f.bytes);
        }
        // Back in its own code: Save writes the converted text beside the legacy file.
        ASSERT_EQ(editor->SaveFile(), 0);
        EXPECT_EQ(ReadFileBytes(path + L".vmx"), SavedUtf8(f.text));
        EXPECT_EQ(ReadFileBytes(path), f.bytes) << "the legacy file itself stays as it was";
    }
    EXPECT_EQ(unasked.Asked(), 0);
}

// A file that cannot be read again, or whose reading is refused, leaves the
// document as it was, unsaved edits included, and says why.
TEST_F(ReloadFile, AFileThatCannotBeReadAgainLeavesTheDocumentAsItWas)
{
    const struct {
        const char* name;
        int encoding;
        const wchar_t* message;
        bool removed;
        bool locked;
    } cases[] = {
        {"removed since it was opened", CP_BOGHDA, L"MSG_OQUYALMIDI", true, false},
        {"held by another without sharing", 65001, L"MSG_OQUYALMIDI", false, true},
        // No code page has this number: the loader opens the file and refuses it.
        {"refused by the loader", 12345, L"MSG_KODI_YESHILMIDI", false, false},
    };
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = WriteBytes(L"wdos" + std::to_wstring(++serial) + L".txt", WEIFANG_DOS);
        Load(path, 0);
        ASSERT_EQ(std::wstring(editor->GetPath()), path + L".vmx");
        editor->InsertText(L"typed ");
        const std::wstring edited = Text();
        TakeEncodingNotices();

        HANDLE lock = INVALID_HANDLE_VALUE;
        if (c.removed) {
            ASSERT_TRUE(DeleteFileW(path.c_str()));
        }
        if (c.locked) {
            lock = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(lock, INVALID_HANDLE_VALUE);
        }
        int result = 0;
        const ShownMessage shown = MessageShownBy([&] { result = editor->ReloadFile(c.encoding); });
        if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);

        EXPECT_EQ(result, -1);
        EXPECT_EQ(shown.caption, L"MSG_UCHUR_CAPTION");
        EXPECT_EQ(shown.text, c.message);
        EXPECT_EQ(Text(), edited);
        EXPECT_EQ(std::wstring(editor->GetPath()), path + L".vmx");
        EXPECT_EQ(editor->IsModified(), 1);
        EXPECT_EQ(editor->CanUndo(), 1);
        EXPECT_TRUE(TakeEncodingNotices().empty());
        if (!c.removed) {
            EXPECT_EQ(ReadFileBytes(path), WEIFANG_DOS);
            // Still the file that is read again, without a word.
            const MessageBoxAnswers unasked({});
            EXPECT_EQ(editor->ReloadFile(CP_WEIFANG_DOS), 0);
            EXPECT_EQ(Text(), WEIFANG_DOS_TEXT);
            EXPECT_EQ(unasked.Asked(), 0);
        }
    }
}

// A Save writes a detected legacy document beside its file; the legacy file is
// still the one it was converted from. Read again in a legacy code, it is that
// file that is read, and the document keeps the name beside it: not the saved
// UTF-8 read as legacy codes under NAME.vmx.vmx.
TEST_F(ReloadFile, ALegacyDocumentSavedBesideItsFileReadsThatFileAgain)
{
    const struct {
        const char* name;
        const std::string& bytes;
        int detected;
        int other;
    } files[] = {
        {"Boghda", BOGHDA, CP_BOGHDA, CP_WEIFANG_DOS},
        {"Weifang DOS", WEIFANG_DOS, CP_WEIFANG_DOS, CP_WEIFANG_WIN},
        {"Weifang Windows", WEIFANG_WIN, CP_WEIFANG_WIN, CP_BOGHDA},
    };
    // Reading a file in another legacy code may tell what it cannot read back.
    const MessageBoxAnswers closed({});
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::wstring path = WriteBytes(std::wstring(f.name, f.name + strlen(f.name)) + L".txt", f.bytes);
        Load(path, f.other);
        const std::wstring asOther = Text();
        Load(path, 0);
        const std::wstring asDetected = Text();
        editor->InsertText(L"typed ");
        ASSERT_EQ(editor->SaveFile(), 0);
        const std::string saved = ReadFileBytes(path + L".vmx");
        ASSERT_EQ(saved, SavedUtf8(L"typed " + asDetected));

        for (int code : {f.detected, f.other, f.detected}) {
            SCOPED_TRACE(code);
            ASSERT_EQ(editor->ReloadFile(code), 0);
            EXPECT_EQ(Text(), code == f.detected ? asDetected : asOther);
            EXPECT_EQ(std::wstring(editor->GetPath()), path + L".vmx");
        }
        EXPECT_EQ(ReadFileBytes(path + L".vmx"), saved);
        EXPECT_EQ(ReadFileBytes(path), f.bytes);
    }
}

// Puts the file in place whole and removes it again, over and over, until
// told to stop: another program, which no sharing of Wine's keeps from the
// file between a reload's look at it and its reading.
constexpr char FLICKER_SCRIPT[] = R"(import os, shutil, sys, time
source, name, stop = sys.argv[1:4]
open(stop + '.started', 'w').close()
while not os.path.exists(stop):
    shutil.copyfile(source, name + '.new')
    os.rename(name + '.new', name)
    time.sleep(0.0002)
    os.unlink(name)
    time.sleep(0.0001)
open(stop + '.done', 'w').close()
)";

// Whenever the file vanishes, a reload either reads all of it or leaves the
// document as it was, name and text: never an emptied document under its
// name, which a later Save would write as an empty file.
TEST_F(ReloadFile, AFileAnotherProgramRemovesNeverEmptiesTheDocument)
{
    std::string bytes;
    for (int i = 0; i < 200; ++i) bytes += "line " + std::to_string(i) + "\r\n";
    const std::wstring path = WriteBytes(L"flicker.txt", bytes);
    const std::wstring source = WriteBytes(L"source.txt", bytes);
    const std::wstring script = WriteBytes(L"flicker.py", FLICKER_SCRIPT);
    const std::wstring stop = PathOf(L"stop");
    Load(path, 0);
    const std::wstring text = Text();
    ASSERT_FALSE(text.empty());

    ASSERT_TRUE(StartLinuxPython(UnixPathOf(script), "\"" + UnixPathOf(source) + "\" \"" + UnixPathOf(path) + "\" \"" +
                                                         UnixPathOf(stop) + "\""));
    ASSERT_TRUE(AwaitFile(stop + L".started", 10000)) << "the Linux side did not run";
    int read = 0, refused = 0;
    {
        // Each refusal says that the file could not be read; the box is closed.
        const MessageBoxAnswers closed({});
        for (int i = 0; i < 300; ++i) {
            const int result = editor->ReloadFile(i % 2 ? 65001 : 1252);
            ASSERT_TRUE(Text() == text) << "reload " << i << (result == 0 ? " read " : " refused, left ")
                                        << Text().size() << " of " << text.size() << " characters";
            ASSERT_EQ(std::wstring(editor->GetPath()), path) << "reload " << i;
            ++(result == 0 ? read : refused);
        }
    }
    WriteBytes(L"stop", "");
    EXPECT_TRUE(AwaitFile(stop + L".done", 10000));
    std::printf("%d reloads read the file, %d found it gone\n", read, refused);
}

// After a save, the saved file is the one a reload reads; a new document has none.
TEST_F(ReloadFile, ReadsTheFileLastSavedAndNothingForANewDocument)
{
    const std::wstring first = WriteBytes(L"first.txt", "first");
    Load(first, 0);
    editor->InsertText(L"typed ");
    const std::wstring second = PathOf(L"second.txt");
    ASSERT_TRUE(editor->SetPath(second.c_str()));
    ASSERT_EQ(editor->SaveFile(), 0);
    WriteBytes(L"first.txt", "changed since");

    {
        const MessageBoxAnswers unasked({});
        EXPECT_EQ(editor->ReloadFile(1252), 0);
        EXPECT_EQ(Text(), L"typed first");
        EXPECT_EQ(std::wstring(editor->GetPath()), second);
        EXPECT_EQ(unasked.Asked(), 0);
    }

    editor->NewDocument();
    editor->InsertText(L"new");
    int result = 0;
    const ShownMessage shown = MessageShownBy([&] { result = editor->ReloadFile(65001); });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(shown.text, L"MSG_OQUYALMIDI");
    EXPECT_EQ(Text(), L"new");
    EXPECT_EQ(editor->IsUntitled(), 1);
}

}  // namespace
