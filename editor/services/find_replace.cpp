// Find and replace: the search primitive, the two commands and the replace
// loop. The dialog that fills the request belongs to the spelling library.
#include <cwchar>

#include "editor/model/line_scans.h"
#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"
#include "editor/model/word_scanners.h"
#include "editor/services/spelling_library.h"
#include "editor/services/text_rewrite.h"
#include "textcore/letters.h"
#include "textcore/ui_text_table.h"

namespace {

// A character of the text for the match modes; the NUL past the end is none.
bool IsLetter(wchar_t c) { return GetLetterIndex(c) != -1; }

// The first match at or after `from` that the mode accepts. `beforeFrom` is
// the character just before `from` (0 at the text start). A mode outside the
// four counts as anywhere.
const wchar_t* FindAccepted(const wchar_t* from, wchar_t beforeFrom, const wchar_t* pattern, int mode)
{
    // An empty pattern matches nothing: wcsstr would match it everywhere.
    if (!pattern || !pattern[0]) return nullptr;
    const size_t n = wcslen(pattern);
    for (const wchar_t* c = wcsstr(from, pattern); c; c = c[1] ? wcsstr(c + 1, pattern) : nullptr) {
        const bool letterBefore = IsLetter(c == from ? beforeFrom : c[-1]);
        const bool letterAfter = IsLetter(c[n]);  // at most the NUL
        switch (mode) {
        case MATCH_WHOLE_WORD: if (!letterBefore && !letterAfter) return c; break;
        case MATCH_WORD_START: if (!letterBefore && letterAfter) return c; break;
        case MATCH_WORD_END: if (letterBefore && !letterAfter) return c; break;
        default: return c;
        }
    }
    return nullptr;
}

// The request's texts as the library left them: cut to 127 and normalised as
// stored text is, through a temporary, so a ligature split in two cannot
// overflow the field.
void NormalizeField(CUTextWindow& editor, wchar_t (&field)[FIND_TEXT_LENGTH])
{
    field[FIND_TEXT_LENGTH - 1] = 0;
    wchar_t normalized[2 * FIND_TEXT_LENGTH];
    editor.NormalizeInput(field, normalized);
    normalized[FIND_TEXT_LENGTH - 1] = 0;
    wcscpy(field, normalized);
}

// At most 127 characters of [from, to), soft breaks left out.
void CopyIntoField(wchar_t (&field)[FIND_TEXT_LENGTH], const wchar_t* from, const wchar_t* to)
{
    int n = 0;
    for (const wchar_t* p = from; p < to && n < FIND_TEXT_LENGTH - 1; ++p)
        if (*p != SOFT_BREAK) field[n++] = *p;
    field[n] = 0;
}

}  // namespace

const wchar_t* CUTextWindow::FindInText(const wchar_t* start, const wchar_t* pattern, int mode) const
{
    return FindAccepted(start, start > buffer.text ? start[-1] : 0, pattern, mode);
}

void CUTextWindow::ShowFindEndMessage()
{
    messageBox.Show(instance, window, GetUiText(L"MSG_UCHUR_CAPTION"),
                    GetUiText(matchCount == 0 ? L"MSG_IZDESH_TEPILMIDI" : L"MSG_IZDESH_TUGIDI"), MSGBOX_OK);
}

void CUTextWindow::ShowRange(uint32_t anchor, uint32_t end)
{
    selAnchor = anchor;
    caret = selEnd = end;
    RecountCaretLineAndColumn();
    ScrollCaretIntoView();
    InvalidateView();
}

void CUTextWindow::FindNext()
{
    const wchar_t* p = FindInText(buffer.text + caret, findRequest.findText, findRequest.matchMode);
    if (!p) {
        ShowFindEndMessage();
        return;
    }
    ++matchCount;
    const uint32_t index = static_cast<uint32_t>(p - buffer.text);
    ShowRange(index, index + static_cast<uint32_t>(wcslen(findRequest.findText)));
}

