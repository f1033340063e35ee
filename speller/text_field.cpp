#include "speller/text_field.h"

#include <new>
#include <string>
#include <vector>

#include "editor/view/gdi_guards.h"
#include "textcore/bidi_line.h"
#include "textcore/letter_shaping.h"
#include "textcore/mirror_char.h"
#include "textcore/shaping_table.h"

namespace {

constexpr int MARGIN = 2;
constexpr size_t MAX_TEXT = 32767;

// One line ordered and shaped for the screen. Positions are from the left of
// the text, in unmirrored pixels; cell i is logical character i.
struct FieldLayout {
    bool rightToLeft = false;
    int width = 0;
    std::vector<wchar_t> glyph;  // 0: the character is drawn by the one before (lam-alef)
    std::vector<int> left, advance;
    std::vector<int> visual;     // visual position k holds logical character visual[k]
    std::vector<uint8_t> level;
};

UBidiLine& Bidi()
{
    static UBidiLine bidi;  // its class table is large: one for all fields
    return bidi;
}

// The direction of the first strong character, else the window's own.
bool IsRightToLeftText(const std::wstring& text, bool windowRightToLeft)
{
    for (wchar_t c : text) {
        const BidiClass type = Bidi().GetClass(c);
        if (type == BIDI_L) return false;
        if (type == BIDI_R || type == BIDI_AL) return true;
    }
    return windowRightToLeft;
}

FieldLayout Lay(HDC dc, const std::wstring& text, bool windowRightToLeft)
{
    FieldLayout layout;
    const int n = static_cast<int>(text.size());
    layout.rightToLeft = IsRightToLeftText(text, windowRightToLeft);
    layout.glyph.assign(n, 0);
    layout.left.assign(n, 0);
    layout.advance.assign(n, 0);
    layout.visual.resize(n);
    layout.level.assign(n, layout.rightToLeft ? 1 : 0);
    if (n == 0) return layout;

    std::vector<wchar_t> shaped(n + 1);
    std::vector<uint32_t> sourceOf(n + 1);
    const uint32_t glyphs = ShapeLetters(text.data(), n, shaped.data(), sourceOf.data());
    for (uint32_t k = 0; k < glyphs; ++k) layout.glyph[sourceOf[k]] = shaped[k];

    if (Bidi().FillVisualOrder(text.data(), n, layout.rightToLeft, layout.visual.data())) {
        const uint8_t* levels = Bidi().GetResolvedLevels();
        for (int i = 0; i < n; ++i) layout.level[i] = levels[i];
    } else {
        for (int k = 0; k < n; ++k) layout.visual[k] = layout.rightToLeft ? n - 1 - k : k;
    }
    for (int i = 0; i < n; ++i) {
        wchar_t& g = layout.glyph[i];
        if (!g) continue;
        if (layout.level[i] & 1) g = GetMirrorChar(g);
        INT w = 0;
        if (GetCharWidth32W(dc, g, g, &w)) layout.advance[i] = w;
    }
    int x = 0;
    for (int k = 0; k < n; ++k) {
        const int i = layout.visual[k];
        layout.left[i] = x;
        x += layout.advance[i];
    }
    layout.width = x;
    return layout;
}

// Where the caret stands before logical position `p`, from the text's left.
int CaretX(const FieldLayout& layout, int p)
{
    const int n = static_cast<int>(layout.glyph.size());
    if (n == 0) return 0;
    if (p <= 0) return (layout.level[0] & 1) ? layout.left[0] + layout.advance[0] : layout.left[0];
    const int i = p > n ? n - 1 : p - 1;
    // After character i: its trailing edge.
    return (layout.level[i] & 1) ? layout.left[i] : layout.left[i] + layout.advance[i];
}

// The logical position nearest to `x` (from the text's left).
int HitTest(const FieldLayout& layout, int x)
{
    const int n = static_cast<int>(layout.glyph.size());
    int best = 0, bestDistance = INT_MAX;
    for (int p = 0; p <= n; ++p) {
        const int d = CaretX(layout, p) - x;
        const int distance = d < 0 ? -d : d;
        if (distance < bestDistance) {
            best = p;
            bestDistance = distance;
        }
    }
    return best;
}

class TextField {
public:
    explicit TextField(HWND window) : window(window) {}
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void SetText(const wchar_t* value, bool notify);

private:
    bool WindowRightToLeft() const { return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0; }
    HFONT Font() const { return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }
    int SelectionStart() const { return anchor < caret ? anchor : caret; }
    int SelectionEnd() const { return anchor < caret ? caret : anchor; }
    int Length() const { return static_cast<int>(text.size()); }
    // The x of the text's left edge in the client area, unmirrored.
    int Origin(const FieldLayout& layout, int clientWidth) const;
    void Replace(const wchar_t* with, int length);
    void Changed();
    void MoveCaret(int to, bool extend);
    void HoldShift(const FieldLayout& layout, int clientWidth);
    void ShowCaretAt();
    void Copy() const;
    void Paste();
    void Paint();
    int PositionAt(int clientX);

