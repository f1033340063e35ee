#pragma once
#include <cstdint>

// Stored document text: UTF-16 code units, NUL-terminated, paragraphs ended
// by CR alone, wrapping breaks stored inline as SOFT_BREAK.
constexpr wchar_t CR = 0x000D;
constexpr wchar_t LF = 0x000A;
constexpr wchar_t SOFT_BREAK = 0x008D;
constexpr wchar_t TAB = 0x0009;
constexpr wchar_t TATWEEL = 0x0640;

// CR or SOFT_BREAK: the two differ only in bit 0x80.
inline bool IsLineBreak(wchar_t c) { return (c & 0xFF7F) == 0x000D; }