void CUTextWindow::ReplaceAll()
{
    const wchar_t* findText = findRequest.findText;
    const wchar_t* replaceText = findRequest.replaceText;
    const int mode = findRequest.matchMode;
    const wchar_t* p = FindInText(buffer.text + caret, findText, mode);
    if (!p) {
        ShowFindEndMessage();
        return;
    }
    const uint32_t n = static_cast<uint32_t>(wcslen(findText));
    const uint32_t m = static_cast<uint32_t>(wcslen(replaceText));
    while (p) {
        const uint32_t index = static_cast<uint32_t>(p - buffer.text);
        // The question box lets the window repaint, so the match shows selected;
        // the status bar shows where it stands.
        caret = selAnchor = index;
        selEnd = index + n;
        RecountCaretLineAndColumn();
        ScrollCaretIntoView();
        InvalidateView();
        UpdateCaret();
        const int answer = messageBox.Show(instance, window, GetUiText(L"MSG_TAL_TITLE"),
                                           GetUiText(L"MSG_TAL_LAB_ALMASHTURAMSIZ"), MSGBOX_YESALLNOSTOP);
        if (answer == IDCANCEL) break;
        if (answer == IDALL) {
            ReplaceRemaining(index);
            break;
        }
        if (answer != IDYES) {
            caret = selAnchor = selEnd = index + n;
            p = FindInText(buffer.text + index + n, findText, mode);
            continue;
        }
        const uint32_t breaksOut = CountLineBreaksIn(buffer.text + index, n);
        if (!ReplaceRegion(index, n, replaceText, m)) break;
        lineCount = lineCount - breaksOut + CountLineBreaksIn(replaceText, m);
        TextChangedAt(index);
        ++matchCount;
        caret = index;
        PushUndo(NewTextCopy(findText, n), NewTextCopy(replaceText, m));
        modified = 1;
        caret = selAnchor = selEnd = index + m;
        p = FindInText(buffer.text + index + m, findText, mode);
    }
    lineCount = CountLineBreaks(buffer.text);
    RecountCaretLineAndColumn();
    ScrollCaretIntoView();
    InvalidateView();
    if (matchCount >= 1) {
        wsprintfW(StatusText, L"Jemiy %d tur almashturuldi", matchCount);
        Notify(NOTIFY_STATUS_TEXT, 0);
    }
}

bool CUTextWindow::ReplaceRemaining(uint32_t index)
{
    // Replacing one match at a time moves the whole tail for each; the sweep
    // rebuilds the text in one pass with the result and the undo records
    // that one at a time would give. Each match is judged against the text as
    // the earlier replacements left it: its left neighbour is the last
    // character written.
    const wchar_t* findText = findRequest.findText;
    const wchar_t* replaceText = findRequest.replaceText;
    const int mode = findRequest.matchMode;
    const uint32_t n = static_cast<uint32_t>(wcslen(findText));
    const uint32_t m = static_cast<uint32_t>(wcslen(replaceText));
    const uint32_t breaksOut = CountLineBreaksIn(findText, n), breaksIn = CountLineBreaksIn(replaceText, m);
    bool refused = false;
    uint32_t end = index;
    {
        TextRewrite sweep(*this, index);
        for (const wchar_t* p = sweep.Rest(); p; p = FindAccepted(sweep.Rest(), sweep.LastWritten(), findText, mode)) {
            sweep.CopyTo(static_cast<uint32_t>(p - buffer.text));
            const uint32_t position = sweep.Written();
            UndoRecord* record = undoHistory->NewRecord(static_cast<int32_t>(position), sweep.Rest(), n);
            if (!record || !sweep.Replace(n, replaceText, m)) {
                if (record) undoHistory->Delete(record);
                refused = true;
                break;
            }
            record->insertedLength = m;
            undoHistory->Push(record);
            lineCount = lineCount - breaksOut + breaksIn;
            ++matchCount;
            modified = 1;
            end = position + m;
        }
    }
    caret = selAnchor = selEnd = end;
    return !refused;
}

void CUTextWindow::ShowFindDialog()
{
    if (HasSelection()) {
        CopyIntoField(findRequest.findText, buffer.text + SelectionStart(), buffer.text + SelectionEndIndex());
        findRequest.replaceText[0] = 0;
    } else if (findRequest.findText[0] == 0) {
        uint32_t before = 0, after = 0;
        GetWordExtent(buffer, buffer.text + caret, &before, &after);
        const uint32_t start = caret - before, end = caret + after;
        selAnchor = caret = start;
        selEnd = end;
        RecountCaretLineAndColumn();
        InvalidateView();
        CopyIntoField(findRequest.findText, buffer.text + start, buffer.text + end);
    }
    if (!SpellingApi.UShowFindDialog) return;

    SpellingApi.UShowFindDialog(window, &findRequest, config.uiLanguage);
    findRequest.findText[FIND_TEXT_LENGTH - 1] = 0;
    findRequest.replaceText[FIND_TEXT_LENGTH - 1] = 0;
    if (findRequest.action == FIND_ACTION_NONE) return;

    // A new request counts its own matches.
    matchCount = 0;
    caret = selEnd = selAnchor;
    RecountCaretLineAndColumn();
    const uint32_t keptLineCount = loadedLineCount;
    NormalizeField(*this, findRequest.findText);
    NormalizeField(*this, findRequest.replaceText);
    loadedLineCount = keptLineCount;
    if (findRequest.action == FIND_ACTION_FIND) FindNext();
    else if (findRequest.action == FIND_ACTION_REPLACE) ReplaceAll();
}

void CUTextWindow::FindAgain()
{
    switch (findRequest.action) {
    case FIND_ACTION_FIND: FindNext(); break;
    case FIND_ACTION_REPLACE: ReplaceAll(); break;
    case FIND_ACTION_NONE: ShowFindDialog(); break;
    default: break;
    }
}
