// Enabled, grayed and checked menu items and toolbar buttons, recomputed in
// full from the editor's state at every call.
#include "editor/io/clipboard.h"
#include "editor/model/text_window.h"
#include "editor/services/spelling_library.h"
#include "editor/view/command_ids.h"
#include "editor/view/editor_protocol.h"
#include "shell/main_window.h"

namespace {

// Reloading in another encoding needs a document on disk.
constexpr UINT RELOAD_COMMANDS[] = {509, 526, 527, 511, 513, 512, 514, 510, 515, 517,
                                    525, 516, 518, 519, 520, 521, 522, 523, 524};
// These need a selection.
constexpr UINT SELECTION_COMMANDS[] = {531, 547, 533, 534, 537, 538, 550, 551, 552, 553, 540, 539};
// Toolbar buttons that follow the selection together with the menu items above.
constexpr UINT SELECTION_BUTTONS[] = {IDM_TEHRIR_KOCHURUSH, IDM_TEHRIR_KESISH};
// Enabled only while the spelling library is loaded or can be loaded now.
constexpr UINT SPELLING_COMMANDS[] = {IDM_TEHRIR_IZDESH, IDM_TEHRIR_IZDESH_DAWAMLASHTURUSH, IDM_BASHQA_IMLA};

void EnableItem(HMENU menu, UINT id, bool enabled)
{
    // GetMenu gives null for a frame without a menu; then only the toolbar is updated.
    if (menu) EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
}

void CheckItem(HMENU menu, UINT id, bool checked)
{
    if (menu) CheckMenuItem(menu, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void EnableButton(HWND toolbar, UINT id, bool enabled)
{
    // The state goes in the low word of lParam.
    SendMessageW(toolbar, TB_ENABLEBUTTON, id, MAKELPARAM(enabled ? TRUE : FALSE, 0));
}

void CheckButton(HWND toolbar, UINT id, bool checked)
{
    SendMessageW(toolbar, TB_CHECKBUTTON, id, MAKELPARAM(checked ? TRUE : FALSE, 0));
}

}  // namespace

void CMainWindow::UpdateCommandStates()
{
    const HMENU menu = GetMenu(frameWindow);

    // This button is disabled at every call.
    EnableButton(toolbar, IDM_BASHQA_OTY, false);

    const bool onDisk = !editor->IsUntitled();
    for (UINT id : RELOAD_COMMANDS) EnableItem(menu, id, onDisk);

    UpdatePasteState();

    const bool selected = editor->HasSelection() != 0;
    for (UINT id : SELECTION_COMMANDS) EnableItem(menu, id, selected);
    for (UINT id : SELECTION_BUTTONS) EnableButton(toolbar, id, selected);

    // Only UEY and ULY have checks here, so UMY and SYSTEM leave both items unchecked.
    const int mode = editor->GetKeyboardMode();
    const struct {
        UINT id;
        bool checked;
    } keyboard[] = {{IDM_BASHQA_KUNUPKA_KONA, mode == KEYBOARD_UEY}, {IDM_BASHQA_KUNUPKA_UKY, mode == KEYBOARD_ULY}};
    for (const auto& k : keyboard) {
        CheckItem(menu, k.id, k.checked);
        CheckButton(toolbar, k.id, k.checked);
    }

    EnableItem(menu, IDM_TEHRIR_YENIWELISH, editor->CanUndo() != 0);
    EnableButton(toolbar, IDM_TEHRIR_YENIWELISH, editor->CanUndo() != 0);
    EnableItem(menu, IDM_TEHRIR_QILISH, editor->CanRedo() != 0);
    EnableButton(toolbar, IDM_TEHRIR_QILISH, editor->CanRedo() != 0);

    // Checked while the text runs left to right.
    CheckItem(menu, IDM_BASHQA_SOLDINONG, !editor->IsRightToLeft());

    // A library put beside the program while it runs is picked up here.
    const bool spelling = EnsureSpellingLibrary();
    for (UINT id : SPELLING_COMMANDS) {
        EnableItem(menu, id, spelling);
        EnableButton(toolbar, id, spelling);
    }
}

void CMainWindow::UpdatePasteState()
{
    // Also callable on its own, to recompute only Paste from the clipboard.
    const bool canPaste = !IsClipboardEmpty();
    EnableItem(GetMenu(frameWindow), IDM_TEHRIR_CHAPLASH, canPaste);
    EnableButton(toolbar, IDM_TEHRIR_CHAPLASH, canPaste);
}
