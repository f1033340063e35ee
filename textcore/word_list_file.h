#pragma once

// Writes `count` strings to a new UTF-16LE file with a byte-order mark, each
// followed by LF. 0 on success; -1 when the file cannot be created, a write
// fails or closing it fails.
int WriteWordList(const wchar_t* fileName, const wchar_t* const* strings, int count);
