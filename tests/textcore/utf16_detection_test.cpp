#include "textcore/utf16_detection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "support/guard_buffer.h"
#include "textcore/letter_shaping.h"
#include "textcore/shaping_table.h"
#include "textcore/utf8.h"

namespace {

using Bytes = std::vector<unsigned char>;
using namespace std::string_literals;

constexpr int UTF16LE = 1200, UTF16BE = 1201;

Bytes Utf16(const std::wstring& text, int order)
{
    Bytes bytes;
    for (const wchar_t c : text) {
        const unsigned char low = static_cast<unsigned char>(c & 0xFF), high = static_cast<unsigned char>(c >> 8);
        bytes.push_back(order == UTF16LE ? low : high);
        bytes.push_back(order == UTF16LE ? high : low);
    }
    return bytes;
}

Bytes Utf8(const std::wstring& text)
{
    Bytes bytes;
    for (size_t i = 0; i < text.size();) {
        unsigned char out[UTF8_CHAR_MAX];
        const int n = EncodeUtf8Char(out, text[i], i + 1 < text.size() ? text[i + 1] : 0);
        bytes.insert(bytes.end(), out, out + n);
        i += n == 4 ? 2 : 1;
    }
    return bytes;
}

Bytes Of(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes& operator+=(Bytes& a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes operator+(Bytes a, const Bytes& b) { return a += b; }

Bytes Repeat(const Bytes& piece, int times)
{
    Bytes out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

Bytes WithZeroAt(Bytes bytes, size_t at)
{
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), 0);
    return bytes;
}

// The units of `bytes` in a byte order, an odd last byte left out.
std::wstring Decode(const Bytes& bytes, int order)
{
    std::wstring text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<wchar_t>(order == UTF16LE ? bytes[i] | bytes[i + 1] << 8 : bytes[i] << 8 | bytes[i + 1]);
    return text;
}

bool HasUnpairedSurrogate(const std::wstring& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF, low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
        if (low) return true;
        if (high && !(i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)) return true;
        if (high) ++i;
    }
    return false;
}

// The first `fed` bytes, `piece` at a time (all at once for 0) with empty
// pieces between, from a buffer that ends at a guard page, judged as a file
// of `fileLength` bytes.
int JudgeInPieces(const Bytes& bytes, size_t piece, size_t fed, uint64_t fileLength)
{
    GuardBuffer<unsigned char> data(fed);
    if (fed != 0) std::memcpy(data.data(), bytes.data(), fed);
    Utf16Detector detector;
    const size_t step = piece != 0 ? piece : std::max<size_t>(fed, 1);
    for (size_t at = 0; at < fed; at += step) {
        detector.Add(data.data() + at, std::min(step, fed - at));
        detector.Add(data.data() + at, 0);
    }
    return detector.Judge(fileLength);
}

// Whole and a byte, three and seven bytes at a time: code units and UTF-8
// sequences split between pieces every way.
void ExpectJudgment(const Bytes& bytes, int expected, const std::string& what)
{
    for (const size_t piece : {0, 1, 3, 7})
        EXPECT_EQ(JudgeInPieces(bytes, piece, bytes.size(), bytes.size()), expected)
            << what << (piece != 0 ? ", pieces of " + std::to_string(piece) : ", whole");
}

// The text in UTF-16 of either byte order, found as that order or not at all.
void ExpectFoundInBothOrders(const std::wstring& text, bool found, const std::string& what)
{
    for (const int order : {UTF16LE, UTF16BE})
        ExpectJudgment(Utf16(text, order), found ? order : 0, what + (order == UTF16LE ? " LE" : " BE"));
}

const wchar_t* const UYGHUR_LINES[] = {
    L"ئۇيغۇر تىلى تۈركىي تىللار ئائىلىسىگە تەۋە بولۇپ، ئەرەب يېزىقى ئاساسىدىكى ئېلىپبە بىلەن يېزىلىدۇ.",
    L"بۈگۈن ھاۋا ناھايىتى ياخشى، بالىلار مەكتەپكە كەتتى. سىز قاچان كېلىسىز؟",
    L"قەشقەر، تۇرپان ۋە ئۈرۈمچى شەھەرلىرى كونا يولنىڭ ئۈستىدە.",
};
const wchar_t* const ENGLISH_LINES[] = {
    L"The quick brown fox jumps over the lazy dog.",
    L"Plain text travels between editors every day, and most of it is ASCII.",
    L"A file without a mark still has to open as what it is.",
};
const wchar_t* const ULY_LINES[] = {
    L"Uyghur tili türkiy tillar a'ilisige tewe bolup, érep yéziqi asasidiki élipbe bilen yézilidu.",
    L"Bügün hawa nahayiti yaxshi, balilar mektepke ketti. Köp yillar ötti.",
};
const wchar_t* const USY_LINES[] = {
    L"Уйғур тили түркий тиллар аилисигә тәвә болуп, әрәп йезиқи асасидики елипбә билән йезилиду.",
    L"Бүгүн һава наһайити яхши, балилар мәктәпкә кәтти. Көп йиллар өтти.",
};

template <size_t N>
std::wstring Lines(const wchar_t* const (&lines)[N], const wchar_t* lineEnd)
{
    std::wstring text;
    for (const wchar_t* line : lines) text += line + std::wstring(lineEnd);
    return text;
}

// The text in presentation forms, as a file saved with shaped letters holds it.
std::wstring Shaped(const std::wstring& text)
{
    BuildShapingTable();
    std::vector<wchar_t> out(text.size() + 1);
    const uint32_t n = ShapeLetters(text.c_str(), static_cast<uint32_t>(text.size()), out.data(), nullptr);
    return std::wstring(out.data(), n);
}

TEST(Utf16Detector, FindsTextInEitherByteOrder)
{
    const struct { const char* what; std::wstring text; } cases[] = {
        {"Uyghur prose, CR LF", Lines(UYGHUR_LINES, L"\r\n")},
        {"Uyghur prose, LF", Lines(UYGHUR_LINES, L"\n")},
        {"Uyghur prose in presentation forms", Shaped(Lines(UYGHUR_LINES, L"\r\n"))},
        {"a short line in presentation forms with two commas", Shaped(L"ياخشى، بالىلار، مەكتەپ")},
        {"English prose, CR LF", Lines(ENGLISH_LINES, L"\r\n")},
        {"English prose, LF", Lines(ENGLISH_LINES, L"\n")},
        {"ULY prose", Lines(ULY_LINES, L"\r\n")},
        {"USY prose", Lines(USY_LINES, L"\n")},
        {"a short Latin line", L"Salam dunya!"},
        {"a short line with a dash", L"Salam \u2014 dunya"},
        {"ten letters and no space", L"abcdefghij"},
        {"a tab and a form feed", L"page\tone\fpage two"},
        {"Uyghur, digits and Latin on one line", L"Velmora 2.0 نەشرى 2024-يىلى 15-ئىيۇندا چىقتى"},
        {"a Uyghur line with no space", L"ئۇيغۇرتىلىنىئۆگىنىۋاتىمەنقەشقەرگەبارىمەن"},
        {"a Uyghur word", L"قەشقەر"},
        {"a USY line with no space", L"уйғуртилиниөгиниватимән"},
        {"a surrogate pair", L"Good morning \U0001F600 to you"},
    };
    for (const auto& c : cases) {
        ExpectJudgment(Utf16(c.text, UTF16LE), UTF16LE, c.what + " LE"s);
        ExpectJudgment(Utf16(c.text, UTF16BE), UTF16BE, c.what + " BE"s);
    }
}

TEST(Utf16Detector, TakesZerosThatPadTheEndAndLeavesAnOddLastByteOut)
{
    for (const int order : {UTF16LE, UTF16BE}) {
        const Bytes uyghur = Utf16(Lines(UYGHUR_LINES, L"\r\n"), order), latin = Utf16(L"Salam dunya!", order);
        const std::string in = order == UTF16LE ? " LE" : " BE";
        ExpectJudgment(uyghur + Bytes{0, 0}, order, "a zero unit after the text" + in);
        ExpectJudgment(latin + Bytes(6, 0), order, "three zero units after the text" + in);
        ExpectJudgment(uyghur + Bytes{0x41}, order, "an odd last byte" + in);
        ExpectJudgment(latin + Bytes{0}, order, "an odd zero byte at the end" + in);
        ExpectJudgment(latin + Bytes{0, 0, 0}, order, "a zero unit and an odd zero byte" + in);
        ExpectJudgment(Utf16(L"ئۇيغۇرتىلى", order) + Bytes{0x06}, order, "an odd byte after a Uyghur word" + in);
        // The bytes of a USY word and the last one are valid UTF-8 (D9 B2 in
        // the big-endian bytes), but with controls, which no UTF-8 text has.
        ExpectJudgment(Utf16(L"вә", order) + Bytes{0xB2}, order, "an odd byte that ends a UTF-8 sequence" + in);
    }
}

Bytes NulSeparated(const std::vector<std::string>& names)
{
    Bytes bytes;
    for (const std::string& name : names) bytes += Of(name) + Bytes{0};
    return bytes;
}

// The bytes of `records` structs of `size` bytes, random but for a zero at `zeroAt`.
Bytes Records(unsigned seed, int records, size_t size, size_t zeroAt)
{
    std::mt19937 random(seed);
    Bytes bytes;
    for (int r = 0; r < records; ++r)
        for (size_t i = 0; i < size; ++i) bytes.push_back(i == zeroAt ? 0 : static_cast<unsigned char>(1 + random() % 255));
    return bytes;
}

Bytes RandomBytes(unsigned seed, size_t length)
{
    std::mt19937 random(seed);
    Bytes bytes(length);
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
    return bytes;
}

TEST(Utf16Detector, LeavesBytesWhoseUtf16ReadingIsNoText)
{
    const Bytes uyghur8 = Utf8(Lines(UYGHUR_LINES, L"\r\n"));
    const Bytes english = Utf16(Lines(ENGLISH_LINES, L"\r\n"), UTF16LE);
    // ASCII letters each followed by a zero, and one é in UTF-8: text in
    // UTF-16 but for U+A9C3, valid UTF-8 but for its zeros.
    const Bytes utf8AmongZeros = Utf16(L"abcdefghij", UTF16LE) + Bytes{0xC3, 0xA9} + Utf16(L"klmnopqrst", UTF16LE);
    const struct { const char* what; Bytes bytes; } cases[] = {
        {"a zero among letters", Of("abcd\0efg"s)},
        {"a zero after the letters", Of("abcdefg\0"s)},
        {"a zero before the letters", Of("\0abcdefg"s)},
        {"UTF-8 Uyghur with a zero in the middle", WithZeroAt(uyghur8, uyghur8.size() / 2)},
        {"UTF-8 Uyghur with a zero at the start", WithZeroAt(uyghur8, 0)},
        {"UTF-8 Uyghur with a zero at the end", uyghur8 + Bytes{0}},
        {"UTF-8 Uyghur with three zeros", WithZeroAt(WithZeroAt(uyghur8 + Bytes{0}, 40), 7)},
        {"a UTF-8 Uyghur word with a zero", Utf8(L"قەشقەر") + Bytes{0}},
        {"valid UTF-8 but for zeros that fall like UTF-16's", utf8AmongZeros},
        {"names of one length, NUL-separated",
         NulSeparated({"a01.txt", "a02.txt", "a03.txt", "b01.txt", "b02.txt", "c01.txt", "c02.txt", "c03.txt"})},
        {"names of three letters", Repeat(Of("abc\0xyz\0"s), 20)},
        {"names of many lengths", NulSeparated({"readme", "src/main.cpp", "docs/guide.md", "a.out", "Makefile",
                                                "tests/run.sh", "LICENSE", "x"})},
        {"records of 8 bytes with a zero in each", Records(1, 40, 8, 3)},
        {"records of 6 bytes with a zero in each", Records(2, 40, 6, 4)},
        {"records of 5 bytes with a zero in each", Records(3, 40, 5, 0)},
        {"random bytes", RandomBytes(4, 4096)},
        {"one zero byte", Bytes(1, 0)},
        {"two zero bytes", Bytes(2, 0)},
        {"three zero bytes", Bytes(3, 0)},
        {"only zero bytes", Bytes(64, 0)},
        {"no bytes", {}},
        {"plain ASCII", Of("Plain ASCII text without a zero byte, as UTF-8 reads it.")},
        {"lines of one character", Of("a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n")},
        {"one byte over and over", Bytes(64, 0x06)},
        {"two bytes over and over", Repeat({0xFE, 0xFB}, 32)},
        {"UTF-16 with a zero unit inside", english + Bytes{0, 0} + english},
        {"UTF-16 with a bell", english + Utf16(L"\a", UTF16LE) + english},
        {"UTF-16 with an escape", Utf16(L"\x1b[1mbold", UTF16LE)},
        {"UTF-16 with a lone high surrogate", english + Utf16(L"\xD83D", UTF16LE) + english},
        {"UTF-16 with a lone low surrogate", english + Utf16(L"\xDE00", UTF16LE) + english},
        {"UTF-16 ending in a high surrogate", english + Utf16(L"\xD83D", UTF16LE)},
        {"UTF-16 with a high surrogate before zero units", english + Utf16(L"\xD83D", UTF16LE) + Bytes{0, 0}},
        {"UTF-16 with U+FFFE", english + Utf16(L"\xFFFE", UTF16LE)},
        {"UTF-16 with U+FFFF", Utf16(L"\xFFFF", UTF16BE) + Utf16(L"Salam dunya!", UTF16BE)},
    };
    for (const auto& c : cases) ExpectJudgment(c.bytes, 0, c.what);
}

TEST(Utf16Detector, LeavesOneZeroAmongLettersFromEightBytesUp)
{
    const std::string letters = "Salam dunya, bu bir qur xet. Caf\xE9 na\xEFve \xE9t\xE9.";
    for (size_t length = 8; length <= 40; ++length)
        for (size_t zero = 0; zero < length; ++zero) {
            Bytes bytes = Of(letters.substr(0, length));
            bytes[zero] = 0;
            ASSERT_EQ(JudgeInPieces(bytes, 0, length, length), 0) << "length " << length << ", zero at " << zero;
            ASSERT_EQ(JudgeInPieces(bytes, 3, length, length), 0) << "length " << length << ", zero at " << zero;
        }
}

// Byte texts of a few bytes, tab-separated columns and ASCII with controls,
// as code pages and the editor's own UTF-8 saves hold them: each read as
// UTF-16 is a letter or two of some alphabet, but nothing shows it.
TEST(Utf16Detector, LeavesShortTextsAndAsciiWithControlsToTheirBytes)
{
    std::string columns;
    for (int row = 0; row < 30; ++row)
        columns += std::to_string(row) + "\t" + std::to_string(row * 7) + "\t" + std::to_string(row % 3) +
                   (row % 10 == 9 ? "\f" : "\r\n");
    const struct { const char* what; Bytes bytes; } cases[] = {
        {"\"e acute\" LF in code page 1252", {0xE9, 0x0A}},
        {"\"e acute\" CR LF in code page 1252", {0xE9, 0x0D, 0x0A}},
        {"\"u umlaut\" LF", {0xFC, 0x0A}},
        {"a word with an umlaut", Of("T\xFCr")},
        {"a Turkish word in code page 1254", Of("K\xFD\xFE\xFDn")},
        {"a Latin-1 line of seven units", Of("\xE0\x0A\xE8\x0A\xEC\x0A\xF2\x0A\xF9\x0A\xE9\x0A\xE2\x0A")},
        {"code page letters that pair as surrogates", Of("\xD8x\xDCy")},
        {"digits parted by tabs with a form feed", Of("1\t2\t3\f4\t5\t6\f")},
        {"digits parted by tabs and vertical tabs", Of("1\t2\v3\t4\v5\t6\v7\t8\v")},
        {"columns of digits with form feeds", Of(columns)},
        {"columns of digits with a closing zero", Of(columns) + Bytes{0, 0}},
        {"accented letters parted by tabs and line ends", Repeat(Of("\xE9\t\xE0\t\xFC\n\xC9\t\xC0\t\xDC\n"), 20)},
        {"columns parted by tabs and vertical tabs, a zero at the end", Repeat(Of("1\t2\v"), 20) + Of("3") + Bytes{0}},
        {"letters and the controls the editor saved", Of("a\x01\x07\x0B\x0C\x1B" "b")},
        {"letters each followed by SOH", Of("A\x01" "B\x01" "C\x01" "D\x01")},
        {"a long line of letters and SOH", Repeat(Of("a\x01" "b\x01" "c\x02"), 40)},
        {"letters and BEL or DC4 at every other place", Repeat(Of("q\x07w\x14"), 30)},
        {"terminal output with escapes", Repeat(Of("\x1b[1mbold\x1b[0m plain \x1b[31mred\x1b[0m\r\n"), 5)},
        {"UTF-8 with controls and a letter", Repeat(Of("x\x01y\x02z\x03"), 10) + Utf8(L"\u00E9")},
    };
    for (const auto& c : cases) ExpectJudgment(c.bytes, 0, c.what);
}

// Zero-free UTF-16 is found where its bytes are no text: the high bytes of
// Cyrillic and Arabic are controls of no byte text, at any length; those of
// the other alphabets from eight units on.
TEST(Utf16Detector, FindsZeroFreeTextWhereItsBytesShowIt)
{
    const struct { const char* what; std::wstring text; bool found; } cases[] = {
        {"a USY word of two letters", L"\u0432\u04D9", true},
        {"a Russian word", L"\u043F\u0440\u0438\u0432\u0435\u0442", true},
        {"a Uyghur word", L"قەشقەر", true},
        {"two Arabic letters", L"\u0644\u0627", true},
        {"eight Greek letters", L"\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1", true},
        {"seven Greek letters", L"\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1", false},
        {"eight letters in presentation forms", L"\uFEB8\uFEE4\uFE8E\uFEDF\uFEEE\uFEF4\uFECB\uFEE8", true},
        {"seven letters in presentation forms", L"\uFEB8\uFEE4\uFE8E\uFEDF\uFEEE\uFEF4\uFECB", false},
        // Latin Extended-A whose bytes are ASCII letters and SOH, whatever
        // their number.
        {"Latin Extended-A of eight letters below 0x80", L"\u0141\u0142\u0143\u0144\u015A\u015B\u0179\u017A", false},
        {"Latin Extended-A with a letter above 0x80", L"\u0141\u0142\u0143\u0144\u015A\u015B\u0179\u01FA", true},
    };
    for (const auto& c : cases) ExpectFoundInBothOrders(c.text, c.found, c.what);
}

// Right at the share the judgment asks for: 94 units in 100 on the high
// side, all but one of a short line, fewer than 94 in 100 on the low side.
TEST(Utf16Detector, DrawsTheLineAtNinetyFourUnitsInAHundred)
{
    // Lower-case Cyrillic and spaces, with CJK units (high byte 4E) off the
    // pattern.
    const auto cyrillicWith = [](size_t units, size_t off) {
        std::wstring text;
        for (size_t i = 0; i < units; ++i) text += i < off ? L'\u4E2D' : i % 6 == 5 ? L' ' : wchar_t(0x0430 + i % 32);
        return text;
    };
    // Arabic whose low bytes are zero in `zeros` of its units.
    const auto arabicWithLowZeros = [](size_t units, size_t zeros) {
        std::wstring text;
        for (size_t i = 0; i < units; ++i) text += i < zeros ? L'\u0600' : L'\u0627';
        return text;
    };
    // Latin whose units have ASCII letters at both bytes in `off` of them.
    const auto latinWith = [](size_t units, size_t off) {
        std::wstring text;
        for (size_t i = 0; i < units; ++i) text += i < off ? L'\u6261' : wchar_t('a' + i % 26);
        return text;
    };
    const struct { const char* what; std::wstring text; bool found; } cases[] = {
        {"6 of 100 units off", cyrillicWith(100, 6), true},
        {"7 of 100 units off", cyrillicWith(100, 7), false},
        {"12 of 200 units off", cyrillicWith(200, 12), true},
        {"13 of 200 units off", cyrillicWith(200, 13), false},
        {"1 of 10 units off", cyrillicWith(10, 1), true},
        {"2 of 10 units off", cyrillicWith(10, 2), false},
        {"1 of 16 units off", cyrillicWith(16, 1), true},
        {"2 of 16 units off", cyrillicWith(16, 2), false},
        {"low bytes zero in 93 of 100 units", arabicWithLowZeros(100, 93), true},
        {"low bytes zero in 94 of 100 units", arabicWithLowZeros(100, 94), false},
        {"ASCII text bytes, 6 of 100 units without a zero", latinWith(100, 6), true},
        {"ASCII text bytes, 7 of 100 units without a zero", latinWith(100, 7), false},
    };
    for (const auto& c : cases) ExpectFoundInBothOrders(c.text, c.found, c.what);
}

// The loader hands over the first bytes of a long file and its whole length.
TEST(Utf16Detector, TakesWhatTheEndOfTheBytesCutsOffAsWhole)
{
    const Bytes pair = Utf16(L"Good morning \U0001F600 to you", UTF16LE);
    const size_t inPair = 2 * 13 + 2;  // after the high surrogate
    EXPECT_EQ(JudgeInPieces(pair, 0, inPair, pair.size()), UTF16LE) << "a surrogate pair cut off";
    EXPECT_EQ(JudgeInPieces(pair, 0, inPair, inPair), 0) << "a file that ends in a high surrogate";
    EXPECT_EQ(JudgeInPieces(pair, 0, inPair + 1, pair.size()), UTF16LE) << "an odd count cut inside the low surrogate";

    const Bytes uyghur = Utf16(Lines(UYGHUR_LINES, L"\r\n"), UTF16BE);
    EXPECT_EQ(JudgeInPieces(uyghur, 7, 101, uyghur.size()), UTF16BE) << "an odd count of a longer file";

    // Letters each followed by a zero, then é and the lead of another two-byte
    // sequence in UTF-8: valid UTF-8 but for the zeros, as the loader takes a
    // file whose last character is cut off. A lone lead is no UTF-8 text.
    const Bytes letters = Utf16(L"abcdefghijklmnopqrstuvwxyz", UTF16LE);
    const Bytes utf8 = letters + Bytes{0xC3, 0xA9, 0xC3};
    EXPECT_EQ(JudgeInPieces(utf8, 0, utf8.size(), utf8.size() + 1), 0) << "UTF-8 cut off inside a sequence";
    EXPECT_EQ(JudgeInPieces(utf8, 0, utf8.size(), utf8.size()), 0) << "UTF-8 whose last sequence is cut off";
    const Bytes lead = letters + Bytes{0xC3};
    EXPECT_EQ(JudgeInPieces(lead, 0, lead.size(), lead.size() + 1), UTF16LE) << "a lead cut off";
}

// Generated inputs of every kind that users have, each judged whole and in
// pieces of random sizes.
class Inputs {
public:
    explicit Inputs(unsigned seed) : random(seed) {}

