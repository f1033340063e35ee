#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/io/printer.h"
#include "editor/layout/line_layout.h"
#include "editor/model/text_conventions.h"
#include "editor/settings/config_block.h"
#include "editor/settings/config_defaults.h"
#include "editor/view/gdi_guards.h"
#include "support/guard_buffer.h"
#include "textcore/bidi_line.h"
#include "textcore/shaping_table.h"

// Print lines measured in a memory context with the UKIJ Tuz Tom font: every
// width below comes from this font, so each rule is hit at its exact edge.

namespace {

// Shaped forms used below.
constexpr wchar_t B_INITIAL = 0xFE91;
constexpr wchar_t I_MEDIAL = 0xFBE9;
constexpr wchar_t L_MEDIAL = 0xFEE0;
constexpr wchar_t M_FINAL = 0xFEE2;
constexpr wchar_t LAM_ALEF = 0xFEFB;

// bilim: b initial, i medial, l medial, i medial, m final.
const std::wstring BILIM = L"\u0628\u0649\u0644\u0649\u0645";
const std::wstring BILIM_SHAPED = {B_INITIAL, I_MEDIAL, L_MEDIAL, I_MEDIAL, M_FINAL};
const std::wstring TWO_WORDS = BILIM_SHAPED + L" " + BILIM_SHAPED;

using Lines = std::vector<std::wstring>;

std::vector<std::wstring> SplitLines(const wchar_t* lines)
{
    std::vector<std::wstring> result(1);
    for (const wchar_t* p = lines; *p; ++p) {
        if (*p == CR)
            result.emplace_back();
        else
            result.back() += *p;
    }
    return result;
}

class PrintLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(dc, nullptr);
        BuildShapingTable();  // as the editor does at start-up
        LOGFONTW logFont = {};
        logFont.lfHeight = -40;
        lstrcpyW(logFont.lfFaceName, L"UKIJ Tuz Tom");
        font = CreateFontIndirectW(&logFont);
        original = SelectObject(dc, font);
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        ASSERT_STREQ(face, L"UKIJ Tuz Tom") << "the UKIJ fonts are not reachable";
        space = Width(L" ");
        tatweel = Width(L"\u0640");
        ASSERT_GT(space, 0);
        ASSERT_GT(tatweel, 0);
    }
    void TearDown() override
    {
        SelectObject(dc, original);
        DeleteObject(font);
        DeleteDC(dc);
    }

    int Width(const std::wstring& shaped) const
    {
        int total = 0;
        for (wchar_t c : shaped) {
            INT w = 0;
            GetCharWidth32W(dc, c, c, &w);
            total += w;
        }
        return total;
    }

    std::vector<std::wstring> Format(const std::wstring& text, int width, int rightToLeft = 0)
    {
        CUPrinter printer(dc, rightToLeft);
        printer.printableWidth = width;
        EXPECT_TRUE(printer.FormatParagraph(text.c_str()));
        std::vector<std::wstring> lines = SplitLines(printer.lines);
        EXPECT_EQ(printer.lineCount, static_cast<int32_t>(lines.size()));
        EXPECT_EQ(printer.linesLength, wcslen(printer.lines));
        return lines;
    }

    // Latin letters wider than `width` together.
    std::wstring WiderThan(int width) const
    {
        std::wstring wide;
        while (Width(wide) <= width) wide += L'W';
        return wide;
    }

    // The first line of two bilim and a word too wide to join them, so that
    // the line is broken at a space inside its paragraph and justified.
    std::wstring FirstOfTwoWords(int width)
    {
        const Lines lines = Format(BILIM + L" " + BILIM + L" " + WiderThan(width) + L" X", width, 1);
        return lines.empty() ? L"" : lines[0];
    }

    // `shaped` with `fill` after each of the given positions.
    static std::wstring WithFills(std::wstring shaped, std::vector<size_t> after, wchar_t fill = TATWEEL)
    {
        for (size_t k = after.size(); k-- > 0;) shaped.insert(after[k] + 1, 1, fill);
        return shaped;
    }

    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = nullptr;
    HGDIOBJ original = nullptr;
    int space = 0;
    int tatweel = 0;
};

TEST_F(PrintLines, ParagraphsAndTheEmptyDocument)
{
    EXPECT_EQ(Format(L"", 1000), Lines{L""});
    EXPECT_EQ(Format(L"AB\r", 1000), (Lines{L"AB", L""}));
    EXPECT_EQ(Format(L"AB\r\rCD", 1000), (Lines{L"AB", L"", L"CD"}));
    // A soft break of the screen breaks no print line.
    EXPECT_EQ(Format(L"AB\u008DCD", 1000), Lines{L"ABCD"});
}

