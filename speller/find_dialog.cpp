/*
 * Runs the modal find and replace dialog from a layout template. RunFindDialog first bounds the
 * caller's request, then builds the layout (right to left for some languages) and passes a
 * FindDialogState on its stack as the dialog's init parameter. FindDialogProc keeps that pointer
 * in the window's user data. OnInit fills the controls from the request, and Accept writes texts,
 * mode and action back before ending the dialog. The state only has to outlive
 * DialogBoxIndirectParamW, which returns after EndDialog.
 */
#include "speller/find_dialog.h"

#include <initializer_list>

#include "speller/content_font.h"
#include "speller/dialog_template.h"
#include "speller/speller_resources.h"
#include "speller/speller_texts.h"
#include "speller/text_field.h"
#include "speller/window_placement.h"

namespace {

// Indexed by match mode; the assert below keeps index and mode value equal, so MODE_BUTTONS[mode]
// is that mode's radio button.
constexpr int MODE_BUTTONS[] = {IDC_FIND_WHOLE_WORD, IDC_FIND_WORD_START, IDC_FIND_WORD_END, IDC_FIND_ANYWHERE};
static_assert(MATCH_WHOLE_WORD == 0 && MATCH_WORD_START == 1 && MATCH_WORD_END == 2 && MATCH_ANYWHERE == 3,
              "the buttons stand in the order of the modes");

struct FindDialogState {
    FindRequest* request = nullptr;
    int language = 0;
    ContentFont textFont;  // of the two texts
};

void SetTexts(HWND dialog, int language)
{
    const struct { int id; SpellerText text; } items[] = {
        {IDC_FIND_LABEL, SpellerText::FindWhat},       {IDC_FIND_REPLACE_LABEL, SpellerText::ReplaceWith},
        {IDC_FIND_GROUP, SpellerText::MatchGroup},     {IDC_FIND_WHOLE_WORD, SpellerText::WholeWord},
        {IDC_FIND_WORD_START, SpellerText::WordStart}, {IDC_FIND_WORD_END, SpellerText::WordEnd},
        {IDC_FIND_ANYWHERE, SpellerText::Anywhere},    {IDC_FIND_FIND, SpellerText::Find},
        {IDC_FIND_REPLACE, SpellerText::Replace},      {IDCANCEL, SpellerText::Cancel},
    };
    SetWindowTextW(dialog, GetSpellerText(SpellerText::FindTitle, language));
    for (const auto& item : items) SetDlgItemTextW(dialog, item.id, GetSpellerText(item.text, language));
}

// In the middle of the owner's window, inside the work area.
void CenterOverOwner(HWND dialog)
{
    const HWND owner = GetWindow(dialog, GW_OWNER);
    RECT box = {};
    GetWindowRect(dialog, &box);
    const RECT over = OwnerRect(owner, dialog);
    // Example: an owner spanning x 100 to 700 and a dialog 400 wide give left = 100 + (600 - 400)
    // / 2 = 200; PlaceInWorkArea then keeps the dialog inside the work area.
    PlaceInWorkArea(dialog, owner, over.left + (over.right - over.left - (box.right - box.left)) / 2,
                    over.top + (over.bottom - over.top - (box.bottom - box.top)) / 2);
}

// Find and Replace need something to find.
void UpdateButtons(HWND dialog)
{
    const bool any = GetWindowTextLengthW(GetDlgItem(dialog, IDC_FIND_TEXT)) > 0;
    EnableWindow(GetDlgItem(dialog, IDC_FIND_FIND), any);
    EnableWindow(GetDlgItem(dialog, IDC_FIND_REPLACE), any);
}

void OnInit(HWND dialog, FindDialogState& state)
{
    SetTexts(dialog, state.language);
    const FindRequest& request = *state.request;
    // One character below the buffer size leaves room for the NUL, so Accept's reads with
    // FIND_TEXT_LENGTH never cut typed text.
    for (int id : {IDC_FIND_TEXT, IDC_FIND_REPLACE_TEXT})
        SendDlgItemMessageW(dialog, id, EM_LIMITTEXT, FIND_TEXT_LENGTH - 1, 0);
    state.textFont.Apply(dialog, {IDC_FIND_TEXT, IDC_FIND_REPLACE_TEXT});
    SetDlgItemTextW(dialog, IDC_FIND_TEXT, request.findText);
    SetDlgItemTextW(dialog, IDC_FIND_REPLACE_TEXT, request.replaceText);
    // matchMode was bounded to 0-3 in RunFindDialog, so this index stays in range.
    CheckRadioButton(dialog, IDC_FIND_WHOLE_WORD, IDC_FIND_ANYWHERE, MODE_BUTTONS[request.matchMode]);
    UpdateButtons(dialog);
    CenterOverOwner(dialog);
    const HWND find = GetDlgItem(dialog, IDC_FIND_TEXT);
    SetFocus(find);
    // Selecting the whole old text lets typing replace it at once.
    SendMessageW(find, EM_SETSEL, 0, -1);
}

void Accept(HWND dialog, FindRequest& request, int32_t action)
{
    GetDlgItemTextW(dialog, IDC_FIND_TEXT, request.findText, FIND_TEXT_LENGTH);
    GetDlgItemTextW(dialog, IDC_FIND_REPLACE_TEXT, request.replaceText, FIND_TEXT_LENGTH);
    // If no mode button is checked, the mode stays anywhere; if several were, the last in the loop
    // wins.
    request.matchMode = MATCH_ANYWHERE;
    for (int mode = 0; mode < 4; ++mode)
        if (IsDlgButtonChecked(dialog, MODE_BUTTONS[mode]) == BST_CHECKED) request.matchMode = mode;
    request.action = action;
    EndDialog(dialog, action);
}

INT_PTR CALLBACK FindDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // Messages before WM_INITDIALOG find no user data and return FALSE at the check below.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        OnInit(dialog, *reinterpret_cast<FindDialogState*>(lParam));
        // Returning FALSE stops the dialog manager from moving the focus that OnInit set.
        return FALSE;  // the focus is set
    }
    auto* state = reinterpret_cast<FindDialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!state || message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case IDC_FIND_TEXT:
        if (HIWORD(wParam) == EN_CHANGE) UpdateButtons(dialog);
        return TRUE;
    case IDC_FIND_FIND:
        // A command can arrive while the button is disabled, so an empty find text is never
        // accepted.
        if (IsWindowEnabled(GetDlgItem(dialog, IDC_FIND_FIND))) Accept(dialog, *state->request, FIND_ACTION_FIND);
        return TRUE;
    case IDC_FIND_REPLACE:
        if (IsWindowEnabled(GetDlgItem(dialog, IDC_FIND_REPLACE)))
            Accept(dialog, *state->request, FIND_ACTION_REPLACE);
        return TRUE;
    case IDCANCEL:
        // Cancel writes only the action, so the texts and mode keep their values from the start of
        // RunFindDialog.
        state->request->action = FIND_ACTION_NONE;
        EndDialog(dialog, FIND_ACTION_NONE);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

void RunFindDialog(HINSTANCE module, HWND owner, FindRequest& request, int language)
{
    // The request comes from the caller's memory: bound what is read of it.
    request.findText[FIND_TEXT_LENGTH - 1] = 0;
    request.replaceText[FIND_TEXT_LENGTH - 1] = 0;
    // An out-of-range mode from the caller becomes anywhere.
    if (request.matchMode < MATCH_WHOLE_WORD || request.matchMode > MATCH_ANYWHERE) request.matchMode = MATCH_ANYWHERE;
    // Set before anything can fail, so a return without showing the dialog reports no action.
    request.action = FIND_ACTION_NONE;
    const DialogTemplate layout(module, IDD_FIND, IsRightToLeftLanguage(language));
    if (!layout.Get() || !RegisterTextField(module)) return;
    FindDialogState state;
    state.request = &request;
    state.language = language;
    // The dialog's return value is not used, since the action is also written into the request.
    DialogBoxIndirectParamW(module, layout.Get(), owner, FindDialogProc, reinterpret_cast<LPARAM>(&state));
}
