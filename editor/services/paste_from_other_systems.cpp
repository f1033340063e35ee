// Commands 543-546 and 710: text copied out of older Uyghur systems pasted
// as Unicode Uyghur letters.
#include <cstdint>
#include <cwchar>
#include <memory>
#include <new>

#include "editor/io/clipboard.h"
#include "editor/model/text_window.h"
#include "editor/view/command_ids.h"
#include "textcore/pasted_text.h"

namespace {

bool SystemOfCommand(unsigned command, PastedSystem* system)
{
    switch (command) {
    case IDM_TEHRIR_BCHAPLASH_UYGHURSOFT: *system = PastedSystem::UyghurSoft; return true;
    case IDM_TEHRIR_BCHAPLASH_UIGHUR_NOTEPAD: *system = PastedSystem::UighurNotepad; return true;
    case IDM_TEHRIR_BCHAPLASH_ILIKYURT: *system = PastedSystem::Ilikyurt; return true;
    case IDM_TEHRIR_BCHAPLASH_DULDUL: *system = PastedSystem::Duldul; return true;
    case IDM_TEHRIR_BCHAPLASH_ELPIDA: *system = PastedSystem::LookAlikes; return true;
    default: return false;
    }
}

}  // namespace

void CUTextWindow::PasteFromOtherSystem(unsigned command)
{
    PastedSystem system;
    if (!SystemOfCommand(command, &system)) return;
    std::unique_ptr<wchar_t[]> clip(GetClipboardText());
    if (!clip || clip[0] == 0) return;
    const size_t n = wcslen(clip.get());
    if (n > (SIZE_MAX / sizeof(wchar_t) - 1) / 2) return;
    std::unique_ptr<wchar_t[]> mapped(new (std::nothrow) wchar_t[2 * n + 1]);
    if (!mapped) return;
    MapPastedText(system, clip.get(), n, mapped.get());
    clip.reset();
    // The Notepad and Ilikyurt maps give the lam-alef ligature, and text of
    // the letter maps may hold presentation forms: stored text has neither.
    InsertStoredCopy(mapped.get());
}
