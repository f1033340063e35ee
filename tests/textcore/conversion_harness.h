#pragma once
#include <cwchar>
#include <string>

#include "support/guard_buffer.h"

// Runs a converter the way its callers do: the source NUL-terminated right
// before a guard page, the destination exactly 2 x (source length) + 1
// characters with a guard page behind it, so any overrun faults at once.
template <typename Converter>
std::wstring ConvertGuarded(Converter convert, const std::wstring& text)
{
    GuardedString source(text);
    GuardBuffer<wchar_t> destination(2 * text.size() + 1);
    convert(source.c_str(), destination.data());
    return std::wstring(destination.data());
}

// The same in plain buffers, where only the text matters and many texts must
// run quickly; the guard-page tests prove the bounds.
template <typename Converter>
std::wstring Convert(Converter convert, const std::wstring& text)
{
    std::wstring out(2 * text.size() + 1, L'\0');
    convert(text.c_str(), &out[0]);
    out.resize(std::wcslen(out.c_str()));
    return out;
}

// Tags as the converters keep them, for references that take text through
// the rules one by one: "<" raises a depth, ">" lowers it but not below 0,
// and both, with all between, are copied.
struct Tags {
    int depth = 0;
    bool Copies(wchar_t ch)
    {
        if (ch == L'<') return ++depth, true;
        if (ch == L'>') return depth = depth > 0 ? depth - 1 : 0, true;
        return depth > 0;
    }
};

// The UMY form of a ULY string: every character moved up by UMY_OFFSET, the
// right quotation mark left as it is. For writing UMY expectations readably.
inline std::wstring Umy(const std::wstring& uly)
{
    std::wstring umy;
    for (wchar_t c : uly) umy += (c == 0x2019) ? c : static_cast<wchar_t>(c + 0xE000);
    return umy;
}
