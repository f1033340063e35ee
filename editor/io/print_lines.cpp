// Print lines: the document shaped, filled to the printable width, justified
// by kashida and spaces, and put into display order.
#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <new>

#include "editor/io/printer.h"
#include "editor/layout/shaping.h"
#include "editor/model/text_conventions.h"
#include "textcore/bidi_line.h"

namespace {

constexpr wchar_t SPACE = L' ';

// Characters one print line can hold before it is broken regardless of width
// (runs of zero-width marks would otherwise fill it without end).
constexpr uint32_t PRINT_LINE_CHARS = 10240;
// Every character of a line takes one fill at most (the keys differ, and an
// inserted fill is never a key again), so a justified line is at most twice
// as long as the line.
constexpr uint32_t JUSTIFIED_LINE_CHARS = 2 * PRINT_LINE_CHARS;

// The order in which a line is widened: a tatweel after each of these joining
// forms, most preferred first, one per occurrence and pass; then one more
// space after every space.
constexpr wchar_t JUSTIFY_PRIORITY[] = {
    0xFBE9,  // i medial
    0xFEF4,  // y medial
    0xFBE7,  // e (e acute) medial
    0xFE92,  // b medial
    0xFB59,  // p medial
    0xFE98,  // t medial
    0xFEE0,  // l medial
    0xFEE8,  // n medial
    0xFEDC,  // k medial
    0xFED4,  // f medial
    0xFBD6,  // ng medial
    0xFBD5,  // ng initial
    0xFB7D,  // ch medial
    0xFED0,  // gh medial
    0xFEE4,  // m medial
    0xFEE3,  // m initial
    0xFEF3,  // y initial
    0xFBE8,  // i initial
    0xFBE6,  // e (e acute) initial
    0xFE91,  // b initial
    0xFB58,  // p initial
    0xFE97,  // t initial
    0xFEDF,  // l initial
    0xFEE7,  // n initial
    0xFEDB,  // k initial
    0xFED3,  // f initial
    0xFECF,  // gh initial
    0xFB7C,  // ch initial
    SPACE,
};
static_assert(sizeof(JUSTIFY_PRIORITY) / sizeof(JUSTIFY_PRIORITY[0]) == 29, "28 letter forms and the space");

// Where one line ends: its characters, where the next one starts (null after
// the last line) and, for a line broken inside its paragraph, the width from
// which it is justified.
struct LineBreak {
    uint32_t length = 0;
    const wchar_t* next = nullptr;
    bool justify = false;
    int width = 0;
};

// Scans one line from p, copying it into `line`. Once the line is too wide
// and a space has been seen, the break can only be at that space: the scan
// goes on without copying just to see whether a space, a CR or the end
// follows, which decides whether the line is justified.
LineBreak ScanLine(CUPrinter& printer, const wchar_t* p, int maxWidth, wchar_t* line)
{
    const int spaceWidth = printer.Advance(SPACE);
    LineBreak result;
    int w = 0;
    int widthBeforeSpace = 0;
    uint32_t afterSpace = 0;
    bool full = false;
    for (uint32_t i = 0;; ++i) {
        const wchar_t c = p[i];
        if (c == 0 || c == CR) {
            // A line with no space to break at is taken as it is, so that a
            // paper narrower than nothing still moves on.
            if (w <= maxWidth || afterSpace == 0) {
                result.length = i;
                result.next = c == 0 ? nullptr : p + i + 1;
            } else {
                result.length = afterSpace;
                result.next = p + afterSpace;
            }
            return result;
        }
        if (!full) {
            if (i == PRINT_LINE_CHARS) {
                result.length = i;
                result.next = p + i;
                return result;
            }
            line[i] = c;
        }
        if (c == SPACE) {
            if (w > maxWidth) {
                if (afterSpace == 0) {
                    result.length = i + 1;
                    result.next = p + i + 1;
                } else {
                    // The space the line breaks at is dropped.
                    result.length = afterSpace - 1;
                    result.next = p + afterSpace;
                    result.justify = true;
                    result.width = widthBeforeSpace;
                }
                return result;
            }
            widthBeforeSpace = w;
            afterSpace = i + 1;
            w += spaceWidth;
        } else if (full) {
            continue;
        } else {
            w += printer.Advance(c);
        }
        if (w > maxWidth) {
            if (afterSpace == 0) {
                // A word wider than the line is cut after the character that
                // made it too wide.
                result.length = i + 1;
                result.next = p + i + 1;
                return result;
            }
            full = true;
        }
    }
}

constexpr int KEY_COUNT = sizeof(JUSTIFY_PRIORITY) / sizeof(JUSTIFY_PRIORITY[0]);
constexpr uint8_t NOT_A_KEY = 0xFF;

// The priority of every code unit of one 256-unit block: its position in
// JUSTIFY_PRIORITY, or NOT_A_KEY.
struct KeyBlock {
    uint8_t rank[256];
};

constexpr KeyBlock KeysOfBlock(unsigned block)
{
    KeyBlock keys = {};
    for (uint8_t& r : keys.rank) r = NOT_A_KEY;
    for (int q = 0; q < KEY_COUNT; ++q)
        if (JUSTIFY_PRIORITY[q] >> 8 == block) keys.rank[JUSTIFY_PRIORITY[q] & 0xFF] = static_cast<uint8_t>(q);
    return keys;
}

// Every key but the space lies in the presentation forms of U+FBxx and U+FExx.
constexpr KeyBlock KEYS_FB = KeysOfBlock(0xFB);
constexpr KeyBlock KEYS_FE = KeysOfBlock(0xFE);
constexpr int SPACE_RANK = KEY_COUNT - 1;
static_assert(JUSTIFY_PRIORITY[SPACE_RANK] == SPACE, "the space comes last");

inline int KeyRank(wchar_t c)
{
    if (c == SPACE) return SPACE_RANK;
    if (c >> 8 == 0xFB) return KEYS_FB.rank[c & 0xFF];
    if (c >> 8 == 0xFE) return KEYS_FE.rank[c & 0xFF];
    return NOT_A_KEY;
}

// Widens a line of `width` towards maxWidth by the priority passes; returns
// its new length. Pass by pass, each occurrence of the pass's key takes one
// fill (a tatweel, in the space's pass a space) after it, until one more
// would reach the width: the line ends less than one fill short of it. A
// fill is never a key of a later pass, so the passes are counted first and
// the fills then written in one sweep.
uint32_t Justify(CUPrinter& printer, wchar_t* line, uint32_t length, int width, int maxWidth)
{
    uint32_t count[KEY_COUNT] = {};
    for (uint32_t j = 0; j < length; ++j) {
        const int rank = KeyRank(line[j]);
        if (rank != NOT_A_KEY) ++count[rank];
    }
    // How many occurrences of each key, from the line's start, take a fill.
    uint32_t filled[KEY_COUNT] = {};
    uint32_t fills = 0;
    const int tatweelWidth = printer.Advance(TATWEEL);
    const int spaceWidth = printer.Advance(SPACE);
    int64_t w = width;
    for (int q = 0; q < KEY_COUNT; ++q) {
        const int fillWidth = q == SPACE_RANK ? spaceWidth : tatweelWidth;
        // A fill without width cannot widen the line.
        if (fillWidth <= 0 || count[q] == 0) continue;
        // The fills of this pass that keep the line short of the width.
        const int64_t room = maxWidth - w - 1;
        filled[q] = room < 0 ? 0 : static_cast<uint32_t>(std::min<int64_t>(room / fillWidth, count[q]));
        fills += filled[q];
        if (filled[q] < count[q]) break;
        w += int64_t(fillWidth) * count[q];
    }
    if (fills == 0) return length;

    // From the end backwards, so that the line widens in place.
    uint32_t to = length + fills;
    for (uint32_t from = length; from-- > 0;) {
        const wchar_t c = line[from];
        const int rank = KeyRank(c);
        if (rank != NOT_A_KEY && --count[rank] < filled[rank]) line[--to] = rank == SPACE_RANK ? SPACE : TATWEEL;
        line[--to] = c;
    }
    return length + fills;
}

}  // namespace

