/*
 * A modal dialog that edits its own copy of the font settings and redraws a live preview after
 * every change. The constructor copies the settings and records the object in a file-wide pointer,
 * which the static dialog procedure reads on each message because nothing is passed with the
 * dialog. Initialisation fills the four lists, selects the stored values and draws. A list
 * selection change or a check-box click reads every control back into the copy and redraws.
 * DoModal returns the button that ended the dialog, and CopyOut hands the copy back.
 */
#include "editor/dialogs/set_font.h"

#include <cstdlib>
#include <cwchar>

#include "editor/dialogs/center_window.h"
#include "editor/dialogs/dialog_icon.h"
#include "editor/view/display_font.h"
#include "editor/view/gdi_guards.h"
#include "textcore/letters.h"
#include "textcore/ui_text_table.h"

namespace {

// Each control id is paired with the key whose UI text SetTexts puts on it; the bold, italic and
// two button ids come from the header.
const struct { int id; const wchar_t* key; } CONTROL_TEXTS[] = {
    {1010, L"MSG_LABFONT_UYGHUR"}, {1011, L"MSG_LABFONT_SYSTEM"}, {1012, L"MSG_LABFONT_SIZE"},
    {1013, L"MSG_LABFONT_BOSHLUQ"}, {SETFONT_BOLD, L"MSG_IDC_CHECK1"}, {SETFONT_ITALIC, L"MSG_IDC_CHECK2"},
    {1014, L"MSG_LABFONT_KORNUSH"}, {SETFONT_OK, L"MSG_SETFONT_TAMAM"}, {SETFONT_CANCEL, L"MSG_SETFONT_CANCEL"},
};

// A stored size or spacing that is absent from its list leaves that list unselected; ReadControls
// then keeps the stored value until the user picks one.
constexpr int FONT_SIZES[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 36, 40, 48, 72};
constexpr int SPACING_MIN = -10, SPACING_MAX = 10, SPACING_STEP = 2;

// The sample: a Uyghur phrase in presentation forms, then a Latin phrase
// stored backwards. Both are drawn from the right edge leftwards in storage
// order, so the Uyghur line reads right to left and the Latin one forwards.
constexpr wchar_t PREVIEW_SAMPLE[] =
    L"\uFE97\uFEEA\uFEDB\uFEE0\uFBE9\uFEE4\uFE8E\uFEDB\uFE8E\uFEE5 \uFED7\uFBD8\uFEE3\uFEE0\uFBD8\uFED7\uFEF0"
    L"\n"
    L"iqulmuQ nakamilkeT";

// Fixed, unlike the Uyghur colour, which comes from the settings.
constexpr COLORREF PREVIEW_LATIN_COLOUR = RGB(0, 255, 255);
// The first character is drawn this far from the right edge.
constexpr int PREVIEW_RIGHT_INSET = 2;

// The dialog is started with no parameter, so this is the only place the procedure can find its
// object; the constructor sets it and the destructor clears it.
USetFont* currentSetFont = nullptr;

// How every number of the size and spacing lists is shown: " %2d".
struct ListNumber {
    // Both lists are filled and searched with this one format, and _wtoi skips the leading blank,
    // so a value goes in and comes out unchanged: 8 becomes "  8" and -10 becomes " -10".
    explicit ListNumber(int value) { swprintf(text, sizeof text / sizeof text[0], L" %2d", value); }
    wchar_t text[16];
};

// Adds `text` unless the list holds it already, compared whole.
void AddUniqueString(HWND list, const wchar_t* text)
{
    if (SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)) != CB_ERR)
        return;
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

// Raster and device fonts cannot draw the preview at every size: only
// TrueType faces are offered.
int AddTrueTypeFace(const LOGFONTW* font, DWORD fontType, LPARAM list)
{
    // A face can be reported more than once (once per charset under DEFAULT_CHARSET), so the list
    // adds it only once; returning 1 keeps the enumeration going.
    if (fontType == TRUETYPE_FONTTYPE) AddUniqueString(reinterpret_cast<HWND>(list), font->lfFaceName);
    return 1;
}

void EnumFaces(HDC dc, BYTE charSet, FONTENUMPROCW proc, HWND list)
{
    // Only the charset is set; with no face named, every family of that charset is reported.
    LOGFONTW wanted = {};
    wanted.lfCharSet = charSet;
    EnumFontFamiliesExW(dc, &wanted, proc, reinterpret_cast<LPARAM>(list), 0);
}

}  // namespace

USetFont::USetFont(const ConfigBlock* config) : settings(*config) { currentSetFont = this; }

USetFont::~USetFont()
{
    DeletePreviewFonts();
    // A dialog procedure running after this must not reach a dead object.
    if (currentSetFont == this) currentSetFont = nullptr;
}

int USetFont::DoModal(HINSTANCE instance, HWND owner)
{
    hInstance = instance;
    const INT_PTR result = DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_SET_FONT), owner, DialogProc, 0);
    // Any other result, such as -1 when the dialog could not be created, becomes -1; EndDialog is
    // only called with these two ids.
    if (result == SETFONT_OK || result == SETFONT_CANCEL) return static_cast<int>(result);
    return -1;
}

