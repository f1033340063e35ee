/*
 * Tests the three legacy decoders and the piecewise LegacyTextReader. Decode runs a decoder on
 * buffers ending at guard pages, so any read or write past the data faults. Fixed cases pin single
 * rules. BoghdaByTheRules and WeifangByTheRules restate those rules as separate passes (read
 * codes, map and drop, then reorder digits or mirror), and random streams from RandomLegacyBytes
 * must decode the same both ways. DecodeInPieces feeds the same streams to the reader in random
 * cuts, which must match a single Decode call.
 */
#include "editor/io/legacy_decoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "../../support/guard_buffer.h"
#include "textcore/legacy_blocks.h"
#include "textcore/legacy_codes.h"
#include "textcore/letters.h"
#include "textcore/mirror_char.h"

namespace {

// The bytes and the text's room, one character a byte, end right at guard
// pages: a decoder that reads one byte too far or writes one character too
// many faults.
std::wstring Decode(LegacyDecoder decoder, const std::string& bytes)
{
    GuardBuffer<unsigned char> data(bytes.size());
    if (!bytes.empty()) std::memcpy(data.data(), bytes.data(), bytes.size());
    GuardBuffer<wchar_t> text(bytes.size());
    // The returned count is checked against the room and clamped before the string is built, so a
    // count too large fails the check instead of reading past the buffer.
    const size_t written = decoder(data.data(), bytes.size(), text.data(), nullptr);
    EXPECT_LE(written, bytes.size());
    return std::wstring(text.data(), written < bytes.size() ? written : bytes.size());
}

// Keeps embedded zero bytes and drops only the literal's terminator: B("ab\x00cd") is five bytes.
template <size_t N>
std::string B(const char (&literal)[N])
{
    return std::string(literal, N - 1);
}

const wchar_t ALEF = 0x0627;

TEST(BoghdaDecoding, ResolvesTheControlSequencesAndLineEnds)
{
    const struct {
        const char* what;
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"a bracketed sequence ending in ')' is one CR", B("\xF9\xA1[xyz)]\xF9\xA1"), L"\x0627\r\x0627"},
        {"without the ')' it is a space", B("\xF9\xA1[xyz]\xF9\xA1"), L"\x0627 \x0627"},
        {"lam-alef inside a sequence is dropped", B("[\xF9\xAA]\xF9\xAA"), L" \x0644\x0627"},
        {"backslash and ';' are a CR", B("\xF9\xA1\\;\xF9\xA1"), L"\x0627\r\x0627"},
        {"backslash and '=' or '@' too", B("a\\=b\\@c"), L"a\rb\rc"},
        {"the file's own CR and LF are dropped", B("a\x0D\x0A" "b"), L"ab"},
        {"a minus sign after a letter is dropped", B("\xF9\xA1\xFA\xEE\xF9\xA1 \xFA\xEE"), L"\x0627\x0627 \x2212"},
        {"digit runs are reversed, the last one too", B("\xF9\xF1\xF9\xF2\xF9\xF3 \xF9\xF4\xF9\xF5"), L"321 54"},
        {"brackets are mirrored", B("\xFA\xF7" "a\xFA\xF9"), L"(a)"},
        {"a stray closing bracket does not hide the rest", B("a]b"), L"a b"},
        {"a zero byte ends the text", B("ab\x00" "cd"), L"ab"},
        {"a lead byte at the very end", B("a\xF9"), L"a" + std::wstring(1, GbkToWide(0xF900))},
    };
    // The expected texts are in logical order, after digit runs are reversed and brackets
    // mirrored.
    for (const auto& c : cases) EXPECT_EQ(Decode(DecodeBoghda, c.bytes), c.text) << c.what;
}

TEST(WeifangDecoding, ReversesDigitRunsInTheDosCodeOnly)
{
    // 1 2 3 stored in display order, at the end of the file and before a letter.
    EXPECT_EQ(Decode(DecodeWeifangDos, B("\xB0\xB1\xB0\xB2\xB0\xB3")), L"321");
    // A digit run is reversed only up to the code that follows it: 1 and 2 before the next code
    // give "21" followed by alef.
    EXPECT_EQ(Decode(DecodeWeifangDos, B("\xB0\xB1\xB0\xB2\xB0\xBF")), std::wstring(L"21") + ALEF);
    EXPECT_EQ(Decode(DecodeWeifangDos, B("1\xB0\xB2\xB0\xBE")), L"21\x0644\x0627");
    // The Windows variant keeps digits in stored order: 1 2 3 gives "123".
    EXPECT_EQ(Decode(DecodeWeifangWindows, B("\xB0\x31\xB0\x32\xB0\x33")), L"123");
}

