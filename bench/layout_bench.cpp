// The display under load, with real GDI: re-wrapping a 10 MB document,
// typing and page scrolling in it with wrapping on, and typing into one
// line of a million characters with wrapping off.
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

    const double page = MedianMilliseconds(21, [&] {
        SendMessageW(host.window, WM_VSCROLL, SB_PAGEDOWN, 0);
        UpdateWindow(host.window);
    });
    std::printf("wrap on, page scroll to painted window: %.2f ms\n", page);

    const std::wstring oneLine = MakeUyghurDocument(60000).substr(0, 1000000);
    std::wstring flat = oneLine;
    for (wchar_t& c : flat)
        if (c == L'\r') c = L' ';
    if (!host.Load(flat, 500000)) return 1;
    UpdateWindow(host.window);
    // Where a keystroke's time goes on such a line.
    const double shape = MedianMilliseconds(5, [&] { delete[] editor.ShapeText(editor.Text(), 1000000, nullptr); });
    const double x = MedianMilliseconds(5, [&] { editor.XFromColumn(editor.Text(), 500000); });
    const double redraw = MedianMilliseconds(5, [&] { editor.RedrawLine(0, 0); });
    std::printf("  ShapeText of the line %.2f ms, XFromColumn at its middle %.2f ms, RedrawLine %.2f ms\n", shape, x,
                redraw);
    const double longLine = MedianMilliseconds(21, [&] { TypeAndPaint(host, L'k', false); });
    std::printf("wrap off, one line of %zu characters, typed character to painted window: %.2f ms\n", flat.size(),
                longLine);
    return 0;
}
