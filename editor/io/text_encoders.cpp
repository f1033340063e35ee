#include "editor/io/text_encoders.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "editor/model/text_conventions.h"
#include "textcore/utf8.h"

namespace {

// The next code unit that is written after index i (soft breaks are not), 0 at the end.
wchar_t NextWritten(const wchar_t* text, uint32_t i, uint32_t n)
{
    for (++i; i < n; ++i)
        if (text[i] != SOFT_BREAK) return text[i];
    return 0;
}

// CR, which takes a LF after it, the soft break, which is left out, and
// surrogate halves: the units the encoders cannot write as they stand.
inline bool NeedsCare(unsigned c) { return IsLineBreak(static_cast<wchar_t>(c)) || (c & 0xF800) == 0xD800; }

// One unit that needs care, at i, as UTF-8; i moves past it (past both
// halves of a pair).
unsigned char* EncodeUtf8Special(const wchar_t* text, uint32_t& i, uint32_t n, unsigned char* out)
{
    const wchar_t c = text[i];
    if (c == CR) {
        *out++ = CR;
        *out++ = LF;
    } else if (c != SOFT_BREAK) {
        const int count = EncodeUtf8Char(out, c, NextWritten(text, i, n));
        out += count;
        // A surrogate pair went out as one sequence: skip to its second half.
        if (count == 4)
            while (text[++i] == SOFT_BREAK) {
            }
    }
    ++i;
    return out;
}

// One unit that needs no care as one to three bytes, chosen without a
// branch: Uyghur text moves between ASCII spaces and two-byte letters every
// few units, too often to predict. Four bytes are stored; the length counts.
inline unsigned char* EncodeUtf8Plain(unsigned c, unsigned char* out)
{
    const uint32_t two = c >= 0x80, three = c >= 0x800;
    const uint32_t asTwo = (0xC0 | c >> 6) | (0x80 | (c & 0x3F)) << 8;
    const uint32_t asThree = (0xE0 | c >> 12) | (0x80 | ((c >> 6) & 0x3F)) << 8 | (0x80 | (c & 0x3F)) << 16;
    // Masks, not a choice: the compiler turns a choice back into a branch.
    uint32_t bytes = c ^ ((c ^ asTwo) & (0u - two));
    bytes ^= (bytes ^ asThree) & (0u - three);
    std::memcpy(out, &bytes, 4);
    return out + 1 + two + three;
}

#if defined(__SSE2__)
// A block of units of one and two bytes is packed from its lanes: each unit's
// two bytes, the second one zero for a unit of one byte. Those zeros are
// squeezed out in three steps: each byte moves down by the number of zeros
// before it, 1, 2 and 4 places as that number's bits say. Which bytes move
// at each step depends only on which units are of one byte: one entry for
// each set of them.
struct PackTable {
    alignas(16) unsigned char moves[256][3][16];
    unsigned char lengths[256];
};

constexpr PackTable MakePackTable()
{
    PackTable table{};
    for (int ones = 0; ones < 256; ++ones) {
        int at[16] = {}, distance[16] = {}, dropped = 0;
        bool kept[16] = {};
        for (int b = 0; b < 16; ++b) {
            kept[b] = b % 2 == 0 || !(ones >> (b / 2) & 1);
            at[b] = b;
            distance[b] = dropped;
            dropped += !kept[b];
        }
        for (int step = 0; step < 3; ++step)
            for (int b = 0; b < 16; ++b)
                if (kept[b] && (distance[b] >> step & 1)) {
                    table.moves[ones][step][at[b]] = 0xFF;
                    at[b] -= 1 << step;
                }
        table.lengths[ones] = static_cast<unsigned char>(16 - dropped);
    }
    return table;
}

constexpr PackTable PACK_TABLE = MakePackTable();

// The bytes picked by `moving` go `places` down; the others stay.
template <int places>
inline __m128i MoveDown(__m128i bytes, const unsigned char* moving)
{
    const __m128i picked = _mm_load_si128(reinterpret_cast<const __m128i*>(moving));
    return _mm_or_si128(_mm_andnot_si128(picked, bytes), _mm_srli_si128(_mm_and_si128(picked, bytes), places));
}
#endif

}  // namespace

