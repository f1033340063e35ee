// Whole-document conversion commands on a 10 MB document (UTF-16 in memory):
// the time of each command, with the load that puts the text back before it
// taken out, beside its converter alone over the same text into a new buffer
// of twice its length plus one, as a command must have one.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "editor/model/text_window.h"
#include "textcore/common_turkic.h"
#include "textcore/cyrillic.h"
#include "textcore/latin_to_arabic.h"
#include "textcore/uly_letter_table.h"
#include "textcore/umy_shift.h"

namespace {

// Builds a UTF-16 Uyghur document and its ULY, USY, UMY and OTY forms with Converted, then goes
// through the command table on one shared editor. For each command, MedianMilliseconds times three
// things: the load alone (SetText with the caret placed mid-text), the same load followed by the
// command called through its member pointer, and the converter alone. The command's own figure is
// the second time minus the first. Each timed body starts with its own SetText, because a command
// leaves the editor holding converted text.
constexpr int RUNS = 5;
constexpr size_t DOCUMENT_BYTES = 10u << 20;

// Gives the converter 2n+1 code units of room, e.g. 11 for a 5-unit source, and returns only up to
// the first zero it writes, so the result has the converted text's length rather than the
// buffer's.
std::wstring Converted(void (*convert)(const wchar_t*, wchar_t*), const std::wstring& source)
{
    std::vector<wchar_t> out(2 * source.size() + 1);
    convert(source.c_str(), out.data());
    return out.data();
}

// Gives the two UlyLetterTable methods the plain-function signature of the free converters so that
// they fit a Command's convert field; each call constructs a temporary table.
void UeyToUly(const wchar_t* s, wchar_t* d) { UlyLetterTable().UeyToUly(s, d); }
void UeyToUmy(const wchar_t* s, wchar_t* d) { UlyLetterTable().UeyToUmy(s, d); }

}  // namespace

int main()
{
    const std::wstring uey = MakeUyghurDocumentOfBytes(DOCUMENT_BYTES);
    const std::wstring uly = Converted(UeyToUly, uey);
    const std::wstring usy = Converted(UeyToUsy, uey);
    const std::wstring umy = Converted(UeyToUmy, uey);

    CUTextWindow editor(GetModuleHandleW(nullptr), nullptr);
    editor.OnSize(800, 40);

    struct Command {
        const char* name;
        void (CUTextWindow::*run)();
        const std::wstring* source;
        void (*convert)(const wchar_t*, wchar_t*);
    };
    const std::wstring oty = Converted(UeyToOty, uey);
    const Command commands[] = {
        {"567 UEY to ULY", &CUTextWindow::ConvertDocumentUeyToUly, &uey, UeyToUly},
        {"569 ULY to UEY", &CUTextWindow::ConvertDocumentUlyToUey, &uly, UlyToUey},
        {"711 UEY to USY", &CUTextWindow::ConvertDocumentUeyToUsy, &uey, UeyToUsy},
        {"712 USY to UEY", &CUTextWindow::ConvertDocumentUsyToUey, &usy, UsyToUey},
        {"713 UEY to OTY", &CUTextWindow::ConvertDocumentUeyToOty, &uey, UeyToOty},
        {"714 OTY to UEY", &CUTextWindow::ConvertDocumentOtyToUey, &oty, OtyToUey},
        {"715 UMY to UEY", &CUTextWindow::ConvertDocumentUmyToUey, &umy, [](const wchar_t* s, wchar_t* d) { UmyToUey(s, d); }},
        {"717 UEY to UMY", &CUTextWindow::ConvertDocumentUeyToUmy, &uey, UeyToUmy},
    };
    std::printf("document: %zu code units (%zu bytes)\n", uey.size(), uey.size() * sizeof(wchar_t));
    for (const Command& c : commands) {
        // The same setup as the timed command below, so subtracting this median leaves the
        // command's own time.
        const double load = MedianMilliseconds(RUNS, [&] {
            editor.SetText(c.source->c_str());
            editor.GoToOffset(c.source->size() / 2);
        });
        const double both = MedianMilliseconds(RUNS, [&] {
            editor.SetText(c.source->c_str());
            editor.GoToOffset(c.source->size() / 2);
            (editor.*c.run)();
        });
        const double alone = MedianMilliseconds(RUNS, [&] {
            // The 2n+1 buffer is allocated inside the timed body, so the converter-alone figure
            // carries the allocation a command also makes.
            std::unique_ptr<wchar_t[]> out(new wchar_t[2 * c.source->size() + 1]);
            c.convert(c.source->c_str(), out.get());
        });
        // For example, load and command 120 ms, load 20 ms and converter 50 ms print 100.0 ms and
        // ratio 2.00.
        std::printf("%-16s %8.1f ms  converter alone %6.1f ms  ratio %.2f  (load %.1f ms, load and command %.1f ms)\n",
                    c.name, both - load, alone, (both - load) / alone, load, both);
    }
    return 0;
}