void USetFont::CopyOut(ConfigBlock* config) const { *config = settings; }

INT_PTR CALLBACK USetFont::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    USetFont* self = currentSetFont;
    // Before construction or after destruction, the message gets default handling.
    if (!self) return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        self->OnInitDialog(dialog);
        return FALSE;
    case WM_PAINT:
        self->OnPaint();
        return TRUE;
    case WM_DRAWITEM:
        if (wParam == SETFONT_PREVIEW) self->DrawPreview();
        return FALSE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        // Ids 1001 to 1004 are the two face lists, the size list and the spacing list.
        const bool isList = id >= SETFONT_UYGHUR_FACE && id <= SETFONT_SPACING;
        const bool isCheck = id == SETFONT_BOLD || id == SETFONT_ITALIC;
        if ((isList && code == CBN_SELCHANGE) || (isCheck && code == BN_CLICKED)) self->ReadControls();
        // Only the two buttons end the dialog: Enter and Escape arrive as
        // IDOK and IDCANCEL, which do nothing.
        if ((id == SETFONT_OK || id == SETFONT_CANCEL) && code == BN_CLICKED) EndDialog(dialog, id);
        return FALSE;
    }
    case WM_CLOSE:
        EndDialog(dialog, SETFONT_CANCEL);
        return FALSE;
    }
    return FALSE;
}

void USetFont::OnInitDialog(HWND dialog)
{
    window = dialog;
    SetSmallDialogIcon(dialog, hInstance);
    FillSpacingList();
    {
        WindowDC dc(dialog);
        EnumUyghurFonts(dc);
        EnumSystemFonts(dc);
    }
    FillSizeList();
    SetTexts();
    // Must follow the filling, since only entries already in a list can be selected.
    SelectCurrentValues();
    SetCheck(SETFONT_BOLD, settings.bold != 0);
    SetCheck(SETFONT_ITALIC, settings.italic != 0);
    CenterWindow(dialog);
    DrawPreview();
}

void USetFont::SetTexts()
{
    SetWindowTextW(window, GetUiText(L"MSG_FONT_TITLE"));
    for (const auto& control : CONTROL_TEXTS) SetDlgItemTextW(window, control.id, GetUiText(control.key));
}

void USetFont::FillSpacingList()
{
    const HWND list = GetDlgItem(window, SETFONT_SPACING);
    for (int spacing = SPACING_MIN; spacing <= SPACING_MAX; spacing += SPACING_STEP)
        AddUniqueString(list, ListNumber(spacing).text);
}

void USetFont::FillSizeList()
{
    const HWND list = GetDlgItem(window, SETFONT_SIZE);
    for (int size : FONT_SIZES) AddUniqueString(list, ListNumber(size).text);
}

void USetFont::EnumUyghurFonts(HDC dc) { EnumFaces(dc, ARABIC_CHARSET, EnumFontProc, GetDlgItem(window, SETFONT_UYGHUR_FACE)); }

void USetFont::EnumSystemFonts(HDC dc)
{
    EnumFaces(dc, DEFAULT_CHARSET, EnumSystemFontProc, GetDlgItem(window, SETFONT_LATIN_FACE));
}

int CALLBACK USetFont::EnumFontProc(const LOGFONTW* font, const TEXTMETRICW*, DWORD fontType, LPARAM list)
{
    return AddTrueTypeFace(font, fontType, list);
}

int CALLBACK USetFont::EnumSystemFontProc(const LOGFONTW* font, const TEXTMETRICW*, DWORD fontType, LPARAM list)
{
    return AddTrueTypeFace(font, fontType, list);
}

void USetFont::SelectCurrentValues()
{
    // The stored faces may lack their terminators: each is cut to its field.
    wchar_t face[FACE_NAME_CHARS + 1] = {};
    lstrcpynW(face, settings.uyghurFace, FACE_NAME_CHARS + 1);
    SelectString(SETFONT_UYGHUR_FACE, face);
    lstrcpynW(face, settings.latinFace, FACE_NAME_CHARS + 1);
    SelectString(SETFONT_LATIN_FACE, face);
    SelectString(SETFONT_SIZE, ListNumber(static_cast<int>(settings.fontSize)).text);
    SelectString(SETFONT_SPACING, ListNumber(settings.lineSpacing).text);
}

