// The editor's vertical scroll bar in the real frame: on the left of a
// right-to-left document and on the right of a left-to-right one, in every
// interface language, the Arabic-script one mirroring the frame, after a
// start, a language command and the direction button alike.
#include "shell/frame_fixture.h"
#include "support/vertical_scroll_bar.h"

namespace {

// Enough Arabic-script lines for the bar to be enabled, some wider than the window.
std::wstring LongDocument()
{
    const std::wstring line = L"\u0626\u06C7\u064A\u063A\u06C7\u0631 \u062A\u0649\u0644\u0649 \u2014 "
                              L"\u0643\u0649\u062A\u0627\u0628 Velmora (2026).";
    std::wstring text;
    for (int i = 0; i < 200; ++i) {
        text += line;
        if (i % 9 == 0) text += L" " + line + L" " + line + L" " + line + L" " + line;
        text += L"\r";
    }
    return text;
}

const struct {
    UINT command;
    const char* name;
} LANGUAGES[] = {
    {IDM_USERLG_UEY, "Arabic-script Uyghur"}, {IDM_USERLG_ULY, "Latin-script Uyghur"},
    {IDM_USERLG_USY, "Cyrillic-script Uyghur"}, {IDM_USERLG_JAPANESE, "Japanese"},
    {IDM_USERLG_ENGLISH, "English"},         {IDM_USERLG_CHINESE, "Chinese"},
    {IDM_USERLG_GERMAN, "German"},
};

}  // namespace

class LayoutDirection : public FrameTest {
protected:
    HWND EditorWindow() const { return frame->EditorWindow(); }

    SCROLLBARINFO VerticalBarInfo() const
    {
        SCROLLBARINFO bar = {};
        bar.cbSize = sizeof bar;
        EXPECT_TRUE(GetScrollBarInfo(EditorWindow(), OBJID_VSCROLL, &bar));
        return bar;
    }

    void OpenLongDocument()
    {
        // As a loaded document arrives: the text, then the caret.
        ASSERT_TRUE(Editor().SetText(LongDocument().c_str()));
        Editor().GoToOffset(0);
        PumpUntilIdle();
    }

    void ExpectTheBarOnTheDocumentsSide(const char* after)
    {
        SCOPED_TRACE(after);
        PumpUntilIdle();
        const bool rightToLeft = Editor().IsRightToLeft() != 0;
        EXPECT_TRUE(VerticalBarStandsAt(EditorWindow(), rightToLeft));
        EXPECT_TRUE(EdgesMatchAFreshPaint(EditorWindow()));
    }
};

TEST_F(LayoutDirection, BarStandsOnTheDocumentsSideAfterEveryStartLanguageAndDirectionChange)
{
    for (const auto& language : LANGUAGES) {
        SCOPED_TRACE(language.name);
        OpenLongDocument();
        Command(language.command);
        ExpectTheBarOnTheDocumentsSide("the language command");
        Restart();
        ASSERT_EQ(Editor().GetUiLanguage(), static_cast<int>(language.command - IDM_USERLG_UEY));
        EXPECT_EQ(Editor().IsRightToLeft(), 1);
        OpenLongDocument();
        ExpectTheBarOnTheDocumentsSide("a start");
        Command(IDM_BASHQA_SOLDINONG);
        EXPECT_EQ(Editor().IsRightToLeft(), 0);
        ExpectTheBarOnTheDocumentsSide("the first direction change");
        Command(IDM_BASHQA_SOLDINONG);
        EXPECT_EQ(Editor().IsRightToLeft(), 1);
        ExpectTheBarOnTheDocumentsSide("the second direction change");
    }
}

TEST_F(LayoutDirection, RealClicksAndDragsOnTheBarScrollInTheMirroredFrame)
{
    Command(IDM_USERLG_UEY);
    Restart();
    for (int rightToLeft : {1, 0}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        if (Editor().IsRightToLeft() != rightToLeft) Command(IDM_BASHQA_SOLDINONG);
        OpenLongDocument();
        SetForegroundWindow(window);
        PumpUntilIdle();
        ASSERT_EQ(Editor().TopLine(), 0u);
        const RECT bar = VerticalBarInfo().rcScrollBar;
        const LONG x = (bar.left + bar.right) / 2;
        // At the top the thumb begins below the up arrow. (Wine's SCROLLBARINFO
        // gives the thumb's length for the arrow's, so the arrow is taken from
        // the system metrics.)
        const LONG belowArrow = bar.top + GetSystemMetrics(SM_CYVSCROLL) + 4;

        // The thumb dragged to the bar's far end shows the document's end.
        RealMouse({{x, belowArrow}, {x, belowArrow + 40}, {x, bar.bottom - 2}});
        FinishRealMouse(PumpUntilIdle);
        const uint32_t page = static_cast<uint32_t>(Editor().PageLines());
        const uint32_t end = Editor().TopLine();
        EXPECT_GE(end + page, Editor().LineCount());

        // Above the thumb, now at the bottom: one page up.
        RealMouse({{x, belowArrow}});
        FinishRealMouse(PumpUntilIdle);
        EXPECT_EQ(Editor().TopLine() + page, end);
    }
}
