// The fixed-pair conversions of the selection and of the whole document, the
// UMY commands and the two case commands.
#include <cstdint>
#include <cstring>
#include <new>

#include "editor/io/clipboard.h"
#include "editor/model/line_scans.h"
#include "editor/model/text_window.h"
#include "editor/services/conversion_buffer.h"
#include "textcore/common_turkic.h"
#include "textcore/cyrillic.h"
#include "textcore/latin_to_arabic.h"
#include "textcore/letters.h"
#include "textcore/umy_shift.h"

void UmyToUeyText(const wchar_t* source, wchar_t* destination)
{
    UmyToUey(source, destination);
}

namespace {

// The ULY and English letters that have a case: a-z, é ö ü and their
// capitals lie 0x20 apart. The Common Turkic letters keep their case.
bool IsCasedSmall(wchar_t c) { return (c >= L'a' && c <= L'z') || c == 0x00E9 || c == 0x00F6 || c == 0x00FC; }
bool IsCasedCapital(wchar_t c) { return (c >= L'A' && c <= L'Z') || c == 0x00C9 || c == 0x00D6 || c == 0x00DC; }

}  // namespace

void CUTextWindow::ConvertSelectionWith(ScriptConverter convert)
{
    if (!HasSelection()) return;
    std::unique_ptr<wchar_t[]> selected(GetSelectedText());
    if (!selected) return;
    ConversionResult result = ConvertText(selected.get(), convert);
    // An empty result still replaces the selection: a run of hamzas has no Cyrillic.
    if (result) InsertText(result.get());
}

void CUTextWindow::ConvertSelectionUeyToUly() { ConvertSelectionWith(UeyToUlyText); }
void CUTextWindow::ConvertSelectionUlyToUey() { ConvertSelectionWith(UlyToUey); }
void CUTextWindow::ConvertSelectionUeyToUsy() { ConvertSelectionWith(UeyToUsy); }
void CUTextWindow::ConvertSelectionUsyToUey() { ConvertSelectionWith(UsyToUey); }
void CUTextWindow::ConvertSelectionUeyToOty() { ConvertSelectionWith(UeyToOty); }
void CUTextWindow::ConvertSelectionOtyToUey() { ConvertSelectionWith(OtyToUey); }

void CUTextWindow::SelectionToUpper()
{
    if (!HasSelection()) return;
    std::unique_ptr<wchar_t[]> s(GetSelectedText());
    if (!s) return;
    for (wchar_t* p = s.get(); *p; ++p)
        if (IsCasedSmall(*p)) *p = static_cast<wchar_t>(*p - 0x20);
    InsertText(s.get());
}

void CUTextWindow::SelectionToLower()
{
    if (!HasSelection()) return;
    std::unique_ptr<wchar_t[]> s(GetSelectedText());
    if (!s) return;
    for (wchar_t* p = s.get(); *p; ++p)
        if (IsCasedCapital(*p)) *p = static_cast<wchar_t>(*p + 0x20);
    InsertText(s.get());
}

void CUTextWindow::AdoptTextArray(wchar_t* text, uint64_t capacity)
{
    if (buffer.capacity > 1) delete[] buffer.text;  // a capacity of 1 is the static emergency array
    buffer.text = text;
    buffer.capacity = static_cast<uint32_t>(capacity);
    topLinePtr = nullptr;
}

bool CUTextWindow::MakeRoomForText(uint64_t characters)
{
    if (characters + 1 <= buffer.capacity) return true;
    // A conversion can double the text; the array grows with the usual room
    // for editing, and the old one goes only once the text is in the new.
    const uint64_t capacity = characters + BUFFER_RESERVE;
    wchar_t* grown = NewTextArray(capacity);
    if (!grown) return false;
    std::memcpy(grown, buffer.text, (static_cast<size_t>(length) + 1) * sizeof(wchar_t));
    AdoptTextArray(grown, capacity);
    return true;
}

