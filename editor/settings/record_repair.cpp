#include "editor/settings/record_repair.h"

#include <cmath>
#include <cwchar>

#include "editor/settings/config_defaults.h"
#include "editor/settings/installed_face.h"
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

// A face that is not installed would be drawn in a fallback font, Uyghur
// letters as boxes, and stored again at every exit.
template <size_t N>
void RepairFace(wchar_t (&face)[N], const wchar_t (&fallback)[N])
{
    TerminateText(face);
    if (!IsFaceInstalled(face)) wcscpy(face, fallback);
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
    RepairFace(config->uyghurFace, defaults.uyghurFace);
    RepairFace(config->latinFace, defaults.latinFace);
    if (!IsFlag(config->italic)) config->italic = defaults.italic;
    if (!IsFlag(config->bold)) config->bold = defaults.bold;
    RepairColour(&config->uyghurColour, defaults.uyghurColour);
    RepairColour(&config->latinColour, defaults.latinColour);
    RepairColour(&config->backColour, defaults.backColour);
    RepairColour(&config->selTextColour, defaults.selTextColour);
    RepairColour(&config->selBackColour, defaults.selBackColour);
    // Text in the colour it is drawn on cannot be seen. Every document is
    // drawn on the default background, whatever the record holds for it.
    if (config->uyghurColour == defaults.backColour) config->uyghurColour = defaults.uyghurColour;
    if (config->selTextColour == config->selBackColour) {
        config->selTextColour = defaults.selTextColour;
        config->selBackColour = defaults.selBackColour;
    }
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
