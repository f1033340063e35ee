#include "textcore/umy_shift.h"

#include "textcore/letters.h"
#include "textcore/tag_depth.h"

void UlyToUmy(const wchar_t* source, wchar_t* destination)
{
    TagDepth tags;
    wchar_t* out = destination;
    for (const wchar_t* p = source; *p; ++p) {
        const wchar_t ch = *p;
        const bool moves = !tags.Skips(ch) && (IsUlyLetter(ch) || ch == L',' || ch == L';' || ch == L'?');
        *out++ = moves ? static_cast<wchar_t>(ch + UMY_OFFSET) : ch;
    }
    *out = 0;
}

void UmyToUly(const wchar_t* source, wchar_t* destination)
{
    wchar_t* out = destination;
    for (const wchar_t* p = source; *p; ++p) *out++ = IsUmyChar(*p) ? static_cast<wchar_t>(*p - UMY_OFFSET) : *p;
    *out = 0;
}
