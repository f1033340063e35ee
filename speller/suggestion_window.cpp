/*
 * Runs the modeless window that shows a rejected word with its suggestions and turns the user's
 * choice into one answer for the listener. Ask reuses the dialog while its owner and language stay
 * the same, otherwise it rebuilds the dialog from the template; each call refills the word, the
 * list and the edit field and sets `waiting`. The focusable controls are subclassed so that Tab,
 * Enter and Escape work without a modal loop. Button clicks, list double clicks, keys and closing
 * all end in Answer, which reports once per question by clearing `waiting`. DialogProc finds the
 * object through DWLP_USER, and WM_NCDESTROY clears its handle.
 */
#include "speller/suggestion_window.h"

#include <commctrl.h>

#include "editor/services/spelling_entry_points.h"
#include "speller/dialog_template.h"
#include "speller/speller_resources.h"
#include "speller/speller_texts.h"
#include "speller/text_field.h"
#include "speller/window_placement.h"

namespace {

// These are the controls that can hold the focus. Each one gets ControlProc so that its keys reach
// OnKey.
constexpr int SUBCLASSED[] = {IDC_SPELL_LIST, IDC_SPELL_EDIT, IDC_SPELL_REPLACE, IDC_SPELL_SKIP, IDC_SPELL_STOP};

// Maps a button identifier to the answer code it sends. Any other control gives 0, which OnKey and
// Answer read as "not a button".
int CodeOfButton(int id)
{
    switch (id) {
    case IDC_SPELL_REPLACE: return SPELL_REPLACE;
    case IDC_SPELL_SKIP: return SPELL_SKIP;
    case IDC_SPELL_STOP: return SPELL_STOP;
    default: return 0;
    }
}

// The gap kept between the window and its owner's edges.
constexpr int MARGIN = 24;

}  // namespace

