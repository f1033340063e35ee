// The frame's document commands: open, save, save as, save as HTML, reload in
// another encoding, and the whole-document conversions that offer a save first.
#include <shlwapi.h>

#include <cwchar>

#include "editor/model/text_window.h"
#include "editor/view/command_ids.h"
#include "editor/view/editor_protocol.h"
#include "shell/file_open.h"
#include "shell/main_window.h"
#include "textcore/ui_text_table.h"

namespace {

constexpr int OPEN_DIALOG = 1;
constexpr int SAVE_DIALOG = 0;
constexpr int ENCODINGS_SHOWN = 0;
constexpr int ENCODINGS_HIDDEN = 1;
constexpr const wchar_t* UNTITLED_NAME = L"Namsiz.vmx";
constexpr const wchar_t* UNTITLED_HTML_BASE = L"namsiz";
constexpr const wchar_t* HTML_EXTENSION = L".html";

// The name the HTML save dialog proposes: the document's name with ".html"
// for its extension. A name that would not fit a path is not proposed.
void ProposeHtmlName(const wchar_t* path, wchar_t (&name)[MAX_PATH])
{
    lstrcpynW(name, path[0] ? path : UNTITLED_HTML_BASE, MAX_PATH);
    *PathFindExtensionW(name) = 0;
    if (wcslen(name) + wcslen(HTML_EXTENSION) >= MAX_PATH) lstrcpynW(name, UNTITLED_HTML_BASE, MAX_PATH);
    wcscat(name, HTML_EXTENSION);
}

}  // namespace

void CMainWindow::OpenDocument(const wchar_t* path, int caretOffset, int encoding)
{
    // A path the list cannot hold is refused rather than cut; the quotes of a
    // command line are dropped before it is stored, so they do not count.
    int characters = 0;
    for (const wchar_t* c = path; *c; ++c) characters += *c != L'"';
    if (characters >= MAX_PATH) return;
    AddRecentFile(path, caretOffset);
    // Loading with no path would empty the document instead of reading a file.
    if (editor->IsUntitled()) return;
    editor->SwapWaitCursor();
    editor->LoadFile(encoding);
    editor->GoToOffset(static_cast<uint32_t>(recent.caretOffset[0]));
    editor->SwapWaitCursor();
    UpdateTitle();
}

void CMainWindow::OnFileOpen()
{
    if (QuerySave()) OpenWithDialog();
}

void CMainWindow::OpenWithDialog()
{
    UFileOpen dialog;
    dialog.Setup(OPEN_DIALOG, L"", GetUiText(L"MSG_OPENFILETYPE"), 1, 1);
    // The code page is 0 when the user left the list at "System": detect it.
    if (dialog.Run(instance, frameWindow, ENCODINGS_SHOWN))
        OpenDocument(dialog.GetFileName(), 0, dialog.GetCodePage());
    else
        UpdateTitle();
}

int CMainWindow::RunSaveAsDialog()
{
    // The name and options chosen become the document's only once its text
    // is written under them. A save that failed (the user was told why)
    // opens the dialog again for another name or folder; No to a question
    // about the file chosen ends it.
    for (;;) {
        const wchar_t* path = editor->GetPath();
        UFileOpen dialog;
        dialog.Setup(SAVE_DIALOG, path[0] ? path : UNTITLED_NAME, GetUiText(L"MSG_SAVEFILETYPE"), 1,
                     editor->GetWriteBom());
        if (!dialog.Run(instance, frameWindow, ENCODINGS_SHOWN)) return 2;
        const int offset = static_cast<int>(editor->GetParagraphOffset());
        if (editor->SaveFileAs(dialog.GetFileName(), dialog.GetCodePage(), dialog.GetBasicCodeOption(),
                               dialog.GetBomOption()) == 0) {
            AddRecentFile(dialog.GetFileName(), offset);
            RememberSavedCaret();
            return 1;
        }
        if (!editor->WantsAnotherName()) return 2;
    }
}

void CMainWindow::SaveDocument()
{
    if (editor->IsUntitled())
        RunSaveAsDialog();
    else
        WriteDocument();
    UpdateTitle();
}

void CMainWindow::SaveDocumentAs()
{
    RunSaveAsDialog();
    UpdateTitle();
}

void CMainWindow::SaveAsHtml()
{
    wchar_t name[MAX_PATH];
    ProposeHtmlName(editor->GetPath(), name);
    UFileOpen dialog;
    dialog.Setup(SAVE_DIALOG, name, GetUiText(L"MSG_HTMLSAVE"), 1, editor->GetWriteBom());
    if (dialog.Run(instance, frameWindow, ENCODINGS_HIDDEN))
        editor->ExportHtml(dialog.GetFileName(), 65001, dialog.GetBasicCodeOption(), dialog.GetBomOption());
}

void CMainWindow::ReloadWithEncoding(int encoding)
{
    if (editor->IsUntitled()) return;
    // The text read again replaces the one in the editor, edits and history
    // with it: unsaved work is offered a save first, as before an open.
    if (!QuerySave()) return;
    editor->SwapWaitCursor();
    // A file that cannot be read again leaves the document, caret and all, as it was.
    if (editor->ReloadFile(encoding) == 0) editor->GoToOffset(static_cast<uint32_t>(recent.caretOffset[0]));
    editor->SwapWaitCursor();
    UpdateTitle();
}

void CMainWindow::ConfirmAndConvert(unsigned command)
{
    const int answer = messageBox.Show(instance, frameWindow, GetUiText(L"MSG_CAPTION"), GetUiText(L"MSG_AWAL"),
                                       MSGBOX_YESNOCANCEL);
    if (answer == IDCANCEL || answer == -1) return;
    // The conversion replaces the text: unless it was saved, it would be lost.
    if (answer == IDYES && (editor->IsUntitled() ? RunSaveAsDialog() != 1 : WriteDocument() != 0)) return;
    SendMessageW(editorWindow, WM_EDITOR_COMMAND, command, 0);
    UpdateTitle();
}

void CMainWindow::ConfirmConvertUeyToUly() { ConfirmAndConvert(IDM_BASHQA_UKYGEAYLAN); }
void CMainWindow::ConfirmConvertUlyToUey() { ConfirmAndConvert(IDM_BASHQA_KONAGHAAYLAN_TXT); }
void CMainWindow::ConfirmConvertUeyToUsy() { ConfirmAndConvert(IDM_BASHQA_UYGHUR2SLAWIYAN); }
void CMainWindow::ConfirmConvertUsyToUey() { ConfirmAndConvert(IDM_BASHQA_SLAWIYAN2UYGHUR); }
void CMainWindow::ConfirmConvertUeyToOty() { ConfirmAndConvert(IDM_BASHQA_UYGHUR2TURK); }
void CMainWindow::ConfirmConvertOtyToUey() { ConfirmAndConvert(IDM_BASHQA_TURK2UYGHUR); }
