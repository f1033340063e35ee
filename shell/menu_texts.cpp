// The menu texts of the UI language, the menu help line and the tooltips.
#include "editor/model/text_window.h"
#include "editor/view/command_ids.h"
#include "shell/main_window.h"
#include "textcore/ui_text_table.h"

namespace {

// Pairs a command id with the UI text key looked up for it. MENU_TEXT_KEYS uses it for item
// captions and HELP_KEYS for the status-line help.
struct KeyedCommand {
    UINT id;
    const wchar_t* key;
};

// Items that take their text from the UI text, by command; the last fifteen
// are not in the frame's menu but get their text wherever they appear.
constexpr KeyedCommand MENU_TEXT_KEYS[] = {
    {IDM_HOJJET_YENGI, L"HOJJET_YENGI"},
    {IDM_HOJJET_ECHISH, L"HOJJET_ECHISH"},
    {IDM_HOJJET_SAQLASH, L"HOJJET_SAQLASH"},
    {IDM_HOJJET_BSAQLASH, L"HOJJET_BSAQLASH"},
    {IDM_HOJJET_HTML, L"HOJJET_HTML"},
    {IDM_HOJJET_BESISH, L"HOJJET_BESISH"},
    {IDM_HOJJET_QEKINISH, L"HOJJET_QEKINISH"},
    {IDM_TEHRIR_YENIWELISH, L"TEHRIR_YENIWELISH"},
    {IDM_TEHRIR_QILISH, L"TEHRIR_QILISH"},
    {IDM_TEHRIR_KOCHURUSH, L"TEHRIR_KOCHURUSH"},
    {IDM_TEHRIR_CHAPLASH, L"TEHRIR_CHAPLASH"},
    {IDM_TEHRIR_KESISH, L"TEHRIR_KESISH"},
    {IDM_TEHRIR_OCHURUSH, L"TEHRIR_OCHURUSH"},
    {IDM_TEHRIR_IZDESH, L"TEHRIR_IZDESH"},
    {IDM_TEHRIR_IZDESH_DAWAMLASHTURUSH, L"TEHRIR_IZDESH_DAWAMLASHTURUSH"},
    {IDM_TEHRIR_HEM_TAL, L"TEHRIR_HEM_TAL"},
    {IDM_TEHRIR_HOJJETBESHI, L"TEHRIR_HOJJETBESHI"},
    {IDM_TEHRIR_HOJJETAHIRI, L"TEHRIR_HOJJETAHIRI"},
    {IDM_TEHRIR_KOCHURUSH_ALL, L"TEHRIR_KOCHURUSH_ALL"},
    {IDM_BASHQA_IMLA, L"BASHQA_IMLA"},
    {IDM_BASHQA_TIZISHABZAS, L"BASHQA_TIZISHABZAS"},
    {IDM_BASHQA_TIZISHHEMME, L"BASHQA_TIZISHHEMME"},
    {IDM_BASHQA_XETNUSXISI, L"BASHQA_XETNUSXISI"},
    {IDM_BASHQA_KONAGHAAYLAN_PRG, L"BASHQA_KONAGHAAYLAN_PRG"},
    {IDM_BASHQA_KONAGHAAYLAN_INF, L"BASHQA_KONAGHAAYLAN_INF"},
    {IDM_YARDEM_KUNUPKA, L"YARDEM_KUNUPKA"},
    {IDM_YARDEM_ELIPPE, L"YARDEM_ELIPPE"},
    {IDM_YARDEM_HEQQIDE, L"YARDEM_HEQQIDE"},
    {IDM_TEHRIR_TALNIUKY, L"TEHRIR_TALNIUKY"},
    {IDM_TEHRIR_TALNIKONA, L"TEHRIR_TALNIKONA"},
    {IDM_TEHRIR_TALNISLAWIYAN, L"TEHRIR_TALNISLAWIYAN"},
    {IDM_TEHRIR_TALSLAWIYANUEY, L"TEHRIR_TALSLAWIYANUEY"},
    {IDM_TEHRIR_TALNITURK, L"TEHRIR_TALNITURK"},
    {IDM_TEHRIR_TALTURKUEY, L"TEHRIR_TALTURKUEY"},
    {IDM_TEHRIR_TALNICHONG, L"TEHRIR_TALNICHONG"},
    {IDM_TEHRIR_TALNIKICHIK, L"TEHRIR_TALNIKICHIK"},
    {IDM_BASHQA_SOLDINONG, L"BASHQA_SOLDINONG"},
    {IDM_BASHQA_UKYGEAYLAN, L"BASHQA_UKYGEAYLAN"},
    {IDM_BASHQA_KONAGHAAYLAN_TXT, L"BASHQA_KONAGHAAYLAN_TXT"},
    {IDM_BASHQA_UYGHUR2SLAWIYAN, L"BASHQA_UYGHUR2SLAWIYAN"},
    {IDM_BASHQA_SLAWIYAN2UYGHUR, L"BASHQA_SLAWIYAN2UYGHUR"},
    {IDM_BASHQA_UYGHUR2TURK, L"BASHQA_UYGHUR2TURK"},
    {IDM_BASHQA_TURK2UYGHUR, L"BASHQA_TURK2UYGHUR"},
};

// The five menu bar captions in menu bar order. UpdateMenuTexts renames bar position i from entry
// i, so this order must follow the menu resource.
constexpr const wchar_t* MENU_BAR_KEYS[] = {L"BASH_HOJJET", L"BASH_TEHRIR", L"BASH_BASHQA", L"BASH_TIL", L"BASH_YARDEM"};

// Each language under its own name, whatever the UI language.
constexpr const wchar_t* LANGUAGE_NAMES[] = {L"ئۇيغۇرچە", L"Uyghurche", L"Уйғурчә", L"日本語",
                                             L"English",  L"简体中文",  L"Deutsch"};

// Popups have no command id, so they can only be renamed by their position, counted from 0.
// FILE_MENU, EDIT_MENU and OTHER_MENU are positions on the bar; each of the other four is a
// position inside one of those menus. The two 7s are in different menus. Moving items in the menu
// resource means changing these. recent_files.cpp keeps its own FILE_MENU and RECENT_POPUP, which
// must stay equal to these.
constexpr int FILE_MENU = 0;
constexpr int ENCODING_POPUP = 7;
constexpr int RECENT_POPUP = 9;
constexpr int EDIT_MENU = 1;
constexpr int OTHER_SYSTEMS_PASTE_POPUP = 15;
constexpr int OTHER_MENU = 2;
constexpr int ULY_TO_UEY_POPUP = 7;

// The menu help keys: "MSG_" and the command's name without "IDM_"; the
// help of 1047 has always been stored under the UKY key.
constexpr KeyedCommand HELP_KEYS[] = {
    {501, L"MSG_HOJJET_YENGI"}, {502, L"MSG_HOJJET_ECHISH"}, {503, L"MSG_HOJJET_SAQLASH"},
    {504, L"MSG_HOJJET_BSAQLASH"}, {505, L"MSG_HOJJET_HTML"}, {506, L"MSG_HOJJET_BESISH"},
    {508, L"MSG_HOJJET_QEKINISH"}, {509, L"MSG_HOJJET_BOQUSH_BOGHDA"}, {526, L"MSG_HOJJET_BOQUSH_WEIFANGDOS"},
    {527, L"MSG_HOJJET_BOQUSH_WEIFANGWIN"}, {530, L"MSG_TEHRIR_HEM_TAL"}, {531, L"MSG_TEHRIR_KOCHURUSH"},
    {532, L"MSG_TEHRIR_CHAPLASH"}, {533, L"MSG_TEHRIR_KESISH"}, {534, L"MSG_TEHRIR_OCHURUSH"},
    {535, L"MSG_TEHRIR_HOJJETBESHI"}, {536, L"MSG_TEHRIR_HOJJETAHIRI"}, {537, L"MSG_TEHRIR_TALNIUKY"},
    {538, L"MSG_TEHRIR_TALNIKONA"}, {539, L"MSG_TEHRIR_TALNICHONG"}, {540, L"MSG_TEHRIR_TALNIKICHIK"},
    {541, L"MSG_TEHRIR_IZDESH"}, {542, L"MSG_TEHRIR_IZDESH_DAWAMLASHTURUSH"},
    {543, L"MSG_TEHRIR_BCHAPLASH_UYGHURSOFT"}, {544, L"MSG_TEHRIR_BCHAPLASH_UIGHUR_NOTEPAD"},
    {545, L"MSG_TEHRIR_BCHAPLASH_ILIKYURT"}, {546, L"MSG_TEHRIR_BCHAPLASH_DULDUL"},
    {547, L"MSG_TEHRIR_KOCHURUSH_ALL"}, {550, L"MSG_TEHRIR_TALNISLAWIYAN"}, {551, L"MSG_TEHRIR_TALSLAWIYANUEY"},
    {552, L"MSG_TEHRIR_TALNITURK"}, {553, L"MSG_TEHRIR_TALTURKUEY"}, {561, L"MSG_BASHQA_KUNUPKA_KONA"},
    {562, L"MSG_BASHQA_KUNUPKA_UKY"}, {563, L"MSG_BASHQA_TIZISHABZAS"}, {564, L"MSG_BASHQA_TIZISHHEMME"},
    {565, L"MSG_BASHQA_XETNUSXISI"}, {566, L"MSG_BASHQA_SOLDINONG"}, {567, L"MSG_BASHQA_UKYGEAYLAN"},
    {569, L"MSG_BASHQA_KONAGHAAYLAN_TXT"}, {570, L"MSG_BASHQA_KONAGHAAYLAN_PRG"},
    {571, L"MSG_BASHQA_KONAGHAAYLAN_INF"}, {572, L"MSG_BASHQA_IMLA"}, {580, L"MSG_YARDEM_KUNUPKA"},
    {581, L"MSG_YARDEM_ELIPPE"}, {582, L"MSG_YARDEM_HEQQIDE"}, {705, L"MSG_TEHRIR_YENIWELISH"},
    {706, L"MSG_TEHRIR_QILISH"}, {711, L"MSG_BASHQA_UYGHUR2SLAWIYAN"}, {712, L"MSG_BASHQA_SLAWIYAN2UYGHUR"},
    {713, L"MSG_BASHQA_UYGHUR2TURK"}, {714, L"MSG_BASHQA_TURK2UYGHUR"}, {1047, L"MSG_USERLG_UKY"},
    {1049, L"MSG_USERLG_JAPANESE"}, {1050, L"MSG_USERLG_ENGLISH"}, {1051, L"MSG_USERLG_CHINESE"},
};

// Toolbar commands whose tip is their menu help.
constexpr UINT TIPS_FROM_HELP[] = {501, 502, 503, 506, 531, 532, 533, 541, 542, 564, 572, 705, 706};

// A toolbar command whose tip depends on the editor: it shows key when nothing is selected and
// selectionKey when text is selected.
struct ScriptTip {
    UINT id;
    const wchar_t* key;
    const wchar_t* selectionKey;
};
constexpr ScriptTip SCRIPT_TIPS[] = {
    {IDM_BASHQA_UEY, L"MSG_BASHQA_UEY", L"MSG_BASHQA_UEY_SEL"},
    {IDM_BASHQA_ULY, L"MSG_BASHQA_ULY", L"MSG_BASHQA_ULY_SEL"},
    {IDM_BASHQA_USY, L"MSG_BASHQA_USY", L"MSG_BASHQA_USY_SEL"},
    {IDM_BASHQA_OTY, L"MSG_BASHQA_OTY", L"MSG_BASHQA_OTY_SEL"},
    {IDM_BASHQA_UMY, L"MSG_BASHQA_UMY", L"MSG_BASHQA_UMY_SEL"},
};

// Linear search of HELP_KEYS that returns nullptr for an id with no help. Every id in
// TIPS_FROM_HELP appears in HELP_KEYS, so the tooltip path always gets a key back.
const wchar_t* HelpKeyOf(UINT id)
{
    for (const KeyedCommand& k : HELP_KEYS)
        if (k.id == id) return k.key;
    return nullptr;
}

// Renames the item at `position`, with TRUE meaning by position. Only the string is changed
// (MIIM_STRING), so the item keeps its submenu.
void SetPopupText(HMENU menu, int position, const wchar_t* text)
{
    MENUITEMINFOW item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STRING;
    // The struct field is non-const; when setting a string, the menu only reads it.
    item.dwTypeData = const_cast<wchar_t*>(text);
    SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item);
}

}  // namespace

