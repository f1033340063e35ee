#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/text_window.h"
#include "editor/settings/config_defaults.h"
#include "support/display_widths.h"
#include "support/editor_window.h"
#include "support/keyboard_state.h"
#include "support/stored_config.h"
#include "support/window_pixels.h"
#include "textcore/bidi_line.h"
#include "textcore/mirror_char.h"

namespace {

// What DrawLine put into an enhanced metafile: its text records with the
// colour and font face in force, and the rectangles it filled.
struct TextRecord {
    std::wstring text;
    int x, y;
    COLORREF colour;
    std::wstring face;
};

struct Recording {
    std::vector<TextRecord> texts;
    std::vector<RECT> fills;
    int width = 0;

    std::wstring Glyphs() const
    {
        std::wstring all;
        for (const TextRecord& t : texts) all += t.text;
        return all;
    }
};

class MetafilePlayer {
public:
    static Recording Read(HENHMETAFILE metafile)
    {
        MetafilePlayer player;
        EnumEnhMetaFile(nullptr, metafile, OnRecord, &player, nullptr);
        DeleteEnhMetaFile(metafile);
        return player.recording;
    }

private:
    static int CALLBACK OnRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
    {
        auto& self = *reinterpret_cast<MetafilePlayer*>(data);
        switch (record->iType) {
        case EMR_EXTCREATEFONTINDIRECTW: {
            auto* font = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record);
            self.faces[font->ihFont] = font->elfw.elfLogFont.lfFaceName;
            break;
        }
        case EMR_SELECTOBJECT: {
            auto* select = reinterpret_cast<const EMRSELECTOBJECT*>(record);
            auto found = self.faces.find(select->ihObject);
            if (found != self.faces.end()) self.face = found->second;
            break;
        }
        case EMR_SETTEXTCOLOR:
            self.colour = reinterpret_cast<const EMRSETTEXTCOLOR*>(record)->crColor;
            break;
        case EMR_EXTTEXTOUTW: {
            // One record may carry a run of glyphs, each advanced by its own width.
            auto* out = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
            auto* base = reinterpret_cast<const BYTE*>(record);
            auto* chars = reinterpret_cast<const wchar_t*>(base + out->emrtext.offString);
            auto* advances = out->emrtext.offDx ? reinterpret_cast<const INT*>(base + out->emrtext.offDx) : nullptr;
            int x = out->emrtext.ptlReference.x;
            for (DWORD i = 0; i < out->emrtext.nChars; ++i) {
                self.recording.texts.push_back({std::wstring(1, chars[i]), x, static_cast<int>(out->emrtext.ptlReference.y),
                                                self.colour, self.face});
                EXPECT_TRUE(advances || out->emrtext.nChars == 1);
                if (advances) x += advances[i];
            }
            break;
        }
        case EMR_BITBLT: {  // FillRect is recorded as a pattern blit
            auto* blt = reinterpret_cast<const EMRBITBLT*>(record);
            self.recording.fills.push_back({blt->xDest, blt->yDest, blt->xDest + blt->cxDest, blt->yDest + blt->cyDest});
            break;
        }
        default:
            break;
        }
        return 1;
    }
    std::map<DWORD, std::wstring> faces;
    std::wstring face;
    COLORREF colour = CLR_INVALID;
    Recording recording;
};

class DrawLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings of an earlier editor come back from the registry.
        editor.SetDirection(1);
        host.Load(L"");
    }

    // Draws a stored line (selection given as indices into it) into a metafile.
    Recording Draw(const std::wstring& line, int reorder, uint32_t selFrom = 0, uint32_t selTo = 0, int row = 0)
    {
        HDC reference = GetDC(host.window);
        HDC metafile = CreateEnhMetaFileW(reference, nullptr, nullptr, nullptr);
        ReleaseDC(host.window, reference);
        const int width = editor.DrawLine(metafile, row, line.c_str(), static_cast<uint32_t>(line.size()),
                                          line.c_str() + selFrom, line.c_str() + selTo, reorder);
        Recording r = MetafilePlayer::Read(CloseEnhMetaFile(metafile));
        r.width = width;
        // Glyph by glyph in the order the pen moves: leftwards in a right-to-left document.
        const bool leftwards = editor.IsRightToLeft() == 1;
        std::stable_sort(r.texts.begin(), r.texts.end(), [leftwards](const TextRecord& a, const TextRecord& b) {
            return leftwards ? a.x > b.x : a.x < b.x;
        });
        return r;
    }
    // The x of each glyph when drawn leftwards from the right margin.
    std::vector<int> LeftwardsFromRight(const std::wstring& glyphs) const
    {
        std::vector<int> xs;
        int pen = host.ClientWidth() - 3;
        for (wchar_t g : glyphs) xs.push_back(pen -= widths(g));
        return xs;
    }
    std::vector<int> Xs(const Recording& r) const
    {
        std::vector<int> xs;
        for (const TextRecord& t : r.texts) xs.push_back(t.x);
        return xs;
    }

    EditorWindowHost host;
    CUTextWindow& editor = *host.editor;
    DisplayWidths widths{editor.Config()};
    const ConfigBlock& config = editor.Config();
};

