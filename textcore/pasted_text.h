#pragma once
#include <cstddef>

// The older Uyghur text systems whose copied text the editor takes over.
enum class PastedSystem {
    UyghurSoft,     // other Arabic letters in place of the Uyghur ones
    UighurNotepad,  // glyphs at ASCII positions, each line in visual order
    Ilikyurt,       // each glyph form at its own ASCII position, visual order
    Duldul,         // other Arabic letters, a code of its own
    LookAlikes,     // presentation forms and Arabic look-alikes of Uyghur letters
};

// The `length` characters of `source` as Uyghur letters, into `destination`
// (room for 2 x length + 1: a ligature becomes two letters) with a NUL.
// Line ends are CR and keep their places. Returns the characters written.
size_t MapPastedText(PastedSystem system, const wchar_t* source, size_t length, wchar_t* destination);
