#pragma once
#include <windows.h>

#include "editor/services/spelling_entry_points.h"

// The program's side of the outside spelling library: spell checking, the
// dictionary and the find and replace dialog.

// Process-wide; every pointer is null while the library or that entry is missing.
extern SpellingEntryPoints SpellingApi;

// Loads the library from the program's own folder, never from the search
// path, and fetches its entry points into SpellingApi. Returns the module, or
// NULL (with SpellingApi all null) when there is none.
HMODULE LoadSpellingLibrary();

// The same from a given folder (with or without a trailing backslash).
HMODULE LoadSpellingLibraryFrom(const wchar_t* folder);
