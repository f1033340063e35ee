#pragma once
// Sixteen bytes of UTF-8 decoded at once when they hold only ASCII and
// two-byte sequences, as nearly all of an Uyghur file does. Shared by
// DecodeUtf8 and the loader, which writes the units straight into stored text.
#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstdint>

struct Utf8Block {
    __m128i units[2];  // each byte's unit as though a sequence began there
    unsigned kept;     // bit k: a sequence begins at byte k, within `used`
    unsigned used;     // the bytes taken: 16, or 15 when the last byte leads a
                       // sequence the next block finishes; 0 when the block
                       // holds anything else, well-formed or not
};

// Needs 17 readable bytes.
inline Utf8Block DecodeUtf8Block(const unsigned char* in)
{
    Utf8Block block;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i zero = _mm_setzero_si128();
    const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    if (high == 0) {
        block.units[0] = _mm_unpacklo_epi8(bytes, zero);
        block.units[1] = _mm_unpackhi_epi8(bytes, zero);
        block.kept = 0xFFFF;
        block.used = 16;
        return block;
    }
    block.used = 0;
    // Leads C2-DF and continuations 80-BF, as signed bytes.
    const __m128i leads =
        _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(-63)), _mm_cmplt_epi8(bytes, _mm_set1_epi8(-32)));
    const __m128i continuations =
        _mm_cmpeq_epi8(_mm_and_si128(bytes, _mm_set1_epi8(static_cast<char>(0xC0))), _mm_set1_epi8(static_cast<char>(0x80)));
    unsigned lead = static_cast<unsigned>(_mm_movemask_epi8(leads));
    const unsigned continuation = static_cast<unsigned>(_mm_movemask_epi8(continuations));
    if ((high & ~lead & ~continuation) != 0) return block;
    const unsigned used = (lead & 0x8000) ? 15 : 16;
    lead &= 0x7FFF;
    // Every continuation byte follows a lead and every lead is followed by one.
    if (continuation != lead << 1) return block;

    // A lead with the next byte, anything else as it is.
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 1));
    const __m128i low5 = _mm_set1_epi16(0x1F), low6 = _mm_set1_epi16(0x3F);
    for (int half = 0; half < 2; ++half) {
        const __m128i b = half ? _mm_unpackhi_epi8(bytes, zero) : _mm_unpacklo_epi8(bytes, zero);
        const __m128i n = half ? _mm_unpackhi_epi8(next, zero) : _mm_unpacklo_epi8(next, zero);
        const __m128i isLead = half ? _mm_unpackhi_epi8(leads, leads) : _mm_unpacklo_epi8(leads, leads);
        const __m128i two = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(b, low5), 6), _mm_and_si128(n, low6));
        block.units[half] = _mm_or_si128(_mm_and_si128(isLead, two), _mm_andnot_si128(isLead, b));
    }
    block.kept = ~continuation & ((1u << used) - 1);
    block.used = used;
    return block;
}

// Writes the units whose bits are set in `kept`, in order, and returns their
// number. Every unit is written and only the kept ones advance: no branch on
// each byte's kind. Needs room for 16 units.
inline unsigned StoreKeptUnits(const __m128i units[2], unsigned kept, wchar_t* out)
{
    if (kept == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), units[0]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), units[1]);
        return 16;
    }
    alignas(16) uint16_t unit[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(unit), units[0]);
    _mm_store_si128(reinterpret_cast<__m128i*>(unit + 8), units[1]);
    unsigned o = 0;
    for (int k = 0; k < 16; ++k) {
        out[o] = static_cast<wchar_t>(unit[k]);
        o += (kept >> k) & 1;
    }
    return o;
}
#endif
