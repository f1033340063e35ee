// Document files: a 10 MB UTF-8 Uyghur file loaded through to the first
// painted screen and saved again, and a 10 MB Boghda file loaded.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "editor/model/text_window.h"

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

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int main()
{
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

    const std::string boghda = BoghdaOfSize(FILE_BYTES);
    const std::wstring boghdaPath = WriteTemporary(L"velmora_bench_boghda.txt", boghda);
    const double legacy = MedianMilliseconds(7, [&] { loadAndPaint(boghdaPath); });
    std::printf("Boghda file of %.1f MB, detected (%u code units): load to the first painted screen %.1f ms\n",
                boghda.size() / 1048576.0, editor.Length(), legacy);

    DeleteFileW(utf8Path.c_str());
    DeleteFileW(savedPath.c_str());
    DeleteFileW(boghdaPath.c_str());
    DeleteFileW((boghdaPath + L".vmx").c_str());
    DestroyWindow(frame);
    return 0;
}
