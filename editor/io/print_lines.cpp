// Print lines: the document shaped, filled to the printable width, justified
// by kashida and spaces, and put into display order.
#include <cwchar>
#include <memory>
#include <new>

#include "editor/io/printer.h"
#include "editor/layout/shaping.h"
#include "editor/model/text_conventions.h"
#include "textcore/bidi_line.h"

namespace {

constexpr wchar_t TAB = L'\t';
constexpr wchar_t SPACE = L' ';
constexpr int TAB_SPACES = 5;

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
        } else if (c == TAB) {
            w += TAB_SPACES * spaceWidth;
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

// Widens a line of `width` towards maxWidth by the priority passes; returns
// its new length. The line ends less than one fill short of the width.
uint32_t Justify(CUPrinter& printer, wchar_t* line, uint32_t length, int width, int maxWidth)
{
    const int spaceWidth = printer.Advance(SPACE);
    wchar_t fill = TATWEEL;
    int fillWidth = printer.Advance(TATWEEL);
    for (wchar_t key : JUSTIFY_PRIORITY) {
        if (key == SPACE) {
            fill = SPACE;
            fillWidth = spaceWidth;
        }
        // A fill without width cannot widen the line.
        if (fillWidth <= 0) continue;
        for (uint32_t j = 0; j < length; ++j) {
            if (line[j] != key) continue;
            width += fillWidth;
            if (width >= maxWidth) return length;
            wmemmove(line + j + 2, line + j + 1, length - j - 1);
            line[j + 1] = fill;
            ++length;
            ++j;  // the fill just inserted is not scanned again
        }
    }
    return length;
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

bool CUPrinter::AppendVisual(UBidiLine& bidi, wchar_t* line, uint32_t length)
{
    if (length == 0) return true;
    line[length] = 0;
    std::unique_ptr<int[]> map(bidi.GetVisualOrder(line, rightToLeft));
    if (!map) return false;
    // The printer draws a right-to-left line from the right margin leftwards:
    // its rightmost character comes first.
    for (uint32_t v = 0; v < length; ++v) {
        const uint32_t visual = rightToLeft ? length - 1 - v : v;
        if (!Append(line[map[visual]])) return false;
    }
    return true;
}

bool CUPrinter::FormatParagraph(const wchar_t* text)
{
    lineCount = 0;
    if (!lines) return false;
    const size_t textLength = wcslen(text);
    std::unique_ptr<wchar_t[]> shaped(new (std::nothrow) wchar_t[textLength + 1]);
    std::unique_ptr<wchar_t[]> line(new (std::nothrow) wchar_t[JUSTIFIED_LINE_CHARS + 1]);
    std::unique_ptr<UBidiLine> bidi(new (std::nothrow) UBidiLine);
    if (!shaped || !line || !bidi) return false;
    wmemcpy(shaped.get(), text, textLength + 1);
    ShapeInPlace(shaped.get());

    const wchar_t* p = shaped.get();
    for (;;) {
        LineBreak lineBreak;  // an empty last line at the end of the text
        if (*p) lineBreak = ScanLine(*this, p, printableWidth, line.get());
        uint32_t length = lineBreak.length;
        if (lineBreak.justify) length = Justify(*this, line.get(), length, lineBreak.width, printableWidth);
        if (!AppendVisual(*bidi, line.get(), length)) return false;
        ++lineCount;
        p = lineBreak.next;
        if (!p) return true;
        if (!Append(CR)) return false;
    }
}
