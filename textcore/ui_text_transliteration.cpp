/*
 * Copies the built-in text into a new buffer of 2 x length + 1 characters. The copy is converted
 * to ULY with a static letter table, converted to Cyrillic, or left unchanged for any other
 * language.
 */
#include <cwchar>
#include <new>

#include "textcore/cyrillic.h"
#include "textcore/ui_text_loader.h"
#include "textcore/uly_letter_table.h"

wchar_t* TransliterateUiText(const wchar_t* text, int language)
{
    const size_t length = std::wcslen(text);
    // The factor of two leaves room for letters that are written as two characters.
    wchar_t* converted = new (std::nothrow) wchar_t[2 * length + 1];
    if (!converted) return nullptr;
    if (language == UILANG_ULY) {
        static const UlyLetterTable letters;
        letters.UeyToUly(text, converted);
    } else if (language == UILANG_USY) {
        UeyToUsy(text, converted);
    } else {
        std::wmemcpy(converted, text, length + 1);
    }
    return converted;
}
