// The command tail taken from the wide command line, so that a path in any
// script reaches the frame as it was typed, not through the ANSI code page.
#include "shell/command_tail.h"

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

const wchar_t* CommandTail(const wchar_t* commandLine)
{
    if (!commandLine) return L"";
    const wchar_t* p = commandLine;
    // The program's name: up to the closing quote when it is quoted, else up to a blank.
    if (*p == L'"') {
        ++p;
        while (*p && *p != L'"') ++p;
        if (*p == L'"') ++p;
    } else {
        while (*p && !IsBlank(*p)) ++p;
    }
    while (IsBlank(*p)) ++p;
    return p;
}

bool NamesNoFile(const wchar_t* tail)
{
    for (const wchar_t* c = tail; *c; ++c)
        if (*c != L'"' && !IsBlank(*c)) return false;
    return true;
}
