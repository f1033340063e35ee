// Edits when memory runs out for their undo records: the text, the caret and
// the history stay as they were, and the program goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "editor_fixture.h"

namespace {

// While set, every nothrow array allocation of the program fails.
bool failNothrowArrays = false;

}  // namespace

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    if (failNothrowArrays) return nullptr;
    return std::malloc(size ? size : 1);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
// The runtime's own delete[] frees with free(), so it takes these blocks too.

namespace {

class OutOfMemory : public ::testing::Test {
protected:
    void TearDown() override { failNothrowArrays = false; }
    EditorFixture f;
};

TEST_F(OutOfMemory, AnEditWithoutRoomForItsUndoRecordIsNotMade)
{
    const std::wstring text = L"first line\rsecond";
    const struct {
        const char* what;
        bool selectAll;
        void (*edit)(CUTextWindow&);
    } cases[] = {
        {"typing over a selection", true, [](CUTextWindow& e) { e.InsertChar(L'x'); }},
        {"typing", false, [](CUTextWindow& e) { e.InsertChar(L'x'); }},
        {"inserting text", false, [](CUTextWindow& e) { e.InsertText(L"more"); }},
        {"replacing a selection", true, [](CUTextWindow& e) { e.InsertText(L"more"); }},
        {"Enter over a selection", true, [](CUTextWindow& e) { e.InsertLineBreak(); }},
        {"Delete", false, [](CUTextWindow& e) { e.OnDelete(); }},
        {"Backspace", false, [](CUTextWindow& e) { e.OnBackspace(); }},
        {"deleting a selection", true, [](CUTextWindow& e) { e.DeleteSelectionWithUndo(); }},
        {"cut", true, [](CUTextWindow& e) { e.Cut(); }},
        {"hard to soft breaks", true, [](CUTextWindow& e) { e.HardToSoftBreaks(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.Load(text, 5);
        if (c.selectAll) f.editor.SetSelection(0, f.editor.Length());
        const uint32_t caret = f.editor.Caret();
        failNothrowArrays = true;
        c.edit(f.editor);
        failNothrowArrays = false;
        EXPECT_EQ(f.Text(), text);
        EXPECT_EQ(f.editor.Caret(), caret);
        EXPECT_FALSE(f.editor.CanUndo());
        f.ExpectConsistent();

        // With memory back the same edit is made and can be undone.
        c.edit(f.editor);
        EXPECT_NE(f.Text(), text);
        EXPECT_TRUE(f.editor.Undo());
        EXPECT_EQ(f.Text(), text);
    }
}

}  // namespace
