// The display under load, with real GDI: re-wrapping a 10 MB document,
// typing and page scrolling in it with wrapping on, and typing, End and Home
// on one line of ten million characters with wrapping off, each beside the
// same on short lines in the same run.
#include <cstdio>
#include <string>

#include "bench_support.h"
#include "editor/model/text_window.h"
#include "tests/support/editor_host.h"

namespace {

// One keystroke as the window gets it, up to the painted window.
void TypeAndPaint(EditorHost& host, wchar_t c, bool rewrap)
{
    SendMessageW(host.window, WM_CHAR, c, 1);
    // Typing in wrap mode re-wraps the rest of the paragraph; a re-wrap repaints everything.
    if (rewrap && host.editor->RewrapCaretParagraph()) InvalidateRect(host.window, nullptr, FALSE);
    UpdateWindow(host.window);
}

// End (or Home) to the painted window, with the caret first put at the
// other end of its line.
double EndThenHome(EditorHost& host, bool toEnd)
{
    return MedianMilliseconds(21, [&] {
        SendMessageW(host.window, WM_KEYDOWN, toEnd ? VK_HOME : VK_END, 0);
        UpdateWindow(host.window);
    }, [&] {
        SendMessageW(host.window, WM_KEYDOWN, toEnd ? VK_END : VK_HOME, 0);
        UpdateWindow(host.window);
    });
}

}  // namespace

int main()
{
    EditorHost host(1000, 700);
    if (!host.window) return 1;
    CUTextWindow& editor = *host.editor;

    std::wstring document;
    for (int i = 0; document.size() < 5 * 1024 * 1024; ++i) document += MakeUyghurDocument(2000);
    std::printf("document: %zu code units (%.1f MB as UTF-16)\n", document.size(), document.size() * 2.0 / 1048576);
    if (!host.Load(document, static_cast<uint32_t>(document.size() / 2))) return 1;

    // Every run re-wraps text wrapped by the one before, as a second command 564 does.
    const double rewrap = MedianMilliseconds(5, [&] { editor.RewrapAll(); });
    std::printf("RewrapAll: %.1f ms (lines now %u)\n", rewrap, editor.LineCount());
    InvalidateRect(host.window, nullptr, FALSE);
    UpdateWindow(host.window);

    const double paint = MedianMilliseconds(21, [&] {
        InvalidateRect(host.window, nullptr, FALSE);
        UpdateWindow(host.window);
    });
    std::printf("full paint of %d lines: %.2f ms\n", editor.PageLines(), paint);
    const double typed = MedianMilliseconds(41, [&] { TypeAndPaint(host, L'k', true); });
    std::printf("wrap on, typed character to painted window: %.2f ms\n", typed);

    // A scroll bar is redrawn only when its thumb moves by a pixel: the slowest
    // page shows what that costs.
    const std::vector<double> pages = SortedMilliseconds(41, [] {}, [&] {
        SendMessageW(host.window, WM_VSCROLL, SB_PAGEDOWN, 0);
        UpdateWindow(host.window);
    });
    double sum = 0;
    for (double t : pages) sum += t;
    std::printf("wrap on, page scroll to painted window: median %.2f ms, mean %.2f, slowest %.2f "
                "(full paint of the same page %.2f ms)\n",
                pages[pages.size() / 2], sum / pages.size(), pages.back(), paint);

    // One long line, wrapping off: a keystroke and the ends of the line.
    std::wstring flat;
    while (flat.size() < 10000000) flat += MakeUyghurDocument(20000);
    flat.resize(10000000);
    for (wchar_t& c : flat)
        if (c == L'\r') c = L' ';
    // The same text as eighty-character lines: what a keystroke costs where lines are short.
    std::wstring shortLines = flat.substr(0, 800000);
    for (size_t i = 80; i < shortLines.size(); i += 81) shortLines.insert(i, 1, L'\r');
    if (!host.Load(shortLines, 400000)) return 1;
    UpdateWindow(host.window);
    const double typedShort = MedianMilliseconds(21, [&] { TypeAndPaint(host, L'k', false); });
    const double endShort = EndThenHome(host, true), homeShort = EndThenHome(host, false);

    // Loading paints the window once: the whole line is shaped and measured then.
    bool loaded = false;
    const double first = MedianMilliseconds(1, [&] { loaded = host.Load(flat, 5000000); });
    if (!loaded) return 1;
    const double typedLong = MedianMilliseconds(21, [&] { TypeAndPaint(host, L'k', false); });
    const double end = EndThenHome(host, true), home = EndThenHome(host, false);
    // End and Home move the horizontal thumb from one end to the other: the
    // redraw of the bar alone, as the system charges for it.
    bool atEnd = false;
    const double bar = MedianMilliseconds(21, [&] {
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = SIF_POS;
        info.nPos = (atEnd = !atEnd) ? editor.WidestLine() : 0;
        SetScrollInfo(host.window, SB_HORZ, &info, TRUE);
    });
    std::printf("wrap off, one line of %zu characters, each to the painted window (beside the same on lines of 80):\n",
                flat.size());
    std::printf("  load and first paint %.1f ms; typed character %.2f ms (%.2f); End %.2f ms (%.2f); Home %.2f ms (%.2f); "
                "the scroll bar's redraw alone %.2f ms\n",
                first, typedLong, typedShort, end, endShort, home, homeShort, bar);

    // The long line above the caret's: drawn in visual order on every paint.
    const std::wstring twoLines = flat + L"\r\u0628\u0627\u0644\u0627";
    const double ordered = MedianMilliseconds(1, [&] { loaded = host.Load(twoLines, static_cast<uint32_t>(twoLines.size())); });
    if (!loaded) return 1;
    const double below = MedianMilliseconds(21, [&] { TypeAndPaint(host, L'k', false); });
    const double repaint = MedianMilliseconds(21, [&] {
        InvalidateRect(host.window, nullptr, FALSE);
        UpdateWindow(host.window);
    });
    std::printf("  shown reordered above the caret's line: load and first paint %.1f ms; typed character below it %.2f ms (%.2f); "
                "full paint %.2f ms (%.2f)\n",
                ordered, below, typedShort, repaint, paint);
    return 0;
}
