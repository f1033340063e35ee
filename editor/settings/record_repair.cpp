#include "editor/settings/record_repair.h"

#include <cmath>

#include "editor/settings/config_defaults.h"
#include "editor/view/editor_protocol.h"

namespace {

// The font dialog offers 8 to 72 points and -10 to 10 pixels of spacing.
constexpr double FONT_SIZE_MIN = 8.0;
constexpr double FONT_SIZE_MAX = 72.0;
constexpr int LINE_SPACING_LIMIT = 10;

template <size_t N>
void TerminateText(wchar_t (&text)[N])
{
    text[N - 1] = L'\0';
}

bool IsFlag(int value) { return value == 0 || value == 1; }

// A COLORREF with a high byte set is a palette reference, not a colour.
bool IsPlainColour(COLORREF colour) { return (colour & 0xFF000000u) == 0; }

void RepairColour(COLORREF* colour, COLORREF fallback)
{
    if (!IsPlainColour(*colour)) *colour = fallback;
}

}  // namespace

void RepairConfigBlock(ConfigBlock* config)
{
    ConfigBlock defaults{};
    SetConfigDefaults(&defaults);

    if (!std::isfinite(config->fontSize) || config->fontSize < FONT_SIZE_MIN || config->fontSize > FONT_SIZE_MAX)
        config->fontSize = defaults.fontSize;
    if (config->lineSpacing < -LINE_SPACING_LIMIT || config->lineSpacing > LINE_SPACING_LIMIT)
        config->lineSpacing = defaults.lineSpacing;
    TerminateText(config->uyghurFace);
    TerminateText(config->latinFace);
    if (!IsFlag(config->italic)) config->italic = defaults.italic;
    if (!IsFlag(config->bold)) config->bold = defaults.bold;
    RepairColour(&config->uyghurColour, defaults.uyghurColour);
    RepairColour(&config->latinColour, defaults.latinColour);
    RepairColour(&config->backColour, defaults.backColour);
    RepairColour(&config->selTextColour, defaults.selTextColour);
    RepairColour(&config->selBackColour, defaults.selBackColour);
    if (config->uiLanguage < 0 || config->uiLanguage >= UI_LANGUAGE_COUNT) config->uiLanguage = defaults.uiLanguage;
    if (!IsFlag(config->wrapToWindow)) config->wrapToWindow = defaults.wrapToWindow;
    if (config->keyboardMode < KEYBOARD_SYSTEM || config->keyboardMode > KEYBOARD_UMY)
        config->keyboardMode = defaults.keyboardMode;
    if (!IsFlag(config->rightToLeft)) config->rightToLeft = defaults.rightToLeft;
}

void RepairIzlarBlock(IzlarBlock* recent)
{
    if (recent->count < 0) recent->count = 0;
    if (recent->count > RECENT_MAX) recent->count = RECENT_MAX;
    for (int slot = 0; slot < RECENT_SLOTS; ++slot) {
        if (recent->caretOffset[slot] < 0) recent->caretOffset[slot] = 0;
        TerminateText(recent->path[slot]);
    }
}
