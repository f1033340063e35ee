// Command 1501: the document's lines in Uyghur order, into a new instance.
#include <cstdint>
#include <memory>
#include <new>

#include "editor/io/clipboard.h"
#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"
#include "textcore/line_sort.h"
#include "textcore/ui_text_table.h"

void CUTextWindow::SortDocumentLines()
{
    const int answer = messageBox.Show(instance, window, L"Velmora - Abzasni Tizish", GetUiText(L"MSG_ABZAS_TIZ"),
                                       MSGBOX_YESNO);
    // A closed box, or one that could not be shown, sorts nothing.
    if (answer != IDYES && answer != IDNO) return;
    // Sorting ends the last line with a CR even when the text did not: room
    // for that and the NUL.
    std::unique_ptr<wchar_t[]> lines(new (std::nothrow) wchar_t[static_cast<size_t>(length) + 2]);
    if (!lines) return;
    wchar_t* out = lines.get();
    for (uint32_t i = 0; i < length; ++i)
        if (buffer.text[i] != SOFT_BREAK) *out++ = buffer.text[i];
    *out = 0;
    if (!SortLines(lines.get(), CR, answer == IDYES)) return;
    SetClipboardText(lines.get(), window);
    OpenInNewInstance();
}
