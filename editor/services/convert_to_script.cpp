// Commands 720-724: convert to a target script from whatever script the text
// is found to be in. A selection is replaced; the whole document is left
// alone and its conversion opens in a new instance.
#include <memory>

#include "editor/io/clipboard.h"
#include "editor/model/text_window.h"
#include "editor/services/conversion_buffer.h"
#include "textcore/cyrillic.h"
#include "textcore/common_turkic.h"
#include "textcore/latin_to_arabic.h"
#include "textcore/umy_shift.h"

namespace {

using Converter = void (*)(const wchar_t* source, wchar_t* destination);

// One converter per source script (SCRIPT_NONE .. SCRIPT_UMY) for each
// target; null where the pair is not converted.
constexpr Converter TO_UEY[] = {nullptr, nullptr, UlyToUey, UsyToUey, OtyToUey, UmyToUeyText};
constexpr Converter TO_ULY[] = {nullptr, UeyToUlyText, nullptr, UsyToUly, nullptr, UmyToUly};
constexpr Converter TO_USY[] = {nullptr, UeyToUsy, UlyToUsy, nullptr, nullptr, UmyToUsy};
constexpr Converter TO_UMY[] = {nullptr, UeyToUmyText, UlyToUmy, UsyToUmy, nullptr, nullptr};

// Indexes the table by source script; a value outside SCRIPT_NONE..SCRIPT_UMY gives null, as does
// SCRIPT_NONE itself, so text in no known script is never converted.
Converter From(const Converter (&bySource)[6], UScript source)
{
    return source >= SCRIPT_NONE && source <= SCRIPT_UMY ? bySource[source] : nullptr;
}

}  // namespace

void CUTextWindow::ConvertToScript(unsigned command)
{
    // Only commands 720 to 724 act, and an empty document is left as it is.
    if (length == 0 || command < 720 || command > 724) return;
    const int isSelection = HasSelection();
    std::unique_ptr<wchar_t[]> selected(isSelection ? GetSelectedText() : nullptr);
    // A selection whose text cannot be had stops the command rather than converting the whole
    // document instead.
    if (isSelection && !selected) return;
    const wchar_t* text = isSelection ? selected.get() : buffer.text;
    const UScript source = DetectScript(text);
    // 720..724 become 1..5, the targets in the order the switch lists them; for example, 721 gives
    // 2.
    const UScript target = static_cast<UScript>(command - 719);
    // Text already in the target script is left alone; the tables also hold null on that diagonal.
    if (source == target) return;
    switch (target) {
    case SCRIPT_UEY: ConvertToUey(isSelection, source, text); break;
    case SCRIPT_ULY: ConvertToUly(isSelection, source, text); break;
    case SCRIPT_USY: ConvertToUsy(isSelection, source, text); break;
    case SCRIPT_OTY: ConvertToOty(isSelection, source, text); break;
    case SCRIPT_UMY: ConvertToUmy(isSelection, source, text); break;
    default: break;
    }
}

void CUTextWindow::ConvertToUey(int isSelection, UScript source, const wchar_t* text)
{
    DeliverConversion(isSelection, From(TO_UEY, source), text);
}

void CUTextWindow::ConvertToUly(int isSelection, UScript source, const wchar_t* text)
{
    DeliverConversion(isSelection, From(TO_ULY, source), text);
}

void CUTextWindow::ConvertToUsy(int isSelection, UScript source, const wchar_t* text)
{
    DeliverConversion(isSelection, From(TO_USY, source), text);
}

void CUTextWindow::ConvertToOty(int, UScript, const wchar_t*) {}

void CUTextWindow::ConvertToUmy(int isSelection, UScript source, const wchar_t* text)
{
    DeliverConversion(isSelection, From(TO_UMY, source), text);
}

void CUTextWindow::DeliverConversion(int isSelection, ScriptConverter convert, const wchar_t* text)
{
    // Null when the pair has no converter or the source was not recognised: nothing changes.
    if (!convert) return;
    ConversionResult result = ConvertText(text, convert);
    // Unlike the fixed-pair selection commands, an empty result here replaces nothing and opens
    // nothing.
    if (!result || result[0] == 0) return;
    if (isSelection) {
        InsertText(result.get());
        return;
    }
    // The document itself stays untouched: its conversion goes through the clipboard into a new
    // instance.
    SetClipboardText(result.get(), window);
    OpenInNewInstance();
}
