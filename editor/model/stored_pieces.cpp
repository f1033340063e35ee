#include "editor/model/stored_pieces.h"

#include <cstdint>

#include "editor/model/text_conventions.h"
#include "textcore/utf8.h"
#include "textcore/utf8_block.h"

StoredPiece StoredPieces::Write(const wchar_t* source, size_t length, wchar_t* destination)
{
    const size_t skipped = afterCr && length && source[0] == LF ? 1 : 0;
    StoredPiece piece = WriteStoredPiece(source + skipped, length - skipped, destination);
    piece.read += skipped;
    if (length) afterCr = length > skipped && source[length - 1] == CR;
    return piece;
}

namespace {

#if defined(__SSE2__)
// One bit for each of the sixteen units of a block, where `test` holds.
template <typename Test>
unsigned UnitMask(const __m128i units[2], Test test)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(test(units[0]), test(units[1]))));
}

// Whether any of the sixteen bytes may store as other than itself: an ASCII
// control, or the continuation byte of the soft break (C2 8D) or of the
// tatweel (D9 80). A few letters outside Uyghur share these continuations
// and take the longer way for nothing.
bool MayStoreOtherwise(const unsigned char* in)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x0D)), bytes);
    const __m128i continuations = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x8D))),
                                               _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80))));
    return _mm_movemask_epi8(_mm_or_si128(control, continuations)) != 0;
}

// The set bits of a 16-bit mask; popcnt is not part of the x86-64 baseline.
uint32_t BitCount16(unsigned x)
{
    x = x - ((x >> 1) & 0x5555);
    x = (x & 0x3333) + ((x >> 2) & 0x3333);
    x = (x + (x >> 4)) & 0x0F0F;
    return (x + (x >> 8)) & 0x1F;
}

__m128i Equals(__m128i units, wchar_t c) { return _mm_cmpeq_epi16(units, _mm_set1_epi16(static_cast<short>(c))); }

// The units that are not stored as they come: below U+000E, the soft break
// and the tatweel. A block's units are all below U+0800, so the signed
// comparison holds, and none is a presentation form.
__m128i NotPlain(__m128i units)
{
    return _mm_or_si128(_mm_cmplt_epi16(units, _mm_set1_epi16(0x000E)),
                        _mm_or_si128(Equals(units, SOFT_BREAK), Equals(units, TATWEEL)));
}
#endif

// The bytes from `i` taken the long way at once: sixteen at most, ending
// where a sequence ends unless they are the last.
size_t SpanAt(const unsigned char* bytes, size_t i, size_t length)
{
    const size_t span = length - i < 16 ? length - i : 16;
    return i + span < length ? span - CutSequenceLength(bytes + i, span) : span;
}

// Whether DecodeUtf8 takes the bytes, tried a span at a time.
bool IsDecodable(const unsigned char* bytes, size_t length)
{
    wchar_t units[16];
    for (size_t i = 0; i < length;) {
        const size_t span = SpanAt(bytes, i, length);
        if (DecodeUtf8(bytes + i, span, units, 16) == UTF8_NOT_DECODED) return false;
        i += span;
    }
    return true;
}

}  // namespace

bool StoredPieces::WriteUtf8(const unsigned char* bytes, size_t length, wchar_t* destination, StoredPiece& piece)
{
    wchar_t* out = destination;
    uint32_t lineEnds = 0;
    size_t i = 0;
    while (i < length) {
#if defined(__SSE2__)
        // Blocks of ASCII and two-byte sequences go straight into place;
        // line ends among them are handled in the block too.
        if (length - i >= 17) {
            Utf8Block block = DecodeUtf8Block(bytes + i);
            if (block.used) {
                const unsigned kept = block.kept;
                const unsigned special = MayStoreOtherwise(bytes + i) ? UnitMask(block.units, NotPlain) & kept : 0;
                if (special == 0) {
                    out += StoreKeptUnits(block.units, kept, out);
                    afterCr = false;
                    i += block.used;
                    continue;
                }
                const auto isCr = [](__m128i u) { return Equals(u, CR); };
                const auto isLf = [](__m128i u) { return Equals(u, LF); };
                const unsigned cr = UnitMask(block.units, isCr) & kept;
                const unsigned lf = UnitMask(block.units, isLf) & kept;
                if ((special & ~(cr | lf)) == 0) {
                    // An LF right after a CR (a one-byte sequence) is part of
                    // its line end; any other LF is stored as a CR.
                    const unsigned first = kept & (0u - kept);
                    const unsigned dropped = lf & (cr << 1 | (afterCr ? first : 0));
                    const unsigned stored = kept & ~dropped;
                    for (__m128i& units : block.units)
                        units = _mm_add_epi16(units, _mm_and_si128(isLf(units), _mm_set1_epi16(CR - LF)));
                    lineEnds += BitCount16(cr | (lf & ~dropped));
                    out += StoreKeptUnits(block.units, stored, out);
                    // A CR taken last waits for an LF in what follows.
                    afterCr = cr >> (31 - __builtin_clz(kept)) & 1;
                    i += block.used;
                    continue;
                }
            }
        }
#endif
        // Anything else sixteen bytes at a time, cut where a sequence ends,
        // decoded and stored as the whole text would be.
        const size_t span = SpanAt(bytes, i, length);
        wchar_t units[17];
        const size_t n = DecodeUtf8(bytes + i, span, units, 16);
        if (n == UTF8_NOT_DECODED) return false;
        units[n] = 0;
        const StoredPiece part = Write(units, n, out);
        out += part.written;
        lineEnds += part.lineEnds;
        if (part.read < n) {
            // A zero ends the text; the rest of the bytes must still be
            // UTF-8, as when they are decoded whole.
            *out = 0;
            piece = {static_cast<size_t>(out - destination), i, lineEnds};
            return IsDecodable(bytes + i + span, length - i - span);
        }
        i += span;
    }
    *out = 0;
    piece = {static_cast<size_t>(out - destination), length, lineEnds};
    return true;
}
