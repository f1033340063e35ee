#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "editor/io/paper_sizes.h"
#include "editor/model/text_conventions.h"
#include "print_job_fixture.h"
#include "textcore/letters.h"

namespace {

int Twips(double millimetres) { return static_cast<int>(std::lround(millimetres * 1440 / 25.4)); }

// Lengths pass through the device's pixels on their way to twips.
constexpr int ROUNDING = 16;

// Rows of a page by their y, top row first; the last one is the page number.
std::vector<std::vector<PrintedChar>> Rows(const PrintedPage& page)
{
    std::map<int, std::vector<PrintedChar>, std::greater<int>> byY;
    for (const PrintedChar& c : page.chars) byY[c.y].push_back(c);
    std::vector<std::vector<PrintedChar>> rows;
    for (auto& row : byY) rows.push_back(row.second);
    return rows;
}

// A row as it reads on paper from the left.
std::wstring FromTheLeft(std::vector<PrintedChar> row)
{
    std::stable_sort(row.begin(), row.end(), [](const PrintedChar& a, const PrintedChar& b) { return a.x < b.x; });
    std::wstring text;
    for (const PrintedChar& c : row) text += c.c;
    return text;
}

std::wstring Digits(const std::wstring& text)
{
    std::wstring digits;
    for (wchar_t c : text)
        if (c >= L'0' && c <= L'9') digits += c;
    return digits;
}

// kitab, bilim and yeziq: words with kashida keys.
const std::wstring WORDS[] = {L"\u0643\u0649\u062A\u0627\u0628", L"\u0628\u0649\u0644\u0649\u0645",
                              L"\u064A\u06D0\u0632\u0649\u0642"};

std::wstring LongParagraph(int words)
{
    std::wstring text;
    for (int k = 0; k < words; ++k) text += (k ? L" " : L"") + WORDS[k % 3];
    return text;
}

// n short paragraphs, each "bab" and its number.
std::wstring NumberedLines(int n)
{
    std::wstring text;
    for (int k = 1; k <= n; ++k) text += (k > 1 ? L"\r" : L"") + std::wstring(L"\u0628\u0627\u0628 ") + std::to_wstring(k);
    return text;
}

class PrintJob : public PrintJobTest {
protected:
    void SetUp() override { SendMessageW(host.window, WM_EDITOR_COMMAND, IDM_BASHQA_SOLDINONG, 1); }

    const std::wstring uyghurFace = host.editor->Config().uyghurFace;
    const std::wstring latinFace = host.editor->Config().latinFace;
};

TEST_F(PrintJob, A4PortraitDrawsRightToLeftFromTheRightMarginWithJustifiedLines)
{
    host.Load(LongParagraph(120) + L"\r" + WORDS[0] + L" Windows " + WORDS[1] + L"\r" + WORDS[2] + L"\t" + WORDS[0]);
    const std::vector<PrintedPage> pages = Print({});
    ASSERT_EQ(pages.size(), 1u);
    const PrintedPage& page = pages[0];
    // 20 mm left and 25 mm top margin; 165 x 252 mm to print on.
    const RECT& area = page.area;
    EXPECT_NEAR(area.left, Twips(20), ROUNDING);
    EXPECT_NEAR(area.top, -Twips(25), ROUNDING);
    EXPECT_NEAR(area.right - area.left, Twips(165), ROUNDING);
    EXPECT_NEAR(area.top - area.bottom, Twips(252), ROUNDING);

    const auto rows = Rows(page);
    ASSERT_GT(rows.size(), 4u);
    const int lineHeight = rows[0][0].y - rows[1][0].y;
    ASSERT_GT(lineHeight, 0);
    int justified = 0;
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        const auto& row = rows[r];
        EXPECT_EQ(row[0].y, area.top - lineHeight * static_cast<int>(r));
        // Drawn leftwards from the right margin, each character against the last.
        EXPECT_EQ(row[0].x + row[0].advance, area.right) << "row " << r;
        for (size_t k = 1; k < row.size(); ++k) EXPECT_EQ(row[k].x + row[k].advance, row[k - 1].x) << "row " << r;
        for (const PrintedChar& c : row)
            EXPECT_EQ(c.face, IsUyghurChar(c.c) ? uyghurFace : latinFace) << std::hex << unsigned(c.c);
        const bool hasKashida = std::any_of(row.begin(), row.end(), [](const PrintedChar& c) { return c.c == TATWEEL; });
        if (!hasKashida) continue;
        ++justified;
        // Justified to both margins: less than one fill short of the left one.
        int fill = 0;
        for (const PrintedChar& c : row)
            if (c.c == TATWEEL || c.c == L' ') fill = std::max(fill, c.advance);
        const int leftmost = row.back().x;
        EXPECT_GE(leftmost, area.left) << "row " << r;
        EXPECT_LT(leftmost - area.left, fill) << "row " << r;
    }
    EXPECT_GT(justified, 3);

