// Command 506: the whole document laid out for the chosen printer and paper
// and drawn page by page, one character per ExtTextOutW at computed positions.
#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <cstddef>
#include <cwchar>

#include "editor/io/paper_sizes.h"
#include "editor/io/printer.h"
#include "editor/model/line_scans.h"
#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"

namespace {

constexpr int DOCUMENT_NAME_CHARS = 16 + DOCUMENT_PATH_CHARS;

// What the printer settings say about the paper; A4 portrait without them.
struct PaperRequest {
    int paperCode = DMPAPER_A4;
    int orientation = DMORIENT_PORTRAIT;
    int paperLength = 0;
    int paperWidth = 0;
};

PaperRequest ReadPaperRequest(HGLOBAL devModeHandle)
{
    PaperRequest request;
    if (!devModeHandle) return request;
    // The fields are read only when the block really reaches them.
    if (GlobalSize(devModeHandle) < offsetof(DEVMODEW, dmPaperWidth) + sizeof(short)) return request;
    const DEVMODEW* devMode = static_cast<const DEVMODEW*>(GlobalLock(devModeHandle));
    if (!devMode) return request;
    request.paperCode = devMode->dmPaperSize;
    request.orientation = devMode->dmOrientation;
    request.paperLength = devMode->dmPaperLength;
    request.paperWidth = devMode->dmPaperWidth;
    GlobalUnlock(devModeHandle);
    return request;
}

// Draws the print lines page by page; `sign` turns the layout's downward y
// into the map mode's.
class PageWriter {
public:
    PageWriter(CUPrinter& printer, int sign) : printer(printer), dc(printer.printerDc), sign(sign) {}

    // The pages that hold text. The empty lines after the last line with a
    // character end the text but are nothing on paper: they make no page of
    // their own. A document without text is still one page.
    int PageCount() const
    {
        uint32_t end = printer.linesLength;
        while (end > 0 && printer.lines[end - 1] == CR) --end;
        const int64_t printed = std::max<int64_t>(1, int64_t(printer.lineCount) - (printer.linesLength - end));
        return static_cast<int>((printed + printer.linesPerPage - 1) / printer.linesPerPage);
    }

    // A page of PageCount: it has its first line.
    void PrintPage(int page)
    {
        const wchar_t* line = FirstLineOf(page);
        if (!line) return;
        StartPage(dc);
        const int y = sign * printer.top;
        RECT area = {printer.left, y, printer.left + printer.printableWidth, y + sign * printer.printableHeight};
        FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextColor(dc, RGB(0, 0, 0));
        // Each page starts from a font it selects itself, whatever StartPage
        // did to the context.
        selected = nullptr;
        Select(printer.uyghurFont);
        for (int row = 0; row < printer.linesPerPage && line; ++row) line = DrawLine(line, row);
        DrawPageNumber(page);
        EndPage(dc);
    }

private:
    // GetLineStart from the start of the lines for page after page would
    // walk the whole text again for each one: the walk resumes instead.
    const wchar_t* FirstLineOf(int page)
    {
        const int64_t wanted = int64_t(page - 1) * printer.linesPerPage;
        if (wanted < knownLine) {
            knownLine = 0;
            knownStart = printer.lines;
        }
        if (wanted > knownLine && knownStart) {
            knownStart = GetLineStart(knownStart, static_cast<uint32_t>(wanted - knownLine));
            knownLine = wanted;
        }
        return knownStart;
    }

    // Draws one line and returns the start of the next, or null after the last.
    const wchar_t* DrawLine(const wchar_t* line, int row)
    {
        const int y = sign * (printer.top + printer.lineHeight * row);
        int x = printer.lineStartX;
        const wchar_t* p = line;
        for (; *p && !IsLineBreak(*p); ++p) x = Draw(*p, CUPrinter::TEXT_FONTS, x, y);
        return *p ? p + 1 : nullptr;
    }

