/*
 * Tests the path of UI text into a table. Bytes from a language file or the built-in resource lose
 * their first three bytes in DecodeUiText, are widened by ConvertToWide, and are parsed whatever
 * their line ends, then held to the printf conversions of the built-in text. UiTextFileName
 * decides which languages read a file. LoadUiText replaces the caller's buffer and table when it
 * gets text, and keeps them when a file or the resource cannot be read.
 */
#include "textcore/ui_text_loader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/guard_buffer.h"
#include "tests/textcore/ui_text_support.h"
#include "textcore/convert_to_wide.h"

namespace {

// The UTF-8 signature that DecodeUiText skips; the test files put it first.
const std::string SIGNATURE = "\xEF\xBB\xBF";

TEST(ConvertToWide, ConvertsAWholeStringAndTerminatesIt)
{
    // An invalid UTF-8 byte becomes U+FFFD, and the empty string still gives a terminated result.
    const struct { UINT codePage; const char* in; const wchar_t* out; } cases[] = {
        {CP_UTF8, "Velmora", L"Velmora"},
        {CP_UTF8, "\xD9\x82\xDB\x87\xD8\xB1", L"\x0642\x06C7\x0631"},
        {CP_UTF8, "", L""},
        {CP_UTF8, "a\xFF" "b", L"a\xFFFD" L"b"},
        {1256, "\xC7", L"\x0627"},
        {CP_ACP, "-new", L"-new"},
    };
    for (const auto& c : cases) {
        wchar_t* wide = ConvertToWide(c.codePage, c.in);
        ASSERT_NE(wide, nullptr);
        EXPECT_EQ(std::wstring(wide), c.out) << c.in;
        // The caller owns the result and frees it with delete[].
        delete[] wide;
    }
}

TEST(ConvertToWide, ReadsExactlyTheGivenBytes)
{
    // No NUL after the bytes: a read past them hits the guard page.
    const std::string utf8 = "KEY=\xD9\x82";
    GuardBuffer<char> bytes(utf8.size());
    std::memcpy(bytes.data(), utf8.data(), utf8.size());
    wchar_t* wide = ConvertToWide(CP_UTF8, bytes.data(), bytes.size());
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::wstring(wide), L"KEY=\x0642");
    delete[] wide;

    wide = ConvertToWide(CP_UTF8, bytes.data(), 0);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide[0], L'\0');
    delete[] wide;
}

TEST(ConvertToWide, GivesAnEmptyTextForACodePageThatCannotConvert)
{
    // A code page that cannot be converted gives an empty text rather than nullptr, so callers
    // need no null check.
    wchar_t* wide = ConvertToWide(12345, "abc");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide[0], L'\0');
    delete[] wide;
}

TEST(DecodeUiText, SkipsThreeBytesWithoutLookingAtThem)
{
    // The first three bytes are dropped whatever they hold, so "ABC=1" loses its key, and three
    // bytes or fewer give an empty text.
    const struct { std::string bytes; const wchar_t* text; } cases[] = {
        {SIGNATURE + "A=1\r\n", L"A=1\r\n"},
        {"ABC=1\r\n", L"=1\r\n"},  // no signature: the first key loses three bytes
        {SIGNATURE, L""},
        {"ab", L""},
        {"a", L""},
        {"", L""},
    };
    for (const auto& c : cases) {
        GuardBuffer<char> bytes(c.bytes.size());
        if (!c.bytes.empty()) std::memcpy(bytes.data(), c.bytes.data(), c.bytes.size());
        wchar_t* text = DecodeUiText(bytes.data(), bytes.size());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::wstring(text), c.text) << c.bytes;
        delete[] text;
    }
}

