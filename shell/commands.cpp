// The frame's command dispatcher: what the frame does itself, and how every
// editing command reaches the editor.
#include "shell/main_window.h"

#include <commdlg.h>

#include "editor/model/text_window.h"
#include "editor/services/spelling_library.h"
#include "editor/view/command_ids.h"
#include "editor/view/editor_protocol.h"
#include "textcore/legacy_codes.h"
#include "textcore/ui_text_table.h"

namespace {

// Post queues the command and returns at once. Send waits for the editor, then refreshes the
// title. SpellingThenPost posts only if the spelling library is loaded.
enum class Route { Post, Send, SpellingThenPost };

// Commands the frame only hands on to the editor.
struct EditorCommand {
    // Both ends of the range are inclusive.
    UINT first, last;
    Route route;
};
constexpr EditorCommand EDITOR_COMMANDS[] = {
    {IDM_TEHRIR_HEM_TAL, IDM_TEHRIR_TALNIKICHIK, Route::Post},                        // 530-540
    {IDM_TEHRIR_IZDESH, IDM_TEHRIR_IZDESH_DAWAMLASHTURUSH, Route::SpellingThenPost},  // 541-542
    {IDM_TEHRIR_BCHAPLASH_UYGHURSOFT, IDM_TEHRIR_KOCHURUSH_ALL, Route::Post},         // 543-547
    {IDM_TEHRIR_TALNISLAWIYAN, IDM_TEHRIR_TALTURKUEY, Route::Post},                   // 550-553
    {IDM_BASHQA_TIZISHABZAS, IDM_BASHQA_XETNUSXISI, Route::Post},                     // 563-565
    {IDM_BASHQA_KONAGHAAYLAN_PRG, IDM_BASHQA_KONAGHAAYLAN_INF, Route::Send},          // 570-571
    {IDM_BASHQA_IMLA, IDM_BASHQA_IMLA, Route::SpellingThenPost},                      // 572
    {IDM_TEHRIR_YENIWELISH, IDM_TEHRIR_QILISH, Route::Post},                          // 705-706
    {IDM_TEHRIR_BCHAPLASH_ELPIDA, IDM_TEHRIR_BCHAPLASH_ELPIDA, Route::Post},          // 710
    {IDM_UMY_TO_UEY, IDM_BASHQA_UMY, Route::Post},                                    // 715-724
    {IDM_MISSPELLED_WORD_LIST, IDM_MISSPELLED_WORD_LIST, Route::Send},                // 1045
    {IDM_WORD_LIST, IDM_SORT_LINES, Route::Send},                                     // 1500-1501
    {IDM_AUTO_CORRECT, IDM_AUTO_CORRECT, Route::Send},                                // 2015
};

const EditorCommand* FindEditorCommand(UINT id)
{
    // A linear scan in which the first matching range wins, so the ranges must not overlap.
    for (const EditorCommand& c : EDITOR_COMMANDS)
        if (id >= c.first && id <= c.last) return &c;
    return nullptr;
}

// File > Reload with: the encoding each command reads the file in.
struct ReloadCommand {
    UINT id;
    int encoding;
};
constexpr ReloadCommand RELOAD_COMMANDS[] = {
    {IDM_HOJJET_BOQUSH_BOGHDA, CP_BOGHDA},
    {IDM_HOJJET_BOQUSH_WEIFANGDOS, CP_WEIFANG_DOS},
    {IDM_HOJJET_BOQUSH_WEIFANGWIN, CP_WEIFANG_WIN},
    {IDM_RELOAD_UTF16LE, 1200},
    {IDM_RELOAD_UTF16BE, 1201},
    {IDM_RELOAD_UTF8, 65001},
    {IDM_RELOAD_UTF7, 65000},
    {IDM_RELOAD_CP1252, 1252},
    {IDM_RELOAD_CP1250, 1250},
    {IDM_RELOAD_CP932, 932},
    {IDM_RELOAD_EUCJP, 51932},
    {IDM_RELOAD_CP936, 936},
    {IDM_RELOAD_CP950, 950},
    {IDM_RELOAD_CP1251, 1251},
    {IDM_RELOAD_CP1253, 1253},
    {IDM_RELOAD_CP1254, 1254},
    {IDM_RELOAD_CP1255, 1255},
    {IDM_RELOAD_CP1256, 1256},
    {IDM_RELOAD_CP1257, 1257},
};
// This only checks that the table has as many entries as the id span; it does not check that each
// id lies inside that span.
static_assert(sizeof RELOAD_COMMANDS / sizeof RELOAD_COMMANDS[0] == IDM_HOJJET_BOQUSH_WEIFANGWIN - IDM_HOJJET_BOQUSH_BOGHDA + 1,
              "one encoding for each of the commands 509-527");

const ReloadCommand* FindReloadCommand(UINT id)
{
    // Returns null for any id without an entry.
    for (const ReloadCommand& c : RELOAD_COMMANDS)
        if (c.id == id) return &c;
    return nullptr;
}

// One past the last recent-file command: the list has RECENT_MAX entries,
// and the slot after them is never one.
constexpr UINT IZLAR_END = IDM_IZLAR_FIRST + RECENT_SLOTS;

// Appended with its leading space after the quoted program path, so the new instance's command
// tail is "-new".
constexpr const wchar_t* NEW_INSTANCE_SWITCH = L" -new";

}  // namespace

