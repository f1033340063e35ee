#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "editor/model/text_window.h"

// An editor object without a window, given its text the way a loaded document
// gets it: SetText, then GoToOffset.
class EditorFixture {
public:
    // With no window the line height is one pixel, so the height is the page in lines.
    explicit EditorFixture(int pageLines = 20) : editor(GetModuleHandleW(nullptr), nullptr)
    {
        editor.OnSize(400, pageLines);
    }

    void Load(const std::wstring& text, uint32_t caretOffset = 0)
    {
        ASSERT_TRUE(editor.SetText(text.c_str()));
        editor.GoToOffset(caretOffset);
    }

    std::wstring Text() const { return std::wstring(editor.Text(), editor.Length()); }

    // The invariants every operation keeps.
    void ExpectConsistent() const
    {
        const wchar_t* text = editor.Text();
        ASSERT_EQ(text[editor.Length()], L'\0');
        uint32_t breaks = 0, line = 0, column = 0;
        for (uint32_t i = 0; i < editor.Length(); ++i) {
            ASSERT_NE(text[i], L'\0') << i;
            breaks += (text[i] & 0xFF7F) == 13;
        }
        EXPECT_EQ(editor.LineCount(), breaks);
        for (uint32_t i = 0; i < editor.Caret(); ++i) {
            if ((text[i] & 0xFF7F) == 13) {
                ++line;
                column = 0;
            } else {
                ++column;
            }
        }
        EXPECT_EQ(editor.CaretLine(), line);
        EXPECT_EQ(editor.CaretColumn(), column);
        EXPECT_LE(editor.Caret(), editor.Length());
        if (const wchar_t* top = editor.TopLinePtr()) {
            uint32_t topBreaks = 0;
            for (const wchar_t* p = text; p < top; ++p) topBreaks += (*p & 0xFF7F) == 13;
            EXPECT_EQ(topBreaks, editor.TopLine()) << "the cached top line must start line topLine";
            EXPECT_TRUE(top == text || (top[-1] & 0xFF7F) == 13);
        }
    }

    CUTextWindow editor;
};
