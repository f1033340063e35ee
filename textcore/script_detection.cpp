#include "textcore/script_detection.h"

#include <cstdint>

#include "textcore/code_unit_table.h"
#include "textcore/tag_depth.h"

namespace {

// The count a code unit adds to. Only the common letters of each block count:
// the Arabic letters up to پ, the Cyrillic ones below the Kazakh and Uyghur additions.
enum Count : uint8_t { COUNT_NOTHING, COUNT_LATIN, COUNT_ARABIC, COUNT_CYRILLIC, COUNT_UMY, COUNT_KINDS };

Count CountOf(wchar_t ch)
{
    if ((ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z')) return COUNT_LATIN;
    if (ch >= 0x0600 && ch <= 0x067E) return COUNT_ARABIC;
    if (ch >= 0x0400 && ch <= 0x047E) return COUNT_CYRILLIC;
    if (ch >= 0xE021 && ch <= 0xE0FE) return COUNT_UMY;
    return COUNT_NOTHING;
}

}  // namespace

UScript DetectScript(const wchar_t* text)
{
    static const CodeUnitTable<uint8_t> countOf(CountOf);
    int counts[COUNT_KINDS] = {};
    TagDepth tags;
    for (const wchar_t* p = text; *p; ++p)
        if (!tags.Skips(*p)) ++counts[countOf[*p]];

    const int latin = counts[COUNT_LATIN], arabic = counts[COUNT_ARABIC], cyrillic = counts[COUNT_CYRILLIC];
    if (counts[COUNT_UMY] > 0) return SCRIPT_UMY;
    if (arabic > latin && arabic > cyrillic) return SCRIPT_UEY;
    if (latin > arabic && latin > cyrillic) return SCRIPT_ULY;
    if (cyrillic > arabic && cyrillic > latin) return SCRIPT_USY;
    return SCRIPT_NONE;
}
