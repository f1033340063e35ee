#pragma once
#include <cstdint>

// A new[] copy of n stored characters in presentation forms, soft breaks left
// out, NUL-terminated, with its length in *outLength; null when memory runs
// out, so a save of a huge document fails instead of ending the program.
wchar_t* ShapedCopy(const wchar_t* text, uint32_t n, uint32_t* outLength);
