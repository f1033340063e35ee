// The six status parts: what the editor reports, laid out from the right.
#include <cwchar>
#include <memory>
#include <new>

#include "editor/model/text_window.h"
#include "editor/view/editor_protocol.h"
#include "editor/view/gdi_guards.h"
#include "shell/main_window.h"
#include "textcore/legacy_codes.h"
#include "textcore/ui_text_table.h"

namespace {

enum StatusPart { PART_MESSAGE, PART_LINE_COLUMN, PART_CHARACTER, PART_INSERT, PART_ENCODING, PART_KEYBOARD };

constexpr const wchar_t* KEYBOARD_MODE_NAMES[] = {L"System", L"ئۇيغۇرچە", L"Uyghurche", L"Mewhum"};

struct EncodingName {
    int32_t encoding;
    const wchar_t* name;
};
constexpr EncodingName ENCODING_NAMES[] = {
    {0, L"System"},
    {CP_BOGHDA, L"Boghda"},
    {CP_WEIFANG_DOS, L"Weifang Dos"},
    {CP_WEIFANG_WIN, L"Weifang Windows"},
    {1200, L"Unicode (LE)"},
    {1201, L"Unicode(BE)"},
    {65000, L"Unicode  (UTF7)"},
    {65001, L"Unicode (UTF8)"},
};

const wchar_t* EncodingNameOf(int32_t encoding)
{
    for (const EncodingName& e : ENCODING_NAMES)
        if (e.encoding == encoding) return e.name;
    return L"";
}

// True when the format's only conversions are exactly two %d, so that it can
// be handed two integers safely ("%%" is a literal percent).
bool HasTwoIntegerConversions(const wchar_t* format)
{
    int found = 0;
    for (const wchar_t* p = format; *p; ++p) {
        if (*p != L'%') continue;
        if (p[1] == L'%') {
            ++p;
            continue;
        }
        if (p[1] != L'd') return false;
        ++found;
        ++p;
    }
    return found == 2;
}

// The form of the built-in text, for a format that cannot take two integers.
constexpr const wchar_t* BUILT_IN_LINE_COLUMN = L"قۇر: %d ئىستون: %d";

// The text of a status part, read with a buffer sized from its length.
std::unique_ptr<wchar_t[]> ReadPartText(HWND statusBar, int part)
{
    const LRESULT info = SendMessageW(statusBar, SB_GETTEXTLENGTHW, part, 0);
    const size_t length = LOWORD(info);
    std::unique_ptr<wchar_t[]> text(new (std::nothrow) wchar_t[length + 1]);
    if (!text) return text;
    text[0] = 0;
    SendMessageW(statusBar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.get()));
    text[length] = 0;
    return text;
}

}  // namespace

void CMainWindow::SetStatusText(int part, const wchar_t* text)
{
    SendMessageW(statusBar, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(text));
}

void CMainWindow::InitStatusParts()
{
    RECT client = {};
    GetClientRect(statusBar, &client);
    const int r = client.right;
    int edges[STATUS_PARTS] = {};
    edges[5] = r - 16;
    {
        WindowDC dc(statusBar);
        SIZE w = {};
        if (dc && GetTextExtentPoint32W(dc, L"UTF-8", 5, &w)) {
            edges[0] = r + 31 - 5 * w.cx;
            edges[1] = r + 31 - 4 * w.cx;
            edges[2] = r + 11 - 3 * w.cx;
            edges[3] = r - 9 - 2 * w.cx;
            edges[4] = r - 19 - w.cx;
        }
    }
    SendMessageW(statusBar, CCM_SETUNICODEFORMAT, TRUE, 0);
    SendMessageW(statusBar, SB_SETPARTS, STATUS_PARTS, reinterpret_cast<LPARAM>(edges));
    for (int part = PART_KEYBOARD; part >= PART_LINE_COLUMN; --part) SetStatusText(part, L"UTF-8");
}

