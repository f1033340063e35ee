/*
 * Runs the system open or save dialog with an extra strip of controls and reports what the user
 * chose. Setup fills the proposed name, the filter, the starting options and code page, and
 * publishes the object in currentFileOpen. Run then builds the OPENFILENAMEW with the strip's
 * template and the hook and blocks in the system call. The hook finds the object through that
 * global, fills the strip on WM_INITDIALOG and writes each change of list or check box into
 * codePage, bomOption and basicCodeOption, which the caller reads through the getters once Run
 * returns, so Setup must come before Run.
 */
#include "shell/file_open.h"

#include <commctrl.h>
#include <dlgs.h>

#include <cwchar>
#include <new>

#include "editor/dialogs/center_window.h"
#include "textcore/legacy_codes.h"
#include "textcore/ui_text_table.h"

namespace {

// Identifiers of the controls in the IDD_FILE_OPEN_EXTRA template.
constexpr int LABEL_ENCODING = 2002;
constexpr int LIST_ENCODING = 2003;
constexpr int CHECK_BOM = 2004;
constexpr int CHECK_BASIC_CODE = 2005;

// A list entry: the text shown and the code page handed to the caller when it is chosen.
struct EncodingEntry {
    const wchar_t* text;
    int identifier;
};

// The names are the program's own and are not translated.
constexpr EncodingEntry OPEN_ENCODINGS[] = {
    {L"System", 0},
    {L"Bogha,Fangzheng hojjiti", CP_BOGHDA},
    {L"Weifang DOS hojjiti", CP_WEIFANG_DOS},
    {L"Weifang Windows hojjiti", CP_WEIFANG_WIN},
    {L"Unicode(UTF-16LE)", 1200},
    {L"Unicode(UTF-16BE)", 1201},
    {L"Unicode(UTF-8)", 65001},
    {L"Unicode(UTF-7)", 65000},
    {L"Latin I(ISO-8859-1/CP1252)", 1252},
    {L"Central/Eastern European(CP1250)", 1250},
    {L"Japanese(Shift JIS/CP932)", 932},
    {L"Japanese(EUC)", 51932},
    {L"Simplified Chinese(GB2312/CP936)", 936},
    {L"Traditional Chinese(CP950)", 950},
    {L"Cyrillic(CP1251)", 1251},
    {L"Greek(CP1253)", 1253},
    {L"Turkish(CP1254)", 1254},
    {L"Hebrew(CP1255)", 1255},
    {L"Arabic(CP1256)", 1256},
    {L"Baltic(CP1257)", 1257},
};
constexpr int OPEN_ENCODING_COUNT = sizeof OPEN_ENCODINGS / sizeof OPEN_ENCODINGS[0];
static_assert(OPEN_ENCODING_COUNT == 20, "the open dialog lists twenty encodings");

// Order matters: OnEncodingChange maps index 0 to 65001 and any other index to 1200.
constexpr EncodingEntry SAVE_ENCODINGS[] = {
    {L"Unicode(UTF-8)", 65001},
    {L"Unicode(UTF-16LE)", 1200},
};

// Set by Setup; the hook reaches the object only through this.
UFileOpen* currentFileOpen = nullptr;

// Wine's file dialog crashes the process on a typed name of some 300
// characters, and no longer name fits `fileName`: the name box takes no more
// than a path holds. The box is a ComboBoxEx in Wine, an edit elsewhere.
void LimitNameBox(HWND fileDialog)
{
    // MAX_PATH less one, leaving room for the terminating NUL.
    constexpr WPARAM PATH_CHARACTERS = MAX_PATH - 1;
    if (const HWND box = GetDlgItem(fileDialog, cmb13)) {
        SendMessageW(box, CB_LIMITTEXT, PATH_CHARACTERS, 0);
        // A ComboBoxEx edits through an inner edit control, which gets the same limit.
        if (const HWND edit = reinterpret_cast<HWND>(SendMessageW(box, CBEM_GETEDITCONTROL, 0, 0)))
            SendMessageW(edit, EM_LIMITTEXT, PATH_CHARACTERS, 0);
    }
    if (const HWND edit = GetDlgItem(fileDialog, edt1)) SendMessageW(edit, EM_LIMITTEXT, PATH_CHARACTERS, 0);
}

}  // namespace

