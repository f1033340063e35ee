// The typing pipeline: keyboard mode, typographic substitutions and bracket
// pairs, then the character into the text with the automatic hamza.
#include <cstring>

#include "editor/model/line_scans.h"
#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"
#include "editor/view/keyboard_table.h"
#include "textcore/letters.h"
#include "textcore/shaping_table.h"

namespace {

constexpr wchar_t BACKSPACE = 8;
constexpr wchar_t HAMZA = 0x0626;
constexpr wchar_t LAM = 0x0644;
constexpr wchar_t ALEF = 0x0627;
constexpr wchar_t LAM_ALEF = 0xFEFB;

// Control characters and the C1 block (with no-break space) are never typed.
bool IsTypeable(wchar_t c)
{
    return c == TAB || (c >= 0x20 && !(c >= 0x80 && c <= 0xA0));
}

// What a substitution key does in one direction of the document.
enum class Substitute {
    Pair,    // types `first` and `second` with the caret left between them
    Single,  // types `first` unchanged
    Mapped,  // `first` goes on through the keyboard mode's mapping
};
struct SubstituteAction {
    Substitute kind;
    wchar_t first;
    wchar_t second;
};
struct SubstitutionRow {
    wchar_t key;
    SubstituteAction leftToRight;
    SubstituteAction rightToLeft;
};

// The opening key of a pair types the pair in its own reading direction;
// in the other direction it is the closing character alone.
constexpr SubstitutionRow SUBSTITUTIONS[] = {
    //  key     left-to-right document                   right-to-left document
    {L'(',  {Substitute::Pair, L'(', L')'},          {Substitute::Mapped, L')', 0}},
    {L')',  {Substitute::Mapped, L')', 0},           {Substitute::Pair, L'(', L')'}},
    {L'[',  {Substitute::Pair, L'[', L']'},          {Substitute::Mapped, L']', 0}},
    {L']',  {Substitute::Mapped, L']', 0},           {Substitute::Pair, L'[', L']'}},
    {L'<',  {Substitute::Pair, 0x2039, 0x203A},      {Substitute::Single, 0x203A, 0}},
    {L'>',  {Substitute::Single, 0x203A, 0},         {Substitute::Pair, 0x2039, 0x203A}},
    {L'{',  {Substitute::Pair, 0x00AB, 0x00BB},      {Substitute::Single, 0x00BB, 0}},
    {L'}',  {Substitute::Single, 0x00BB, 0},         {Substitute::Pair, 0x00AB, 0x00BB}},
    {L'\\', {Substitute::Single, 0x2014, 0},         {Substitute::Single, 0x2014, 0}},
    {L'|',  {Substitute::Single, 0x2026, 0},         {Substitute::Single, 0x2026, 0}},
};
// The backquote types a right single quotation mark, except on the
// Arabic-script keyboard, whose table keeps the backquote.
constexpr SubstituteAction BACKQUOTE_LATIN = {Substitute::Single, 0x2019, 0};
constexpr SubstituteAction BACKQUOTE_UEY = {Substitute::Mapped, L'`', 0};

SubstituteAction LookUpSubstitution(wchar_t c, bool rightToLeft, int keyboardMode)
{
    if (c == L'`') return keyboardMode == KEYBOARD_UEY ? BACKQUOTE_UEY : BACKQUOTE_LATIN;
    for (const SubstitutionRow& row : SUBSTITUTIONS)
        if (row.key == c) return rightToLeft ? row.rightToLeft : row.leftToRight;
    return {Substitute::Mapped, c, 0};
}

// ULY letters (É Ö Ü included) and , ; ? move up into the private-use area.
wchar_t ToUmy(wchar_t c)
{
    const wchar_t folded = c & ~0x20;
    const bool letter = (folded >= L'A' && folded <= L'Z') || folded == 0x00C9 || folded == 0x00D6 || folded == 0x00DC;
    if (letter || c == L',' || c == L';' || c == L'?') return static_cast<wchar_t>(c + UMY_OFFSET);
    return c;
}

// The letters of the commands 2006-2011.
constexpr wchar_t LETTER_COMMAND_CHARS[] = {0x00C9, 0x00D6, 0x00DC, 0x00E9, 0x00F6, 0x00FC};
constexpr unsigned FIRST_LETTER_COMMAND = 2006;

bool NeedsHamzaBefore(wchar_t c, const wchar_t* text, uint32_t caret)
{
    if (GetLetterIndex(c) == -1 || !IsUyghurVowel(c)) return false;
    if (caret == 0) return true;
    const wchar_t previous = text[caret - 1];
    return GetLetterIndex(previous) == -1 || IsUyghurVowel(previous);
}

}  // namespace

void CUTextWindow::OnChar(WPARAM character, LPARAM)
{
    const wchar_t c = static_cast<wchar_t>(character);
    // Backspace and Enter were handled on their key-down.
    if (c == BACKSPACE || c == CR || !IsTypeable(c)) return;
    const int mode = config.keyboardMode;
    if (mode != KEYBOARD_UEY && mode != KEYBOARD_ULY && mode != KEYBOARD_UMY) {
        TypeUnmapped(c, false);
        return;
    }
    const SubstituteAction action = LookUpSubstitution(c, config.rightToLeft == 1, mode);
    switch (action.kind) {
    case Substitute::Pair:
        modified = 1;
        InsertChar(action.first);
        TypeUnmapped(action.second, true);
        break;
    case Substitute::Single:
        TypeUnmapped(action.first, false);
        break;
    case Substitute::Mapped:
        TypeMapped(action.first);
        break;
    }
}

