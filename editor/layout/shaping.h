#pragma once
#include <cstdint>

#include "textcore/letter_shaping.h"

// A glyph's form depends on the letters next to it only: the previous unit
// (which may be a lam-alef pair) and the next one. Shaping from this many
// characters before a span up to this many after it settles every glyph that
// begins inside the span exactly as shaping the whole line does.
constexpr uint32_t SHAPING_CONTEXT_BEFORE = 4;
constexpr uint32_t SHAPING_CONTEXT_AFTER = 2;

// Room that ShapeSpan needs in each of its output arrays.
constexpr uint32_t SpanRoom(uint32_t from, uint32_t to)
{
    return to - from + SHAPING_CONTEXT_BEFORE + SHAPING_CONTEXT_AFTER + 1;
}

// The glyphs that begin in line[from, to) of a line of n characters, as
// shaping the whole line gives them. sourceOf gets each glyph's first
// character as an offset in the line, and one entry past the last glyph the
// offset after its characters (to, or to + 1 when a lam-alef pair straddles
// `to`). Both arrays need SpanRoom(from, to) entries. Returns the count.
uint32_t ShapeSpan(const wchar_t* line, uint32_t n, uint32_t from, uint32_t to, wchar_t* out, uint32_t* sourceOf);

inline bool IsLamAlefGlyph(wchar_t c) { return c == 0xFEFB || c == 0xFEFC; }
