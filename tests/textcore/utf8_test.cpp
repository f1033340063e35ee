/*
 * Tests the UTF-8 routines: CheckUtf8, which the cases show returns 0 for rejected bytes, 1 for
 * pure ASCII and 2 for text with multi-byte sequences, plus EncodeUtf8Char, DecodeUtf8Char and the
 * whole-text DecodeUtf8. Inputs and outputs sit in GuardBuffer allocations sized exactly to the
 * data. Fixed tables pin the edge cases. Byte-at-a-time references (ReferenceCheck,
 * ReferenceDecode) and the system's MultiByteToWideChar are the yardsticks for seeded random text.
 * That text is long enough to reach the routines' eight-byte and sixteen-byte block paths at every
 * alignment.
 */
#include "textcore/utf8.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/guard_buffer.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The bytes in a buffer that ends at a guard page.
int Check(const Bytes& bytes, bool dataIsCut)
{
    // Sized to the exact byte count, so the data's last byte is the buffer's last.
    GuardBuffer<unsigned char> data(bytes.size());
    // An empty vector may give a null data(), and memcpy from null is undefined even for zero
    // bytes, so the copy is skipped.
    if (!bytes.empty()) std::memcpy(data.data(), bytes.data(), bytes.size());
    return CheckUtf8(data.data(), static_cast<unsigned>(bytes.size()), dataIsCut);
}

// With dataIsCut false a sequence cut by the end rejects the whole buffer. A zero byte also
// rejects it, and an empty buffer counts as ASCII. The C1 lead is accepted although it can only
// start overlong forms.
TEST(CheckUtf8, JudgesWholeData)
{
    // The long cases place faults and sequences at chosen offsets of eight-byte words. In
    // "sequence across eight-byte words", 0xD8 is byte 7 and 0xA7 is byte 8, so the pair straddles
    // the first and second word.
    const struct { const char* what; Bytes bytes; int result; } cases[] = {
        {"no bytes", {}, 1},
        {"ASCII", {0x61, 0x62, 0x63}, 1},
        {"two-byte e acute", {0xC3, 0xA9}, 2},
        {"E0 with A0-BF is U+0800-U+0FFF", {0xE0, 0xA4, 0x85}, 2},
        {"overlong three-byte", {0xE0, 0x9F, 0xBF}, 0},
        {"overlong C0", {0xC0, 0x80}, 0},
        {"C1 is taken as files of the older editor had it", {0xC1, 0x81}, 2},
        {"four-byte character outside the BMP", {0xF0, 0x9F, 0x98, 0x80}, 2},
        {"overlong four-byte", {0xF0, 0x8F, 0xBF, 0xBF}, 0},
        {"beyond U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, 0},
        {"F5 cannot lead", {0xF5, 0x80, 0x80, 0x80}, 0},
        {"continuation byte cannot lead", {0x80}, 0},
        {"zero byte", {0x00}, 0},
        {"zero byte after ASCII", {0x61, 0x62, 0x00}, 0},
        {"bad continuation", {0xE4, 0x41, 0x42}, 0},
        {"ANSI file ending in one high byte", {0x61, 0x62, 0x63, 0xE9}, 0},
        {"cut sequence in a whole file", {0x61, 0x62, 0xE4, 0xB8}, 0},
        {"zero inside a long ASCII run", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 0, 'n', 'o', 'p'}, 0},
        {"high byte inside a long ASCII run", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 0xFF, 'l', 'm', 'n'}, 0},
        {"lead without its continuation inside a long run", {'a', 'b', 'c', 'd', 'e', 'f', 0xD8, 'h', 'i', 'j'}, 0},
        {"continuation without a lead inside a long run", {'a', 'b', 'c', 'd', 'e', 0xA7, 'g', 'h', 'i', 'j'}, 0},
        {"sequence across eight-byte words", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 0xD8, 0xA7, 'j', 'k', 'l', 'm',
                                              'n', 'o', 'p', 'q'}, 2},
        {"long file cut in its last sequence", {0xD8, 0xA7, 0xD8, 0xA7, 0xD8, 0xA7, 0xD8, 0xA7, 0xD8}, 0},
        {"C0 inside a long run", {0xD8, 0xA7, 0xC0, 0x80, 0xD8, 0xA7, 0xD8, 0xA7, 0xD8, 0xA7}, 0},
        {"three-byte sequences among two-byte ones", {0xD8, 0xA7, 0xE4, 0xB8, 0xAD, 0xD8, 0xA7, 0x20, 0xD8, 0xA7, 0x20}, 2},
        {"sequence inside a long ASCII run",
         {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 0xD8, 0xA7, 'l', 'm', 'n', 'o', 'p', 'q', 'r'}, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(Check(c.bytes, false), c.result) << c.what;
}