void CMainWindow::UpdateStatusParts()
{
    RECT client = {};
    GetClientRect(statusBar, &client);
    std::unique_ptr<wchar_t[]> texts[STATUS_PARTS];
    int widths[STATUS_PARTS] = {};
    {
        WindowDC dc(statusBar);
        SelectedObject font(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(statusBar, WM_GETFONT, 0, 0)));
        for (int part = PART_KEYBOARD; part >= PART_LINE_COLUMN; --part) {
            texts[part] = ReadPartText(statusBar, part);
            SIZE size = {};
            if (dc && texts[part]) GetTextExtentPoint32W(dc, texts[part].get(), lstrlenW(texts[part].get()), &size);
            widths[part] = size.cx;
        }
    }
    int edges[STATUS_PARTS];
    edges[5] = client.right - 10;
    edges[4] = edges[5] - widths[5] - 18;
    edges[3] = edges[4] - widths[4] - 8;
    edges[2] = edges[3] - widths[3] - 8;
    edges[1] = edges[2] - widths[2] - 8;
    edges[0] = edges[1] - widths[1] - 8;
    SendMessageW(statusBar, SB_SETPARTS, STATUS_PARTS, reinterpret_cast<LPARAM>(edges));
    for (int part = PART_KEYBOARD; part >= PART_LINE_COLUMN; --part)
        if (texts[part]) SetStatusText(part, texts[part].get());
}

void CMainWindow::ShowCaretStatus(const CaretStatus& status)
{
    if (status.keyboardMode >= KEYBOARD_SYSTEM && status.keyboardMode <= KEYBOARD_UMY)
        SetStatusText(PART_KEYBOARD, KEYBOARD_MODE_NAMES[status.keyboardMode]);
    SetStatusText(PART_INSERT, GetUiText(status.insertMode ? L"MSG_INSERT" : L"MSG_WRITE"));
    wchar_t text[128];
    wsprintfW(text, L"U%04X", static_cast<unsigned>(status.character & 0xFFFF));
    SetStatusText(PART_CHARACTER, text);
    const wchar_t* format = GetUiText(L"MSG_LINE_COL");
    // wsprintfW writes at most 1024 characters: a longer format is not used.
    if (lstrlenW(format) > 100 || !HasTwoIntegerConversions(format)) format = BUILT_IN_LINE_COLUMN;
    wsprintfW(text, format, status.line, status.column);
    SetStatusText(PART_LINE_COLUMN, text);
}

void CMainWindow::RefreshCaretStatus()
{
    // Line 0 means no status was ever posted: the parts still hold their placeholders.
    if (editor->LastCaretStatus().line == 0) return;
    ShowCaretStatus(editor->LastCaretStatus());
    UpdateStatusParts();
}

void CMainWindow::OnEditorNotify(WPARAM wParam, LPARAM lParam)
{
    if (lParam) {
        // The notice only says that the status changed: its wParam came in a
        // message any program may post, so the status is read from the editor.
        if (editor) ShowCaretStatus(editor->LastCaretStatus());
        return;
    }
    if (wParam == NOTIFY_STATUS_TEXT) {
        StatusText[STATUS_TEXT_LENGTH - 1] = 0;
        SetStatusText(PART_MESSAGE, StatusText);
    } else if (wParam == NOTIFY_CARET_MOVED) {
        SetStatusText(PART_MESSAGE, ABOUT_LINE);
    } else if (wParam == NOTIFY_READ_SHORT) {
        // Told once the open is done and shown; only what the editor confirms.
        if (const wchar_t* key = editor ? ShortfallMessageKey(editor->GetReadShortfall()) : nullptr)
            messageBox.Show(instance, frameWindow, GetUiText(L"MSG_CAPTION"), GetUiText(key), MSGBOX_OK);
    } else {
        SetStatusText(PART_ENCODING, EncodingNameOf(static_cast<int32_t>(wParam)));
    }
}
