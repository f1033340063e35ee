#pragma once
#include <cstddef>
#include <cstdint>

// Scans over any NUL-terminated text; every one stops at the NUL.

// line = breaks among the first n characters (fewer when the NUL comes first),
// column = characters after the last of them. Always returns 1.
int GetLineAndColumn(const wchar_t* text, uint32_t n, uint32_t& line, uint32_t& column);

// The character after the n-th line break (n >= 1); null when there are fewer breaks.
const wchar_t* GetLineStart(const wchar_t* text, uint32_t n);
wchar_t* GetLineStart(wchar_t* text, uint32_t n);

uint32_t CountLineBreaks(const wchar_t* text);
// Breaks among the first n characters of text.
uint32_t CountLineBreaks(const wchar_t* text, uint32_t n);

// Breaks among exactly n characters that hold no NUL; the fast count under
// every recount of the caret's line.
uint32_t CountLineBreaksIn(const wchar_t* text, uint32_t n);
// GetLineStart among exactly `length` characters that hold no NUL, such as
// the document's: counted many units at a time, so that a line far down a
// large text is found at memory speed.
wchar_t* GetLineStartIn(wchar_t* text, uint32_t length, uint32_t n);

// Characters from p up to the next line break or the NUL.
uint32_t LineLength(const wchar_t* p);

// Characters from p before the first one that is CR or below (the NUL, CR,
// LF, a tab), SOFT_BREAK or `stop`: the ones a scan for line ends and one
// sign has to look at. Eight at a time where SSE2 is there; it reads no
// further than the 16 aligned bytes that hold the character it stops at.
uint32_t SkipPlainUnits(const wchar_t* p, wchar_t stop);

// A new[] NUL-terminated copy of n characters of s (which need hold no NUL);
// null when memory runs out.
wchar_t* NewTextCopy(const wchar_t* s, size_t n);

// Raw primitives under the spelling replacements: they move the tail and
// keep `length`, nothing else. The caller guarantees the room.
uint32_t InsertString(wchar_t* text, uint32_t& length, uint32_t index, const wchar_t* string);
wchar_t* CutString(wchar_t* text, uint32_t& length, uint32_t index, uint32_t n);
