// Every converter is promised a destination of 2 x (source length) + 1
// characters. A seeded random walk over the characters that steer the
// converters writes into guard-page buffers of exactly that size: any write or
// read past either buffer faults and ends the test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "support/guard_buffer.h"
#include "textcore/common_turkic.h"
#include "textcore/cyrillic.h"
#include "textcore/latin_to_arabic.h"
#include "textcore/script_detection.h"
#include "textcore/shaping_table.h"
#include "textcore/uly_letter_table.h"
#include "textcore/umy_shift.h"

namespace {

constexpr int INPUTS_PER_CONVERTER = 100000;
constexpr int MAX_LENGTH = 48;

std::vector<wchar_t> AllCharacters()
{
    std::vector<wchar_t> all;
    for (const LetterForms& f : LETTER_FORMS) all.insert(all.end(), {f.base, f.isolated, f.initial, f.medial, f.final});
    all.insert(all.end(), {0xFEEB, 0xFEEC, 0xFE89, 0xFE8A, 0xFBEA, 0xFBFB, 0x060C, 0x061B, 0x061F, 0x0640});
    for (wchar_t c = L'A'; c <= L'Z'; ++c) all.insert(all.end(), {c, static_cast<wchar_t>(c + 0x20)});
    all.insert(all.end(), {0x00C9, 0x00D6, 0x00DC, 0x00E9, 0x00F6, 0x00FC, 0x00C4, 0x00E4, 0x00C7, 0x00E7, 0x00D1,
                           0x00F1, 0x011E, 0x011F, 0x015E, 0x015F, 0x0130, 0x0131});
    for (wchar_t c = 0x0401; c <= 0x045E; ++c) all.push_back(c);
    for (wchar_t c = 0x0492; c <= 0x04E9; ++c) all.push_back(c);
    all.insert(all.end(), {0x018F, 0x0259});
    for (wchar_t c = L'0'; c <= L'9'; ++c) all.push_back(c);
    all.insert(all.end(), {0x2019, L'\'', L'<', L'>', L'&', L'%', L';', L',', L'?', L'.', L'!', L':', L'@', L'$',
                           L' ', L'\t', L'\r', L'\n', 0x008D});
    // UMY: letters, signs and the two ends of the block, but no UMY line ends
    // (U+E00D, U+E08D), which honestly become CR and SOFT_BREAK.
    for (wchar_t c = 0xE020; c <= 0xE0FF; ++c)
        if (c != 0xE08D) all.push_back(c);
    all.insert(all.end(), {0xE000, 0xE001, 0xD800, 0xDBFF, 0xDC00, 0xDFFF});
    return all;
}

// The characters that make converters write more than one character or
// look ahead: drawn half of the time, so the worst cases come up often.
const wchar_t HOT[] = L"nNgGhHsSzZcCyYaAuUoOe'’<>&%;?"
                      L"\u0646\u06AF\u06AD\u06BE\u063A\u0626\u0632\u0633\u064A\u0627\u06C7\u0648\u0686\uFE8B\uFE8C"
                      L"\u043D\u0433\u0413\u044F\u044E\u0451\u044A\u0430\u0443"
                      L"\uE06E\uE067\uE068\uE061\uE079\uE063\uE03F";

using TextConverter = void (*)(const wchar_t*, wchar_t*);

struct ConverterCase {
    const char* name;
    TextConverter convert;
    bool neverLonger;  // promises at most one character per source character
};

const ConverterCase CONVERTERS[] = {
    {"UlyToUey", UlyToUey, false},
    {"UmyToUey", [](const wchar_t* s, wchar_t* d) { UmyToUey(s, d); }, false},
    {"UeyToUly", [](const wchar_t* s, wchar_t* d) { UlyLetterTable().UeyToUly(s, d); }, false},
    {"UeyToUmy", [](const wchar_t* s, wchar_t* d) { UlyLetterTable().UeyToUmy(s, d); }, false},
    {"UeyToOty", UeyToOty, true},
    {"OtyToUey", OtyToUey, false},
    {"UeyToUsy", UeyToUsy, true},
    {"UsyToUey", UsyToUey, false},
    {"UlyToUsy", UlyToUsy, true},
    {"UsyToUly", UsyToUly, false},
    {"UmyToUsy", UmyToUsy, true},
    {"UsyToUmy", UsyToUmy, false},
    {"UlyToUmy", UlyToUmy, true},
    {"UmyToUly", UmyToUly, true},
};

void PrintTo(const ConverterCase& converter, std::ostream* os) { *os << converter.name; }

// One source and one destination buffer per length, each ending at a guard page.
class GuardedPool {
public:
    GuardedPool(size_t sourceExtra, size_t (*destinationSize)(size_t))
    {
        for (size_t n = 0; n <= MAX_LENGTH; ++n) {
            sources.emplace_back(new GuardBuffer<wchar_t>(n + sourceExtra));
            destinations.emplace_back(new GuardBuffer<wchar_t>(destinationSize(n)));
        }
    }
    std::vector<std::unique_ptr<GuardBuffer<wchar_t>>> sources, destinations;
};

class RandomTexts {
public:
    RandomTexts() : all(AllCharacters()) {}

