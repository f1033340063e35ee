#pragma once
#include <cstdint>

// Contextual shaping of n stored characters into presentation forms: out has
// room for n + 1 units and gets the glyphs, NUL-terminated. When `sourceOf`
// is given (room for n + 1 entries) it receives, for each glyph, the index of
// the first input character it stands for, and one entry past the last glyph
// holding n, so glyph k stands for sourceOf[k + 1] - sourceOf[k] characters.
// Returns the number of glyphs. BuildShapingTable must have run.
uint32_t ShapeLetters(const wchar_t* in, uint32_t n, wchar_t* out, uint32_t* sourceOf);