TEST(WeifangDecoding, MirrorsSkipsControlCodesAndLineFeeds)
{
    const struct {
        const char* what;
        LegacyDecoder decoder;
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"DOS bracket", DecodeWeifangDos, B("\xB0\xA9" "x\xB0\xA8"), L"(x)"},
        {"Windows bracket", DecodeWeifangWindows, B("\xB0\x29" "x\xB0\x28"), L"(x)"},
        {"DOS line end", DecodeWeifangDos, B("a\x0D\x0A" "b"), L"a\rb"},
        {"Windows line end", DecodeWeifangWindows, B("a\x0D\x0A" "b"), L"a\rb"},
        {"DOS control bytes", DecodeWeifangDos, B("a\x80\xA0\xA1\x50" "b"), L"ab"},
        {"Windows control bytes", DecodeWeifangWindows, B("a\x85\xA1\xA0" "b"), L"ab"},
        {"DOS letters of the second row", DecodeWeifangDos, B("\xB1\xDF\xB1\xFE"), L"\x0627\x064A"},
        {"Windows letters of the second row", DecodeWeifangWindows, B("\xB1\x5F\xB1\x7E"), L"\x0627\x064A"},
        {"Windows lam-alef", DecodeWeifangWindows, B("\xB0\x7E"), L"\x0644\x0627"},
    };
    for (const auto& c : cases) EXPECT_EQ(Decode(c.decoder, c.bytes), c.text) << c.what;
}

TEST(LegacyDecoding, NamesOneDecoderPerLegacyCode)
{
    // Code pages with no legacy decoder, such as 0 and 65001, give nullptr.
    EXPECT_EQ(LegacyDecoderFor(CP_BOGHDA), &DecodeBoghda);
    EXPECT_EQ(LegacyDecoderFor(CP_WEIFANG_DOS), &DecodeWeifangDos);
    EXPECT_EQ(LegacyDecoderFor(CP_WEIFANG_WIN), &DecodeWeifangWindows);
    EXPECT_EQ(LegacyDecoderFor(0), nullptr);
    EXPECT_EQ(LegacyDecoderFor(65001), nullptr);
}

// The decoders written rule by rule, each pass on its own, as a reference for
// what the one-pass decoders give.
std::vector<uint16_t> ReadCodes(const std::string& bytes)
{
    // A byte above 0xA0 is a lead byte, joined with the next byte as the low half of one code. A
    // lead byte at the very end gets a low half of 0, and a zero code ends the stream. For
    // example, bytes F9 A1 61 give codes F9A1 and 0061.
    std::vector<uint16_t> codes;
    for (size_t i = 0; i < bytes.size();) {
        uint16_t code = static_cast<unsigned char>(bytes[i++]);
        if (code > 0xA0) code = static_cast<uint16_t>(code << 8 | (i < bytes.size() ? static_cast<unsigned char>(bytes[i++]) : 0));
        if (code == 0) break;
        codes.push_back(code);
    }
    return codes;
}

// Digit runs reversed, every other character mirrored.
std::wstring ToLogicalOrder(const std::wstring& text)
{
    // A maximal run of ASCII digits is appended reversed through reverse iterators, and any other
    // character passes through GetMirrorChar. For example, "12(" becomes "21" followed by the
    // mirror of "(".
    std::wstring out;
    for (size_t i = 0; i < text.size();) {
        size_t run = i;
        while (run < text.size() && text[run] >= L'0' && text[run] <= L'9') ++run;
        if (run > i) {
            out.append(text.rbegin() + static_cast<long>(text.size() - run), text.rbegin() + static_cast<long>(text.size() - i));
            i = run;
        } else {
            out += GetMirrorChar(text[i++]);
        }
    }
    return out;
}

