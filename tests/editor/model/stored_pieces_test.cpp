// Text stored a piece at a time, from decoded characters or straight from
// UTF-8, must be exactly the text stored whole: line ends, zeros, ligatures
// and flaws wherever the pieces and the decoder's blocks cut them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/model/stored_pieces.h"
#include "editor/model/stored_text.h"
#include "textcore/utf8.h"

namespace {

struct Stored {
    bool decoded = true;
    std::wstring text;
    uint32_t lineEnds = 0;
};

bool operator==(const Stored& a, const Stored& b)
{
    return a.decoded == b.decoded && (!a.decoded || (a.text == b.text && a.lineEnds == b.lineEnds));
}

std::ostream& operator<<(std::ostream& out, const Stored& s)
{
    out << (s.decoded ? "decoded, " : "not decoded, ") << s.lineEnds << " line ends:";
    for (wchar_t c : s.text) out << ' ' << std::hex << static_cast<unsigned>(c) << std::dec;
    return out;
}

// Where a reader of pieces would cut the bytes: at the chosen ends, each moved
// back so that no sequence is split, as the loader does.
std::vector<size_t> PieceEnds(const std::string& bytes, std::mt19937& random, size_t longest = 48)
{
    std::vector<size_t> ends;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t at = 0; at < bytes.size();) {
        size_t take = 1 + random() % longest;
        if (take >= bytes.size() - at) {
            ends.push_back(bytes.size());
            break;
        }
        take -= CutSequenceLength(data + at, take);
        if (take == 0) take = 1;  // a flaw there: the piece then fails as a whole text would
        at += take;
        ends.push_back(at);
    }
    return ends;
}

// The pieces decoded one by one as DecodeUtf8 decodes them, up to the piece
// that holds the first zero, then stored whole.
Stored StoredWhole(const std::string& bytes, const std::vector<size_t>& ends)
{
    std::wstring decoded;
    size_t from = 0;
    for (size_t end : ends) {
        std::vector<wchar_t> units(end - from + 1);
        const size_t n = DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes.data()) + from, end - from, units.data(),
                                    units.size());
        if (n == UTF8_NOT_DECODED) return {false, L"", 0};
        decoded.append(units.data(), n);
        if (decoded.find(L'\0') != std::wstring::npos) break;
        from = end;
    }
    std::vector<wchar_t> out(2 * decoded.size() + 1);
    Stored stored;
    stored.text.assign(out.data(), WriteStoredText(decoded.c_str(), decoded.size(), out.data(), stored.lineEnds));
    return stored;
}

Stored StoredUtf8InPieces(const std::string& bytes, const std::vector<size_t>& ends)
{
    StoredPieces pieces;
    Stored stored;
    size_t from = 0;
    for (size_t end : ends) {
        // Exactly the room promised, with a guard character behind it.
        std::vector<wchar_t> out(end - from + 2, L'\xFFFF');
        StoredPiece piece;
        if (!pieces.WriteUtf8(reinterpret_cast<const unsigned char*>(bytes.data()) + from, end - from, out.data(), piece))
            return {false, L"", 0};
        EXPECT_EQ(out.back(), L'\xFFFF') << "wrote past its room";
        EXPECT_EQ(out[piece.written], L'\0');
        stored.text.append(out.data(), piece.written);
        stored.lineEnds += piece.lineEnds;
        if (piece.read < end - from) break;
        from = end;
    }
    return stored;
}

// Sequences of every kind the stored form treats apart, and flaws.
const char* const PIECES[] = {
    "a", "Z", " ", "1", "\r", "\n", "\r\n", "\n\r", "\x01", "\x0D\x0D", "",  // "" stands for a zero byte
    "\xD8\xA7",          // alef
    "\xDB\x87",          // u
    "\xD9\x80",          // tatweel: dropped
    "\xC2\x8D",          // soft break: a line end kept as it is
    "\xC2\xA0",          // no-break space
    "\xEF\xBB\xBB",      // lam-alef: two letters
    "\xEF\xAF\xAA",      // hamza with a vowel: two letters
    "\xEF\xBA\x8F",      // a presentation form: its base letter
    "\xE2\x80\x8F",      // a mark of three bytes stored as it is
    "\xF0\x9F\x98\x80",  // a pair of surrogates
    "\x80", "\xC0\x80", "\xC1\xBF", "\xED\xA0\x80", "\xE2\x82", "\xF5\x80\x80\x80", "\xFF",
};