    HWND window;
    std::wstring text;
    size_t limit = MAX_TEXT;
    int caret = 0, anchor = 0;
    int shift = 0;  // pixels the text is scrolled by, held by HoldShift
    HFONT font = nullptr;
    bool focused = false;
    bool dragging = false;
};

int TextField::Origin(const FieldLayout& layout, int clientWidth) const
{
    const int room = clientWidth - 2 * MARGIN;
    if (layout.width <= room) return layout.rightToLeft ? clientWidth - MARGIN - layout.width : MARGIN;
    return (layout.rightToLeft ? clientWidth - MARGIN - layout.width : MARGIN) + shift;
}

void TextField::SetText(const wchar_t* value, bool notify)
{
    text.clear();
    if (value) {
        size_t n = 0;
        while (n < MAX_TEXT && value[n]) ++n;
        text.assign(value, n);
    }
    caret = anchor = 0;
    shift = 0;
    if (notify) Changed();
}

void TextField::Replace(const wchar_t* with, int length)
{
    const int from = SelectionStart(), to = SelectionEnd();
    const size_t kept = text.size() - (to - from);
    size_t room = limit > kept ? limit - kept : 0;
    size_t n = length > 0 ? static_cast<size_t>(length) : 0;
    if (n > room) {
        n = room;
        MessageBeep(MB_OK);
    }
    if (n == 0 && from == to) return;
    text.replace(from, to - from, with, n);
    caret = anchor = from + static_cast<int>(n);
    Changed();
}

void TextField::Changed()
{
    InvalidateRect(window, nullptr, TRUE);
    ShowCaretAt();
    SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), EN_CHANGE),
                 reinterpret_cast<LPARAM>(window));
}

void TextField::MoveCaret(int to, bool extend)
{
    caret = to < 0 ? 0 : to > Length() ? Length() : to;
    if (!extend) anchor = caret;
    InvalidateRect(window, nullptr, TRUE);
    ShowCaretAt();
}

// Scrolls the text just enough to bring the caret into view, and never past
// either end of the text: a text wider than the field covers it from edge to
// edge, so an edit that shortens it opens no blank strip; one that fits stands
// unscrolled at its starting edge.
void TextField::HoldShift(const FieldLayout& layout, int clientWidth)
{
    const int room = clientWidth - 2 * MARGIN;
    if (layout.width <= room) {
        shift = 0;
        return;
    }
    const int x = Origin(layout, clientWidth) + CaretX(layout, caret);
    if (x < MARGIN) shift += MARGIN - x;
    else if (x > clientWidth - MARGIN) shift -= x - (clientWidth - MARGIN);
    // Unscrolled, a right-to-left text's right end and a left-to-right text's
    // left end stand at the field's edge; the other end lies beyond the other.
    const int most = layout.width - room;
    const int low = layout.rightToLeft ? 0 : -most, high = layout.rightToLeft ? most : 0;
    shift = shift < low ? low : shift > high ? high : shift;
}

// Holds the scroll for the text and caret as they now are, with or without
// the focus; the caret itself is placed only while the field has the focus.
void TextField::ShowCaretAt()
{
    RECT client;
    GetClientRect(window, &client);
    WindowDC dc(window);
    SelectedObject selected(dc, Font());
    const FieldLayout layout = Lay(dc, text, WindowRightToLeft());
    const int before = shift;
    HoldShift(layout, client.right);
    if (shift != before) InvalidateRect(window, nullptr, TRUE);
    if (!focused) return;
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    const int caretX = Origin(layout, client.right) + CaretX(layout, caret);
    const int top = (client.bottom - metrics.tmHeight) / 2;
    // The client area of a mirrored window counts from its right edge.
    SetCaretPos(WindowRightToLeft() ? client.right - 1 - caretX : caretX, top);
}