TEST(UiTextFileName, NamesTheFileOfEachFileLanguage)
{
    EXPECT_STREQ(UiTextFileName(UILANG_JAPANESE), L"jpn_res.txt");
    EXPECT_STREQ(UiTextFileName(UILANG_ENGLISH), L"eng_res.txt");
    EXPECT_STREQ(UiTextFileName(UILANG_CHINESE), L"chn_res.txt");
    EXPECT_STREQ(UiTextFileName(UILANG_GERMAN), L"ger_res.txt");
    // The built-in languages and other numbers have no file name.
    for (int language : {UILANG_UEY, UILANG_ULY, UILANG_USY, 130, 138, 0})
        EXPECT_EQ(UiTextFileName(language), nullptr) << language;
}

TEST(LoadUiText, LoadsALanguageFileWhateverItsLineEnds)
{
    TempFile crlf(SIGNATURE + "MSG_INSERT=Insert\r\nMSG_WRITE=Overwrite\r\n");
    TempFile lf(SIGNATURE + "MSG_INSERT=Insert\nMSG_WRITE=Overwrite\n");
    // LF LF counts as one line end, so all three files give the same two entries.
    TempFile lflf(SIGNATURE + "MSG_INSERT=Insert\n\nMSG_WRITE=Overwrite\n\n");
    for (const TempFile* file : {&crlf, &lf, &lflf}) {
        LoadedUiText loaded(UILANG_ENGLISH, file->path);
        EXPECT_EQ(loaded.result, 2);
        EXPECT_EQ(loaded.Value(L"MSG_INSERT"), L"Insert");
        EXPECT_EQ(loaded.Value(L"MSG_WRITE"), L"Overwrite");
    }
}

TEST(LoadUiText, LosesALastLineWithoutLineEndAndAFirstKeyWithoutSignature)
{
    TempFile noFinalEnd(SIGNATURE + "MSG_INSERT=Insert\r\nMSG_WRITE=Overwrite");
    LoadedUiText loaded(UILANG_GERMAN, noFinalEnd.path);
    EXPECT_EQ(loaded.result, 1);
    // The second line has no line end and is lost, so only one entry is stored.
    EXPECT_EQ(loaded.Value(L"MSG_WRITE"), L"(missing)");

    TempFile noSignature("MSG_INSERT=Insert\r\nMSG_WRITE=Overwrite\r\n");
    loaded.Load(UILANG_GERMAN, noSignature.path);
    EXPECT_EQ(loaded.result, 2);
    // Without the signature the three skipped bytes come from the first key, so MSG_INSERT is
    // stored as _INSERT.
    EXPECT_EQ(loaded.Value(L"_INSERT"), L"Insert");
}

TEST(LoadUiText, HoldsLanguageFilesToTheConversionsOfTheBuiltInText)
{
    // Both %s and the extra %d differ from the built-in conversions of their keys, so those values
    // become their keys; "Overwrite" has none and "100%%" holds only a literal, so both stay.
    TempFile file(SIGNATURE + "MSG_LINE_COL=Line %s, column %d\r\nMSG_INSERT=Insert %d\r\n"
                              "MSG_WRITE=Overwrite\r\nMSG_CAPTION=100%% sure\r\n");
    LoadedUiText loaded(UILANG_JAPANESE, file.path);
    ASSERT_EQ(loaded.result, 4);
    EXPECT_EQ(loaded.Value(L"MSG_LINE_COL"), L"MSG_LINE_COL");
    EXPECT_EQ(loaded.Value(L"MSG_INSERT"), L"MSG_INSERT");
    EXPECT_EQ(loaded.Value(L"MSG_WRITE"), L"Overwrite");
    EXPECT_EQ(loaded.Value(L"MSG_CAPTION"), L"100%% sure");

    TempFile good(SIGNATURE + "MSG_LINE_COL=Ln %d, Col %d\r\n");
    loaded.Load(UILANG_JAPANESE, good.path);
    // A value with the built-in "%d %d" is kept.
    EXPECT_EQ(loaded.Value(L"MSG_LINE_COL"), L"Ln %d, Col %d");
}

