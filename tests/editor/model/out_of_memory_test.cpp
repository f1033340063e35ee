// Edits when memory runs out for their undo records: the text, the caret and
// the history stay as they were, and the program goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "editor_fixture.h"
#include "textcore/line_sort.h"

namespace {

// While set, every nothrow array allocation of the program fails.
bool failNothrowArrays = false;
// While set, the throwing new fails for blocks the size of a node of the undo
// stacks' deques and more: their growth runs out of memory.
bool failStackGrowth = false;

}  // namespace

void* operator new(std::size_t size)
{
    if (failStackGrowth && size >= 512) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    void TearDown() override { failNothrowArrays = failStackGrowth = false; }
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

TEST_F(OutOfMemory, UndoStacksThatCannotGrowEndNothing)
{
    // Typed characters past what the undo stack holds stay, without undo steps.
    f.Load(L"");
    failStackGrowth = true;
    for (int i = 0; i < 200; ++i) f.editor.InsertChar(L'a');
    failStackGrowth = false;
    EXPECT_EQ(f.Text(), std::wstring(200, L'a'));
    f.ExpectConsistent();
    size_t undone = 0;
    while (f.editor.Undo()) ++undone;
    EXPECT_GT(undone, 0u);
    EXPECT_LT(undone, 200u);
    EXPECT_EQ(f.Text(), std::wstring(200 - undone, L'a'));

    // An undo the redo stack has no room for changes nothing; with memory
    // back, undo and redo go the whole way.
    f.Load(L"");
    for (int i = 0; i < 200; ++i) f.editor.InsertChar(L'a');
    failStackGrowth = true;
    size_t before = 0;
    while (f.editor.Undo()) ++before;
    const std::wstring stopped = f.Text();
    EXPECT_FALSE(f.editor.Undo());
    EXPECT_EQ(f.Text(), stopped);
    failStackGrowth = false;
    EXPECT_LT(before, 200u);
    EXPECT_EQ(stopped, std::wstring(200 - before, L'a'));
    f.ExpectConsistent();
    while (f.editor.Undo()) ++before;
    EXPECT_EQ(before, 200u);
    EXPECT_EQ(f.Text(), L"");
    size_t redone = 0;
    while (f.editor.Redo()) ++redone;
    EXPECT_EQ(redone, 200u);
    EXPECT_EQ(f.Text(), std::wstring(200, L'a'));
}

TEST_F(OutOfMemory, SortingWithoutMemoryLeavesTheLinesAsTheyWere)
{
    wchar_t lines[] = L"b\ra\rc\0\0";
    failNothrowArrays = true;
    EXPECT_FALSE(SortLines(lines, L'\r', false));
    failNothrowArrays = false;
    EXPECT_STREQ(lines, L"b\ra\rc");
    EXPECT_TRUE(SortLines(lines, L'\r', false));
    EXPECT_STREQ(lines, L"a\rb\rc\r");
}

}  // namespace
