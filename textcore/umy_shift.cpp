/*
 * Shifts text between ULY and UMY one character for one. UlyToUmy looks each character outside
 * tags up in a table built once, and UmyToUly moves every UMY character down by UMY_OFFSET.
 */
#include "textcore/umy_shift.h"

#include "textcore/code_unit_table.h"
#include "textcore/letters.h"
#include "textcore/tag_depth.h"

void UlyToUmy(const wchar_t* source, wchar_t* destination)
{
    static const CodeUnitTable<wchar_t> umyOf([](wchar_t c) {
        // The full stop is not among the characters that move, so it keeps its code in UMY.
        const bool moves = IsUlyLetter(c) || c == L',' || c == L';' || c == L'?';
        return moves ? static_cast<wchar_t>(c + UMY_OFFSET) : c;
    });
    TagDepth tags;
    wchar_t* out = destination;
    for (const wchar_t* p = source; *p; ++p) {
        const wchar_t ch = *p;
        *out++ = tags.Skips(ch) ? ch : umyOf[ch];
    }
    *out = 0;
}

void UmyToUly(const wchar_t* source, wchar_t* destination)
{
    wchar_t* out = destination;
    for (const wchar_t* p = source; *p; ++p) *out++ = IsUmyChar(*p) ? static_cast<wchar_t>(*p - UMY_OFFSET) : *p;
    *out = 0;
}
