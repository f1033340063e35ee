#include "editor/model/line_scans.h"

#include <cstring>
#include <cwchar>
#include <new>

#include "editor/model/text_conventions.h"

int GetLineAndColumn(const wchar_t* text, uint32_t n, uint32_t& line, uint32_t& column)
{
    line = 0;
    column = 0;
    for (uint32_t i = 0; i < n && text[i]; ++i) {
        if (IsLineBreak(text[i])) {
            ++line;
            column = 0;
        } else {
            ++column;
        }
    }
    return 1;
}

const wchar_t* GetLineStart(const wchar_t* text, uint32_t n)
{
    for (const wchar_t* p = text; *p; ++p)
        if (IsLineBreak(*p) && --n == 0) return p + 1;
    return nullptr;
}

wchar_t* GetLineStart(wchar_t* text, uint32_t n)
{
    return const_cast<wchar_t*>(GetLineStart(static_cast<const wchar_t*>(text), n));
}

uint32_t CountLineBreaks(const wchar_t* text)
{
    uint32_t breaks = 0;
    for (const wchar_t* p = text; *p; ++p) breaks += IsLineBreak(*p);
    return breaks;
}

uint32_t CountLineBreaks(const wchar_t* text, uint32_t n)
{
    uint32_t breaks = 0;
    for (uint32_t i = 0; i < n && text[i]; ++i) breaks += IsLineBreak(text[i]);
    return breaks;
}

uint32_t CountLineBreaksIn(const wchar_t* text, uint32_t n)
{
    // Branch-free so the compiler can count many units at a time.
    uint32_t breaks = 0;
    for (uint32_t i = 0; i < n; ++i) breaks += (text[i] & 0xFF7F) == 0x000D;
    return breaks;
}

wchar_t* GetLineStartIn(wchar_t* text, uint32_t length, uint32_t n)
{
    if (n == 0) return nullptr;
    // Whole blocks while the break sought lies beyond them, then one unit at a time.
    constexpr uint32_t BLOCK = 256;
    uint32_t i = 0;
    for (; length - i >= BLOCK; i += BLOCK) {
        const uint32_t breaks = CountLineBreaksIn(text + i, BLOCK);
        if (breaks >= n) break;
        n -= breaks;
    }
    for (; i < length; ++i)
        if (IsLineBreak(text[i]) && --n == 0) return text + i + 1;
    return nullptr;
}

uint32_t LineLength(const wchar_t* p)
{
    uint32_t n = 0;
    while (p[n] && !IsLineBreak(p[n])) ++n;
    return n;
}

wchar_t* NewTextCopy(const wchar_t* s, size_t n)
{
    wchar_t* copy = new (std::nothrow) wchar_t[n + 1];
    if (!copy) return nullptr;
    std::memcpy(copy, s, n * sizeof(wchar_t));
    copy[n] = 0;
    return copy;
}

uint32_t InsertString(wchar_t* text, uint32_t& length, uint32_t index, const wchar_t* string)
{
    if (!string) return index;
    const uint32_t n = static_cast<uint32_t>(wcslen(string));
    std::memmove(text + index + n, text + index, (length - index + 1) * sizeof(wchar_t));
    std::memcpy(text + index, string, n * sizeof(wchar_t));
    length += n;
    return index + n;
}

wchar_t* CutString(wchar_t* text, uint32_t& length, uint32_t index, uint32_t n)
{
    if (n == 0) return nullptr;
    wchar_t* removed = NewTextCopy(text + index, n);
    if (!removed) return nullptr;  // nothing cut
    std::memmove(text + index, text + index + n, (length - index - n + 1) * sizeof(wchar_t));
    length -= n;
    return removed;
}