    // The Latin word in the Latin face, in reading order on paper.
    std::wstring drawn;
    for (const PrintedChar& c : rows[rows.size() - 3]) drawn += c.c;
    EXPECT_NE(drawn.find(L" swodniW "), std::wstring::npos);
    EXPECT_NE(FromTheLeft(rows[rows.size() - 3]).find(L" Windows "), std::wstring::npos);

    // The TAB prints as five spaces.
    const std::wstring tabbed = FromTheLeft(rows[rows.size() - 2]);
    EXPECT_NE(tabbed.find(L"     "), std::wstring::npos);
    EXPECT_EQ(std::count(tabbed.begin(), tabbed.end(), L' '), 5);

    // The page number one empty line below the last text line that fits,
    // drawn leftwards from the middle.
    const auto& footer = rows.back();
    EXPECT_EQ(FromTheLeft(footer), L"- 1 -");
    EXPECT_EQ(footer[0].x + footer[0].advance, area.right - (area.right - area.left) / 2);
    for (const PrintedChar& c : footer) EXPECT_EQ(c.face, c.c == L' ' ? L"Boghda Tuz" : L"Arial");
    // Each character of the number against the last, by its width in its own footer face.
    for (size_t k = 1; k < footer.size(); ++k) EXPECT_EQ(footer[k].x + footer[k].advance, footer[k - 1].x) << k;
    const int linesPerPage = (area.top - area.bottom) / lineHeight - 1;
    EXPECT_EQ(footer[0].y, area.top - lineHeight * (linesPerPage + 1));
}

// Paragraphs of Uyghur words with Latin words, numbers and TABs among them,
// each ending in `ending`; in both directions many lines end, as drawn, in a
// Latin character and the next begins with a Uyghur one.
std::wstring MixedParagraphs(const std::wstring& ending)
{
    std::wstring text;
    for (int paragraph = 0; paragraph < 6; ++paragraph) {
        if (paragraph) text += L"\r";
        for (int k = 0; k < 40; ++k) {
            text += (k ? L" " : L"") + WORDS[(k + paragraph) % 3];
            if (k % 7 == 3) text += L" Windows";
            if (k % 11 == 5) text += L" 2026.";
            if (k % 13 == 8) text += L"\t" + WORDS[k % 3];
        }
        text += ending;
    }
    return text;
}

class RealFontsJob : public PrintJobTest {
protected:
    RealFontsJob() : PrintJobTest(RealFontsConfig()) {}
};

