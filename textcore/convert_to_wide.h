#pragma once
#include <windows.h>

#include <cstddef>

// A new[] wide copy of the NUL-terminated multi-byte `text` in `codePage`
// (MultiByteToWideChar, no flags), NUL-terminated; the caller delete[]s it.
// Null only when memory runs out.
wchar_t* ConvertToWide(UINT codePage, const char* text);

// The same for exactly `length` bytes, which need no NUL (a resource has none).
wchar_t* ConvertToWide(UINT codePage, const char* bytes, size_t length);