int TextField::PositionAt(int clientX)
{
    RECT client;
    GetClientRect(window, &client);
    const int x = WindowRightToLeft() ? client.right - 1 - clientX : clientX;
    WindowDC dc(window);
    SelectedObject selected(dc, Font());
    const FieldLayout layout = Lay(dc, text, WindowRightToLeft());
    return HitTest(layout, x - Origin(layout, client.right));
}

void TextField::Copy() const
{
    const int from = SelectionStart(), to = SelectionEnd();
    if (from == to || !OpenClipboard(window)) return;
    EmptyClipboard();
    const size_t n = to - from;
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (n + 1) * sizeof(wchar_t))) {
        if (auto* out = static_cast<wchar_t*>(GlobalLock(memory))) {
            text.copy(out, n, from);
            out[n] = 0;
            GlobalUnlock(memory);
            if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

void TextField::Paste()
{
    if (!OpenClipboard(window)) return;
    std::wstring pasted;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* in = static_cast<const wchar_t*>(GlobalLock(data))) {
            // One line, as a one-line edit field takes it; never past the block.
            const size_t room = GlobalSize(data) / sizeof(wchar_t);
            for (size_t k = 0; k < room && k < MAX_TEXT && in[k] && in[k] != L'\r' && in[k] != L'\n'; ++k)
                pasted += in[k];
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (!pasted.empty()) Replace(pasted.data(), static_cast<int>(pasted.size()));
}

void TextField::Paint()
{
    PaintDC dc(window);
    RECT client;
    GetClientRect(window, &client);
    const bool enabled = IsWindowEnabled(window) != FALSE;
    FillRect(dc, &client, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    // Drawn in unmirrored pixels; the text orders itself.
    SetLayout(dc, 0);
    SelectedObject selected(dc, Font());
    const FieldLayout layout = Lay(dc, text, WindowRightToLeft());
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    const int origin = Origin(layout, client.right);
    const int top = (client.bottom - metrics.tmHeight) / 2;
    IntersectClipRect(dc, MARGIN, 0, client.right - MARGIN, client.bottom);
    const int from = focused ? SelectionStart() : 0, to = focused ? SelectionEnd() : 0;
    const HBRUSH highlight = GetSysColorBrush(COLOR_HIGHLIGHT);
    for (int i = from; i < to; ++i) {
        const RECT cell = {origin + layout.left[i], top, origin + layout.left[i] + layout.advance[i],
                           top + metrics.tmHeight};
        FillRect(dc, &cell, highlight);
    }
    SetBkMode(dc, TRANSPARENT);
    const COLORREF normal = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    for (int i = 0; i < Length(); ++i) {
        if (!layout.glyph[i]) continue;
        SetTextColor(dc, i >= from && i < to ? GetSysColor(COLOR_HIGHLIGHTTEXT) : normal);
        ExtTextOutW(dc, origin + layout.left[i], top, ETO_IGNORELANGUAGE, nullptr, &layout.glyph[i], 1, nullptr);
    }
}

LRESULT TextField::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool shiftKey = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    case WM_SETTEXT: SetText(reinterpret_cast<const wchar_t*>(lParam), true); return TRUE;
    case WM_GETTEXTLENGTH: return Length();
    case WM_GETTEXT: {
        auto* out = reinterpret_cast<wchar_t*>(lParam);
        if (!out || wParam == 0) return 0;
        const size_t n = text.size() < wParam - 1 ? text.size() : wParam - 1;
        text.copy(out, n);
        out[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_SETFONT:
        font = reinterpret_cast<HFONT>(wParam);
        if (lParam) InvalidateRect(window, nullptr, TRUE);
        ShowCaretAt();
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font);
    case EM_LIMITTEXT:
        limit = wParam == 0 || wParam > MAX_TEXT ? MAX_TEXT : wParam;
        return 0;
    case EM_SETSEL: {
        const int start = static_cast<int>(wParam), end = static_cast<int>(lParam);
        if (start == -1) {
            MoveCaret(caret, false);
            return 0;
        }
        anchor = start < 0 || start > Length() ? Length() : start;
        MoveCaret(end < 0 || end > Length() ? Length() : end, true);
        return 0;
    }
    case EM_GETSEL:
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = SelectionStart();
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = SelectionEnd();
        return MAKELONG(SelectionStart(), SelectionEnd());
    case WM_COPY: Copy(); return 0;
    case WM_CUT: Copy(); Replace(L"", 0); return 0;
    case WM_CLEAR: Replace(L"", 0); return 0;
    case WM_PASTE: Paste(); return 0;
    case WM_SETFOCUS: {
        focused = true;
        WindowDC dc(window);
        SelectedObject selected(dc, Font());
        TEXTMETRICW metrics = {};
        GetTextMetricsW(dc, &metrics);
        CreateCaret(window, nullptr, 1, metrics.tmHeight);
        ShowCaretAt();
        ShowCaret(window);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    }
    case WM_KILLFOCUS:
        focused = false;
        DestroyCaret();
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_ENABLE: InvalidateRect(window, nullptr, TRUE); return 0;
    case WM_SIZE:
        // The scroll was held for the old width: widened, it would leave a
        // blank strip beyond the text's end; narrowed, the caret outside.
        InvalidateRect(window, nullptr, TRUE);
        ShowCaretAt();
        return 0;
    case WM_ERASEBKGND: return 1;  // the paint fills the whole field
    case WM_PAINT: Paint(); return 0;
    case WM_LBUTTONDOWN:
        SetFocus(window);
        MoveCaret(PositionAt(static_cast<short>(LOWORD(lParam))), shiftKey);
        SetCapture(window);
        dragging = true;
        return 0;
    case WM_MOUSEMOVE:
        if (dragging) MoveCaret(PositionAt(static_cast<short>(LOWORD(lParam))), true);
        return 0;
    case WM_LBUTTONUP:
        if (dragging) ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED: dragging = false; return 0;
    case WM_LBUTTONDBLCLK:
        anchor = 0;
        MoveCaret(Length(), true);
        return 0;
    case WM_KEYDOWN: {
        // Left and Right go by the reading direction: in a right-to-left
        // line Left moves on towards its end.
        const bool rightToLeft = IsRightToLeftText(text, WindowRightToLeft());
        const bool selection = anchor != caret;
        switch (wParam) {
        case VK_LEFT:
        case VK_RIGHT: {
            const bool forward = (wParam == VK_RIGHT) != rightToLeft;
            if (selection && !shiftKey) MoveCaret(forward ? SelectionEnd() : SelectionStart(), false);
            else MoveCaret(caret + (forward ? 1 : -1), shiftKey);
            return 0;
        }
        case VK_HOME: MoveCaret(0, shiftKey); return 0;
        case VK_END: MoveCaret(Length(), shiftKey); return 0;
        case VK_DELETE:
            if (shiftKey) Copy();
            if (!selection && caret < Length()) anchor = caret + 1;
            Replace(L"", 0);
            return 0;
        case VK_INSERT:
            if (control) Copy();
            else if (shiftKey) Paste();
            return 0;
        default: return 0;
        }
    }
    case WM_CHAR: {
        const wchar_t c = static_cast<wchar_t>(wParam);
        switch (c) {
        case 0x01: anchor = 0; MoveCaret(Length(), true); return 0;  // Ctrl+A
        case 0x03: Copy(); return 0;                                  // Ctrl+C
        case 0x16: Paste(); return 0;                                 // Ctrl+V
        case 0x18: Copy(); Replace(L"", 0); return 0;                 // Ctrl+X
        case 0x08:
            if (anchor == caret && caret > 0) anchor = caret - 1;
            Replace(L"", 0);
            return 0;
        default:
            if (c >= 0x20 && c != 0x7F) Replace(&c, 1);  // 0x7F: Ctrl+Backspace
            return 0;
        }
    }
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK FieldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* field = reinterpret_cast<TextField*>(GetWindowLongPtrW(window, 0));
    if (message == WM_NCCREATE) {
        field = new (std::nothrow) TextField(window);
        if (!field) return FALSE;
        SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(field));
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // A template's text may be a resource ordinal rather than a string.
        if (create->lpszName && !IS_INTRESOURCE(create->lpszName)) field->SetText(create->lpszName, false);
        return TRUE;
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, 0, 0);
        delete field;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // WM_SETTEXT must not reach DefWindowProc: the text lives in the field.
    return field ? field->Handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

bool RegisterTextField(HINSTANCE module)
{
    BuildShapingTable();
    WNDCLASSW type = {};
    type.style = CS_DBLCLKS;
    type.lpfnWndProc = FieldProc;
    type.cbWndExtra = sizeof(TextField*);
    type.hInstance = module;
    type.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    type.lpszClassName = TEXT_FIELD_CLASS;
    return RegisterClassW(&type) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void UnregisterTextField(HINSTANCE module) { UnregisterClassW(TEXT_FIELD_CLASS, module); }
