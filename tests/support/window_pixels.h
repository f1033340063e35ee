#pragma once
// What a window shows on the screen, read back one 0x00RRGGBB value a pixel,
// row by row from the top: for holding what a partial redraw left against
// what a full paint draws.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// The client area, or with `wholeWindow` the window with its frame and bars.
// The caret is hidden meanwhile, so its blinking cannot tell two captures apart.
inline std::vector<uint32_t> CapturePixels(HWND window, bool wholeWindow, int* width = nullptr)
{
    RECT area = {};
    if (wholeWindow) {
        GetWindowRect(window, &area);
        OffsetRect(&area, -area.left, -area.top);
    } else {
        GetClientRect(window, &area);
    }
    const int w = area.right, h = area.bottom;
    if (width) *width = w;
    if (w <= 0 || h <= 0) return {};
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    const BOOL caretHidden = HideCaret(window);
    HDC windowDC = wholeWindow ? GetWindowDC(window) : GetDC(window);
    HDC memory = CreateCompatibleDC(windowDC);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, w, h, windowDC, 0, 0, SRCCOPY);
    GdiFlush();
    if (bits) std::copy_n(static_cast<const uint32_t*>(bits), pixels.size(), pixels.begin());
    for (uint32_t& p : pixels) p &= 0x00FFFFFF;
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(window, windowDC);
    if (caretHidden) ShowCaret(window);
    return pixels;
}

inline std::vector<uint32_t> CaptureClient(HWND window) { return CapturePixels(window, false); }

// "" when two captures of rows `width` wide are the same; else how many
// pixels differ and where the first one is.
inline std::string PixelDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width)
{
    if (a.size() != b.size() || width <= 0) return "the sizes differ";
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && differing++ == 0) first = i;
    if (differing == 0) return "";
    std::ostringstream out;
    out << differing << " pixels differ, the first at (" << first % width << ", " << first / width << ")";
    return out.str();
}
