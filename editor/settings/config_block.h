#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

// The two records kept between runs. Each is stored whole, exactly as it lies
// in memory, as one REG_BINARY value: every offset and padding byte below is
// part of the stored format and must not move in either build.

constexpr int FACE_NAME_CHARS = 32;

// Display and input settings, the value "Config".
struct ConfigBlock {
    double fontSize;                    // points, both display fonts
    int32_t lineSpacing;                // pixels added to the line height, may be negative
    wchar_t uyghurFace[FACE_NAME_CHARS];
    wchar_t latinFace[FACE_NAME_CHARS];
    uint8_t italic;                     // 1 = both fonts italic
    uint8_t bold;                       // exactly 1 = weight 700, anything else 400
    uint8_t padding[2];
    COLORREF uyghurColour;              // Uyghur and UMY characters
    COLORREF latinColour;               // every other character
    COLORREF backColour;
    COLORREF selTextColour;
    COLORREF selBackColour;
    int32_t uiLanguage;                 // 0-6; UI text identifier is 131 plus this
    int32_t wrapToWindow;
    int32_t keyboardMode;               // KEYBOARD_SYSTEM .. KEYBOARD_UMY
    int32_t rightToLeft;                // 1 right to left, 0 left to right
    int32_t reserved;                   // kept as stored, never read
};

// Slot RECENT_MAX is never an entry: the list code shifts entries through it.
constexpr int RECENT_MAX = 10;
constexpr int RECENT_SLOTS = RECENT_MAX + 1;
constexpr int RECENT_PATH_CHARS = 260;

// The recently opened documents, the value "Izlar"; slot 0 is the most recent.
struct IzlarBlock {
    int32_t count;                                   // entries in use, 0 to RECENT_MAX
    int32_t caretOffset[RECENT_SLOTS];               // paragraph offset to return to
    wchar_t path[RECENT_SLOTS][RECENT_PATH_CHARS];   // full path of each slot
};

static_assert(sizeof(wchar_t) == 2, "records hold UTF-16 text");
static_assert(sizeof(COLORREF) == 4, "records hold 32-bit colours");

static_assert(sizeof(ConfigBlock) == 184, "\"Config\" is a 184-byte record");
static_assert(offsetof(ConfigBlock, fontSize) == 0);
static_assert(offsetof(ConfigBlock, lineSpacing) == 8);
static_assert(offsetof(ConfigBlock, uyghurFace) == 12);
static_assert(offsetof(ConfigBlock, latinFace) == 76);
static_assert(offsetof(ConfigBlock, italic) == 140);
static_assert(offsetof(ConfigBlock, bold) == 141);
static_assert(offsetof(ConfigBlock, padding) == 142);
static_assert(offsetof(ConfigBlock, uyghurColour) == 144);
static_assert(offsetof(ConfigBlock, latinColour) == 148);
static_assert(offsetof(ConfigBlock, backColour) == 152);
static_assert(offsetof(ConfigBlock, selTextColour) == 156);
static_assert(offsetof(ConfigBlock, selBackColour) == 160);
static_assert(offsetof(ConfigBlock, uiLanguage) == 164);
static_assert(offsetof(ConfigBlock, wrapToWindow) == 168);
static_assert(offsetof(ConfigBlock, keyboardMode) == 172);
static_assert(offsetof(ConfigBlock, rightToLeft) == 176);
static_assert(offsetof(ConfigBlock, reserved) == 180);

static_assert(sizeof(IzlarBlock) == 5768, "\"Izlar\" is a 5768-byte record");
static_assert(offsetof(IzlarBlock, count) == 0);
static_assert(offsetof(IzlarBlock, caretOffset) == 4);
static_assert(offsetof(IzlarBlock, path) == 48);
static_assert(sizeof(IzlarBlock::path[0]) == 520);
