/*
 * Derives the name Save writes a legacy file's text to, which is its path plus ".vmx", and
 * recognizes that name.
 */
#include "editor/io/legacy_save_name.h"

#include <cwchar>

namespace {

constexpr wchar_t SUFFIX[] = L".vmx";
constexpr size_t SUFFIX_LENGTH = sizeof(SUFFIX) / sizeof(SUFFIX[0]) - 1;

}  // namespace

bool LegacySaveName(const wchar_t* legacyPath, wchar_t* name, size_t room)
{
    const size_t length = wcslen(legacyPath);
    // The >= keeps room for the NUL, so a 10-character path needs room of 15.
    if (length + SUFFIX_LENGTH >= room) return false;
    if (name != legacyPath) wmemmove(name, legacyPath, length);
    wcscpy(name + length, SUFFIX);
    return true;
}

bool IsLegacySaveName(const wchar_t* name, const wchar_t* legacyPath)
{
    const size_t length = wcslen(legacyPath);
    // An empty legacy path matches no name.
    return length != 0 && wcsncmp(name, legacyPath, length) == 0 && wcscmp(name + length, SUFFIX) == 0;
}