void CUTextWindow::TypeMapped(wchar_t c)
{
    switch (config.keyboardMode) {
    case KEYBOARD_UEY:
        if (c >= 0x20 && c <= 0x7E) c = KeyboardTable[c - 0x20];
        if (c == LAM_ALEF) {
            // A typed lam-alef is stored as its two letters.
            modified = 1;
            InsertChar(LAM);
            c = ALEF;
        }
        break;
    case KEYBOARD_UMY:
        c = ToUmy(c);
        break;
    default:
        break;
    }
    TypeUnmapped(c, false);
}

void CUTextWindow::TypeUnmapped(wchar_t c, bool pair)
{
    modified = 1;
    if (IsTypeable(c)) InsertChar(c);
    if (pair) {
        MovePrevious();
        CollapseSelection();
        UpdateCaret();
    }
}

void CUTextWindow::TypeChar(wchar_t c, LPARAM)
{
    if (c == CR) {
        InsertLineBreak();
    } else if (c == BACKSPACE) {
        OnBackspace();
    } else {
        modified = 1;
        if (IsTypeable(c)) InsertChar(c);
    }
}

void CUTextWindow::TypeLetterCommand(unsigned id)
{
    if (id < FIRST_LETTER_COMMAND || id >= FIRST_LETTER_COMMAND + sizeof LETTER_COMMAND_CHARS / sizeof(wchar_t)) return;
    const int mode = config.keyboardMode;
    if (mode != KEYBOARD_ULY && mode != KEYBOARD_UMY) return;
    wchar_t c = LETTER_COMMAND_CHARS[id - FIRST_LETTER_COMMAND];
    if (mode == KEYBOARD_UMY) c = static_cast<wchar_t>(c + UMY_OFFSET);
    modified = 1;
    InsertChar(c);
}

void CUTextWindow::InsertChar(wchar_t c)
{
    const bool hadSelection = HasSelection() != 0;
    const uint32_t linesBefore = lineCount;
    const uint32_t start = hadSelection ? SelectionStart() : caret;
    wchar_t typed[2];
    uint32_t n = 0;
    if (NeedsHamzaBefore(c, buffer.text, start)) typed[n++] = HAMZA;
    typed[n++] = c;
    const uint32_t selected = SelectionEndIndex() - SelectionStart();
    if (!HasRoomFor(static_cast<int64_t>(n) - (hadSelection ? selected : 0))) return;

    // Overwrite replaces the characters under the typed ones up to the first
    // line break or the end, and inserts the rest before it.
    const bool overwrite = !insertMode && !hadSelection;
    uint32_t replacedCount = 0;
    while (overwrite && replacedCount < n && buffer.text[caret + replacedCount] &&
           !IsLineBreak(buffer.text[caret + replacedCount]))
        ++replacedCount;
    // The undo record's copies come first: without them the key does nothing.
    wchar_t* removed = hadSelection     ? GetSelectedText()
                       : replacedCount ? NewTextCopy(buffer.text + caret, replacedCount)
                                        : nullptr;
    wchar_t* inserted = NewTextCopy(typed, n);
    if (!inserted || ((hadSelection || replacedCount) && !removed)) {
        delete[] removed;
        delete[] inserted;
        return;
    }
    if (hadSelection) DeleteSelection(1);
    std::memcpy(buffer.text + caret, typed, replacedCount * sizeof(wchar_t));
    if (replacedCount) TextEdited(caret, replacedCount, replacedCount);
    if (replacedCount < n) InsertAt(caret + replacedCount, typed + replacedCount, n - replacedCount);
    PushUndo(removed, inserted);

    caret += n;
    CollapseSelection();
    caretColumn += n;
    // A deleted selection takes its highlighted lines with it, and the lines
    // below move up: the caret's line alone is not enough to repaint. Its start,
    // where the caret now is, may also lie above the view.
    const bool wholeView = hadSelection || lineCount != linesBefore;
    if ((wholeView ? ScrollCaretIntoView() : ScrollCaretIntoViewH()) || wholeView)
        InvalidateView();
    else
        RedrawLine(caretLine, 0);
    UpdateCaret();
}

void CUTextWindow::OnWindowCommand(WPARAM wParam, LPARAM lParam)
{
    // Format strings typed as they are, in every keyboard mode.
    static constexpr struct { unsigned id; wchar_t first, second; } FORMAT_COMMANDS[] = {
        {2016, L'%', L's'},
        {2017, L'\\', L'n'},
        {2018, L'%', L'd'},
    };
    const unsigned id = LOWORD(wParam);
    if (id >= FIRST_LETTER_COMMAND && id < FIRST_LETTER_COMMAND + 6) {
        TypeLetterCommand(id);
        return;
    }
    for (const auto& format : FORMAT_COMMANDS) {
        if (format.id != id) continue;
        modified = 1;
        InsertChar(format.first);
        modified = 1;
        InsertChar(format.second);
        return;
    }
    // Accelerators and context-menu choices land here; the frame carries them out.
    SendMessageW(GetParent(window), WM_COMMAND, wParam, lParam);
}
