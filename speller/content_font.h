#pragma once
#include <windows.h>

// The dialog's own font, larger, for the controls that show Uyghur words:
// Arabic letters at the dialog's 9 points are hard to read. Deleted with the
// object; the controls must not outlive it.
class ContentFont {
public:
    ContentFont() = default;
    ~ContentFont() { Release(); }
    ContentFont(const ContentFont&) = delete;
    ContentFont& operator=(const ContentFont&) = delete;

    // Makes the font from `dialog`'s and gives it to the controls `ids`.
    template <size_t N>
    void Apply(HWND dialog, const int (&ids)[N])
    {
        Release();
        LOGFONTW face = {};
        const HFONT dialogFont = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
        if (!dialogFont || !GetObjectW(dialogFont, sizeof face, &face)) return;
        face.lfHeight = face.lfHeight * 3 / 2;
        font = CreateFontIndirectW(&face);
        if (!font) return;
        for (int id : ids) SendDlgItemMessageW(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }

private:
    void Release()
    {
        if (font) DeleteObject(font);
        font = nullptr;
    }
    HFONT font = nullptr;
};
