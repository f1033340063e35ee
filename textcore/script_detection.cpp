#include "textcore/script_detection.h"

#include "textcore/tag_depth.h"

UScript DetectScript(const wchar_t* text)
{
    // Only the common letters of each block are counted: the Arabic letters
    // up to پ, the Cyrillic ones below the Kazakh and Uyghur additions.
    int latin = 0, arabic = 0, cyrillic = 0, umy = 0;
    TagDepth tags;
    for (const wchar_t* p = text; *p; ++p) {
        const wchar_t ch = *p;
        if (tags.Skips(ch)) continue;
        if ((ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z'))
            ++latin;
        else if (ch >= 0x0600 && ch <= 0x067E)
            ++arabic;
        else if (ch >= 0x0400 && ch <= 0x047E)
            ++cyrillic;
        else if (ch >= 0xE021 && ch <= 0xE0FE)
            ++umy;
    }
    if (umy > 0) return SCRIPT_UMY;
    if (arabic > latin && arabic > cyrillic) return SCRIPT_UEY;
    if (latin > arabic && latin > cyrillic) return SCRIPT_ULY;
    if (cyrillic > arabic && cyrillic > latin) return SCRIPT_USY;
    return SCRIPT_NONE;
}