// The rules one byte at a time, to hold the eight-bytes-at-once path against.
int ReferenceCheck(const Bytes& b, bool dataIsCut)
{
    // Cleared by the first multi-byte sequence; the result is 1 only if it stays set to the end.
    bool ascii = true;
    for (size_t i = 0; i < b.size();) {
        const unsigned lead = b[i];
        // need is the sequence length for a lead byte; 0 means the byte cannot lead: zero,
        // 0x80–0xC0 and 0xF5 up. For example 0xE4 gives 3. 0xC1 gives 2, matching the table's
        // accepted C1 case.
        const size_t need = lead == 0 ? 0 : lead < 0x80 ? 1 : lead < 0xC1 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
        if (need == 0) return 0;
        if (need == 1) {
            ++i;
            continue;
        }
        // Only the first continuation byte has a narrowed range. E0 needs A0 or more, so E0 9F BF
        // is rejected as overlong. F0 needs 90 or more, and F4 allows at most 8F, which keeps the
        // value at or below U+10FFFF.
        unsigned low = 0x80, high = 0xBF;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
        for (size_t k = 1; k < need; ++k) {
            // Running out is checked before each byte, so earlier bytes are judged first. {0xE4,
            // 0x41} fails at k=1 on 0x41 and returns 0 even when cut, while {0xE4, 0xB8} reaches
            // k=2 and returns 2 when cut.
            if (i + k >= b.size()) return dataIsCut ? 2 : 0;
            const unsigned c = b[i + k];
            if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return 0;
        }
        ascii = false;
        i += need;
    }
    return ascii ? 1 : 2;
}

// Any disagreement with the reference stops the test and reports the round and cut mode.
TEST(CheckUtf8, AgreesWithTheRulesOnRandomMixesOfSequences)
{
    // Indices 0–6 are pieces CheckUtf8 accepts, counting C1 81. Indices 7–12 are faults: a lone
    // lead, a lone continuation, zero, C0, overlong E0 80 and FF.
    const Bytes pieces[] = {{'a'}, {' '}, {0xD8, 0xA7}, {0xDB, 0x95}, {0xC1, 0x81}, {0xE4, 0xB8, 0xAD},
                            {0xF0, 0x9F, 0x98, 0x80}, {0xD8}, {0xA7}, {0x00}, {0xC0}, {0xE0, 0x80}, {0xFF}};
    // A fixed seed makes every run build the same inputs, so a failing round can be reproduced.
    std::mt19937 random(8);
    for (int round = 0; round < 20000; ++round) {
        Bytes bytes;
        // One to 24 pieces, i.e. 1 to at most 96 bytes.
        const int count = 1 + random() % 24;
        for (int n = 0; n < count; ++n) {
            // Mostly valid pieces, so the errors land at every offset of a word.
            const size_t pick = random() % 4 ? random() % 7 : random() % 13;
            bytes.insert(bytes.end(), pieces[pick].begin(), pieces[pick].end());
        }
        // Each buffer is judged in both modes, so a trailing lone lead tests the cut rule too.
        for (bool cut : {false, true})
            ASSERT_EQ(CheckUtf8(bytes.data(), static_cast<unsigned>(bytes.size()), cut), ReferenceCheck(bytes, cut))
                << round << (cut ? " cut" : "");
    }
}

