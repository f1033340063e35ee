#pragma once
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// Runs `body` several times, each after an untimed `setup`: the times in
// milliseconds, fastest first.
template <typename S, typename F>
std::vector<double> SortedMilliseconds(int runs, S setup, F body)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        LARGE_INTEGER start, end;
        setup();
        QueryPerformanceCounter(&start);
        body();
        QueryPerformanceCounter(&end);
        times.push_back(1000.0 * double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart));
    }
    std::sort(times.begin(), times.end());
    return times;
}

template <typename S, typename F>
double MedianMilliseconds(int runs, S setup, F body)
{
    const std::vector<double> times = SortedMilliseconds(runs, setup, body);
    return times[times.size() / 2];
}

// Runs `body` several times and returns the median in milliseconds.
template <typename F>
double MedianMilliseconds(int runs, F body)
{
    return MedianMilliseconds(runs, [] {}, body);
}

// A Uyghur document of `paragraphs` paragraphs: Arabic-script words with
// Latin words and digits among them, CR line ends. Deterministic.
inline std::wstring MakeUyghurDocument(int paragraphs)
{
    static const wchar_t* const words[] = {
        L"\u0626\u06C7\u064A\u063A\u06C7\u0631",             // uyghur
        L"\u062A\u0649\u0644",                               // til
        L"\u0643\u0649\u062A\u0627\u0628",                   // kitab
        L"\u0645\u06D5\u0643\u062A\u06D5\u067E",             // mektep
        L"\u0626\u0627\u0644\u0645\u0627",                   // alma
        L"\u064A\u06D0\u0632\u0649\u0642",                   // yéziq
        L"\u0628\u0627\u0644\u0649\u0644\u0627\u0631",       // balilar
        L"\u0634\u06D5\u06BE\u06D5\u0631",                   // sheher
        L"Windows", L"2026", L"editor", L"12.5",
    };
    const int wordCount = sizeof(words) / sizeof(words[0]);
    std::wstring text;
    unsigned seed = 12345;
    for (int p = 0; p < paragraphs; ++p) {
        const int n = 6 + p % 9;
        for (int w = 0; w < n; ++w) {
            seed = seed * 1103515245u + 12345u;
            if (w) text += L' ';
            text += words[(seed >> 16) % wordCount];
        }
        text += L'\r';
    }
    return text;
}

// MakeUyghurDocument grown to `bytes` of UTF-16 and cut there.
inline std::wstring MakeUyghurDocumentOfBytes(size_t bytes)
{
    std::wstring text;
    for (int paragraphs = 1000; text.size() * sizeof(wchar_t) < bytes; paragraphs *= 2)
        text = MakeUyghurDocument(paragraphs);
    text.resize(bytes / sizeof(wchar_t));
    return text;
}
