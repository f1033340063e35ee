/*
 * Exercises the font dialog and the editor command that opens it, driving real Win32 controls
 * through window messages. Each test builds a ConfigBlock from the defaults, then hands a
 * ModalDialogDriver an action that reads or changes the dialog's controls and ends by clicking a
 * button. The test checks the dialog's result, its CopyOut copy or the editor's state only after
 * the modal loop returns. The helpers below read combo boxes, pick entries the way a user does,
 * enumerate the installed faces, and build the font a correct preview or editor should have
 * created.
 */
#include "editor/dialogs/set_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "editor/settings/config_defaults.h"
#include "editor/view/command_ids.h"
#include "editor/view/editor_protocol.h"
#include "support/editor_window.h"
#include "support/modal_dialog.h"
#include "support/stored_config.h"
#include "textcore/letters.h"

namespace {

// Reads every entry of the combo box `id` in list order, so tests can check both the contents and
// the ordering.
std::vector<std::wstring> ListEntries(HWND dialog, int id)
{
    const HWND list = GetDlgItem(dialog, id);
    std::vector<std::wstring> entries;
    const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // The buffer holds a face name of up to LF_FACESIZE characters, plus room for the padded
        // size and spacing entries.
        wchar_t text[LF_FACESIZE + 8] = {};
        SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

// The selected entry's text, or "(none)".
std::wstring Selected(HWND dialog, int id)
{
    const HWND list = GetDlgItem(dialog, id);
    const LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
    // With no current selection, this returns a marker that no real entry uses, so tests can tell
    // "nothing selected" apart from any face, size or spacing.
    if (index == CB_ERR) return L"(none)";
    wchar_t text[LF_FACESIZE + 8] = {};
    SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

// Picks an entry as the user does: the selection, then the list's notice.
void Choose(HWND dialog, int id, const std::wstring& text)
{
    const HWND list = GetDlgItem(dialog, id);
    // A start index of -1 searches the whole list from the top. The match is case-insensitive but
    // must cover the whole entry, so a name that is only the start of another entry is not found.
    const LRESULT index =
        SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    ASSERT_NE(index, CB_ERR) << text;
    SendMessageW(list, CB_SETCURSEL, index, 0);
    // CB_SETCURSEL raises no notification by itself, so the dialog would not see the change unless
    // CBN_SELCHANGE is sent to it explicitly, as a user's pick would cause.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// Posted rather than sent, so the click is queued and handled in order behind anything posted
// before it, which the Escape/Enter case relies on.
void Click(HWND dialog, int id) { PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

struct EnumeratedFaces {
    // Sets collapse repeats, since one face can be reported once for each character set it
    // supports.
    std::set<std::wstring> trueType, other;
};

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM found)
{
    auto* faces = reinterpret_cast<EnumeratedFaces*>(found);
    (type == TRUETYPE_FONTTYPE ? faces->trueType : faces->other).insert(font->lfFaceName);
    // Returning nonzero keeps the enumeration going over all faces.
    return 1;
}

// The faces the screen offers for a character set, TrueType or not.
EnumeratedFaces FacesFor(BYTE charSet)
{
    EnumeratedFaces faces;
    LOGFONTW wanted = {};
    wanted.lfCharSet = charSet;
    const HDC dc = GetDC(nullptr);
    // The zero flags and lfFaceName left empty ask for one callback per face and character set
    // rather than per style.
    EnumFontFamiliesExW(dc, &wanted, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, dc);
    return faces;
}

// A regular, upright display font of `points` on the device of dc, made by
// hand: what the editor and the preview should have made.
HFONT PlainFont(HDC dc, int points, const wchar_t* face)
{
    LOGFONTW font = {};
    // A negative height asks GDI for character height rather than cell height; for example, 12
    // points at 96 dpi gives -MulDiv(120, 96, 720) = -16 pixels.
    font.lfHeight = -MulDiv(points * 10, GetDeviceCaps(dc, LOGPIXELSY), 720);
    font.lfWeight = FW_NORMAL;
    font.lfQuality = ANTIALIASED_QUALITY;
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

ConfigBlock Defaults()
{
    // Value-initialising first zeroes every byte the defaults do not set, so whole-struct memcmp
    // comparisons later are repeatable.
    ConfigBlock config{};
    SetConfigDefaults(&config);
    return config;
}

// Runs the dialog over `config` with `act` answering it; returns DoModal's result.
int RunDialog(USetFont& dialog, ModalDialogDriver::Action act)
{
    // The driver must exist before DoModal so that it can act on the dialog once it appears;
    // Acted() then confirms the action really ran and the result did not come from some other
    // path.
    ModalDialogDriver driver(std::move(act));
    const int result = dialog.DoModal(GetModuleHandleW(nullptr), nullptr);
    EXPECT_TRUE(driver.Acted());
    return result;
}

TEST(SetFont, ListsEachTrueTypeFaceOnceAndTheFixedSizesAndSpacings)
{
    const ConfigBlock config = Defaults();
    USetFont dialog(&config);
    std::vector<std::wstring> uyghur, latin, sizes, spacings;
    RunDialog(dialog, [&](HWND window) {
        uyghur = ListEntries(window, SETFONT_UYGHUR_FACE);
        latin = ListEntries(window, SETFONT_LATIN_FACE);
        sizes = ListEntries(window, SETFONT_SIZE);
        spacings = ListEntries(window, SETFONT_SPACING);
        Click(window, SETFONT_CANCEL);
    });

    const struct { const char* name; const std::vector<std::wstring>& list; BYTE charSet; } faceLists[] = {
        {"Uyghur", uyghur, ARABIC_CHARSET},
        {"other", latin, DEFAULT_CHARSET},
    };
    // Both face lists must match the enumerated TrueType faces for their character set exactly.
    // The Uyghur list is checked against the Arabic set and the other list against all sets.
    for (const auto& c : faceLists) {
        SCOPED_TRACE(c.name);
        const EnumeratedFaces faces = FacesFor(c.charSet);
        // An empty enumeration would make the equality checks below pass trivially, so it stops
        // the test instead.
        ASSERT_FALSE(faces.trueType.empty());
        EXPECT_EQ(std::set<std::wstring>(c.list.begin(), c.list.end()), faces.trueType);
        // Set equality alone would hide a repeated entry; the list size matches the set size only
        // when each face appears once.
        EXPECT_EQ(c.list.size(), faces.trueType.size()) << "a face listed twice";
        // Neighbouring entries must be non-decreasing under a case-insensitive compare, so the
        // list is alphabetised regardless of letter case.
        for (size_t i = 1; i < c.list.size(); ++i) EXPECT_LE(lstrcmpiW(c.list[i - 1].c_str(), c.list[i].c_str()), 0) << i;
    }
    EXPECT_NE(std::find(uyghur.begin(), uyghur.end(), L"UKIJ Tuz Tom"), uyghur.end());
    // The raster fonts of Wine's prefix are enumerated too, and never listed.
    const EnumeratedFaces all = FacesFor(DEFAULT_CHARSET);
    int rasterOnly = 0;
    for (const std::wstring& face : all.other) {
        // A face that also exists in TrueType form is allowed in the list, so only faces with no
        // TrueType variant are checked for absence.
        if (all.trueType.count(face)) continue;
        ++rasterOnly;
        EXPECT_EQ(std::find(latin.begin(), latin.end(), face), latin.end()) << face.size();
    }
    // At least one non-TrueType-only face must exist, or the loop above checked nothing.
    EXPECT_GT(rasterOnly, 0);

    // Sizes are right-aligned to three characters; for example, 8 shows as two blanks then "8".
    EXPECT_EQ(sizes, (std::vector<std::wstring>{L"  8", L"  9", L" 10", L" 11", L" 12", L" 14", L" 16", L" 18", L" 20",
                                                L" 22", L" 24", L" 26", L" 28", L" 30", L" 36", L" 40", L" 48", L" 72"}));
    // Spacings are right-aligned to four characters including the sign, running from -10 to 10 in
    // steps of 2.
    EXPECT_EQ(spacings, (std::vector<std::wstring>{L" -10", L" -8", L" -6", L" -4", L" -2", L"  0", L"  2", L"  4",
                                                   L"  6", L"  8", L" 10"}));
}

TEST(SetFont, SelectsExactlyTheStoredValues)
{
    struct Case {
        const wchar_t* uyghurFace;
        const wchar_t* latinFace;
        double fontSize;
        int32_t lineSpacing;
        uint8_t bold, italic;
        const wchar_t* uyghurShown;
        const wchar_t* latinShown;
        const wchar_t* sizeShown;
        const wchar_t* spacingShown;
    };
    const Case cases[] = {
        // The defaults: the Uyghur default face is not installed here.
        {L"Boghda Tuz", L"Tahoma", 14.0, 0, 0, 0, L"(none)", L"Tahoma", L" 14", L"  0"},
        // A name that only begins another face's name selects nothing.
        {L"UKIJ Tuz", L"DejaVu", 10.5, -4, 1, 1, L"UKIJ Tuz", L"(none)", L" 10", L" -4"},
        {L"UKIJ", L"DejaVu Sans", 72.0, 10, 1, 0, L"(none)", L"DejaVu Sans", L" 72", L" 10"},
        {L"UKIJ Tuz Tom", L"Liberation Serif", 13.0, 3, 0, 1, L"UKIJ Tuz Tom", L"Liberation Serif", L"(none)", L"(none)"},
    };
    // Each case stores one set of values and expects an entry to be selected only where a list
    // entry matches the stored value exactly. Values with no exact entry leave that list with no
    // selection.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uyghurFace << " / " << c.latinFace);
        ConfigBlock config = Defaults();
        lstrcpynW(config.uyghurFace, c.uyghurFace, FACE_NAME_CHARS);
        lstrcpynW(config.latinFace, c.latinFace, FACE_NAME_CHARS);
        config.fontSize = c.fontSize;
        config.lineSpacing = c.lineSpacing;
        config.bold = c.bold;
        config.italic = c.italic;
        USetFont dialog(&config);
        std::wstring shown[4];
        LRESULT bold = -1, italic = -1;
        RunDialog(dialog, [&](HWND window) {
            const int ids[] = {SETFONT_UYGHUR_FACE, SETFONT_LATIN_FACE, SETFONT_SIZE, SETFONT_SPACING};
            for (int k = 0; k < 4; ++k) shown[k] = Selected(window, ids[k]);
            bold = SendDlgItemMessageW(window, SETFONT_BOLD, BM_GETCHECK, 0, 0);
            italic = SendDlgItemMessageW(window, SETFONT_ITALIC, BM_GETCHECK, 0, 0);
            // A change elsewhere leaves the unlisted values as they were stored.
            SendDlgItemMessageW(window, SETFONT_BOLD, BM_CLICK, 0, 0);
            Click(window, SETFONT_OK);
        });
        EXPECT_EQ(shown[0], c.uyghurShown);
        EXPECT_EQ(shown[1], c.latinShown);
        EXPECT_EQ(shown[2], c.sizeShown);
        EXPECT_EQ(shown[3], c.spacingShown);
        EXPECT_EQ(bold, c.bold ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(italic, c.italic ? BST_CHECKED : BST_UNCHECKED);

        ConfigBlock out{};
        dialog.CopyOut(&out);
        EXPECT_STREQ(out.uyghurFace, c.uyghurFace);
        EXPECT_STREQ(out.latinFace, c.latinFace);
        // A stored size of 10.5 shows as " 10" and comes back as 10, because the shown entry is
        // what gets copied out. A size with no entry, such as 13.0, comes back unchanged.
        EXPECT_EQ(out.fontSize, c.sizeShown[0] == L'(' ? c.fontSize : _wtoi(c.sizeShown));
        EXPECT_EQ(out.lineSpacing, c.lineSpacing);
        // The click above flipped bold, so a stored 0 must come back as 1 and a stored 1 as 0.
        EXPECT_EQ(out.bold, c.bold ? 0 : 1);
    }
}

TEST(SetFont, OnlyTheTwoButtonsAndTheCloseBoxEndIt)
{
    const ConfigBlock config = Defaults();
    // Only the two buttons and the close box can end the dialog, and the close box counts as
    // Cancel.
    const struct { const char* name; ModalDialogDriver::Action act; int result; } cases[] = {
        {"OK", [](HWND window) { Click(window, SETFONT_OK); }, SETFONT_OK},
        {"Cancel", [](HWND window) { Click(window, SETFONT_CANCEL); }, SETFONT_CANCEL},
        {"close box", [](HWND window) { PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }, SETFONT_CANCEL},
        // Escape and Enter reach the dialog as IDCANCEL and IDOK, which do
        // nothing: the click queued behind them gives the answer.
        {"Escape, Enter",
         [](HWND window) {
             // If the Escape key, IDCANCEL or IDOK ended the dialog, the result would not be the
             // OK that only the final queued click can give.
             PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
             PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
             PostMessageW(window, WM_COMMAND, IDOK, 0);
             Click(window, SETFONT_OK);
         },
         SETFONT_OK},
    };
    for (const auto& c : cases) {
        USetFont dialog(&config);
        EXPECT_EQ(RunDialog(dialog, c.act), c.result) << c.name;
    }
}

TEST(SetFont, ChangesReachTheCopyAndLeaveEveryOtherByte)
{
    ConfigBlock config = Defaults();
    // These fields are set to values the dialog has no reason to touch, so a stray write to any of
    // them shows up in the byte comparison.
    config.uyghurColour = RGB(1, 2, 3);
    config.selBackColour = RGB(7, 8, 9);
    config.keyboardMode = 2;
    config.reserved = 0x5A5A5A5A;
    USetFont dialog(&config);
    RunDialog(dialog, [](HWND window) {
        Choose(window, SETFONT_UYGHUR_FACE, L"UKIJ Tuz Tom");
        Choose(window, SETFONT_LATIN_FACE, L"DejaVu Sans");
        Choose(window, SETFONT_SIZE, L" 72");
        Choose(window, SETFONT_SPACING, L" -4");
        SendDlgItemMessageW(window, SETFONT_ITALIC, BM_CLICK, 0, 0);
        Click(window, SETFONT_OK);
    });
    ConfigBlock out{};
    dialog.CopyOut(&out);
    // The expected block starts from the input, so every field the dialog does not edit must come
    // back byte-identical.
    ConfigBlock expected = config;
    lstrcpynW(expected.uyghurFace, L"UKIJ Tuz Tom", FACE_NAME_CHARS);
    lstrcpynW(expected.latinFace, L"DejaVu Sans", FACE_NAME_CHARS);
    expected.fontSize = 72.0;
    expected.lineSpacing = -4;
    expected.italic = 1;
    // The face fields are compared up to their terminators, the rest byte for byte.
    EXPECT_STREQ(out.uyghurFace, expected.uyghurFace);
    EXPECT_STREQ(out.latinFace, expected.latinFace);
    // Bytes after each terminator may differ legitimately, so the face arrays are made equal here
    // before the whole-struct memcmp.
    std::memcpy(out.uyghurFace, expected.uyghurFace, sizeof out.uyghurFace);
    std::memcpy(out.latinFace, expected.latinFace, sizeof out.latinFace);
    EXPECT_EQ(std::memcmp(&out, &expected, sizeof out), 0);
}

// Anti-aliased edges blend a shade differently where letters are drawn in
// another order; a letter out of place differs by far more.
bool Near(COLORREF a, COLORREF b)
{
    // Each channel may differ by at most 63. For example, 200 against 140 (a gap of 60) passes,
    // while 200 against 130 (a gap of 70) fails.
    const auto close = [](int x, int y) { return x - y < 64 && y - x < 64; };
    return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

// The preview's pixels against the test's own drawing of the same sample:
// the Uyghur line from the right edge in storage order, the Latin line as
// "Teklimakan Qumluqi" read forwards, ending at the same edge.
TEST(SetFont, PreviewDrawsBothLinesFromTheRightEdge)
{
    ConfigBlock config = Defaults();
    lstrcpynW(config.uyghurFace, L"UKIJ Tuz Tom", FACE_NAME_CHARS);
    lstrcpynW(config.latinFace, L"DejaVu Sans", FACE_NAME_CHARS);
    config.fontSize = 12.0;
    // Black text on white keeps the drawn Uyghur pixels far from the background, so edge blending
    // stays within Near's tolerance.
    config.uyghurColour = RGB(0, 0, 0);
    config.backColour = RGB(255, 255, 255);
    USetFont dialog(&config);

    int width = 0, height = 0, mismatches = -1, inked = 0;
    RunDialog(dialog, [&](HWND window) {
        const HWND preview = GetDlgItem(window, SETFONT_PREVIEW);
        // This forces the dialog and the preview to paint synchronously now, so the screen pixels
        // read below are current.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT client{};
        GetClientRect(preview, &client);
        width = client.right;
        height = client.bottom;

        const HDC screen = GetDC(preview);
        const HDC expected = CreateCompatibleDC(screen);
        const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
        const HGDIOBJ oldBitmap = SelectObject(expected, bitmap);
        const HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(expected, &client, white);
        DeleteObject(white);
        SetBkMode(expected, TRANSPARENT);

        const HFONT uyghurFont = PlainFont(screen, 12, L"UKIJ Tuz Tom");
        const HFONT latinFont = PlainFont(screen, 12, L"DejaVu Sans");
        const HGDIOBJ oldFont = SelectObject(expected, uyghurFont);
        TEXTMETRICW metrics{};
        GetTextMetricsW(expected, &metrics);
        // All rows are spaced by the Uyghur font's height plus external leading, taken while that
        // font is selected.
        const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading;

        // Each line in the order it reads on the screen, drawn left to right so
        // that its last glyph ends at the edge: the Uyghur line is its stored
        // letters reversed, the Latin one the phrase forwards. Blanks belong to
        // the Uyghur font, as in the editor.
        const std::wstring uyghurStored = L"\uFE97\uFEEA\uFEDB\uFEE0\uFBE9\uFEE4\uFE8E\uFEDB\uFE8E\uFEE5 "
                                          L"\uFED7\uFBD8\uFEE3\uFEE0\uFBD8\uFED7\uFEF0";
        // Reversing the stored letters gives the left-to-right drawing order that puts the first
        // stored letter at the right edge.
        const std::wstring lines[] = {std::wstring(uyghurStored.rbegin(), uyghurStored.rend()), L"Teklimakan Qumluqi"};
        for (int row = 0; row < 2; ++row) {
            const auto select = [&](wchar_t ch) {
                const bool uyghur = IsUyghurChar(ch);
                SelectObject(expected, uyghur ? uyghurFont : latinFont);
                // Non-Uyghur letters are drawn in cyan, the colour this comparison expects the
                // preview to use for them.
                SetTextColor(expected, uyghur ? RGB(0, 0, 0) : RGB(0, 255, 255));
                INT w = 0;
                GetCharWidth32W(expected, ch, ch, &w);
                return w;
            };
            int total = 0;
            for (wchar_t ch : lines[row]) total += select(ch);
            // Lines are right-aligned with a 2-pixel margin; for example, with a width of 300 and
            // a line width of 180, drawing starts at x = 118.
            int x = width - 2 - total;
            for (wchar_t ch : lines[row]) {
                const int w = select(ch);
                // Letters are drawn one at a time and advanced by their own widths, so no pair
                // kerning or shaping enters the reference image.
                TextOutW(expected, x, row * lineHeight, &ch, 1);
                x += w;
            }
        }

        mismatches = 0;
        for (int py = 0; py < height; ++py) {
            for (int px = 0; px < width; ++px) {
                const COLORREF want = GetPixel(expected, px, py);
                // Inked counts non-white pixels of the reference, so the mismatch limit scales
                // with how much text was actually drawn.
                if (want != RGB(255, 255, 255)) ++inked;
                if (!Near(GetPixel(screen, px, py), want)) ++mismatches;
            }
        }
        SelectObject(expected, oldFont);
        SelectObject(expected, oldBitmap);
        DeleteObject(uyghurFont);
        DeleteObject(latinFont);
        DeleteObject(bitmap);
        DeleteDC(expected);
        ReleaseDC(preview, screen);
        // Every GDI object is restored and freed before Cancel is clicked, so nothing leaks into
        // the following tests.
        Click(window, SETFONT_CANCEL);
    });
    ASSERT_GT(width, 0);
    // Fewer than 201 inked pixels would mean the reference drew almost nothing, which would make
    // the comparison meaningless.
    ASSERT_GT(inked, 200);
    // Fewer than 2% of inked pixels may differ; with 1000 inked, that allows at most 19
    // mismatches.
    EXPECT_LT(mismatches, inked / 50) << "of " << inked << " inked pixels";
}

// A stored face that is not installed is not what the dialog opens with:
// the editor took the default in its place when it started.
TEST(FontCommand, OpensWithTheDefaultInPlaceOfAStoredFaceThatIsNotInstalled)
{
    ConfigBlock config = Defaults();
    wcscpy(config.uyghurFace, L"No Such Face 123");
    wcscpy(config.latinFace, L"No Such Face 123");
    // The config is written where the editor reads it at start-up, so the host window created next
    // opens with these missing faces.
    const StoredConfig stored(config);
    ASSERT_TRUE(stored.Written());
    EditorWindowHost host(600, 400);
    std::wstring shown;
    {
        ModalDialogDriver driver([&](HWND window) {
            shown = Selected(window, SETFONT_LATIN_FACE);
            Click(window, SETFONT_OK);
        });
        SendMessageW(host.window, WM_EDITOR_COMMAND, IDM_BASHQA_XETNUSXISI, 0);
        EXPECT_TRUE(driver.Acted());
    }
    // The default face is shown in place of the missing stored one, and after OK the editor's
    // config holds the defaults for both faces.
    EXPECT_EQ(shown, L"Tahoma");
    EXPECT_STREQ(host.editor->Config().uyghurFace, L"Boghda Tuz");
    EXPECT_STREQ(host.editor->Config().latinFace, L"Tahoma");
}

// Command 565 at the editor window: OK re-makes the fonts and the metrics,
// Cancel changes nothing.
TEST(FontCommand, OkRemakesTheEditorsFontsAndMetricsAndCancelKeepsThem)
{
    EditorWindowHost host(600, 400);
    host.Load(L"\u0628\u0627\u0634\r\u0626\u0627\u062E\u0649\u0631\r\u0642\u06C7\u0631");
    const ConfigBlock before = host.editor->Config();
    const int heightBefore = host.editor->LineHeight();

    {
        ModalDialogDriver driver([](HWND window) {
            Choose(window, SETFONT_SIZE, L" 36");
            Click(window, SETFONT_CANCEL);
        });
        SendMessageW(host.window, WM_EDITOR_COMMAND, IDM_BASHQA_XETNUSXISI, 0);
        EXPECT_TRUE(driver.Acted());
    }
    // Cancel must leave the editor's config byte-identical even though a new size was picked in
    // the dialog.
    EXPECT_EQ(std::memcmp(&host.editor->Config(), &before, sizeof before), 0);
    EXPECT_EQ(host.editor->LineHeight(), heightBefore);

    {
        ModalDialogDriver driver([](HWND window) {
            Choose(window, SETFONT_UYGHUR_FACE, L"UKIJ Tuz Tom");
            Choose(window, SETFONT_SIZE, L" 36");
            Choose(window, SETFONT_SPACING, L"  6");
            Click(window, SETFONT_OK);
        });
        SendMessageW(host.window, WM_EDITOR_COMMAND, IDM_BASHQA_XETNUSXISI, 0);
        EXPECT_TRUE(driver.Acted());
    }
    // This processes the messages queued by the OK path, so the re-made fonts and metrics are in
    // place before they are read.
    host.Pump();
    const ConfigBlock& after = host.editor->Config();
    EXPECT_STREQ(after.uyghurFace, L"UKIJ Tuz Tom");
    EXPECT_EQ(after.fontSize, 36.0);
    EXPECT_EQ(after.lineSpacing, 6);

    // The line height of a 36-point UKIJ Tuz Tom on this screen, plus the spacing.
    const HDC dc = GetDC(host.window);
    const HFONT created = PlainFont(dc, 36, L"UKIJ Tuz Tom");
    const HGDIOBJ old = SelectObject(dc, created);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    DeleteObject(created);
    ReleaseDC(host.window, dc);
    // The expected line height is the font's height plus its external leading plus the chosen
    // spacing of 6.
    const int expectedHeight = metrics.tmHeight + metrics.tmExternalLeading + 6;
    EXPECT_EQ(host.editor->LineHeight(), expectedHeight);
    EXPECT_GT(expectedHeight, heightBefore);
    RECT client{};
    GetClientRect(host.window, &client);
    // Page lines are the whole number of lines that fit; for example, a 380-pixel client area with
    // 58-pixel lines gives 6.
    EXPECT_EQ(host.editor->PageLines(), client.bottom / expectedHeight);
    EXPECT_EQ(host.editor->LineCount(), 2u);
}

}  // namespace
