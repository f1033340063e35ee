#include "editor/model/stored_text.h"

#include <cstdint>
#include <cwchar>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "editor/model/text_conventions.h"
#include "textcore/letter_normalization.h"

namespace {

// Most text is stored as it comes: everything from U+000E up to the
// presentation forms, bar the soft break and the tatweel. Base letters
// (U+06xx) are their own stored form.
inline bool IsStoredAsItComes(wchar_t c) { return c >= 0x000E && c < 0xFB50 && c != SOFT_BREAK && c != TATWEEL; }

// Copies the eight characters at `source` to `destination` when all of them
// are stored as they come and returns 8; else writes nothing and returns how
// many of them, from the first, are stored as they come.
inline int CopyEightPlain(const wchar_t* source, wchar_t* destination)
{
#if defined(__SSE2__)
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    // c - 0x000E, unsigned, at most 0xFB4F - 0x000E: from U+000E up to the presentation forms.
    const __m128i above = _mm_subs_epu16(_mm_sub_epi16(c, _mm_set1_epi16(0x000E)), _mm_set1_epi16(static_cast<short>(0xFB4F - 0x000E)));
    const __m128i inRange = _mm_cmpeq_epi16(above, _mm_setzero_si128());
    const __m128i excluded = _mm_or_si128(_mm_cmpeq_epi16(c, _mm_set1_epi16(static_cast<short>(SOFT_BREAK))),
                                          _mm_cmpeq_epi16(c, _mm_set1_epi16(static_cast<short>(TATWEEL))));
    const unsigned plain = static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(excluded, inRange)));
    if (plain != 0xFFFF) return __builtin_ctz(~plain) / 2;  // two mask bits a character
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination), c);
    return 8;
#else
    int plain = 0;
    while (plain < 8 && IsStoredAsItComes(source[plain])) ++plain;
    if (plain < 8) return plain;
    for (int k = 0; k < 8; ++k) destination[k] = source[k];
    return 8;
#endif
}

}  // namespace

uint32_t WriteStoredText(const wchar_t* source, wchar_t* destination, uint32_t& lineEnds)
{
    return WriteStoredText(source, wcslen(source), destination, lineEnds);
}

StoredPiece WriteStoredPiece(const wchar_t* source, size_t length, wchar_t* destination)
{
    StoredPiece piece = {0, 0, 0};
    wchar_t* out = destination;
    const wchar_t* const end = source + length;
    const wchar_t* p = source;
    for (;; ++p) {
        // Eight characters at a time while all of them are stored as they
        // come, then those before the first that is not. The copy runs
        // forward, so the destination may lie before the source in the same
        // array.
        while (end - p >= 8) {
            const int plain = CopyEightPlain(p, out);
            if (plain < 8) {
                for (const wchar_t* const stop = p + plain; p != stop;) *out++ = *p++;
                break;
            }
            out += 8;
            p += 8;
        }
        const wchar_t c = *p;
        if (IsStoredAsItComes(c)) {
            *out++ = c;
            continue;
        }
        if (c == 0) break;
        if (c == CR || c == LF) {
            // CR LF is one line end.
            ++piece.lineEnds;
            *out++ = CR;
            if (c == CR && p[1] == LF) ++p;
            continue;
        }
        if (c == SOFT_BREAK) {
            // Kept as it is (byte 0x8D of code page 1252 decodes to it), and then
            // a line break like any other: counted so lineCount stays exact.
            ++piece.lineEnds;
            ++piece.softBreaks;
            *out++ = c;
            continue;
        }
        out += NormalizeLetter(c, out);
    }
    *out = 0;
    piece.written = static_cast<size_t>(out - destination);
    piece.read = static_cast<size_t>(p - source);
    return piece;
}

uint32_t WriteStoredText(const wchar_t* source, size_t length, wchar_t* destination, uint32_t& lineEnds)
{
    const StoredPiece piece = WriteStoredPiece(source, length, destination);
    lineEnds = piece.lineEnds;
    return static_cast<uint32_t>(piece.written);
}

uint64_t StoredLengthBound(const wchar_t* decoded, size_t units)
{
    uint64_t bound = units;
    for (size_t i = 0; i < units; ++i) bound += decoded[i] >= 0xFB50;
    return bound;
}

std::unique_ptr<wchar_t[]> NewStoredText(const wchar_t* source)
{
    const size_t n = wcslen(source);
    if (n > (SIZE_MAX / sizeof(wchar_t) - 1) / 2) return nullptr;
    std::unique_ptr<wchar_t[]> stored(new (std::nothrow) wchar_t[2 * n + 1]);
    uint32_t lineEnds = 0;
    if (stored) WriteStoredText(source, stored.get(), lineEnds);
    return stored;
}