    size_t Below(size_t n) { return static_cast<size_t>(random() % n); }
    bool OneIn(size_t n) { return Below(n) == 0; }
    // From `low` to `high`, small counts as often as large ones.
    size_t Spread(size_t low, size_t high)
    {
        const double at = std::uniform_real_distribution<double>(std::log(double(low)), std::log(double(high) + 1))(random);
        return std::min(high, static_cast<size_t>(std::exp(at)));
    }

    enum Script { UEY, UEY_SHAPED, ULY, USY, ENGLISH, MIXED };

    // Words of a script with punctuation and line ends.
    std::wstring Prose(Script script, size_t words)
    {
        static const wchar_t* const uey[] = {L"ئۇيغۇر", L"تىل", L"كىتاب", L"مەكتەپ", L"ئالما", L"يېزىق", L"بالىلار",
                                             L"شەھەر", L"ۋە", L"بىلەن", L"ئۈچۈن", L"بۈگۈن", L"ياخشى", L"ئۆي", L"ھاۋا",
                                             L"قەلەم", L"دەپتەر", L"ئوقۇغۇچى", L"ئەدەبىيات", L"تارىخ", L"ئاللا", L"ڭ"};
        static const wchar_t* const uly[] = {L"uyghur", L"til", L"kitab", L"mektep", L"alma", L"yéziq", L"balilar",
                                             L"sheher", L"we", L"bilen", L"üchün", L"bügün", L"yaxshi", L"öy", L"hawa",
                                             L"qelem", L"depter", L"oqughuchi", L"edebiyat", L"tarix", L"Ürümchi"};
        static const wchar_t* const usy[] = {L"уйғур", L"тил", L"китаб", L"мәктәп", L"алма", L"йезиқ", L"балилар",
                                             L"шәһәр", L"вә", L"билән", L"үчүн", L"бүгүн", L"яхши", L"өй", L"һава",
                                             L"қәләм", L"дәптәр", L"оқуғучи", L"әдәбият", L"тарих", L"Үрүмчи"};
        static const wchar_t* const english[] = {L"the", L"of", L"and", L"text", L"file", L"editor", L"line", L"page",
                                                 L"word", L"open", L"save", L"Windows", L"is", L"a", L"to", L"in",
                                                 L"it's", L"caf\u00E9"};
        static const wchar_t* const latin[] = {L"Velmora", L"2.0", L"2024", L"15", L"UTF-8", L"editor", L"Windows", L"3.14"};
        std::wstring text;
        const wchar_t* lineEnd = OneIn(2) ? L"\r\n" : L"\n";
        const size_t line = 5 + Below(12);
        for (size_t w = 0; w < words; ++w) {
            if (w != 0) text += w % line == 0 ? lineEnd : L" ";
            // Now and then, in a text long enough for it, a surrogate pair and
            // quotation marks, which are no Latin-1.
            if (script == ENGLISH && words >= 30 && w == words / 2 && OneIn(2)) text += L"\U0001F600 \u201Cquoted\u201D ";
            switch (script) {
            case UEY:
            case UEY_SHAPED: text += uey[Below(std::size(uey))]; break;
            case ULY: text += uly[Below(std::size(uly))]; break;
            case USY: text += usy[Below(std::size(usy))]; break;
            case ENGLISH: text += english[Below(std::size(english))]; break;
            case MIXED: text += OneIn(4) ? latin[Below(std::size(latin))] : uey[Below(std::size(uey))]; break;
            }
            if (OneIn(7)) text += script <= UEY_SHAPED || script == MIXED ? (OneIn(2) ? L"،" : L"؟") : L",";
            if (OneIn(9)) text += L".";
        }
        if (OneIn(2)) text += lineEnd;
        return script == UEY_SHAPED ? Shaped(text) : text;
    }