bool CUTextWindow::ConvertWholeText(ScriptConverter convert)
{
    // The converter writes straight into the document's next array, which
    // keeps the capacity unless the result may need more; the old array goes
    // once the new one holds the text. Only when no second array can be had
    // is the result converted apart and copied into the old one.
    const uint64_t bound = 2 * uint64_t(length) + 1;
    const uint64_t capacity = bound <= buffer.capacity ? buffer.capacity : bound + BUFFER_RESERVE;
    if (wchar_t* converted = NewTextArray(capacity)) {
        convert(buffer.text, converted);
        AdoptTextArray(converted, capacity);
        length = static_cast<uint32_t>(wcslen(buffer.text));
        return true;
    }
    ConversionResult result = ConvertText(buffer.text, length, convert);
    if (!result) return false;
    const size_t n = wcslen(result.get());
    if (!MakeRoomForText(n)) return false;
    std::memcpy(buffer.text, result.get(), (n + 1) * sizeof(wchar_t));
    length = static_cast<uint32_t>(n);
    return true;
}

void CUTextWindow::ConvertDocumentWith(ScriptConverter convert, int rightToLeft)
{
    if (length == 0 || !ConvertWholeText(convert)) return;
    DropLayoutCaches();
    caret = selAnchor = selEnd = topLine = caretLine = caretColumn = 0;
    hScroll = 0;
    topLinePtr = buffer.text;
    // A new text under the old name would be saved over the original; as an
    // untitled text it must not close without the save question either.
    path[0] = 0;
    modified = 1;
    undoHistory->Clear();
    // These converters write every CR and soft break of the source once and
    // make none of their own, so the line count stands.
    InvalidateView();
    SetDirection(rightToLeft);
}

void CUTextWindow::ConvertDocumentUeyToUly() { ConvertDocumentWith(UeyToUlyText, 0); }
void CUTextWindow::ConvertDocumentUlyToUey() { ConvertDocumentWith(UlyToUey, 1); }
void CUTextWindow::ConvertDocumentUeyToUsy() { ConvertDocumentWith(UeyToUsy, 0); }
void CUTextWindow::ConvertDocumentUsyToUey() { ConvertDocumentWith(UsyToUey, 1); }
void CUTextWindow::ConvertDocumentUeyToOty() { ConvertDocumentWith(UeyToOty, 0); }
void CUTextWindow::ConvertDocumentOtyToUey() { ConvertDocumentWith(OtyToUey, 1); }

void CUTextWindow::ReplaceDocumentKeepingView(const wchar_t* result, int rightToLeft)
{
    const uint32_t keptLine = caretLine, keptTop = topLine;
    if (result) {
        selAnchor = 0;
        selEnd = length;
        InsertText(result);
    }
    // Both converters keep every line break, so the caret's line and the top
    // line are still there; the clamps only guard the count.
    const uint32_t line = keptLine < lineCount ? keptLine : lineCount;
    hScroll = 0;
    caretColumn = drawnCaretLine = 0;
    caretLine = line;
    caret = line == 0 ? 0 : static_cast<uint32_t>(GetLineStart(buffer.text, line) - buffer.text);
    CollapseSelection();
    SetTopLine(keptTop < lineCount ? keptTop : lineCount);
    InvalidateView();
    SetDirection(rightToLeft);
}

void CUTextWindow::ConvertDocumentUmyToUey()
{
    if (length == 0) return;
    int hadUmy = 0;
    ConversionResult result =
        ConvertText(buffer.text, length, [&hadUmy](const wchar_t* s, wchar_t* d) { hadUmy = UmyToUey(s, d); });
    if (!result || (hadUmy && !MakeRoomForText(wcslen(result.get())))) return;
    // Without UMY text the document stays, but the reader still gets right to left.
    ReplaceDocumentKeepingView(hadUmy ? result.get() : nullptr, 1);
}

void CUTextWindow::ConvertDocumentUeyToUmy()
{
    if (length == 0) return;
    ConversionResult result = ConvertText(buffer.text, length, UeyToUmyText);
    if (!result || !MakeRoomForText(wcslen(result.get()))) return;
    ReplaceDocumentKeepingView(result.get(), 0);
}

void CUTextWindow::ExportUmyAsUly()
{
    if (!HasUmyText()) return;
    ConversionResult copy = ConvertText(buffer.text, length, UmyToUly);
    if (!copy) return;
    SetClipboardText(copy.get(), window);
    OpenInNewInstance();
}

void CUTextWindow::CopySelectionUmyAsUey()
{
    if (!HasSelection()) return;
    std::unique_ptr<wchar_t[]> selected(GetSelectedTextPlain(1));
    if (!selected || selected[0] == 0) return;
    ConversionResult result = ConvertText(selected.get(), UmyToUeyText);
    if (result) SetClipboardText(result.get(), window);
}
