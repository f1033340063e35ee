#pragma once
// A legacy stream 64 bytes at a time, a bit for each byte: where its codes
// start follows from where its lead bytes are without reading the bytes one
// after the other, which a byte-by-byte reader must, since every byte decides
// where the next code begins.
#include <cstddef>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

constexpr size_t LEGACY_BLOCK_BYTES = 64;

// The bytes of a block from `low` to `high`, both included, a byte at a
// time: bit i for byte i. Byte - low, wrapped round, is at most high - low.
inline uint64_t BytesWithin(const unsigned char* bytes, unsigned char low, unsigned char high)
{
    const unsigned span = static_cast<unsigned char>(high - low);
    uint64_t mask = 0;
    for (size_t i = 0; i < LEGACY_BLOCK_BYTES; ++i)
        mask |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i] - low) <= span) << i;
    return mask;
}

// The same sixteen bytes at a time where SSE2 is certain to be there.
class LegacyBlock {
public:
    explicit LegacyBlock(const unsigned char* bytes)
#if defined(__SSE2__)
    {
        for (int k = 0; k < 4; ++k) parts[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes) + k);
    }
#else
        : bytes(bytes)
    {
    }
#endif

    uint64_t Within(unsigned char low, unsigned char high) const
    {
#if defined(__SSE2__)
        const __m128i lows = _mm_set1_epi8(static_cast<char>(low));
        const __m128i span = _mm_set1_epi8(static_cast<char>(high - low));
        uint64_t mask = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i offset = _mm_sub_epi8(parts[k], lows);
            const __m128i in = _mm_cmpeq_epi8(_mm_min_epu8(offset, span), offset);
            mask |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(in))) << (16 * k);
        }
        return mask;
#else
        return BytesWithin(bytes, low, high);
#endif
    }

    uint64_t Equal(unsigned char value) const
    {
#if defined(__SSE2__)
        const __m128i values = _mm_set1_epi8(static_cast<char>(value));
        uint64_t mask = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i in = _mm_cmpeq_epi8(parts[k], values);
            mask |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(in))) << (16 * k);
        }
        return mask;
#else
        return BytesWithin(bytes, value, value);
#endif
    }

private:
#if defined(__SSE2__)
    __m128i parts[4];
#else
    const unsigned char* bytes;
#endif
};

// The lead bytes of the block's two-byte codes, from its bytes above 0xA0
// (`leads`). `trailFirst` says that the block's first byte is the trail of
// a code that the block before began, and is set on return when its last
// byte begins a code that the next block ends.
inline uint64_t PairLeadsOf(uint64_t leads, bool& trailFirst)
{
    constexpr uint64_t EVEN = 0x5555555555555555u;
    // After a byte of 0xA0 or less, or a trail, a code begins: every run of
    // bytes above 0xA0 begins with a code and is read two bytes at a time
    // from there, so that the runs begun at an even byte have their codes at
    // the even bytes, the others at the odd ones.
    const uint64_t free = leads & ~static_cast<uint64_t>(trailFirst);
    const uint64_t runStarts = free & ~(free << 1);
    // Adding a run's first bit clears the whole run: what the sum clears are
    // the runs begun at an even byte.
    const uint64_t evenRuns = free & ~(free + (runStarts & EVEN));
    const uint64_t oddRuns = free & ~evenRuns;
    const uint64_t pairs = (evenRuns & EVEN) | (oddRuns & ~EVEN);
    trailFirst = (pairs >> 63) != 0;
    return pairs;
}

// The bytes at which the block's codes begin: every byte but the trails.
inline uint64_t CodeStartsOf(uint64_t pairs, bool trailFirst)
{
    return ~(pairs << 1 | static_cast<uint64_t>(trailFirst));
}

// The bits of `mask` for the byte after each byte, with `nextIn` for the
// byte after the block's last.
inline uint64_t OfNextBytes(uint64_t mask, bool nextIn)
{
    return mask >> 1 | static_cast<uint64_t>(nextIn) << 63;
}

// The lowest set bit's position; `mask` is not 0.
inline size_t LowestBit(uint64_t mask)
{
    return static_cast<size_t>(__builtin_ctzll(mask));
}
