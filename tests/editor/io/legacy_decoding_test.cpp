#include "editor/io/legacy_decoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../../support/guard_buffer.h"
#include "textcore/legacy_codes.h"

namespace {

// The bytes end right at a guard page: a decoder that reads one byte too far faults.
std::wstring Decode(LegacyDecoder decoder, const std::string& bytes)
{
    GuardBuffer<unsigned char> data(bytes.size());
    if (!bytes.empty()) std::memcpy(data.data(), bytes.data(), bytes.size());
    wchar_t* text = decoder(data.data(), bytes.size());
    const std::wstring result = text ? text : L"<null>";
    delete[] text;
    return result;
}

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
    for (const auto& c : cases) EXPECT_EQ(Decode(DecodeBoghda, c.bytes), c.text) << c.what;
}

TEST(WeifangDecoding, ReversesDigitRunsInTheDosCodeOnly)
{
    // 1 2 3 stored in display order, at the end of the file and before a letter.
    EXPECT_EQ(Decode(DecodeWeifangDos, B("\xB0\xB1\xB0\xB2\xB0\xB3")), L"321");
    EXPECT_EQ(Decode(DecodeWeifangDos, B("\xB0\xB1\xB0\xB2\xB0\xBF")), std::wstring(L"21") + ALEF);
    EXPECT_EQ(Decode(DecodeWeifangDos, B("1\xB0\xB2\xB0\xBE")), L"21\x0644\x0627");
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
    EXPECT_EQ(LegacyDecoderFor(CP_BOGHDA), &DecodeBoghda);
    EXPECT_EQ(LegacyDecoderFor(CP_WEIFANG_DOS), &DecodeWeifangDos);
    EXPECT_EQ(LegacyDecoderFor(CP_WEIFANG_WIN), &DecodeWeifangWindows);
    EXPECT_EQ(LegacyDecoderFor(0), nullptr);
    EXPECT_EQ(LegacyDecoderFor(65001), nullptr);
}

TEST(LegacyDecoding, RandomBytesOfEveryShortLengthStayInsideTheData)
{
    unsigned seed = 20261216;
    for (LegacyDecoder decoder : {DecodeBoghda, DecodeWeifangDos, DecodeWeifangWindows}) {
        for (size_t length = 0; length <= 64; ++length) {
            for (int round = 0; round < 20; ++round) {
                std::string bytes(length, '\0');
                for (char& b : bytes) {
                    seed = seed * 1103515245u + 12345u;
                    // Mostly lead bytes of the families, so long code runs are read.
                    const unsigned r = seed >> 16;
                    b = static_cast<char>(r % 3 == 0 ? 0xF9 + r % 2 : r % 3 == 1 ? 0xB0 + r % 2 : r >> 3);
                }
                const std::wstring text = Decode(decoder, bytes);
                EXPECT_LE(text.size(), length);
            }
        }
    }
}

}  // namespace
