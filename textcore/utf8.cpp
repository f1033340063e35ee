#include "textcore/utf8.h"

#include <cstdint>
#include <cstring>

#include "textcore/utf8_block.h"

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

constexpr uint64_t HIGH_BITS = 0x8080808080808080ull;
constexpr uint64_t LOW_BITS = 0x0101010101010101ull;

bool HasZeroByte(uint64_t word) { return ((word - LOW_BITS) & ~word & HIGH_BITS) != 0; }

// The result of checking eight bytes at once.
enum class WordCheck { Valid, Invalid, NeedsBytePath };

// Checks eight bytes made of ASCII, two-byte leads and continuation bytes at
// once, which is nearly all of an Uyghur file. `asciiOnly` is cleared when a
// sequence is seen; `step` is 8, or 7 when the last byte leads a sequence that
// the next word must finish. Words with a zero, C0, or a lead of a longer
// sequence are left to the byte-by-byte path.
WordCheck CheckWord(const unsigned char* p, bool& asciiOnly, unsigned& step)
{
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if (HasZeroByte(word) || HasZeroByte(word ^ 0xC0C0C0C0C0C0C0C0ull)) return WordCheck::NeedsBytePath;
    const uint64_t bit7 = word & HIGH_BITS;
    step = 8;
    if (bit7 == 0) return WordCheck::Valid;
    const uint64_t bit6 = (word << 1) & HIGH_BITS;
    const uint64_t bit5 = (word << 2) & HIGH_BITS;
    if (bit7 & bit6 & bit5) return WordCheck::NeedsBytePath;  // E0-FF
    const uint64_t continuation = bit7 & ~bit6;
    uint64_t lead = bit7 & bit6;
    const uint64_t lastByte = HIGH_BITS & (0xFFull << 56);
    if (lead & lastByte) {
        lead &= ~lastByte;
        step = 7;
    }
    // Every lead is followed by a continuation byte and every continuation
    // byte follows a lead (little-endian: the next byte is 8 bits up).
    if ((lead << 8) != continuation) return WordCheck::Invalid;
    asciiOnly = asciiOnly && lead == 0;
    return WordCheck::Valid;
}

// Length of the sequence a lead byte starts, 0 when it cannot lead. C1 is
// accepted as files of the older editor were; C0 and the four-byte leads
// above F4 are not.
int SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if (lead < 0xC1) return 0;  // continuation bytes and C0
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF5) return 4;
    return 0;
}

// The bounds of a sequence's second byte that keep it from being overlong or
// beyond U+10FFFF; the later bytes are plain continuations.
bool SecondByteFits(unsigned char lead, unsigned char second)
{
    if (lead == 0xE0) return second >= 0xA0 && second <= 0xBF;
    if (lead == 0xF0) return second >= 0x90 && second <= 0xBF;
    if (lead == 0xF4) return second >= 0x80 && second <= 0x8F;
    return IsContinuation(second);
}

}  // namespace

int CheckUtf8(const unsigned char* bytes, unsigned length, bool dataIsCut)
{
    bool asciiOnly = true;
    unsigned i = 0;
    // After a word that needs the byte path, take that path for its eight
    // bytes before trying words again.
    unsigned bytePathEnd = 0;
    while (i < length) {
        if (i >= bytePathEnd && length - i >= 8) {
            unsigned step = 0;
            const WordCheck word = CheckWord(bytes + i, asciiOnly, step);
            if (word == WordCheck::Invalid) return 0;
            if (word == WordCheck::Valid) {
                i += step;
                continue;
            }
            bytePathEnd = i + 8;
        }
        const unsigned char lead = bytes[i];
        if (lead == 0) return 0;
        const int need = SequenceLength(lead);
        if (need == 0) return 0;
        if (need == 1) {
            ++i;
            continue;
        }
        const unsigned available = length - i < unsigned(need) ? length - i : unsigned(need);
        if (available >= 2 && !SecondByteFits(lead, bytes[i + 1])) return 0;
        for (unsigned k = 2; k < available; ++k)
            if (!IsContinuation(bytes[i + k])) return 0;
        if (available < unsigned(need)) return dataIsCut ? 2 : 0;
        asciiOnly = false;
        i += need;
    }
    return asciiOnly ? 1 : 2;
}