void UFileOpen::Setup(int openFlag, const wchar_t* initialName, const wchar_t* filterText, int basicCode, int bom)
{
    isOpen = openFlag;
    fileName[0] = 0;
    // A null name, or one too long for the buffer, leaves the name empty.
    if (initialName && wcslen(initialName) < MAX_PATH) wcscpy(fileName, initialName);
    // The system reads the filter up to a double NUL: every '|' becomes a NUL,
    // and two more close it even when the text lacks its final '|'.
    delete[] filter;
    const size_t length = filterText ? wcslen(filterText) : 0;
    // If the allocation fails, `filter` stays null and Run passes no filter.
    filter = new (std::nothrow) wchar_t[length + 2];
    if (filter) {
        // "Text|*.txt|" (11 characters) becomes "Text", NUL, "*.txt", NUL, followed by the two
        // closing NULs.
        for (size_t i = 0; i < length; ++i) filter[i] = filterText[i] == L'|' ? L'\0' : filterText[i];
        filter[length] = filter[length + 1] = 0;
    }
    currentFileOpen = this;
    basicCodeOption = basicCode;
    bomOption = bom;
    // Matches the first entry of each list, which OnInitDialog selects: "System" (0) when opening,
    // UTF-8 when saving.
    codePage = isOpen ? 0 : 65001;
}

int UFileOpen::Run(HINSTANCE instance, HWND owner, int hideEncodingFlag)
{
    // Stored for OnInitDialog, which runs during the system call below.
    hideEncoding = hideEncodingFlag;
    hInstance = instance;
    ofn = {};
    // The structure size without the members added later, FlagsEx and the reserved fields.
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    ofn.hwndOwner = owner;
    ofn.hInstance = instance;
    ofn.lpstrFilter = filter;
    // With no custom filter, index 0 selects the first filter pair.
    ofn.nFilterIndex = 0;
    ofn.nMaxCustFilter = 256;
    // The buffer both proposes the name and receives the chosen full path, at most MAX_PATH
    // characters with its NUL.
    ofn.lpstrFile = fileName;
    ofn.nMaxFile = MAX_PATH;
    // OFN_ENABLETEMPLATE with hInstance and lpTemplateName adds the strip; OFN_ENABLEHOOK sends
    // its messages to UFileOpenHookProc.
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_HIDEREADONLY |
                OFN_OVERWRITEPROMPT;
    ofn.lpTemplateName = MAKEINTRESOURCEW(IDD_FILE_OPEN_EXTRA);
    ofn.lpfnHook = UFileOpenHookProc;
    // Both calls return nonzero when the user chose a file, and zero on cancel or error.
    if (isOpen) {
        ofn.lpstrTitle = GetUiText(L"MSG_TITLEOPEN");
        return GetOpenFileNameW(&ofn);
    }
    ofn.lpstrTitle = GetUiText(L"MSG_TITLESAVE");
    return GetSaveFileNameW(&ofn);
}

UINT_PTR CALLBACK UFileOpen::UFileOpenHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    UFileOpen* self = currentFileOpen;
    if (!self) return FALSE;
    if (message == WM_INITDIALOG) {
        self->OnInitDialog(dialog);
        return FALSE;
    }
    if (message != WM_COMMAND) return FALSE;
    const int control = LOWORD(wParam);
    const int notification = HIWORD(wParam);
    // TRUE marks these control notifications as handled; every other message returns FALSE and is
    // left to the default processing.
    if (control == LIST_ENCODING && notification == CBN_SELCHANGE) {
        self->OnEncodingChange();
        return TRUE;
    }
    if (control == CHECK_BOM && notification == BN_CLICKED) {
        self->ReadBomCheck();
        return TRUE;
    }
    if (control == CHECK_BASIC_CODE && notification == BN_CLICKED) {
        self->ReadBasicCodeCheck();
        return TRUE;
    }
    return FALSE;
}

