#pragma once
#include <cstddef>
#include <cstdint>

// The document's text as the bytes of its file, UTF-8 or UTF-16LE: each CR
// followed by a LF, soft breaks left out, a surrogate pair (also one parted
// by soft breaks) as one character and half a pair as U+FFFD in UTF-8.
//
// Each encodes the units of `text` from `i` up to `end` into `out`, moves
// `i` past them and returns the bytes written. In UTF-8 a pair whose first
// half comes before `end` is taken whole, with the soft breaks inside it
// (`n` is the text's length, at least `end`). `out` needs room for the
// units' bytes at their most, UTF8_UNIT_BYTES or UTF16_UNIT_BYTES a unit,
// and ENCODER_SLACK more: whole blocks are stored at once.
constexpr size_t UTF8_UNIT_BYTES = 3;   // a CR and its LF take 2, a pair 4 for two units
constexpr size_t UTF16_UNIT_BYTES = 4;  // a CR and its LF
constexpr size_t ENCODER_SLACK = 16;

size_t EncodeUtf8Units(const wchar_t* text, uint32_t& i, uint32_t end, uint32_t n, unsigned char* out);
size_t EncodeUtf16Units(const wchar_t* text, uint32_t& i, uint32_t end, unsigned char* out);
