#pragma once
#include <windows.h>

// How another instance of the program is started. The default runs
// CreateProcessW on the command line; a test replaces it to see the line
// without starting anything. Null restores the default.
using InstanceLauncher = void (*)(wchar_t* commandLine);
void SetInstanceLauncher(InstanceLauncher launcher);

// Starts this program again with `arguments` after its own quoted path.
// Returns 0 when the program's own path could not be read.
int StartNewInstance(HINSTANCE instance, const wchar_t* arguments);
