// Start-up, the splash, the message loop and shut-down of the frame.
#include "shell/main_window.h"


#include "editor/dialogs/center_window.h"
#include "editor/model/text_window.h"
#include "editor/services/spelling_library.h"
#include "editor/settings/registry_operation.h"
#include "editor/view/command_ids.h"
#include "editor/view/editor_protocol.h"
#include "editor/view/gdi_guards.h"
#include "shell/command_tail.h"
#include "textcore/ui_text_table.h"

const wchar_t ABOUT_LINE[] = L"Velmora 1.0(2026/12/16)";
uint8_t SPLASH_FLAG = 0;

namespace {

constexpr int FRAME_WIDTH = 1024;
constexpr int FRAME_HEIGHT = 720;
constexpr int LARGE_ICON_ID = 129;
constexpr int SMALL_ICON_ID = 128;
constexpr DWORD SPLASH_MILLISECONDS = 3000;

bool IsTail(const wchar_t* tail, const wchar_t* word)
{
    return lstrcmpW(tail, word) == 0;
}

void ShowStartupError(const wchar_t* text)
{
    MessageBoxW(nullptr, text, L"Error", MB_ICONINFORMATION);
}

// Carries out a shortcut key; false when the message is no shortcut.
// A key taken here is never dispatched, so the default window procedure does
// not hear of it. Wine's judges from the key-downs it hears whether Alt was
// pressed alone: after Alt+O with Alt let go before the O, it took the Alt
// key-up for a lone Alt and put the frame in menu mode, and the letters typed
// next went to the menu. So it hears of a taken Alt key as well; a lone Alt,
// F10 and the menu bar's own letters open the menu as before.
bool CarryOutShortcut(HACCEL accelerators, MSG& msg)
{
    if (!TranslateAcceleratorW(msg.hwnd, accelerators, &msg)) return false;
    if (msg.message == WM_SYSKEYDOWN && IsWindow(msg.hwnd))
        DefWindowProcW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    return true;
}

}  // namespace

CMainWindow::CMainWindow()
{
    SpellingApi = SpellingEntryPoints{};
    SPLASH_FLAG = 1;
}

CMainWindow::~CMainWindow()
{
    delete[] uiText;
    uiText = nullptr;
    uiTextTable = UiTextTable{};
    if (statusBar) DestroyWindow(statusBar);
    if (toolbar) DestroyWindow(toolbar);
    if (spellingModule) {
        FreeLibrary(spellingModule);
        SpellingApi = SpellingEntryPoints{};
    }
    // A frame that failed before reading the list would write an empty one over it.
    if (recentRead) {
        CRegistryOperation registry;
        registry.WriteIzlar(&recent);
    }
}

