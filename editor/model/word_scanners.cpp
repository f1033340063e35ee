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

// The length of the piece from `start`: the run of characters for which
// `inPiece` holds, without the trailing ones for which `trailing` holds, cut
// to WORD_PIECE_MAX. The count stops once the cut is certain, so a walk over
// a long run reads each character a bounded number of times; only joiners
// past the cut are read on, to see whether a letter follows them.
template <typename InPiece, typename Trailing>
uint32_t PieceLength(const wchar_t* text, uint32_t start, InPiece inPiece, Trailing trailing)
{
    uint32_t kept = start;  // end of the run without its trailing characters
    for (uint32_t end = start; text[end] && inPiece(text[end]); ++end) {
        if (trailing(text[end])) continue;
        kept = end + 1;
        if (kept - start >= WORD_PIECE_MAX) return WORD_PIECE_MAX;
    }
    // A piece starts with a letter, which is never trailing.
    return kept > start ? kept - start : 1;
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

namespace {

bool EndsToken(wchar_t c) { return c == 0 || c == L' ' || IsLineBreak(c); }

// A walk through a long token without spaces would otherwise read the rest of
// the token again at every piece, to ask whether it is protected: quadratic in
// the token's length. When a token found unprotected is longer than a piece,
// the scanner remembers it, and the call that goes on where the last piece
// ended (start + length, the way the callers walk) trusts that verdict for
// the letters still inside it: a part of an unprotected token holds no
// protected fragment either. Any other call scans afresh. The editor scans on
// one thread; the memory is per thread all the same.
struct UnprotectedToken {
    const wchar_t* text = nullptr;
    uint32_t end = 0;   // the token's delimiter
    uint32_t next = 0;  // where the last piece ended
};
thread_local UnprotectedToken lastLongToken;

}  // namespace

uint32_t NextUlyWord(const TextBuffer& buffer, uint32_t from, uint32_t* length)
{
    const wchar_t* text = buffer.text;
    UnprotectedToken& known = lastLongToken;
    // Nothing past the NUL is read: the remembered end only bounds the trust.
    const bool continuing = known.text == text && from == known.next;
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
        if (!continuing || i >= known.end) {
            uint32_t tokenEnd = i;
            while (!EndsToken(text[tokenEnd])) ++tokenEnd;
            if (IsProtectedWord(text + i, static_cast<int>(tokenEnd - i))) {
                if (!text[tokenEnd]) return tokenEnd;
                i = tokenEnd + 1;
                continue;
            }
            known = tokenEnd - i > WORD_PIECE_MAX ? UnprotectedToken{text, tokenEnd, 0} : UnprotectedToken{};
        }
        auto isJoiner = [](wchar_t ch) { return ch == RIGHT_QUOTE || ch == L'\'' || ch == L'-'; };
        const uint32_t pieceLength = PieceLength(
            text, i, [&](wchar_t ch) { return IsUlyLetter(ch) || isJoiner(ch); }, isJoiner);
        *length += pieceLength;
        known.next = i + pieceLength;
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