size_t EncodeUtf8Units(const wchar_t* text, uint32_t& i, uint32_t end, uint32_t n, unsigned char* out)
{
    unsigned char* const start = out;
    uint32_t k = i;
#if defined(__SSE2__)
    // Eight units at a time, a CR as the two bytes of CR LF. A block of
    // one- and two-byte units is packed from its lanes. Any other is
    // encoded lane by lane, each unit's bytes in a word of four, and the
    // words are stored at the places their lengths add up to, so that no
    // store waits on another. A soft break or a surrogate ends the block's
    // plain part and is written on its own.
    const __m128i cr = _mm_set1_epi16(CR), soft = _mm_set1_epi16(static_cast<short>(SOFT_BREAK));
    const __m128i high5 = _mm_set1_epi16(static_cast<short>(0xF800));
    const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
    const __m128i high9 = _mm_set1_epi16(static_cast<short>(0xFF80)), zero = _mm_setzero_si128();
    const __m128i low6 = _mm_set1_epi16(0x3F), follow = _mm_set1_epi16(0x80), lf = _mm_set1_epi16(LF << 8);
    const __m128i lead2 = _mm_set1_epi16(0xC0), lead3 = _mm_set1_epi16(0xE0), three = _mm_set1_epi16(3);
    while (k < end && end - k >= 8) {
        // Sixteen units of ASCII without a CR, as their bytes. Checked for
        // sixteen, not eight: in Uyghur text a Latin word rarely fills
        // them, and the check then seldom leads astray.
        if (end - k >= 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k + 8));
            const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(a, b), high9), zero);
            const __m128i crs = _mm_or_si128(_mm_cmpeq_epi16(a, cr), _mm_cmpeq_epi16(b, cr));
            if (_mm_movemask_epi8(_mm_andnot_si128(crs, ascii)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(a, b));
                out += 16;
                k += 16;
                continue;
            }
        }
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k));
        const unsigned care = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi16(v, soft), _mm_cmpeq_epi16(_mm_and_si128(v, high5), surrogate))));
        const __m128i isCr = _mm_cmpeq_epi16(v, cr);
        const __m128i small = _mm_cmpeq_epi16(_mm_and_si128(v, high9), zero);  // below U+0080
        const __m128i oneByte = _mm_andnot_si128(isCr, small);
        const __m128i belowThree = _mm_cmpeq_epi16(_mm_and_si128(v, high5), zero);  // below U+0800
        const __m128i last = _mm_or_si128(_mm_and_si128(v, low6), follow);
        const __m128i asTwo = _mm_or_si128(_mm_or_si128(_mm_srli_epi16(v, 6), lead2), _mm_slli_epi16(last, 8));
        if (care == 0 && _mm_movemask_epi8(belowThree) == 0xFFFF) {
            const unsigned ones = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(oneByte, zero)));
            __m128i bytes = _mm_or_si128(_mm_or_si128(_mm_and_si128(small, v), _mm_andnot_si128(small, asTwo)),
                                         _mm_and_si128(isCr, lf));
            bytes = MoveDown<1>(bytes, PACK_TABLE.moves[ones][0]);
            bytes = MoveDown<2>(bytes, PACK_TABLE.moves[ones][1]);
            bytes = MoveDown<4>(bytes, PACK_TABLE.moves[ones][2]);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
            out += PACK_TABLE.lengths[ones];
            k += 8;
            continue;
        }
        // The first two bytes of each unit in one 16-bit lane, the third in another.
        const __m128i middle = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(v, 6), low6), follow);
        const __m128i asThree = _mm_or_si128(_mm_or_si128(_mm_srli_epi16(v, 12), lead3), _mm_slli_epi16(middle, 8));
        const __m128i wider = _mm_or_si128(_mm_and_si128(belowThree, asTwo), _mm_andnot_si128(belowThree, asThree));
        const __m128i firstTwo = _mm_or_si128(_mm_or_si128(_mm_and_si128(small, v), _mm_and_si128(isCr, lf)),
                                              _mm_andnot_si128(small, wider));
        alignas(16) uint32_t words[8];
        _mm_store_si128(reinterpret_cast<__m128i*>(words), _mm_unpacklo_epi16(firstTwo, last));
        _mm_store_si128(reinterpret_cast<__m128i*>(words + 4), _mm_unpackhi_epi16(firstTwo, last));
        // Lengths, 3 less one for each test a unit passes (a passed test is
        // -1), then where each unit's bytes start: the sum of those before it.
        const __m128i length = _mm_add_epi16(_mm_add_epi16(three, oneByte), belowThree);
        __m128i sum = _mm_add_epi16(length, _mm_slli_si128(length, 2));
        sum = _mm_add_epi16(sum, _mm_slli_si128(sum, 4));
        sum = _mm_add_epi16(sum, _mm_slli_si128(sum, 8));
        alignas(16) uint16_t starts[8];
        _mm_store_si128(reinterpret_cast<__m128i*>(starts), _mm_sub_epi16(sum, length));
        if (care == 0) {
            for (int u = 0; u < 8; ++u) std::memcpy(out + starts[u], &words[u], 4);
            out += static_cast<uint16_t>(_mm_extract_epi16(sum, 7));
            k += 8;
            continue;
        }
        const int plain = __builtin_ctz(care) / 2;
        for (int u = 0; u < plain; ++u) std::memcpy(out + starts[u], &words[u], 4);
        out += starts[plain];
        k += static_cast<uint32_t>(plain);
        out = EncodeUtf8Special(text, k, n, out);
    }
