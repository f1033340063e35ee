#pragma once
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdint>

#include "editor/dialogs/message_box.h"
#include "editor/settings/config_block.h"
#include "editor/view/editor_protocol.h"
#include "shell/caption_buttons.h"
#include "shell/dialog.h"

class CUTextWindow;

constexpr const wchar_t* FRAME_CLASS = L"Velmora";
constexpr const wchar_t* FRAME_MENU = L"IDM_VELMORA";
constexpr const wchar_t* FRAME_ACCELERATORS = L"IDR_ACCEL";
constexpr int STATUS_BAR_ID = 32770;
constexpr int TOOLBAR_ID = 32771;
constexpr int STATUS_PARTS = 6;
constexpr int TOOLBAR_ENTRIES = 19;
constexpr int TOOLBAR_BUTTONS = 27;
constexpr int ABOUT_BOX_ID = 100;
constexpr int SPLASH_ID = 102;
constexpr int KEYBOARD_CHART_ID = 123;
constexpr int ALPHABET_CHART_ID = 124;
constexpr int TOOLBAR_BITMAP_ID = 127;
constexpr int ALPHABET_BITMAP_ID = 700;
constexpr int KEYBOARD_BITMAP_ID = 701;

// The program's name, version and build date: status part 0 when nothing else is shown.
extern const wchar_t ABOUT_LINE[];
// Set when the frame is made; cleared for instances the program starts itself.
extern uint8_t SPLASH_FLAG;

// The frame: class "Velmora" with its menu, a rebar holding the toolbar, the
// editor window and a six-part status bar. One object, on WinMain's stack.
class CMainWindow {
public:
    CMainWindow();
    ~CMainWindow();
    CMainWindow(const CMainWindow&) = delete;
    CMainWindow& operator=(const CMainWindow&) = delete;

    int Create(HINSTANCE instance);
    void Show(int showCommand);
    // `commandTail` as CommandTail gives it: "-new", "-clipboard", a path or nothing.
    int Run(const wchar_t* commandTail);
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Start-up and layout.
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    void InitStatusParts();
    void UpdateStatusParts();
    void CreateToolbar();
    void ApplyLayoutDirection(int uiLanguage);
    void UpdateTitle();
    int ShowMessageByKey(const wchar_t* key, int style);

    // Commands and UI language.
    void OnCommand(HWND frame, WPARAM wParam, LPARAM lParam);
    int LoadUiText(int language);

    // Menus, command states and help.
    void UpdateMenuTexts();
    void UpdateCommandStates();
    // Paste alone: also when another program changes the clipboard.
    void UpdatePasteState();
    void ShowMenuHelp(unsigned id);
    void OnToolTipText(WPARAM controlId, NMHDR* notice);

    // Read-only views for tests.
    HWND FrameWindow() const { return frameWindow; }
    HWND EditorWindow() const { return editorWindow; }
    HWND StatusBar() const { return statusBar; }
    HWND Toolbar() const { return toolbar; }
    HWND Rebar() const { return rebar; }
    CUTextWindow* Editor() const { return editor; }
    const UCaptionButtons& CaptionButtons() const { return captionButtons; }
    CDialog* KeyboardChart() const { return keyboardChart; }
    CDialog* AlphabetChart() const { return alphabetChart; }
    CDialog* AboutBox() const { return aboutBox; }
    HMODULE SpellingModule() const { return spellingModule; }

private:
    void OnEditorNotify(WPARAM wParam, LPARAM lParam);
    void ShowCaretStatus(const CaretStatus& status);
    // The caret parts again in the current UI language.
    void RefreshCaretStatus();
    void OnDropFiles(HDROP drop);
    void OnDialogClosed(WPARAM templateId);
    void SetStatusText(int part, const wchar_t* text);
    void StartNewInstance();
    void ShowPrintDialog();
    void ShowChart(CDialog*& slot, const wchar_t* titleKey, int bitmapId, int templateId);
    void ShowAboutBox();
    void SwitchUiLanguage(int index);
    // Posts a command to the editor, or sends it and then sets the title again.
    void PostToEditor(unsigned id, LPARAM argument);
    void SendToEditor(unsigned id, LPARAM argument);
    // Loads the spelling library when it is not loaded yet; true when it is there.
    bool EnsureSpellingLibrary();

    // Recent files and the save question.
    void AddRecentFile(const wchar_t* path, int caretOffset);
    void RebuildRecentMenu();
    void OpenRecentFile(int index);
    int QuerySave();
    int QuerySaveRestored();
    // Saves under the document's name: 0, or -1 when it was not saved. When
    // that save fails, or the user will not write over a file the program
    // named, Save As follows.
    int WriteDocument();
    // After a save: slot 0 remembers the caret, and the list is stored.
    void RememberSavedCaret();

    // Document commands.
    // Every way of opening (command tail, drop, dialog, recent list) ends here.
    void OpenDocument(const wchar_t* path, int caretOffset, int encoding);
    void OnFileOpen();
    void OpenWithDialog();
    // Save As: 1 when the document was written under the name chosen (which
    // is then its name, first in the list), 2 when it was not.
    int RunSaveAsDialog();
    void SaveDocument();
    void SaveDocumentAs();
    void SaveAsHtml();
    void ReloadWithEncoding(int encoding);
    void ConfirmConvertUeyToUly();
    void ConfirmConvertUlyToUey();
    void ConfirmConvertUeyToUsy();
    void ConfirmConvertUsyToUey();
    void ConfirmConvertUeyToOty();
    void ConfirmConvertOtyToUey();
    void ConfirmAndConvert(unsigned command);

    wchar_t* uiText = nullptr;
    CUTextWindow* editor = nullptr;
    HINSTANCE instance = nullptr;
    HWND frameWindow = nullptr;
    HWND editorWindow = nullptr;
    HWND statusBar = nullptr;
    HWND toolbar = nullptr;
    HWND rebar = nullptr;
    HMODULE spellingModule = nullptr;
    CDialog* keyboardChart = nullptr;
    CDialog* alphabetChart = nullptr;
    CDialog* aboutBox = nullptr;
    UCaptionButtons captionButtons;
    CMessageBox messageBox;
    TBBUTTON toolbarButtons[TOOLBAR_BUTTONS] = {};
    IzlarBlock recent = {};
    // Set once Create has read "Izlar": before that `recent` is not the user's list.
    bool recentRead = false;
};

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SplashDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
