#include "editor/settings/config_defaults.h"

#include <cwchar>

namespace {

constexpr int UI_LANGUAGE_UEY = 0;
constexpr int UI_LANGUAGE_ULY = 1;
constexpr int UI_LANGUAGE_USY = 2;
constexpr int UI_LANGUAGE_JAPANESE = 3;
constexpr int UI_LANGUAGE_ENGLISH = 4;
constexpr int UI_LANGUAGE_CHINESE = 5;
constexpr int UI_LANGUAGE_GERMAN = 6;

}  // namespace

int UiLanguageForLangId(LANGID language)
{
    // Only the low 8 bits are compared, not the 10-bit primary language:
    // that is why German (0x07) falls through to English and 0x13 is German.
    const int low = language & 0xFF;
    if (language == 0x0411) return UI_LANGUAGE_JAPANESE;
    if (low == 0x01 || language == 0x0480) return UI_LANGUAGE_UEY;
    switch (language) {
    case 0x0419: case 0x043F: case 0x0440: case 0x0444: return UI_LANGUAGE_USY;
    case 0x0476: case 0x041F: case 0x0442: return UI_LANGUAGE_ULY;
    }
    if (low == 0x04) return UI_LANGUAGE_CHINESE;
    if (low == 0x13) return UI_LANGUAGE_GERMAN;
    return UI_LANGUAGE_ENGLISH;
}

void SetConfigDefaults(ConfigBlock* config)
{
    config->fontSize = 14.0;
    config->lineSpacing = 0;
    wcscpy(config->uyghurFace, L"Boghda Tuz");
    wcscpy(config->latinFace, L"Tahoma");
    config->italic = 0;
    config->bold = 0;
    config->uyghurColour = RGB(0, 0, 0);
    config->latinColour = RGB(0, 110, 0);
    config->backColour = RGB(255, 255, 255);
    config->selTextColour = RGB(255, 255, 255);
    config->selBackColour = RGB(0, 0, 255);
    config->uiLanguage = UiLanguageForLangId(GetUserDefaultLangID());
    config->wrapToWindow = 0;
    config->keyboardMode = 1;  // KEYBOARD_UEY
    config->rightToLeft = 1;
}
