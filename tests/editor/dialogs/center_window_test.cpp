/*
 * Checks CenterWindowWithSize and CenterWindow on hidden popup STATIC windows. A popup with an
 * owner is placed over the owner's rectangle, and one without an owner over the desktop's, with
 * each offset halved by integer division toward zero.
 */
#include "editor/dialogs/center_window.h"

#include <gtest/gtest.h>

namespace {

// Without WS_VISIBLE the popups can be moved and measured without being shown.
HWND Popup(HWND owner, int x, int y, int width, int height)
{
    return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, x, y, width, height, owner, nullptr, nullptr, nullptr);
}

RECT WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

TEST(CenterWindowWithSize, TakesTheSizeAndStandsInTheMiddleOfTheParent)
{
    const HWND owner = Popup(nullptr, 100, 100, 501, 301);
    const HWND window = Popup(owner, 0, 0, 10, 10);
    ASSERT_TRUE(owner && window);
    // The owner is at 100,100 and 501×301. A size of 200×101 gives left 100+(501-200)/2 = 250 and
    // top 100+(301-101)/2 = 200. A size of 700×401 gives 100+(-199/2) = 1 and 100+(-100/2) = 50.
    const struct { int width, height, left, top; } cases[] = {
        {200, 101, 250, 200},
        {201, 100, 250, 200},   // odd differences are halved toward zero
        {700, 401, 1, 50},      // wider than the parent: -199 / 2 is -99, not -100
        {501, 301, 100, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CenterWindowWithSize(window, c.width, c.height), 0);
        const RECT rect = WindowRect(window);
        EXPECT_EQ(rect.left, c.left) << c.width;
        EXPECT_EQ(rect.top, c.top) << c.height;
        EXPECT_EQ(rect.right - rect.left, c.width);
        EXPECT_EQ(rect.bottom - rect.top, c.height);
    }
    DestroyWindow(window);
    DestroyWindow(owner);
}

TEST(CenterWindow, KeepsTheSizeAndFallsBackToTheDesktop)
{
    const HWND owner = Popup(nullptr, 40, 30, 400, 200);
    const HWND window = Popup(owner, 5, 5, 120, 61);
    ASSERT_TRUE(owner && window);
    EXPECT_EQ(CenterWindow(window), 0);
    RECT rect = WindowRect(window);
    // (400-120)/2 = 140 and (200-61)/2 = 69; the half pixel is dropped.
    EXPECT_EQ(rect.left, 40 + 140);
    EXPECT_EQ(rect.top, 30 + 69);
    EXPECT_EQ(rect.right - rect.left, 120);
    EXPECT_EQ(rect.bottom - rect.top, 61);

    const HWND alone = Popup(nullptr, 5, 5, 120, 61);
    CenterWindow(alone);
    rect = WindowRect(alone);
    const RECT desktop = WindowRect(GetDesktopWindow());
    EXPECT_EQ(rect.left, (desktop.right - desktop.left - 120) / 2);
    EXPECT_EQ(rect.top, (desktop.bottom - desktop.top - 61) / 2);
    DestroyWindow(alone);
    DestroyWindow(window);
    DestroyWindow(owner);
}

}  // namespace