TEST(LoadUiText, KeepsTheCurrentTextWhenAFileCannotBeRead)
{
    LoadedUiText loaded(UILANG_UEY);
    ASSERT_GT(loaded.result, 0);
    const wchar_t* text = loaded.text;
    const wchar_t* insert = loaded.table.Find(L"MSG_INSERT");
    const std::wstring before = insert;

    const std::wstring missing = ProgramFolder() + L"no_such_language_file.txt";
    // A missing file, no path and a language with no file name each return the current count and
    // change nothing.
    EXPECT_EQ(loaded.Load(UILANG_JAPANESE, missing), loaded.table.count);
    EXPECT_EQ(loaded.Load(UILANG_ENGLISH, L""), loaded.table.count);
    EXPECT_EQ(loaded.Load(138, missing), loaded.table.count);
    // Both pointers are unchanged, so the table still points into the same buffer and its text is
    // intact.
    EXPECT_EQ(loaded.text, text);
    EXPECT_EQ(loaded.table.Find(L"MSG_INSERT"), insert);
    EXPECT_EQ(std::wstring(insert), before);
}

TEST(LoadUiText, ReturnsZeroAndKeepsTheTextWithoutTheBuiltInResource)
{
    LoadedUiText loaded;
    TempFile file(SIGNATURE + "MSG_INSERT=Insert\r\n");
    ASSERT_EQ(loaded.Load(UILANG_ENGLISH, file.path), 1);
    const wchar_t* text = loaded.text;

    // kernel32.dll is a loaded module without the resource, so the built-in languages find nothing
    // to read.
    HMODULE noResource = GetModuleHandleW(L"kernel32.dll");
    for (int language : {UILANG_UEY, UILANG_ULY, UILANG_USY}) {
        // Unlike the failed file loads this returns 0, yet buffer and table stay as they were.
        EXPECT_EQ(LoadUiText(noResource, language, nullptr, loaded.text, loaded.table), 0) << language;
        EXPECT_EQ(loaded.text, text);
        EXPECT_EQ(loaded.table.count, 1);
        EXPECT_EQ(loaded.Value(L"MSG_INSERT"), L"Insert");
    }
}

TEST(LoadUiText, EmptiesTheTableForAFileShorterThanItsSignature)
{
    LoadedUiText loaded(UILANG_UEY);
    for (const char* bytes : {"", "\xEF", "\xEF\xBB", "\xEF\xBB\xBF"}) {
        // Reloading the built-in text first leaves a full table, so each iteration can see it
        // emptied.
        ASSERT_GT(loaded.Load(UILANG_UEY), 0);
        TempFile file(bytes);
        // A file of at most three bytes decodes to no text: the table empties and the buffer
        // becomes an empty string, not nullptr.
        EXPECT_EQ(loaded.Load(UILANG_CHINESE, file.path), 0);
        EXPECT_EQ(loaded.table.count, 0);
        ASSERT_NE(loaded.text, nullptr);
        EXPECT_EQ(loaded.text[0], L'\0');
    }
}

TEST(LoadUiText, StoresAtMostTheCapacityFromALongFile)
{
    std::string bytes = SIGNATURE;
    for (int i = 0; i < 300; ++i) bytes += "KEY" + std::to_string(i) + "=v\r\n";
    TempFile file(bytes);
    LoadedUiText loaded(UILANG_GERMAN, file.path);
    // Entries past the capacity are dropped, so KEY(capacity - 1) is stored and KEY(capacity) is
    // missing.
    EXPECT_EQ(loaded.result, UI_TEXT_CAPACITY);
    const std::wstring last = L"KEY" + std::to_wstring(UI_TEXT_CAPACITY - 1);
    const std::wstring past = L"KEY" + std::to_wstring(UI_TEXT_CAPACITY);
    EXPECT_EQ(loaded.Value(last.c_str()), L"v");
    EXPECT_EQ(loaded.Value(past.c_str()), L"(missing)");
}

}  // namespace