void USetFont::ReadControls()
{
    wchar_t text[FACE_NAME_CHARS];
    // A face too long for its field is never taken: cut, it would name another font.
    if (GetSelectedText(SETFONT_UYGHUR_FACE, text, FACE_NAME_CHARS)) wcscpy(settings.uyghurFace, text);
    if (GetSelectedText(SETFONT_LATIN_FACE, text, FACE_NAME_CHARS)) wcscpy(settings.latinFace, text);
    if (GetSelectedText(SETFONT_SIZE, text, FACE_NAME_CHARS)) settings.fontSize = _wtoi(text);
    if (GetSelectedText(SETFONT_SPACING, text, FACE_NAME_CHARS)) settings.lineSpacing = _wtoi(text);
    // Stored as 0 or 1; a box in the indeterminate state counts as unchecked.
    settings.bold = static_cast<uint8_t>(GetCheck(SETFONT_BOLD));
    settings.italic = static_cast<uint8_t>(GetCheck(SETFONT_ITALIC));
    DrawPreview();
}

void USetFont::DeletePreviewFonts()
{
    if (uyghurFont) DeleteObject(uyghurFont);
    if (latinFont) DeleteObject(latinFont);
    uyghurFont = latinFont = nullptr;
}

void USetFont::CreatePreviewFonts(HDC dc)
{
    // The fonts are rebuilt on every draw, so the old pair is freed first.
    DeletePreviewFonts();
    // Both fonts are made from this one description; only the face name is changed between them.
    LOGFONTW font = DisplayLogFont(settings, GetDeviceCaps(dc, LOGPIXELSY));
    lstrcpynW(font.lfFaceName, settings.uyghurFace, LF_FACESIZE);
    uyghurFont = CreateFontIndirectW(&font);
    lstrcpynW(font.lfFaceName, settings.latinFace, LF_FACESIZE);
    latinFont = CreateFontIndirectW(&font);

    // The line height is measured with the Uyghur font and is used for the Latin line as well.
    SelectedObject selected(dc, uyghurFont);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    lineHeight = metrics.tmHeight + metrics.tmExternalLeading + settings.lineSpacing;
}

void USetFont::DrawPreview()
{
    const HWND preview = GetDlgItem(window, SETFONT_PREVIEW);
    if (!preview) return;
    WindowDC dc(preview);
    if (!dc) return;
    SetBkMode(dc, TRANSPARENT);
    SetMapMode(dc, MM_TEXT);
    CreatePreviewFonts(dc);

    RECT client = {};
    GetClientRect(preview, &client);
    const int width = client.right, height = client.bottom;
    MemoryDC memory(dc);
    // Made from the window's context, because a new memory context holds only a one-pixel
    // monochrome bitmap.
    Bitmap bitmap(CreateCompatibleBitmap(dc, width, height));
    if (!memory || !bitmap) return;
    // Declared after the bitmap, so the memory context lets go of it before it is deleted.
    SelectedObject selectedBitmap(memory, bitmap);
    SelectedObject selectedFont(memory, uyghurFont);
    SetMapMode(memory, MM_TEXT);
    SetBkMode(memory, TRANSPARENT);
    {
        Brush back(CreateSolidBrush(settings.backColour));
        FillRect(memory, &client, back);
    }

    // Drawing runs from the right edge leftwards: each character moves x left by its own width
    // before it is drawn.
    int x = width - PREVIEW_RIGHT_INSET, y = 0;
    for (const wchar_t* p = PREVIEW_SAMPLE; *p; ++p) {
        if (*p == L'\n') {
            y += lineHeight;
            x = width - PREVIEW_RIGHT_INSET;
            continue;
        }
        const bool uyghur = IsUyghurChar(*p);
        // Each character picks its font and colour: Uyghur letters get the Uyghur face and colour,
        // and anything else gets the Latin face in cyan.
        SelectObject(memory, uyghur ? uyghurFont : latinFont);
        SetTextColor(memory, uyghur ? settings.uyghurColour : PREVIEW_LATIN_COLOUR);
        INT charWidth = 0;
        GetCharWidth32W(memory, *p, *p, &charWidth);
        // With a width of 300, x starts at 298; a first character 9 pixels wide is drawn at 289,
        // and the next one ends there.
        x -= charWidth;
        TextOutW(memory, x, y, p, 1);
    }
    // The finished image is copied in one step, so the control never shows a half-drawn preview.
    BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
}

void USetFont::OnPaint()
{
    PaintDC paint(window);
    DrawPreview();
}

int USetFont::GetCheck(int id) const
{
    return SendDlgItemMessageW(window, id, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void USetFont::SetCheck(int id, int checked)
{
    SendDlgItemMessageW(window, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool USetFont::SelectString(int id, const wchar_t* text)
{
    const HWND list = GetDlgItem(window, id);
    const LRESULT found =
        SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    // An index of -1 clears the selection, so a missing value leaves the list blank instead of
    // showing a stale entry.
    SendMessageW(list, CB_SETCURSEL, found == CB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(found), 0);
    return found != CB_ERR;
}

bool USetFont::GetSelectedText(int id, wchar_t* text, int room) const
{
    const HWND list = GetDlgItem(window, id);
    const LRESULT selected = SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR) return false;
    const LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, selected, 0);
    // The text also needs room for its NUL: with a room of 32, a 32-character entry is refused.
    if (length == CB_ERR || length >= room) return false;
    return SendMessageW(list, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text)) != CB_ERR;
}
