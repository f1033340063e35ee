/*
 * Tells whether a text saved without a mark would begin with bytes that a reader strips as one, by
 * encoding its first two written units the way the file holds them and matching the result against
 * the known marks.
 */
#include "editor/io/byte_order_marks.h"

#include "editor/model/text_conventions.h"
#include "textcore/utf8.h"

bool StartsLikeAMark(const wchar_t* text, uint32_t n, bool utf8)
{
    // The first two units that are written: a mark is at most three bytes.
    wchar_t units[2] = {0, 0};
    int found = 0;
    for (uint32_t i = 0; i < n && found < 2; ++i)
        if (text[i] != SOFT_BREAK) units[found++] = text[i];
    if (found == 0) return false;
    unsigned char bytes[2 * UTF8_CHAR_MAX];
    size_t count = 0;
    if (utf8) {
        count = static_cast<size_t>(EncodeUtf8Char(bytes, units[0], units[1]));
    } else {
        for (const wchar_t c : units) {
            // Low byte first, as UTF-16LE is written.
            bytes[count++] = static_cast<unsigned char>(c & 0xFF);
            bytes[count++] = static_cast<unsigned char>(c >> 8);
        }
    }
    return MarkAtStart(bytes, count) != nullptr;
}
