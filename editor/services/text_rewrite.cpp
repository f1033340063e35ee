/*
 * Binds a sweep to the editor's buffer; its destructor stores the new length and reports any
 * changed span through TextEdited.
 */
#include "editor/services/text_rewrite.h"

CUTextWindow::TextRewrite::TextRewrite(CUTextWindow& editor, uint32_t start)
    : TextSweep(editor.buffer.text, editor.length, editor.buffer.capacity, start), editor(editor)
{
}

CUTextWindow::TextRewrite::~TextRewrite()
{
    editor.length = Finish();
    const TextChange change = Change();
    if (change.removed || change.inserted) editor.TextEdited(change.position, change.removed, change.inserted);
}