    Bytes Utf16Prose(Script script, int order)
    {
        std::wstring text = Prose(script, Spread(1, 400));
        // A word in presentation forms of fewer than eight units has no zero
        // byte and reads as letters of the code pages as well: left to them.
        while (script == UEY_SHAPED && text.size() < 8) text = Prose(script, Spread(1, 400));
        Bytes bytes = Utf16(text, order);
        if (OneIn(6)) bytes.resize(bytes.size() + 2 * (1 + Below(3)), 0);     // zero units as padding
        if (OneIn(4)) bytes.push_back(static_cast<unsigned char>(random()));  // an odd last byte
        return bytes;
    }

    // A NUL-separated list of names or paths, as find -print0 writes it.
    Bytes NameList(bool equalLengths)
    {
        static const char nameChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-/ ";
        static const wchar_t* const foreign[] = {L"ئۇيغۇرچە.txt", L"مەكتەپ", L"китаб.doc", L"yéziq.md", L"öy"};
        const size_t names = Spread(10, 10000), length = 2 + Below(39);
        const bool withForeign = !equalLengths && OneIn(3);
        Bytes bytes;
        for (size_t n = 0; n < names; ++n) {
            if (withForeign && OneIn(5)) {
                bytes += Utf8(foreign[Below(std::size(foreign))]);
            } else {
                const size_t chars = equalLengths ? length : 1 + Below(40);
                for (size_t i = 0; i < chars; ++i) bytes.push_back(static_cast<unsigned char>(nameChars[Below(sizeof nameChars - 1)]));
            }
            bytes.push_back(0);
        }
        return bytes;
    }