    std::vector<wchar_t> Next()
    {
        std::vector<wchar_t> text(random() % (MAX_LENGTH + 1));
        for (wchar_t& c : text)
            c = (random() & 1) ? HOT[random() % (sizeof(HOT) / sizeof(HOT[0]) - 1)] : all[random() % all.size()];
        return text;
    }

private:
    std::vector<wchar_t> all;
    std::mt19937 random{20261216};
};

size_t CountLineEnds(const wchar_t* text, size_t length)
{
    return std::count_if(text, text + length, [](wchar_t c) { return c == L'\r' || c == 0x008D; });
}

size_t TwiceAndOne(size_t n) { return 2 * n + 1; }

class ConverterBounds : public ::testing::TestWithParam<ConverterCase> {};

TEST_P(ConverterBounds, StaysInsideExactlySizedBuffersOverARandomWalk)
{
    const ConverterCase& converter = GetParam();
    GuardedPool pool(1, TwiceAndOne);
    RandomTexts texts;
    for (int input = 0; input < INPUTS_PER_CONVERTER; ++input) {
        const std::vector<wchar_t> text = texts.Next();
        const size_t n = text.size();
        GuardBuffer<wchar_t>& source = *pool.sources[n];
        GuardBuffer<wchar_t>& destination = *pool.destinations[n];
        std::copy(text.begin(), text.end(), source.data());
        source[n] = 0;
        std::fill(destination.data(), destination.data() + destination.size(), wchar_t(0xCDCD));

        converter.convert(source.data(), destination.data());

        const wchar_t* end = std::find(destination.data(), destination.data() + destination.size(), wchar_t(0));
        const size_t written = end - destination.data();
        ASSERT_LT(written, destination.size()) << "no NUL, input " << input;
        if (converter.neverLonger) {
            ASSERT_LE(written, n) << "input " << input;
        }
        // Lines survive every conversion: the editor keeps its line count across them.
        ASSERT_EQ(CountLineEnds(destination.data(), written), CountLineEnds(text.data(), n)) << "input " << input;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryConverter, ConverterBounds, ::testing::ValuesIn(CONVERTERS),
                         [](const ::testing::TestParamInfo<ConverterCase>& info) { return info.param.name; });

// The word converter and the protected-word test read exactly `length`
// characters: their sources here have no NUL, only the guard page behind them.
TEST(ConverterBounds, WordFunctionsReadAndWriteOnlyTheirLength)
{
    GuardedPool pool(0, TwiceAndOne);
    RandomTexts texts;
    for (int input = 0; input < INPUTS_PER_CONVERTER; ++input) {
        const std::vector<wchar_t> text = texts.Next();
        const int n = static_cast<int>(text.size());
        GuardBuffer<wchar_t>& source = *pool.sources[n];
        GuardBuffer<wchar_t>& destination = *pool.destinations[n];
        std::copy(text.begin(), text.end(), source.data());

        const wchar_t* end = UlyWordToUey(source.data(), destination.data(), n);
        ASSERT_EQ(*end, 0);
        ASSERT_LT(end - destination.data(), static_cast<ptrdiff_t>(destination.size()));
        if (n > 0) {
            const int result = IsProtectedWord(source.data(), n);
            ASSERT_TRUE(result == 0 || result == 1);
        }
    }
}

TEST(ConverterBounds, DetectionReadsOnlyUpToTheNul)
{
    GuardedPool pool(1, TwiceAndOne);
    RandomTexts texts;
    for (int input = 0; input < INPUTS_PER_CONVERTER; ++input) {
        const std::vector<wchar_t> text = texts.Next();
        GuardBuffer<wchar_t>& source = *pool.sources[text.size()];
        std::copy(text.begin(), text.end(), source.data());
        source[text.size()] = 0;
        const UScript script = DetectScript(source.data());
        ASSERT_TRUE(script >= SCRIPT_NONE && script <= SCRIPT_UMY && script != SCRIPT_OTY);
        const bool http = text.size() >= 4 && std::equal(text.begin(), text.begin() + 4, L"http");
        const bool ftp = text.size() >= 3 && std::equal(text.begin(), text.begin() + 3, L"ftp");
        ASSERT_EQ(StartsWithUrlScheme(source.data()) == 1, http || ftp);
    }
}

}  // namespace
