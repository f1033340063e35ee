// The four language files that lie beside the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/textcore/ui_text_support.h"

namespace {

// FILE_LANGUAGES lists the languages whose text is read from files, and every test below walks all
// of them; the built-in UILANG_UEY text is the yardstick and is not in the list.
const int FILE_LANGUAGES[] = {UILANG_JAPANESE, UILANG_ENGLISH, UILANG_CHINESE, UILANG_GERMAN};

std::wstring FilePath(int language)
{
    return ProgramFolder() + UiTextFileName(language);
}

TEST(LanguageFiles, AreUtf8WithSignatureAndOneKeyValueLinePerEntry)
{
    for (int language : FILE_LANGUAGES) {
        std::vector<std::string> problems;
        const std::string bytes = ReadBytes(FilePath(language));
        // ASSERT stops the test at the first file that is missing or empty, so the line splitting
        // never sees an empty buffer.
        ASSERT_FALSE(bytes.empty()) << UiTextFileName(language);
        const std::vector<std::string> lines = SplitCrLfLines(bytes, problems);
        // Google Test streams the message only when the expectation fails, so problems.front() is
        // read only when at least one problem was recorded.
        EXPECT_TRUE(problems.empty()) << UiTextFileName(language) << ": " << problems.front();
        // find and rfind agree only when a line holds one '=' or none, since both then give npos;
        // a second '=' in a line fails here.
        for (const std::string& line : lines) EXPECT_EQ(line.find('='), line.rfind('=')) << line;
    }
}

TEST(LanguageFiles, HoldExactlyTheBuiltInKeysInTheirOrder)
{
    LoadedUiText builtIn(UILANG_UEY);
    // The built-in table is the reference, with 203 entries; each file must load with the same
    // count before its keys are compared index by index.
    ASSERT_EQ(builtIn.result, 203);
    for (int language : FILE_LANGUAGES) {
        LoadedUiText loaded(language, FilePath(language));
        ASSERT_EQ(loaded.result, builtIn.result) << UiTextFileName(language);
        for (int i = 0; i < builtIn.result; ++i) {
            EXPECT_STREQ(loaded.table.keys[i], builtIn.table.keys[i]) << UiTextFileName(language);
            // A value the loader refused shows its key.
            EXPECT_NE(loaded.table.values[i], loaded.table.keys[i]) << loaded.table.keys[i];
            // The first character is checked against NUL, so a key with an empty value fails even
            // when the loader accepted it.
            EXPECT_NE(loaded.table.values[i][0], L'\0') << loaded.table.keys[i];
        }
    }
}

TEST(LanguageFiles, KeepThePlaceholdersAndSeparatorsOfTheBuiltInText)
{
    LoadedUiText builtIn(UILANG_UEY);
    for (int language : FILE_LANGUAGES) {
        LoadedUiText loaded(language, FilePath(language));
        ExpectSameForms(loaded.table, builtIn.table, UiTextFileName(language));
        // The status bar reads its parts back into 100-character buffers.
        for (const wchar_t* key : {L"MSG_LINE_COL", L"MSG_INSERT", L"MSG_WRITE"})
            EXPECT_LT(loaded.Value(key).size(), 100u) << key;
    }
}

}  // namespace
