/*
 * Scans and edits over the editor's wide-character text, where a line ends at CR or SOFT_BREAK as
 * IsLineBreak judges. The NUL-terminated scans count breaks, find line starts and measure lines.
 * The "In" variants take an exact length with no NUL, so GetLineStartIn can skip whole blocks
 * counted branch-free by CountLineBreaksIn. LineLength and SkipPlainUnits use SSE2 aligned loads
 * where the build has them and a plain loop otherwise. NewTextCopy, InsertString and CutString
 * move text inside a caller-sized array, keeping `length` and the NUL.
 */
#include "editor/model/line_scans.h"

#include <cstring>
#include <cwchar>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "editor/model/text_conventions.h"

// Column restarts after each break; for "ab\rc" with n = 4, line is 1 and column is 1, the 'c'
// after the CR.
int GetLineAndColumn(const wchar_t* text, uint32_t n, uint32_t& line, uint32_t& column)
{
    line = 0;
    column = 0;
    for (uint32_t i = 0; i < n && text[i]; ++i) {
        if (IsLineBreak(text[i])) {
            ++line;
            column = 0;
        } else {
            ++column;
        }
    }
    return 1;
}

const wchar_t* GetLineStart(const wchar_t* text, uint32_t n)
{
    for (const wchar_t* p = text; *p; ++p)
        if (IsLineBreak(*p) && --n == 0) return p + 1;
    return nullptr;
}

wchar_t* GetLineStart(wchar_t* text, uint32_t n)
{
    return const_cast<wchar_t*>(GetLineStart(static_cast<const wchar_t*>(text), n));
}

uint32_t CountLineBreaks(const wchar_t* text)
{
    uint32_t breaks = 0;
    for (const wchar_t* p = text; *p; ++p) breaks += IsLineBreak(*p);
    return breaks;
}

uint32_t CountLineBreaks(const wchar_t* text, uint32_t n)
{
    uint32_t breaks = 0;
    for (uint32_t i = 0; i < n && text[i]; ++i) breaks += IsLineBreak(text[i]);
    return breaks;
}

uint32_t CountLineBreaksIn(const wchar_t* text, uint32_t n)
{
    // Branch-free so the compiler can count many units at a time.
    uint32_t breaks = 0;
    // The same mask as IsLineBreak: clearing bit 0x80 maps SOFT_BREAK 0x8D onto CR 0x0D, so one
    // compare catches both.
    for (uint32_t i = 0; i < n; ++i) breaks += (text[i] & 0xFF7F) == 0x000D;
    return breaks;
}

wchar_t* GetLineStartIn(wchar_t* text, uint32_t length, uint32_t n)
{
    // A request for the zeroth break finds nothing, like a text with too few breaks.
    if (n == 0) return nullptr;
    // Whole blocks while the break sought lies beyond them, then one unit at a time.
    constexpr uint32_t BLOCK = 256;
    uint32_t i = 0;
    // Written as length - i so the test cannot overflow. A block is skipped only when it holds
    // fewer than n breaks; n = 300 past a block of 120 leaves 180 for the next, and the block that
    // holds the sought break is scanned one unit at a time below.
    for (; length - i >= BLOCK; i += BLOCK) {
        const uint32_t breaks = CountLineBreaksIn(text + i, BLOCK);
        if (breaks >= n) break;
        n -= breaks;
    }
    for (; i < length; ++i)
        if (IsLineBreak(text[i]) && --n == 0) return text + i + 1;
    return nullptr;
}