// A cut only excuses missing bytes. Bytes that are present still meet their ranges, so the cut
// overlong E0 80 fails on 80 being below A0.
TEST(CheckUtf8, AcceptsASequenceCutByTheEndOnlyWhenTheDataWasCut)
{
    const struct { const char* what; Bytes bytes; int result; } cases[] = {
        {"lead alone", {0xC3}, 2},
        {"three-byte cut after two", {0x61, 0x62, 0xE4, 0xB8}, 2},
        {"four-byte cut after three", {0xF0, 0x9F, 0x98}, 2},
        {"cut sequence with a bad continuation", {0xE4, 0x41}, 0},
        {"cut overlong", {0xE0, 0x80}, 0},
        {"ASCII stays ASCII", {0x61}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(Check(c.bytes, true), c.result) << c.what;
}

Bytes Encode(wchar_t ch, wchar_t next)
{
    // Exactly UTF8_CHAR_MAX bytes, the most one call writes; n is the count written.
    GuardBuffer<unsigned char> out(UTF8_CHAR_MAX);
    const int n = EncodeUtf8Char(out.data(), ch, next);
    return Bytes(out.data(), out.data() + n);
}

// A high surrogate followed by a low one is one character. D83D DE00 gives 0x10000 + (0x3D << 10)
// + 0x200 = 0x1F600, encoded F0 9F 98 80. A high unit without a low one next, or any low unit, is
// written as EF BF BD, U+FFFD.
TEST(EncodeUtf8Char, WritesOneCharacter)
{
    const struct { wchar_t ch, next; Bytes bytes; } cases[] = {
        {0x007F, 0, {0x7F}},
        {0x0080, 0, {0xC2, 0x80}},
        {0x07FF, 0, {0xDF, 0xBF}},
        {0x0800, 0, {0xE0, 0xA0, 0x80}},
        {0xFEFB, 0, {0xEF, 0xBB, 0xBB}},
        {0xFFFF, 0, {0xEF, 0xBF, 0xBF}},
        {0xD83D, 0xDE00, {0xF0, 0x9F, 0x98, 0x80}},     // a pair is one character
        {0xDBFF, 0xDFFF, {0xF4, 0x8F, 0xBF, 0xBF}},
        {0xD800, 0, {0xEF, 0xBF, 0xBD}},                // lone high surrogate: U+FFFD
        {0xD800, L'a', {0xEF, 0xBF, 0xBD}},
        {0xDC00, 0xDC00, {0xEF, 0xBF, 0xBD}},           // lone low surrogate
        {0xD800, 0xD800, {0xEF, 0xBF, 0xBD}},
    };
    for (const auto& c : cases) EXPECT_EQ(Encode(c.ch, c.next), c.bytes) << std::hex << int(c.ch);
}

// Decodes into a guarded two-unit buffer from a guarded input of exactly `bytes`.
std::pair<int, std::wstring> Decode(const Bytes& bytes)
{
    GuardBuffer<unsigned char> in(bytes.size());
    if (!bytes.empty()) std::memcpy(in.data(), bytes.data(), bytes.size());
    // Two units: a four-byte sequence decodes to a surrogate pair.
    GuardBuffer<wchar_t> out(2);
    const int n = DecodeUtf8Char(in.data(), static_cast<unsigned>(bytes.size()), out.data());
    // The return value is bytes consumed: 4 means two UTF-16 units, 1–3 one unit, 0 nothing
    // written.
    return {n, std::wstring(out.data(), out.data() + (n == 4 ? 2 : n > 0 ? 1 : 0))};
}

// Only the first sequence is read, so {0x41, 0x42} consumes 1. A cut sequence gives 0 like a bad
// lead, and the comment's caller then advances one byte.
TEST(DecodeUtf8Char, DecodesOneSequenceWithinTheData)
{
    const struct { Bytes bytes; int used; std::wstring text; } cases[] = {
        {{0x41, 0x42}, 1, L"A"},
        {{0xC3, 0xA9}, 2, L"\u00E9"},
        {{0xEF, 0xBB, 0xBB}, 3, L"\uFEFB"},
        {{0xF0, 0x9F, 0x98, 0x80}, 4, {wchar_t(0xD83D), wchar_t(0xDE00)}},
        {{0x80}, 0, L""},
        {{0xFF}, 0, L""},
        {{0xC3}, 0, L""},             // cut: the caller steps over the byte
        {{0xE4, 0xB8}, 0, L""},
        {{0xF0, 0x9F, 0x98}, 0, L""},
        {{}, 0, L""},
    };
    for (const auto& c : cases) {
        const auto result = Decode(c.bytes);
        EXPECT_EQ(result.first, c.used);
        EXPECT_EQ(result.second, c.text);
    }
}

// Plain buffers here: a guard page per character would make this slow, and
// the guarded cases above cover the bounds.
TEST(Utf8, EveryCodeUnitAndPairSurvivesEncodingAndDecoding)
{
    // One code unit, or a pair, is checked through all three routines: byte count, CheckUtf8
    // class, bytes consumed by decoding, and the units decoded.
    auto roundTrip = [](wchar_t ch, wchar_t next, int expectedBytes) {
        unsigned char bytes[UTF8_CHAR_MAX];
        const int n = EncodeUtf8Char(bytes, ch, next);
        EXPECT_EQ(n, expectedBytes) << std::hex << int(ch);
        EXPECT_EQ(CheckUtf8(bytes, n, false), n == 1 ? 1 : 2) << std::hex << int(ch);
        wchar_t out[2] = {};
        EXPECT_EQ(DecodeUtf8Char(bytes, n, out), n) << std::hex << int(ch);
        return n == 4 ? out[0] == ch && out[1] == next : out[0] == ch;
    };
    for (unsigned u = 1; u <= 0xFFFF; ++u) {
        // Lone surrogates encode as U+FFFD and cannot come back unchanged; the pairs are covered
        // below.
        if (u >= 0xD800 && u <= 0xDFFF) continue;
        ASSERT_TRUE(roundTrip(static_cast<wchar_t>(u), 0, u < 0x80 ? 1 : u < 0x800 ? 2 : 3)) << std::hex << u;
    }
    // Every high surrogate with low units 0xDC00, 0xDC3F, … up to 0xDFF0, 17 samples apiece.
    for (unsigned high = 0xD800; high <= 0xDBFF; ++high)
        for (unsigned low = 0xDC00; low <= 0xDFFF; low += 0x3F)
            ASSERT_TRUE(roundTrip(static_cast<wchar_t>(high), static_cast<wchar_t>(low), 4)) << std::hex << high;
}

TEST(Utf8, DecodesLikeTheSystemConversion)
{
    std::mt19937 random(1106);
    for (int round = 0; round < 200; ++round) {
        Bytes bytes;
        for (int i = 0; i < 200; ++i) {
            unsigned char buffer[UTF8_CHAR_MAX];
            const unsigned pick = random() % 4;
            // pick 0 is printable ASCII 0x20–0x7E, 1 is 0x0600–0x06FF (two bytes), and 2 is
            // 0x0800–0xD7FF (three bytes, below the surrogates). pick 3 is replaced just below by
            // a random surrogate pair (four bytes).
            wchar_t ch = pick == 0 ? wchar_t(0x20 + random() % 0x5F) : pick == 1 ? wchar_t(0x0600 + random() % 0x100)
                                                                         : wchar_t(0x0800 + random() % 0xD000);
            wchar_t next = 0;
            if (pick == 3) {
                ch = static_cast<wchar_t>(0xD800 + random() % 0x400);
                next = static_cast<wchar_t>(0xDC00 + random() % 0x400);
            }
            const int n = EncodeUtf8Char(buffer, ch, next);
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        // Runs of ASCII long enough for the eight-byte path, at any alignment.
        const size_t asciiRun = random() % 24;
        // bytes is never empty here: it holds 200 encoded characters.
        size_t at = random() % bytes.size();
        while (at < bytes.size() && (bytes[at] & 0xC0) == 0x80) ++at;
        bytes.insert(bytes.begin() + at, asciiRun, static_cast<unsigned char>('a' + round % 26));
        std::wstring ours;
        // Decodes sequence by sequence, so n must stay positive on this well-formed text.
        for (size_t i = 0; i < bytes.size();) {
            wchar_t out[2];
            const int n = DecodeUtf8Char(bytes.data() + i, static_cast<unsigned>(bytes.size() - i), out);
            ASSERT_GT(n, 0);
            ours.append(out, n == 4 ? 2 : 1);
            i += n;
        }
        // One unit per input byte is always enough, since every UTF-8 sequence yields no more
        // UTF-16 units than it has bytes.
        std::wstring system(bytes.size(), L'\0');
        const int units = MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &system[0], static_cast<int>(system.size()));
        system.resize(units);
        ASSERT_EQ(ours, system) << round;

        // The whole-text decoder, in exactly the room the text takes.
        const size_t room = system.size();
        GuardBuffer<wchar_t> whole(room);
        // Given exactly the room the text needs, DecodeUtf8 returns the units written.
        ASSERT_EQ(DecodeUtf8(bytes.data(), bytes.size(), whole.data(), room), room) << round;
        ASSERT_EQ(std::wstring(whole.data(), room), system) << round;
        if (room) {
            // One unit short fails outright with UTF8_NOT_DECODED rather than decoding part of the
            // text.
            EXPECT_EQ(DecodeUtf8(bytes.data(), bytes.size(), whole.data(), room - 1), UTF8_NOT_DECODED);
        }
    }
}

// What is not well-formed is left to the caller, whatever CheckUtf8 lets pass.
TEST(DecodeUtf8, DecodesOnlyWellFormedText)
{
    // A zero byte is well-formed here though CheckUtf8 rejects it.
    const struct {
        Bytes bytes;
        std::wstring decoded;
    } wellFormed[] = {
        {{}, L""},
        {{'a', 0, 'b'}, std::wstring(L"a\0b", 3)},
        {{0xD8, 0xA7, ' ', 0xDB, 0x87}, L"\x0627 \x06C7"},
        {{0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF}, L"\x0800\xFFFF"},
        {{0xF4, 0x8F, 0xBF, 0xBF}, L"\xDBFF\xDFFF"},
    };
    for (const auto& c : wellFormed) {
        // One unit more than the byte count, which always leaves room.
        std::vector<wchar_t> out(c.bytes.size() + 1);
        const size_t n = DecodeUtf8(c.bytes.data(), c.bytes.size(), out.data(), out.size());
        ASSERT_NE(n, UTF8_NOT_DECODED);
        EXPECT_EQ(std::wstring(out.data(), n), c.decoded);
    }
    // These include forms CheckUtf8 treats differently, such as C1 81 and the surrogate ED A0 80.
    // The last case has a sequence cut after eight ASCII bytes.
    const Bytes illFormed[] = {
        {0x80}, {'a', 0xC3}, {0xC0, 0x80}, {0xC1, 0x81}, {0xE0, 0x9F, 0xBF}, {0xED, 0xA0, 0x80},
        {0xF0, 0x8F, 0xBF, 0xBF}, {0xF4, 0x90, 0x80, 0x80}, {0xF5, 0x80, 0x80, 0x80}, {0xD8, 'a'},
        {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0xE2, 0x80},
    };
    // The same faults amid enough letters for the decoder's block path.
    for (const Bytes& fault : illFormed) {
        Bytes bytes;
        // 40 copies of a two-byte letter and a space: 120 bytes.
        for (int i = 0; i < 40; ++i) bytes.insert(bytes.end(), {0xD8, 0xA7, ' '});
        // Offset 30 is a letter boundary (10 × 3), so the fault is the only flaw.
        bytes.insert(bytes.begin() + 30, fault.begin(), fault.end());
        std::vector<wchar_t> out(bytes.size() + 1);
        EXPECT_EQ(DecodeUtf8(bytes.data(), bytes.size(), out.data(), out.size()), UTF8_NOT_DECODED);
    }
    for (const Bytes& bytes : illFormed) {
        std::vector<wchar_t> out(bytes.size() + 1);
        EXPECT_EQ(DecodeUtf8(bytes.data(), bytes.size(), out.data(), out.size()), UTF8_NOT_DECODED);
    }
}

// A decoder written from the table of well-formed byte sequences, one byte
// at a time: what DecodeUtf8 must give for any input, or nothing.
bool ReferenceDecode(const Bytes& bytes, std::wstring& text)
{
    text.clear();
    for (size_t i = 0; i < bytes.size();) {
        const unsigned b = bytes[i];
        int more;
        unsigned code, low = 0x80, high = 0xBF;
        // Lead ranges from the well-formed table. C0, C1, F5–FF and continuation bytes reach the
        // final else and fail.
        if (b < 0x80) {
            more = 0, code = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            more = 1, code = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2, code = b & 0x0F;
            if (b == 0xE0) low = 0xA0;
            // ED capped at 9F excludes D800–DFFF, the surrogates.
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3, code = b & 0x07;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // Written as a difference, which cannot underflow since i < size: it fails when fewer than
        // `more` bytes follow the lead.
        if (bytes.size() - i - 1 < static_cast<size_t>(more)) return false;
        for (int k = 1; k <= more; ++k) {
            const unsigned c = bytes[i + k];
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return false;
            // Six payload bits per continuation; D8 A7 gives (0x18 << 6) | 0x27 = 0x627.
            code = code << 6 | (c & 0x3F);
        }
        // Values from 0x10000 up split into a pair; 0x1F600 gives 0xD83D then 0xDE00.
        if (code >= 0x10000) {
            text += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
            text += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            text += static_cast<wchar_t>(code);
        }
        i += 1 + more;
    }
    return true;
}

// Decodes into a guarded buffer of exactly `room` units; L"<not decoded>" for UTF8_NOT_DECODED.
std::wstring Decode(const Bytes& bytes, size_t room)
{
    GuardBuffer<unsigned char> in(bytes.size());
    if (!bytes.empty()) std::memcpy(in.data(), bytes.data(), bytes.size());
    GuardBuffer<wchar_t> out(room);
    const size_t n = DecodeUtf8(in.data(), bytes.size(), out.data(), room);
    // A sentinel string lets one comparison check both success and the decoded text.
    if (n == UTF8_NOT_DECODED) return L"<not decoded>";
    // A success may not claim more units than the room given.
    EXPECT_LE(n, room);
    return std::wstring(out.data(), n);
}

std::wstring Expected(const Bytes& bytes)
{
    std::wstring text;
    // The same sentinel on failure, so Decode and Expected compare directly.
    return ReferenceDecode(bytes, text) ? text : L"<not decoded>";
}

// Each case amid Arabic letters and spaces, at every offset from a 16-byte
// block's start to past its end, and at the end of the bytes, where the last
// block is shorter.
TEST(DecodeUtf8, DecodesSequencesAcrossBlockEdgesAsTheReferenceDoes)
{
    const struct { const char* what; Bytes bytes; bool wellFormed; } cases[] = {
        {"Arabic letter", {0xD8, 0xA7}, true},
        {"three-byte character", {0xE2, 0x82, 0xAC}, true},
        {"U+FFFF", {0xEF, 0xBF, 0xBF}, true},
        {"four-byte character", {0xF0, 0x9F, 0x98, 0x80}, true},
        {"U+10FFFF", {0xF4, 0x8F, 0xBF, 0xBF}, true},
        {"zero byte", {0x00}, true},
        {"lone continuation byte", {0x80}, false},
        {"lead before a space", {0xC3, ' '}, false},
        {"lead before a lead", {0xD8, 0xD8, 0xA7}, false},
        {"two continuations after a lead", {0xD8, 0xA7, 0xA7}, false},
        {"overlong C0", {0xC0, 0x80}, false},
        {"overlong C1", {0xC1, 0x81}, false},
        {"overlong three-byte", {0xE0, 0x9F, 0xBF}, false},
        {"surrogate", {0xED, 0xA0, 0x80}, false},
        {"overlong four-byte", {0xF0, 0x8F, 0xBF, 0xBF}, false},
        {"beyond U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, false},
        {"F5 cannot lead", {0xF5, 0x80, 0x80, 0x80}, false},
        {"FF cannot lead", {0xFF}, false},
        {"three-byte cut short", {0xE2, 0x82}, false},
    };
    // Eight bytes: three two-byte letters, a space and 'a'.
    const Bytes filler = {0xD8, 0xA7, ' ', 0xDB, 0x87, 0xD9, 0x8A, 'a'};
    for (const auto& c : cases) {
        // Offsets 0–39 place the case before, inside and past the first two 16-byte blocks.
        for (size_t offset = 0; offset < 40; ++offset) {
            for (bool atEnd : {false, true}) {
                Bytes bytes;
                while (bytes.size() < offset) bytes.push_back(filler[bytes.size() % filler.size()]);
                // Filler cut inside a letter is a fault of its own: round down to whole ones.
                while (!bytes.empty() && (bytes.back() == 0xD8 || bytes.back() == 0xDB || bytes.back() == 0xD9))
                    bytes.pop_back();
                bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
                // 40 is five whole fillers, so the tail ends on a letter boundary.
                if (!atEnd)
                    for (int k = 0; k < 40; ++k) bytes.push_back(filler[k % filler.size()]);
                const std::wstring expected = Expected(bytes);
                // Guards the table: each case's flag must agree with the reference.
                ASSERT_EQ(expected != L"<not decoded>", c.wellFormed) << c.what << " at " << offset;
                // bytes.size() + 1 units always suffice, so only the input decides the outcome.
                EXPECT_EQ(Decode(bytes, bytes.size() + 1), expected) << c.what << " at " << offset;
                if (c.wellFormed) {
                    // Exact room must succeed, and one unit less must fail.
                    EXPECT_EQ(Decode(bytes, expected.size()), expected) << c.what << " at " << offset;
                    if (!expected.empty()) {
                        EXPECT_EQ(Decode(bytes, expected.size() - 1), L"<not decoded>") << c.what << " at " << offset;
                    }
                }
            }
        }
    }
}

// A file cut inside its last character is not well-formed; without the cut
// bytes it decodes, which is how the loader reads such a file.
TEST(DecodeUtf8, LeavesACutLastCharacterToTheCaller)
{
    Bytes bytes;
    // 150 bytes of whole letters and spaces.
    for (int i = 0; i < 50; ++i) bytes.insert(bytes.end(), {0xD8, 0xA7, ' '});
    const size_t whole = bytes.size();
    const std::wstring text = Expected(bytes);
    for (const Bytes& cut : {Bytes{0xD8}, Bytes{0xE2, 0x82}, Bytes{0xF0, 0x9F, 0x98}}) {
        bytes.resize(whole);
        bytes.insert(bytes.end(), cut.begin(), cut.end());
        // Room is ample, so the failure comes from the cut bytes alone.
        EXPECT_EQ(Decode(bytes, bytes.size()), L"<not decoded>");
        bytes.resize(whole);
        EXPECT_EQ(Decode(bytes, text.size()), text);
    }
}

// Random Uyghur-like text, mostly well-formed, some with one byte spoiled:
// the block path and the one-sequence path must give what the reference gives.
TEST(DecodeUtf8, MatchesTheReferenceOnRandomText)
{
    std::mt19937 random(1109);
    for (int round = 0; round < 3000; ++round) {
        Bytes bytes;
        const size_t length = random() % 200;
        while (bytes.size() < length) {
            // 0–8 are letters U+0620–U+06CF, 9–12 spaces, 13 any ASCII including zero, 14 a
            // three-byte BMP character, 15 a surrogate pair. The loop may overshoot length by up
            // to three bytes.
            const unsigned pick = random() % 16;
            unsigned char buffer[UTF8_CHAR_MAX];
            int n;
            if (pick < 9)
                n = EncodeUtf8Char(buffer, static_cast<wchar_t>(0x0620 + random() % 0xB0), 0);
            else if (pick < 14)
                n = EncodeUtf8Char(buffer, static_cast<wchar_t>(pick == 13 ? random() % 0x80 : L' '), 0);
            else if (pick == 14)
                n = EncodeUtf8Char(buffer, static_cast<wchar_t>(0x0800 + random() % 0xD000), 0);
            else
                n = EncodeUtf8Char(buffer, static_cast<wchar_t>(0xD800 + random() % 0x400),
                                   static_cast<wchar_t>(0xDC00 + random() % 0x400));
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        // Every third round one byte is overwritten with a random value, which may still leave the
        // text well-formed.
        if (round % 3 == 0 && !bytes.empty()) bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
        const std::wstring expected = Expected(bytes);
        // Room equal to the byte count is always enough, so here only well-formedness decides;
        // exact room is checked next.
        ASSERT_EQ(Decode(bytes, bytes.size()), expected) << "round " << round;
        if (expected != L"<not decoded>") {
            ASSERT_EQ(Decode(bytes, expected.size()), expected) << "round " << round;
        }
    }
}

}  // namespace
