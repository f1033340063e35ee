// Document files: a 10 MB UTF-8 Uyghur file loaded through to the first
// painted screen and saved again, a 10 MB Boghda file loaded, and the peak
// memory of opening a 200 MB file that a zero ends early.
#include <windows.h>

#include <psapi.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <cwchar>
#include <vector>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "editor/io/legacy_decoding.h"
#include "editor/io/text_encoders.h"
#include "editor/model/stored_pieces.h"
#include "editor/model/line_scans.h"
#include "editor/model/stored_text.h"
#include "editor/model/text_window.h"
#include "tests/support/editor_host.h"
#include "textcore/legacy_codes.h"
#include "textcore/legacy_detection.h"
#include "textcore/utf8.h"

namespace {

constexpr size_t FILE_BYTES = 10u << 20;

std::string Utf8OfDocument(size_t bytes)
{
    std::wstring text = MakeUyghurDocument(static_cast<int>(bytes / 40));
    std::wstring withLineFeeds;
    for (wchar_t c : text) {
        withLineFeeds += c;
        if (c == L'\r') withLineFeeds += L'\n';
    }
    const int n = WideCharToMultiByte(CP_UTF8, 0, withLineFeeds.data(), static_cast<int>(withLineFeeds.size()), nullptr,
                                      0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, withLineFeeds.data(), static_cast<int>(withLineFeeds.size()), &utf8[0], n, nullptr,
                        nullptr);
    const size_t cut = utf8.rfind('\n', bytes);
    return utf8.substr(0, cut == std::string::npos ? utf8.size() : cut + 1);
}

// Words of Boghda letter codes, a few digits among them, and the system's
// "\;" line ends.
std::string BoghdaOfSize(size_t bytes)
{
    std::string out;
    unsigned seed = 4321;
    size_t lineLength = 0;
    while (out.size() < bytes) {
        seed = seed * 1103515245u + 12345u;
        const int letters = 2 + (seed >> 16) % 7;
        for (int i = 0; i < letters; ++i) {
            seed = seed * 1103515245u + 12345u;
            const unsigned r = (seed >> 16) % 46;
            out += static_cast<char>(r < 40 ? 0xF9 : 0xFA);
            out += static_cast<char>(r < 6 ? 0xA1 + r : r < 40 ? 0xAB + (r - 6) : 0xF0 + (r - 40));
        }
        out += ' ';
        lineLength += 2 * letters + 1;
        if (lineLength > 80) {
            out += "\\;";
            lineLength = 0;
        }
    }
    return out;
}

std::wstring WriteTemporary(const wchar_t* name, const std::string& bytes)
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + name;
    std::ofstream(path.c_str(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

double PeakMegabytes(bool workingSet)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return (workingSet ? counters.PeakWorkingSetSize : counters.PeakPagefileUsage) / 1048576.0;
}

// Run in a process of its own so that its peak is that of one open:
// the editor made, the file loaded and placed (and re-wrapped when asked).
int MeasureOpenPeak(const wchar_t* path, bool rewrap)
{
    EditorHost host(1000, 700);
    if (!host.window) return 1;
    CUTextWindow& editor = *host.editor;
    const double madeCommit = PeakMegabytes(false), madeSet = PeakMegabytes(true);
    editor.SetPath(path);
    editor.LoadFile(0);
    editor.GoToOffset(0);
    if (rewrap) editor.RewrapAll();
    std::printf("  %s: peak commit %.0f MB, peak working set %.0f MB (the editor alone: %.0f MB, %.0f MB); %u code "
                "units\n",
                rewrap ? "open and RewrapAll" : "open", PeakMegabytes(false), PeakMegabytes(true), madeCommit, madeSet,
                editor.Length());
    std::fflush(stdout);
    return 0;
}

// The peak working set of one open, in whole megabytes, as the exit code.
int PeakOfOpen(const wchar_t* path)
{
    EditorHost host(1000, 700);
    if (!host.window) return 0;
    host.editor->SetPath(path);
    host.editor->LoadFile(0);
    host.editor->GoToOffset(0);
    return static_cast<int>(PeakMegabytes(true) + 0.5);
}

// One detected open, for counting the reads it makes from outside (strace).
int OpenOnce(const wchar_t* path)
{
    EditorHost host(1000, 700);
    if (!host.window) return 1;
    host.editor->SetPath(path);
    host.editor->LoadFile(0);
    std::printf("opened %u code units\n", host.editor->Length());
    return 0;
}

// Returns the measuring process's exit code; 0 when it could not be run.
DWORD RunPeakProcess(const std::wstring& path, const wchar_t* mode)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" " + mode + L" \"" + path + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    std::fflush(stdout);
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        std::printf("  the measuring process could not be started\n");
        return 0;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// A 200 MB UTF-8 file whose first kilobyte holds a zero, opened beside the
// same file without it, each in a process of its own: what follows the zero
// is looked at through the same pieces, not read into memory again.
void BenchPeakPastAZero()
{
    std::string bytes = Utf8OfDocument(200u << 20);
    const std::wstring plainPath = WriteTemporary(L"velmora_bench_200mb.txt", bytes);
    bytes[bytes.find(' ', 512)] = '\0';
    const std::wstring zeroPath = WriteTemporary(L"velmora_bench_200mb_zero.txt", bytes);
    bytes.clear();
    bytes.shrink_to_fit();
    const DWORD plain = RunPeakProcess(plainPath, L"--peak-megabytes");
    const DWORD zero = RunPeakProcess(zeroPath, L"--peak-megabytes");
    std::printf("200 MB file, peak working set of an open: with a zero in its first kilobyte %lu MB, without %lu MB; "
                "ratio %.2f (at most 1.1)\n",
                static_cast<unsigned long>(zero), static_cast<unsigned long>(plain),
                plain ? static_cast<double>(zero) / plain : 0.0);
    DeleteFileW(plainPath.c_str());
    DeleteFileW(zeroPath.c_str());
}

// The file read the way the loader reads UTF-8: one buffer of 128 KB, reused.
bool ReadInPieces(const std::wstring& path)
{
    static std::vector<unsigned char> piece(2 * TEXT_PIECE_UNITS);
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD got = 0;
    while (ReadFile(file, piece.data(), static_cast<DWORD>(piece.size()), &got, nullptr) && got) {
    }
    CloseHandle(file);
    return true;
}

// LoadFile beside the decoders it may call, over the same bytes, at two sizes,
// with the loader's steps timed one by one, and the floor of this machine:
// the decoded text written into pages that no one has touched before, as the
// text of a first load must be.
void BenchLoadAgainstDecode(HINSTANCE instance, HWND frame, CUTextWindow& editor)
{
    for (size_t megabytes : {10u, 100u}) {
        const std::string utf8 = Utf8OfDocument(megabytes << 20);
        const std::wstring path = WriteTemporary(L"velmora_bench_load.vmx", utf8);
        const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
        std::vector<wchar_t> out(utf8.size() + 1);
        const double system = MedianMilliseconds(5, [&] {
            MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(),
                                static_cast<int>(out.size()));
        });
        const double ours = MedianMilliseconds(5, [&] {
            if (CheckUtf8(bytes, static_cast<unsigned>(utf8.size() < 0xFFFFF ? utf8.size() : 0xFFFFF), true) == 0 ||
                DecodeUtf8(bytes, utf8.size(), out.data(), out.size()) == UTF8_NOT_DECODED)
                std::printf("not UTF-8?\n");
        });
        const size_t units = DecodeUtf8(bytes, utf8.size(), out.data(), out.size());
        out[units] = 0;

        // The loader's steps, each alone.
        const double read = MedianMilliseconds(5, [&] { ReadInPieces(path); });
        std::vector<wchar_t> stored(utf8.size() + 1);
        const double decodeAndStore = MedianMilliseconds(5, [&] {
            StoredPieces pieces;
            StoredPiece piece;
            if (!pieces.WriteUtf8(bytes, utf8.size(), stored.data(), piece)) std::printf("not stored?\n");
        });
        const double move = MedianMilliseconds(5, [&] { std::memmove(out.data(), stored.data(), units * sizeof(wchar_t)); });
        const double floor = MedianMilliseconds(5, [&] {
            wchar_t* fresh = new wchar_t[units + 1];
            DecodeUtf8(bytes, utf8.size(), fresh, units + 1);
            delete[] fresh;
        });
        std::printf("%zu MB UTF-8 file (%zu code units); the loader's steps alone: reading it in pieces %.1f ms, "
                    "decoding and storing in one pass %.1f ms, moving the text %.1f ms\n",
                    megabytes, units, read, decodeAndStore, move);

        const double overDocument = MedianMilliseconds(5, [&] {
            editor.SetPath(path.c_str());
            editor.LoadFile(0);
        });
        const double intoEmpty = MedianMilliseconds(5, [&] { editor.NewDocument(); }, [&] {
            editor.SetPath(path.c_str());
            editor.LoadFile(0);
        });
        std::printf("  LoadFile %.1f ms over the same document, %.1f ms into an empty one (%u code units); "
                    "MultiByteToWideChar %.1f ms, CheckUtf8 + DecodeUtf8 %.1f ms (%.2f x faster); "
                    "LoadFile / DecodeUtf8 %.2f\n",
                    overDocument, intoEmpty, editor.Length(), system, ours, system / ours, overDocument / ours);
        editor.NewDocument();

        // A first load: an editor made for it, whose array no one has touched.
        std::unique_ptr<CUTextWindow> fresh;
        const double firstLoad = MedianMilliseconds(
            5,
            [&] {
                fresh.reset();
                fresh.reset(new CUTextWindow(instance, frame));
            },
            [&] {
                fresh->SetPath(path.c_str());
                fresh->LoadFile(0);
            });
        fresh.reset();
        std::printf("  the floor, DecodeUtf8 into a new array of the text's size, %.1f ms; LoadFile in a new editor "
                    "%.1f ms; LoadFile / floor %.2f\n",
                    floor, firstLoad, firstLoad / floor);
        if (megabytes == 100) {
            RunPeakProcess(path, L"--peak");
            RunPeakProcess(path, L"--peak-rewrap");
        }
        DeleteFileW(path.c_str());
    }
}

// The same Uyghur document in a code page, CR LF lines: letters the code
// page lacks become its default character, so every byte is one it defines.
std::string CodePageOfSize(UINT codePage, size_t bytes)
{
    const std::string utf8 = Utf8OfDocument(bytes);
    std::wstring text(utf8.size(), L'\0');
    text.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                        &text[0], static_cast<int>(text.size()))));
    std::string out(text.size() * 2, '\0');
    out.resize(static_cast<size_t>(WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), &out[0],
                                                       static_cast<int>(out.size()), nullptr, nullptr)));
    return out;
}

