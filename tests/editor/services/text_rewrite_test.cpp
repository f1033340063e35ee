// The commands that rewrite the text in one pass (Replace answered All,
// automatic correction, 571 answered All) against the long lines the window
// keeps shaped, measured and ordered between paints: after each, the window
// must show exactly what a fresh layout of the same text shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/services/find_request.h"
#include "editor/view/command_ids.h"
#include "support/clipboard_text.h"
#include "scripted_library.h"
#include "support/window_pixels.h"

namespace {

const std::wstring BALA = L"\u0628\u0627\u0644\u0627";

std::wstring Repeat(const std::wstring& s, int n)
{
    std::wstring out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct RewriteCase {
    const char* name;
    // Line 1 is the long one; lines 0, 2 and 3 are short.
    std::wstring lines[4];
    // What line 1 must hold afterwards (not checked when empty).
    std::wstring rewrittenLongLine;
};

class TextRewriteTest : public ScriptedEditorTest {
protected:
    using Pixels = std::vector<uint32_t>;

    // The window painted whole, then the caret's line redrawn alone.
    std::vector<Pixels> Paint()
    {
        std::vector<Pixels> shots;
        InvalidateRect(Window(), nullptr, FALSE);
        UpdateWindow(Window());
        DestroyCaret();  // the blinking caret is no part of the text
        shots.push_back(CaptureClient(Window()));
        Editor().RedrawLine(Editor().CaretLine(), 0);
        DestroyCaret();
        shots.push_back(CaptureClient(Window()));
        return shots;
    }

    // The caret by real keys: to the end of the long line (the view scrolls
    // along it) or onto the last line.
    void CaretTo(bool onLongLine)
    {
        Press(VK_HOME, {VK_CONTROL});
        Press(VK_DOWN);
        if (onLongLine) {
            Press(VK_END);
        } else {
            Press(VK_DOWN);
            Press(VK_DOWN);
        }
    }

    // Loads the case, paints it with the caret on the long line and off it
    // (so the window keeps that line measured and ordered), rewrites, puts
    // the caret on or off the long line, and compares the window with a
    // paint from layouts made afresh.
    void ExpectFreshPaintAfter(const RewriteCase& c, const std::function<void()>& rewrite)
    {
        for (bool caretOnLongLine : {true, false}) {
            SCOPED_TRACE(caretOnLongLine ? "the caret on the long line" : "the caret on another line");
            Load(c.lines[0] + L"\r" + c.lines[1] + L"\r" + c.lines[2] + L"\r" + c.lines[3]);
            CaretTo(true);
            Paint();
            CaretTo(false);
            Paint();
            Press(VK_HOME, {VK_CONTROL});
            rewrite();
            const std::wstring text = Text();
            const size_t longStart = text.find(L'\r') + 1;
            const std::wstring longLine = text.substr(longStart, text.find(L'\r', longStart) - longStart);
            if (!c.rewrittenLongLine.empty()) {
                const auto same = std::mismatch(longLine.begin(), longLine.end(), c.rewrittenLongLine.begin(),
                                                c.rewrittenLongLine.end());
                ASSERT_TRUE(longLine == c.rewrittenLongLine)
                    << "the long line is rewritten: " << longLine.size() << " characters, the first "
                    << same.first - longLine.begin() << " as they should be";
            }
            CaretTo(caretOnLongLine);
            const std::vector<Pixels> kept = Paint();
            Editor().DropLayoutCaches();
            const std::vector<Pixels> fresh = Paint();
            for (size_t shot = 0; shot < kept.size(); ++shot) {
                SCOPED_TRACE(shot == 0 ? "painted whole" : "the caret's line redrawn");
                ASSERT_EQ(kept[shot].size(), fresh[shot].size());
                size_t differing = 0, inked = 0;
                for (size_t i = 0; i < kept[shot].size(); ++i) {
                    differing += kept[shot][i] != fresh[shot][i];
                    inked += fresh[shot][i] != fresh[shot][0];
                }
                EXPECT_EQ(differing, 0u);
                EXPECT_GT(inked, 500u) << "something was drawn";
            }
        }
    }
};

TEST_F(TextRewriteTest, ReplaceAnsweredAllShowsTheNewTextOfLongLines)
{
    const RewriteCase cases[] = {
        {"the same length", {L"salam", Repeat(L"kitab ", 400), L"dunya", L"kitab"}, Repeat(L"qitab ", 400)},
        {"another length", {L"salam", Repeat(L"kitab ", 400), L"dunya", L"kitab"}, Repeat(L"mmitab ", 400)},
    };
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const wchar_t* replacement = c.rewrittenLongLine[1] == L'm' ? L"mm" : L"q";
        ExpectFreshPaintAfter(c, [&] {
            library->FindAnswer(L"k", replacement, MATCH_ANYWHERE, FIND_ACTION_REPLACE);
            Answering({BUTTON_ALL}, [&] { Command(541); });
        });
    }
}

TEST_F(TextRewriteTest, AutomaticCorrectionShowsTheNewTextOfLongLines)
{
    const RewriteCase cases[] = {
        {"the same length", {ALMA, Repeat(XATA + L" ", 500), ALMA, XATA}, Repeat(BALA + L" ", 500)},
        {"another length", {ALMA, Repeat(XATA + L" ", 500), ALMA, XATA}, Repeat(TOGHRA + L" ", 500)},
    };
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring correction = c.rewrittenLongLine.substr(0, c.rewrittenLongLine.find(L' '));
        ExpectFreshPaintAfter(c, [&] {
            ReloadLibrary();  // the library keeps the first correction it is given for a word
            library->Reject(XATA, 0, correction.c_str());
            Answering({}, [&] { Command(2015); });
        });
    }
}

