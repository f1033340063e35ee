// Automatic correction: every word the library rejects and can correct is
// replaced by its correction, one undo record each.
#include <cstring>

#include "editor/model/line_scans.h"
#include "editor/services/spell_script.h"
#include "editor/services/text_rewrite.h"
#include "textcore/letters.h"

namespace {

bool HasAutoCorrection()
{
    const SpellingEntryPoints& api = SpellingApi;
    return api.UInit && api.ULoadDictionary && api.UIsCorrect && api.UGetToghrisi && api.UUnLoadDictionary;
}

// The library's correction of a rejected word into `correction`; false when
// it has none. The document operations take WORD_AUTOREPLACE, the library's
// code; 7 was once taken for strings as well and still is.
bool GetCorrection(const wchar_t* word, wchar_t* correction, bool acceptSeven)
{
    correction[0] = 0;
    const int result = SpellingApi.UGetToghrisi(word, correction);
    EndLibraryWord(correction);
    return result == WORD_AUTOREPLACE || (acceptSeven && result == SPELL_REPLACE);
}

}  // namespace

int CUTextWindow::AutoCorrectWith(const SpellScript& script)
{
    caretColumn = 0;
    SetCaretFromLineColumn();
    const uint32_t from = caret;
    int count = 0;
    bool refused = false;
    uint32_t stoppedAt = 0;
    {
        // One sweep over the text, so that many corrections do not each move
        // the rest of a long document.
        TextRewrite sweep(*this, from);
        for (;;) {
            uint32_t n = 0;
            const uint32_t start = script.nextWord(buffer, sweep.ReadIndex(), &n);
            if (n == 0) break;
            wchar_t piece[SPELLING_WORD_CHARS];
            std::memcpy(piece, buffer.text + start, n * sizeof(wchar_t));
            piece[n] = 0;
            wchar_t converted[SPELL_CONVERSION_CHARS];
            const wchar_t* word = ForLibrary(script, piece, converted);
            wchar_t correction[SPELLING_WORD_CHARS];
            if (SpellingApi.UIsCorrect(word, 0) || !GetCorrection(word, correction, false)) {
                sweep.CopyTo(start + n);
                continue;
            }
            wchar_t written[SPELL_CONVERSION_CHARS];
            const wchar_t* replacement = WriteBack(script, correction, piece[0], written);
            const uint32_t m = static_cast<uint32_t>(wcslen(replacement));
            sweep.CopyTo(start);
            const uint32_t position = sweep.Written();
            UndoRecord* record = undoHistory->NewRecord(static_cast<int32_t>(position), piece, n);
            if (!record || !sweep.Replace(n, replacement, m)) {
                // The array is full: the corrections made so far stay.
                if (record) undoHistory->Delete(record);
                refused = true;
                stoppedAt = position;
                break;
            }
            record->insertedLength = m;
            undoHistory->Push(record);
            lineCount += CountLineBreaksIn(replacement, m);
            ++count;
        }
    }
    if (count > 0) modified = 1;
    caret = refused ? stoppedAt : length;
    return count;
}

int CUTextWindow::AutoCorrectUey() { return AutoCorrectWith(ARABIC_SPELL_SCRIPT); }
int CUTextWindow::AutoCorrectUly() { return AutoCorrectWith(ULY_SPELL_SCRIPT); }
int CUTextWindow::AutoCorrectUmy() { return AutoCorrectWith(UMY_SPELL_SCRIPT); }

void CUTextWindow::AutoCorrectDocument()
{
    if (!HasAutoCorrection()) return;
    SpellingApi.UInit(nullptr, WM_SPELL_NOTIFY, instance);
    if (!LoadSpellingDictionary()) return;
    const int count = AutoCorrectWith(CheckScript());
    SpellingApi.UUnLoadDictionary();

    RecountCaretLineAndColumn();
    ScrollCaretIntoView();
    CollapseSelection();
    InvalidateView();
    UpdateCaret();
    wsprintfW(StatusText, L"Jemiy %d soz aptomatik almashturuldi", count);
    Notify(NOTIFY_STATUS_TEXT, 0);
}

void CUTextWindow::AutoCorrectString(const wchar_t* source, wchar_t* destination, size_t capacity)
{
    if (capacity == 0) return;
    size_t out = 0;
    // Cuts the result where the destination ends rather than write past it.
    auto append = [&](const wchar_t* s, size_t n) {
        for (size_t i = 0; i < n && out + 1 < capacity; ++i) destination[out++] = s[i];
    };
    const bool canCorrect = SpellingApi.UInit && SpellingApi.UIsCorrect && SpellingApi.UGetToghrisi;
    if (!canCorrect) {
        append(source, wcslen(source));
        destination[out] = 0;
        return;
    }
    SpellingApi.UInit(nullptr, WM_SPELL_NOTIFY, instance);
    const wchar_t* p = source;
    while (*p) {
        if (GetLetterIndex(*p) == -1) {
            append(p++, 1);
            continue;
        }
        // A word: letters with at most one hyphen, and at most the longest
        // piece the library takes; a longer run goes on as the next word.
        wchar_t word[SPELLING_WORD_CHARS];
        size_t n = 0;
        bool hyphen = false;
        while (n < WORD_PIECE_MAX && p[n]) {
            if (p[n] == L'-') {
                if (hyphen) break;
                hyphen = true;
            } else if (GetLetterIndex(p[n]) == -1) {
                break;
            }
            word[n] = p[n];
            ++n;
        }
        // A hyphen at the end belongs to the text after the word.
        if (word[n - 1] == L'-') --n;
        word[n] = 0;
        p += n;
        wchar_t correction[SPELLING_WORD_CHARS];
        if (!SpellingApi.UIsCorrect(word, 0) && GetCorrection(word, correction, true))
            append(correction, wcslen(correction));
        else
            append(word, n);
    }
    destination[out] = 0;
}
