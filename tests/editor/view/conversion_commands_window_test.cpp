// The conversion commands as the frame sends them to the editor window, and
// the results that go to the clipboard and a new instance.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/io/new_instance.h"
#include "editor_view_fixture.h"
#include "support/clipboard_text.h"

namespace {

// The soft-break character, the same one the rewrap commands insert.
const wchar_t SB = 0x008D;

std::wstring launched;
int launches = 0;
// Installed as the instance launcher, so a command that would start a new instance only records
// its command line and adds to the count.
void RecordLaunch(wchar_t* commandLine)
{
    launched = commandLine;
    ++launches;
}

// Moves each character from 0x21 to 0xFE up by 0xE000, so 'a' (0x61) becomes 0xE061. Spaces, CR
// and control characters such as SB stay as they are.
std::wstring Umy(const std::wstring& uly)
{
    std::wstring umy = uly;
    for (wchar_t& c : umy)
        if (c > 0x20 && c < 0xFF) c = static_cast<wchar_t>(c + 0xE000);
    return umy;
}

// The command line a launch is expected to carry: this executable's quoted path followed by
// -clipboard.
std::wstring SelfWithClipboardFlag()
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return L"\"" + std::wstring(self) + L"\" -clipboard";
}

class ConversionCommandTest : public EditorViewTest {
protected:
    void SetUp() override
    {
        EditorViewTest::SetUp();
        launches = 0;
        launched.clear();
        SetInstanceLauncher(RecordLaunch);
        // Seeds the clipboard, so a test can tell whether a command wrote to it.
        PutClipboardText(L"before");
    }
    void TearDown() override
    {
        // Removes the recording launcher before the base fixture tears down the window.
        SetInstanceLauncher(nullptr);
        EditorViewTest::TearDown();
    }
};

// One conversion: the command id, the starting text, whether to select all of it first, and the
// document text expected afterwards.
struct CommandCase {
    unsigned id;
    std::wstring text;
    bool selectAll;
    std::wstring expected;
};

// Every identifier reaches its own operation.
TEST_F(ConversionCommandTest, EachCommandIdentifierRunsItsConversion)
{
    // Every case here converts in place. The ids from 567 to 717 act with no selection; 537 to 553
    // and 720 to 724 act on a select-all.
    const CommandCase cases[] = {
        {537, L"ئالما", true, L"Alma"},
        {538, L"alma", true, L"ئالما"},
        {539, L"alma", true, L"ALMA"},
        {540, L"ALMA", true, L"alma"},
        {550, L"ئالما", true, L"Алма"},
        {551, L"алма", true, L"ئالما"},
        {552, L"سائەت", true, L"saät"},
        {553, L"saet", true, L"سائېت"},
        {567, L"ئالما", false, L"Alma"},
        {569, L"alma", false, L"ئالما"},
        {711, L"ئالما", false, L"Алма"},
        {712, L"алма", false, L"ئالما"},
        {713, L"سائەت", false, L"saät"},
        {714, L"saet", false, L"سائېت"},
        {715, Umy(L"alma"), false, L"ئالما"},
        {717, L"ئالما", false, Umy(L"alma")},
        {720, L"alma", true, L"ئالما"},
        {721, L"ئالما", true, L"Alma"},
        {722, L"alma", true, L"алма"},
        {723, L"alma", true, L"alma"},
        {724, L"alma", true, Umy(L"alma")},
    };
    // SCOPED_TRACE tags any failure with its id. After the loop, no case may have launched
    // anything or touched the clipboard.
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.id);
        Load(c.text);
        if (c.selectAll) Editor().SetSelection(0, static_cast<uint32_t>(c.text.size()));
        Command(c.id);
        EXPECT_EQ(Text(), c.expected);
    }
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(ClipboardText(), L"before");
}

TEST_F(ConversionCommandTest, ToScriptOnTheWholeDocumentOpensTheResultInANewInstance)
{
    // With no selection, command 720 leaves the document, caret, undo history, modified flag and
    // path as they were. The converted text goes to the clipboard with CR widened to CR LF, and
    // one new instance is started with the -clipboard flag.
    Load(L"salam\rdunya", 3);
    ASSERT_TRUE(Editor().SetPath(L"C:\\uly.txt"));
    Command(720);
    EXPECT_EQ(Text(), L"salam\rdunya") << "the document stays as it was";
    EXPECT_EQ(Editor().Caret(), 3u);
    EXPECT_FALSE(Editor().CanUndo());
    EXPECT_EQ(Editor().IsModified(), 0);
    EXPECT_STREQ(Editor().GetPath(), L"C:\\uly.txt");
    EXPECT_EQ(ClipboardText(), L"سالام\r\nدۇنيا");
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(launched, SelfWithClipboardFlag());
}

TEST_F(ConversionCommandTest, ToScriptOnADocumentAlreadyInTheTargetStartsNothing)
{
    // Text already in the target script yields nothing to hand over: no launch and no clipboard
    // write. This holds for 723 on text in either script too.
    const std::pair<unsigned, const wchar_t*> cases[] = {
        {720, L"سالام"}, {721, L"salam"}, {722, L"салам"}, {723, L"salam"}, {723, L"سالام"},
        {724, L"\uE073\uE061"}, {724, L"ab\u0628\u0628"},
    };
    for (const auto& c : cases) {
        Load(c.second);
        Command(c.first);
        EXPECT_EQ(Text(), c.second);
    }
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(ClipboardText(), L"before");
}

TEST_F(ConversionCommandTest, UmyAsUlyGoesToANewInstanceOnlyWhenTheTextHoldsUmy)
{
    // Text with no shifted characters makes 716 do nothing.
    Load(L"ئالما alma");
    Command(716);
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(ClipboardText(), L"before");

    // Mixed text: plain words, Umy-shifted words, a CR, a soft break and a tag whose letters are
    // shifted. Command 716 shifts them all back, widens CR to CR LF and keeps SB, while the
    // document itself and its undo history stay as they were.
    const std::wstring mixed = L"ئالما " + Umy(L"alma") + L"\r" + Umy(L"Salam") + SB + L"<" + Umy(L"b") + L">";
    Load(mixed);
    Command(716);
    EXPECT_EQ(Text(), mixed);
    EXPECT_FALSE(Editor().CanUndo());
    // Tags are not looked at; the soft break stays in the copy.
    EXPECT_EQ(ClipboardText(), std::wstring(L"ئالما alma\r\nSalam") + SB + L"<b>");
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(launched, SelfWithClipboardFlag());
}

TEST_F(ConversionCommandTest, CopyUmyAsUeyPutsTheSelectionWithoutSoftBreaksOnTheClipboard)
{
    // With no selection, 718 writes nothing. The selection from 2 to size - 2 covers the two
    // shifted halves and the soft break between them, and the clipboard receives them as one word
    // with no break.
    const std::wstring text = L"x " + Umy(L"al") + SB + Umy(L"ma") + L" y";
    Load(text);
    Command(718);
    EXPECT_EQ(ClipboardText(), L"before") << "no selection: nothing";

    Editor().SetSelection(2, static_cast<uint32_t>(text.size() - 2));
    Command(718);
    EXPECT_EQ(ClipboardText(), L"ئالما");
    EXPECT_EQ(Text(), text);
    EXPECT_FALSE(Editor().CanUndo());

    // Without UMY the selection goes over as it is.
    Editor().SetSelection(0, 1);
    Command(718);
    EXPECT_EQ(ClipboardText(), L"x");
    EXPECT_EQ(launches, 0);
}

}  // namespace
