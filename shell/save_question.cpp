// Whether the document may be left: the question to save it first.
#include "editor/model/text_window.h"
#include "editor/settings/registry_operation.h"
#include "shell/main_window.h"
#include "textcore/ui_text_table.h"

int CMainWindow::QuerySave()
{
    if (lstrcmpW(editor->GetPath(), recent.path[0]) == 0)
        recent.caretOffset[0] = static_cast<int32_t>(editor->GetParagraphOffset());
    if (!editor->IsModified()) return 1;
    const int answer = messageBox.Show(instance, frameWindow, GetUiText(L"MSG_CAPTION"), GetUiText(L"MSG_SAQLASH"),
                                       MSGBOX_YESNOCANCEL);
    if (answer == IDYES) {
        // An untitled document needs a name first; without one, or when the
        // save fails, the document stays open so that nothing typed is lost.
        if (editor->IsUntitled() && RunSaveAsDialog() != 1) return 0;
        return WriteDocument() == 0 ? 1 : 0;
    }
    // Cancel, or a box that could not be shown: stay.
    if (answer == IDCANCEL || answer == -1) return 0;
    return 1;
}

int CMainWindow::QuerySaveRestored()
{
    ShowWindow(frameWindow, SW_SHOWNORMAL);
    return QuerySave();
}

int CMainWindow::WriteDocument()
{
    const int saved = editor->SaveFile();
    recent.caretOffset[0] = static_cast<int32_t>(editor->GetParagraphOffset());
    CRegistryOperation registry;
    registry.WriteIzlar(&recent);
    return saved;
}