uint32_t LineLength(const wchar_t* p)
{
#if defined(__SSE2__)
    // Sixteen units at a time from an aligned 32 bytes, the first ones from
    // before p: a load never reaches into a page the text does not touch,
    // and the loop's speed does not hang on where the compiler puts it.
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    // An odd address would split units across vector lanes, so it takes the plain loop instead.
    if ((address & 1) == 0) {
        const __m128i* block = reinterpret_cast<const __m128i*>(address & ~uintptr_t{31});
        const __m128i cr = _mm_set1_epi16(CR), soft = _mm_set1_epi16(static_cast<short>(SOFT_BREAK));
        const __m128i zero = _mm_setzero_si128();
        const auto hits = [&](__m128i units) {
            const __m128i ends = _mm_or_si128(_mm_cmpeq_epi16(units, cr), _mm_cmpeq_epi16(units, soft));
            return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(ends, _mm_cmpeq_epi16(units, zero))));
        };
        const auto pair = [&](const __m128i* at) {
            return hits(_mm_load_si128(at)) | hits(_mm_load_si128(at + 1)) << 16;
        };
        // Each unit sets two mask bits; shifting by the offset inside the 32 bytes drops those
        // before p, so p at offset 6 clears bits 0 to 5, three units.
        uint32_t mask = pair(block) & (0xFFFFFFFFu << (address & 31));
        while (mask == 0) mask = pair(block += 2);
        // The first hit's byte address minus p, in units: the characters before the line end or
        // the NUL.
        return static_cast<uint32_t>((reinterpret_cast<uintptr_t>(block) + __builtin_ctz(mask) - address) /
                                     sizeof(wchar_t));
    }
#endif
    uint32_t n = 0;
    while (p[n] && !IsLineBreak(p[n])) ++n;
    return n;
}

uint32_t SkipPlainUnits(const wchar_t* p, wchar_t stop)
{
#if defined(__SSE2__)
    // Aligned loads, the first one from before p: none of them can reach
    // into a page the text does not touch.
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    const __m128i* block = reinterpret_cast<const __m128i*>(address & ~uintptr_t{15});
    const __m128i cr = _mm_set1_epi16(CR), soft = _mm_set1_epi16(static_cast<short>(SOFT_BREAK));
    const __m128i sign = _mm_set1_epi16(static_cast<short>(stop)), zero = _mm_setzero_si128();
    const auto hits = [&](__m128i units) {
        // The saturating subtract is zero for every unit at or below CR, catching NUL, tab, LF and
        // CR in one compare.
        const __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(units, cr), zero);  // unsigned units <= CR
        const __m128i marks = _mm_or_si128(_mm_cmpeq_epi16(units, soft), _mm_cmpeq_epi16(units, sign));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(low, marks)));
    };
    unsigned mask = hits(_mm_load_si128(block)) & (0xFFFFu << (address & 15));
    while (mask == 0) mask = hits(_mm_load_si128(++block));
    return static_cast<uint32_t>((reinterpret_cast<uintptr_t>(block) + __builtin_ctz(mask) - address) / sizeof(wchar_t));
#else
    uint32_t n = 0;
    while (p[n] > CR && p[n] != SOFT_BREAK && p[n] != stop) ++n;
    return n;
#endif
}

wchar_t* NewTextCopy(const wchar_t* s, size_t n)
{
    wchar_t* copy = new (std::nothrow) wchar_t[n + 1];
    if (!copy) return nullptr;
    std::memcpy(copy, s, n * sizeof(wchar_t));
    copy[n] = 0;
    return copy;
}

uint32_t InsertString(wchar_t* text, uint32_t& length, uint32_t index, const wchar_t* string)
{
    if (!string) return index;
    const uint32_t n = static_cast<uint32_t>(wcslen(string));
    // The ranges overlap, hence memmove; the + 1 carries the NUL along with the tail.
    std::memmove(text + index + n, text + index, (length - index + 1) * sizeof(wchar_t));
    std::memcpy(text + index, string, n * sizeof(wchar_t));
    length += n;
    // The index just past the inserted text, where typing would continue.
    return index + n;
}

wchar_t* CutString(wchar_t* text, uint32_t& length, uint32_t index, uint32_t n)
{
    if (n == 0) return nullptr;
    // The removed text is copied before the tail moves over it, so a failed copy leaves the text
    // unchanged.
    wchar_t* removed = NewTextCopy(text + index, n);
    if (!removed) return nullptr;  // nothing cut
    // The + 1 moves the NUL down with the tail.
    std::memmove(text + index, text + index + n, (length - index - n + 1) * sizeof(wchar_t));
    length -= n;
    return removed;
}
