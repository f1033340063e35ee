#pragma once
#include <cstddef>
#include <cstdint>

// The byte-order marks that open a document file, as the loader tries them.
struct ByteOrderMark {
    int encoding;  // 1200 UTF-16LE, 1201 UTF-16BE, 65001 UTF-8
    unsigned char bytes[3];
    size_t length;
};

constexpr ByteOrderMark UTF16LE_MARK = {1200, {0xFF, 0xFE, 0}, 2};
constexpr ByteOrderMark UTF16BE_MARK = {1201, {0xFE, 0xFF, 0}, 2};
constexpr ByteOrderMark UTF8_MARK = {65001, {0xEF, 0xBB, 0xBF}, 3};

// The mark that the first `n` bytes start with; null when there is none.
inline const ByteOrderMark* MarkAtStart(const unsigned char* bytes, size_t n)
{
    const ByteOrderMark* const marks[] = {&UTF16LE_MARK, &UTF16BE_MARK, &UTF8_MARK};
    for (const ByteOrderMark* mark : marks) {
        size_t i = 0;
        while (i < mark->length && i < n && bytes[i] == mark->bytes[i]) ++i;
        if (i == mark->length) return mark;
    }
    return nullptr;
}

// Whether `text` (n units), written in UTF-8 or UTF-16LE without a mark,
// would start with bytes that a reader takes for one and strips: a text that
// starts with U+FEFF, or in UTF-16 with U+FFFE or the units whose bytes are
// EF BB BF. Soft breaks are not written and do not count.
bool StartsLikeAMark(const wchar_t* text, uint32_t n, bool utf8);
