#include "editor/model/word_scanners.h"

#include <cwchar>

#include "editor/model/text_conventions.h"
#include "textcore/latin_to_arabic.h"
#include "textcore/letters.h"

namespace {

constexpr wchar_t RIGHT_QUOTE = 0x2019;  // the apostrophe of typeset Uyghur Latin
constexpr wchar_t UMY_HYPHEN = UMY_OFFSET + L'-';

bool IsUyghurLetter(wchar_t c) { return GetLetterIndex(c) >= 0; }

bool IsWordSeparator(wchar_t c) { return c != 0 && std::wcschr(WORD_SEPARATORS, c) != nullptr; }

// Counts the piece from `start`: characters while `inPiece` holds, then the
// trailing ones for which `trailing` holds taken off, then the cut to
// WORD_PIECE_MAX.
template <typename InPiece, typename Trailing>
uint32_t PieceLength(const wchar_t* text, uint32_t start, InPiece inPiece, Trailing trailing)
{
    uint32_t end = start;
    while (text[end] && inPiece(text[end])) ++end;
    while (end > start + 1 && trailing(text[end - 1])) --end;
    const uint32_t length = end - start;
    return length < WORD_PIECE_MAX ? length : WORD_PIECE_MAX;
}

template <typename IsLetter>
uint32_t SkipTo(const wchar_t* text, uint32_t i, IsLetter isLetter)
{
    while (text[i] && !isLetter(text[i])) ++i;
    return i;
}

}  // namespace

uint32_t NextUeyWord(const TextBuffer& buffer, uint32_t from, uint32_t* length)
{
    const wchar_t* text = buffer.text;
    const uint32_t start = SkipTo(text, from, IsUyghurLetter);
    if (!text[start]) return start;
    // Only a run that holds a hyphen can end in one; letters are never trailing.
    *length += PieceLength(
        text, start, [](wchar_t c) { return IsUyghurLetter(c) || c == L'-'; },
        [](wchar_t c) { return c == L'-'; });
    return start;
}

uint32_t NextUmyWord(const TextBuffer& buffer, uint32_t from, uint32_t* length)
{
    const wchar_t* text = buffer.text;
    const uint32_t start = SkipTo(text, from, IsUmyLetter);
    if (!text[start]) return start;
    auto isJoiner = [](wchar_t c) { return c == RIGHT_QUOTE || c == UMY_HYPHEN || c == L'-'; };
    *length += PieceLength(
        text, start, [&](wchar_t c) { return IsUmyLetter(c) || isJoiner(c); }, isJoiner);
    return start;
}

uint32_t NextUlyWord(const TextBuffer& buffer, uint32_t from, uint32_t* length)
{
    const wchar_t* text = buffer.text;
    uint32_t i = from;
    for (;;) {
        const wchar_t c = text[i];
        if (!c) return i;
        if (c == L'<') {
            // Mark-up is not text; a tag that is never closed ends the scan.
            while (text[i] && text[i] != L'>') ++i;
            if (!text[i]) return i;
            ++i;
            continue;
        }
        if (!IsUlyLetter(c)) {
            ++i;
            continue;
        }
        uint32_t tokenEnd = i;
        while (text[tokenEnd] && text[tokenEnd] != L' ' && !IsLineBreak(text[tokenEnd])) ++tokenEnd;
        if (IsProtectedWord(text + i, static_cast<int>(tokenEnd - i))) {
            if (!text[tokenEnd]) return tokenEnd;
            i = tokenEnd + 1;
            continue;
        }
        auto isJoiner = [](wchar_t ch) { return ch == RIGHT_QUOTE || ch == L'\'' || ch == L'-'; };
        *length += PieceLength(
            text, i, [&](wchar_t ch) { return IsUlyLetter(ch) || isJoiner(ch); }, isJoiner);
        return i;
    }
}

void GetWordExtent(const TextBuffer& buffer, const wchar_t* p, uint32_t* before, uint32_t* after)
{
    *before = *after = 0;
    const wchar_t c = *p;
    if (!c) return;

    bool (*member)(wchar_t);
    if (IsWordSeparator(c)) {
        member = IsWordSeparator;
    } else if (c == RIGHT_QUOTE || c <= 0x00FF) {
        // Latin words take digits, signs and letters of any script with them.
        member = [](wchar_t ch) { return !IsWordSeparator(ch) && !IsLineBreak(ch); };
    } else if (IsUmyChar(c)) {
        member = [](wchar_t ch) { return IsUmyChar(ch) || ch == RIGHT_QUOTE; };
    } else if (!IsUyghurLetter(c)) {
        member = [](wchar_t ch) { return ch > 0x00FE && !IsUyghurLetter(ch); };
    } else {
        member = IsUyghurLetter;
    }

    for (const wchar_t* q = p; q > buffer.text && member(q[-1]); --q) ++*before;
    for (const wchar_t* q = p; *q && member(*q); ++q) ++*after;
}
