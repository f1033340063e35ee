#pragma once
// The editor host for tests: a failure to create or load fails the test.
#include <gtest/gtest.h>

#include "support/editor_host.h"

class EditorWindowHost : public EditorHost {
public:
    explicit EditorWindowHost(int clientWidth = 600, int clientHeight = 400) : EditorHost(clientWidth, clientHeight)
    {
        EXPECT_NE(window, nullptr);
    }
    void Load(const std::wstring& text, uint32_t caretOffset = 0) { ASSERT_TRUE(EditorHost::Load(text, caretOffset)); }
};
