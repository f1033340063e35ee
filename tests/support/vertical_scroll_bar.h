#pragma once
// A window's scroll bars as the user meets them: where the system draws the
// vertical bar, where a click lands, what the edges of the window show, and
// real clicks and drags on the bar.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/window_pixels.h"

namespace vertical_bar_detail {

inline RECT ClientOnScreen(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // A mirrored parent's mapping swaps the ends; the editor itself is never mirrored.
    if (client.left > client.right) std::swap(client.left, client.right);
    return client;
}

inline std::string Describe(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

inline SCROLLBARINFO BarInfo(HWND window, LONG bar)
{
    SCROLLBARINFO info = {};
    info.cbSize = sizeof info;
    GetScrollBarInfo(window, bar, &info);
    return info;
}

}  // namespace vertical_bar_detail

// The vertical bar is shown on the named side of the client area, inside the
// window, the window keeps no room for it on the other side, a click on it is
// a click on the bar, and the horizontal bar runs under the client area.
inline ::testing::AssertionResult VerticalBarStandsAt(HWND window, bool left)
{
    using namespace vertical_bar_detail;
    RECT outer = {};
    GetWindowRect(window, &outer);
    const RECT client = ClientOnScreen(window);
    const SCROLLBARINFO info = BarInfo(window, OBJID_VSCROLL);
    const RECT& bar = info.rcScrollBar;
    const std::string where = " bar " + Describe(bar) + " client " + Describe(client) + " window " + Describe(outer);
    if (info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN))
        return ::testing::AssertionFailure() << "the vertical bar is hidden" << where;
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    if (bar.right - bar.left != width) return ::testing::AssertionFailure() << "the bar's width" << where;
    const bool beside = left ? bar.right == client.left && bar.left >= outer.left
                             : bar.left == client.right && bar.right <= outer.right;
    if (!beside) return ::testing::AssertionFailure() << "the bar is not on the " << (left ? "left" : "right") << where;
    const LONG otherRoom = left ? outer.right - client.right : client.left - outer.left;
    if (otherRoom >= width) return ::testing::AssertionFailure() << "room kept on the other side" << where;

    const int y = (bar.top + bar.bottom) / 2;
    const int x = (bar.left + bar.right) / 2;
    const LRESULT onBar = SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y));
    if (onBar != HTVSCROLL) return ::testing::AssertionFailure() << "a click on the bar hits " << onBar << where;
    const int across = outer.right - 1 - (x - outer.left);
    const LRESULT otherSide = SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(across, y));
    if (otherSide == HTVSCROLL) return ::testing::AssertionFailure() << "the other side hits the bar too" << where;

    const RECT& under = BarInfo(window, OBJID_HSCROLL).rcScrollBar;
    if (under.left < client.left - 1 || under.left > client.left + 1 || under.right < client.right - 1 ||
        under.right > client.right + 1)
        return ::testing::AssertionFailure() << "the horizontal bar " << Describe(under) << " does not run under the client"
                                             << where;
    return ::testing::AssertionSuccess();
}

// The strips along the window's left and right edges, above the horizontal
// bar (where a vertical bar can stand, and the text beside it), show what a
// fresh paint shows: the window is first covered with a colour nothing draws
// and painted again whole, frame included, so a pixel nobody paints keeps
// that colour. The row of the horizontal bar is left out: Wine's full frame
// paint covers the bar's first pixel column with the corner box that a
// redraw of the bar alone leaves out.
inline ::testing::AssertionResult EdgesMatchAFreshPaint(HWND window, int strip = 60)
{
    DestroyCaret();  // the blinking caret is no part of the picture
    int width = 0;
    const std::vector<uint32_t> shown = CapturePixels(window, true, &width);
    RECT outer = {};
    GetWindowRect(window, &outer);
    const size_t rows = static_cast<size_t>(vertical_bar_detail::ClientOnScreen(window).bottom - outer.top);
    {
        HDC dc = GetWindowDC(window);
        HBRUSH marker = CreateSolidBrush(RGB(255, 0, 255));
        RECT all = {0, 0, outer.right - outer.left, outer.bottom - outer.top};
        FillRect(dc, &all, marker);
        DeleteObject(marker);
        ReleaseDC(window, dc);
    }
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    DestroyCaret();
    const std::vector<uint32_t> fresh = CapturePixels(window, true);
    if (width <= 0 || fresh.size() != shown.size()) return ::testing::AssertionFailure() << "no picture";
    const size_t height = std::min(rows, shown.size() / static_cast<size_t>(width));
    size_t stale = 0, unpainted = 0;
    int firstX = -1, firstY = -1;
    for (size_t y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (x >= strip && x < width - strip) continue;
            const size_t i = y * static_cast<size_t>(width) + static_cast<size_t>(x);
            if ((fresh[i] & 0xFFFFFF) == 0xFF00FF) ++unpainted;
            if (shown[i] != fresh[i]) {
                if (!stale++) firstX = x, firstY = static_cast<int>(y);
            }
        }
    if (unpainted || stale)
        return ::testing::AssertionFailure() << unpainted << " pixels nobody paints, " << stale
                                             << " pixels that differ from a fresh paint, the first at (" << firstX
                                             << "," << firstY << ") of the window";
    return ::testing::AssertionSuccess();
}

namespace vertical_bar_detail {

inline INPUT MouseInput(DWORD flags, POINT at = {})
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags;
    return input;
}

// What is still to come of a press: sent from a timer, as a hand moves on
// while the scroll bar tracks the button in its own loop.
inline std::vector<INPUT>& PendingMouseInput()
{
    static std::vector<INPUT> pending;
    return pending;
}

inline void CALLBACK SendNextMouseInput(HWND, UINT, UINT_PTR timer, DWORD)
{
    std::vector<INPUT>& pending = PendingMouseInput();
    if (!pending.empty()) {
        SendInput(1, &pending.front(), sizeof(INPUT));
        pending.erase(pending.begin());
    }
    if (pending.empty()) KillTimer(nullptr, timer);
}

}  // namespace vertical_bar_detail

// A real move to the path's first point, a press of the left button there,
// moves to the others and the release, one every 30 ms. The input after the press is sent
// while the thread's messages are dispatched, so pump them afterwards: a
// release queued before the scroll bar takes the mouse would not reach it.
inline void RealMouse(std::initializer_list<POINT> path)
{
    using namespace vertical_bar_detail;
    std::vector<INPUT>& pending = PendingMouseInput();
    pending.clear();
    for (const POINT& p : path) pending.push_back(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, p));
    pending.insert(pending.begin() + 1, MouseInput(MOUSEEVENTF_LEFTDOWN));
    pending.push_back(MouseInput(MOUSEEVENTF_LEFTUP));
    // The press waits for the move before it: sent at once, it could land
    // where the pointer was.
    SendInput(1, &pending[0], sizeof(INPUT));
    pending.erase(pending.begin());
    SetTimer(nullptr, 0, 30, SendNextMouseInput);
}

// Pumps until the press and its release have been delivered and handled.
template <typename Pump> void FinishRealMouse(Pump pump)
{
    for (int i = 0; i < 200 && !vertical_bar_detail::PendingMouseInput().empty(); ++i) {
        pump();
        Sleep(10);
    }
    pump();
}