std::wstring BoghdaByTheRules(const std::string& bytes)
{
    // The first pass builds the text in stored order, tracking bracket depth and the previous
    // character, and ToLogicalOrder then reverses digits and mirrors. Depth never drops below
    // zero, so a stray ']' gives just a space.
    std::wstring first;
    int depth = 0;
    wchar_t previous = 0;
    for (uint16_t u : ReadCodes(bytes)) {
        // Lam-alef codes add two letters only outside brackets. They set previous to alef, so a
        // minus sign after them is dropped as after a letter.
        if (u == 0xF9AA || u == 0xFAAA) {
            if (depth == 0) first += L"\x0644\x0627";
            previous = 0x0627;
            continue;
        }
        // Codes up to 0xA1A0 are taken as the character itself, codes from 0xF9A1 to 0xFBA0 go
        // through LegacyCodeToWide, and the rest go through GbkToWide.
        const wchar_t c = u <= 0xA1A0 ? u : u <= 0xFBA0 && u >= 0xF9A1 ? LegacyCodeToWide(u) : GbkToWide(u);
        if (c == L'[' || c == 0x3016) {
            ++depth;
            previous = c;
        } else if (c == L']' || c == 0x3017) {
            depth = std::max(depth - 1, 0);
            if (previous == L')') first += L'\r';
            else if (c == L']') first += L' ';
            previous = 0;
        } else if (c == L'\r' || c == L'\n' || c == 0x3013 || depth != 0) {
            previous = c;
        } else if (c == 0xE003 || c == 0xE004 || c == 0xE005) {
            first += previous = L'\r';
        } else if (c == 0xE008 || c == 0xE009 || c == 0x3000) {
            first += previous = L' ';
        } else if (previous == L'\\' && (c == L';' || c == L'=' || c == L'@')) {
            if (!first.empty() && first.back() == L'\\') first.back() = L'\r';
            previous = L'\r';
        } else if (c == 0x2212 && GetLetterIndex(previous) >= 0) {
            previous = c;
        } else {
            first += previous = c;
        }
    }
    return ToLogicalOrder(first);
}

std::wstring WeifangByTheRules(const std::string& bytes, bool windows)
{
    // Codes from 0x80 to 0xA1A0 are dropped, and two codes per variant become lam-alef. The mask
    // 0xFEFF clears the low bit of the lead byte, so leads B0 and B1 share one range test. Windows
    // trails are lifted by 0x80 into the DOS range: B1 5F is read as B1 DF, alef in both variants.
    // LF is dropped, and the Windows text is only mirrored while DOS also reverses digit runs.
    std::wstring text;
    for (uint16_t u : ReadCodes(bytes)) {
        if (u >= 0x80 && u <= 0xA1A0) continue;
        if (u == (windows ? 0xB03E : 0xB0BE) || u == (windows ? 0xB07E : 0xB0FE)) {
            text += L"\x0644\x0627";
            continue;
        }
        const unsigned row = u & 0xFEFF;
        const wchar_t c = windows ? (row >= 0xB021 && row <= 0xB07E ? LegacyCodeToWide(static_cast<uint16_t>(u + 0x80)) : GbkToWide(u))
                                  : (row >= 0xB0A1 && row <= 0xB0FE ? LegacyCodeToWide(u) : GbkToWide(u));
        if (c != L'\n') text += c;
    }
    if (windows) {
        for (wchar_t& c : text) c = GetMirrorChar(c);
        return text;
    }
    return ToLogicalOrder(text);
}

// Random streams of the families' codes, Chinese codes (among them the
// brackets, spaces and private line ends of code page 936), ASCII signs,
// line ends, control bytes, zero bytes and lead bytes cut off by the end.
std::string RandomLegacyBytes(std::mt19937& random, size_t length)
{
    // Ten draws in sixteen write a lead byte and a trail, the trail mostly in A1..FE and one time
    // in four any byte. When r is 0, 0x80 is subtracted from the trail to give the lower trails
    // the Windows variant uses. Five in sixteen write one sign, the terminator excluded, and the
    // last writes any byte, zero one time in forty. resize trims an overshooting last pair, which
    // can leave a lead byte at the end.
    static const unsigned char leads[] = {0xF9, 0xFA, 0xFB, 0xB0, 0xB1, 0xA1, 0xAA, 0xD6, 0xFE};
    static const char signs[] = "[]()\\;=@-0123456789 \r\n\x80\x9F\xA0" "ab";
    std::string bytes;
    while (bytes.size() < length) {
        const unsigned r = random() % 16;
        if (r < 10) {
            bytes += static_cast<char>(leads[random() % sizeof leads]);
            const unsigned trail = random() % 4 == 0 ? random() % 256 : 0xA1 + random() % 94;
            bytes += static_cast<char>(r == 0 ? trail - 0x80 : trail);
        } else if (r < 15) {
            bytes += signs[random() % (sizeof signs - 1)];
        } else {
            bytes += static_cast<char>(random() % 40 == 0 ? 0 : random() % 256);
        }
    }
    bytes.resize(length);
    return bytes;
}