TEST_F(DrawLineTest, AReorderedRightToLeftLineShowsLatinInItsOwnOrder)
{
    // b, space, "abc": on screen from the left "abc", the space, then b at the right margin.
    const Recording r = Draw(L"\u0628 abc", 1);
    EXPECT_EQ(r.Glyphs(), L"\uFE8F cba");  // drawing order, from the right edge leftwards
    EXPECT_EQ(Xs(r), LeftwardsFromRight(L"\uFE8F cba"));
    EXPECT_EQ(r.width, widths.Sum(L"\uFE8F abc"));
    for (const TextRecord& t : r.texts) EXPECT_EQ(t.y, 0);
}

TEST_F(DrawLineTest, TheCaretsLineStandsInStoredOrderFromTheRightMargin)
{
    const Recording r = Draw(L"\u0628 abc", 0);
    EXPECT_EQ(r.Glyphs(), L"\uFE8F abc");
    EXPECT_EQ(Xs(r), LeftwardsFromRight(L"\uFE8F abc"));
    // Brackets are drawn as typed there.
    EXPECT_EQ(Draw(L"(\u0628)", 0).Glyphs(), L"(\uFE8F)");
}

TEST_F(DrawLineTest, OnlyGlyphsAtOddLevelsAreMirrored)
{
    // Around an Arabic letter the brackets take the right-to-left level and turn.
    EXPECT_EQ(Draw(L"(\u0628)", 1).Glyphs(), L")\uFE8F(");
    // Inside a Latin run they stay at the even level and are drawn as typed.
    const Recording latin = Draw(L"\u0628 x(y)z", 1);
    EXPECT_EQ(latin.Glyphs(), L"\uFE8F z)y(x");
    EXPECT_EQ(Xs(latin), LeftwardsFromRight(L"\uFE8F z)y(x"));

    // The same against an independent ordering of the shaped line.
    const std::wstring line = L"\u0643\u0649\u062A\u0627\u0628 [Windows 10] (\u0628\u0627\u0644\u0627) 2026.";
    uint32_t n = 0;
    std::unique_ptr<wchar_t[]> shaped(editor.ShapeText(line.c_str(), static_cast<uint32_t>(line.size()), &n));
    UBidiLine bidi;
    std::unique_ptr<int[]> order(bidi.GetVisualOrder(shaped.get(), 1));
    std::wstring expected;
    for (uint32_t k = 0; k < n; ++k) {
        const int logical = order[n - 1 - k];
        const wchar_t g = shaped[logical];
        expected += (bidi.GetResolvedLevels()[logical] & 1) ? GetMirrorChar(g) : g;
    }
    EXPECT_EQ(Draw(line, 1).Glyphs(), expected);
}

TEST_F(DrawLineTest, ColoursAndFontsFollowTheCharacter)
{
    const Recording r = Draw(L"\u0628\t\uE061A", 0);
    ASSERT_EQ(r.texts.size(), 8u);
    EXPECT_EQ(r.texts[0].text, L"\uFE8F");
    EXPECT_EQ(r.texts[0].colour, config.uyghurColour);
    EXPECT_EQ(r.texts[0].face, config.uyghurFace);
    // A TAB is five spaces of the Uyghur font.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(r.texts[i].text, L" ");
        EXPECT_EQ(r.texts[i].face, config.uyghurFace);
        EXPECT_EQ(r.texts[i - 1].x - r.texts[i].x, widths.InUyghurFont(L' '));
    }
    EXPECT_EQ(r.texts[0].x - r.texts[5].x, 5 * widths.InUyghurFont(L' '));
    // UMY is its ASCII letter in the Latin font and the Uyghur colour.
    EXPECT_EQ(r.texts[6].text, L"a");
    EXPECT_EQ(r.texts[6].colour, config.uyghurColour);
    EXPECT_EQ(r.texts[6].face, config.latinFace);
    EXPECT_EQ(r.texts[7].text, L"A");
    EXPECT_EQ(r.texts[7].colour, config.latinColour);
    EXPECT_EQ(r.texts[6].x - r.texts[7].x, widths(L'A'));
    EXPECT_NE(config.latinColour, config.uyghurColour);
}

