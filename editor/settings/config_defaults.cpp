#include "editor/settings/config_defaults.h"

#include <cwchar>

#include "editor/view/editor_protocol.h"

namespace {

// The settings keep the index of a UI language, not its identifier.
constexpr int IndexOf(int language) { return language - UILANG_UEY; }

}  // namespace

int UiLanguageForLangId(LANGID language)
{
    // Only the low 8 bits are compared, not the 10-bit primary language:
    // that is why German (0x07) falls through to English and 0x13 is German.
    const int low = language & 0xFF;
    if (language == 0x0411) return IndexOf(UILANG_JAPANESE);
    if (low == 0x01 || language == 0x0480) return IndexOf(UILANG_UEY);
    switch (language) {
    case 0x0419: case 0x043F: case 0x0440: case 0x0444: return IndexOf(UILANG_USY);
    case 0x0476: case 0x041F: case 0x0442: return IndexOf(UILANG_ULY);
    }
    if (low == 0x04) return IndexOf(UILANG_CHINESE);
    if (low == 0x13) return IndexOf(UILANG_GERMAN);
    return IndexOf(UILANG_ENGLISH);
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
    config->keyboardMode = KEYBOARD_UEY;
    config->rightToLeft = 1;
}