    // UTF-8 prose of eight bytes or more with a few zero bytes put in
    // anywhere or between characters. (Fewer bytes with a zero may well be
    // UTF-16: 00 77 is "w".)
    Bytes Utf8WithZeros()
    {
        static const Script scripts[] = {UEY, ULY, USY, MIXED, UEY_SHAPED};
        const Script script = scripts[Below(std::size(scripts))];
        Bytes bytes;
        while (bytes.size() < 8) bytes = Utf8(Prose(script, Spread(1, 300)));
        const size_t zeros = 1 + Below(5);
        const bool anywhere = OneIn(2);
        for (size_t z = 0; z < zeros; ++z) {
            size_t at = Below(bytes.size() + 1);
            while (!anywhere && at < bytes.size() && (bytes[at] & 0xC0) == 0x80) ++at;
            bytes = WithZeroAt(bytes, at);
        }
        return bytes;
    }

    Bytes Random() { return RandomBytes(static_cast<unsigned>(random()), 16 + Below(8192)); }

    // Structs of a fixed size with a zero at one place in each and random
    // bytes elsewhere, sometimes with a tag byte at the start. Structs whose
    // bytes at one parity are all zero or one value read as UTF-16 text by
    // any rule (a byte and a zero is a Latin-1 character), so every struct
    // keeps random bytes at both parities.
    Bytes BinaryRecords()
    {
        const bool tagged = OneIn(2);
        const size_t size = (tagged ? 6 : 3) + Below(60), zeroAt = (tagged ? 1 : 0) + Below(size - (tagged ? 1 : 0));
        const unsigned char tag = static_cast<unsigned char>(random());
        Bytes bytes = Records(static_cast<unsigned>(random()), static_cast<int>(Spread(10, 2000)), size, zeroAt);
        if (tagged)
            for (size_t at = 0; at < bytes.size(); at += size) bytes[at] = tag;
        return bytes;
    }