#endif
    while (k < end) {
        const unsigned c = static_cast<uint16_t>(text[k]);
        if (NeedsCare(c)) {
            out = EncodeUtf8Special(text, k, n, out);
        } else {
            out = EncodeUtf8Plain(c, out);
            ++k;
        }
    }
    i = k;
    return static_cast<size_t>(out - start);
}

size_t EncodeUtf16Units(const wchar_t* text, uint32_t& i, uint32_t end, unsigned char* out)
{
    unsigned char* const start = out;
    uint32_t k = i;
#if defined(__SSE2__)
    // Eight units stored at once, as they are, up to the first CR or soft
    // break among them; that one is written or left out, and the next block
    // starts after it.
    const __m128i lineBreakBits = _mm_set1_epi16(static_cast<short>(0xFF7F)), cr = _mm_set1_epi16(CR);
    while (k < end && end - k >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
        const unsigned breaks =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, lineBreakBits), cr)));
        if (breaks == 0) {
            out += 16;
            k += 8;
            continue;
        }
        const unsigned plain = static_cast<unsigned>(__builtin_ctz(breaks)) / 2;
        out += 2 * plain;
        k += plain;
        if (text[k] == CR) {
            static const unsigned char crLf[4] = {CR, 0, LF, 0};
            std::memcpy(out, crLf, 4);
            out += 4;
        }
        ++k;
    }
#endif
    for (; k < end; ++k) {
        const unsigned c = static_cast<uint16_t>(text[k]);
        if (IsLineBreak(text[k])) {
            if (c == SOFT_BREAK) continue;
            out[0] = CR;
            out[1] = 0;
            out[2] = LF;
            out[3] = 0;
            out += 4;
            continue;
        }
        out[0] = static_cast<unsigned char>(c);
        out[1] = static_cast<unsigned char>(c >> 8);
        out += 2;
    }
    i = k;
    return static_cast<size_t>(out - start);
}
