// Clicks, drags and the context menu.
#include "editor/io/clipboard.h"
#include "editor/model/line_scans.h"
#include "editor/model/text_window.h"
#include "editor/model/word_scanners.h"
#include "editor/view/command_ids.h"
#include "textcore/ui_text_table.h"

namespace {

// The context menu's items and the UI text keys of their titles.
struct PopupItem {
    UINT id;
    const wchar_t* key;
    bool needsSelection;
};
// Items marked true are enabled only when the right-click falls inside the selection; the others
// only when the clipboard holds something.
constexpr PopupItem POPUP_ITEMS[] = {
    {IDM_TEHRIR_KOCHURUSH, L"TEHRIR_KOCHURUSH", true},
    {IDM_TEHRIR_KOCHURUSH_ALL, L"TEHRIR_KOCHURUSH_ALL", true},
    {IDM_TEHRIR_CHAPLASH, L"TEHRIR_CHAPLASH", false},
    {IDM_TEHRIR_KESISH, L"TEHRIR_KESISH", true},
    {IDM_TEHRIR_OCHURUSH, L"TEHRIR_OCHURUSH", true},
    {IDM_TEHRIR_TALNICHONG, L"TEHRIR_TALNICHONG", true},
    {IDM_TEHRIR_TALNIKICHIK, L"TEHRIR_TALNIKICHIK", true},
};

// GetKeyState sets the high bit while a key is down, which makes the returned short negative.
bool IsKeyDown(int key) { return GetKeyState(key) < 0; }

}  // namespace

// Turns a client x into a text x. Left to right: margin 10, hScroll 0, x 10 gives 0. Right to
// left, the axis is mirrored: width 800, margin 10, x 790 gives 0.
int CUTextWindow::TextXFromClient(int x) const
{
    const int clientWidth = static_cast<int>(ClientWidth());
    return config.rightToLeft == 1 ? clientWidth + hScroll - margin - x : x + hScroll - margin;
}

uint32_t CUTextWindow::LineFromClientY(int y) const
{
    // Division truncates toward zero. With topLine 5, lineHeight 20 and a captured drag at y -30,
    // the line is 5 + (-1) = 4. The result is clamped to 0..lineCount.
    const int64_t line = static_cast<int64_t>(topLine) + y / (lineHeight > 0 ? lineHeight : 1);
    if (line < 0) return 0;
    return line < static_cast<int64_t>(lineCount) ? static_cast<uint32_t>(line) : lineCount;
}

void CUTextWindow::OnMouseDownIfShown(int x, int y)
{
    if (topLinePtr) OnMouseDown(x, y);
}

void CUTextWindow::OnMouseDown(int x, int y)
{
    mouseSelecting = 1;
    SetCapture(window);
    const int textX = TextXFromClient(x);
    caretLine = LineFromClientY(y);
    // The row is relative to topLine and may be negative while a drag goes above the window.
    caretColumn = ColumnFromX(static_cast<int>(static_cast<int64_t>(caretLine) - topLine), textX);
    bool repaint = SetCaretFromLineColumn() != 0;
    // Horizontal scrolling is tried only when the click's x lies at or beyond the x of the caret's
    // column.
    if (textX >= XFromColumn(CaretLineStart(), static_cast<int>(caretColumn)) && ScrollCaretIntoViewH())
        repaint = true;
    if (IsKeyDown(VK_SHIFT)) {
        selEnd = caret;  // the anchor stays: the click extends the selection
        InvalidateView();
    } else {
        // Collapsing a selection that was not empty changes the drawing, so it forces a repaint.
        if (HasSelection()) repaint = true;
        CollapseSelection();
        if (repaint) InvalidateView();
    }
    UpdateCaret();
    Notify(NOTIFY_CARET_MOVED, 0);
}

void CUTextWindow::OnMouseMove(int x, int y)
{
    // Moves count only after OnMouseDown has set mouseSelecting, and only while a top line exists.
    if (!mouseSelecting || !topLinePtr) return;
    caretLine = LineFromClientY(y);
    caretColumn = ColumnFromX(static_cast<int>(static_cast<int64_t>(caretLine) - topLine), TextXFromClient(x));
    SetCaretFromLineColumn();  // dragging past the page's edge scrolls
    selEnd = caret;
    InvalidateView();
    UpdateCaret();
}

void CUTextWindow::OnDoubleClick(int, int)
{
    if (!topLinePtr) return;
    // Counts the word's code units before and after the caret. With the caret at 7 in a word
    // spanning 5 to 9, before and after are both 2, giving anchor 5 and caret 9.
    uint32_t before = 0, after = 0;
    GetWordExtent(buffer, buffer.text + caret, &before, &after);
    selAnchor = caret - before;
    caret = selEnd = caret + after;
    // The caret moved by an offset, so its line and column are counted again from it.
    RecountCaretLineAndColumn();
    InvalidateView();
    UpdateCaret();
}

void CUTextWindow::ShowContextMenu(int x, int y)
{
    if (!topLinePtr || !popupMenu) return;
    const uint32_t line = LineFromClientY(y);
    const uint32_t column = ColumnFromX(static_cast<int>(static_cast<int64_t>(line) - topLine), TextXFromClient(x));
    // A line that GetLineStart does not find is taken as the end of the text. The column is then
    // clamped to the line's length, so column 12 on an 8-unit line gives the line's start plus 8.
    const wchar_t* lineStart = line == 0 ? buffer.text : GetLineStart(buffer.text, line);
    if (!lineStart) lineStart = buffer.text + length;
    const uint32_t lineLength = LineLength(lineStart);
    const uint32_t index = static_cast<uint32_t>(lineStart - buffer.text) + (column < lineLength ? column : lineLength);

    // The selection is half-open: a click on its end index is outside it.
    const bool inSelection = SelectionStart() <= index && index < SelectionEndIndex();
    for (const PopupItem& item : POPUP_ITEMS) {
        const bool enabled = item.needsSelection ? inSelection : !IsClipboardEmpty();
        EnableMenuItem(popupMenu, item.id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    }
    POINT screen = {x, y};
    ClientToScreen(window, &screen);
    // The choice arrives as WM_COMMAND here and goes on to the frame.
    TrackPopupMenu(popupMenu, TPM_RIGHTALIGN, screen.x, screen.y, 0, window, nullptr);
    UpdateCaret();
}

void CUTextWindow::SetPopupMenuTexts()
{
    if (!popupMenu) return;
    // Only each item's title changes; its id stays the same, so the commands and the enabling in
    // ShowContextMenu still match.
    for (const PopupItem& item : POPUP_ITEMS)
        ModifyMenuW(popupMenu, item.id, MF_BYCOMMAND | MF_STRING, item.id, GetUiText(item.key));
}
