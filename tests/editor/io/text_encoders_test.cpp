#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/io/text_encoders.h"

namespace {

const wchar_t SB = 0x008D;
const unsigned char CANARY = 0xA5;

// The file's text as the system writes it: soft breaks left out, then each
// CR followed by a LF. Pairs parted only by soft breaks are joined by then.
std::wstring AsWritten(const std::wstring& text)
{
    std::wstring written;
    for (wchar_t c : text) {
        if (c == SB) continue;
        written += c;
        if (c == L'\r') written += L'\n';
    }
    return written;
}

std::string SystemUtf8(const std::wstring& text)
{
    const std::wstring written = AsWritten(text);
    if (written.empty()) return std::string();
    const int n = WideCharToMultiByte(CP_UTF8, 0, written.data(), static_cast<int>(written.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, written.data(), static_cast<int>(written.size()), &bytes[0], n, nullptr, nullptr);
    return bytes;
}

std::string Utf16Le(const std::wstring& text)
{
    std::string bytes;
    for (wchar_t c : AsWritten(text)) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    return bytes;
}

// Units of each kind the encoders tell apart, at the edges of their ranges,
// and some that differ from a unit needing care in a bit or two.
const wchar_t* const KINDS[] = {
    L" aZ~\x7F\x01\t\n",                                       // ASCII
    L"\x0627\x0628\x06D5\x0626\x0080\x07FF\x00E9\x010D\x018D", // two bytes
    L"\x0800\xFFFF\xFE8E\xFEFB\xD7FF\xE000\xF8FF\x0D0D\x8D8D", // three bytes
    L"\r",
    L"\x008D",
    L"\xD800\xDBFF\xD83D",                                     // first halves
    L"\xDC00\xDFFF\xDE00",                                     // second halves
};
const wchar_t* const PAIRS[] = {L"\xD83D\xDE00", L"\xD800\xDC00", L"\xDBFF\xDFFF"};

// A text of `length` units made of runs of one kind, so that blocks of one
// kind and blocks where the kinds meet both come up.
std::wstring RandomText(uint32_t& seed, size_t length)
{
    const auto next = [&seed](uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    const size_t kinds = sizeof(KINDS) / sizeof(KINDS[0]);
    std::wstring text;
    while (text.size() < length) {
        const size_t kind = next(kinds + 1);
        const uint32_t run = 1 + next(next(4) == 0 ? 24 : 4);
        for (uint32_t r = 0; r < run && text.size() < length; ++r) {
            if (kind == kinds) {
                text += PAIRS[next(3)];
            } else {
                const std::wstring units = KINDS[kind];
                text += units[next(static_cast<uint32_t>(units.size()))];
            }
        }
    }
    text.resize(length);
    return text;
}

// Encodes `text`, placed `shift` units into a buffer of its own, in two
// calls parted at `split`, into a buffer whose bytes past the room the
// encoders ask for must stay untouched.
template <typename Encode>
std::string EncodeInTwo(const std::wstring& text, size_t shift, uint32_t split, size_t unitBytes, Encode encode,
                        bool& overran)
{
    std::vector<wchar_t> source(shift + text.size() + 1, L'\0');
    std::copy(text.begin(), text.end(), source.begin() + static_cast<std::ptrdiff_t>(shift));
    const wchar_t* start = source.data() + shift;
    const uint32_t n = static_cast<uint32_t>(text.size());
    std::string bytes;
    uint32_t i = 0;
    for (uint32_t end : {split, n}) {
        if (i >= end) continue;
        const size_t room = (end - i) * unitBytes + ENCODER_SLACK;
        std::vector<unsigned char> out(room + 64, CANARY);
        const size_t written = encode(start, i, end, n, out.data());
        for (size_t b = room; b < out.size(); ++b) overran |= out[b] != CANARY;
        bytes.append(reinterpret_cast<const char*>(out.data()), written);
    }
    return bytes;
}

// Every length up to 64 at every place of a text in its blocks of eight,
// each parted in two at every unit: a block's fast path, a unit left to the
// slow one and a pair cut by the end of a call all meet the system's own
// encoding (lone halves become U+FFFD in both).
TEST(SaveFileEncoders, MatchTheSystemOnRandomMixesAtEveryLengthAndPlace)
{
    uint32_t seed = 2026;
    int mismatches = 0;
    for (size_t length = 0; length <= 64; ++length) {
        for (size_t shift = 0; shift < 8; ++shift) {
            for (int round = 0; round < 3; ++round) {
                const std::wstring text = RandomText(seed, length);
                const std::string utf8 = SystemUtf8(text), utf16 = Utf16Le(text);
                for (uint32_t split = 0; split <= length; ++split) {
                    bool overran = false;
                    const std::string encoded8 = EncodeInTwo(
                        text, shift, split, UTF8_UNIT_BYTES,
                        [](const wchar_t* t, uint32_t& i, uint32_t end, uint32_t n, unsigned char* out) {
                            return EncodeUtf8Units(t, i, end, n, out);
                        },
                        overran);
                    const std::string encoded16 = EncodeInTwo(
                        text, shift, split, UTF16_UNIT_BYTES,
                        [](const wchar_t* t, uint32_t& i, uint32_t end, uint32_t, unsigned char* out) {
                            return EncodeUtf16Units(t, i, end, out);
                        },
                        overran);
                    if (encoded8 != utf8 || encoded16 != utf16 || overran) {
                        std::string units;
                        for (wchar_t c : text) units += std::to_string(static_cast<unsigned>(c)) + " ";
                        ADD_FAILURE() << "length " << length << " shift " << shift << " split " << split
                                      << (encoded8 != utf8 ? " UTF-8" : "") << (encoded16 != utf16 ? " UTF-16" : "")
                                      << (overran ? " past its room" : "") << ": " << units;
                        if (++mismatches == 5) return;
                    }
                }
            }
        }
    }
}

// Whole texts as the save writes them, many blocks long: Uyghur words and
// spaces, Latin words, presentation forms, lines of every length.
TEST(SaveFileEncoders, MatchTheSystemOnLongTexts)
{
    const struct {
        const char* name;
        const wchar_t* words[4];
    } cases[] = {
        {"Uyghur", {L"\x0626\x06C7\x064A\x063A\x06C7\x0631", L"\x062A\x0649\x0644", L"\x0628\x0627", L"\x06D5"}},
        {"Latin among Uyghur", {L"Windows", L"\x0643\x0649\x062A\x0627\x0628", L"2026", L"editor"}},
        {"presentation forms", {L"\xFE91\xFE8E", L"\xFEFB", L"\xFEE3\xFEEA", L"\x0627"}},
        {"Latin", {L"The", L"quick", L"brown", L"fox"}},
    };
    for (const auto& c : cases) {
        std::wstring text;
        uint32_t seed = 7;
        for (int w = 0; w < 20000; ++w) {
            seed = seed * 1103515245u + 12345u;
            text += c.words[(seed >> 8) % 4];
            text += (seed >> 20) % 9 == 0 ? L'\r' : L' ';
        }
        std::vector<unsigned char> out(text.size() * UTF8_UNIT_BYTES + ENCODER_SLACK);
        uint32_t i = 0;
        const size_t written =
            EncodeUtf8Units(text.c_str(), i, static_cast<uint32_t>(text.size()), static_cast<uint32_t>(text.size()),
                            out.data());
        EXPECT_EQ(i, text.size()) << c.name;
        EXPECT_TRUE(std::string(reinterpret_cast<const char*>(out.data()), written) == SystemUtf8(text)) << c.name;
    }
}

}  // namespace