void CUPrinter::ShapeInPlace(wchar_t* text)
{
    uint32_t kept = 0;
    for (const wchar_t* p = text; *p; ++p)
        if (*p != SOFT_BREAK) text[kept++] = *p;
    text[kept] = 0;
    // Shaping writes each glyph at or before the letter it comes from, after
    // reading the letter and the one that follows it: it can work in place.
    ShapeLetters(text, kept, text, nullptr);
}

bool CUPrinter::Append(wchar_t c)
{
    if (linesLength + 1 >= linesCapacity) return false;
    lines[linesLength++] = c;
    lines[linesLength] = 0;
    return true;
}

bool CUPrinter::AppendVisual(UBidiLine& bidi, wchar_t* line, uint32_t length, int* map)
{
    if (length == 0) return true;
    // The line and the NUL after it.
    if (length >= linesCapacity - linesLength) return false;
    // The characters as the screen shows them, mirrored where it mirrors.
    wchar_t* out = lines + linesLength;
    if (!bidi.FillVisualString(line, static_cast<int>(length), rightToLeft, map, out)) return false;
    // The printer draws a right-to-left line from the right margin leftwards:
    // its rightmost character comes first.
    if (rightToLeft) std::reverse(out, out + length);
    out[length] = 0;
    linesLength += length;
    return true;
}

