#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../support/modal_dialog.h"
#include "editor/model/text_window.h"
#include "editor/view/editor_protocol.h"

// Bytes from a literal, embedded zeros included.
template <size_t N>
std::string Bytes(const char (&literal)[N])
{
    return std::string(literal, N - 1);
}

inline std::string ReadFileBytes(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

struct ShownMessage {
    std::wstring caption;
    std::wstring text;
};

// Runs `action`, which must show one message box, answers it with OK and
// returns the box's caption and message (its control 1040).
inline ShownMessage MessageShownBy(const std::function<void()>& action)
{
    ShownMessage shown;
    ModalDialogDriver driver([&](HWND dialog) {
        wchar_t text[512] = {};
        GetWindowTextW(dialog, text, 512);
        shown.caption = text;
        GetDlgItemTextW(dialog, 1040, text, 512);
        shown.text = text;
        SendMessageW(GetDlgItem(dialog, 1015), BM_CLICK, 0, 0);
    });
    action();
    EXPECT_TRUE(driver.Acted()) << "no message was shown";
    return shown;
}

inline std::wstring CaptionOfTheMessage(const std::function<void()>& action) { return MessageShownBy(action).caption; }

// An editor whose parent is a message-only window, so the notices it posts
// can be read back, and a folder of its own for the files of one test.
class DocumentFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        static int serial = 0;
        folder = std::wstring(temp) + L"velmora_io_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                 std::to_wstring(++serial) + L"\\";
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        parent = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_TRUE(parent);
        editor = std::make_unique<CUTextWindow>(GetModuleHandleW(nullptr), parent);
        // The editor reads "Config", which an earlier test in the prefix may
        // have left left to right; these documents are written right to left.
        editor->SetDirection(1);
        editor->OnSize(400, 20);
    }

    void TearDown() override
    {
        editor.reset();
        DestroyWindow(parent);
        RemoveFolder(folder);
    }

    static void RemoveFolder(const std::wstring& dir)
    {
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileW((dir + L"*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name == L"." || name == L"..") continue;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    RemoveFolder(dir + name + L"\\");
                } else {
                    // A read-only file cannot be deleted.
                    SetFileAttributesW((dir + name).c_str(), FILE_ATTRIBUTE_NORMAL);
                    DeleteFileW((dir + name).c_str());
                }
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        RemoveDirectoryW(dir.c_str());
    }

    std::wstring PathOf(const std::wstring& name) const { return folder + name; }

    std::wstring WriteBytes(const std::wstring& name, const std::string& bytes) const
    {
        const std::wstring path = PathOf(name);
        std::ofstream out(path.c_str(), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // The names in the test's folder.
    std::vector<std::wstring> FolderNames() const { return NamesIn(folder); }

    // The names in `dir` (which ends with a separator).
    static std::vector<std::wstring> NamesIn(const std::wstring& dir)
    {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileW((dir + L"*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return names;
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") names.push_back(name);
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return names;
    }

    // Loads the way the shell does: the path, LoadFile, then GoToOffset.
    void Load(const std::wstring& path, int encoding)
    {
        ASSERT_TRUE(editor->SetPath(path.c_str()));
        editor->LoadFile(encoding);
        editor->GoToOffset(0);
    }

    // The encoding notices posted since the last call (the caret notices left
    // out); the notices that a load did not read its file exactly are counted
    // in readShortNotices.
    std::vector<int32_t> TakeEncodingNotices()
    {
        std::vector<int32_t> notices;
        MSG msg;
        while (PeekMessageW(&msg, parent, WM_EDITOR_NOTIFY, WM_EDITOR_NOTIFY, PM_REMOVE)) {
            if (msg.lParam != 0 || msg.wParam == NOTIFY_CARET_MOVED || msg.wParam == NOTIFY_STATUS_TEXT) continue;
            if (msg.wParam == NOTIFY_READ_SHORT)
                ++readShortNotices;
            else
                notices.push_back(static_cast<int32_t>(static_cast<uint32_t>(msg.wParam)));
        }
        return notices;
    }


    std::wstring Text() const { return std::wstring(editor->Text(), editor->Length()); }

    std::wstring folder;
    int readShortNotices = 0;
    HWND parent = nullptr;
    std::unique_ptr<CUTextWindow> editor;
};
