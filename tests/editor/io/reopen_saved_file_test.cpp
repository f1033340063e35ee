#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document_file_fixture.h"
#include "support/clipboard_text.h"
#include "support/message_box_answers.h"

namespace {

using ReopenSavedFile = DocumentFileTest;

std::wstring Repeat(const std::wstring& piece, int times)
{
    std::wstring text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

const std::wstring UYGHUR = L"ئۇيغۇر تىلى تۈركىي تىللار ئائىلىسىگە تەۋە.\r\nبۈگۈن ھاۋا ناھايىتى ياخشى، بالىلار مەكتەپكە كەتتى.";

// Texts pasted into a new document: prose of each script, and the bytes a
// detector may take for another encoding (controls at every other place,
// a letter or two, columns parted by tabs).
const struct {
    const char* what;
    std::wstring text;
} PASTED[] = {
    {"letters and the controls of a terminal", L"a\x01\x07\x0B\x0C\x1B" L"b"},
    {"letters each followed by SOH", L"A\x01" L"B\x01" L"C\x01" L"D\x01"},
    {"a long line of letters and controls", Repeat(L"x\x02y\x03z\x07", 40)},
    {"escape sequences", Repeat(L"\x1b[1mbold\x1b[0m plain\r\n", 8)},
    {"Uyghur with controls", L"ئۇيغۇر\x01تىلى\x1B ۋە\x0B" L"Velmora\x0C"},
    {"a controls-only text", L"\x01\x02\x03\x07\x08\x0E\x0F\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1C\x1D\x1E\x1F"},
    {"one letter", L"a"},
    {"e acute and a line end", L"\u00E9\r"},
    {"one Uyghur letter", L"\u0626"},
    {"two USY letters", L"\u0432\u04D9"},
    {"a USY line without spaces", L"уйғуртилиниөгиниватимән"},
    {"a Russian word", L"\u043F\u0440\u0438\u0432\u0435\u0442"},
    {"digits parted by tabs with form feeds", L"1\t2\t3\f4\t5\t6\f7\t8\t9\f"},
    {"digits parted by tabs and vertical tabs", L"1\t2\v3\t4\v5\t6\v"},
    {"Uyghur prose", UYGHUR},
    {"Uyghur prose in presentation forms", L"\uFEB8\uFEE4\uFE8E\uFEDF \uFEEE\uFEF4\uFECB\uFEE8"},
    {"ULY prose", L"Uyghur tili türkiy tillar a'ilisige tewe.\r\nBügün hawa nahayiti yaxshi."},
    {"English prose", L"The quick brown fox jumps over the lazy dog.\r\nA second line."},
    {"a character beyond the BMP", L"Salam \U0001F600 dunya"},
    {"CJK", L"维吾尔语属于阿尔泰语系突厥语族"},
};

void Paste(CUTextWindow& editor, const std::wstring& text)
{
    PutClipboardText(text);
    editor.Paste();
}

// Every file the editor saves, as UTF-8 with and without its mark, opens
// again as the text that was saved, read whole, in the encoding it was saved in.
TEST_F(ReopenSavedFile, EveryPastedTextReopensAsItWasSaved)
{
    const struct {
        const char* name;
        int codePage;
        int bom;
        int32_t notice;
    } encodings[] = {
        {"UTF-8", 65001, 0, 65001},
        {"UTF-8 with its mark", 65001, 1, 65001},
        {"UTF-16LE with its mark", 1200, 1, 1200},
    };
    int serial = 0;
    for (const auto& encoding : encodings)
        for (const auto& pasted : PASTED) {
            SCOPED_TRACE(std::string(encoding.name) + ", " + pasted.what);
            const std::wstring path = PathOf(L"pasted" + std::to_wstring(++serial) + L".txt");
            editor->NewDocument();
            Paste(*editor, pasted.text);
            ASSERT_TRUE(editor->SetPath(path.c_str()));
            editor->SetSaveEncoding(encoding.codePage);
            editor->SetWriteBom(encoding.bom);
            const std::wstring saved = Text();
            ASSERT_FALSE(saved.empty());
            ASSERT_EQ(editor->SaveFile(), 0);
            const std::string bytes = ReadFileBytes(path);

            TakeEncodingNotices();
            readShortNotices = 0;
            Load(path, 0);
            EXPECT_TRUE(Text() == saved) << "reopened as another text";
            EXPECT_EQ(TakeEncodingNotices(), std::vector<int32_t>{encoding.notice});
            EXPECT_EQ(editor->GetReadShortfall(), READ_WHOLE);
            EXPECT_EQ(readShortNotices, 0);

            // Saved again unedited: the same bytes, with no question.
            MessageBoxAnswers answers({MessageBoxAnswers::NO});
            EXPECT_EQ(editor->SaveFile(), 0);
            EXPECT_EQ(answers.Asked(), 0);
            EXPECT_EQ(ReadFileBytes(path), bytes);
        }
}

// A file found to be UTF-16 without a mark is saved so again: prose of the
// scripts the editor writes, also with a tab, a form feed or one letter.
TEST_F(ReopenSavedFile, Utf16WithoutAMarkReopensAsItWasSaved)
{
    const struct {
        const char* what;
        std::wstring text;
    } texts[] = {
        {"Uyghur prose", UYGHUR},
        {"a Uyghur word", L"قەشقەر"},
        {"USY letters", L"\u0432\u04D9"},
        {"English prose", L"The quick brown fox jumps over the lazy dog."},
        {"ULY with a tab and a form feed", L"Bet\t1\fBügün hawa yaxshi."},
        {"one Latin letter", L"\u00E9"},
        {"Uyghur and Latin", L"Velmora 2.0 نەشرى 2024-يىلى چىقتى"},
    };
    int serial = 0;
    for (const auto& t : texts) {
        SCOPED_TRACE(t.what);
        const std::wstring path = PathOf(L"utf16_" + std::to_wstring(++serial) + L".txt");
        editor->NewDocument();
        Paste(*editor, t.text);
        ASSERT_TRUE(editor->SetPath(path.c_str()));
        editor->SetSaveEncoding(1200);
        editor->SetWriteBom(0);
        const std::wstring saved = Text();
        ASSERT_EQ(editor->SaveFile(), 0);
        ASSERT_NE(ReadFileBytes(path).compare(0, 2, "\xFF\xFE"), 0) << "no mark";

        TakeEncodingNotices();
        Load(path, 0);
        EXPECT_TRUE(Text() == saved) << "reopened as another text";
        EXPECT_EQ(TakeEncodingNotices(), std::vector<int32_t>{1200});
        EXPECT_EQ(editor->GetReadShortfall(), READ_WHOLE);
    }
}

}  // namespace