TEST_F(DrawLineTest, SelectedGlyphsGetTheSelectionColoursDownToTheLineHeight)
{
    const Recording r = Draw(L"abcd", 0, 1, 3, 2);
    ASSERT_EQ(r.texts.size(), 4u);
    EXPECT_EQ(r.texts[0].colour, config.latinColour);
    EXPECT_EQ(r.texts[1].colour, config.selTextColour);
    EXPECT_EQ(r.texts[2].colour, config.selTextColour);
    EXPECT_EQ(r.texts[3].colour, config.latinColour);
    ASSERT_EQ(r.fills.size(), 2u);
    const int top = r.texts[1].y;
    EXPECT_EQ(r.fills[0].left, r.texts[1].x);
    EXPECT_EQ(r.fills[0].right, r.texts[1].x + widths(L'b'));
    EXPECT_EQ(r.fills[0].top, top);
    EXPECT_GT(r.fills[0].bottom, top);
    // A ligature is selected with its lam.
    const Recording lamAlef = Draw(L"\u0644\u0627b", 0, 0, 1);
    EXPECT_EQ(lamAlef.texts[0].colour, config.selTextColour);
    EXPECT_EQ(lamAlef.texts[1].colour, config.latinColour);
}

TEST_F(DrawLineTest, GlyphsThatStartOutsideTheTextAreaAreNotDrawn)
{
    const std::wstring longLine(400, L'W');
    const Recording r = Draw(longLine, 1);
    EXPECT_EQ(r.width, 400 * widths(L'W'));
    ASSERT_FALSE(r.texts.empty());
    EXPECT_LT(r.texts.size(), 400u);
    for (const TextRecord& t : r.texts) {
        EXPECT_GE(t.x, 0);
        EXPECT_LT(t.x, host.ClientWidth() - 3);
    }
    EXPECT_EQ(r.texts.size(), static_cast<size_t>((host.ClientWidth() - 3) / widths(L'W')));
}

TEST_F(DrawLineTest, ALeftToRightDocumentDrawsFromTheLeftMargin)
{
    editor.SetDirection(0);
    const Recording reordered = Draw(L"ab \u0628\u0627", 1);
    EXPECT_EQ(reordered.Glyphs(), L"ab \uFE8E\uFE91");
    const Recording caretLine = Draw(L"ab \u0628\u0627", 0);
    EXPECT_EQ(caretLine.Glyphs(), L"ab \uFE91\uFE8E");
    int pen = 3;
    for (const TextRecord& t : caretLine.texts) {
        EXPECT_EQ(t.x, pen);
        pen += widths(t.text[0]);
    }
}

// What the window shows now against what it shows once painted whole.
std::string RedrawnAgainstFullPaint(HWND window)
{
    int width = 0;
    const std::vector<uint32_t> shown = CapturePixels(window, false, &width);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const std::vector<uint32_t> painted = CaptureClient(window);
    if (painted.empty()) return "nothing captured";
    return PixelDifference(shown, painted, width);
}

// A line redrawn alone, as when the caret leaves it or a key is typed on it,
// shows what a full paint of the window shows: the glyphs of a Latin face
// may reach below the line's row, and lines set closer than their font
// overlap their neighbours.
TEST(RedrawLine, LeavesTheWindowAsAFullPaintDrawsIt)
{
    const struct {
        const wchar_t* uyghurFace;
        const wchar_t* latinFace;
        int32_t lineSpacing;
    } cases[] = {
        {L"UKIJ Tuz Tom", L"DejaVu Sans", 0},
        {L"UKIJ Tuz Tom", L"Tahoma", 0},
        {L"UKIJ Tuz Tom", L"DejaVu Sans", -6},
        {L"Tahoma", L"DejaVu Sans", 4},
    };
    const std::wstring text = L"\u0643\u0649\u062A\u0627\u0628 \u0628\u0627\u0644\u0627\r"
                              L"\u0628\u0627 gypsy quay jog \u0628\u0627\r"
                              L"\u0644\u0627\u0644\u0627 \u0622\u0644\u0645\u0627 lift\r"
                              L"qgpy jelly \u0643\u0649\u062A\u0627\u0628.\r"
                              L"\u0628\u0627\u0644\u0627 (gq)";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.latinFace << ", spacing " << c.lineSpacing);
        ConfigBlock config = {};
        SetConfigDefaults(&config);
        wcscpy(config.uyghurFace, c.uyghurFace);
        wcscpy(config.latinFace, c.latinFace);
        config.lineSpacing = c.lineSpacing;
        const StoredConfig stored(config);
        ASSERT_TRUE(stored.Written());
        {
            EditorWindowHost host;
            host.Load(text, 18);  // on the second line
            UpdateWindow(host.window);
            const struct {
                int key;
                uint32_t line;
            } moves[] = {{VK_DOWN, 2}, {VK_DOWN, 3}, {VK_DOWN, 4}, {VK_UP, 3}, {VK_UP, 2}, {VK_UP, 1}, {VK_UP, 0}};
            for (const auto& move : moves) {
                PressKey(host.window, move.key);
                host.Pump();
                ASSERT_EQ(host.editor->CaretLine(), move.line);
                EXPECT_EQ(RedrawnAgainstFullPaint(host.window), "") << "after the caret came to line " << move.line;
            }
            // Typing redraws the caret's line alone too.
            SendMessageW(host.window, WM_CHAR, L'g', 1);
            host.Pump();
            EXPECT_EQ(RedrawnAgainstFullPaint(host.window), "") << "after typing";
        }
    }
}

}  // namespace