void CMainWindow::PostToEditor(unsigned id, LPARAM argument)
{
    // Returns before the editor has handled the command; the argument arrives as lParam.
    PostMessageW(editorWindow, WM_EDITOR_COMMAND, id, argument);
}

void CMainWindow::SendToEditor(unsigned id, LPARAM argument)
{
    SendMessageW(editorWindow, WM_EDITOR_COMMAND, id, argument);
    // The editor has finished by now, so the title reflects its new state.
    UpdateTitle();
}

bool CMainWindow::EnsureSpellingLibrary()
{
    // Loading is retried on each call until it succeeds, and the loaded module is then kept.
    if (!spellingModule) spellingModule = LoadSpellingLibrary();
    return spellingModule != nullptr;
}

void CMainWindow::OnCommand(HWND frame, WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (const EditorCommand* command = FindEditorCommand(id)) {
        switch (command->route) {
        case Route::Post: PostToEditor(id, 0); break;
        // For the whole 570-571 range the argument is replaced by 0, since command->first is the
        // same for both. Other Send commands pass lParam on.
        case Route::Send: SendToEditor(id, command->first == IDM_BASHQA_KONAGHAAYLAN_PRG ? 0 : lParam); break;
        case Route::SpellingThenPost:
            // Without the library, the command is dropped.
            if (EnsureSpellingLibrary()) PostToEditor(id, 0);
            break;
        }
        // Editor commands never reach the frame's own handling below.
        return;
    }
    if (const ReloadCommand* reload = FindReloadCommand(id)) {
        ReloadWithEncoding(reload->encoding);
        return;
    }
    switch (id) {
    case IDM_HOJJET_YENGI: StartNewInstance(); break;
    case IDM_HOJJET_ECHISH: OnFileOpen(); break;
    case IDM_HOJJET_SAQLASH: SaveDocument(); break;
    case IDM_HOJJET_BSAQLASH: SaveDocumentAs(); break;
    case IDM_HOJJET_HTML: SaveAsHtml(); break;
    case IDM_BASHQA_UKYGEAYLAN: ConfirmConvertUeyToUly(); break;
    case IDM_BASHQA_KONAGHAAYLAN_TXT: ConfirmConvertUlyToUey(); break;
    case IDM_BASHQA_UYGHUR2SLAWIYAN: ConfirmConvertUeyToUsy(); break;
    case IDM_BASHQA_SLAWIYAN2UYGHUR: ConfirmConvertUsyToUey(); break;
    case IDM_BASHQA_UYGHUR2TURK: ConfirmConvertUeyToOty(); break;
    case IDM_BASHQA_TURK2UYGHUR: ConfirmConvertOtyToUey(); break;
    case IDM_HOJJET_BESISH: ShowPrintDialog(); break;
    case IDM_HOJJET_QEKINISH:
        // The frame is destroyed only when QuerySaveRestored returns true.
        if (QuerySaveRestored()) DestroyWindow(frame);
        break;
    // The mode arrives in lParam, as the caption buttons report it, and is forwarded unchanged.
    case IDM_KEYBOARD_MODE: PostToEditor(id, lParam); break;
    // The argument is the opposite of the current direction: 1 while the text is left to right.
    case IDM_BASHQA_SOLDINONG: PostToEditor(id, editor->IsRightToLeft() ? 0 : 1); break;
    case IDM_YARDEM_KUNUPKA:
        ShowChart(keyboardChart, L"MSG_TITLEKUNUPKA", KEYBOARD_BITMAP_ID, KEYBOARD_CHART_ID);
        break;
    case IDM_YARDEM_ELIPPE: ShowChart(alphabetChart, L"MSG_TITLEELIPBE", ALPHABET_BITMAP_ID, ALPHABET_CHART_ID); break;
    case IDM_YARDEM_HEQQIDE: ShowAboutBox(); break;
    default:
        // Both ranges are checked on their own, and each id's offset from the first id of its
        // range is the index passed on.
        if (id >= IDM_USERLG_UEY && id <= IDM_USERLG_GERMAN) SwitchUiLanguage(static_cast<int>(id - IDM_USERLG_UEY));
        if (id >= IDM_IZLAR_FIRST && id < IZLAR_END) OpenRecentFile(static_cast<int>(id - IDM_IZLAR_FIRST));
        break;
    }
}

