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
        // An untitled document needs the save dialog for its name; without a
        // name it stays open, so nothing typed is lost.
        if (editor->IsUntitled()) return 0;
        WriteDocument();
        return 1;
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

void CMainWindow::WriteDocument()
{
    editor->SaveFile();
    recent.caretOffset[0] = static_cast<int32_t>(editor->GetParagraphOffset());
    CRegistryOperation registry;
    registry.WriteIzlar(&recent);
}
