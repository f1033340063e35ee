#pragma once
#include <cstdint>

#include "editor/model/text_buffer.h"

// The longest piece a scanner returns; callers copy pieces into word buffers
// of WORD_PIECE_MAX + 1 characters.
constexpr uint32_t WORD_PIECE_MAX = 50;

// What GetWordExtent takes as separators: TAB, space, the ASCII punctuation
// but the dollar sign, hyphen-minus, at sign and low line, and the guillemets.
inline constexpr wchar_t WORD_SEPARATORS[] =
    L"\t !\"#%&'()*+,./:;<=>?[\\]^`{|}~\u00AB\u00BB\u2039\u203A";

// Word scanners: from index `from`, the start index of the next word piece of
// one script, its length added to *length (the caller passes 0). With no piece
// left, the index of the NUL and *length unchanged. The caller goes on at
// start + length; a run longer than WORD_PIECE_MAX comes in several pieces.

// Arabic-script letters in any form, with inner hyphens.
uint32_t NextUeyWord(const TextBuffer& buffer, uint32_t from, uint32_t* length);
// UMY letters, with inner U+2019, UMY hyphens and hyphens.
uint32_t NextUmyWord(const TextBuffer& buffer, uint32_t from, uint32_t* length);
// ULY letters, with inner U+2019, apostrophes and hyphens; passes over tags
// and over protected tokens (links, mail addresses, file names).
uint32_t NextUlyWord(const TextBuffer& buffer, uint32_t from, uint32_t* length);

// The run of characters of the class of *p around p: *before of them directly
// before p (not before the text start), *after from p on, p included. Both 0
// when p is the NUL.
void GetWordExtent(const TextBuffer& buffer, const wchar_t* p, uint32_t* before, uint32_t* after);