// The bar captions are set first, then command items by id, then the language names, then the four
// nested popups by position. After that the current language is checked, the editor's own popup
// texts are set, and the bar is redrawn.
void CMainWindow::UpdateMenuTexts()
{
    const HMENU menu = GetMenu(frameWindow);
    // A frame without a menu has nothing to rename.
    if (!menu) return;
    for (int i = 0; i < 5; ++i) SetPopupText(menu, i, GetUiText(MENU_BAR_KEYS[i]));
    // ModifyMenuW with MF_BYCOMMAND also searches submenus, so items nested in popups are reached.
    // Ids that are not in this menu make the call fail and are passed over.
    for (const KeyedCommand& k : MENU_TEXT_KEYS) ModifyMenuW(menu, k.id, MF_BYCOMMAND | MF_STRING, k.id, GetUiText(k.key));
    // The seven language items take consecutive ids from IDM_USERLG_UEY, in LANGUAGE_NAMES order.
    // Each one shows its own name whatever the UI language.
    for (UINT i = 0; i < 7; ++i)
        ModifyMenuW(menu, IDM_USERLG_UEY + i, MF_BYCOMMAND | MF_STRING, IDM_USERLG_UEY + i, LANGUAGE_NAMES[i]);
    const HMENU fileMenu = GetSubMenu(menu, FILE_MENU);
    SetPopupText(fileMenu, ENCODING_POPUP, GetUiText(L"HOJJET_BOQUSH"));
    SetPopupText(fileMenu, RECENT_POPUP, GetUiText(L"HOJJET_IZLAR"));
    SetPopupText(GetSubMenu(menu, EDIT_MENU), OTHER_SYSTEMS_PASTE_POPUP, GetUiText(L"TEHRIR_BCHAPLASH"));
    SetPopupText(GetSubMenu(menu, OTHER_MENU), ULY_TO_UEY_POPUP, GetUiText(L"BASHQA_KONAGHAAYLAN"));
    // The ModifyMenuW calls above pass no MF_CHECKED, so any earlier mark is gone; only the
    // current language is checked again. For example, language 4 checks IDM_USERLG_UEY + 4,
    // "English". A language outside 0 to 6 leaves no item checked.
    const int language = editor->GetUiLanguage();
    if (language >= 0 && language <= 6) CheckMenuItem(menu, IDM_USERLG_UEY + language, MF_BYCOMMAND | MF_CHECKED);
    editor->SetPopupMenuTexts();
    // Changes to the menu bar itself are not drawn until the bar is redrawn.
    DrawMenuBar(frameWindow);
}