namespace {

// Decodes the one well-formed sequence at `in` into `out` (room for `room`
// units, at least one); the bytes it takes, or 0 when it is not well-formed
// or does not fit.
size_t DecodeSequence(const unsigned char* in, size_t left, wchar_t* out, size_t room, size_t& units)
{
    const unsigned b0 = in[0];
    units = 1;
    if (b0 < 0x80) {
        out[0] = static_cast<wchar_t>(b0);
        return 1;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        // The Arabic letters: two bytes each.
        if (left < 2 || !IsContinuation(in[1])) return 0;
        out[0] = static_cast<wchar_t>((b0 & 0x1F) << 6 | (in[1] & 0x3F));
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (left < 3 || !IsContinuation(in[1]) || !IsContinuation(in[2])) return 0;
        const unsigned c = (b0 & 0x0F) << 12 | (in[1] & 0x3F) << 6 | (in[2] & 0x3F);
        if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) return 0;
        out[0] = static_cast<wchar_t>(c);
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (left < 4 || room < 2) return 0;
        if (!IsContinuation(in[1]) || !IsContinuation(in[2]) || !IsContinuation(in[3])) return 0;
        const unsigned c = (b0 & 0x07) << 18 | (in[1] & 0x3F) << 12 | (in[2] & 0x3F) << 6 | (in[3] & 0x3F);
        if (c < 0x10000 || c > 0x10FFFF) return 0;
        out[0] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
        out[1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        units = 2;
        return 4;
    }
    return 0;  // a continuation byte, C0, C1 or F5-FF in the lead
}


}  // namespace

size_t DecodeUtf8(const unsigned char* in, size_t length, wchar_t* out, size_t room)
{
    size_t i = 0, o = 0;
#if defined(__SSE2__)
    // After a block that needs the sequence path, take that path for its
    // sixteen bytes before trying blocks again.
    size_t sequencesUntil = 0;
#endif
    while (i < length) {
#if defined(__SSE2__)
        if (i >= sequencesUntil && length - i >= 17 && room - o >= 16) {
            const Utf8Block block = DecodeUtf8Block(in + i);
            if (block.used) {
                i += block.used;
                o += StoreKeptUnits(block.units, block.kept, out + o);
                continue;
            }
            sequencesUntil = i + 16;
        }
#else
        // Runs of ASCII (spaces, digits, line ends, Latin words) eight bytes at a time.
        while (length - i >= 8 && room - o >= 8) {
            uint64_t word;
            std::memcpy(&word, in + i, sizeof word);
            if (word & HIGH_BITS) break;
            for (int k = 0; k < 8; ++k) out[o + k] = static_cast<wchar_t>(in[i + k]);
            i += 8;
            o += 8;
        }
        if (i == length) break;
#endif
        if (o == room) return UTF8_NOT_DECODED;
        size_t units = 0;
        const size_t used = DecodeSequence(in + i, length - i, out + o, room - o, units);
        if (used == 0) return UTF8_NOT_DECODED;
        i += used;
        o += units;
    }
    return o;
}

int EncodeUtf8Char(unsigned char* out, wchar_t ch, wchar_t next)
{
    const unsigned c = static_cast<uint16_t>(ch);
    if (c < 0x80) {
        out[0] = static_cast<unsigned char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | c >> 6);
        out[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 2;
    }
    unsigned code = c;
    if (c >= 0xD800 && c <= 0xDFFF) {
        const unsigned n = static_cast<uint16_t>(next);
        if (c <= 0xDBFF && n >= 0xDC00 && n <= 0xDFFF) {
            const unsigned cp = 0x10000 + ((c - 0xD800) << 10) + (n - 0xDC00);
            out[0] = static_cast<unsigned char>(0xF0 | cp >> 18);
            out[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
            out[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            out[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
            return 4;
        }
        code = 0xFFFD;  // half a pair is no character
    }
    out[0] = static_cast<unsigned char>(0xE0 | code >> 12);
    out[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    return 3;
}
