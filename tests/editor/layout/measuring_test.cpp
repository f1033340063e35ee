/*
 * Checks that the editor measures each character in the font its kind calls for, leaves that font
 * selected in the device context, and keeps cached widths equal to a fresh measurement. The
 * fixture makes a host window and takes a device context from it, which TearDown releases.
 * SelectedFont reads back whichever font MeasureChar left selected. DisplayWidths gives the
 * expected widths from the editor's own configuration.
 */
#include <gtest/gtest.h>

#include "editor/model/text_window.h"
#include "support/display_widths.h"
#include "support/editor_window.h"

namespace {

class MeasureCharTest : public ::testing::Test {
protected:
    EditorWindowHost host;
    CUTextWindow& editor = *host.editor;
    DisplayWidths widths{editor.Config()};
    // This runs as the fixture is built, after host in declaration order, so the window already
    // exists; the DC is held for the whole test.
    HDC dc = GetDC(host.window);
    void TearDown() override { ReleaseDC(host.window, dc); }

    LOGFONTW SelectedFont() const
    {
        LOGFONTW font = {};
        GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof(font), &font);
        return font;
    }
};

TEST_F(MeasureCharTest, MeasuresInTheFontOfTheCharacterAndLeavesItSelected)
{
    EXPECT_EQ(editor.MeasureChar(L'\u0628', dc), widths.InUyghurFont(L'\u0628'));
    EXPECT_STREQ(SelectedFont().lfFaceName, editor.Config().uyghurFace);
    EXPECT_EQ(editor.MeasureChar(L'W', dc), widths.InLatinFont(L'W'));
    EXPECT_STREQ(SelectedFont().lfFaceName, editor.Config().latinFace);
    // The Arabic comma is a Uyghur character, the digit is not.
    EXPECT_EQ(editor.MeasureChar(L'\u060C', dc), widths.InUyghurFont(L'\u060C'));
    EXPECT_EQ(editor.MeasureChar(L'7', dc), widths.InLatinFont(L'7'));
}

TEST_F(MeasureCharTest, TabIsFiveSpacesOfTheUyghurFontAndUmyIsItsLatinLetter)
{
    EXPECT_EQ(editor.MeasureChar(L'\t', dc), 5 * widths.InUyghurFont(L' '));
    EXPECT_EQ(editor.MeasureChar(L'\uE061', dc), widths.InLatinFont(L'a'));
    EXPECT_EQ(editor.MeasureChar(L'\uE057', dc), widths.InLatinFont(L'W'));
    // If the two letters had the same width, the private-use checks above could pass even when
    // both code units mapped to the same letter.
    EXPECT_NE(widths.InLatinFont(L'W'), widths.InLatinFont(L'i')) << "the font must tell the letters apart";
}

TEST_F(MeasureCharTest, DisplayFontsFollowTheSettings)
{
    editor.MeasureChar(L'a', dc);
    const LOGFONTW font = SelectedFont();
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    // Points become pixels here. At 14 points and 96 dpi, MulDiv(140, 96, 720) is 18.67, which
    // rounds to 19. The negative sign asks GDI for a character height rather than a cell height.
    EXPECT_EQ(font.lfHeight, -MulDiv(static_cast<int>(editor.Config().fontSize * 10), dpi, 720));
    if (dpi == 96 && editor.Config().fontSize == 14.0) {
        EXPECT_EQ(font.lfHeight, -19);
    }
    EXPECT_EQ(font.lfWeight, editor.Config().bold == 1 ? 700 : 400);
    EXPECT_EQ(font.lfQuality, ANTIALIASED_QUALITY);
    EXPECT_EQ(font.lfCharSet, 0);
}

TEST_F(MeasureCharTest, CachedWidthsAreTheFontsOwnForEveryCodeUnit)
{
    // Twice over: the second pass is served from the cache.
    for (int pass = 0; pass < 2; ++pass) {
        // Every code unit below 0x700 is checked, and above that one code unit in every 97. This
        // keeps the loop short while it still crosses the whole range.
        for (unsigned c = 1; c < 0x10000; c += (c < 0x700 ? 1 : 97)) {
            const wchar_t ch = static_cast<wchar_t>(c);
            ASSERT_EQ(editor.MeasureChar(ch, dc), widths(ch)) << std::hex << c << " pass " << pass;
        }
        for (wchar_t ch = 0xFB50; ch < 0xFF00; ++ch) ASSERT_EQ(editor.MeasureChar(ch, dc), widths(ch)) << ch;
    }
    EXPECT_EQ(editor.MeasureString(dc, L"a\u0628\t", 3), widths(L'a') + widths(L'\u0628') + widths(L'\t'));
}

TEST(MeasureCharAcrossEditors, ANewEditorsFontsAreMeasuredAfresh)
{
    // One editor's fonts are deleted before the next one's are made: their
    // handles may come back, and stale widths must not.
    for (int round = 0; round < 3; ++round) {
        EditorWindowHost host;
        DisplayWidths widths(host.editor->Config());
        HDC dc = GetDC(host.window);
        for (wchar_t c : std::wstring(L"aW\u0628\u0644 7")) EXPECT_EQ(host.editor->MeasureChar(c, dc), widths(c));
        ReleaseDC(host.window, dc);
    }
}

}  // namespace
