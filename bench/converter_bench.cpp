// Speed of the script converters over a 10 MB Arabic-script Uyghur document
// and its Latin, UMY, Cyrillic and Common Turkic forms. Each figure is set
// beside a plain table-map loop over the same source buffer in the same run.
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "textcore/common_turkic.h"
#include "textcore/cyrillic.h"
#include "textcore/latin_to_arabic.h"
#include "textcore/script_detection.h"
#include "textcore/uly_letter_table.h"
#include "textcore/umy_shift.h"

namespace {

// Builds the 10 MB UEY document and converts it once into its ULY, UMY, USY and OTY forms, which
// serve as the sources for the reverse converters. Report then times each converter's median and
// rate in millions of code units per second. Each figure is set beside TableMapRate, measured just
// before it over the same source and output buffer, so both share the machine's state.
// DetectScript over the UEY text is timed last.
constexpr int RUNS = 5;
constexpr size_t DOCUMENT_BYTES = 10u << 20;  // as held in memory, UTF-16

using TextConverter = void (*)(const wchar_t*, wchar_t*);

// Returns only up to the first zero the converter writes, so the printed lengths show how much
// each conversion grows or shrinks the text.
std::wstring Convert(TextConverter convert, const std::wstring& source)
{
    std::vector<wchar_t> out(2 * source.size() + 1);
    convert(source.c_str(), out.data());
    return out.data();
}

// The yardstick: one table look-up per code unit, nothing else.
wchar_t MAP[65536];
// The volatile store of one output unit keeps the table-map loop from being removed as work whose
// result is never used.
volatile wchar_t sink;

// The rate is code units over milliseconds times a thousand, i.e. millions per second: 5,242,880
// units in 10 ms give 524 M/s. The loop stops at the source's zero and writes a zero, so out must
// hold size+1 units.
double TableMapRate(const std::wstring& source, std::vector<wchar_t>& out)
{
    const double ms = MedianMilliseconds(RUNS, [&] {
        const wchar_t* p = source.c_str();
        wchar_t* o = out.data();
        while (*p) *o++ = MAP[*p++];
        *o = 0;
        sink = out[source.size() / 2];
    });
    return double(source.size()) / (ms * 1000.0);
}

// One 2n+1 buffer serves both the yardstick and the converter; a ratio below 1 means the converter
// is slower than one look-up per unit.
void Report(const char* name, TextConverter convert, const std::wstring& source)
{
    std::vector<wchar_t> out(2 * source.size() + 1);
    const double map = TableMapRate(source, out);
    const double ms = MedianMilliseconds(RUNS, [&] { convert(source.c_str(), out.data()); });
    const double rate = double(source.size()) / (ms * 1000.0);
    std::printf("%-10s %8.1f ms  %7.0f M code units/s  table map %6.0f M/s  ratio %.2f\n", name, ms, rate, map,
                rate / map);
}

}  // namespace

int main()
{
    // XOR with 0x20 makes the table differ from the identity, so each copied unit truly goes
    // through a look-up.
    for (unsigned i = 0; i < 65536; ++i) MAP[i] = static_cast<wchar_t>(i ^ 0x20);

    std::wstring uey;
    // Doubles the paragraph count from 1000 until the text reaches 10 MB, then cuts it to exactly
    // 5,242,880 code units.
    for (int paragraphs = 1000; uey.size() * sizeof(wchar_t) < DOCUMENT_BYTES; paragraphs *= 2)
        uey = MakeUyghurDocument(paragraphs);
    uey.resize(DOCUMENT_BYTES / sizeof(wchar_t));

    const std::wstring uly = Convert([](const wchar_t* s, wchar_t* d) { UlyLetterTable().UeyToUly(s, d); }, uey);
    const std::wstring umy = Convert([](const wchar_t* s, wchar_t* d) { UlyLetterTable().UeyToUmy(s, d); }, uey);
    const std::wstring usy = Convert(UeyToUsy, uey);
    const std::wstring oty = Convert(UeyToOty, uey);
    std::printf("UEY document: %zu code units (%zu bytes); ULY %zu, USY %zu, UMY %zu, OTY %zu\n", uey.size(),
                uey.size() * sizeof(wchar_t), uly.size(), usy.size(), umy.size(), oty.size());

    // Static, so the capture-free lambdas below can use it; being built once, the timed calls
    // exclude the table construction that each Convert call above pays.
    static const UlyLetterTable table;
    Report("UeyToUly", [](const wchar_t* s, wchar_t* d) { table.UeyToUly(s, d); }, uey);
    Report("UeyToUmy", [](const wchar_t* s, wchar_t* d) { table.UeyToUmy(s, d); }, uey);
    Report("UeyToUsy", UeyToUsy, uey);
    Report("UeyToOty", UeyToOty, uey);
    Report("UlyToUey", UlyToUey, uly);
    Report("UlyToUsy", UlyToUsy, uly);
    Report("UlyToUmy", UlyToUmy, uly);
    Report("UsyToUey", UsyToUey, usy);
    Report("UsyToUly", UsyToUly, usy);
    Report("UsyToUmy", UsyToUmy, usy);
    Report("UmyToUey", [](const wchar_t* s, wchar_t* d) { UmyToUey(s, d); }, umy);
    Report("UmyToUsy", UmyToUsy, umy);
    Report("UmyToUly", UmyToUly, umy);
    Report("OtyToUey", OtyToUey, oty);

    // Volatile, so the detection result counts as used and the timed call cannot be dropped.
    volatile int detected = 0;
    const double ms = MedianMilliseconds(RUNS, [&] { detected = DetectScript(uey.c_str()); });
    std::printf("%-10s %8.1f ms  %7.0f M code units/s (script %d)\n", "Detect", ms, double(uey.size()) / (ms * 1000.0),
                int(detected));
    return 0;
}