// The least a code-page open must do: one ReadFile of the whole file and one
// MultiByteToWideChar into a new array.
void ReadAndConvert(const std::wstring& path, UINT codePage, size_t bytes)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    std::unique_ptr<char[]> data(new char[bytes]);
    DWORD got = 0;
    ReadFile(file, data.get(), static_cast<DWORD>(bytes), &got, nullptr);
    CloseHandle(file);
    std::unique_ptr<wchar_t[]> text(new wchar_t[got + 1]);
    MultiByteToWideChar(codePage, 0, data.get(), static_cast<int>(got), text.get(), static_cast<int>(got));
}

// A code-page file of 100 and 200 MB opened with its code page named and by
// detection (which falls back to the system's code page), each beside the
// anchor measured on the same file in the same run; and one of 100 MB in
// code page 936, whose text is encoded back a stretch at a time.
void BenchCodePageOpen(CUTextWindow& editor)
{
    const struct {
        UINT codePage;
        size_t megabytes;
    } files[] = {{1256, 100}, {1256, 200}, {936, 100}};
    for (const auto& f : files) {
        const UINT codePage = f.codePage;
        const size_t megabytes = f.megabytes;
        const std::string bytes = CodePageOfSize(codePage, megabytes << 20);
        const std::wstring path = WriteTemporary(L"velmora_bench_code_page.txt", bytes);
        const double named = MedianMilliseconds(5, [&] { editor.NewDocument(); }, [&] {
            editor.SetPath(path.c_str());
            editor.LoadFile(static_cast<int>(codePage));
        });
        const uint32_t units = editor.Length();
        const double detected = MedianMilliseconds(5, [&] { editor.NewDocument(); }, [&] {
            editor.SetPath(path.c_str());
            editor.LoadFile(0);
        });
        const double anchorNamed = MedianMilliseconds(5, [&] { ReadAndConvert(path, codePage, bytes.size()); });
        const double anchorDetected = MedianMilliseconds(5, [&] { ReadAndConvert(path, CP_ACP, bytes.size()); });
        std::printf("%zu MB code-page file (%u code units): LoadFile(%u) %.1f ms, anchor %.1f ms, ratio %.2f; "
                    "LoadFile(0) %.1f ms (shortfall %d), anchor %.1f ms, ratio %.2f\n",
                    megabytes, units, codePage, named, anchorNamed, named / anchorNamed, detected,
                    static_cast<int>(editor.GetReadShortfall()), anchorDetected, detected / anchorDetected);
        editor.NewDocument();
        DeleteFileW(path.c_str());
    }
}