// Shows the help of the highlighted command in status part 0. For example, 504 shows the text of
// MSG_HOJJET_BSAQLASH, while 507, which has no key, shows ABOUT_LINE.
void CMainWindow::ShowMenuHelp(unsigned id)
{
    const wchar_t* key = HelpKeyOf(id);
    SetStatusText(0, key ? GetUiText(key) : ABOUT_LINE);
}

void CMainWindow::OnToolTipText(WPARAM controlId, NMHDR* notice)
{
    // The status bar's own tooltips and every other notice code are left alone.
    if (controlId == STATUS_BAR_ID || !notice || notice->code != TTN_GETDISPINFOW) return;
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(notice);
    info->hinst = instance;
    // For a toolbar button, idFrom is the command id of the button.
    const UINT id = static_cast<UINT>(notice->idFrom);
    // The checks run in order: commands whose tip is their menu help, then the right-to-left
    // command's fixed key, then the script tips. An id in none of these leaves lpszText as the
    // toolbar gave it.
    for (UINT tipped : TIPS_FROM_HELP) {
        if (tipped == id) {
            info->lpszText = const_cast<wchar_t*>(GetUiText(HelpKeyOf(id)));
            return;
        }
    }
    if (id == IDM_BASHQA_SOLDINONG) {
        info->lpszText = const_cast<wchar_t*>(GetUiText(L"MSG_BASHQA_RTL"));
        return;
    }
    for (const ScriptTip& tip : SCRIPT_TIPS) {
        if (tip.id == id) {
            // The tip is chosen each time it is asked for, so it follows the current selection.
            // For example, with text selected, IDM_BASHQA_ULY shows MSG_BASHQA_ULY_SEL.
            info->lpszText = const_cast<wchar_t*>(GetUiText(editor->HasSelection() ? tip.selectionKey : tip.key));
            return;
        }
    }
}
