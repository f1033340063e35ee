#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "textcore/ui_text_format.h"
#include "textcore/ui_text_loader.h"

// A text buffer and the table that points into it, loaded like the frame does.
struct LoadedUiText {
    wchar_t* text = nullptr;
    UiTextTable table;
    int result = 0;

    LoadedUiText() = default;
    explicit LoadedUiText(int language, const std::wstring& path = L"") { Load(language, path); }
    ~LoadedUiText() { delete[] text; }
    LoadedUiText(const LoadedUiText&) = delete;
    LoadedUiText& operator=(const LoadedUiText&) = delete;

    int Load(int language, const std::wstring& path = L"")
    {
        result = LoadUiText(GetModuleHandleW(nullptr), language, path.empty() ? nullptr : path.c_str(), text, table);
        return result;
    }
    std::wstring Value(const wchar_t* key) const
    {
        const wchar_t* value = table.Find(key);
        return value ? value : L"(missing)";
    }
};

// The folder of this test program, with a trailing backslash.
inline std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

// A file of its own in the temporary folder, deleted with the object; test
// processes run side by side, so no two may share a name.
class TempFile {
public:
    explicit TempFile(const std::string& bytes)
    {
        wchar_t folder[MAX_PATH], name[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        GetTempFileNameW(folder, L"uit", 0, name);
        path = name;
        HANDLE h = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(h);
    }
    ~TempFile() { DeleteFileW(path.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::wstring path;
};

inline std::string Utf8(const std::wstring& text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

// The raw bytes of a file, empty when it cannot be read.
inline std::string ReadBytes(const std::wstring& path)
{
    std::string bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return bytes;
    char chunk[4096];
    DWORD n = 0;
    while (ReadFile(h, chunk, sizeof chunk, &n, nullptr) && n) bytes.append(chunk, n);
    CloseHandle(h);
    return bytes;
}

// The bytes of resource 131 of this program.
inline std::string BuiltInBytes()
{
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(IDR_UITEXT), L"TEXT");
    if (!found) return {};
    const char* data = static_cast<const char*>(LockResource(LoadResource(self, found)));
    return data ? std::string(data, SizeofResource(self, found)) : std::string();
}

// Every line of a UTF-8 text file with signature and CR LF line ends, checked
// for that form; `problems` names each line that breaks it.
inline std::vector<std::string> SplitCrLfLines(const std::string& bytes, std::vector<std::string>& problems)
{
    std::vector<std::string> lines;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") != 0) problems.push_back("no UTF-8 signature");
    size_t start = 3;
    while (start < bytes.size()) {
        const size_t cr = bytes.find('\r', start);
        const size_t lf = bytes.find('\n', start);
        if (cr == std::string::npos || lf != cr + 1) {
            problems.push_back("line without CR LF: " + bytes.substr(start, 40));
            break;
        }
        lines.push_back(bytes.substr(start, cr - start));
        start = lf + 1;
    }
    return lines;
}

inline size_t CountOf(const std::wstring& value, wchar_t c)
{
    size_t n = 0;
    for (wchar_t v : value) n += v == c;
    return n;
}

// The patterns of a file-dialog filter: every second field between '|'.
inline std::wstring FilterPatterns(const std::wstring& value)
{
    std::wstring patterns;
    size_t start = 0;
    for (int field = 0;; ++field) {
        const size_t bar = value.find(L'|', start);
        if (bar == std::wstring::npos) break;
        if (field % 2) patterns += value.substr(start, bar - start) + L"|";
        start = bar + 1;
    }
    return patterns;
}

// Every value of `table` keeps what its caller splits, formats or lays out the
// text by: the printf conversions, the TAB before an accelerator and the
// filter separators and patterns of the reference value of the same key.
inline void ExpectSameForms(const UiTextTable& table, const UiTextTable& reference, const wchar_t* name)
{
    const struct {
        const char* form;
        std::function<std::wstring(const std::wstring&)> of;
    } forms[] = {
        {"TAB before the accelerator", [](const std::wstring& v) { return std::to_wstring(CountOf(v, L'\t')); }},
        {"filter separators", [](const std::wstring& v) { return std::to_wstring(CountOf(v, L'|')); }},
        {"filter patterns", FilterPatterns},
        {"final separator", [](const std::wstring& v) { return std::wstring(!v.empty() && v.back() == L'|' ? L"|" : L""); }},
    };
    for (int i = 0; i < table.count; ++i) {
        const wchar_t* key = table.keys[i];
        const wchar_t* expected = reference.Find(key);
        ASSERT_NE(expected, nullptr) << name << " " << key;
        const std::wstring value = table.values[i];
        EXPECT_TRUE(SamePrintfConversions(value.c_str(), expected)) << name << " " << key;
        for (const auto& form : forms)
            EXPECT_EQ(form.of(value), form.of(expected)) << name << " " << key << ": " << form.form;
    }
}