// Walking the lines of a 200 MB text with LineLength, as Ctrl+End does
// through the layout, beside wmemchr for each line's break over the same text.
void BenchLineScans()
{
    std::wstring text = MakeUyghurDocument(static_cast<int>((200u << 20) / 125));
    for (wchar_t& c : text)
        if (c == L'\n') c = L' ';
    const wchar_t* const start = text.c_str();
    const wchar_t* const end = start + text.size();
    size_t lines = 0;
    const double scans = MedianMilliseconds(5, [&] {
        lines = 0;
        for (const wchar_t* p = start; p < end; p += LineLength(p) + 1) ++lines;
    });
    // The results are kept, so that no scan can be left out.
    volatile size_t kept = 0;
    const double anchor = MedianMilliseconds(5, [&] {
        size_t found = 0;
        for (const wchar_t* p = start; p < end; ++found) {
            const wchar_t* cr = std::wmemchr(p, L'\r', static_cast<size_t>(end - p));
            p = cr ? cr + 1 : end;
        }
        kept = found;
    });
    std::wstring oneLine(text.size(), L'\u0627');
    const double longLine = MedianMilliseconds(5, [&] { kept = LineLength(oneLine.c_str()); });
    const double longAnchor = MedianMilliseconds(5, [&] {
        kept = static_cast<size_t>(std::wmemchr(oneLine.c_str(), L'\0', oneLine.size() + 1) - oneLine.c_str());
    });
    std::printf("LineLength over %zu lines of %.0f MB of text %.1f ms, wmemchr %.1f ms, ratio %.2f; "
                "one line of the same size %.1f ms, wmemchr %.1f ms, ratio %.2f\n",
                lines, text.size() * 2 / 1048576.0, scans, anchor, scans / anchor, longLine, longAnchor,
                longLine / longAnchor);
}

