/*
 * Tests WriteWordList: it writes UTF-16 after a byte order mark, one word per line ended by a line
 * feed, and returns -1 when the file cannot be created.
 */
#include "textcore/word_list_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::wstring TempPath(const wchar_t* name)
{
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + name;
}

TEST(WriteWordList, WritesUtf16WithAMarkAndLineFeeds)
{
    const std::wstring path = TempPath(L"velmora_word_list_test.txt");
    const wchar_t* words[] = {L"\u0628\u0627\u062A", L"", L"ab"};
    ASSERT_EQ(WriteWordList(path.c_str(), words, 3), 0);

    std::ifstream file(path.c_str(), std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();
    // The mark FF FE comes first, then each code unit low byte first; the empty second word leaves
    // a lone 0A 00 between the other two words.
    const std::vector<unsigned char> expected = {0xFF, 0xFE, 0x28, 0x06, 0x27, 0x06, 0x2A, 0x06, 0x0A, 0x00,
                                                 0x0A, 0x00, 'a',  0x00, 'b',  0x00, 0x0A, 0x00};
    EXPECT_EQ(bytes, expected);
    DeleteFileW(path.c_str());
}

TEST(WriteWordList, ReportsAFileThatCannotBeCreated)
{
    // The folder does not exist under the temp folder, so the file cannot be created.
    const std::wstring path = TempPath(L"velmora_no_such_folder\\words.txt");
    const wchar_t* words[] = {L"a"};
    EXPECT_EQ(WriteWordList(path.c_str(), words, 1), -1);
}

}  // namespace