TEST_F(RealFontsJob, EveryCharacterInItsFaceAndJustifiedLinesReachBothMargins)
{
    for (int rightToLeft : {1, 0}) {
        SendMessageW(host.window, WM_EDITOR_COMMAND, IDM_BASHQA_SOLDINONG, rightToLeft);
        // Lines drawn after one that ended in a Latin character.
        int afterLatin = 0;
        // Justified lines with a TAB: its five spaces take the width it was laid out with.
        int justifiedWithTab = 0;
        for (const wchar_t* ending : {L".", L" 12", L" Windows"}) {
            const std::string what = std::string(rightToLeft ? "right to left" : "left to right") + ", ending in \"" +
                                     std::string(ending, ending + wcslen(ending)) + "\"";
            host.Load(MixedParagraphs(ending));
            const std::vector<PrintedPage> pages = Print({});
            ASSERT_EQ(pages.size(), 1u) << what;
            const RECT& area = pages[0].area;
            auto rows = Rows(pages[0]);
            rows.pop_back();  // the page number
            ASSERT_GT(rows.size(), 10u) << what;
            int justified = 0;
            for (size_t r = 0; r < rows.size(); ++r) {
                const auto& row = rows[r];
                for (const PrintedChar& c : row)
                    EXPECT_EQ(c.face, IsUyghurChar(c.c) ? L"UKIJ Tuz Tom" : L"Liberation Sans")
                        << what << ", row " << r << ", U+" << std::hex << unsigned(c.c);
                if (r > 0 && !IsUyghurChar(rows[r - 1].back().c) && IsUyghurChar(row[0].c)) ++afterLatin;
                // Drawn from the start margin, each character against the last.
                const PrintedChar& first = row.front();
                const PrintedChar& last = row.back();
                if (rightToLeft)
                    EXPECT_EQ(first.x + first.advance, area.right) << what << ", row " << r;
                else
                    EXPECT_EQ(first.x, area.left) << what << ", row " << r;
                for (size_t k = 1; k < row.size(); ++k) {
                    const PrintedChar& before = row[k - 1];
                    if (rightToLeft)
                        EXPECT_EQ(row[k].x + row[k].advance, before.x) << what << ", row " << r;
                    else
                        EXPECT_EQ(row[k].x, before.x + before.advance) << what << ", row " << r;
                }
                // No line passes the far margin; a justified one (it has a
                // kashida) stops less than one fill short of it.
                const int shortOfMargin = rightToLeft ? last.x - area.left : area.right - (last.x + last.advance);
                EXPECT_GE(shortOfMargin, 0) << what << ", row " << r;
                if (std::none_of(row.begin(), row.end(), [](const PrintedChar& c) { return c.c == TATWEEL; })) continue;
                ++justified;
                int fill = 0;
                for (const PrintedChar& c : row)
                    if (c.c == TATWEEL || c.c == L' ') fill = std::max(fill, c.advance);
                EXPECT_LT(shortOfMargin, fill) << what << ", row " << r;
                if (FromTheLeft(row).find(L"     ") != std::wstring::npos) ++justifiedWithTab;
            }
            EXPECT_GT(justified, 5) << what;
        }
        EXPECT_GT(afterLatin, 3) << rightToLeft;
        EXPECT_GT(justifiedWithTab, 3) << rightToLeft;
    }
}

TEST_F(PrintJob, ThePaperDecidesThePrintableArea)
{
    host.Load(WORDS[0]);
    const struct {
        PaperSetup paper;
        double width, height;  // printable, mm
        const char* what;
    } cases[] = {
        {{DMPAPER_A4, DMORIENT_LANDSCAPE, 0, 0}, 297 - 45, 210 - 45, "A4 landscape"},
        {{256, DMORIENT_PORTRAIT, 1000, 800}, 80 - 45, 100 - 45, "a custom 80 x 100 mm paper"},
        {{256, DMORIENT_PORTRAIT, 1000, 0}, 210 - 45, 297 - 45, "a custom paper without width is A4"},
        {{DMPAPER_LETTER, DMORIENT_PORTRAIT, 0, 0}, 215.9 - 45, 279.4 - 45, "letter"},
    };
    for (const auto& c : cases) {
        const std::vector<PrintedPage> pages = Print(c.paper);
        ASSERT_EQ(pages.size(), 1u) << c.what;
        const RECT& area = pages[0].area;
        EXPECT_NEAR(area.right - area.left, Twips(c.width), ROUNDING) << c.what;
        EXPECT_NEAR(area.top - area.bottom, Twips(c.height), ROUNDING) << c.what;
        // Right to left: the line starts at the right margin.
        ASSERT_FALSE(pages[0].chars.empty()) << c.what;
        EXPECT_EQ(pages[0].chars[0].x + pages[0].chars[0].advance, area.right) << c.what;
    }
}

TEST_F(PrintJob, APaperNarrowerThanItsMarginsPrintsNothing)
{
    host.Load(WORDS[0]);
    EXPECT_TRUE(Print({256, DMORIENT_PORTRAIT, 1000, 400}).empty());
}

TEST(PaperSizes, UnknownCodesAreA4AndTheOddRowsKeepTheirSizes)
{
    const struct {
        int code;
        int height, width;
    } cases[] = {
        {9, 2970, 2100}, {300, 2970, 2100}, {0, 2970, 2100}, {75, 2794, 2159}, {90, 2794, 2159},
        {20, 2413, 1301}, {8, 4200, 2970}, {118, 3240, 4580}, {111, 1250, 1760},
    };
    for (const auto& c : cases) {
        const PaperSize size = PaperSizeFor(c.code, 0, 0);
        EXPECT_EQ(size.height, c.height) << c.code;
        EXPECT_EQ(size.width, c.width) << c.code;
    }
    EXPECT_EQ(PaperSizeFor(24, 1000, 800).height, 1000);
    EXPECT_EQ(PaperSizeFor(24, 1000, 800).width, 800);
}

