// Editing a large document: the cost of one keystroke, of undoing a large
// paste, and of normalising a loaded text.
#include <cstdio>
#include <string>

#include "bench_support.h"
#include "editor/model/text_window.h"

int main()
{
    // The generated document is kept so that NormalizeInput and the plain copy below can be given
    // the same text that SetText loaded.
    const std::wstring document = MakeUyghurDocument(80000);
    // The megabyte figure counts two bytes per code unit: 1,000,000 code units print as 2.0 MB.
    std::printf("document: %zu code units (%.1f MB as UTF-8 or so)\n", document.size(), document.size() * 2.0 / 1e6);

    CUTextWindow editor(GetModuleHandleW(nullptr), nullptr);
    editor.OnSize(800, 40);
    // A failed SetText ends the run with exit code 1, so nothing is timed on an empty editor.
    if (!editor.SetText(document.c_str())) return 1;

    // For a 1,000,000-unit document this is offset 500,000.
    const uint32_t middle = static_cast<uint32_t>(document.size() / 2);
    const uint32_t nearStart = 100;
    for (uint32_t at : {nearStart, middle}) {
        editor.GoToOffset(at);
        const double typed = MedianMilliseconds(21, [&] { editor.InsertText(L"\u0628"); });
        // The backspaces run as many times as the inserts, so they can take back the characters
        // just typed at that offset.
        const double deleted = MedianMilliseconds(21, [&] { editor.OnBackspace(); });
        std::printf("at %8u: insert one character %.3f ms, backspace %.3f ms\n", at, typed, deleted);
    }

    // 500,000 UTF-16 code units are 1,000,000 bytes; a shorter generated text is kept whole by
    // substr.
    const std::wstring megabyte = MakeUyghurDocument(10000).substr(0, 500000);  // about 1 MB
    editor.GoToOffset(middle);
    editor.InsertText(megabyte.c_str());
    // Each pass undoes the paste and then redoes it, so the paste is back in the document before
    // the next pass and every Undo has the same paste to take back.
    const double undo = MedianMilliseconds(11, [&] {
        editor.Undo();
        editor.Redo();
    });
    std::printf("undo + redo of a %zu-character paste: %.3f ms for the pair\n", megabyte.size(), undo);

    // The buffer holds up to two output units for each input unit, plus one for the terminator.
    std::wstring out(2 * document.size() + 1, L'\0');
    const double normalise = MedianMilliseconds(11, [&] { editor.NormalizeInput(document.c_str(), &out[0]); });
    // Code units per millisecond divided by 1000 gives millions per second: 2,000,000 units in 4
    // ms print as 500.
    std::printf("NormalizeInput: %.2f ms, %.0f M code units/s\n", normalise, document.size() / normalise / 1000.0);

    // The copy goes into the same buffer, so NormalizeInput's rate can be read against the plain
    // memory cost of one pass over the text.
    const double copy = MedianMilliseconds(11, [&] { std::copy(document.begin(), document.end(), out.begin()); });
    std::printf("for scale, a plain copy: %.0f M code units/s\n", document.size() / copy / 1000.0);
    return 0;
}
