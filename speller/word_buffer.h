#pragma once

// The program's word buffers hold 51 characters: at most 50 and the NUL.
constexpr int WORD_BUFFER_CHARS = 51;

// Copies `source` (null reads as empty) into a word buffer: at most 50
// characters, never half a surrogate pair, and no line breaks or other
// control characters, which a word in the document cannot hold. Returns the
// characters written.
int CopyToWordBuffer(wchar_t* buffer, const wchar_t* source);
