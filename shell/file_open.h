#pragma once
#include <windows.h>

#include <commdlg.h>

#include <cstdint>

constexpr int IDD_FILE_OPEN_EXTRA = 142;

// The system's open or save dialog with the program's strip added below it:
// the list of text encodings and, when saving, the byte-order-mark and
// basic-letters check boxes. Made on the caller's stack for one dialog; one
// file dialog is open at a time.
class UFileOpen {
public:
    UFileOpen() = default;
    ~UFileOpen() { delete[] filter; }
    UFileOpen(const UFileOpen&) = delete;
    UFileOpen& operator=(const UFileOpen&) = delete;

    // `filterText` is "description|pattern|..." as the UI text holds it.
    void Setup(int openFlag, const wchar_t* initialName, const wchar_t* filterText, int basicCode, int bom);
    // Nonzero when the user chose a file.
    int Run(HINSTANCE instance, HWND owner, int hideEncodingFlag);

    const wchar_t* GetFileName() const { return fileName; }
    int GetCodePage() const { return codePage; }
    int GetBomOption() const { return bomOption; }
    int GetBasicCodeOption() const { return basicCodeOption; }

    void SetLabels(HWND dialog);
    void ReadBomCheck();
    void ReadBasicCodeCheck();

private:
    static UINT_PTR CALLBACK UFileOpenHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog(HWND dialog);
    void OnEncodingChange();

    OPENFILENAMEW ofn = {};
    HWND bomCheck = nullptr;
    HWND basicCodeCheck = nullptr;
    HWND encodingCombo = nullptr;
    int32_t isOpen = 1;
    int32_t bomOption = 0;
    int32_t basicCodeOption = 1;
    int32_t codePage = 0;
    wchar_t fileName[MAX_PATH] = {};
    wchar_t* filter = nullptr;  // NUL-separated, ended by two NULs
    int32_t hideEncoding = 0;
    HINSTANCE hInstance = nullptr;
};
