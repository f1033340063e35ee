/*
 * Checks the editor's HTML export against whole pages built here. Each test sets the editor's
 * text, calls ExportHtml with a path in the fixture's folder, a code page and two flags, reads the
 * file back and compares its bytes with Page's output: converted by Utf8 for code page 65001, or
 * spelled out unit by unit as UTF-16 little-endian for 1200. The tests show the third argument
 * choosing stored letters (1) or shaped forms (0) for title and body together, and the fourth
 * adding a byte order mark. A last test, run only when VELMORA_HTML_OUT is set, writes pages and
 * their expected title and paragraphs for an outside HTML parser.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "document_file_fixture.h"

namespace {

using ExportHtml = DocumentFileTest;

// Converts in two calls: the first, given no buffer, returns the byte count n, and the second
// fills a string of exactly n bytes. An empty text gives n of 0 and an empty string.
std::string Utf8(const std::wstring& text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], n, nullptr, nullptr);
    return bytes;
}

// The two halves of the fixed page head around the charset name. They must match what the exporter
// writes byte for byte, since most tests compare whole files.
const std::wstring HEAD_BEFORE_CHARSET = L"<html dir=\"RTL\">\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=";
const std::wstring HEAD_AFTER_CHARSET =
    L"\">\n"
    L"<meta name=\"GENERATOR\" content=\"Velmora\">\n"
    L"<style type=\"text/css\">\n<!--\np{\n\tfont-size: 120%;\n"
    L"\tfont-family: Boghda Tuz, UKIJ Nasq, UKIJ Tuz, UKIJ Basma, UKIJ Zilwa, Arial Unicode MS,Tahoma;\n"
    L"\ttext-align: justify;\n}\n-->\n</style>\n<title>";

// The body is put inside one <p> as given, so a test with several paragraphs passes the
// </p>\r\n<p> separators in the body itself. Paragraphs are joined with CRLF, while the head and
// tail use bare LF.
std::wstring Page(const std::wstring& title, const std::wstring& body, const wchar_t* charset = L"UTF-8")
{
    return HEAD_BEFORE_CHARSET + charset + HEAD_AFTER_CHARSET + title + L"</title>\n</head>\n<body>\n<p>" + body +
           L"</p>\n</body>\n</html>\n";
}

// Each CR ends a paragraph, so the trailing CR leaves an empty last <p></p>. The U+008D soft break
// between d and e is dropped, joining them into "de". The title is the first paragraph, escaped
// like the body, and exporting must leave the document unmodified.
TEST_F(ExportHtml, WritesOneParagraphPerParagraphWithTheTextEscaped)
{
    const std::wstring path = PathOf(L"page.html");
    editor->SetText(L"a<b>&c\rd\x008D" L"e\r");
    ASSERT_EQ(editor->ExportHtml(path.c_str(), 65001, 1, 0), 0);
    EXPECT_EQ(ReadFileBytes(path), Utf8(Page(L"a&lt;b&gt;&amp;c", L"a&lt;b&gt;&amp;c</p>\r\n<p>de</p>\r\n<p>")));
    EXPECT_EQ(editor->IsModified(), 0);
}

// Text with nothing but CRs and soft breaks falls back to the title Mawzusiz. The title is cut at
// 255 characters counted after soft breaks are dropped: 200 x's, a soft break and 100 y's give 200
// x's and 55 y's.
TEST_F(ExportHtml, TakesTheTitleFromTheFirstLineThatIsNotEmpty)
{
    const struct {
        std::wstring text;
        std::wstring title;
    } cases[] = {
        {L"", L"Mawzusiz"},
        {L"\r\x008D\r", L"Mawzusiz"},
        {L"\r\rthird\rfourth", L"third"},
        {std::wstring(300, L'x'), std::wstring(255, L'x')},
        // A paragraph the window wrapped is still one line.
        {L"\rab\x008D" L"cd\x008D\rnext", L"abcd"},
        {std::wstring(200, L'x') + L"\x008D" + std::wstring(100, L'y'), std::wstring(200, L'x') + std::wstring(55, L'y')},
    };
    const std::wstring path = PathOf(L"title.html");
    for (const auto& c : cases) {
        editor->SetText(c.text.c_str());
        ASSERT_EQ(editor->ExportHtml(path.c_str(), 65001, 1, 0), 0);
        const std::string page = ReadFileBytes(path);
        // Only the title is checked, so the page is searched rather than compared whole.
        EXPECT_NE(page.find(Utf8(L"<title>" + c.title + L"</title>")), std::string::npos) << Utf8(c.title);
    }
    editor->SetText(L"");
    ASSERT_EQ(editor->ExportHtml(path.c_str(), 65001, 1, 0), 0);
    EXPECT_EQ(ReadFileBytes(path), Utf8(Page(L"Mawzusiz", L"")));
}

// With 0 as the third argument, both title and body hold the shaped forms the Paste tests name for
// b, a and lam-alef. With 1, both keep the stored letters, and the fourth argument 1 puts the
// UTF-8 mark EF BB BF before the page.
TEST_F(ExportHtml, ShapesTitleAndBodyAlikeOrNeither)
{
    const std::wstring path = PathOf(L"shaped.html");
    editor->SetText(L"\x0628\x0627 \x0644\x0627");
    ASSERT_EQ(editor->ExportHtml(path.c_str(), 65001, 0, 0), 0);
    EXPECT_EQ(ReadFileBytes(path), Utf8(Page(L"\xFE91\xFE8E \xFEFB", L"\xFE91\xFE8E \xFEFB")));
    ASSERT_EQ(editor->ExportHtml(path.c_str(), 65001, 1, 1), 0);
    EXPECT_EQ(ReadFileBytes(path), "\xEF\xBB\xBF" + Utf8(Page(L"\x0628\x0627 \x0644\x0627", L"\x0628\x0627 \x0644\x0627")));
}

// Soft breaks are removed before shaping, so the two beh letters around one take connected forms,
// and lam and alef across one still form the ligature. The first case also shows that the title
// comes from the first paragraph, "x".
TEST_F(ExportHtml, ShapedLettersJoinAcrossSoftBreaks)
{
    const std::wstring path = PathOf(L"wrapped.html");
    editor->SetText(L"x\r\x0628\x008D\x0628 \x0644\x008D\x0627");
    ASSERT_EQ(editor->ExportHtml(path.c_str(), 65001, 0, 0), 0);
    EXPECT_EQ(ReadFileBytes(path), Utf8(Page(L"x", L"x</p>\r\n<p>\xFE91\xFE90 \xFEFB")));
    editor->SetText(L"\x0628\x008D\x0628 \x0644\x008D\x0627");
    ASSERT_EQ(editor->ExportHtml(path.c_str(), 65001, 0, 0), 0);
    EXPECT_EQ(ReadFileBytes(path), Utf8(Page(L"\xFE91\xFE90 \xFEFB", L"\xFE91\xFE90 \xFEFB")));
}

// The expected bytes are the FF FE mark, then each UTF-16 unit written low byte first. The
// surrogate pair therefore stays two units, and the charset is named UTF-16LE.
TEST_F(ExportHtml, AnyOtherCodePageWritesUtf16LittleEndian)
{
    const std::wstring path = PathOf(L"wide.html");
    editor->SetText(L"\xD83D\xDE00");
    ASSERT_EQ(editor->ExportHtml(path.c_str(), 1200, 1, 1), 0);
    const std::wstring page = Page(L"\xD83D\xDE00", L"\xD83D\xDE00", L"UTF-16LE");
    std::string expected = "\xFF\xFE";
    for (wchar_t c : page) {
        expected += static_cast<char>(c & 0xFF);
        expected += static_cast<char>(c >> 8);
    }
    EXPECT_EQ(ReadFileBytes(path), expected);
}

// Both a null and an empty path return -1 without creating any file in the test's folder.
TEST_F(ExportHtml, NeedsAPath)
{
    EXPECT_EQ(editor->ExportHtml(nullptr, 65001, 1, 0), -1);
    EXPECT_EQ(editor->ExportHtml(L"", 65001, 1, 0), -1);
    EXPECT_TRUE(FolderNames().empty());
}

// Pages for the disk checks script, which reads them with an HTML parser:
// each page beside the title and paragraphs it must yield, one per line.
TEST_F(ExportHtml, PagesForTheParser)
{
    // Each byte of the variable becomes one wide character of the folder path.
    const char* out = std::getenv("VELMORA_HTML_OUT");
    if (!out) GTEST_SKIP() << "run by the disk checks, which parse the pages";
    const std::string narrow(out);
    const std::wstring dir = std::wstring(narrow.begin(), narrow.end()) + L"\\";
    const struct {
        const wchar_t* name;
        std::wstring text;
        int basicCode;
        const wchar_t* title;
    } pages[] = {
        {L"markup", L"<b>bold</b> & <i>\"quoted\"</i>\r&amp; stays &amp;\r<script>alert(1)</script>", 1, nullptr},
        {L"uyghur", L"\x0626\x06C7\x064A\x063A\x06C7\x0631 \x062A\x0649\x0644\x0649\r\x0643\x0649\x062A\x0627\x0628 2026 (\x0628\x0627\x0644\x0627)", 0, nullptr},
        {L"empty", L"", 1, L"Mawzusiz"},
    };
    for (const auto& page : pages) {
        editor->SetText(page.text.c_str());
        ASSERT_EQ(editor->ExportHtml((dir + page.name + L".html").c_str(), 65001, page.basicCode, 1), 0);
        // What the parser must find: the text as the page shows it.
        uint32_t n = static_cast<uint32_t>(page.text.size());
        std::wstring shown = page.text;
        // For a shaped page, the text the parser should find comes from the editor's own
        // ShapeText. It returns a new[] array and writes its length back into n.
        if (!page.basicCode) {
            wchar_t* shaped = editor->ShapeText(page.text.c_str(), n, &n);
            shown.assign(shaped, n);
            delete[] shaped;
        }
        // The .expected file holds the title, a LF, then the shown text with each CR turned into a
        // LF, so each paragraph is one line for the parser.
        std::wstring expected = page.title ? page.title : shown.substr(0, shown.find(L'\r'));
        expected += L"\n";
        for (wchar_t c : shown) expected += c == L'\r' ? L'\n' : c;
        std::ofstream list((dir + page.name + L".expected").c_str(), std::ios::binary);
        list << Utf8(expected) << "\n";
    }
}

}  // namespace