    // One character in its font of the pair at x, advancing by what the
    // lines were formatted with; a TAB as its spaces. Returns the x of the
    // next character.
    int Draw(wchar_t c, CUPrinter::FontPair pair, int x, int y)
    {
        Select(printer.FontFor(c, pair));
        if (c != TAB) return DrawChar(c, printer.Advance(c, pair), x, y);
        const int w = printer.Advance(L' ', pair);
        for (int i = 0; i < TAB_SPACES; ++i) x = DrawChar(L' ', w, x, y);
        return x;
    }

    // One character of advance w at x; returns the x of the next one. The
    // lines hold what is shown, ordered and mirrored as on the screen: drawn
    // as they are, as the screen draws them, for the system's own reading
    // order (TA_RTLREADING) would mirror every bracket once more.
    int DrawChar(wchar_t c, int w, int x, int y)
    {
        if (printer.rightToLeft) x -= w;
        ExtTextOutW(dc, x, y, ETO_IGNORELANGUAGE, nullptr, &c, 1, nullptr);
        return printer.rightToLeft ? x : x + w;
    }

    // "- N -" from the middle of the printable width, one empty line below the
    // last text line; it begins at the middle and is not centred on itself.
    void DrawPageNumber(int page)
    {
        wchar_t number[32];
        wsprintfW(number, L"- %d -", page);
        if (printer.rightToLeft) _wcsrev(number);
        const int y = sign * (printer.top + printer.lineHeight * (printer.linesPerPage + 1));
        int x = printer.rightToLeft ? printer.lineStartX - printer.printableWidth / 2
                                    : printer.lineStartX + printer.printableWidth / 2;
        for (const wchar_t* p = number; *p; ++p) x = Draw(*p, CUPrinter::FOOTER_FONTS, x, y);
    }

    // Every font this writer draws with is selected here, so that `selected`
    // is always what the context holds: a line ends in whatever font its last
    // character took, and the next one must not take that for its own.
    void Select(HFONT font)
    {
        if (font != selected) SelectObject(dc, selected = font);
    }

    CUPrinter& printer;
    HDC dc;
    int sign;
    HFONT selected = nullptr;
    int64_t knownLine = 0;
    const wchar_t* knownStart = printer.lines;
};

}  // namespace

void CUTextWindow::Print(const PRINTDLGW* pd)
{
    if (!pd || !pd->hDC) return;
    wchar_t documentName[DOCUMENT_NAME_CHARS];
    wsprintfW(documentName, L"Velmora - %s", path[0] ? path : L"Namsiz");
    const PaperRequest request = ReadPaperRequest(pd->hDevMode);

    CUPrinter printer(pd->hDC, config.rightToLeft);
    if (!printer.lines) return;
    HDC dc = pd->hDC;
    SetBkMode(dc, TRANSPARENT);
    SetMapMode(dc, MM_TWIPS);
    const int sign = GetMapMode(dc) == MM_TEXT ? 1 : -1;

    printer.CreateFonts(config);
    const PaperSize paper = PaperSizeFor(request.paperCode, request.paperLength, request.paperWidth);
    if (request.orientation == DMORIENT_PORTRAIT)
        printer.SetPaper(paper.width, paper.height);
    else
        printer.SetPaper(paper.height, paper.width);
    // Paper narrower than its margins has no line to fill.
    if (printer.printableWidth <= 0) return;
    // Without all of the text in lines the pages would silently lack its end.
    if (!printer.FormatParagraph(buffer.text)) return;
    printer.linesPerPage = printer.printableHeight / printer.lineHeight - 1;
    if (printer.linesPerPage < 1) printer.linesPerPage = 1;

    PageWriter writer(printer, sign);
    const int pages = writer.PageCount();
    int first = 1;
    int last = pages;
    if (pd->Flags & PD_PAGENUMS) {
        first = pd->nFromPage;
        last = pd->nToPage;
    }

    DOCINFOW document = {};
    document.cbSize = sizeof(document);
    document.lpszDocName = documentName;
    StartDocW(dc, &document);
    for (int page = first < 1 ? 1 : first; page <= pages && page <= last; ++page) writer.PrintPage(page);
    EndDoc(dc);
}
