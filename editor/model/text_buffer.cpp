#include "editor/model/text_buffer.h"

#include <cstddef>
#include <new>

#include "editor/model/text_conventions.h"

wchar_t* NewTextArray(uint64_t capacity)
{
    if (capacity > UINT32_MAX || capacity > SIZE_MAX / sizeof(wchar_t)) return nullptr;
    return new (std::nothrow) wchar_t[static_cast<size_t>(capacity)];
}

wchar_t* TextBuffer::StepLines(wchar_t* p, int n) const
{
    if (n > 0) {
        wchar_t* q = p;
        while (*q) {
            if (IsLineBreak(*q++) && --n == 0) return q;
        }
        return p;
    }
    // Back to the start of p's own line, then one more line start per step.
    wchar_t* q = p;
    for (int up = -n;; --up) {
        while (q > text && !IsLineBreak(q[-1])) --q;
        if (up == 0 || q == text) return q;
        --q;  // onto the break that ends the line above
    }
}
