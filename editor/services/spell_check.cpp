// The interactive spell check: a pass walks the document word by word until
// the library rejects one, which stays selected while the library asks the
// user; its answer comes back as WM_SPELL_NOTIFY and the next pass goes on.
#include <cstring>

#include "editor/model/line_scans.h"
#include "editor/services/spell_script.h"
#include "textcore/ui_text_table.h"

namespace {

bool HasInteractiveCheck()
{
    const SpellingEntryPoints& api = SpellingApi;
    return api.UInit && api.ULoadDictionary && api.UIsCorrect && api.UCheckWord && api.UUnLoadDictionary &&
           api.UGetCandidateWord && api.UGetOrgWord;
}

}  // namespace

const SpellScript& CUTextWindow::CheckScript() const
{
    if (config.rightToLeft) return ARABIC_SPELL_SCRIPT;
    return hasUmyText ? UMY_SPELL_SCRIPT : ULY_SPELL_SCRIPT;
}

bool CUTextWindow::LoadSpellingDictionary()
{
    if (SpellingApi.ULoadDictionary()) return true;
    // Without words to check against every word would pass: the command
    // ends here rather than report a finished check.
    SpellingApi.UUnLoadDictionary();
    messageBox.Show(instance, window, GetUiText(L"MSG_CAPTION"), GetUiText(L"MSG_NODICTIONARY"), MSGBOX_OK);
    return false;
}

int64_t CUTextWindow::ReplaceWord(const SpellScript& script, uint32_t start, uint32_t n, const wchar_t* word)
{
    wchar_t written[SPELL_CONVERSION_CHARS];
    const wchar_t* replacement = WriteBack(script, word, buffer.text[start], written);
    const uint32_t m = static_cast<uint32_t>(wcslen(replacement));
    wchar_t* removed = NewTextCopy(buffer.text + start, n);
    const uint32_t breaksOut = CountLineBreaksIn(buffer.text + start, n);
    if (!ReplaceRegion(start, n, replacement, m)) {
        delete[] removed;
        return -1;
    }
    lineCount = lineCount - breaksOut + CountLineBreaksIn(replacement, m);
    TextChangedAt(start);
    caret = start;
    PushUndo(removed, NewTextCopy(replacement, m));
    modified = 1;
    return m;
}

int CUTextWindow::CheckFromCaret(const SpellScript& script, int passType)
{
    switch (passType) {
    case SPELL_START:
        caretColumn = 0;
        SetCaretFromLineColumn();
        break;
    case SPELL_REPLACE:
        // Only while the selection still is the word the check selected;
        // otherwise the check looks again from the caret.
        if (selAnchor == caret && caret < selEnd && selEnd <= length) {
            wchar_t word[SPELLING_WORD_CHARS] = {};
            SpellingApi.UGetCandidateWord(word, -1);
            EndLibraryWord(word);
            const int64_t m = ReplaceWord(script, caret, selEnd - caret, word);
            if (m < 0) {
                spellRefused = true;
                return static_cast<int>(selEnd - caret);
            }
            caret += static_cast<uint32_t>(m);
        }
        break;
    case SPELL_SKIP:
        caret = selEnd < length ? selEnd : length;
        break;
    default:
        break;
    }
    while (caret < length) {
        uint32_t n = 0;
        const uint32_t start = script.nextWord(buffer, caret, &n);
        caret = start;
        if (n == 0) return 0;

        wchar_t piece[SPELLING_WORD_CHARS];
        std::memcpy(piece, buffer.text + start, n * sizeof(wchar_t));
        piece[n] = 0;
        wchar_t converted[SPELL_CONVERSION_CHARS];
        const int result = SpellingApi.UCheckWord(ForLibrary(script, piece, converted), 0);
        if (result == SPELL_STOP) return static_cast<int>(n);
        if (result == WORD_AUTOREPLACE) {
            SpellingApi.UGetCandidateWord(piece, -1);
            EndLibraryWord(piece);
            const int64_t m = ReplaceWord(script, start, n, piece);
            if (m < 0) {
                spellRefused = true;
                return static_cast<int>(n);
            }
            caret = start + static_cast<uint32_t>(m);
        } else {
            caret = start + n;
        }
    }
    return 0;
}

int CUTextWindow::CheckUeyFromCaret(int passType) { return CheckFromCaret(ARABIC_SPELL_SCRIPT, passType); }
int CUTextWindow::CheckUlyFromCaret(int passType) { return CheckFromCaret(ULY_SPELL_SCRIPT, passType); }
int CUTextWindow::CheckUmyFromCaret(int passType) { return CheckFromCaret(UMY_SPELL_SCRIPT, passType); }

void CUTextWindow::OnSpellNotify(WPARAM, LPARAM code)
{
    // A notice can arrive from anywhere; without the library there is no check.
    if (!HasInteractiveCheck()) return;
    if (code == SPELL_STOP) {
        SpellingApi.UUnLoadDictionary();
        return;
    }
    spellRefused = false;
    const int passType = static_cast<int>(code);
    // The direction is read afresh at every step.
    const int n = CheckFromCaret(CheckScript(), passType);

    RecountCaretLineAndColumn();
    ScrollCaretIntoView();
    selAnchor = caret;
    selEnd = caret + static_cast<uint32_t>(n);
    InvalidateView();
    UpdateCaret();
    if (spellRefused) {
        // A replacement did not fit the array: the check ends at that word.
        spellRefused = false;
        SpellingApi.UUnLoadDictionary();
        return;
    }
    if (n > 0) return;
    SpellingApi.UUnLoadDictionary();
    messageBox.Show(instance, window, GetUiText(L"MSG_UCHUR_CAPTION"), GetUiText(L"MSG_IMLA_TUGIDI"), MSGBOX_OK);
}

void CUTextWindow::StartSpellCheck()
{
    if (!HasInteractiveCheck()) return;
    SpellingApi.UInit(window, WM_SPELL_NOTIFY, instance);
    if (SpellingApi.USetUILang) SpellingApi.USetUILang(config.uiLanguage);
    if (!LoadSpellingDictionary()) return;
    hasUmyText = HasUmyText();
    OnSpellNotify(0, SPELL_START);
}
