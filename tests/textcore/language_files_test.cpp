// The four language files that lie beside the program.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/textcore/ui_text_support.h"
#include "textcore/ui_text_format.h"

namespace {

const int FILE_LANGUAGES[] = {UILANG_JAPANESE, UILANG_ENGLISH, UILANG_CHINESE, UILANG_GERMAN};

std::wstring FilePath(int language)
{
    return ProgramFolder() + UiTextFileName(language);
}

size_t CountOf(const std::wstring& value, wchar_t c)
{
    size_t n = 0;
    for (wchar_t v : value) n += v == c;
    return n;
}

// The patterns of a file-dialog filter: every second field between '|'.
std::wstring FilterPatterns(const std::wstring& value)
{
    std::wstring patterns;
    size_t start = 0;
    for (int field = 0;; ++field) {
        const size_t bar = value.find(L'|', start);
        if (bar == std::wstring::npos) break;
        if (field % 2) patterns += value.substr(start, bar - start) + L"|";
        start = bar + 1;
    }
    return patterns;
}

// What a translation must keep of the built-in value of the same key, because
// a caller splits, formats or lays out the text by it.
const struct {
    const char* form;
    std::function<std::wstring(const std::wstring&)> of;
} FORMS[] = {
    {"TAB before the accelerator", [](const std::wstring& v) { return std::to_wstring(CountOf(v, L'\t')); }},
    {"filter separators", [](const std::wstring& v) { return std::to_wstring(CountOf(v, L'|')); }},
    {"filter patterns", FilterPatterns},
    {"final separator", [](const std::wstring& v) { return std::wstring(!v.empty() && v.back() == L'|' ? L"|" : L""); }},
};

TEST(LanguageFiles, AreUtf8WithSignatureAndOneKeyValueLinePerEntry)
{
    for (int language : FILE_LANGUAGES) {
        std::vector<std::string> problems;
        const std::string bytes = ReadBytes(FilePath(language));
        ASSERT_FALSE(bytes.empty()) << UiTextFileName(language);
        const std::vector<std::string> lines = SplitCrLfLines(bytes, problems);
        EXPECT_TRUE(problems.empty()) << UiTextFileName(language) << ": " << problems.front();
        for (const std::string& line : lines) EXPECT_EQ(line.find('='), line.rfind('=')) << line;
    }
}

TEST(LanguageFiles, HoldExactlyTheBuiltInKeysInTheirOrder)
{
    LoadedUiText builtIn(UILANG_UEY);
    ASSERT_EQ(builtIn.result, 179);
    for (int language : FILE_LANGUAGES) {
        LoadedUiText loaded(language, FilePath(language));
        ASSERT_EQ(loaded.result, builtIn.result) << UiTextFileName(language);
        for (int i = 0; i < builtIn.result; ++i) {
            EXPECT_STREQ(loaded.table.keys[i], builtIn.table.keys[i]) << UiTextFileName(language);
            // A value the loader refused shows its key.
            EXPECT_NE(loaded.table.values[i], loaded.table.keys[i]) << loaded.table.keys[i];
            EXPECT_NE(loaded.table.values[i][0], L'\0') << loaded.table.keys[i];
        }
    }
}

TEST(LanguageFiles, KeepThePlaceholdersAndSeparatorsOfTheBuiltInText)
{
    LoadedUiText builtIn(UILANG_UEY);
    for (int language : FILE_LANGUAGES) {
        LoadedUiText loaded(language, FilePath(language));
        for (int i = 0; i < loaded.table.count; ++i) {
            const wchar_t* key = loaded.table.keys[i];
            const wchar_t* expected = builtIn.table.Find(key);
            ASSERT_NE(expected, nullptr) << key;
            const std::wstring value = loaded.table.values[i];
            EXPECT_TRUE(SamePrintfConversions(value.c_str(), expected)) << UiTextFileName(language) << " " << key;
            for (const auto& form : FORMS)
                EXPECT_EQ(form.of(value), form.of(expected)) << UiTextFileName(language) << " " << key << ": " << form.form;
        }
        // The status bar reads its parts back into 100-character buffers.
        for (const wchar_t* key : {L"MSG_LINE_COL", L"MSG_INSERT", L"MSG_WRITE"})
            EXPECT_LT(loaded.Value(key).size(), 100u) << key;
    }
}

}  // namespace