TEST(LegacyDecoding, GivesWhatTheRulesGiveForRandomBytes)
{
    // The fixed seed makes each failing round reproducible from the round number in the message.
    // Rounds 0 to 499 cover lengths 0 to 49 ten times each, and the last 100 rounds are 4000 bytes
    // long.
    std::mt19937 random(1106);
    for (int round = 0; round < 600; ++round) {
        std::string bytes = RandomLegacyBytes(random, round < 500 ? round % 50 : 4000);
        // Half of the long streams without their zero bytes, so that they are read to the end.
        if (round >= 500 && round % 2) std::replace(bytes.begin(), bytes.end(), '\0', 'a');
        ASSERT_EQ(Decode(DecodeBoghda, bytes), BoghdaByTheRules(bytes)) << round;
        ASSERT_EQ(Decode(DecodeWeifangDos, bytes), WeifangByTheRules(bytes, false)) << round;
        ASSERT_EQ(Decode(DecodeWeifangWindows, bytes), WeifangByTheRules(bytes, true)) << round;
    }
}

// Pieces of one to `most` bytes, so that lead bytes end pieces often.
std::wstring DecodeInPieces(int encoding, const std::string& bytes, std::mt19937& random, unsigned most)
{
    // held counts bytes offered but not yet taken, so each step offers them again plus 1 to most
    // new bytes, capped at what is left. The third argument tells the reader that this offer
    // reaches the end. The loop also stops once the reader reports Ended, and Finish returns the
    // number of characters written.
    std::vector<wchar_t> text(bytes.size() + 1);
    LegacyTextReader reader(encoding, text.data());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t at = 0, held = 0; at < bytes.size() && !reader.Ended();) {
        held = std::min(bytes.size() - at, held + 1 + random() % most);
        const size_t taken = reader.Read(data + at, held, at + held == bytes.size());
        at += taken;
        held -= taken;
    }
    return std::wstring(text.data(), reader.Finish());
}

TEST(LegacyDecoding, ReadInPiecesGivesTheWholeText)
{
    std::mt19937 random(2110);
    const struct { int encoding; LegacyDecoder decoder; } codes[] = {
        {CP_BOGHDA, DecodeBoghda}, {CP_WEIFANG_DOS, DecodeWeifangDos}, {CP_WEIFANG_WIN, DecodeWeifangWindows}};
    for (int round = 0; round < 300; ++round) {
        const std::string bytes = RandomLegacyBytes(random, round % 60);
        for (const auto& c : codes)
            ASSERT_EQ(DecodeInPieces(c.encoding, bytes, random, 5), Decode(c.decoder, bytes)) << round;
    }
    // Pieces long enough to be read a block of bytes at a time, cut anywhere.
    for (int round = 0; round < 100; ++round) {
        std::string bytes = RandomLegacyBytes(random, 200 + random() % 1000);
        // Zero bytes are replaced so that these streams are read to their end rather than stopping
        // at the first zero.
        std::replace(bytes.begin(), bytes.end(), '\0', 'a');
        for (const auto& c : codes)
            ASSERT_EQ(DecodeInPieces(c.encoding, bytes, random, 200), Decode(c.decoder, bytes)) << round;
    }
}

TEST(LegacyDecoding, RandomBytesOfEveryShortLengthStayInsideTheData)
{
    // A linear congruential generator with a fixed seed. Its upper bits pick, one time in three
    // each, lead byte F9 or FA, lead byte B0 or B1, or any byte, so most bytes are lead bytes and
    // long runs of two-byte codes are read.
    unsigned seed = 20261216;
    for (LegacyDecoder decoder : {DecodeBoghda, DecodeWeifangDos, DecodeWeifangWindows}) {
        // Every length from 0 to three times LEGACY_BLOCK_BYTES is tried, so data of each short
        // length ends right at its guard page.
        for (size_t length = 0; length <= 3 * LEGACY_BLOCK_BYTES; ++length) {
            for (int round = 0; round < 20; ++round) {
                std::string bytes(length, '\0');
                for (char& b : bytes) {
                    seed = seed * 1103515245u + 12345u;
                    // Mostly lead bytes of the families, so long code runs are read.
                    const unsigned r = seed >> 16;
                    b = static_cast<char>(r % 3 == 0 ? 0xF9 + r % 2 : r % 3 == 1 ? 0xB0 + r % 2 : r >> 3);
                }
                const std::wstring text = Decode(decoder, bytes);
                // The guard pages catch any access past either buffer, and this check adds that no
                // decoder writes more characters than there are bytes.
                EXPECT_LE(text.size(), length);
            }
        }
    }
}

}  // namespace