bool SuggestionWindow::Ask(HWND ownerWindow, const wchar_t* word, const wchar_t (*suggestions)[WORD_BUFFER_CHARS],
                           int count, int uiLanguage)
{
    // The top-level window is kept as owner, so a different child window of the same top-level
    // window does not cause a rebuild.
    const HWND root = ownerWindow ? GetAncestor(ownerWindow, GA_ROOT) : nullptr;
    // A new owner or interface language needs a fresh dialog, because the template's reading
    // direction and the static texts are fixed at creation.
    if (!window || owner != root || language != uiLanguage) {
        Destroy();
        if (!Create(root, uiLanguage)) return false;
    }
    SetDlgItemTextW(window, IDC_SPELL_WORD, word);
    const HWND list = Item(IDC_SPELL_LIST);
    // Filled with its redraw off and painted once: Wine repaints a shown
    // list on every added item, which costs many times the search.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < count; ++i) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(suggestions[i]));
    // With no suggestions, no item is selected (-1).
    SendMessageW(list, LB_SETCURSEL, count ? 0 : static_cast<WPARAM>(-1), 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    // A static paints on every new text, even the same one.
    const bool hadSuggestions = IsWindowEnabled(list) != FALSE;
    // The list's enabled state from the previous question shows which label is already there. The
    // label is rewritten only when the window was hidden or that state changes.
    if (!IsWindowVisible(window) || hadSuggestions != (count > 0))
        SetDlgItemTextW(window, IDC_SPELL_LIST_LABEL,
                        GetSpellerText(count ? SpellerText::Suggestions : SpellerText::NoSuggestions, language));
    EnableWindow(list, count > 0);
    // The edit field starts with the first suggestion, or with the word itself when there is none,
    // so Replace starts enabled.
    SetDlgItemTextW(window, IDC_SPELL_EDIT, count ? suggestions[0] : word);
    // `waiting` is set before the window is shown, so Answer accepts a choice from then on.
    waiting = true;
    UpdateReplaceButton();
    ShowWindow(window, SW_SHOW);
    if (GetActiveWindow() != window) SetActiveWindow(window);
    const HWND edit = Item(IDC_SPELL_EDIT);
    // Focus goes to the list when it has items, so Enter replaces with the highlighted suggestion
    // (OnKey treats Enter on the list as Replace). Otherwise the edit field gets the focus, with
    // its text selected so it can be typed over.
    SetFocus(count ? list : edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    return true;
}

void SuggestionWindow::Destroy()
{
    // Clearing `window` and `waiting` here as well as in WM_NCDESTROY keeps the state consistent
    // even when no window existed.
    if (window) DestroyWindow(window);
    window = nullptr;
    waiting = false;
}

bool SuggestionWindow::Create(HWND ownerWindow, int uiLanguage)
{
    // The template is laid out right to left only for the Arabic-script interface.
    const DialogTemplate layout(module, IDD_SUGGESTIONS, IsRightToLeftLanguage(uiLanguage));
    if (!layout.Get() || !RegisterTextField(module)) return false;
    owner = ownerWindow;
    language = uiLanguage;
    // WM_INITDIALOG sets `window`.
    if (!CreateDialogIndirectParamW(module, layout.Get(), ownerWindow, DialogProc, reinterpret_cast<LPARAM>(this)))
        return false;
    // The controls exist only once the dialog has been created. Subclass id 1 is the one
    // ControlProc removes at WM_NCDESTROY.
    for (int id : SUBCLASSED) SetWindowSubclass(Item(id), ControlProc, 1, reinterpret_cast<DWORD_PTR>(this));
    // The edit field accepts one character less than the buffer, leaving room for the NUL.
    SendMessageW(Item(IDC_SPELL_EDIT), EM_LIMITTEXT, WORD_BUFFER_CHARS - 1, 0);
    wordFont.Apply(window, {IDC_SPELL_WORD, IDC_SPELL_LIST, IDC_SPELL_EDIT});
    SetTexts();
    PlaceBesideOwner();
    return true;
}

void SuggestionWindow::SetTexts()
{
    SetWindowTextW(window, GetSpellerText(SpellerText::SuggestionTitle, language));
    SetDlgItemTextW(window, IDC_SPELL_NOTE, GetSpellerText(SpellerText::NotInDictionary, language));
    SetDlgItemTextW(window, IDC_SPELL_EDIT_LABEL, GetSpellerText(SpellerText::ReplaceWith, language));
    SetDlgItemTextW(window, IDC_SPELL_REPLACE, GetSpellerText(SpellerText::Replace, language));
    SetDlgItemTextW(window, IDC_SPELL_SKIP, GetSpellerText(SpellerText::Skip, language));
    SetDlgItemTextW(window, IDC_SPELL_STOP, GetSpellerText(SpellerText::Stop, language));
}

// In the owner's lower corner on the side where a line ends, where it hides
// less of the text being checked, and inside the work area.
void SuggestionWindow::PlaceBesideOwner()
{
    RECT box = {};
    GetWindowRect(window, &box);
    const RECT over = OwnerRect(owner, window);
    const int width = box.right - box.left, height = box.bottom - box.top;
    // For example, with an owner right edge of 1000 and a width of 300, a left-to-right window
    // gets x = 1000 - 300 - 24 = 676. Its top is raised by the height plus twice the margin from
    // the owner's bottom.
    const int x = IsRightToLeftLanguage(language) ? over.left + MARGIN : over.right - width - MARGIN;
    PlaceInWorkArea(window, owner, x, over.bottom - height - 2 * MARGIN);
}

void SuggestionWindow::UpdateReplaceButton()
{
    // Replacing a word by nothing would delete it: that is not a spelling fix.
    EnableWindow(Item(IDC_SPELL_REPLACE), GetWindowTextLengthW(Item(IDC_SPELL_EDIT)) > 0);
}

void SuggestionWindow::Answer(int code)
{
    // Ignores a second answer to the same question and the 0 code of controls that are not
    // buttons.
    if (!waiting || !code) return;
    // The typed text is read into four times the word size so that GetWindowTextW does not cut it.
    // When CopyToWordBuffer copies nothing, the question stays open.
    wchar_t typed[4 * WORD_BUFFER_CHARS] = {};
    wchar_t replacement[WORD_BUFFER_CHARS] = {};
    if (code == SPELL_REPLACE) {
        GetWindowTextW(Item(IDC_SPELL_EDIT), typed, static_cast<int>(sizeof typed / sizeof typed[0]));
        if (CopyToWordBuffer(replacement, typed) == 0) return;
    }
    // `waiting` is cleared before the listener is called, so any nested Answer during that call is
    // ignored.
    waiting = false;
    listener.OnAnswer(code, replacement);
}

void SuggestionWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Only notifications of our own controls: the program's accelerators
    // arrive here too, as WM_COMMANDs of its own identifiers.
    if (!lParam || reinterpret_cast<HWND>(lParam) != Item(id)) return;
    const int code = HIWORD(wParam);
    switch (id) {
    case IDC_SPELL_REPLACE:
    case IDC_SPELL_SKIP:
    case IDC_SPELL_STOP:
        // The enabled check stops a click from sending Replace while the edit field is empty.
        if (code == BN_CLICKED && IsWindowEnabled(Item(id))) Answer(CodeOfButton(id));
        break;
    case IDC_SPELL_LIST:
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
            const HWND list = Item(IDC_SPELL_LIST);
            const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
            wchar_t text[WORD_BUFFER_CHARS] = {};
            // An item too long for the buffer is not copied, and the edit field keeps its text.
            if (selected >= 0 && SendMessageW(list, LB_GETTEXTLEN, selected, 0) < WORD_BUFFER_CHARS) {
                SendMessageW(list, LB_GETTEXT, selected, reinterpret_cast<LPARAM>(text));
                SetDlgItemTextW(window, IDC_SPELL_EDIT, text);
            }
            // A double click first copies the item into the edit field, then answers Replace with
            // it.
            if (code == LBN_DBLCLK) Answer(SPELL_REPLACE);
        }
        break;
    case IDC_SPELL_EDIT:
        if (code == EN_CHANGE) UpdateReplaceButton();
        break;
    default:
        break;
    }
}

