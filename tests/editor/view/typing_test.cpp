// Typing through WM_CHAR in the four keyboard modes.
#include <algorithm>

#include "editor_view_fixture.h"

namespace {

constexpr wchar_t HAMZA = 0x0626;
constexpr wchar_t ALEF = 0x0627;
constexpr wchar_t BEH = 0x0628;
constexpr wchar_t LAM = 0x0644;

using Typing = EditorViewTest;

TEST_F(Typing, ArabicKeyboardPutsAHamzaBeforeAVowelThatStartsASyllable)
{
    const struct {
        const wchar_t* keys;
        std::wstring text;
    } cases[] = {
        {L"f", {HAMZA, ALEF}},                    // a word start
        {L"bf", {BEH, ALEF}},                     // after a consonant
        {L"ff", {HAMZA, ALEF, HAMZA, ALEF}},      // after a vowel
        {L"/f", {HAMZA, ALEF}},                   // after a hamza typed by hand
        {L"f f", {HAMZA, ALEF, L' ', HAMZA, ALEF}},  // after a space
        {L"bg", {BEH, 0x06D5}},
        {L"b1f", {BEH, L'1', HAMZA, ALEF}},       // a digit is no letter
    };
    // Load(L"") empties the document for each case, so no case inherits text, caret or mode from
    // the one before.
    for (const auto& c : cases) {
        Load(L"");
        Type(c.keys);
        EXPECT_EQ(Text(), c.text) << c.keys;
    }
}

TEST_F(Typing, ArabicKeyboardTypesTheLettersAndMarksOfItsTable)
{
    // Typed after b so that no vowel gets a hamza.
    const struct {
        wchar_t key;
        wchar_t typed;
    } cases[] = {
        {L'a', 0x06BE}, {L'A', 0x06BE}, {L'd', 0x062F}, {L'D', 0x0698}, {L'e', 0x06D0}, {L'f', 0x0627},
        {L'F', 0x0641}, {L'g', 0x06D5}, {L'G', 0x06AF}, {L'h', 0x0649}, {L'H', 0x062E}, {L'j', 0x0642},
        {L'J', 0x062C}, {L'k', 0x0643}, {L'K', 0x06C6}, {L'l', 0x0644}, {L'i', 0x06AD}, {L'q', 0x0686},
        {L'u', 0x06C7}, {L'v', 0x06C8}, {L'w', 0x06CB}, {L'x', 0x0634}, {L'y', 0x064A}, {L'z', 0x0632},
        {L'c', 0x063A}, {L'p', 0x067E}, {L'/', 0x0626}, {L',', 0x060C}, {L';', 0x061B}, {L'?', 0x061F},
        {L'`', L'`'},   {L'7', L'7'},   {L'@', L'@'},   {L'.', L'.'},   {L'~', L'~'},
    };
    for (const auto& c : cases) {
        Load(L"");
        // The key follows b, a consonant. Keys without a mapping, such as `, 7, @, . and ~, come
        // out unchanged.
        Type({L'b', c.key});
        EXPECT_EQ(Text(), std::wstring({BEH, c.typed})) << c.key;
    }
}

TEST_F(Typing, CapitalLTypesLamThenAlefAsTwoEditsWithoutAHamza)
{
    Load(L"");
    Type(L"L");
    EXPECT_EQ(Text(), std::wstring({LAM, ALEF}));
    EXPECT_TRUE(Editor().IsModified());
    // Each Command(705) takes back one step. The first removes only the alef, which shows that the
    // two letters went in as separate edits.
    Command(705);
    EXPECT_EQ(Text(), std::wstring({LAM}));
    Command(705);
    EXPECT_EQ(Text(), L"");
}

TEST_F(Typing, OneVowelWithItsHamzaIsOneUndoStep)
{
    Load(L"");
    // The first f follows b and gets no hamza. The second follows a vowel and gives hamza plus
    // alef, which one undo must remove together.
    Type(L"bf");
    Type(L"f");
    Command(705);
    EXPECT_EQ(Text(), std::wstring({BEH, ALEF}));
}

TEST_F(Typing, BracketPairsFollowTheDocumentDirection)
{
    const struct {
        bool leftToRight;
        int mode;
        wchar_t key;
        std::wstring text;
        uint32_t caret;
    } cases[] = {
        {false, 1, L')', L"()", 1},
        {false, 1, L'(', L")", 1},
        {false, 1, L']', L"[]", 1},
        {false, 1, L'[', L"]", 1},
        {false, 1, L'>', {0x2039, 0x203A}, 1},
        {false, 1, L'<', {0x203A}, 1},
        {false, 1, L'}', {0x00AB, 0x00BB}, 1},
        {false, 1, L'{', {0x00BB}, 1},
        {true, 1, L'(', L"()", 1},
        {true, 1, L')', L")", 1},
        {true, 1, L'<', {0x2039, 0x203A}, 1},
        {true, 1, L'>', {0x203A}, 1},
        {true, 2, L'[', L"[]", 1},
        {true, 3, L'(', L"()", 1},  // the pair is not moved into the private-use area
        {false, 1, L'\\', {0x2014}, 1},
        {true, 3, L'\\', {0x2014}, 1},
        {false, 2, L'|', {0x2026}, 1},
        {false, 2, L'`', {0x2019}, 1},
        {false, 3, L'`', {0x2019}, 1},
    };
    // Key that opens a pair in the document's direction types the pair with the caret between its
    // characters. The other key of the pair types only its own closing character. Either way the
    // caret ends at 1.
    for (const auto& c : cases) {
        Load(L"");
        if (c.leftToRight) SetLeftToRight();
        else Command(566, 1);
        SetKeyboardMode(c.mode);
        Type({c.key});
        EXPECT_EQ(Text(), c.text) << c.key << " mode " << c.mode;
        EXPECT_EQ(Editor().Caret(), c.caret) << c.key;
        EXPECT_FALSE(Editor().HasSelection()) << c.key;
    }
}

TEST_F(Typing, EachCharacterOfAPairIsItsOwnUndoStep)
{
    Load(L"");
    // Load leaves the direction in which ')' types the pair. Undo removes the closing character
    // first, then the opening one.
    Type(L")");
    Command(705);
    EXPECT_EQ(Text(), L"(");
    Command(705);
    EXPECT_EQ(Text(), L"");
}

TEST_F(Typing, LatinKeyboardsTypeLatinAndTheUmyKeyboardMovesItIntoThePrivateArea)
{
    const struct {
        int mode;
        std::wstring keys;
        std::wstring text;
    } cases[] = {
        {2, L"alma", L"alma"},
        {2, {0x00E9, L','}, {0x00E9, L','}},
        {3, L"a", {0xE061}},
        {3, L"Z,;?", {0xE05A, 0xE02C, 0xE03B, 0xE03F}},
        {3, {0x00C9, 0x00F6, 0x00FC}, {0xE0C9, 0xE0F6, 0xE0FC}},
        {3, L"1 .!", L"1 .!"},
        {3, {0x00C7}, {0x00C7}},  // not one of the moved letters
    };
    // Mode 3 adds 0xE000 to the letters and marks it moves, so 'Z' (0x5A) becomes 0xE05A. Digits,
    // space, '.', '!' and Ç stay as typed.
    for (const auto& c : cases) {
        Load(L"");
        SetKeyboardMode(c.mode);
        Type(c.keys);
        EXPECT_EQ(Text(), c.text) << "mode " << c.mode;
    }
}

TEST_F(Typing, SystemKeyboardTypesCharactersAsTheyComeButStillAddsTheHamza)
{
    Load(L"");
    SetKeyboardMode(0);
    // In mode 0, '<' and '(' get no pair and f stays f, yet the alef that follows still gets its
    // hamza.
    Type(std::wstring(L"<(f") + ALEF);
    EXPECT_EQ(Text(), std::wstring({L'<', L'(', L'f', HAMZA, ALEF}));
}

TEST_F(Typing, ControlCharactersAreNotTypedButDeleteAndTabAre)
{
    Load(L"ab", 2);
    // None of these change the text or set the modified flag, and that includes 8 arriving as
    // WM_CHAR. Only 0x7F and tab are inserted, as plain characters.
    Type({8, 13, 1, 0x1B, 0x85, 0xA0});
    EXPECT_EQ(Text(), L"ab");
    EXPECT_FALSE(Editor().IsModified());
    Type({0x7F, 9});
    EXPECT_EQ(Text(), std::wstring({L'a', L'b', 0x7F, 9}));
}

TEST_F(Typing, ASelectionIsReplacedAndOneUndoBringsItBack)
{
    Load(L"abcd");
    SetKeyboardMode(2);
    // The selection covers "bc". The x replaces it and leaves the caret at 2, just after the x.
    Editor().SetSelection(1, 3);
    Type(L"x");
    EXPECT_EQ(Text(), L"axd");
    EXPECT_EQ(Editor().Caret(), 2u);
    // A single undo brings back both the deleted selection and the text as it was before the x.
    Command(705);
    EXPECT_EQ(Text(), L"abcd");
}

// Whatever types over a selection of several lines (a key, a bracket pair, a
// letter or format command) leaves the whole view to repaint: painting the
// caret's line alone would leave the deleted lines on the screen.
TEST_F(Typing, ReplacingASelectionOfSeveralLinesRepaintsTheWholeView)
{
    const struct {
        const char* what;
        int mode;
        wchar_t key;   // typed with WM_CHAR when not 0
        unsigned id;   // else this command comes as WM_COMMAND
        const wchar_t* typed;
    } cases[] = {
        {"a key", 2, L'x', 0, L"x"},
        {"a bracket pair", 2, L'(', 0, L"()"},
        {"a letter command", 2, 0, 2009, L"\u00E9"},
        {"a format command", 0, 0, 2016, L"%s"},
    };
    for (const auto& c : cases) {
        Load(L"first line\rsecond line\rthird line");
        SetLeftToRight();
        SetKeyboardMode(c.mode);
        // The whole text is selected and painted first, so an empty update region proves that any
        // later region comes from the replacement.
        Editor().SetSelection(0, Editor().Length());
        UpdateWindow(Window());
        RECT pending = {};
        ASSERT_FALSE(GetUpdateRect(Window(), &pending, FALSE)) << "the view starts painted";

        if (c.key)
            Type(std::wstring(1, c.key));
        else
            SendMessageW(Window(), WM_COMMAND, c.id, 0);
        EXPECT_EQ(Text(), c.typed) << c.what;
        // Three lines become one, and LineCount counts the line breaks, so it drops to 0.
        EXPECT_EQ(Editor().LineCount(), 0u);
        RECT client = {};
        GetClientRect(Window(), &client);
        ASSERT_TRUE(GetUpdateRect(Window(), &pending, FALSE)) << c.what << " left the old lines on the screen";
        EXPECT_TRUE(EqualRect(&pending, &client)) << c.what;
    }
}

TEST_F(Typing, ASelectionIsReplacedEvenInOverwriteMode)
{
    Load(L"abcd");
    SetKeyboardMode(2);
    // VK_INSERT switches to overwrite, yet the selection is still deleted rather than overwritten
    // character by character.
    Press(VK_INSERT);
    Editor().SetSelection(1, 3);
    Type(L"x");
    EXPECT_EQ(Text(), L"axd");
}

TEST_F(Typing, OverwriteReplacesCharactersButNeverALineBreak)
{
    const struct {
        int mode;
        std::wstring text;
        uint32_t caret;
        std::wstring keys;
        std::wstring typed;
    } cases[] = {
        {2, L"bc", 0, L"x", L"xc"},
        {2, L"ab\rcd", 2, L"x", L"abx\rcd"},
        {2, L"ab", 2, L"xy", L"abxy"},           // past the end the text grows
        {2, L"abc\rd", 2, L"xyz", L"abxyz\rd"},  // replaces c, then stops at the break
        {1, L"bcd", 0, L"f", {HAMZA, ALEF, L'd'}},
    };
    for (const auto& c : cases) {
        // In "abc\rd" with the caret at 2, x replaces c, and y and z are inserted before the break
        // instead of taking its place.
        Load(c.text, c.caret);
        SetKeyboardMode(c.mode);
        // The key is pressed only when insert mode is on, so every case runs in overwrite whatever
        // state Load leaves.
        if (Editor().InsertMode()) Press(VK_INSERT);
        ASSERT_EQ(Editor().InsertMode(), 0);
        Type(c.keys);
        EXPECT_EQ(Text(), c.typed) << c.text;
        const auto breaks = static_cast<uint32_t>(std::count(c.text.begin(), c.text.end(), L'\r'));
        EXPECT_EQ(Editor().LineCount(), breaks);
        // One undo per key is enough, because in mode 1 an f and its hamza form a single step.
        for (size_t i = 0; i < c.keys.size(); ++i) Command(705);
        EXPECT_EQ(Text(), c.text) << "undo of " << c.keys;
        EXPECT_EQ(Editor().LineCount(), breaks);
    }
}

TEST_F(Typing, InputMethodCharactersAreTypedWithoutMappingOrPairs)
{
    Load(L"");
    // Input method characters skip the keyboard table and pairing: f stays f and '(' comes alone.
    // Character 13 becomes '\r', and the alef still gets its hamza.
    SendMessageW(Window(), WM_IME_CHAR, L'f', 1);
    SendMessageW(Window(), WM_IME_CHAR, L'(', 1);
    SendMessageW(Window(), WM_IME_CHAR, 13, 1);
    SendMessageW(Window(), WM_IME_CHAR, ALEF, 1);
    EXPECT_EQ(Text(), std::wstring({L'f', L'(', L'\r', HAMZA, ALEF}));
    // Unlike 8 sent as WM_CHAR, an input method 8 removes the character before the caret.
    SendMessageW(Window(), WM_IME_CHAR, 8, 1);
    EXPECT_EQ(Text(), std::wstring({L'f', L'(', L'\r', HAMZA}));
}

TEST_F(Typing, LetterCommandsTypeAccentedLettersOnlyOnTheLatinKeyboards)
{
    const struct {
        int mode;
        unsigned id;
        std::wstring typed;
    } cases[] = {
        {0, 2009, L""},
        {1, 2009, L""},
        {2, 2009, {0x00E9}},
        {3, 2009, {0xE0E9}},
        {2, 2006, {0x00C9}},
        {2, 2007, {0x00D6}},
        {3, 2008, {0xE0DC}},
        {2, 2010, {0x00F6}},
        {3, 2011, {0xE0FC}},
    };
    for (const auto& c : cases) {
        Load(L"");
        SetKeyboardMode(c.mode);
        // Notices are cleared before the command and read after it. An empty list shows that the
        // editor handled the command itself and passed nothing to its parent.
        ClearNotices();
        SendMessageW(Window(), WM_COMMAND, c.id, 0);
        // Modes 0 and 1 type nothing. Mode 3 moves the letter into the private-use area, as with
        // typed letters: 0x00E9 becomes 0xE0E9.
        EXPECT_EQ(Text(), c.typed) << c.id << " mode " << c.mode;
        Notices();
        EXPECT_TRUE(parentMessages->messages.empty()) << "the editor keeps " << c.id;
    }
}

TEST_F(Typing, FormatCommandsTypeTheirTwoCharactersInEveryMode)
{
    const struct {
        unsigned id;
        const wchar_t* typed;
    } cases[] = {{2016, L"%s"}, {2017, L"\\n"}, {2018, L"%d"}};
    for (int mode = 0; mode <= 3; ++mode) {
        for (const auto& c : cases) {
            Load(L"");
            SetKeyboardMode(mode);
            SendMessageW(Window(), WM_COMMAND, c.id, 0);
            EXPECT_EQ(Text(), c.typed) << c.id << " mode " << mode;
            EXPECT_TRUE(Editor().IsModified());
            Command(705);
            // std::wstring(c.typed, 1) keeps only the first character, so one undo must leave
            // exactly that character.
            EXPECT_EQ(Text(), std::wstring(c.typed, 1)) << "each character is its own undo step";
        }
    }
}

}  // namespace
