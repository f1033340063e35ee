// The editor commands that the frame sends as WM_EDITOR_COMMAND.
#include "editor/model/text_window.h"
#include "editor/services/spelling_library.h"
#include "editor/view/command_ids.h"

namespace {

// The commands that do nothing without a selection.
bool NeedsSelection(unsigned id)
{
    // OnCommand asks this before anything else: for these four ids, with no selection, it only
    // updates the caret and reports the command as handled. Copy, copy shaped, cut and delete
    // therefore never run on an empty range.
    switch (id) {
    case IDM_TEHRIR_KOCHURUSH: case IDM_TEHRIR_KESISH: case IDM_TEHRIR_OCHURUSH: case IDM_TEHRIR_KOCHURUSH_ALL:
        return true;
    default:
        return false;
    }
}

// Long commands show the wait cursor while they run.
class WaitCursor {
public:
    // The destructor makes the same SwapWaitCursor call as the constructor when the case's block
    // ends, so each object brackets exactly one long operation. Copying is deleted so a copy
    // cannot swap a second time.
    explicit WaitCursor(CUTextWindow& editor) : editor(editor) { editor.SwapWaitCursor(); }
    ~WaitCursor() { editor.SwapWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    CUTextWindow& editor;
};

}  // namespace

// Returns true for every id that has a case, including a selection command stopped by the guard
// below, and false only for unknown ids. lParam is read per command: a PRINTDLGW address, a
// keyboard mode or a direction.
bool CUTextWindow::OnCommand(unsigned id, LPARAM argument)
{
    // Returning here skips the switch and the UpdateCaret at its end.
    if (NeedsSelection(id) && !HasSelection()) {
        UpdateCaret();
        return true;
    }
    bool handled = true;
    switch (id) {
    case IDM_HOJJET_YENGI: NewDocument(); break;
    // Only this command takes lParam as an address, a PRINTDLGW that the frame passes.
    case IDM_HOJJET_BESISH: Print(reinterpret_cast<const PRINTDLGW*>(argument)); break;
    case IDM_TEHRIR_HEM_TAL: SelectAll(); break;
    case IDM_TEHRIR_KOCHURUSH: CopySelection(); break;
    case IDM_TEHRIR_CHAPLASH: Paste(); break;
    case IDM_TEHRIR_KESISH: Cut(); break;
    case IDM_TEHRIR_OCHURUSH: DeleteSelectionWithUndo(); break;
    case IDM_TEHRIR_HOJJETBESHI: GoToDocumentStart(); break;
    case IDM_TEHRIR_HOJJETAHIRI: GoToDocumentEnd(); break;
    case IDM_TEHRIR_KOCHURUSH_ALL: CopyShaped(); break;
    // SetKeyboardMode's returned previous mode is dropped here, and a mode out of range leaves the
    // settings as they were.
    case IDM_KEYBOARD_MODE: SetKeyboardMode(static_cast<int>(argument)); break;
    case IDM_BASHQA_TIZISHABZAS: {
        WaitCursor wait(*this);
        ReflowParagraph();
        break;
    }
    // Rewrapping changes every line's extent, so the whole view is invalidated and the caret
    // placed again before the cursor is swapped back.
    case IDM_BASHQA_TIZISHHEMME: {
        WaitCursor wait(*this);
        RewrapAll();
        InvalidateView();
        UpdateCaret();
        break;
    }
    case IDM_BASHQA_SOLDINONG: SetDirection(static_cast<int>(argument)); break;
    case IDM_BASHQA_XETNUSXISI: ShowFontDialog(); break;
    case IDM_TEHRIR_YENIWELISH: Undo(); break;
    case IDM_TEHRIR_QILISH: Redo(); break;
    case IDM_HARD_TO_SOFT_BREAKS: HardToSoftBreaks(); break;
    case IDM_TEHRIR_TALNIUKY: ConvertSelectionUeyToUly(); break;
    case IDM_TEHRIR_TALNIKONA: ConvertSelectionUlyToUey(); break;
    case IDM_TEHRIR_TALNICHONG: SelectionToUpper(); break;
    case IDM_TEHRIR_TALNIKICHIK: SelectionToLower(); break;
    case IDM_TEHRIR_TALNISLAWIYAN: ConvertSelectionUeyToUsy(); break;
    case IDM_TEHRIR_TALSLAWIYANUEY: ConvertSelectionUsyToUey(); break;
    case IDM_TEHRIR_TALNITURK: ConvertSelectionUeyToOty(); break;
    case IDM_TEHRIR_TALTURKUEY: ConvertSelectionOtyToUey(); break;
    case IDM_BASHQA_UKYGEAYLAN: { WaitCursor wait(*this); ConvertDocumentUeyToUly(); break; }
    case IDM_BASHQA_KONAGHAAYLAN_TXT: { WaitCursor wait(*this); ConvertDocumentUlyToUey(); break; }
    case IDM_BASHQA_UYGHUR2SLAWIYAN: { WaitCursor wait(*this); ConvertDocumentUeyToUsy(); break; }
    case IDM_BASHQA_SLAWIYAN2UYGHUR: { WaitCursor wait(*this); ConvertDocumentUsyToUey(); break; }
    case IDM_BASHQA_UYGHUR2TURK: { WaitCursor wait(*this); ConvertDocumentUeyToOty(); break; }
    case IDM_BASHQA_TURK2UYGHUR: { WaitCursor wait(*this); ConvertDocumentOtyToUey(); break; }
    case IDM_UMY_TO_UEY: { WaitCursor wait(*this); ConvertDocumentUmyToUey(); break; }
    case IDM_UMY_TO_ULY: { WaitCursor wait(*this); ExportUmyAsUly(); break; }
    case IDM_UEY_TO_UMY: { WaitCursor wait(*this); ConvertDocumentUeyToUmy(); break; }
    case IDM_COPY_UMY_AS_UEY: CopySelectionUmyAsUey(); break;
    case IDM_TEHRIR_IZDESH: ShowFindDialog(); break;
    case IDM_TEHRIR_IZDESH_DAWAMLASHTURUSH: FindAgain(); break;
    case IDM_BASHQA_IMLA: StartSpellCheck(); break;
    case IDM_AUTO_CORRECT: {
        WaitCursor wait(*this);
        // The flag is recomputed from the current text before the correction runs over the
        // document.
        hasUmyText = HasUmyText();
        AutoCorrectDocument();
        break;
    }
    case IDM_MISSPELLED_WORD_LIST: { WaitCursor wait(*this); MakeSpellWordList(false); break; }
    case IDM_WORD_LIST: { WaitCursor wait(*this); MakeWordList(); break; }
    // The five script ids share one handler, which receives the id itself and so knows the target
    // script.
    case IDM_BASHQA_UEY: case IDM_BASHQA_ULY: case IDM_BASHQA_USY: case IDM_BASHQA_OTY: case IDM_BASHQA_UMY:
        ConvertToScript(id);
        break;
    case IDM_TEHRIR_BCHAPLASH_UYGHURSOFT: case IDM_TEHRIR_BCHAPLASH_UIGHUR_NOTEPAD:
    case IDM_TEHRIR_BCHAPLASH_ILIKYURT: case IDM_TEHRIR_BCHAPLASH_DULDUL: case IDM_TEHRIR_BCHAPLASH_ELPIDA:
        PasteFromOtherSystem(id);
        break;
    case IDM_BASHQA_KONAGHAAYLAN_PRG: ConvertQuotedLiterals(); break;
    case IDM_BASHQA_KONAGHAAYLAN_INF: ConvertValuesAfterEquals(); break;
    case IDM_SORT_LINES: { WaitCursor wait(*this); SortDocumentLines(); break; }
    // An unknown id still reaches the UpdateCaret below; only the return value tells the frame it
    // was not handled.
    default: handled = false; break;
    }
    UpdateCaret();
    return handled;
}

// Selects the whole text without moving the caret: caret, caretLine and caretColumn keep their
// values.
void CUTextWindow::SelectAll()
{
    selAnchor = 0;
    selEnd = length;
    InvalidateView();
    UpdateCaret();
}

void CUTextWindow::GoToDocumentStart()
{
    // The chained assignment sets all six fields to 0, and topLinePtr then points at the buffer's
    // first character, in step with topLine.
    topLine = caret = caretLine = caretColumn = selAnchor = selEnd = 0;
    hScroll = 0;
    topLinePtr = buffer.text;
    InvalidateView();
    Notify(NOTIFY_CARET_MOVED, 0);
}

void CUTextWindow::GoToDocumentEnd()
{
    // The start of the last line, as the command has always behaved.
    caretColumn = 0;
    caretLine = lineCount;
    SetCaretFromLineColumn();
    // The selection collapses onto the new caret before scrolling, so no range is left behind from
    // the old position.
    CollapseSelection();
    ScrollCaretIntoView();
    InvalidateView();
    Notify(NOTIFY_CARET_MOVED, 0);
}

int CUTextWindow::SetKeyboardMode(int mode)
{
    // The previous mode is returned on both paths, so a caller can restore it.
    const int previous = config.keyboardMode;
    // Any program can send command 560: a mode that does not exist changes nothing.
    if (mode < KEYBOARD_SYSTEM || mode > KEYBOARD_UMY) return previous;
    config.keyboardMode = mode;
    caretStatus.keyboardMode = mode;
    // The notice carries the address of a member, not of a local: the message is posted and the
    // frame reads the struct later.
    Notify(reinterpret_cast<WPARAM>(&caretStatus), 1);
    return previous;
}

void CUTextWindow::SetDirection(int rightToLeft)
{
    // The value is stored as given; this method tests it only as zero or nonzero when it sets the
    // scroll-bar style.
    config.rightToLeft = rightToLeft;
    DropLayoutCaches();  // lines are ordered for one direction
    if (window) {
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
        const LONG_PTR wanted = rightToLeft ? (style | WS_EX_LEFTSCROLLBAR) : (style & ~static_cast<LONG_PTR>(WS_EX_LEFTSCROLLBAR));
        // The style is written only when the scroll-bar bit actually changes, which avoids a
        // needless frame recomputation.
        if (wanted != style) {
            SetWindowLongPtrW(window, GWL_EXSTYLE, wanted);
            // The scroll bar moves only when the frame is recomputed.
            SetWindowPos(window, nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
    }
    InvalidateView();
    UpdateCaret();
}

void CUTextWindow::SetUiLanguage(int index)
{
    config.uiLanguage = index;
    // The spelling library is told of the new language only when its function pointer is set.
    if (SpellingApi.USetUILang) SpellingApi.USetUILang(index);
}
