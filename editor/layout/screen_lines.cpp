// The screen lines that the editor measures and draws. A long line is kept
// shaped, measured and ordered in `layouts` and follows each edit, so a
// keystroke on it costs what changed and what shows; a short line is shaped
// afresh wherever it is needed.
#include <new>

#include "editor/model/line_scans.h"
#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"

bool CUTextWindow::IsLineStart(uint32_t index) const
{
    return index <= length && (index == 0 || IsLineBreak(buffer.text[index - 1]));
}

LineLayout* CUTextWindow::FindLongLine(const wchar_t* lineStart)
{
    if (layouts.Empty() || lineStart < buffer.text || lineStart > buffer.text + length) return nullptr;
    const uint32_t index = static_cast<uint32_t>(lineStart - buffer.text);
    LineLayout* line = layouts.Find(index);
    if (!line) return nullptr;
    // Every edit is reported, so a kept line still starts after a break and
    // ends at one; should a change have gone unreported, it is dropped here.
    const uint32_t end = index + line->Length();
    if (IsLineStart(index) && end <= length && (end == length || IsLineBreak(buffer.text[end]))) return line;
    layouts.Remove(line);
    return nullptr;
}

uint32_t CUTextWindow::ScreenLineLength(const wchar_t* lineStart)
{
    if (!lineStart) return 0;
    if (const LineLayout* line = FindLongLine(lineStart)) return line->Length();
    const uint32_t n = LineLength(lineStart);
    const bool inText = lineStart >= buffer.text && lineStart <= buffer.text + length;
    if (n >= LineLayoutCache::LONG_LINE && inText && IsLineStart(static_cast<uint32_t>(lineStart - buffer.text)))
        layouts.Add(static_cast<uint32_t>(lineStart - buffer.text), n);
    return n;
}

LineLayout* CUTextWindow::KeptLongLine(const wchar_t* line, uint32_t n)
{
    if (n < LineLayoutCache::LONG_LINE) return nullptr;
    LineLayout* kept = FindLongLine(line);
    // A long line met for the first time is kept from now on.
    if (!kept && ScreenLineLength(line) == n) kept = FindLongLine(line);
    return kept && kept->Length() == n ? kept : nullptr;
}

LineLayout& CUTextWindow::LaidOutLine(const wchar_t* line, uint32_t n, LineLayout& scratch)
{
    if (LineLayout* kept = KeptLongLine(line, n)) return *kept;
    scratch = LineLayout(n);
    return scratch;
}

const OrderedLine* CUTextWindow::OrderedScreenLine(const wchar_t* line, uint32_t n, HDC dc, OrderedLine& scratch)
{
    auto widthOf = [this, dc](wchar_t glyph) { return GlyphWidth(glyph, dc); };
    const int rightToLeft = config.rightToLeft == 1 ? 1 : 0;
    if (LineLayout* kept = KeptLongLine(line, n)) {
        if (kept->ordered && kept->ordered->RightToLeft() == rightToLeft) return kept->ordered.get();
        kept->ordered.reset();
        layouts.MakeRoomForOrder(n, kept);
        std::unique_ptr<OrderedLine> ordered(new (std::nothrow) OrderedLine);
        if (ordered && ordered->Build(line, n, rightToLeft, bidi, widthOf)) {
            kept->ordered = std::move(ordered);
            return kept->ordered.get();
        }
    }
    return scratch.Build(line, n, rightToLeft, bidi, widthOf) ? &scratch : nullptr;
}

wchar_t* CUTextWindow::StepScreenLines(wchar_t* lineStart, uint32_t n)
{
    // TextBuffer::StepLines forwards, passing over kept long lines without reading them.
    wchar_t* p = lineStart;
    for (uint32_t i = 0; i < n; ++i) {
        wchar_t* end = p + ScreenLineLength(p);
        if (!*end) return lineStart;  // fewer lines follow
        p = end + 1;
    }
    return p;
}

void CUTextWindow::TextEdited(uint32_t position, uint32_t removed, uint32_t inserted)
{
    TextChangedAt(position);
    if (layouts.Empty()) return;
    const bool insertedBreak = inserted > 0 && CountLineBreaksIn(buffer.text + position, inserted) > 0;
    layouts.TextEdited(position, removed, inserted, insertedBreak);
}

void CUTextWindow::DropLayoutCaches()
{
    layouts.Clear();
}
