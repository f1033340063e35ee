/*
 * Converts multi-byte text to a new[] wide string: MultiByteToWideChar first measures, then fills
 * a buffer one unit longer for the NUL.
 */
#include "textcore/convert_to_wide.h"

#include <climits>
#include <cstring>
#include <new>

wchar_t* ConvertToWide(UINT codePage, const char* text)
{
    return ConvertToWide(codePage, text, std::strlen(text));
}

wchar_t* ConvertToWide(UINT codePage, const char* bytes, size_t length)
{
    // MultiByteToWideChar counts in int; longer input is cut there.
    const int byteCount = length > INT_MAX ? INT_MAX : static_cast<int>(length);
    // A failed size query returns 0, so bad input yields an empty string, not null.
    const int needed = byteCount ? MultiByteToWideChar(codePage, 0, bytes, byteCount, nullptr, 0) : 0;
    // The extra unit holds the NUL even when needed is 0.
    wchar_t* wide = new (std::nothrow) wchar_t[static_cast<size_t>(needed) + 1];
    if (!wide) return nullptr;
    const int written = needed ? MultiByteToWideChar(codePage, 0, bytes, byteCount, wide, needed) : 0;
    wide[written] = 0;
    return wide;
}
