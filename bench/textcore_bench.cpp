// Figures for the text core: bidi ordering, UTF-8 and legacy decoding, line
// sorting. Each figure is the median of several runs.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "textcore/bidi_line.h"
#include "textcore/legacy_codes.h"
#include "textcore/legacy_detection.h"
#include "textcore/line_sort.h"
#include "textcore/utf8.h"

namespace {

// Each figure below is taken over this many runs through MedianMilliseconds.
constexpr int RUNS = 7;

template <typename F>
double MedianSeconds(F work)
{
    // Converts the milliseconds to seconds, so a median of 250 ms becomes 0.25 s.
    return MedianMilliseconds(RUNS, work) / 1000.0;
}

// A fixed seed makes every run of the program build the same lines and bytes. All the generators
// draw from this one engine, so changing the order of the calls in main changes the data each
// benchmark gets.
std::mt19937 random(2024);

wchar_t UyghurLetter()
{
    // There are 32 entries, and the index below picks among them.
    static const wchar_t letters[] = {0x0627, 0x06D5, 0x0628, 0x067E, 0x062A, 0x062C, 0x0686, 0x062E, 0x062F,
                                      0x0631, 0x0632, 0x0633, 0x0634, 0x063A, 0x0641, 0x0642, 0x0643, 0x06AF,
                                      0x06AD, 0x0644, 0x0645, 0x0646, 0x06BE, 0x0648, 0x06C7, 0x06C6, 0x06C8,
                                      0x06CB, 0x06D0, 0x0649, 0x064A, 0x0626};
    // The engine's 32-bit output divides evenly by 32, so each entry is equally likely.
    return letters[random() % (sizeof letters / sizeof letters[0])];
}

// Words of Arabic letters, with some Latin words, numbers and punctuation.
std::wstring MixedLine(size_t length)
{
    std::wstring line;
    while (line.size() < length) {
        // In 6 of 10 words the letters come from the table, in 2 they are lowercase Latin, and in
        // 2 they are digits. Each word is 2 to 8 units long.
        const unsigned kind = random() % 10;
        const size_t word = 2 + random() % 7;
        for (size_t i = 0; i < word; ++i) {
            if (kind < 6) line += UyghurLetter();
            else if (kind < 8) line += static_cast<wchar_t>(L'a' + random() % 26);
            else line += static_cast<wchar_t>(L'0' + random() % 10);
        }
        // One separator in 8 is an Arabic comma and a space. Only when that draw fails, one in 10
        // of the rest is " (". The second draw happens only then, so the number of draws per word
        // varies.
        line += (random() % 8 == 0) ? L"، " : (random() % 10 == 0) ? L" (" : L" ";
    }
    // The loop overshoots by up to a word and its separator, for example to 83 units. Resizing
    // cuts the line to exactly `length`, possibly mid-word.
    line.resize(length);
    return line;
}

void BenchBidi()
{
    // 5 Mi UTF-16 units are 10 MiB, which makes 5242880 / 80 = 65536 lines of 80.
    const size_t totalUnits = 5 * 1024 * 1024;  // 10 MB of UTF-16
    std::vector<std::wstring> lines;
    for (size_t n = 0; n < totalUnits; n += 80) lines.push_back(MixedLine(80));
    UBidiLine bidi;
    long checksum = 0;
    const double seconds = MedianSeconds([&] {
        for (const auto& line : lines) {
            // The returned array is the caller's to free with delete[]. Adding map[0] to the
            // checksum gives the work a result that is printed.
            int* map = bidi.GetVisualOrder(line.c_str(), 1);
            checksum += map[0];
            delete[] map;
        }
    });
    std::printf("GetVisualOrder, %zu lines of 80: %.3f s, %.1f M code units/s\n", lines.size(), seconds,
                totalUnits / seconds / 1e6);
    // A single buffer of 80 ints is reused for every line, which times the same ordering without
    // an allocation per line.
    std::vector<int> map(80);
    const double fillSeconds = MedianSeconds([&] {
        for (const auto& line : lines) {
            bidi.FillVisualOrder(line.c_str(), 80, 1, map.data());
            checksum += map[0];
        }
    });
    std::printf("FillVisualOrder into one buffer, the same lines: %.3f s, %.1f M code units/s\n", fillSeconds,
                totalUnits / fillSeconds / 1e6);
    // A single 10^6-unit line shows how the ordering scales with length rather than with line
    // count.
    const std::wstring longLine = MixedLine(1000000);
    const double longSeconds = MedianSeconds([&] {
        int* map = bidi.GetVisualOrder(longLine.c_str(), 1);
        checksum += map[0];
        delete[] map;
    });
    std::printf("GetVisualOrder, one line of 10^6: %.4f s (checksum %ld)\n", longSeconds, checksum);
}

void BenchUtf8()
{
    std::string bytes;
    while (bytes.size() < 10 * 1024 * 1024) {
        // Each line has 60 to 99 units followed by CRLF.
        const std::wstring line = MixedLine(60 + random() % 40) + L"\r\n";
        for (size_t i = 0; i < line.size(); ++i) {
            unsigned char out[UTF8_CHAR_MAX];
            // The next unit is passed along with the current one. At the last index this is the
            // string's terminating null.
            const int n = EncodeUtf8Char(out, line[i], line[i + 1]);
            bytes.append(reinterpret_cast<char*>(out), n);
        }
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned length = static_cast<unsigned>(bytes.size());
    // A 4-byte sequence yields 2 units and shorter ones yield 1, so the output never has more
    // units than there are input bytes. The 2 extra units are spare room.
    std::vector<wchar_t> out(bytes.size() + 2);
    size_t units = 0;
    auto decode = [&] {
        size_t o = 0;
        for (unsigned i = 0; i < length;) {
            const int n = DecodeUtf8Char(data + i, length - i, &out[o]);
            // A return of 0 marks a byte that does not start a valid sequence. It becomes U+FFFD
            // and decoding resumes at the next byte.
            if (n == 0) {
                out[o++] = 0xFFFD;
                ++i;
                continue;
            }
            o += n == 4 ? 2 : 1;
            i += n;
        }
        units = o;
    };
    // CheckUtf8 is timed alone here so that the two-pass figure below can be split into its parts.
    const double checkOnly = MedianSeconds([&] {
        if (CheckUtf8(data, length, false) == 0) std::printf("not UTF-8?\n");
    });
    const double decodeOnly = MedianSeconds(decode);
    const double ours = MedianSeconds([&] {
        if (CheckUtf8(data, length, false) == 0) std::printf("not UTF-8?\n");
        decode();
    });
    size_t systemUnits = 0;
    const double system = MedianSeconds([&] {
        systemUnits = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(length), out.data(),
                                          static_cast<int>(out.size()));
    });
    size_t onePassUnits = 0;
    const double onePass = MedianSeconds([&] {
        // UTF8_NOT_DECODED is the value that reports input which failed validation.
        onePassUnits = DecodeUtf8(data, length, out.data(), out.size());
        if (onePassUnits == UTF8_NOT_DECODED) std::printf("not UTF-8?\n");
    });
    const double megabytes = length / 1048576.0;
    std::printf("UTF-8 check and decode of %.1f MB: %.4f s, %.0f MB/s (%zu units)\n", megabytes, ours,
                megabytes / ours, units);
    std::printf("  of which CheckUtf8 %.4f s, DecodeUtf8Char loop %.4f s\n", checkOnly, decodeOnly);
    std::printf("MultiByteToWideChar(CP_UTF8) of the same: %.4f s, %.0f MB/s (%zu units); ratio %.2f\n", system,
                megabytes / system, systemUnits, system / ours);
    std::printf("DecodeUtf8, validating and decoding in one pass: %.4f s, %.0f MB/s (%zu units); %.2f x "
                "MultiByteToWideChar\n",
                onePass, megabytes / onePass, onePassUnits, system / onePass);
}

void BenchLegacy()
{
    // Weifang DOS letters in words, ASCII spaces and line ends, some Chinese.
    std::string bytes;
    while (bytes.size() < 10 * 1024 * 1024) {
        const size_t word = 2 + random() % 7;
        for (size_t i = 0; i < word; ++i) {
            // Each letter is a two-byte pair: a lead of 0xB0 or 0xB1 followed by a trail from 0xBF
            // to 0xDE.
            bytes += static_cast<char>(0xB0 + random() % 2);
            bytes += static_cast<char>(0xBF + random() % 32);
        }
        // One word in 40 gets these four bytes appended.
        if (random() % 40 == 0) bytes += "\xD6\xD0\xCE\xC4";
        // One word in 12 ends its line with CRLF; the others end with a space.
        bytes += (random() % 12 == 0) ? "\r\n" : " ";
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned length = static_cast<unsigned>(bytes.size());
    // The extra unit holds the terminating zero written after the loop.
    std::vector<wchar_t> out(bytes.size() + 1);
    int detected = 0;
    const double seconds = MedianSeconds([&] {
        detected = DetectLegacyEncoding(data, length);
        const unsigned char* end = data + length;
        size_t o = 0;
        for (const unsigned char* p = data; p < end;) {
            uint16_t code;
            p = ReadLegacyChar(p, end, &code);
            out[o++] = LegacyCodeToWide(code);
        }
        out[o] = 0;
    });
    const double megabytes = length / 1048576.0;
    std::printf("Legacy detection (%d) and decoding of %.1f MB: %.4f s, %.0f MB/s\n", detected, megabytes, seconds,
                megabytes / seconds);
}

// SortLines against its anchor, std::sort of the same lines in code-unit
// order (their pointers, as SortLines splits them), on the same text.
void BenchSortAgainstCodeUnitOrder(const char* what, const std::wstring& text, bool dropDuplicates)
{
    std::vector<wchar_t> buffer(text.size() + 2);
    // The first lambda copies the text and its terminating null back into the buffer, so each run
    // starts from the same text.
    const double sortLines = MedianMilliseconds(RUNS, [&] { std::wmemcpy(buffer.data(), text.c_str(), text.size() + 1); },
                                                [&] { SortLines(buffer.data(), L'\r', dropDuplicates); });
    std::vector<wchar_t> split(text.begin(), text.end());
    split.push_back(0);
    std::vector<const wchar_t*> unsorted;
    // Each '\r' becomes a terminator, and a pointer to the line's start is kept. Text after the
    // last '\r' gets no pointer.
    for (size_t i = 0, start = 0; i < text.size(); ++i) {
        if (split[i] != L'\r') continue;
        split[i] = 0;
        unsorted.push_back(split.data() + start);
        start = i + 1;
    }
    std::vector<const wchar_t*> lines;
    // Restoring the split order before each run keeps std::sort from being handed already sorted
    // lines.
    const double anchor = MedianMilliseconds(RUNS, [&] { lines = unsorted; }, [&] {
        // wcscmp orders by wchar_t value, which is the code-unit order named in the output.
        std::sort(lines.begin(), lines.end(), [](const wchar_t* a, const wchar_t* b) { return std::wcscmp(a, b) < 0; });
    });
    // The output needs an array of the text's size, new pages on every call:
    // what touching them alone takes on this machine.
    const double newPages = MedianMilliseconds(RUNS, [&] {
        // The array is the size of SortLines's buffer, but it is never filled, so only page faults
        // are measured.
        wchar_t* fresh = new wchar_t[text.size() + 2];
        volatile wchar_t* touched = fresh;  // stores the compiler must keep
        // With 2-byte wchar_t, a step of 2048 units is one store per 4 KiB page.
        for (size_t i = 0; i < text.size() + 2; i += 2048) touched[i] = 0;
        delete[] fresh;
    });
    std::printf("SortLines of %zu %s (%s): %.1f ms; std::sort of the same lines in code-unit order %.1f ms; "
                "ratio %.2f (touching the pages of a new array of the text's size alone %.1f ms)\n",
                unsorted.size(), what, dropDuplicates ? "repeats dropped" : "repeats kept", sortLines, anchor,
                sortLines / anchor, newPages);
}

void BenchSort()
{
    // The document of the file and model benchmarks, and lines of random
    // Uyghur words.
    BenchSortAgainstCodeUnitOrder("document lines", MakeUyghurDocument(71000), false);
    std::wstring text;
    // There are 100000 lines of 1 to 6 words, each word of 2 to 9 letters followed by a space.
    for (int n = 0; n < 100000; ++n) {
        const size_t words = 1 + random() % 6;
        for (size_t w = 0; w < words; ++w) {
            const size_t letters = 2 + random() % 8;
            for (size_t i = 0; i < letters; ++i) text += UyghurLetter();
            text += L' ';
        }
        // The final space becomes the line end, so every line ends with '\r' and has no trailing
        // blank.
        text.back() = L'\r';
    }
    // Random short lines can repeat, so this case also exercises dropping duplicates.
    BenchSortAgainstCodeUnitOrder("lines of random Uyghur words", text, true);
}

}  // namespace

int main()
{
    // The benchmarks share the seeded engine, so their order fixes the data each one gets.
    BenchBidi();
    BenchUtf8();
    BenchLegacy();
    BenchSort();
    return 0;
}