// The least a Save of these bytes over an existing file must do: one
// WriteFile of the encoded bytes and one FlushFileBuffers.
double AnchorMilliseconds(const std::wstring& path, const std::string& bytes)
{
    return MedianMilliseconds(5, [&] {
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                        nullptr);
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            written != bytes.size() || !SetEndOfFile(file) || !FlushFileBuffers(file))
            std::printf("the anchor's write failed\n");
        CloseHandle(file);
    });
}

// The least a save that keeps a whole copy on the disk until the file is
// written must do: the bytes written to a new file and flushed, then over
// the file and flushed, and the new file deleted.
double CopyFloorMilliseconds(const std::wstring& path, const std::string& bytes)
{
    const std::wstring copy = path + L".floor";
    return MedianMilliseconds(5, [&] {
        const HANDLE made = CreateFileW(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                        nullptr);
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                        nullptr);
        DWORD written = 0, again = 0;
        if (!WriteFile(made, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            !FlushFileBuffers(made) ||
            !WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &again, nullptr) ||
            !SetEndOfFile(file) || !FlushFileBuffers(file))
            std::printf("the floor's writes failed\n");
        CloseHandle(made);
        CloseHandle(file);
        DeleteFileW(copy.c_str());
    });
}

// The document's text encoded as a Save encodes it, a block at a time into
// one buffer, with no file written.
double EncodingMilliseconds(const wchar_t* text, uint32_t n, bool utf8)
{
    constexpr uint32_t BLOCK_UNITS = 0x8000;
    std::vector<unsigned char> block(BLOCK_UNITS * UTF16_UNIT_BYTES + ENCODER_SLACK);
    volatile size_t kept = 0;
    return MedianMilliseconds(5, [&] {
        size_t bytes = 0;
        for (uint32_t i = 0; i < n;) {
            const uint32_t end = n - i < BLOCK_UNITS ? n : i + BLOCK_UNITS;
            bytes += utf8 ? EncodeUtf8Units(text, i, end, n, block.data())
                          : EncodeUtf16Units(text, i, end, block.data());
        }
        kept = bytes;
    });
}