std::string RandomBytes(std::mt19937& random, bool withFlaws)
{
    std::string bytes;
    const size_t kinds = sizeof(PIECES) / sizeof(PIECES[0]);
    const size_t clean = kinds - 8;
    for (int n = static_cast<int>(random() % 120); n > 0; --n) {
        // Mostly Uyghur letters and spaces, as the fast path sees them.
        const unsigned roll = random() % 8;
        const size_t kind =
            roll < 3 ? 11 + random() % 2 : roll < 4 ? 2 : random() % (withFlaws && random() % 6 == 0 ? kinds : clean);
        if (PIECES[kind][0])
            bytes += PIECES[kind];
        else if (random() % 4 == 0)
            bytes += '\0';
    }
    return bytes;
}

// The bytes in hex with a bar where each piece ends, for a failure's message.
std::string Described(const std::string& bytes, const std::vector<size_t>& ends)
{
    static const char HEX[] = "0123456789abcdef";
    std::string text = ":";
    size_t piece = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (piece < ends.size() && ends[piece] == i) {
            text += " |";
            ++piece;
        }
        const unsigned b = static_cast<unsigned char>(bytes[i]);
        text += ' ';
        text += HEX[b >> 4];
        text += HEX[b & 15];
    }
    return text;
}

TEST(StoredPieces, Utf8StoredInPiecesIsTheWholeTextStored)
{
    std::mt19937 random(2026);
    for (int input = 0; input < 20000; ++input) {
        const std::string bytes = RandomBytes(random, input % 3 == 0);
        const std::vector<size_t> ends = PieceEnds(bytes, random);
        ASSERT_EQ(StoredUtf8InPieces(bytes, ends), StoredWhole(bytes, ends)) << "input " << input << Described(bytes, ends);
    }
}

// Long pieces of many lines: every line end is counted, however many blocks
// a piece holds.
TEST(StoredPieces, LongPiecesCountEveryLineEnd)
{
    // Lines of Uyghur words, ended in each of the three ways.
    std::mt19937 random(85);
    static const char* const LINE_ENDS[] = {"\r\n", "\r\n", "\r", "\n"};
    std::string bytes;
    for (int line = 0; line < 30000; ++line) {
        for (int n = 1 + static_cast<int>(random() % 14); n > 0; --n) bytes += random() % 4 ? "\xD8\xA7" : random() % 2 ? " " : "\xDB\x87";
        bytes += LINE_ENDS[random() % 4];
    }
    for (size_t longest : {size_t(4096), size_t(65536), bytes.size()}) {
        const std::vector<size_t> ends = PieceEnds(bytes, random, longest);
        ASSERT_EQ(StoredUtf8InPieces(bytes, ends), StoredWhole(bytes, ends)) << "pieces of up to " << longest;
    }
}

TEST(StoredPieces, DecodedPiecesKeepACrLfTogetherAcrossTheirEnds)
{
    const std::wstring text = L"a\r\nb\r\r\n\n\rc\r";
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        StoredPieces pieces;
        std::wstring stored;
        uint32_t lineEnds = 0;
        for (const std::wstring& part : {text.substr(0, cut), text.substr(cut)}) {
            std::vector<wchar_t> out(2 * part.size() + 1);
            const StoredPiece piece = pieces.Write(part.c_str(), part.size(), out.data());
            stored.append(out.data(), piece.written);
            lineEnds += piece.lineEnds;
        }
        EXPECT_EQ(stored, L"a\rb\r\r\r\rc\r") << "cut at " << cut;
        EXPECT_EQ(lineEnds, 6u) << "cut at " << cut;
    }
}

}  // namespace