class PagedJob : public PrintJob {
protected:
    // A custom paper on which exactly 40 lines fit a page.
    PaperSetup FortyLinesAPage()
    {
        host.Load(NumberedLines(2));
        const auto rows = Rows(Print({}).at(0));
        const int lineHeight = rows.at(0).at(0).y - rows.at(1).at(0).y;
        // linesPerPage = printable height / line height - 1 = 40.
        const double printable = 41.5 * lineHeight * 25.4 / 1440;
        PaperSetup paper;
        paper.paperSize = 256;
        paper.paperWidth = 2100;
        paper.paperLength = static_cast<short>(std::lround(printable * 10) + 450);
        return paper;
    }
};

TEST_F(PagedJob, FortyLinesAPageAndAPageOnlyWhenItHasAFirstLine)
{
    const PaperSetup paper = FortyLinesAPage();
    const struct {
        int lines;
        const wchar_t* ending;
        std::vector<int> rowsPerPage;  // rows with text
    } cases[] = {
        {81, L"", {40, 40, 1}},
        // The third page would begin at the end of the lines: there is none.
        {80, L"", {40, 40}},
        {1, L"", {1}},
        // The empty line after the last line break is no line to print.
        {80, L"\r", {40, 40}},
        {81, L"\r", {40, 40, 1}},
        {79, L"\r", {40, 39}},
        // Nor are the empty lines before it: no page without text.
        {80, L"\r\r", {40, 40}},
        {79, L"\r\r\r", {40, 39}},
    };
    for (const auto& c : cases) {
        host.Load(NumberedLines(c.lines) + c.ending);
        const std::vector<PrintedPage> pages = Print(paper);
        const std::string what = std::to_string(c.lines) + " lines and " + std::to_string(wcslen(c.ending)) + " CR";
        ASSERT_EQ(pages.size(), c.rowsPerPage.size()) << what;
        int line = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            const auto rows = Rows(pages[p]);
            ASSERT_EQ(rows.size(), static_cast<size_t>(c.rowsPerPage[p] + 1)) << what << ", page " << p + 1;
            EXPECT_EQ(FromTheLeft(rows.back()), L"- " + std::to_wstring(p + 1) + L" -");
            for (size_t r = 0; r + 1 < rows.size(); ++r)
                EXPECT_EQ(Digits(FromTheLeft(rows[r])), std::to_wstring(++line)) << "page " << p + 1;
        }
    }
}

TEST_F(PagedJob, APageRangePrintsOnlyThosePages)
{
    const PaperSetup paper = FortyLinesAPage();
    host.Load(NumberedLines(81));
    std::vector<PrintedPage> pages = Print(paper, PD_PAGENUMS, 2, 2);
    ASSERT_EQ(pages.size(), 1u);
    const auto rows = Rows(pages[0]);
    ASSERT_EQ(rows.size(), 41u);
    EXPECT_EQ(Digits(FromTheLeft(rows[0])), L"41");
    EXPECT_EQ(FromTheLeft(rows.back()), L"- 2 -");
    // A range that starts after the last page prints nothing.
    EXPECT_TRUE(Print(paper, PD_PAGENUMS, 4, 9).empty());
    // Without the flag the range is ignored.
    EXPECT_EQ(Print(paper, 0, 2, 2).size(), 3u);
}

TEST_F(PrintJob, AnEmptyDocumentPrintsOnePageWithItsNumber)
{
    host.Load(L"");
    const std::vector<PrintedPage> pages = Print({});
    ASSERT_EQ(pages.size(), 1u);
    const auto rows = Rows(pages[0]);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(FromTheLeft(rows[0]), L"- 1 -");
}

TEST_F(PrintJob, LeftToRightStartsAtTheLeftMargin)
{
    SendMessageW(host.window, WM_EDITOR_COMMAND, IDM_BASHQA_SOLDINONG, 0);
    host.Load(L"Windows " + WORDS[1]);
    const std::vector<PrintedPage> pages = Print({});
    ASSERT_EQ(pages.size(), 1u);
    const auto rows = Rows(pages[0]);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].x, pages[0].area.left);
    for (size_t k = 1; k < rows[0].size(); ++k) EXPECT_EQ(rows[0][k].x, rows[0][k - 1].x + rows[0][k - 1].advance);
    EXPECT_EQ(FromTheLeft(rows[0]).substr(0, 8), L"Windows ");
    const auto& footer = rows.back();
    EXPECT_EQ(footer[0].x, pages[0].area.left + (pages[0].area.right - pages[0].area.left) / 2);
    for (size_t k = 1; k < footer.size(); ++k) EXPECT_EQ(footer[k].x, footer[k - 1].x + footer[k - 1].advance) << k;
}

}  // namespace
