#pragma once
#include <cstddef>

// A legacy file is never written over by the conversion read from it: Save
// writes the text as UTF-8 to a file beside it, named after it with ".vmx".

// That name for `legacyPath`, into `name` of `room` characters (which may be
// `legacyPath` itself); false, with `name` untouched, when it does not fit.
bool LegacySaveName(const wchar_t* legacyPath, wchar_t* name, size_t room);
// Whether `name` is the save name of the legacy file `legacyPath`.
bool IsLegacySaveName(const wchar_t* name, const wchar_t* legacyPath);