TEST_F(PrintLines, BreaksAtTheLastSpaceThatFits)
{
    const int first = Width(L"AAA BBB");
    const struct {
        int width;
        const wchar_t* text;
        Lines lines;
    } cases[] = {
        {Width(L"AAA BBB CCC DDD"), L"AAA BBB CCC DDD", {L"AAA BBB CCC DDD"}},
        // Broken inside the paragraph: the space is dropped and the line is
        // justified, but one more space would reach the width.
        {first, L"AAA BBB CCC DDD", {L"AAA BBB", L"CCC DDD"}},
        {first + space, L"AAA BBB CCC DDD", {L"AAA BBB", L"CCC DDD"}},
        // One twip more and the word gap takes a second space (no letter key here).
        {first + space + 1, L"AAA BBB CCC DDD", {L"AAA  BBB", L"CCC DDD"}},
        // Overflow seen only at the end or the CR: cut at the last space,
        // which stays, and not justified.
        {first, L"AAA BBB CCC", {L"AAA BBB ", L"CCC"}},
        {first, L"AAA BBB CCC\rX", {L"AAA BBB ", L"CCC", L"X"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.text, c.width), c.lines) << c.text << " in " << c.width;
}

TEST_F(PrintLines, AWordWiderThanTheLineKeepsTheCharacterThatOverflowed)
{
    const int tabLine = Width(L"A") + 5 * space + Width(L"B");
    const struct {
        int width;
        const wchar_t* text;
        Lines lines;
    } cases[] = {
        // Cut exactly at the text's end, the line after the cut is an empty last line.
        {Width(L"AAA"), L"AAAAAAAA", {L"AAAA", L"AAAA", L""}},
        {Width(L"AAA"), L"AAAAAAA", {L"AAAA", L"AAA"}},
        // A TAB counts as five spaces and is no place to break.
        {tabLine, L"A\tB", {L"A\tB"}},
        {tabLine - 1, L"A\tBC", {L"A\tB", L"C"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.text, c.width), c.lines) << c.text << " in " << c.width;
}

TEST_F(PrintLines, KashidaGoesAfterTheMostPreferredFormsFirst)
{
    // Keys on the two-word line: the four medial i (priority 0), the two
    // medial l (6), the two initial b (19), then the one word gap.
    const int natural = Width(TWO_WORDS);
    const struct {
        int fills;
        std::vector<size_t> after;
        const char* what;
    } cases[] = {
        {0, {}, "no fill fits"},
        {1, {1}, "the first medial i"},
        {4, {1, 3, 7, 9}, "every medial i before anything else"},
        {5, {1, 2, 3, 7, 9}, "then the first medial l"},
        {6, {1, 2, 3, 7, 8, 9}, "both medial l"},
        {7, {0, 1, 2, 3, 7, 8, 9}, "the initial b last of the letters"},
        {8, {0, 1, 2, 3, 6, 7, 8, 9}, "every key once"},
    };
    // The width leaves room for exactly `fills` tatweels, not one more.
    for (const auto& c : cases)
        EXPECT_EQ(FirstOfTwoWords(natural + c.fills * tatweel + 1), WithFills(TWO_WORDS, c.after)) << c.what;
}

TEST_F(PrintLines, ExtraSpacesOnlyAfterEveryLetterKeyHadItsTatweel)
{
    const std::wstring allKeys = WithFills(TWO_WORDS, {0, 1, 2, 3, 6, 7, 8, 9});
    const int natural = Width(TWO_WORDS);
    EXPECT_EQ(FirstOfTwoWords(natural + 8 * tatweel + space), allKeys);
    std::wstring spaced = allKeys;
    spaced.insert(spaced.find(L' '), 1, L' ');
    EXPECT_EQ(FirstOfTwoWords(natural + 8 * tatweel + space + 1), spaced);
    // Still wider: the one gap gets one space in the one space pass.
    EXPECT_EQ(FirstOfTwoWords(natural + 8 * tatweel + 10 * space), spaced);

    // A line without any letter key gets only the spaces.
    const std::wstring latin = L"AAA BBB";
    EXPECT_EQ(Format(latin + L" " + WiderThan(100000) + L" X", Width(latin) + 2 * space, 0)[0], L"AAA  BBB");
}

// Paragraphs of every kind of piece the formatting treats apart: words with
// and without kashida keys, lam-alef, marks, Latin, Cyrillic, CJK and UMY
// letters, digits, punctuation, a TAB, a soft break, a tatweel, double
// spaces, a word wider than a line, empty paragraphs. Deterministic.
std::wstring VariedDocument(unsigned seed, int paragraphs)
{
    static const wchar_t* const pieces[] = {
        L"\u0626\u06C7\u064A\u063A\u06C7\u0631", L"\u062A\u0649\u0644", L"\u0643\u0649\u062A\u0627\u0628",
        L"\u0645\u06D5\u0643\u062A\u06D5\u067E", L"\u0626\u0627\u0644\u0645\u0627", L"\u064A\u06D0\u0632\u0649\u0642",
        L"\u0628\u0627\u0644\u0649\u0644\u0627\u0631", L"\u0634\u06D5\u06BE\u06D5\u0631", L"\u0686\u0649\u0646\u0649\u06AD",
        L"\u067E\u0649\u0641\u0649\u063A\u06D0\u0644", L"\u0644\u0627\u0644\u0627", L"\u0628\u064E\u0644\u0650",
        L"Windows", L"2026", L"editor", L"12.5", L"\u0416\u0443\u0440", L"\u65E5\u672C", L"\uE06B\uE069",
        L"(\u0643)", L"\u060C", L"\u061F", L"\t", L"\u008D", L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
        L"\u0640", L"-", L"\u00E9\u00F6\u00FC", L"\u06C6\u06C8\u06CB",
    };
    const int count = sizeof(pieces) / sizeof(pieces[0]);
    std::wstring text;
    for (int p = 0; p < paragraphs; ++p) {
        seed = seed * 1103515245u + 12345u;
        const int n = 1 + (seed >> 16) % 120;
        for (int w = 0; w < n; ++w) {
            seed = seed * 1103515245u + 12345u;
            if (w) text += (seed >> 8) % 17 == 0 ? L"  " : L" ";
            text += pieces[(seed >> 16) % count];
        }
        text += L'\r';
        if (p % 13 == 0) text += L'\r';
    }
    return text;
}

// The print fonts of the editor's settings: UKIJ Tuz Tom for Uyghur and `latin` for the rest.
ConfigBlock PrintFonts(const wchar_t* latin, double size)
{
    ConfigBlock config = {};
    SetConfigDefaults(&config);
    wcscpy(config.uyghurFace, L"UKIJ Tuz Tom");
    wcscpy(config.latinFace, latin);
    config.fontSize = size;
    return config;
}

uint64_t Digest(const wchar_t* lines)
{
    uint64_t hash = 0xcbf29ce484222325u;  // FNV-1a over the code units
    for (const wchar_t* p = lines; *p; ++p) hash = (hash ^ static_cast<uint16_t>(*p)) * 0x100000001b3u;
    return hash;
}

TEST_F(PrintLines, AVariedDocumentFormatsAsItAlwaysHas)
{
    // Digests of the lines as they were formatted when every character was
    // measured with a GetCharWidth32W of its own, in its own print font (and
    // the characters at odd levels stored mirrored, as the screen shows them).
    const struct {
        unsigned seed;
        const wchar_t* latin;
        double size;
        int mapMode;
        int rightToLeft;
        int width;
        uint64_t digest;
        int32_t lineCount;
        uint32_t length;
    } cases[] = {
        {183, L"Liberation Sans", 12, MM_TWIPS, 1, 9000, 0xbd38bb7ca36f5f98u, 384, 23247},
        {211, L"Liberation Sans", 12, MM_TWIPS, 0, 9000, 0xbe4be0c9822dc87bu, 419, 25200},
        {344, L"UKIJ Tuz Tom", 9, MM_TEXT, 1, 2000 / 15, 0x97a846b5fea90772u, 1265, 26753},
    };
    for (const auto& c : cases) {
        SetMapMode(dc, c.mapMode);
        {
            CUPrinter printer(dc, c.rightToLeft);
            printer.CreateFonts(PrintFonts(c.latin, c.size));
            printer.printableWidth = c.width;
            ASSERT_TRUE(printer.FormatParagraph(VariedDocument(c.seed, 60).c_str()));
            EXPECT_EQ(printer.lineCount, c.lineCount) << c.seed;
            EXPECT_EQ(printer.linesLength, c.length) << c.seed;
            EXPECT_EQ(Digest(printer.lines), c.digest) << c.seed;
        }
        SetMapMode(dc, MM_TEXT);
    }
}

TEST_F(PrintLines, TheAdvancesKeptForARunAreThoseMeasuredOneAtATime)
{
    // With both faces alike, a printer with fonts takes its advances from
    // what it keeps; one without measures each character in the context's
    // font, which is that same face.
    for (int rightToLeft : {1, 0}) {
        CUPrinter kept(dc, rightToLeft);
        kept.CreateFonts(PrintFonts(L"UKIJ Tuz Tom", 12));  // leaves its Uyghur font selected
        CUPrinter measured(dc, rightToLeft);
        const std::wstring text = VariedDocument(77 + rightToLeft, 80);
        for (int width : {150, 600, 2000}) {
            kept.printableWidth = measured.printableWidth = width;
            kept.linesLength = measured.linesLength = 0;
            ASSERT_TRUE(kept.FormatParagraph(text.c_str()));
            ASSERT_TRUE(measured.FormatParagraph(text.c_str()));
            EXPECT_GT(kept.lineCount, 20);
            EXPECT_EQ(kept.lineCount, measured.lineCount) << width;
            EXPECT_EQ(std::wstring(kept.lines), std::wstring(measured.lines)) << width;
        }
    }
}

TEST_F(PrintLines, EachCharacterIsMeasuredInTheFontItIsPrintedIn)
{
    CUPrinter printer(dc, 0);
    printer.CreateFonts(PrintFonts(L"Liberation Sans", 30));
    auto widthIn = [&](HFONT font, const std::wstring& text) {
        SelectedObject selected(dc, font);
        return Width(text);
    };
    // Latin letters in the Latin font, the space (a Uyghur character) in the Uyghur font.
    const int word = widthIn(printer.latinFont, L"abcd");
    ASSERT_NE(word, widthIn(printer.uyghurFont, L"abcd")) << "the two faces must differ here";
    const int twoWords = 2 * word + widthIn(printer.uyghurFont, L" ");
    const struct {
        int width;
        Lines lines;
    } cases[] = {
        // The overflow is seen only at the end: cut at the last space, which stays.
        {twoWords, {L"abcd abcd ", L"abcd"}},
        {twoWords - 1, {L"abcd", L"abcd ", L"abcd"}},
    };
    for (const auto& c : cases) {
        printer.printableWidth = c.width;
        ASSERT_TRUE(printer.FormatParagraph(L"abcd abcd abcd"));
        EXPECT_EQ(SplitLines(printer.lines), c.lines) << "in " << c.width;
        printer.linesLength = 0;
    }
}

TEST_F(PrintLines, LamAlefIsOneCharacterMeasuredAndPrinted)
{
    std::wstring shaped = L"\u0644\u0627";
    CUPrinter::ShapeInPlace(&shaped[0]);
    EXPECT_EQ(std::wstring(shaped.c_str()), std::wstring(1, LAM_ALEF));
    const std::wstring three = L"\u0644\u0627\u0644\u0627\u0644\u0627";
    const std::wstring one(1, LAM_ALEF);
    EXPECT_EQ(Format(three, Width(one), 1), (Lines{one + one, one}));
    EXPECT_EQ(Format(three, 3 * Width(one), 1), Lines{one + one + one});
}

TEST_F(PrintLines, ASoftBreakInsideAWordPrintsItJoined)
{
    std::wstring wrapped = L"\u0628\u0649\u008D\u0644\u0649\u0645";
    CUPrinter::ShapeInPlace(&wrapped[0]);
    EXPECT_EQ(std::wstring(wrapped.c_str()), BILIM_SHAPED);
}

TEST_F(PrintLines, ALatinWordInARightToLeftLineIsStoredForDrawingLeftwards)
{
    const Lines lines = Format(BILIM + L" Windows " + BILIM, 100000, 1);
    EXPECT_EQ(lines, Lines{BILIM_SHAPED + L" swodniW " + BILIM_SHAPED});
    // Left to right the line is stored from the left: the Uyghur word reversed.
    const std::wstring reversed(BILIM_SHAPED.rbegin(), BILIM_SHAPED.rend());
    EXPECT_EQ(Format(L"Windows " + BILIM, 100000, 0), Lines{L"Windows " + reversed});
}

// A line as the screen draws it: shaped, ordered and mirrored by the
// painter's own ordered line, its glyphs from the left.
std::wstring ScreenLeftToRight(const std::wstring& line, int rightToLeft)
{
    UBidiLine bidi;
    OrderedLine ordered;
    EXPECT_TRUE(ordered.Build(line.c_str(), static_cast<uint32_t>(line.size()), rightToLeft, bidi,
                              [](wchar_t) { return 1; }));
    std::wstring drawn;
    for (uint32_t k = 0; k < ordered.Count(); ++k) drawn += ordered.DrawnGlyph(ordered.IndexDrawn(k));
    if (rightToLeft) std::reverse(drawn.begin(), drawn.end());  // drawn from the right edge
    return drawn;
}

std::wstring Shaped(std::wstring text)
{
    CUPrinter::ShapeInPlace(&text[0]);
    return text.c_str();
}

std::wstring Reversed(std::wstring text) { return std::wstring(text.rbegin(), text.rend()); }

// The page and the screen show a line alike: ordered by the bidirectional
// rules (without bracket pairs), a character at an odd level mirrored, and
// the page draws its line exactly as stored. Expected glyphs from the left.
TEST_F(PrintLines, TheScreenAndThePageShowALineAlike)
{
    const std::wstring nashri = L"نەشرى", alma = L"ئالما",
                       b = L"ب";
    const struct {
        const char* what;
        std::wstring line;
        int rightToLeft;
        std::wstring shown;
    } cases[] = {
        // The closing bracket lies between the Latin run and the line's end:
        // right to left, at level 1, shown mirrored at the far left.
        {"Latin, digits and brackets after Uyghur", nashri + L" Velmora 2026 (123)", 1,
         L"(Velmora 2026 (123 " + Reversed(Shaped(nashri))},
        {"brackets around a Uyghur word", L"(" + alma + L")", 1, L"(" + Reversed(Shaped(alma)) + L")"},
        {"digits after Uyghur keep their order", alma + L" 123", 1, L"123 " + Reversed(Shaped(alma))},
        {"a Latin word in brackets", alma + L" (abc) " + alma, 1,
         Reversed(Shaped(alma)) + L" (abc) " + Reversed(Shaped(alma))},
        {"Uyghur in brackets in a left-to-right line", L"a (" + alma + L") b", 0,
         L"a (" + Reversed(Shaped(alma)) + L") b"},
        {"a bracket inside a Uyghur run of a left-to-right line", alma + L" (" + b + L") x", 0,
         Shaped(b) + L") " + Reversed(Shaped(alma)) + L") x"},
    };
    for (const auto& c : cases) {
        const std::wstring screen = ScreenLeftToRight(c.line, c.rightToLeft);
        const Lines page = Format(c.line, 100000, c.rightToLeft);
        ASSERT_EQ(page.size(), 1u) << c.what;
        EXPECT_EQ(screen, c.shown) << c.what;
        EXPECT_EQ(c.rightToLeft ? Reversed(page[0]) : page[0], c.shown) << c.what;
    }
}

TEST_F(PrintLines, LongRunsNeverOverrunTheLineBuffers)
{
    // One space and then a run far longer than any line buffer.
    const std::wstring dashes(20000, L'-');
    const int width = 40 * Width(L"-");
    const Lines lines = Format(BILIM + L" " + dashes, width, 1);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], BILIM_SHAPED + L" ");
    std::wstring rest;
    for (size_t k = 1; k < lines.size(); ++k) {
        EXPECT_LE(lines[k].size(), 41u);
        rest += lines[k];
    }
    EXPECT_EQ(rest, dashes);

    // Marks without width never fill a line: the line buffer's end breaks it.
    INT markWidth = -1;
    GetCharWidth32W(dc, 0x064B, 0x064B, &markWidth);
    ASSERT_EQ(markWidth, 0);
    const std::wstring marks(25000, L'\u064B');
    std::wstring joined;
    for (const std::wstring& line : Format(marks, width, 0)) {
        EXPECT_LE(line.size(), 10240u);
        joined += line;
    }
    EXPECT_EQ(joined, marks);
}

TEST_F(PrintLines, APaperWithoutWidthStillMovesOn)
{
    std::wstring joined;
    for (const std::wstring& line : Format(L"AB CD\r\rE", -5)) joined += line;
    EXPECT_EQ(joined, L"AB CDE");
}

TEST_F(PrintLines, LinesThatDoNotFitTheirBufferAreRefusedNotOverrun)
{
    CUPrinter printer(dc, 0);
    printer.printableWidth = Width(L"AAAA");
    GuardBuffer<wchar_t> small(16);
    wchar_t* own = printer.lines;
    printer.lines = small.data();
    printer.linesCapacity = 16;
    EXPECT_FALSE(printer.FormatParagraph(L"AAAA BBBB CCCC DDDD EEEE"));
    EXPECT_LT(printer.linesLength, 16u);
    EXPECT_EQ(printer.lines[printer.linesLength], 0);
    printer.lines = own;
}

}  // namespace
