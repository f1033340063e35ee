#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>

// Widths of the code units of the two display fonts, measured once each with
// GetCharWidth32W and kept until the font is forgotten. A width is a property
// of the font at screen resolution, so every screen-compatible context agrees.
class CharWidthCache {
public:
    static constexpr int32_t UNKNOWN = -1;

    int32_t Find(HFONT font, wchar_t c) const;
    void Store(HFONT font, wchar_t c, int32_t width);
    // Called when a font is created or deleted: a handle value can come back
    // for a different font.
    void Forget(HFONT font);

private:
    struct Slot {
        HFONT font = nullptr;
        std::unique_ptr<int32_t[]> widths;
    };
    Slot slots[2];
    int lastStored = 0;
};

// The one cache behind every editor's measuring (one GUI thread).
CharWidthCache& DisplayFontWidths();
