#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "editor/io/paper_sizes.h"
#include "editor/io/printer.h"
#include "print_job_fixture.h"

// Real jobs on the default printer, a PDF queue that print_checks.sh sets up
// and whose output it reads: without it these are skipped.

namespace {

// Justified Uyghur paragraphs with Latin words, long enough for three pages.
// They end in a full stop, a number or a Latin word, which right to left
// stand at the left end of the line, drawn last.
std::wstring ThreePageDocument()
{
    const std::wstring words[] = {L"\u0643\u0649\u062A\u0627\u0628", L"\u0628\u0649\u0644\u0649\u0645",
                                  L"\u064A\u06D0\u0632\u0649\u0642", L"\u0626\u06C7\u064A\u063A\u06C7\u0631"};
    const wchar_t* const endings[] = {L".", L" 12", L" editor"};
    std::wstring text;
    for (int paragraph = 0; paragraph < 24; ++paragraph) {
        for (int k = 0; k < 60; ++k) text += (k ? L" " : L"") + words[(k + paragraph) % 4];
        text += L" Windows 2026 " + words[0] + endings[paragraph % 3] + L"\r";
    }
    return text;
}

// Lines a page holds on the default printer, laid out for its paper as
// printing lays it out; 0 without a printer.
int LinesPerPageOnTheDefaultPrinter()
{
    PRINTDLGW pd = {};
    pd.lStructSize = sizeof(pd);
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    if (!PrintDlgW(&pd) || !pd.hDC) return 0;
    PaperSize paper = PaperSizeFor(DMPAPER_A4, 0, 0);
    bool portrait = true;
    if (const auto* devMode = pd.hDevMode ? static_cast<const DEVMODEW*>(GlobalLock(pd.hDevMode)) : nullptr) {
        paper = PaperSizeFor(devMode->dmPaperSize, devMode->dmPaperLength, devMode->dmPaperWidth);
        portrait = devMode->dmOrientation == DMORIENT_PORTRAIT;
        GlobalUnlock(pd.hDevMode);
    }
    int perPage = 0;
    {
        CUPrinter printer(pd.hDC, 1);
        SetMapMode(pd.hDC, MM_TWIPS);
        printer.CreateFonts(RealFontsConfig());
        if (portrait)
            printer.SetPaper(paper.width, paper.height);
        else
            printer.SetPaper(paper.height, paper.width);
        perPage = printer.printableHeight / printer.lineHeight - 1;
    }
    DeleteDC(pd.hDC);
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    return perPage;
}

class PrintQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("VELMORA_PRINT_QUEUE")) GTEST_SKIP() << "no PDF queue set up (print_checks.sh)";
        // The Uyghur print face from the UKIJ fonts, so the PDF shows real letters.
        config.reset(new StoredConfig(RealFontsConfig()));
        ASSERT_TRUE(config->Written());
        host.reset(new EditorWindowHost);
    }
    void TearDown() override
    {
        // The editor writes its settings when it goes; the stored ones come back after.
        host.reset();
        config.reset();
    }

    // The default printer as the print dialog returns it, then command 506.
    void PrintOnTheDefaultPrinter(DWORD flags, WORD fromPage, WORD toPage)
    {
        PRINTDLGW pd = {};
        pd.lStructSize = sizeof(pd);
        pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
        ASSERT_TRUE(PrintDlgW(&pd)) << "no default printer, error " << CommDlgExtendedError();
        ASSERT_NE(pd.hDC, nullptr);
        pd.Flags = PD_RETURNDC | flags;
        pd.nFromPage = fromPage;
        pd.nToPage = toPage;
        SendMessageW(host->window, WM_EDITOR_COMMAND, IDM_HOJJET_BESISH, reinterpret_cast<LPARAM>(&pd));
        DeleteDC(pd.hDC);
        if (pd.hDevMode) GlobalFree(pd.hDevMode);
        if (pd.hDevNames) GlobalFree(pd.hDevNames);
    }

    std::unique_ptr<StoredConfig> config;
    std::unique_ptr<EditorWindowHost> host;
};

// The job names carry the document's path; print_checks.sh finds each PDF by it.
TEST_F(PrintQueue, WholeDocumentAndOnePage)
{
    host->Load(ThreePageDocument());
    ASSERT_TRUE(host->editor->SetPath(L"C:\\velmora-print-whole.txt"));
    PrintOnTheDefaultPrinter(0, 0, 0);
    ASSERT_TRUE(host->editor->SetPath(L"C:\\velmora-print-page2.txt"));
    PrintOnTheDefaultPrinter(PD_PAGENUMS, 2, 2);
}

// Short lines, each ended by a line break, that fill two pages exactly: the
// empty line after the last break makes no third page.
TEST_F(PrintQueue, ADocumentEndingInALineBreakThatFillsItsPages)
{
    const int perPage = LinesPerPageOnTheDefaultPrinter();
    ASSERT_GT(perPage, 1);
    std::wstring text;
    for (int k = 1; k <= 2 * perPage; ++k) text += L"\u0628\u0627\u0628 " + std::to_wstring(k) + L"\r";
    host->Load(text);
    // The name tells print_checks.sh how many lines each page must hold.
    const std::wstring path = L"C:\\velmora-print-full-" + std::to_wstring(perPage) + L".txt";
    ASSERT_TRUE(host->editor->SetPath(path.c_str()));
    PrintOnTheDefaultPrinter(0, 0, 0);
}

// A right-to-left line with a Latin run, digits and brackets: the page must
// show it as the screen does (print_checks.sh reads the row back).
TEST_F(PrintQueue, ALineWithBracketsReadsAsOnTheScreen)
{
    host->Load(L"\u0646\u06D5\u0634\u0631\u0649 Velmora 2026 (123)");
    ASSERT_TRUE(host->editor->SetPath(L"C:\\velmora-print-brackets.txt"));
    PrintOnTheDefaultPrinter(0, 0, 0);
}

}  // namespace
