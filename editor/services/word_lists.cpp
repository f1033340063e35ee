// Word lists: the Arabic-script words of the document, sorted in Uyghur order
// without repeats, handed to a new instance of the program.
#include <cstring>
#include <new>

#include "editor/io/clipboard.h"
#include "editor/model/text_conventions.h"
#include "editor/model/word_scanners.h"
#include "editor/services/spelling_library.h"
#include "editor/model/text_window.h"
#include "textcore/line_sort.h"

wchar_t* CUTextWindow::CollectWords(int verdict)
{
    // Every piece with its CR takes at most twice its length; the sort needs
    // two more characters.
    const size_t characters = 2 * static_cast<size_t>(length) + 2;
    if (characters / 2 <= length) return nullptr;
    wchar_t* list = new (std::nothrow) wchar_t[characters];
    if (!list) return nullptr;
    size_t out = 0;
    for (uint32_t from = 0;;) {
        uint32_t n = 0;
        const uint32_t start = NextUeyWord(buffer, from, &n);
        if (n == 0) break;
        from = start + n;
        if (verdict >= 0) {
            wchar_t piece[SPELLING_WORD_CHARS];
            std::memcpy(piece, buffer.text + start, n * sizeof(wchar_t));
            piece[n] = 0;
            if (SpellingApi.UIsCorrect(piece, 0) != verdict) continue;
        }
        std::memcpy(list + out, buffer.text + start, n * sizeof(wchar_t));
        out += n;
        list[out++] = CR;
    }
    list[out] = 0;
    return list;
}

void CUTextWindow::DeliverWordList(wchar_t* list)
{
    if (SortLines(list, CR, true)) {
        SetClipboardText(list, window);
        OpenInNewInstance();
    }
    delete[] list;
}

void CUTextWindow::MakeWordList()
{
    if (wchar_t* list = CollectWords(-1)) DeliverWordList(list);
}

void CUTextWindow::MakeSpellWordList(bool correctOnly)
{
    const SpellingEntryPoints& api = SpellingApi;
    if (!api.UInit || !api.ULoadDictionary || !api.UIsCorrect || !api.UUnLoadDictionary) {
        MakeWordList();
        return;
    }
    api.UInit(nullptr, WM_SPELL_NOTIFY, instance);
    if (!LoadSpellingDictionary()) return;
    wchar_t* list = CollectWords(correctOnly ? 1 : 0);
    api.UUnLoadDictionary();
    if (list) DeliverWordList(list);
}