TEST_F(TextRewriteTest, ValuesConvertedWithAllShowTheNewTextOfLongLines)
{
    // kitab keeps its five letters in Arabic script; shax loses one.
    const RewriteCase cases[] = {
        {"the same length",
         {L"A=alma", L"KEY=" + Repeat(L"kitab ", 400), L"B=x", L"NOTE"},
         L"KEY=" + Repeat(L"\u0643\u0649\u062A\u0627\u0628 ", 400)},
        {"another length",
         {L"A=alma", L"KEY=" + Repeat(L"shax ", 480), L"B=x", L"NOTE"},
         L"KEY=" + Repeat(L"\u0634\u0627\u062E ", 480)},
    };
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFreshPaintAfter(c, [&] { Answering({BUTTON_ALL}, [&] { Command(571); }); });
    }
}

// Every other command that changes the text edits it in place or replaces
// it whole; each must leave the window as a fresh layout shows it too.
TEST_F(TextRewriteTest, EveryOtherCommandThatChangesTheTextShowsItsNewText)
{
    const RewriteCase document = {"", {L"x = 'kitab'", Repeat(L"kitab ", 400), L"dunya", L"kitab"}, L""};
    const auto toLongLine = [&] {
        Press(VK_HOME, {VK_CONTROL});
        Press(VK_DOWN);
        Press(VK_END);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"569, the whole text to Arabic script", [&] { Command(IDM_BASHQA_KONAGHAAYLAN_TXT); }},
        {"717, the whole text through UMY", [&] { Command(IDM_UEY_TO_UMY); }},
        {"543, pasted into the long line",
         [&] {
             PutClipboardText(L"abc");
             toLongLine();
             Command(IDM_TEHRIR_BCHAPLASH_UYGHURSOFT);
         }},
        {"570 answered Yes", [&] { Answering({BUTTON_YES}, [&] { Command(IDM_BASHQA_KONAGHAAYLAN_PRG); }); }},
        {"Replace All, then undo and redo",
         [&] {
             library->FindAnswer(L"k", L"q", MATCH_ANYWHERE, FIND_ACTION_REPLACE);
             Answering({BUTTON_ALL}, [&] { Command(541); });
             for (int i = 0; i < 3; ++i) Command(IDM_TEHRIR_YENIWELISH);
             Command(IDM_TEHRIR_QILISH);
         }},
        {"a replacement answered Yes in the long line",
         [&] {
             library->FindAnswer(L"itab", L"ITAB", MATCH_ANYWHERE, FIND_ACTION_REPLACE);
             Answering({BUTTON_NO, BUTTON_YES, BUTTON_STOP}, [&] { Command(541); });
         }},
        {"564, re-wrapped to the window", [&] { Command(564); }},
        {"719, line ends made soft",
         [&] {
             Editor().SetSelection(0, Editor().Length());
             Command(IDM_HARD_TO_SOFT_BREAKS);
         }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.first);
        ExpectFreshPaintAfter(document, command.second);
    }
}

}  // namespace
