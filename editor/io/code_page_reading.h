#pragma once
#include <windows.h>

#include <cstddef>

#include "editor/io/read_shortfall.h"

// What a reading through MultiByteToWideChar (no flags) in `codePage` cannot
// give back of the `length` bytes it read as `count` units: READ_WHOLE when
// the units are the bytes' exact text. A code page's reading is exact when
// its text encodes back to the very bytes read with no default character;
// UTF-7, which may encode one text in many ways, is judged by its rules
// instead, and EUC-JP (read through 20932, named `encoding` 51932) by its
// rules as well, which 20932 reads too loosely.
ReadShortfall JudgeCodePageReading(int encoding, UINT codePage, const unsigned char* bytes, size_t length,
                                   const wchar_t* units, size_t count);
