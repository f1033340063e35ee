// Construction and destruction of the editor object.
#include <new>

#include "editor/model/text_window.h"
#include "editor/settings/config_defaults.h"
#include "editor/settings/registry_operation.h"
#include "editor/view/editor_window_class.h"
#include "editor/view/keyboard_table.h"
#include "textcore/shaping_table.h"

namespace {

// Allocates the text array without touching its pages. When the full reserve
// cannot be had, smaller arrays are tried so the editor still starts.
TextBuffer AllocateTextBuffer()
{
    for (uint32_t capacity = BUFFER_RESERVE; capacity >= 0x10000; capacity /= 4) {
        wchar_t* text = new (std::nothrow) wchar_t[capacity];
        if (text) {
            text[0] = 0;
            return TextBuffer{capacity, text};
        }
    }
    static wchar_t emergency[1];
    emergency[0] = 0;
    return TextBuffer{1, emergency};
}

// Whatever a stored record holds for these, the editor always starts with them.
void ApplyForcedFields(ConfigBlock& config)
{
    config.wrapToWindow = 0;
    config.latinColour = RGB(0, 110, 0);
    config.backColour = RGB(255, 255, 255);
}

}  // namespace

CUTextWindow::CUTextWindow(HINSTANCE instance, HWND parentWindow)
    : instance(instance), parentWindow(parentWindow), buffer(AllocateTextBuffer())
{
    RegisterEditorClass(instance);

    undoHistory = new UndoHistory;
    topLinePtr = nullptr;

    BuildShapingTable();
    BuildKeyboardTable();

    waitCursor = LoadCursorW(nullptr, IDC_WAIT);
    if (HMENU menu = LoadMenuW(instance, EDITOR_POPUP_MENU)) {
        popupMenu = GetSubMenu(menu, 0);
        // The submenu lives as long as its menu bar: detach it so the bar can go now.
        if (popupMenu && RemoveMenu(menu, 0, MF_BYPOSITION)) {
            DestroyMenu(menu);
        } else {
            popupMenu = nullptr;
            DestroyMenu(menu);
        }
    }
    saveCodePage = 65001;
    basicCodeOnly = 1;
    writeBom = 0;

    CRegistryOperation registry;
    if (!registry.ReadConfig(&config)) SetConfigDefaults(&config);
    ApplyForcedFields(config);
    findRequest.findText[0] = 0;
    findRequest.replaceText[0] = 0;
    findRequest.matchMode = MATCH_ANYWHERE;
    findRequest.action = FIND_ACTION_NONE;
    matchCount = 0;
}

CUTextWindow::~CUTextWindow()
{
    if (popupMenu) DestroyMenu(popupMenu);
    if (uyghurFont) DeleteObject(uyghurFont);
    if (latinFont) DeleteObject(latinFont);
    if (backBrush) DeleteObject(backBrush);
    if (selBrush) DeleteObject(selBrush);
    delete undoHistory;  // its destructor deletes every record and its strings
    undoHistory = nullptr;
    CRegistryOperation registry;
    registry.WriteConfig(&config);
    if (buffer.capacity > 1) delete[] buffer.text;
}
