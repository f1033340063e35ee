// Long lines are kept shaped, measured and ordered between paints and follow
// each edit: what the window shows must be exactly what a fresh layout of
// the same text shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/view/command_ids.h"
#include "editor_view_fixture.h"
#include "support/window_pixels.h"

namespace {

// Arabic-script words with Latin words, digits, brackets and lam-alef pairs:
// runs of both directions, mirrored glyphs and ligatures all along the line.
std::wstring MixedLine(size_t n, unsigned seed)
{
    static const wchar_t* const words[] = {
        L"\u0626\u06C7\u064A\u063A\u06C7\u0631", L"\u0628\u0627\u0644\u0649\u0644\u0627\u0631", L"\u0643\u0649\u062A\u0627\u0628",
        L"(Windows 10)", L"[\u0645\u06D5\u0643\u062A\u06D5\u067E]", L"2026.", L"editor,", L"\u0644\u0627\u0644\u06D5",
        L"\u0634\u06D5\u06BE\u06D5\u0631", L"\tx",
    };
    std::wstring line;
    while (line.size() < n) {
        seed = seed * 1103515245u + 12345u;
        if (!line.empty()) line += L' ';
        line += words[(seed >> 16) % (sizeof words / sizeof words[0])];
    }
    line.resize(n);
    return line;
}

class LongLinePaint : public EditorViewTest {
protected:
    using Pixels = std::vector<uint32_t>;

    // The window painted whole, then the caret's line redrawn alone (as a
    // keystroke does: it may cover what neighbouring lines reach into).
    void Paint(std::vector<Pixels>& shots)
    {
        if (fresh) Editor().DropLayoutCaches();
        InvalidateRect(Window(), nullptr, FALSE);
        UpdateWindow(Window());
        DestroyCaret();  // the blinking caret is no part of the text
        shots.push_back(CaptureClient(Window()));
        if (fresh) Editor().DropLayoutCaches();
        Editor().RedrawLine(Editor().CaretLine(), 0);
        DestroyCaret();
        shots.push_back(CaptureClient(Window()));
    }

    // Each input as the window gets it; a fresh run forgets every layout after each.
    void Input(const std::function<void()>& input)
    {
        input();
        if (fresh) Editor().DropLayoutCaches();
    }
    void Keys(const std::wstring& keys)
    {
        for (wchar_t c : keys) Input([&] { Type(std::wstring(1, c)); });
    }
    void Key(int key, std::initializer_list<int> modifiers = {})
    {
        Input([&] { Press(key, modifiers); });
    }

    // The same edits on the same text: once with the layouts kept through all
    // of them, once laid out afresh after every input. Every paint must agree.
    void ExpectKeptLayoutsPaintAsFreshOnes(const std::wstring& text, bool wrap)
    {
        const std::vector<std::pair<const char*, std::function<void()>>> steps = {
            {"first paint", [] {}},
            {"typed in the middle", [&] { Keys(L"bfl( "); }},
            {"typed a lam-alef", [&] { Keys(L"L"); }},
            {"End", [&] { Key(VK_END); }},
            {"typed at the end", [&] { Keys(L"kitab"); }},
            {"backspace", [&] { Key(VK_BACK); Key(VK_BACK); }},
            {"Home", [&] { Key(VK_HOME); }},
            {"typed at the start", [&] { Keys(L"ab"); }},
            {"delete", [&] { Key(VK_DELETE); }},
            {"a selection", [&] { for (int i = 0; i < 7; ++i) Key(VK_LEFT, {VK_SHIFT}); }},
            {"typed over it", [&] { Keys(L"z"); }},
            {"down to the next line", [&] { Key(VK_DOWN); }},
            {"typed there", [&] { Keys(L"tt"); }},
            {"back up", [&] { Key(VK_UP); Key(VK_END); }},
            {"undo", [&] { Input([&] { Command(IDM_TEHRIR_YENIWELISH); }); }},
            {"redo", [&] { Input([&] { Command(IDM_TEHRIR_QILISH); }); }},
            {"select all", [&] { Input([&] { Editor().SetSelection(0, Editor().Length()); }); }},
            {"left to right", [&] { Input([&] { SetLeftToRight(); Editor().SetSelection(3000, 3000); }); }},
            {"typed left to right", [&] { Input([&] { SetKeyboardMode(2); }); Keys(L"(ab) x"); }},
        };
        std::vector<Pixels> runs[2];
        for (int run = 0; run < 2; ++run) {
            fresh = run == 1;
            if (run == 1) {
                TearDown();
                SetUp();
            }
            Load(text, 3000);
            if (wrap) Command(564);  // re-wrap all
            for (const auto& step : steps) {
                step.second();
                UpdateWindow(Window());
                Paint(runs[run]);
            }
        }
        ASSERT_EQ(runs[0].size(), runs[1].size());
        for (size_t shot = 0; shot < runs[0].size(); ++shot) {
            const Pixels &kept = runs[0][shot], &laidOutAfresh = runs[1][shot];
            const char* step = steps[shot / 2].first;
            ASSERT_EQ(kept.size(), laidOutAfresh.size());
            size_t differing = 0;
            for (size_t i = 0; i < kept.size(); ++i) differing += kept[i] != laidOutAfresh[i];
            EXPECT_EQ(differing, 0u) << step << (shot % 2 ? ", the caret's line redrawn" : ", painted whole");
            // Something was drawn: a blank window would agree with anything.
            size_t inked = 0;
            for (uint32_t p : kept) inked += p != kept[0];
            EXPECT_GT(inked, 500u) << step;
        }
    }

    bool fresh = false;
};

TEST_F(LongLinePaint, KeptLayoutsPaintAsFreshOnesWithWrappingOff)
{
    ExpectKeptLayoutsPaintAsFreshOnes(
        MixedLine(6000, 1) + L"\r" + MixedLine(5000, 2) + L"\r\u0628\u0627 short\r" + MixedLine(9000, 3), false);
}

TEST_F(LongLinePaint, KeptLayoutsPaintAsFreshOnesWithWrappingOn)
{
    ExpectKeptLayoutsPaintAsFreshOnes(MixedLine(6000, 4) + L"\r" + MixedLine(5000, 5) + L"\r\u0628\u0627 short\r", true);
}

}  // namespace
