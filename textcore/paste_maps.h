#pragma once

// One-to-one maps for text copied out of other Uyghur text systems; a code
// unit that a map does not list comes back unchanged. Apply once per character.

// UyghurSoft and systems of the same code, which put other Arabic letters in
// place of the Uyghur ones.
wchar_t MapUyghurSoftChar(wchar_t ch);
// Duldul and systems of the same code.
wchar_t MapDuldulChar(wchar_t ch);
// Uighur Notepad, which stored glyphs at ASCII positions.
wchar_t MapNotepadGlyph(wchar_t ch);
// Ilikyurt, which stored each glyph form at its own ASCII position.
wchar_t MapIlikyurtGlyph(wchar_t ch);