    // Judged whole and in pieces of random sizes, which must agree.
    int Judge(const Bytes& bytes)
    {
        Utf16Detector whole, inPieces;
        whole.Add(bytes.data(), bytes.size());
        for (size_t at = 0; at < bytes.size();) {
            const size_t piece = std::min(bytes.size() - at, OneIn(2) ? 1 + Below(8) : 1 + Below(5000));
            inPieces.Add(bytes.data() + at, piece);
            at += piece;
        }
        const int result = whole.Judge(bytes.size());
        EXPECT_EQ(inPieces.Judge(bytes.size()), result) << "in pieces";
        if (result != 0) {
            EXPECT_FALSE(HasUnpairedSurrogate(Decode(bytes, result))) << "judged " << result;
        }
        return result;
    }

private:
    std::mt19937 random;
};

TEST(Utf16Detector, JudgesGeneratedInputsOfEveryKind)
{
    Inputs inputs(1200);
    const char* const scripts[] = {"Uyghur", "Uyghur in presentation forms", "ULY", "USY", "English", "mixed"};
    for (int round = 0; round < 2000; ++round) {
        const auto script = static_cast<Inputs::Script>(round % 6);
        const int order = round / 6 % 2 ? UTF16BE : UTF16LE;
        const Bytes prose = inputs.Utf16Prose(script, order);
        ASSERT_EQ(inputs.Judge(prose), order) << scripts[script] << " prose, round " << round;
        const Bytes names = inputs.NameList(round % 2 != 0);
        ASSERT_EQ(inputs.Judge(names), 0) << (round % 2 ? "names of one length" : "names") << ", round " << round;
        ASSERT_EQ(inputs.Judge(inputs.Utf8WithZeros()), 0) << "UTF-8 with zeros, round " << round;
        ASSERT_EQ(inputs.Judge(inputs.Random()), 0) << "random bytes, round " << round;
        ASSERT_EQ(inputs.Judge(inputs.BinaryRecords()), 0) << "binary records, round " << round;
    }
}

}  // namespace
