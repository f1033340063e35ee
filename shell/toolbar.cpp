// The rebar and its 27-button toolbar.
#include "editor/view/command_ids.h"
#include "shell/main_window.h"

namespace {

// The 19 distinct entries; entry 17 is the separator.
constexpr int SEPARATOR_ENTRY = 17;
// Indexed by entry number, so an entry's command is ENTRY_COMMANDS[entry]; the 0 at entry 17 is
// the separator's slot, which Entry never reads.
constexpr UINT ENTRY_COMMANDS[TOOLBAR_ENTRIES] = {
    IDM_HOJJET_YENGI,      IDM_HOJJET_ECHISH,     IDM_HOJJET_SAQLASH, IDM_HOJJET_BESISH,
    IDM_TEHRIR_KESISH,     IDM_TEHRIR_KOCHURUSH,  IDM_TEHRIR_CHAPLASH, IDM_TEHRIR_YENIWELISH,
    IDM_TEHRIR_QILISH,     IDM_TEHRIR_IZDESH,     IDM_TEHRIR_IZDESH_DAWAMLASHTURUSH, IDM_BASHQA_IMLA,
    IDM_BASHQA_UEY,        IDM_BASHQA_ULY,        IDM_BASHQA_USY,     IDM_BASHQA_UMY,
    IDM_BASHQA_SOLDINONG,  0,                     IDM_BASHQA_TIZISHHEMME,
};

// The buttons left to right, by entry.
constexpr int BUTTON_ENTRIES[TOOLBAR_BUTTONS] = {
    0, 1, 2, SEPARATOR_ENTRY, 3, SEPARATOR_ENTRY, 4, 5, 6, SEPARATOR_ENTRY, 7, 8, SEPARATOR_ENTRY, 9,
    10, SEPARATOR_ENTRY, 11, SEPARATOR_ENTRY, 12, 13, 14, SEPARATOR_ENTRY, 15, SEPARATOR_ENTRY, 16,
    SEPARATOR_ENTRY, 18,
};

constexpr int TOOLBAR_IMAGES = 17;  // passed as the bitmap count; the strip holds 18
// Passed to CreateToolbarEx both as the button size and as the size of each image in the bitmap
// strip, so the strip is cut into 33-by-18 pixel pieces.
constexpr int BUTTON_WIDTH = 33;
constexpr int BUTTON_HEIGHT = 18;
// Becomes the band's minimum child height, keeping the rebar band at least 24 pixels tall.
constexpr int BAND_HEIGHT = 24;
constexpr UINT BAND_ID = 127;

// Builds one TBBUTTON from an entry number. A separator gets only its style and state. A button
// gets an image index and the command from ENTRY_COMMANDS.
TBBUTTON Entry(int entry)
{
    TBBUTTON b = {};
    if (entry == SEPARATOR_ENTRY) {
        b.fsStyle = TBSTYLE_SEP;
    } else {
        // The separator entry has no image, so entries 0 to 16 use the image of the same number
        // and entry 18 uses image 17.
        b.iBitmap = entry == 18 ? 17 : entry;
        b.idCommand = static_cast<int>(ENTRY_COMMANDS[entry]);
        b.fsStyle = TBSTYLE_BUTTON;
    }
    // Separators are marked enabled too.
    b.fsState = TBSTATE_ENABLED;
    return b;
}

}  // namespace

// Must run once frameWindow and instance are set; OnSize later resizes the rebar to the client
// width and its own height.
void CMainWindow::CreateToolbar()
{
    rebar = CreateWindowExW(WS_EX_CLIENTEDGE, REBARCLASSNAMEW, nullptr,
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | RBS_VARHEIGHT |
                                RBS_BANDBORDERS | CCS_NODIVIDER | CCS_NOPARENTALIGN,
                            0, 0, 200, 100, frameWindow, nullptr, instance, nullptr);
    REBARINFO bar = {};
    bar.cbSize = sizeof bar;
    SendMessageW(rebar, RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&bar));

    // For example, position 3 becomes a separator and position 4 the button of entry 3.
    for (int i = 0; i < TOOLBAR_BUTTONS; ++i) toolbarButtons[i] = Entry(BUTTON_ENTRIES[i]);
    toolbar = CreateToolbarEx(frameWindow,
                              WS_CHILD | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NOPARENTALIGN |
                                  CCS_NORESIZE,
                              TOOLBAR_ID, TOOLBAR_IMAGES, instance, TOOLBAR_BITMAP_ID, toolbarButtons,
                              TOOLBAR_BUTTONS, BUTTON_WIDTH, BUTTON_HEIGHT, BUTTON_WIDTH, BUTTON_HEIGHT,
                              sizeof(TBBUTTON));

    RECT toolbarRect = {};
    // The toolbar's width as created becomes the band's starting width.
    GetWindowRect(toolbar, &toolbarRect);
    REBARBANDINFOW band = {};
    band.cbSize = sizeof band;
    band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID;
    band.fStyle = RBBS_CHILDEDGE | RBBS_GRIPPERALWAYS;
    band.hwndChild = toolbar;
    // A zero minimum width lets the band shrink to nothing horizontally.
    band.cxMinChild = 0;
    band.cyMinChild = BAND_HEIGHT;
    band.cx = static_cast<UINT>(toolbarRect.right - toolbarRect.left);
    band.wID = BAND_ID;
    // A band index of -1 appends the band after any others.
    SendMessageW(rebar, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
}
