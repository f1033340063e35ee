#pragma once
// What a window shows on the screen, read back pixel by pixel: for holding
// what a partial redraw left against what a full paint draws.
#include <windows.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

struct WindowPixels {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // top-down rows of 0x00RRGGBB

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    // "" when both are the same; else where they first differ and how many pixels do.
    std::string DifferenceFrom(const WindowPixels& other) const
    {
        if (width != other.width || height != other.height) return "the sizes differ";
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < pixels.size(); ++i)
            if (pixels[i] != other.pixels[i] && differing++ == 0) first = i;
        if (differing == 0) return "";
        std::ostringstream out;
        out << differing << " pixels differ, the first at (" << first % width << ", " << first / width << ")";
        return out.str();
    }
};

// The client area (or, with `wholeWindow`, the window with its frame and
// bars) as it stands on the screen. The caret is hidden meanwhile, so its
// blinking cannot tell two captures apart.
inline WindowPixels CaptureWindow(HWND window, bool wholeWindow = false)
{
    WindowPixels shot;
    RECT area = {};
    if (wholeWindow) {
        GetWindowRect(window, &area);
        OffsetRect(&area, -area.left, -area.top);
    } else {
        GetClientRect(window, &area);
    }
    shot.width = area.right;
    shot.height = area.bottom;
    if (shot.width <= 0 || shot.height <= 0) return shot;

    const BOOL caretHidden = HideCaret(window);
    HDC screen = wholeWindow ? GetWindowDC(window) : GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = shot.width;
    info.bmiHeader.biHeight = -shot.height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, shot.width, shot.height, screen, 0, 0, SRCCOPY);
        GdiFlush();
        const uint32_t* from = static_cast<const uint32_t*>(bits);
        shot.pixels.assign(from, from + static_cast<size_t>(shot.width) * shot.height);
        for (uint32_t& p : shot.pixels) p &= 0x00FFFFFF;
        SelectObject(memory, previous);
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    if (caretHidden) ShowCaret(window);
    return shot;
}

// The same after the window has painted itself whole.
inline WindowPixels CaptureAfterFullPaint(HWND window, bool wholeWindow = false)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | (wholeWindow ? RDW_FRAME : 0));
    return CaptureWindow(window, wholeWindow);
}