void CMainWindow::StartNewInstance()
{
    wchar_t program[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, program, MAX_PATH);
    // A result of MAX_PATH means the path was cut.
    if (n == 0 || n >= MAX_PATH) return;
    // CreateProcessW may write into the command line, so it is a buffer of our own.
    wchar_t commandLine[MAX_PATH + 16];
    // The buffer holds the program path of under MAX_PATH characters, two quotes, the
    // five-character switch and the terminator.
    wsprintfW(commandLine, L"\"%s\"%s", program, NEW_INSTANCE_SWITCH);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // The new process is not waited for; its handles are closed at once, and a failure is ignored.
    if (CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                       &startup, &process)) {
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
}

void CMainWindow::ShowPrintDialog()
{
    PRINTDLGW print = {};
    print.lStructSize = sizeof print;
    print.hwndOwner = frameWindow;
    // PD_RETURNDC makes the dialog return a DC for the chosen printer, which the editor prints on.
    print.Flags = PD_RETURNDC | PD_NOSELECTION | PD_COLLATE | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE;
    print.nMinPage = 1;
    print.nMaxPage = 1000;
    print.nCopies = 1;
    print.hInstance = instance;
    if (!PrintDlgW(&print)) return;
    // Sent, so the structure on this stack stays valid while the editor uses it.
    SendMessageW(editorWindow, WM_EDITOR_COMMAND, IDM_HOJJET_BESISH, reinterpret_cast<LPARAM>(&print));
    // The editor keeps nothing of the dialog's result once it has printed.
    if (print.hDC) DeleteDC(print.hDC);
    if (print.hDevMode) GlobalFree(print.hDevMode);
    if (print.hDevNames) GlobalFree(print.hDevNames);
}

void CMainWindow::ShowChart(CDialog*& slot, const wchar_t* titleKey, int bitmapId, int templateId)
{
    // A chart that is open already only comes to the front.
    if (slot && slot->Window()) {
        SetForegroundWindow(slot->Window());
        BringWindowToTop(slot->Window());
        return;
    }
    // A slot whose dialog window has gone is deleted and replaced.
    delete slot;
    slot = new CDialog(GetUiText(titleKey));
    slot->SetBackgroundBitmap(LoadBitmapW(instance, MAKEINTRESOURCEW(bitmapId)));
    // On failure the slot is cleared, so the next request tries again.
    if (!slot->Create(instance, frameWindow, templateId, SW_SHOW)) {
        delete slot;
        slot = nullptr;
    }
}

void CMainWindow::ShowAboutBox()
{
    if (aboutBox) return;  // the about box is modal: a second one cannot be asked for while it is open
    aboutBox = new CDialog(L"Velmora Heqqide");
    // A result of -1 frees the dialog and clears the pointer.
    if (aboutBox->DoModal(instance, frameWindow, ABOUT_BOX_ID) == -1) {
        delete aboutBox;
        aboutBox = nullptr;
    }
}

void CMainWindow::SwitchUiLanguage(int index)
{
    editor->SetUiLanguage(index);
    const int ok = LoadUiText(UILANG_UEY + index);
    // Indexes 0 to 2 are built in and switch direction even when loading fails. Example: index 4
    // with a failed load returns unchanged; index 1 with a failed load changes direction but not
    // the menus.
    const bool builtIn = index <= 2;
    if (!builtIn && ok == 0) return;
    if (!builtIn) UpdateMenuTexts();
    ApplyLayoutDirection(index);
    if (builtIn && ok) UpdateMenuTexts();
    if (ok) {
        // The editor is repainted and the caret status refreshed only when the texts loaded.
        InvalidateRect(editorWindow, nullptr, TRUE);
        RefreshCaretStatus();
    }
}