int CMainWindow::Create(HINSTANCE moduleInstance)
{
    instance = moduleInstance;

    WNDCLASSEXW frameClass = {};
    frameClass.cbSize = sizeof frameClass;
    frameClass.style = CS_DBLCLKS;
    frameClass.lpfnWndProc = MainWindowProc;
    frameClass.hInstance = instance;
    frameClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(LARGE_ICON_ID));
    frameClass.hIconSm = LoadIconW(instance, MAKEINTRESOURCEW(SMALL_ICON_ID));
    frameClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    frameClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    frameClass.lpszMenuName = FRAME_MENU;
    frameClass.lpszClassName = FRAME_CLASS;
    // A second frame in the same process (tests make several) finds the class there already.
    if (!RegisterClassExW(&frameClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        ShowStartupError(L"Can not register Velmora class");
        return 0;
    }

    frameWindow = CreateWindowExW(WS_EX_ACCEPTFILES, FRAME_CLASS, L"Velmora", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, FRAME_WIDTH, FRAME_HEIGHT, nullptr, nullptr, instance, nullptr);
    if (!frameWindow) {
        ShowStartupError(L"Can not create Main Window");
        return 0;
    }
    DragAcceptFiles(frameWindow, TRUE);

    editor = new CUTextWindow(instance, frameWindow);
    editorWindow = editor->Create();
    if (!editorWindow) return 0;

    CRegistryOperation registry;
    registry.ReadIzlar(&recent);
    recentRead = true;

    const int index = editor->GetUiLanguage();
    static constexpr int LANGUAGE_OF_INDEX[] = {UILANG_UEY, UILANG_ULY, UILANG_USY,    UILANG_JAPANESE,
                                                UILANG_ENGLISH, UILANG_CHINESE, UILANG_GERMAN};
    LoadUiText(index >= 0 && index <= 6 ? LANGUAGE_OF_INDEX[index] : UILANG_ULY);

    SetWindowLongPtrW(frameWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES | ICC_COOL_CLASSES};
    InitCommonControlsEx(&controls);
    statusBar = CreateStatusWindowW(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, ABOUT_LINE, frameWindow, STATUS_BAR_ID);
    InitStatusParts();
    CreateToolbar();

    // The editor does not know this identifier; it only refreshes caret and status.
    SendMessageW(editorWindow, WM_EDITOR_COMMAND, IDM_BASHQA_KUNUPKA_KONA, 0);
    UpdateTitle();
    UpdateCommandStates();
    // Other programs change the clipboard while no key is pressed here.
    AddClipboardFormatListener(frameWindow);

    if (!spellingModule) spellingModule = LoadSpellingLibrary();
    if (SpellingApi.USetUILang) SpellingApi.USetUILang(index);
    ApplyLayoutDirection(index);
    captionButtons.Attach(instance, frameWindow, editor->GetKeyboardMode(), index);

    // The frame was sized before its children existed.
    RECT client = {};
    GetClientRect(frameWindow, &client);
    OnSize(SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    return 1;
}

void CMainWindow::Show(int showCommand)
{
    if (uiTextTable.count > 0) UpdateMenuTexts();
    ShowWindow(frameWindow, showCommand);
    UpdateWindow(frameWindow);
    if (SPLASH_FLAG) {
        editor->SwapWaitCursor();
        DialogBoxParamW(instance, MAKEINTRESOURCEW(SPLASH_ID), frameWindow, SplashDialogProc, 0);
        editor->SwapWaitCursor();
    }
}

int CMainWindow::Run(const wchar_t* tail)
{
    if (tail && IsTail(tail, L"-clipboard")) {
        PostMessageW(editorWindow, WM_EDITOR_COMMAND, IDM_TEHRIR_CHAPLASH, 0);
        RebuildRecentMenu();
    } else if (!tail || NamesNoFile(tail) || IsTail(tail, L"-new")) {
        RebuildRecentMenu();
    } else {
        OpenDocument(tail, 0, 0);
    }

    const HACCEL accelerators = LoadAcceleratorsW(instance, FRAME_ACCELERATORS);
    MSG msg = {};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // The program's keys belong to its own window: in another top-level
        // window, such as the spelling library's suggestion window, Ctrl+V
        // and the rest reach the focused control as they are.
        const bool ours = msg.hwnd && GetAncestor(msg.hwnd, GA_ROOT) == frameWindow;
        if (!ours || !CarryOutShortcut(accelerators, msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    delete editor;
    editor = nullptr;
    return static_cast<int>(msg.wParam);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* frame = reinterpret_cast<CMainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!frame) return DefWindowProcW(window, message, wParam, lParam);
    return frame->WindowProc(window, message, wParam, lParam);
}

INT_PTR CALLBACK SplashDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    // Only one splash is ever open; it lives for one modal loop.
    static HBITMAP bitmap = nullptr;
    switch (message) {
    case WM_INITDIALOG: {
        const auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(GetParent(dialog), GWLP_HINSTANCE));
        bitmap = LoadBitmapW(module, MAKEINTRESOURCEW(ALPHABET_BITMAP_ID));
        BITMAP info = {};
        if (bitmap) GetObjectW(bitmap, sizeof info, &info);
        CenterWindowWithSize(dialog, info.bmWidth, info.bmHeight);
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
        return FALSE;
    }
    case WM_PAINT: {
        {
            PaintDC dc(dialog);
            SetMapMode(dc, MM_TEXT);
            RECT client = {};
            GetClientRect(dialog, &client);
            MemoryDC memory(dc);
            SelectedObject selected(memory, bitmap);
            BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        }
        Sleep(SPLASH_MILLISECONDS);
        if (bitmap) {
            DeleteObject(bitmap);
            bitmap = nullptr;
        }
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    default: return FALSE;
    }
}
