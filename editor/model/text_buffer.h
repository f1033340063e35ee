#pragma once
#include <cstdint>

// Characters the editor allocates at start-up; edits never grow the array.
constexpr uint32_t BUFFER_RESERVE = 0x8000000;

// The document's one flat array. Its operations take positions inside it and
// use `text` as their lower bound.
struct TextBuffer {
    uint32_t capacity = 0;  // characters the array holds, NUL included
    wchar_t* text = nullptr;

    // n > 0: start of the n-th line after p's line, or p itself when fewer than n
    // breaks follow. n <= 0: start of the line -n lines above p's line (the text
    // start when the walk reaches it).
    wchar_t* StepLines(wchar_t* p, int n) const;
};

// A new array for the document of `capacity` characters; null when that is
// more than an array may hold or memory runs out.
wchar_t* NewTextArray(uint64_t capacity);
