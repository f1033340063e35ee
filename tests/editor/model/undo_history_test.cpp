#include "editor/model/undo_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/line_scans.h"

namespace {

// A record made in a block, with its edit already made.
UndoRecord* BlockRecord(UndoHistory& history, int32_t position, const std::wstring& removed, uint32_t inserted)
{
    UndoRecord* record = history.NewRecord(position, removed.c_str(), removed.size());
    EXPECT_NE(record, nullptr);
    if (record) record->insertedLength = inserted;
    return record;
}

// The record's removed text as an undo sees it, over a text long enough to
// hold every inserted text of these tests.
std::wstring RemovedText(UndoRecord& record)
{
    static const std::wstring document(8192, L'.');
    if (!UndoHistory::PrepareUndo(record, document.c_str(), static_cast<uint32_t>(document.size()))) return L"?";
    return record.removedText ? record.removedText : L"";
}

void MoveLast(std::deque<UndoRecord*>& from, std::deque<UndoRecord*>& to)
{
    to.push_back(from.back());
    from.pop_back();
}

TEST(UndoHistory, RecordsSharingABlockKeepTheirTextsUntilTheLastOfThemGoes)
{
    UndoHistory history;
    // More than one block's worth, with ordinary records among them.
    std::vector<std::wstring> removed;
    for (int i = 0; i < 3000; ++i) {
        // Latin-1 texts, kept a byte a character, and others among them.
        const wchar_t letter = static_cast<wchar_t>(i % 3 == 0 ? 0x0627 + i % 20 : i % 3 == 1 ? L'a' + i % 26 : 0xE9);
        removed.push_back(std::wstring(static_cast<size_t>(i % 97), letter) + L"|" + std::to_wstring(i));
        if (i % 10 == 0) {
            ASSERT_TRUE(history.Push(i, NewTextCopy(removed.back().c_str(), removed.back().size()), nullptr));
        } else {
            ASSERT_TRUE(history.Push(BlockRecord(history, i, removed.back(), 3)));
        }
    }
    // Undo half of them; a new edit then drops those, and with them some of
    // the blocks' records but never a block another record still lives in.
    for (int i = 0; i < 1500; ++i) MoveLast(history.undoStack, history.redoStack);
    ASSERT_TRUE(history.Push(BlockRecord(history, 7, L"new", 1)));
    EXPECT_TRUE(history.redoStack.empty());
    // New records take new memory, which would be a freed block's.
    for (int i = 0; i < 1500; ++i) ASSERT_TRUE(history.Push(BlockRecord(history, 0, std::wstring(96, L'#'), 1)));
    ASSERT_EQ(history.undoStack.size(), 3001u);
    for (size_t i = 0; i < 1500; ++i) {
        UndoRecord& record = *history.undoStack[i];
        EXPECT_EQ(record.position, static_cast<int32_t>(i));
        EXPECT_EQ(RemovedText(record), removed[i]) << i;
    }
    EXPECT_EQ(RemovedText(*history.undoStack[1500]), L"new");
    history.Clear();
    EXPECT_TRUE(history.undoStack.empty());
    // The history fills new blocks after a clear.
    ASSERT_TRUE(history.Push(BlockRecord(history, 0, L"again", 0)));
    EXPECT_EQ(RemovedText(*history.undoStack.back()), L"again");
}

TEST(UndoHistory, ARecordInABlockCopiesItsInsertedTextFromTheDocumentWhenUndone)
{
    UndoHistory history;
    const std::wstring text = L"key=\u0633\u0627\u0644\u0627\u0645 rest";
    UndoRecord* record = BlockRecord(history, 4, L"s\u00E9lam", 5);
    ASSERT_TRUE(history.Push(record));
    EXPECT_EQ(record->insertedText, nullptr) << "no copy while the text holds it";
    EXPECT_EQ(record->removedText, nullptr) << "Latin-1 kept a byte a character";
    ASSERT_TRUE(UndoHistory::PrepareUndo(*record, text.c_str(), static_cast<uint32_t>(text.size())));
    EXPECT_STREQ(record->insertedText, L"\u0633\u0627\u0644\u0627\u0645");
    EXPECT_STREQ(record->removedText, L"s\u00E9lam");
    // Any other text is kept as it is.
    UndoRecord* wide = BlockRecord(history, 4, L"s\u0101lam", 5);
    ASSERT_TRUE(history.Push(wide));
    EXPECT_STREQ(wide->removedText, L"s\u0101lam");
    // A record whose text is no longer there is not undone.
    UndoRecord* beyond = BlockRecord(history, 20, L"x", 5);
    ASSERT_TRUE(history.Push(beyond));
    EXPECT_FALSE(UndoHistory::PrepareUndo(*beyond, text.c_str(), static_cast<uint32_t>(text.size())));
    EXPECT_EQ(beyond->insertedText, nullptr);
}

}  // namespace