bool SuggestionWindow::OnKey(HWND control, WPARAM key)
{
    switch (key) {
    case VK_TAB: {
        // A negative GetKeyState value means Shift is down, which reverses the tab order.
        const bool back = GetKeyState(VK_SHIFT) < 0;
        if (const HWND next = GetNextDlgTabItem(window, control, back)) SetFocus(next);
        return true;
    }
    case VK_RETURN: {
        const int id = GetDlgCtrlID(control);
        const int code = CodeOfButton(id);
        if (code) Answer(code);
        else if (IsWindowEnabled(Item(IDC_SPELL_REPLACE))) Answer(SPELL_REPLACE);
        return true;
    }
    case VK_ESCAPE:
        Answer(SPELL_STOP);
        return true;
    default:
        return false;
    }
}

LRESULT CALLBACK SuggestionWindow::ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                               DWORD_PTR data)
{
    auto* self = reinterpret_cast<SuggestionWindow*>(data);
    switch (message) {
    case WM_KEYDOWN:
        if (self->OnKey(control, wParam)) return 0;
        break;
    case WM_CHAR:
        // Their WM_KEYDOWN did the work; an edit field would only beep.
        if (wParam == L'\t' || wParam == L'\r' || wParam == 0x1B) return 0;
        break;
    case WM_NCDESTROY:
        // Removes the subclass with the same procedure and id that Create installed.
        RemoveWindowSubclass(control, ControlProc, 1);
        break;
    default:
        break;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

INT_PTR CALLBACK SuggestionWindow::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // The pointer is stored for later messages. Messages that arrive before WM_INITDIALOG find
        // 0 and get default handling.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<SuggestionWindow*>(lParam)->window = dialog;
        // Returning FALSE leaves the focus alone, since Ask sets it.
        return FALSE;
    }
    auto* self = reinterpret_cast<SuggestionWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self) return FALSE;
    switch (message) {
    case WM_COMMAND:
        self->OnCommand(wParam, lParam);
        return TRUE;
    case WM_CLOSE:
        // Closing the window while a word waits ends the check, as Stop does.
        if (self->waiting) self->Answer(SPELL_STOP);
        else ShowWindow(dialog, SW_HIDE);
        return TRUE;
    case WM_NCDESTROY:
        // The dialog can also be destroyed along with its owner. Clearing the handle here stops
        // Ask from reusing a destroyed window.
        self->window = nullptr;
        self->waiting = false;
        return FALSE;
    default:
        return FALSE;
    }
}