bool CUPrinter::FormatParagraph(const wchar_t* text)
{
    lineCount = 0;
    if (!lines) return false;
    std::unique_ptr<wchar_t[]> line(new (std::nothrow) wchar_t[JUSTIFIED_LINE_CHARS + 1]);
    std::unique_ptr<int[]> map(new (std::nothrow) int[JUSTIFIED_LINE_CHARS]);
    std::unique_ptr<UBidiLine> bidi(new (std::nothrow) UBidiLine);
    if (!line || !map || !bidi) return false;

    // Letters join only inside a paragraph, so one paragraph at a time is
    // shaped, into a buffer kept from one to the next: a shaped copy of the
    // whole document would be fresh memory as large as the document.
    std::unique_ptr<wchar_t[]> shaped;
    size_t shapedCapacity = 0;
    for (const wchar_t* source = text;;) {
        const wchar_t* end = source;
        while (*end && *end != CR) ++end;
        const size_t length = static_cast<size_t>(end - source);
        if (length >= shapedCapacity) {
            shapedCapacity = std::max(length + 1, 2 * shapedCapacity);
            shaped.reset(new (std::nothrow) wchar_t[shapedCapacity]);
            if (!shaped) return false;
        }
        wmemcpy(shaped.get(), source, length);
        shaped[length] = 0;
        ShapeInPlace(shaped.get());

        // The paragraph's lines; the last one ends at the paragraph's end.
        const wchar_t* p = shaped.get();
        for (;;) {
            LineBreak lineBreak;  // an empty last line at the paragraph's end
            if (*p) lineBreak = ScanLine(*this, p, printableWidth, line.get());
            uint32_t lineLength = lineBreak.length;
            if (lineBreak.justify)
                lineLength = Justify(*this, line.get(), lineLength, lineBreak.width, printableWidth);
            if (!AppendVisual(*bidi, line.get(), lineLength, map.get())) return false;
            ++lineCount;
            p = lineBreak.next;
            if (!p) break;
            if (!Append(CR)) return false;
        }
        if (!*end) return true;
        if (!Append(CR)) return false;
        source = end + 1;
    }
}
