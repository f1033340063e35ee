// Figures for the detector of UTF-16 without a mark: 16 MiB of each kind of
// input, handed over in pieces of 128 KiB as the loader reads a file. Each
// figure is the median of several runs.
#include <windows.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "textcore/utf16_detection.h"

namespace {

constexpr int RUNS = 9;
constexpr size_t BYTES = 16u << 20;
constexpr size_t PIECE = 128u << 10;

std::vector<unsigned char> Utf16Le(const std::wstring& text)
{
    std::vector<unsigned char> bytes;
    for (const wchar_t c : text) {
        bytes.push_back(static_cast<unsigned char>(c & 0xFF));
        bytes.push_back(static_cast<unsigned char>(c >> 8));
    }
    bytes.resize(BYTES);
    return bytes;
}

std::vector<unsigned char> EnglishUtf16()
{
    static const wchar_t* const words[] = {L"the", L"text", L"file", L"editor", L"opens", L"plain", L"and", L"of"};
    std::wstring text;
    for (unsigned i = 0; text.size() * 2 < BYTES; ++i) {
        text += words[(i * 2654435761u >> 16) % 8];
        text += i % 12 == 11 ? L"\r\n" : L" ";
    }
    return Utf16Le(text);
}

// Names of random lengths, each ended by a zero: ASCII and zero bytes, which
// both byte orders read as text to the end.
std::vector<unsigned char> NameList()
{
    std::mt19937 random(7);
    std::vector<unsigned char> bytes;
    while (bytes.size() < BYTES) {
        for (unsigned n = 1 + random() % 30; n > 0; --n) bytes.push_back(static_cast<unsigned char>('a' + random() % 26));
        bytes.push_back(0);
    }
    bytes.resize(BYTES);
    return bytes;
}

std::vector<unsigned char> RandomBytes()
{
    std::mt19937 random(8);
    std::vector<unsigned char> bytes(BYTES);
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
    return bytes;
}

void Bench(const char* what, const std::vector<unsigned char>& bytes)
{
    int result = 0;
    const double ms = MedianMilliseconds(RUNS, [&] {
        Utf16Detector detector;
        for (size_t at = 0; at < bytes.size(); at += PIECE) detector.Add(bytes.data() + at, PIECE);
        result = detector.Judge(bytes.size());
    });
    const double mib = double(bytes.size()) / (1u << 20);
    std::printf("%-22s judged %4d: %8.3f ms, %.3f ms per MiB", what, result, ms, ms / mib);
    // Bytes that neither byte order reads as text end the work within a few units.
    if (ms >= 0.01) std::printf(", %.0f MiB/s", mib / (ms / 1000.0));
    std::printf("\n");
}

}  // namespace

int main()
{
    Bench("Uyghur UTF-16LE", Utf16Le(MakeUyghurDocumentOfBytes(BYTES)));
    Bench("English UTF-16LE", EnglishUtf16());
    Bench("NUL-separated names", NameList());
    Bench("random bytes", RandomBytes());
    return 0;
}
