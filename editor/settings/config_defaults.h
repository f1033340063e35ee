#pragma once
#include <windows.h>

#include "editor/settings/config_block.h"
#include "textcore/ui_text_table.h"

constexpr int UI_LANGUAGE_COUNT = UILANG_GERMAN - UILANG_UEY + 1;

// UI language index (0-6) for a user's language identifier.
int UiLanguageForLangId(LANGID language);

// The settings of a first run: every field but the reserved word, the UI
// language from the user's default language.
void SetConfigDefaults(ConfigBlock* config);
