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
        if (editor->IsUntitled()) return RunSaveAsDialog() == 1 ? 1 : 0;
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
    int saved = editor->SaveFile();
    RememberSavedCaret();
    // A failure the user was told of, or No to writing over a file the
    // program named, goes on in Save As.
    if (saved != 0 && editor->WantsAnotherName()) saved = RunSaveAsDialog() == 1 ? 0 : -1;
    return saved;
}

void CMainWindow::RememberSavedCaret()
{
    recent.caretOffset[0] = static_cast<int32_t>(editor->GetParagraphOffset());
    CRegistryOperation registry;
    registry.WriteIzlar(&recent);
}
