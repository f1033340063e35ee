#pragma once
#include <windows.h>

#include <cstdint>

#include "editor/settings/config_block.h"

constexpr int IDD_SET_FONT = 101;

// The controls of template 101.
constexpr int SETFONT_UYGHUR_FACE = 1001;
constexpr int SETFONT_LATIN_FACE = 1002;
constexpr int SETFONT_SIZE = 1003;
constexpr int SETFONT_SPACING = 1004;
constexpr int SETFONT_BOLD = 1005;
constexpr int SETFONT_ITALIC = 1006;
constexpr int SETFONT_PREVIEW = 1009;
constexpr int SETFONT_OK = 1015;
constexpr int SETFONT_CANCEL = 1016;

// The modal dialog in which the user picks the two display faces, the size,
// the line spacing, bold and italic, with a live preview. It edits its own
// copy of the settings; only CopyOut, after OK, hands the copy back. One font
// dialog exists at a time: its procedure finds the object constructed last.
class USetFont {
public:
    explicit USetFont(const ConfigBlock* config);
    virtual ~USetFont();
    USetFont(const USetFont&) = delete;
    USetFont& operator=(const USetFont&) = delete;

    // SETFONT_OK or SETFONT_CANCEL (Cancel or the close box); -1 when the
    // dialog could not be created.
    int DoModal(HINSTANCE instance, HWND owner);
    void CopyOut(ConfigBlock* config) const;

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static int CALLBACK EnumFontProc(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType,
                                     LPARAM list);
    static int CALLBACK EnumSystemFontProc(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType,
                                           LPARAM list);
    void OnInitDialog(HWND dialog);
    void SetTexts();
    void FillSpacingList();
    void FillSizeList();
    void EnumUyghurFonts(HDC dc);
    void EnumSystemFonts(HDC dc);
    void SelectCurrentValues();
    void ReadControls();
    void CreatePreviewFonts(HDC dc);
    void DeletePreviewFonts();
    void DrawPreview();
    void OnPaint();

    int GetCheck(int id) const;
    void SetCheck(int id, int checked);
    // Selects the entry whose text is exactly `text` (no prefix match); false
    // when the list has none, and then nothing is selected.
    bool SelectString(int id, const wchar_t* text);
    // The selected entry's text when there is one and it fits `room` with its NUL.
    bool GetSelectedText(int id, wchar_t* text, int room) const;

    ConfigBlock settings;
    HFONT uyghurFont = nullptr;
    HFONT latinFont = nullptr;
    HINSTANCE hInstance = nullptr;
    HWND window = nullptr;
    int32_t lineHeight = 0;
};
