#pragma once
#include "editor/model/text_window.h"
#include "editor/services/text_sweep.h"

// A rewrite of the document from `start` to its end in one pass: the sweep
// of the editor's array, which ends when the rewrite goes out of scope. Its
// end stores the new length and reports the one span that changed, as every
// edit of the text is reported, so kept layouts and the cached top line
// follow it. `lineCount` must be kept right while it runs.
class CUTextWindow::TextRewrite : public TextSweep {
public:
    TextRewrite(CUTextWindow& editor, uint32_t start);
    ~TextRewrite();
    TextRewrite(const TextRewrite&) = delete;
    TextRewrite& operator=(const TextRewrite&) = delete;

private:
    CUTextWindow& editor;
};
