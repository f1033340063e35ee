#pragma once
#include <cstddef>
#include <cwchar>
#include <memory>
#include <new>

#include "textcore/uly_letter_table.h"

// What every script conversion command shares: its own work buffer and the
// letter table of the Arabic-to-Latin converters.

using ConversionResult = std::unique_ptr<wchar_t[]>;

// `convert` over the NUL-terminated text, in a new buffer of twice its length
// plus one, the most any converter writes; null when that cannot be had.
// The text's length n is given where the caller knows it.
template <typename Convert>
ConversionResult ConvertText(const wchar_t* text, size_t n, Convert convert)
{
    if (n > (SIZE_MAX / sizeof(wchar_t) - 1) / 2) return nullptr;
    ConversionResult result(new (std::nothrow) wchar_t[2 * n + 1]);
    if (result) convert(text, result.get());
    return result;
}

template <typename Convert>
ConversionResult ConvertText(const wchar_t* text, Convert convert)
{
    return ConvertText(text, wcslen(text), convert);
}

inline const UlyLetterTable& ConversionLetters()
{
    static const UlyLetterTable letters;
    return letters;
}

inline void UeyToUlyText(const wchar_t* source, wchar_t* destination)
{
    ConversionLetters().UeyToUly(source, destination);
}

inline void UeyToUmyText(const wchar_t* source, wchar_t* destination)
{
    ConversionLetters().UeyToUmy(source, destination);
}

// UmyToUey where only the converted text matters.
void UmyToUeyText(const wchar_t* source, wchar_t* destination);