void UFileOpen::OnInitDialog(HWND dialog)
{
    // `dialog` is the strip, a child of the system dialog; its controls are kept for the reads
    // made on later notifications.
    bomCheck = GetDlgItem(dialog, CHECK_BOM);
    basicCodeCheck = GetDlgItem(dialog, CHECK_BASIC_CODE);
    encodingCombo = GetDlgItem(dialog, LIST_ENCODING);
    const auto addEntries = [&](const EncodingEntry* entries, int count) {
        for (int i = 0; i < count; ++i)
            SendMessageW(encodingCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entries[i].text));
    };
    // The two check boxes bear only on saving and are hidden when opening.
    if (isOpen) {
        ShowWindow(bomCheck, SW_HIDE);
        ShowWindow(basicCodeCheck, SW_HIDE);
        addEntries(OPEN_ENCODINGS, OPEN_ENCODING_COUNT);
    } else {
        // 2 is the number of SAVE_ENCODINGS entries.
        addEntries(SAVE_ENCODINGS, 2);
        // The byte-order-mark box starts checked only when Setup was given 1.
        SendMessageW(bomCheck, BM_SETCHECK, bomOption == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
        SendMessageW(basicCodeCheck, BM_SETCHECK, BST_CHECKED, 0);
    }
    // Selecting the first entry matches the code page Setup chose.
    SendMessageW(encodingCombo, CB_SETCURSEL, 0, 0);
    // With 1 the list and its label are hidden, and the code page keeps Setup's value because no
    // selection change can arrive.
    if (hideEncoding == 1) {
        ShowWindow(encodingCombo, SW_HIDE);
        ShowWindow(GetDlgItem(dialog, LABEL_ENCODING), SW_HIDE);
    }
    SetLabels(dialog);
    // The name box and the centring belong to the system dialog, which is the strip's parent.
    LimitNameBox(GetParent(dialog));
    CenterWindow(GetParent(dialog));
}

void UFileOpen::SetLabels(HWND dialog)
{
    SetDlgItemTextW(dialog, LABEL_ENCODING, GetUiText(L"MSG_UFILEOPEN_CODELBL"));
    SetDlgItemTextW(dialog, CHECK_BOM, GetUiText(L"MSG_UFILEOPEN_BELGISI"));
    SetDlgItemTextW(dialog, CHECK_BASIC_CODE, GetUiText(L"MSG_UFILEOPEN_ASASIRAYON"));
}

namespace {

// An indeterminate state leaves the option as it was.
void ReadCheck(HWND box, int32_t* option)
{
    const LRESULT state = SendMessageW(box, BM_GETCHECK, 0, 0);
    // BST_INDETERMINATE matches neither test.
    if (state == BST_CHECKED) *option = 1;
    if (state == BST_UNCHECKED) *option = 0;
}

}  // namespace

void UFileOpen::ReadBomCheck() { ReadCheck(bomCheck, &bomOption); }

void UFileOpen::ReadBasicCodeCheck() { ReadCheck(basicCodeCheck, &basicCodeOption); }

void UFileOpen::OnEncodingChange()
{
    // CB_ERR (-1) with no selection fails the range test and keeps the code page; index 6, for
    // example, gives 65001.
    const LRESULT index = SendMessageW(encodingCombo, CB_GETCURSEL, 0, 0);
    if (isOpen) {
        if (index >= 0 && index < OPEN_ENCODING_COUNT) codePage = OPEN_ENCODINGS[index].identifier;
        return;
    }
    // Any index but 0, CB_ERR included, gives UTF-16LE.
    codePage = index == 0 ? 65001 : 1200;
}
