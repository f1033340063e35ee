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
    softBreaks += piece.softBreaks;
    if (length) afterCr = length > skipped && source[length - 1] == CR;
    return piece;
}

namespace {

#if defined(__SSE2__)
// One bit for each of the sixteen bytes that is `b`.
unsigned BytesEqual(__m128i bytes, unsigned char b)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(b)))));
}

// The bytes that may store as other than themselves: ASCII controls, and the
// continuation bytes of the soft break (C2 8D) and of the tatweel (D9 80). No
// Uyghur letter ends in either.
unsigned OddBytes(__m128i bytes)
{
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x0D)), bytes);
    return static_cast<unsigned>(_mm_movemask_epi8(control)) | BytesEqual(bytes, 0x8D) | BytesEqual(bytes, 0x80);
}

// The line ends of the blocks: their CR bytes, counted lane by lane and
// added up every 255 blocks.
class BlockLineEnds {
public:
    void Add(__m128i isCr)
    {
        counts = _mm_sub_epi8(counts, isCr);  // a CR byte is -1
        if (++added == 255) Spill();
    }

    uint32_t Total()
    {
        Spill();
        return total;
    }

private:
    void Spill()
    {
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        total += static_cast<uint32_t>(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
        counts = _mm_setzero_si128();
        added = 0;
    }

    __m128i counts = _mm_setzero_si128();
    unsigned added = 0;
    uint32_t total = 0;
};

// The set bits of a 16-bit mask; popcnt is not part of the x86-64 baseline.
uint32_t BitCount16(unsigned x)
{
    x = x - ((x >> 1) & 0x5555);
    x = (x & 0x3333) + ((x >> 2) & 0x3333);
    x = (x + (x >> 4)) & 0x0F0F;
    return (x + (x >> 8)) & 0x1F;
}
#else
// Without blocks every line end is counted on the long way.
struct BlockLineEnds {
    uint32_t Total() const { return 0; }
};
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
    uint32_t lineEnds = 0, breaks = 0;
    BlockLineEnds blockLineEnds;
    size_t i = 0;
    while (i < length) {
#if defined(__SSE2__)
        // Blocks of ASCII and two-byte sequences go straight into place;
        // line ends among them are handled in the block too.
        if (length - i >= 17) {
            Utf8Block block = DecodeUtf8Block(bytes + i);
            if (block.used) {
                // Line ends are one-byte sequences, so their bytes are their
                // units. They are taken without a branch: one every line
                // would be mispredicted.
                const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
                const __m128i isCr = _mm_cmpeq_epi8(raw, _mm_set1_epi8(CR));
                const unsigned cr = static_cast<unsigned>(_mm_movemask_epi8(isCr)), lf = BytesEqual(raw, LF);
                if (OddBytes(raw) == (cr | lf)) {
                    // An LF right after a CR is part of its line end (a block
                    // always begins with a sequence); any other LF is stored
                    // as a CR.
                    const unsigned dropped = lf & (cr << 1 | (afterCr ? 1u : 0u));
                    const unsigned lone = lf & ~dropped;
                    if (lone) {
                        for (__m128i& units : block.units) {
                            const __m128i isLf = _mm_cmpeq_epi16(units, _mm_set1_epi16(LF));
                            units = _mm_add_epi16(units, _mm_and_si128(isLf, _mm_set1_epi16(CR - LF)));
                        }
                        lineEnds += BitCount16(lone);
                    }
                    blockLineEnds.Add(isCr);
                    out += StoreKeptUnits(block.units, block.kept & ~dropped, out);
                    // A CR taken last waits for an LF in what follows. Byte 15
                    // is the last taken when it starts a sequence, and the
                    // byte after a block of 15 leads one: no LF follows then.
                    afterCr = cr >> 15;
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
        breaks += part.softBreaks;
        if (part.read < n) {
            // A zero ends the text; the rest of the bytes must still be
            // UTF-8, as when they are decoded whole.
            *out = 0;
            piece = {static_cast<size_t>(out - destination), i, lineEnds + blockLineEnds.Total(), breaks};
            softBreaks += breaks;
            return IsDecodable(bytes + i + span, length - i - span);
        }
        i += span;
    }
    *out = 0;
    piece = {static_cast<size_t>(out - destination), length, lineEnds + blockLineEnds.Total(), breaks};
    softBreaks += breaks;
    return true;
}