// Save over an existing file as UTF-8 and as UTF-16, from 1 to 200 MB, each
// beside its anchor in the same run, beside the floor of a save that keeps
// a copy, and beside the time its encoding takes alone.
void BenchSaveAgainstAnchor(CUTextWindow& editor)
{
    for (size_t megabytes : {1u, 20u, 200u}) {
        const std::string utf8 = Utf8OfDocument(megabytes << 20);
        const std::wstring source = WriteTemporary(L"velmora_bench_save_source.vmx", utf8);
        editor.SetPath(source.c_str());
        editor.LoadFile(0);
        DeleteFileW(source.c_str());
        // The document as the file holds it: CR LF line ends, UTF-16 little-endian.
        const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
        std::string utf16(static_cast<size_t>(units) * 2, '\0');
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                            reinterpret_cast<wchar_t*>(&utf16[0]), units);
        const struct {
            const char* name;
            int codePage;
            const std::string& bytes;
        } encodings[] = {{"UTF-8", 65001, utf8}, {"UTF-16", 1200, utf16}};
        for (const auto& e : encodings) {
            // A name of its own: the editor asks before it writes over a file
            // that changed since it saved there.
            const std::wstring name = std::wstring(L"velmora_bench_save_") + std::to_wstring(e.codePage) + L".vmx";
            const std::wstring target = WriteTemporary(name.c_str(), e.bytes);
            editor.SetPath(target.c_str());
            editor.SetSaveEncoding(e.codePage);
            editor.SetWriteBom(0);
            const double save = MedianMilliseconds(5, [&] {
                if (editor.SaveFile() != 0) std::printf("the save failed\n");
            });
            const double anchor = AnchorMilliseconds(target, e.bytes);
            const double floor = CopyFloorMilliseconds(target, e.bytes);
            const double encoding = EncodingMilliseconds(editor.Text(), editor.Length(), e.codePage == 65001);
            std::printf("save over a %s file of %.1f MB: %.1f ms; the anchor %.1f ms; ratio %.2f; "
                        "the floor with a copy %.1f ms (%.2f x the anchor); save / floor %.2f; "
                        "the encoding alone %.1f ms\n",
                        e.name, e.bytes.size() / 1048576.0, save, anchor, save / anchor, floor, floor / anchor,
                        save / floor, encoding);
            DeleteFileW(target.c_str());
        }
    }
    editor.NewDocument();
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc == 3 && wcscmp(argv[1], L"--peak") == 0) return MeasureOpenPeak(argv[2], false);
    if (argc == 3 && wcscmp(argv[1], L"--peak-rewrap") == 0) return MeasureOpenPeak(argv[2], true);
    if (argc == 3 && wcscmp(argv[1], L"--peak-megabytes") == 0) return PeakOfOpen(argv[2]);
    if (argc == 3 && wcscmp(argv[1], L"--open") == 0) return OpenOnce(argv[2]);

    WNDCLASSW frameClass = {};
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = GetModuleHandleW(nullptr);
    frameClass.lpszClassName = L"VelmoraIoBench";
    RegisterClassW(&frameClass);
    const HWND frame = CreateWindowExW(0, L"VelmoraIoBench", L"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1024, 720,
                                       nullptr, nullptr, frameClass.hInstance, nullptr);
    CUTextWindow editor(frameClass.hInstance, frame);
    const HWND view = editor.Create();
    if (!view) {
        std::printf("the editor window could not be created\n");
        return 1;
    }
    // "--save": the save figures alone.
    if (argc == 2 && wcscmp(argv[1], L"--save") == 0) {
        BenchSaveAgainstAnchor(editor);
        DestroyWindow(frame);
        return 0;
    }

    const auto loadAndPaint = [&](const std::wstring& path) {
        editor.SetPath(path.c_str());
        editor.LoadFile(0);
        editor.GoToOffset(0);
        UpdateWindow(view);
    };

    const std::string utf8 = Utf8OfDocument(FILE_BYTES);
    const std::wstring utf8Path = WriteTemporary(L"velmora_bench_utf8.vmx", utf8);
    const double load = MedianMilliseconds(7, [&] { loadAndPaint(utf8Path); });
    const double loadOnly = MedianMilliseconds(7, [&] {
        editor.SetPath(utf8Path.c_str());
        editor.LoadFile(0);
    });
    const double place = MedianMilliseconds(7, [&] { editor.GoToOffset(0); });
    const double paint = MedianMilliseconds(7, [&] {
        InvalidateRect(view, nullptr, FALSE);
        UpdateWindow(view);
    });
    std::printf("UTF-8 file of %.1f MB (%u code units): load to the first painted screen %.1f ms\n", utf8.size() / 1048576.0,
                editor.Length(), load);
    std::printf("  of which LoadFile %.1f ms, GoToOffset %.1f ms, a paint %.1f ms\n", loadOnly, place, paint);

    const std::wstring savedPath = WriteTemporary(L"velmora_bench_saved.vmx", "");
    editor.SetPath(savedPath.c_str());
    const double save = MedianMilliseconds(7, [&] { editor.SaveFile(); });
    std::printf("save as UTF-8: %.1f ms\n", save);

    // Opening a Boghda file of the same size against opening the UTF-8 file,
    // both measured again here, one after the other, so that they share the
    // machine's state.
    const std::string boghda = BoghdaOfSize(FILE_BYTES);
    const std::wstring boghdaPath = WriteTemporary(L"velmora_bench_boghda.txt", boghda);
    const double legacy = MedianMilliseconds(7, [&] { loadAndPaint(boghdaPath); });
    const uint32_t legacyUnits = editor.Length();
    const double utf8Again = MedianMilliseconds(7, [&] { loadAndPaint(utf8Path); });
    std::printf("Boghda file of %.1f MB, detected (%u code units): load to the first painted screen %.1f ms; "
                "the UTF-8 file of %.1f MB %.1f ms; ratio %.2f\n",
                boghda.size() / 1048576.0, legacyUnits, legacy, utf8.size() / 1048576.0, utf8Again, legacy / utf8Again);
    const double legacyLoadOnly = MedianMilliseconds(7, [&] {
        editor.SetPath(boghdaPath.c_str());
        editor.LoadFile(0);
    });
    const double legacyNamed = MedianMilliseconds(7, [&] {
        editor.SetPath(boghdaPath.c_str());
        editor.LoadFile(CP_BOGHDA);
    });
    const double utf8LoadOnly = MedianMilliseconds(7, [&] {
        editor.SetPath(utf8Path.c_str());
        editor.LoadFile(0);
    });
    const auto* boghdaBytes = reinterpret_cast<const unsigned char*>(boghda.data());
    int detected = 0;
    const double detection = MedianMilliseconds(7, [&] {
        detected = DetectLegacyEncoding(boghdaBytes, static_cast<unsigned>(boghda.size()));
    });
    std::vector<wchar_t> decoded(boghda.size() + 1);
    size_t decodedUnits = 0;
    const double decoding = MedianMilliseconds(7, [&] {
        decodedUnits = DecodeBoghda(boghdaBytes, boghda.size(), decoded.data());
    });
    std::printf("  LoadFile alone %.1f ms (the code named, no detection: %.1f ms), of the UTF-8 file %.1f ms; "
                "ratio %.2f; DetectLegacyEncoding alone %.1f ms (%d), DecodeBoghda alone %.1f ms (%zu units)\n",
                legacyLoadOnly, legacyNamed, utf8LoadOnly, legacyLoadOnly / utf8LoadOnly, detection, detected, decoding,
                decodedUnits);
    // The rest of the loader's steps over the Boghda file, each alone.
    const double legacyRead = MedianMilliseconds(7, [&] { ReadInPieces(boghdaPath); });
    const double utf8Check = MedianMilliseconds(7, [&] {
        CheckUtf8(boghdaBytes, static_cast<unsigned>(boghda.size() < 0xFFFFF ? boghda.size() : 0xFFFFF), true);
    });
    std::vector<wchar_t> stored(decodedUnits + 1);
    decoded[decodedUnits] = 0;
    uint32_t lineEnds = 0;
    const double storing = MedianMilliseconds(7, [&] {
        WriteStoredText(decoded.data(), decodedUnits, stored.data(), lineEnds);
    });
    // The first paint after a load, of each file.
    const auto firstPaint = [&](const std::wstring& path) {
        return MedianMilliseconds(
            7,
            [&] {
                editor.SetPath(path.c_str());
                editor.LoadFile(0);
                editor.GoToOffset(0);
            },
            [&] { UpdateWindow(view); });
    };
    const double legacyPaint = firstPaint(boghdaPath), utf8Paint = firstPaint(utf8Path);
    std::printf("  the loader's steps alone: reading the Boghda file in pieces %.1f ms, the UTF-8 check %.2f ms, "
                "storing the decoded text %.1f ms (%u line ends); the first paint after the load %.1f ms, "
                "after the UTF-8 file's %.1f ms\n",
                legacyRead, utf8Check, storing, lineEnds, legacyPaint, utf8Paint);

    BenchCodePageOpen(editor);
    BenchLineScans();
    BenchLoadAgainstDecode(frameClass.hInstance, frame, editor);
    BenchPeakPastAZero();
    BenchSaveAgainstAnchor(editor);

    DeleteFileW(utf8Path.c_str());
    DeleteFileW(savedPath.c_str());
    DeleteFileW(boghdaPath.c_str());
    DeleteFileW((boghdaPath + L".vmx").c_str());
    DestroyWindow(frame);
    return 0;
}
