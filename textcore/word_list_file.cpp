/*
 * Writes each string's raw 2-byte wchar_t units after a 0xFEFF mark, with LF after each string,
 * and returns -1 if any write or the close fails.
 */
#include "textcore/word_list_file.h"

#include <cstdio>
#include <cwchar>

namespace {

static_assert(sizeof(wchar_t) == 2, "the file holds UTF-16 code units as wchar_t has them");

bool WriteUnits(FILE* file, const wchar_t* units, size_t count)
{
    return std::fwrite(units, sizeof(wchar_t), count, file) == count;
}

}  // namespace

int WriteWordList(const wchar_t* fileName, const wchar_t* const* strings, int count)
{
    FILE* file = _wfopen(fileName, L"wb");
    if (!file) return -1;
    const wchar_t mark = 0xFEFF, lineEnd = 0x000A;
    bool written = WriteUnits(file, &mark, 1);
    // Stops at the first failed write, but the file is still closed below.
    for (int i = 0; written && i < count; ++i)
        written = WriteUnits(file, strings[i], wcslen(strings[i])) && WriteUnits(file, &lineEnd, 1);
    // fclose flushes buffered units, so its failure also means a failed write.
    const bool closed = std::fclose(file) == 0;
    return written && closed ? 0 : -1;
}
