#pragma once
// The client area of a window as it shows now, one 0x00RRGGBB value a pixel,
// row by row from the top.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

inline std::vector<uint32_t> CaptureClient(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(static_cast<size_t>(client.right) * client.bottom);
    HDC windowDC = GetDC(window);
    HDC memory = CreateCompatibleDC(windowDC);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, client.right, client.bottom, windowDC, 0, 0, SRCCOPY);
    GdiFlush();
    if (bits) std::copy_n(static_cast<const uint32_t*>(bits), pixels.size(), pixels.begin());
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(window, windowDC);
    return pixels;
}
