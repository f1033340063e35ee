// Printing under load: the 10 MB Uyghur document formatted into print lines
// for A4, and a ten-page job on the default printer (a PDF queue) from the
// command to the PDF file written. Without a printer the job is not timed.
#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "bench_support.h"
#include "editor/io/paper_sizes.h"
#include "editor/io/printer.h"
#include "editor/settings/config_defaults.h"
#include "editor/settings/registry_operation.h"
#include "editor/view/command_ids.h"
#include "editor/view/editor_protocol.h"
#include "editor/view/gdi_guards.h"
#include "tests/support/editor_host.h"
#include "textcore/shaping_table.h"

namespace {

ConfigBlock PrintConfig()
{
    ConfigBlock config = {};
    SetConfigDefaults(&config);
    wcscpy(config.uyghurFace, L"UKIJ Tuz Tom");
    return config;
}

// A printer-sized layout of A4 on dc, as Print makes it.
void LayOutA4(CUPrinter& printer, HDC dc, const ConfigBlock& config)
{
    SetMapMode(dc, MM_TWIPS);
    printer.CreateFonts(config);
    const PaperSize a4 = PaperSizeFor(DMPAPER_A4, 0, 0);
    printer.SetPaper(a4.width, a4.height);
}

// The folder cups-pdf writes into by default, ${HOME}/PDF, unless VELMORA_PDF_FOLDER names another.
std::wstring PdfFolder()
{
    wchar_t folder[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"VELMORA_PDF_FOLDER", folder, MAX_PATH)) return folder;
    // Wine gives the Unix home as WINEHOMEDIR, as an NT path (\??\Z:\root).
    wchar_t home[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(L"WINEHOMEDIR", home, MAX_PATH)) return L"";
    std::wstring path = home;
    if (path.compare(0, 4, L"\\??\\") == 0) path.erase(0, 4);
    path += L"\\PDF";
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

// The size of the complete PDF whose name holds `tag`, or 0 while there is none.
uint64_t CompletePdf(const std::wstring& folder, const wchar_t* tag)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*" + tag + L"*.pdf").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    FindClose(search);
    const std::wstring path = folder + L"\\" + found.cFileName;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    LARGE_INTEGER size = {};
    GetFileSizeEx(file, &size);
    char tail[64] = {};
    DWORD read = 0;
    if (size.QuadPart > 32) {
        LARGE_INTEGER at;
        at.QuadPart = size.QuadPart - 32;
        SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
        ReadFile(file, tail, 32, &read, nullptr);
    }
    CloseHandle(file);
    return std::strstr(tail, "%%EOF") ? static_cast<uint64_t>(size.QuadPart) : 0;
}

// FormatParagraph of the 10 MB document for A4, against the anchor: the
// extent of every character of the same shaped text from one
// GetTextExtentExPointW on the same context in the same (Uyghur print) font.
void BenchFormatting(const ConfigBlock& config)
{
    std::wstring document;
    while (document.size() < 5 * 1024 * 1024) document += MakeUyghurDocument(2000);
    std::printf("document: %zu code units (%.1f MB as UTF-16)\n", document.size(), document.size() * 2.0 / 1048576);
    HDC screen = GetDC(nullptr);
    MemoryDC dc(screen);
    ReleaseDC(nullptr, screen);
    std::wstring shaped = document;
    CUPrinter::ShapeInPlace(&shaped[0]);
    const int length = static_cast<int>(wcslen(shaped.c_str()));
    std::vector<INT> extents(length);
    SIZE size = {};

    // Turn about, so that both see the same load of the machine.
    std::vector<double> format, anchor;
    int32_t lines = 0;
    for (int run = 0; run < 5; ++run) {
        // A printer laid out as Print makes it; its Uyghur font is the one
        // selected for the anchor.
        CUPrinter printer(dc, 1);
        LayOutA4(printer, dc, config);
        format.push_back(MedianMilliseconds(1, [&] {
            if (!printer.FormatParagraph(document.c_str())) std::printf("FormatParagraph failed\n");
        }));
        lines = printer.lineCount;
        anchor.push_back(MedianMilliseconds(1, [&] {
            if (!GetTextExtentExPointW(dc, shaped.c_str(), length, 0, nullptr, extents.data(), &size))
                std::printf("GetTextExtentExPointW failed\n");
        }));
    }
    std::sort(format.begin(), format.end());
    std::sort(anchor.begin(), anchor.end());
    const double ms = format[format.size() / 2];
    const double anchorMs = anchor[anchor.size() / 2];
    std::printf("FormatParagraph for A4: %.1f ms (%d print lines)\n", ms, lines);
    std::printf("GetTextExtentExPointW of the same text, same context and font: %.1f ms; ratio %.2f\n", anchorMs,
                ms / anchorMs);
}

void BenchQueueJob(const ConfigBlock& config)
{
    PRINTDLGW pd = {};
    pd.lStructSize = sizeof(pd);
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    if (!PrintDlgW(&pd)) {
        std::printf("no default printer: the ten-page job is not timed\n");
        return;
    }
    const std::wstring folder = PdfFolder();
    // Paragraphs until the job is ten pages, measured on the printer itself.
    std::wstring document;
    {
        CUPrinter probe(pd.hDC, 1);
        LayOutA4(probe, pd.hDC, config);
        const int32_t perPage = probe.printableHeight / probe.lineHeight - 1;
        for (int paragraphs = 1; paragraphs < 100000; ++paragraphs) {
            const std::wstring candidate = MakeUyghurDocument(paragraphs);
            CUPrinter lines(pd.hDC, 1);
            LayOutA4(lines, pd.hDC, config);
            lines.FormatParagraph(candidate.c_str());
            if (lines.lineCount > 10 * perPage) break;
            document = candidate;
        }
        SetMapMode(pd.hDC, MM_TEXT);
    }

    // The editor prints with the settings it starts with (the bench's own prefix).
    CRegistryOperation().WriteConfig(&config);
    EditorHost host(800, 600);
    host.Load(document);
    host.editor->SetPath(L"C:\\velmora-bench-ten-pages.txt");
    LARGE_INTEGER frequency, start, sent, written;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    SendMessageW(host.window, WM_EDITOR_COMMAND, IDM_HOJJET_BESISH, reinterpret_cast<LPARAM>(&pd));
    QueryPerformanceCounter(&sent);
    uint64_t bytes = 0;
    for (int waited = 0; waited < 3000 && !(bytes = CompletePdf(folder, L"velmora-bench-ten-pages")); ++waited) Sleep(10);
    QueryPerformanceCounter(&written);
    auto ms = [&](const LARGE_INTEGER& t) { return 1000.0 * double(t.QuadPart - start.QuadPart) / double(frequency.QuadPart); };
    std::printf("ten-page job: command returned after %.1f ms\n", ms(sent));
    if (bytes)
        std::printf("ten-page job: PDF written after %.1f ms (%llu bytes)\n", ms(written), static_cast<unsigned long long>(bytes));
    else
        std::printf("ten-page job: no PDF appeared in %ls within 30 s\n", folder.c_str());
    DeleteDC(pd.hDC);
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
}

}  // namespace

int main()
{
    BuildShapingTable();  // as the editor does at start-up
    const ConfigBlock config = PrintConfig();
    BenchFormatting(config);
    BenchQueueJob(config);
    return 0;
}
