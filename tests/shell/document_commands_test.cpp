// The frame's document commands on real files, the real file dialog and the
// real registry of the test prefix: the recent list, open, save, save as,
// HTML export, the save question, reload in another encoding and the
// whole-document conversions that offer a save first.
#include <shlobj.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <commdlg.h>

#include "shell/dialog_sequence.h"
#include "shell/dropped_files.h"
#include "shell/file_bytes.h"
#include "shell/file_dialog_answer.h"
#include "shell/frame_fixture.h"
#include "support/legacy_documents.h"
#include "support/other_thread_clicks.h"

namespace {

// What the file dialog offered before the test answered: the name box and the folder it shows.
struct Proposed {
    // Text of the file name box when the dialog came up.
    std::wstring name;
    // Folder the dialog showed, as CDM_GETFOLDERPATH gives it, with no trailing backslash.
    std::wstring folder;
};

// Makes an action that can record what the dialog proposed, can pick an encoding entry, and then
// chooses path. An encoding of -1 leaves the dialog's own choice as it is.
ModalDialogDriver::Action ChooseFile(const std::wstring& path, Proposed* proposed = nullptr, int encoding = -1)
{
    return [path, proposed, encoding](HWND dialog) {
        if (proposed) {
            wchar_t text[MAX_PATH] = {};
            GetWindowTextW(FileDialogNameEdit(dialog), text, MAX_PATH);
            proposed->name = text;
            // The buffer is cleared so that a failed folder query leaves the folder empty rather
            // than holding the name read just before.
            text[0] = 0;
            SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(text));
            proposed->folder = text;
        }
        if (encoding >= 0) ChooseFileDialogEncoding(dialog, encoding);
        ChooseFileInDialog(dialog, path);
    };
}

// Posted rather than sent, so the dialog ends from its own loop.
const ModalDialogDriver::Action CANCEL_FILE_DIALOG = [](HWND dialog) {
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
};

std::wstring Folder()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"velmora_documents\\";
    // Fails harmlessly when the folder already exists from an earlier run.
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// A path in the test folder where no file stands.
std::wstring FreePath(const wchar_t* name)
{
    const std::wstring path = Folder() + name;
    // Fails harmlessly when no file is there, which is the wanted result anyway.
    DeleteFileW(path.c_str());
    return path;
}

std::wstring WriteBytes(const wchar_t* name, const std::string& bytes)
{
    const std::wstring path = FreePath(name);
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before the path is returned.
    std::ofstream(path.c_str(), std::ios::binary) << bytes;
    return path;
}

std::string Utf8(const std::wstring& text)
{
    // The first call only measures. Passing the length explicitly keeps the terminator out of both
    // the count and the output.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

IzlarBlock StoredList()
{
    // The block starts zeroed, so its fields are zero wherever the read fills nothing.
    IzlarBlock list = {};
    CRegistryOperation().ReadIzlar(&list);
    return list;
}

void StoreList(const std::vector<std::pair<std::wstring, int>>& entries)
{
    IzlarBlock list = {};
    list.count = static_cast<int32_t>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        // Each path is cut to RECENT_PATH_CHARS characters, terminator included.
        lstrcpynW(list.path[i], entries[i].first.c_str(), RECENT_PATH_CHARS);
        list.caretOffset[i] = entries[i].second;
    }
    // The write must report 1; this list stands in for one that another instance stored.
    ASSERT_EQ(CRegistryOperation().WriteIzlar(&list), 1);
}

const wchar_t UEY_TEXT[] = L"ئالما";
const wchar_t ULY_TEXT[] = L"Alma";

class DocumentCommandsTest : public FrameTest {
protected:
    // The recent list is the submenu at position 9 of the first popup.
    HMENU RecentMenu() const { return GetSubMenu(GetSubMenu(GetMenu(window), 0), 9); }

    std::vector<std::wstring> RecentItems() const
    {
        std::vector<std::wstring> items;
        const HMENU menu = RecentMenu();
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            // Each item must carry IDM_IZLAR_FIRST plus its position, so item 2 opens the third
            // entry.
            EXPECT_EQ(GetMenuItemID(menu, i), IDM_IZLAR_FIRST + static_cast<UINT>(i));
            items.push_back(MenuTextAt(menu, i));
        }
        return items;
    }

    void Drop(const std::wstring& path)
    {
        // The drop is handled at once, and the pump runs whatever the open posted.
        SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(path)), 0);
        PumpUntilIdle();
    }

    // Commands that may ask: the dialogs are answered in order while the command runs.
    size_t CommandAnswering(UINT id, std::vector<ModalDialogDriver::Action> answers)
    {
        // The sequence answers the dialogs while the command runs and stops when this function
        // returns. Actions left unused are not an error; dialogs beyond the actions are.
        DialogSequence sequence(std::move(answers));
        SendMessageW(window, WM_COMMAND, id, 0);
        PumpUntilIdle();
        EXPECT_EQ(sequence.Unexpected(), 0u) << "a dialog nobody expected, command " << id;
        // The count of dialogs that were answered by an action; the extra ones are counted apart
        // as unexpected.
        return sequence.Answered();
    }

    // "text" in doc.txt in a folder of its own, opened and typed into; then
    // the folder goes away, so the file cannot be written there again.
    std::wstring EditInAFolderThatGoes(const wchar_t* name)
    {
        const std::wstring folder = Folder() + name + L"\\";
        CreateDirectoryW(folder.c_str(), nullptr);
        const std::wstring path = folder + L"doc.txt";
        std::ofstream(path.c_str(), std::ios::binary) << "text";
        Drop(path);
        Editor().InsertText(L"typed ");
        // The file must be deleted before the folder, which has to be empty to be removed. Both
        // deletes must succeed, so the open document does not keep the file held.
        EXPECT_TRUE(DeleteFileW(path.c_str()));
        EXPECT_TRUE(RemoveDirectoryW(folder.c_str()));
        return path;
    }

    std::wstring Text() const { return Editor().Text(); }
    std::wstring Title() const { return WindowText(window); }

    // Leaves a modified document without saving it.
    void ShutdownDiscarding()
    {
        ModalDialogDriver answer(Click(MESSAGE_BOX_NO));
        EXPECT_EQ(Shutdown(), 0);
    }
};

// The list stored in the registry is taken in at the next open, so the drop puts c before a, b and
// gone.
TEST_F(DocumentCommandsTest, RecentEntriesReopenAtTheirParagraphAndAVanishedOneIsDropped)
{
    const std::wstring a = WriteBytes(L"recent_a.txt", "alpha");
    const std::wstring b = WriteBytes(L"recent_b.txt", "one\r\ntwo");
    const std::wstring gone = FreePath(L"recent_gone.txt");
    const std::wstring c = WriteBytes(L"recent_c.txt", "gamma");
    // Another instance stored this list; the next open takes it in.
    StoreList({{a, 0}, {b, 4}, {gone, 0}});
    Drop(c);
    EXPECT_EQ(RecentItems(), (std::vector<std::wstring>{c, a, b, gone}));

    // IDM_IZLAR_FIRST + 2 is the third item, which is b.
    Command(IDM_IZLAR_FIRST + 2);
    EXPECT_EQ(std::wstring(Editor().GetPath()), b);
    // The CR LF in the file becomes a single \r in the editor.
    EXPECT_EQ(Text(), L"one\rtwo");
    // "one\r" is four characters, so stored offset 4 is the start of the paragraph "two".
    EXPECT_EQ(Editor().GetParagraphOffset(), 4u) << "the caret returns to the stored paragraph";
    EXPECT_EQ(Title(), L"recent_b.txt - Velmora");
    // The reopened entry moves to the front, and the rest keep their order.
    EXPECT_EQ(RecentItems(), (std::vector<std::wstring>{b, c, a, gone}));
    IzlarBlock stored = StoredList();
    ASSERT_EQ(stored.count, 4);
    EXPECT_EQ(std::wstring(stored.path[0]), b);
    EXPECT_EQ(stored.caretOffset[0], 4);

    // The vanished file: an empty untitled document, and the entry goes at once.
    Command(IDM_IZLAR_FIRST + 3);
    EXPECT_TRUE(Editor().IsUntitled());
    EXPECT_EQ(Text(), L"");
    EXPECT_EQ(RecentItems(), (std::vector<std::wstring>{b, c, a}));
    stored = StoredList();
    ASSERT_EQ(stored.count, 3);
    for (int i = 0; i < 3; ++i) EXPECT_NE(std::wstring(stored.path[i]), gone) << i;

    // Items beyond the list do nothing.
    Editor().InsertText(L"kept");
    // With three entries left, +3 and +10 both lie past the end, and neither may open anything or
    // touch the document.
    for (UINT id : {IDM_IZLAR_FIRST + 3, IDM_IZLAR_FIRST + 10}) Command(id);
    EXPECT_EQ(Text(), L"kept");
    EXPECT_TRUE(Editor().IsUntitled());
    ShutdownDiscarding();
}

TEST_F(DocumentCommandsTest, AnAmpersandInARecentPathShowsAsItselfAndOpensThatPath)
{
    const std::wstring plain = WriteBytes(L"recent_plain.txt", "plain");
    const std::wstring marked = WriteBytes(L"R&D && notes&.txt", "marked");
    StoreList({});
    Drop(marked);
    Drop(plain);
    // A lone '&' would underline the next letter and vanish from the item.
    std::wstring doubled;
    // Each '&' is doubled for the menu. For example, "R&D && notes&.txt" shows as "R&&D &&&&
    // notes&&.txt", which the menu draws as the path itself.
    for (wchar_t c : marked) doubled += c == L'&' ? std::wstring(L"&&") : std::wstring(1, c);
    EXPECT_EQ(RecentItems(), (std::vector<std::wstring>{plain, doubled}));

    Command(IDM_IZLAR_FIRST + 1);
    EXPECT_EQ(std::wstring(Editor().GetPath()), marked);
    EXPECT_EQ(Text(), L"marked");
    // Only the menu text is doubled; the stored list keeps the path exactly as it is.
    EXPECT_EQ(std::wstring(StoredList().path[0]), marked) << "the stored list keeps the path as it is";
}

TEST_F(DocumentCommandsTest, AFullListDropsItsOldestAndSaveAsOntoAnEntryMovesItFirst)
{
    std::vector<std::pair<std::wstring, int>> stored;
    // None of these files exists. Their offsets are 10 to 10 + RECENT_MAX - 1.
    for (int i = 0; i < RECENT_MAX; ++i)
        stored.push_back({Folder() + L"listed_" + std::to_wstring(i) + L".txt", 10 + i});
    StoreList(stored);
    const std::wstring eleventh = WriteBytes(L"eleventh.txt", "line\r\nnext\r\nlast");
    Drop(eleventh);
    std::vector<std::wstring> expected{eleventh};
    // The drop puts eleventh first, and the last stored entry falls off the end.
    for (int i = 0; i < RECENT_MAX - 1; ++i) expected.push_back(stored[i].first);
    EXPECT_EQ(RecentItems(), expected) << "the oldest entry dropped out";

    // Saved under a name the list holds: that entry comes first, not twice.
    Editor().GoToOffset(12);
    ASSERT_EQ(Editor().GetParagraphOffset(), 10u) << "the start of the third line";
    const std::wstring fourth = stored[3].first;
    // No file stands at fourth, so the save asks no overwrite question.
    DeleteFileW(fourth.c_str());
    EXPECT_EQ(CommandAnswering(IDM_HOJJET_BSAQLASH, {ChooseFile(fourth)}), 1u);
    // Paragraph ends are written back as CR LF.
    EXPECT_EQ(ReadBytes(fourth), "line\r\nnext\r\nlast");
    const IzlarBlock list = StoredList();
    ASSERT_EQ(list.count, RECENT_MAX);
    // Before the save the list was eleventh, s0, s1, s2, s3, s4 and so on. Moving s3 to the front
    // gives s3, eleventh, s0, s1, s2, s4, which is what indexes 4 and 5 check.
    EXPECT_EQ(std::wstring(list.path[0]), fourth);
    EXPECT_EQ(list.caretOffset[0], 10) << "the save stores the caret of the document it wrote";
    EXPECT_EQ(std::wstring(list.path[1]), eleventh);
    EXPECT_EQ(std::wstring(list.path[4]), stored[2].first);
    EXPECT_EQ(std::wstring(list.path[5]), stored[4].first);
    DeleteFileW(fourth.c_str());
}

TEST_F(DocumentCommandsTest, ChoosingTheOnlyEntryWhenItsFileIsGoneLeavesTheBlankItem)
{
    const std::wstring gone = FreePath(L"only_gone.txt");
    const std::wstring present = WriteBytes(L"only_present.txt", "x");
    StoreList({});
    Drop(present);
    // The file is removed after it entered the list, so choosing its entry finds nothing on disk.
    DeleteFileW(present.c_str());
    Command(IDM_IZLAR_FIRST);
    const HMENU menu = RecentMenu();
    // The emptied list shows one blank item, " ", with the first id, and the stored count drops to
    // 0.
    ASSERT_EQ(GetMenuItemCount(menu), 1);
    EXPECT_EQ(GetMenuItemID(menu, 0), IDM_IZLAR_FIRST);
    EXPECT_EQ(MenuTextAt(menu, 0), L" ");
    EXPECT_EQ(StoredList().count, 0);
    // The blank item opens nothing: the document stays untitled.
    Command(IDM_IZLAR_FIRST);  // the blank item
    EXPECT_TRUE(Editor().IsUntitled());
}

TEST_F(DocumentCommandsTest, SaveOfAnUntitledDocumentProposesNamsizAndWritesTheChosenFile)
{
    Editor().InsertText(UEY_TEXT);
    // Whether a byte order mark is written depends on the editor's setting, which is read here so
    // the expected bytes follow it.
    const int bom = Editor().GetWriteBom();
    const std::wstring path = FreePath(L"saved.vmx");
    Proposed proposed;
    EXPECT_EQ(CommandAnswering(IDM_HOJJET_SAQLASH, {ChooseFile(path, &proposed)}), 1u);
    EXPECT_EQ(proposed.name, L"Namsiz.vmx");
    // The file is the text in UTF-8, preceded by EF BB BF only when the setting asks for a mark.
    EXPECT_EQ(ReadBytes(path), (bom ? std::string("\xEF\xBB\xBF") : std::string()) + Utf8(UEY_TEXT));
    EXPECT_EQ(std::wstring(Editor().GetPath()), path);
    EXPECT_FALSE(Editor().IsModified());
    EXPECT_EQ(Title(), L"saved.vmx - Velmora");
    EXPECT_EQ(RecentItems().front(), path);
    EXPECT_EQ(std::wstring(StoredList().path[0]), path);
}

TEST_F(DocumentCommandsTest, ACancelledSaveDialogSavesNothingAndKeepsTheDocumentUntitled)
{
    Editor().InsertText(UEY_TEXT);
    for (UINT id : {IDM_HOJJET_SAQLASH, IDM_HOJJET_BSAQLASH}) {
        // Exactly one dialog is answered for each command, the file dialog itself, and the cancel
        // leaves the document untitled and modified.
        EXPECT_EQ(CommandAnswering(id, {CANCEL_FILE_DIALOG}), 1u) << id;
        EXPECT_TRUE(Editor().IsUntitled()) << id;
        EXPECT_TRUE(Editor().IsModified()) << id;
        // The list still holds only its blank item.
        EXPECT_EQ(RecentItems(), std::vector<std::wstring>{L" "}) << id;
    }
    ShutdownDiscarding();
}

TEST_F(DocumentCommandsTest, SaveWritesAtOnceAndSaveAsWritesUnderTheNewNameOnly)
{
    const std::wstring original = WriteBytes(L"first.txt", "first");
    Drop(original);
    // Offset 5 is the end of "first", so " more" is appended.
    Editor().GoToOffset(5);
    Editor().InsertText(L" more");
    // A document with a path saves with no dialog.
    EXPECT_EQ(CommandAnswering(IDM_HOJJET_SAQLASH, {}), 0u) << "a document with a path is saved without a dialog";
    EXPECT_EQ(ReadBytes(original), "first more");
    EXPECT_FALSE(Editor().IsModified());

    Editor().InsertText(L"!");
    const std::wstring copy = FreePath(L"second.txt");
    EXPECT_EQ(CommandAnswering(IDM_HOJJET_BSAQLASH, {ChooseFile(copy)}), 1u);
    // Save As writes only the new file and leaves the old one as it was.
    EXPECT_EQ(ReadBytes(original), "first more") << "the old file is left as it was";
    EXPECT_EQ(ReadBytes(copy), "first more!");
    EXPECT_EQ(std::wstring(Editor().GetPath()), copy);
    EXPECT_EQ(Title(), L"second.txt - Velmora");
    // The new name comes first in the list, and the old one follows it.
    EXPECT_EQ(RecentItems(), (std::vector<std::wstring>{copy, original}));
}

TEST_F(DocumentCommandsTest, HtmlExportProposesTheDocumentsNameAndLeavesTheDocumentAlone)
{
    const std::wstring story = WriteBytes(L"story.vmx", Utf8(UEY_TEXT));
    const struct {
        bool untitled;
        std::wstring proposed;
    } cases[] = {{false, L"story.html"}, {true, L"namsiz.html"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposed);
        Drop(story);
        // An empty path makes the dropped document untitled, which gives the second row's
        // lower-case proposal.
        if (c.untitled) Editor().SetPath(L"");
        const std::wstring title = Title();
        const std::wstring page = FreePath(L"exported.html");
        Proposed proposed;
        EXPECT_EQ(CommandAnswering(IDM_HOJJET_HTML, {ChooseFile(page, &proposed)}), 1u);
        EXPECT_EQ(proposed.name, c.proposed);
        if (!c.untitled) {
            // The folder comes back without a trailing backslash, hence the one added before
            // comparing.
            EXPECT_EQ(proposed.folder + L"\\", Folder()) << "beside the document";
        }
        const std::string html = ReadBytes(page);
        EXPECT_NE(html.find("<html"), std::string::npos);
        EXPECT_NE(html.find(Utf8(UEY_TEXT)), std::string::npos) << "the page holds the text in UTF-8";
        EXPECT_EQ(std::wstring(Editor().GetPath()), c.untitled ? L"" : story);
        EXPECT_EQ(Title(), title);
        // The page never enters the list, so story, put there by the drop, stays first in both
        // rows.
        EXPECT_EQ(RecentItems().front(), story) << "the page does not enter the list";
    }
}

TEST_F(DocumentCommandsTest, TheSaveQuestionBeforeOpeningSavesOnYesAndStopsOnCancel)
{
    const struct {
        int button;
        bool saved;
        bool openDialogShown;
    } cases[] = {{MESSAGE_BOX_YES, true, true}, {MESSAGE_BOX_NO, false, true}, {MESSAGE_BOX_CANCEL, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Editor().NewDocument();
        const std::wstring path = WriteBytes(L"asked.txt", "old");
        Drop(path);
        // Offset 3 is the end of "old".
        Editor().GoToOffset(3);
        Editor().InsertText(L" new");
        // Both answers are always offered. On Cancel only the first is used, and the spare action
        // is not counted as unexpected.
        const size_t dialogs = CommandAnswering(IDM_HOJJET_ECHISH, {Click(c.button), CANCEL_FILE_DIALOG});
        EXPECT_EQ(dialogs, c.openDialogShown ? 2u : 1u);
        EXPECT_EQ(ReadBytes(path), c.saved ? "old new" : "old");
        EXPECT_EQ(Text(), L"old new") << "a cancelled open keeps the document";
        EXPECT_EQ(std::wstring(Editor().GetPath()), path);
        // The document stays modified unless Yes saved it.
        EXPECT_EQ(Editor().IsModified() != 0, !c.saved);
    }
    ShutdownDiscarding();
}

TEST_F(DocumentCommandsTest, YesForAnUntitledDocumentAtCloseRunsTheSaveDialog)
{
    Editor().InsertText(UEY_TEXT);
    {
        // The dialog cancelled: the frame stays with the document.
        DialogSequence answers({Click(MESSAGE_BOX_YES), CANCEL_FILE_DIALOG});
        // The sent close returns once both dialogs are answered, and the cancelled save dialog
        // keeps the frame open.
        SendMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(answers.Answered(), 2u);
    }
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(Text(), UEY_TEXT);

    const std::wstring path = FreePath(L"at_close.vmx");
    // This time the close is posted, and Run's loop answers Yes and then chooses the file. The
    // window ends and Run returns 0.
    DialogSequence answers({Click(MESSAGE_BOX_YES), ChooseFile(path)});
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(frame->Run(L"-new"), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(answers.Answered(), 2u);
    EXPECT_NE(ReadBytes(path).find(Utf8(UEY_TEXT)), std::string::npos);
}

TEST_F(DocumentCommandsTest, ASaveThatFailsAtCloseKeepsTheWindowOpenWithTheDocument)
{
    const std::wstring path = EditInAFolderThatGoes(L"vanishing");

    for (bool byCommand : {true, false}) {
        SCOPED_TRACE(byCommand ? "save command" : "close");
        // The failure is told, then Save As opens for another name; cancelled here.
        DialogSequence answers(byCommand ? std::vector<ModalDialogDriver::Action>{Click(MESSAGE_BOX_OK),
                                                                                  CANCEL_FILE_DIALOG}
                                         : std::vector<ModalDialogDriver::Action>{Click(MESSAGE_BOX_YES),
                                                                                  Click(MESSAGE_BOX_OK),
                                                                                  CANCEL_FILE_DIALOG});
        SendMessageW(window, byCommand ? WM_COMMAND : WM_CLOSE, byCommand ? IDM_HOJJET_SAQLASH : 0, 0);
        PumpUntilIdle();
        EXPECT_EQ(answers.Answered(), byCommand ? 2u : 3u) << "the failure is reported and Save As opened";
        EXPECT_EQ(answers.Unexpected(), 0u);
        ASSERT_TRUE(IsWindow(window));
        // The typed text went in at the start of "text".
        EXPECT_EQ(Text(), L"typed text");
        EXPECT_TRUE(Editor().IsModified());
        EXPECT_EQ(std::wstring(Editor().GetPath()), path);
    }
    ShutdownDiscarding();
}

// A save that fails tells why and opens Save As: a name there that fails too
// opens it again, with the document's name as it was; one that works saves
// the document under it.
TEST_F(DocumentCommandsTest, AFailedSaveGoesOnInSaveAsUntilANameWorks)
{
    const std::wstring path = EditInAFolderThatGoes(L"gone");
    // The folder part of the path, keeping its trailing backslash.
    const std::wstring folder = path.substr(0, path.rfind(L'\\') + 1);
    const std::wstring elsewhere = FreePath(L"elsewhere.txt");
    std::wstring told;
    // Keeps the box's text, then posts OK so the box ends from its own loop.
    const auto readTold = [&](HWND box) {
        wchar_t text[1024] = {};
        GetDlgItemTextW(box, 1040, text, 1024);
        told = text;
        PostMessageW(box, WM_COMMAND, MESSAGE_BOX_OK, 0);
    };
    // Four dialogs in order: the failure, Save As with a name in the removed folder, the failure
    // again, then Save As with a name that works.
    EXPECT_EQ(CommandAnswering(IDM_HOJJET_SAQLASH, {readTold, ChooseFile(folder + L"still gone.txt"),
                                                    Click(MESSAGE_BOX_OK), ChooseFile(elsewhere)}),
              4u);
    // The box joins the two UI texts with CR LF.
    EXPECT_EQ(told, std::wstring(GetUiText(L"MSG_SAQLIYALMIDI")) + L"\r\n" + GetUiText(L"MSG_BASHQA_NAMDA_SAQLANG"));
    EXPECT_EQ(ReadBytes(elsewhere), "typed text");
    EXPECT_EQ(std::wstring(Editor().GetPath()), elsewhere);
    EXPECT_FALSE(Editor().IsModified());
    EXPECT_EQ(Title(), L"elsewhere.txt - Velmora");
    EXPECT_EQ(RecentItems().front(), elsewhere);
    // Only elsewhere and the first path are in the list; the name that failed never entered it.
    EXPECT_EQ(RecentItems().size(), 2u) << "the name that failed never entered the list";
}

// The first Save of a detected legacy file writes beside it under the name
// the program made. A file of that name already there (an earlier, edited
// conversion) is asked about first: Yes replaces it, No opens Save As.
TEST_F(DocumentCommandsTest, AnExistingFileBesideALegacyFileIsAskedAboutFirst)
{
    const struct {
        const char* name;
        bool besideExists;
        int answer;  // 0: no question expected
        bool chooseInSaveAs;
    } cases[] = {
        {"nothing beside it", false, 0, false},
        {"Yes replaces the earlier conversion", true, MESSAGE_BOX_YES, false},
        {"No, then another name in Save As", true, MESSAGE_BOX_NO, true},
        {"No, then Save As cancelled", true, MESSAGE_BOX_NO, false},
    };
    const std::string earlier = "an earlier conversion, edited\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor().NewDocument();
        const std::wstring legacy = WriteBytes(L"boghda.txt", BOGHDA);
        // The name the program makes for the converted file: the legacy name with ".vmx" added.
        const std::wstring beside = legacy + L".vmx";
        DeleteFileW(beside.c_str());
        if (c.besideExists) WriteBytes(L"boghda.txt.vmx", earlier);
        Drop(legacy);
        ASSERT_EQ(std::wstring(Editor().GetPath()), beside);
        const std::wstring other = FreePath(L"converted.vmx");
        std::vector<ModalDialogDriver::Action> answers;
        std::wstring asked;
        if (c.answer)
            answers.push_back([&, c](HWND box) {
                wchar_t text[1024] = {};
                GetDlgItemTextW(box, 1040, text, 1024);
                asked = text;
                PostMessageW(box, WM_COMMAND, c.answer, 0);
            });
        if (c.answer == MESSAGE_BOX_NO) answers.push_back(c.chooseInSaveAs ? ChooseFile(other) : CANCEL_FILE_DIALOG);
        // Every answer given must be used, and nothing beyond them may be asked.
        EXPECT_EQ(CommandAnswering(IDM_HOJJET_SAQLASH, answers), answers.size());
        if (c.answer) {
            EXPECT_EQ(asked, beside + L"\r\n" + GetUiText(L"MSG_ALLIQACHAN_BAR"));
        }
        // The file beside it is written when none stood there or when Yes replaced it; after No it
        // keeps the earlier bytes.
        const bool replaced = !c.besideExists || c.answer == MESSAGE_BOX_YES;
        std::wstring saved;
        // Each \r paragraph end of the decoded text is written as CR LF.
        for (wchar_t unit : BOGHDA_TEXT) saved += unit == L'\r' ? std::wstring(L"\r\n") : std::wstring(1, unit);
        EXPECT_EQ(ReadBytes(beside), replaced ? Utf8(saved) : earlier);
        EXPECT_EQ(ReadBytes(legacy), BOGHDA) << "the legacy file itself is never written";
        if (c.chooseInSaveAs) {
            EXPECT_FALSE(ReadBytes(other).empty());
        }
        EXPECT_EQ(std::wstring(Editor().GetPath()), c.chooseInSaveAs ? other : beside);
        EXPECT_EQ(Editor().IsModified() != 0, false);
        // Saved once beside it, the file is the document's own: no second question.
        if (replaced) {
            // Once the file beside is the document's own, a second Save asks nothing.
            EXPECT_EQ(CommandAnswering(IDM_HOJJET_SAQLASH, {}), 0u);
        }
    }
}

// Save As onto a file that was not read exactly asks whether to write over
// it anyway; No leaves the document's name, title and place in the list as
// they were.
TEST_F(DocumentCommandsTest, NoToSavingOverAFileNotReadExactlyKeepsTheDocumentsName)
{
    const std::string bytes = Utf8(ULY_TEXT) + std::string(1, '\0') + "and what follows the zero byte";
    const std::wstring cut = WriteBytes(L"cut.txt", bytes);
    // This sequence answers the notice that the drop shows and stays alive until the test ends.
    DialogSequence told({Click(MESSAGE_BOX_OK)});
    Drop(cut);
    const std::wstring copy = FreePath(L"copy.txt");
    EXPECT_EQ(CommandAnswering(IDM_HOJJET_BSAQLASH, {ChooseFile(copy)}), 1u);
    ASSERT_EQ(std::wstring(Editor().GetPath()), copy);
    Editor().InsertText(L"more ");
    // Three dialogs: choosing cut, the file dialog's own overwrite question answered IDYES, then
    // the program's question answered No.
    EXPECT_EQ(CommandAnswering(IDM_HOJJET_BSAQLASH, {ChooseFile(cut), Click(IDYES), Click(MESSAGE_BOX_NO)}), 3u)
        << "the dialog's own question, then whether to save over the file anyway";
    // The file is unchanged, and the document keeps its name, title and place in the list.
    EXPECT_EQ(ReadBytes(cut), bytes);
    EXPECT_EQ(std::wstring(Editor().GetPath()), copy);
    EXPECT_EQ(Title(), L"copy.txt - Velmora");
    EXPECT_TRUE(Editor().IsModified());
    EXPECT_EQ(RecentItems().front(), copy);
    ShutdownDiscarding();
}

// A file whose text a zero byte ends, with more of the file after it: the
// user is told once the document shows, and Save asks before it writes the
// shorter text over the file.
TEST_F(DocumentCommandsTest, AFileOpenedOnlyUpToAZeroSaysSoAndSaveAsksBeforeWritingOverIt)
{
    const std::string bytes = Utf8(ULY_TEXT) + std::string(1, '\0') + "and what follows the zero byte";
    const std::wstring path = WriteBytes(L"cut.txt", bytes);
    std::wstring told, titleThen, textThen;
    {
        DialogSequence answers({[&](HWND box) {
            wchar_t text[512] = {};
            GetDlgItemTextW(box, 1040, text, 512);
            told = text;
            // Read while the box is up, so the checks below show that the document was already
            // opened when the user was told.
            titleThen = Title();
            textThen = Text();
            PostMessageW(box, WM_COMMAND, MESSAGE_BOX_OK, 0);
        }});
        Drop(path);
        EXPECT_EQ(answers.Answered(), 1u);
        EXPECT_EQ(answers.Unexpected(), 0u);
    }
    EXPECT_EQ(told, GetUiText(L"MSG_TOLUQ_ECHILMIDI"));
    EXPECT_NE(told, L"MSG_TOLUQ_ECHILMIDI") << "the built-in text has the message";
    EXPECT_EQ(titleThen, L"cut.txt - Velmora") << "told over the opened document";
    EXPECT_EQ(textThen, ULY_TEXT);

    // No leaves the file as it is and writes nothing.
    EXPECT_EQ(CommandAnswering(IDM_HOJJET_SAQLASH, {Click(MESSAGE_BOX_NO)}), 1u);
    EXPECT_EQ(ReadBytes(path), bytes) << "No leaves the file as it is";
    // Yes writes only the text before the zero byte.
    EXPECT_EQ(CommandAnswering(IDM_HOJJET_SAQLASH, {Click(MESSAGE_BOX_YES)}), 1u);
    EXPECT_EQ(ReadBytes(path), Utf8(ULY_TEXT));
    EXPECT_EQ(CommandAnswering(IDM_HOJJET_SAQLASH, {}), 0u) << "the file now holds the text";
}

TEST_F(DocumentCommandsTest, ReloadReadsTheFileAgainInTheChosenEncoding)
{
    const struct {
        UINT command;
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {IDM_RELOAD_CP1251, "\xCF\xF0\xE8\xE2\xE5\xF2", L"Привет"},
        {IDM_RELOAD_CP1253, "\xE1\xE2\xE3", L"αβγ"},
        {IDM_RELOAD_UTF16BE, std::string("\x04\x1F\x04\x40", 4), L"Пр"},
        {IDM_RELOAD_UTF8, "\xD8\xA6\xD8\xA7", L"ئا"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const std::wstring path = WriteBytes(L"reload.txt", c.bytes);
        Drop(path);
        Editor().InsertText(L"typing");
        ASSERT_TRUE(Editor().IsModified());
        // The one question is answered No, the typing is dropped, and the file is read again.
        EXPECT_EQ(CommandAnswering(c.command, {Click(MESSAGE_BOX_NO)}), 1u) << "the typing is let go";
        EXPECT_EQ(Text(), c.text);
        EXPECT_FALSE(Editor().IsModified());
        // The reload keeps the document's path.
        EXPECT_EQ(std::wstring(Editor().GetPath()), path);
    }
}

// Reloading replaces the text and its history: unsaved typing is offered a
// save first, as before an open.
TEST_F(DocumentCommandsTest, ReloadOfAModifiedDocumentAsksFirst)
{
    const std::string bytes = Utf8(L"ئا");
    const struct {
        int button;
        std::string saved;
        std::wstring text;
        bool modified;
    } cases[] = {
        {MESSAGE_BOX_CANCEL, bytes, L"xئا", true},
        {MESSAGE_BOX_NO, bytes, L"\x00D8\x00A6\x00D8\x00A7", false},
        {MESSAGE_BOX_YES, "x" + bytes, L"x\x00D8\x00A6\x00D8\x00A7", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Editor().NewDocument();
        const std::wstring path = WriteBytes(L"asked_reload.txt", bytes);
        Drop(path);
        Editor().GoToOffset(0);
        Editor().InsertText(L"x");
        EXPECT_EQ(CommandAnswering(IDM_RELOAD_CP1252, {Click(c.button)}), 1u);
        EXPECT_EQ(ReadBytes(path), c.saved);
        EXPECT_EQ(Text(), c.text) << "read in 1252 after No or Yes";
        EXPECT_EQ(Editor().IsModified() != 0, c.modified);
        EXPECT_EQ(std::wstring(Editor().GetPath()), path);
        EXPECT_EQ(Title(), L"asked_reload.txt - Velmora");
        if (c.modified) {
            // After Cancel, the kept history must undo the typed "x" back to the text as read.
            ASSERT_TRUE(Editor().Undo()) << "the edit kept is the one typed";
            EXPECT_EQ(Text(), L"ئا");
        }
    }
    ShutdownDiscarding();
}

// Open asks its own question: the load that follows does not ask again.
TEST_F(DocumentCommandsTest, OpeningAModifiedDocumentAsksOnce)
{
    Drop(WriteBytes(L"left.txt", "left"));
    Editor().InsertText(L"typed ");
    const std::wstring opened = WriteBytes(L"opened.txt", "opened");
    // Two dialogs: the question, then the file dialog. The load that follows asks nothing more.
    EXPECT_EQ(CommandAnswering(IDM_HOJJET_ECHISH, {Click(MESSAGE_BOX_NO), ChooseFile(opened)}), 2u);
    EXPECT_EQ(Text(), L"opened");
    EXPECT_EQ(Title(), L"opened.txt - Velmora");
    ShutdownDiscarding();
}

// A detected legacy document bears the name its Save writes beside the
// legacy file; reloading reads the legacy file itself, in any code and back.
// Read as UTF-8 its bytes are not UTF-8, and read as Boghda its line end is
// lost: the user is told so.
TEST_F(DocumentCommandsTest, ADetectedLegacyDocumentReloadsInOtherCodesAndBack)
{
    const std::wstring path = WriteBytes(L"wdos.txt", WEIFANG_DOS);
    Drop(path);
    ASSERT_EQ(Text(), WEIFANG_DOS_TEXT);
    // The title bears the ".vmx" name that the document's Save would write.
    ASSERT_EQ(Title(), L"wdos.txt.vmx - Velmora");
    const struct {
        UINT command;
        const wchar_t* title;
        // The count of dialogs each reload shows: 1 where the user is told of a problem, else 0.
        size_t told;
    } reloads[] = {
        // Boghda keeps no line end of the file's own CR LF: the user is told.
        {IDM_HOJJET_BOQUSH_BOGHDA, L"wdos.txt.vmx - Velmora", 1},
        {IDM_RELOAD_UTF8, L"wdos.txt - Velmora", 1},
        {IDM_HOJJET_BOQUSH_WEIFANGWIN, L"wdos.txt.vmx - Velmora", 0},
        {IDM_RELOAD_CP1256, L"wdos.txt - Velmora", 0},
        {IDM_HOJJET_BOQUSH_WEIFANGDOS, L"wdos.txt.vmx - Velmora", 0},
    };
    for (const auto& r : reloads) {
        SCOPED_TRACE(r.command);
        std::vector<ModalDialogDriver::Action> answers;
        // The one notice is answered with OK.
        if (r.told) answers.push_back(Click(MESSAGE_BOX_OK));
        EXPECT_EQ(CommandAnswering(r.command, answers), r.told) << "nothing unsaved, nothing asked";
        EXPECT_FALSE(Text().empty());
        // Reloads in a legacy code bring back the ".vmx" name, and reloads in a plain encoding
        // show the file's own name.
        EXPECT_EQ(Title(), r.title);
        // Reloading never writes the legacy file.
        EXPECT_EQ(ReadBytes(path), WEIFANG_DOS);
    }
    EXPECT_EQ(Text(), WEIFANG_DOS_TEXT) << "read in its own code again";
}

TEST_F(DocumentCommandsTest, ReloadOfAnUntitledDocumentKeepsItsText)
{
    Editor().InsertText(L"nothing on disk");
    // With no file behind the document, the reload leaves its text unchanged.
    Command(IDM_RELOAD_UTF8);
    EXPECT_EQ(Text(), L"nothing on disk");
    ShutdownDiscarding();
}

TEST_F(DocumentCommandsTest, TheOpenDialogReadsTheFileInTheEncodingChosenThere)
{
    const std::wstring path = WriteBytes(L"cyrillic.txt", "\xCF\xF0\xE8\xE2\xE5\xF2");
    constexpr int CP1251_ENTRY = 14;
    // Only the file dialog comes up. The encoding entry chosen in it decides how the bytes are
    // read.
    EXPECT_EQ(CommandAnswering(IDM_HOJJET_ECHISH, {ChooseFile(path, nullptr, CP1251_ENTRY)}), 1u);
    EXPECT_EQ(Text(), L"Привет");
    EXPECT_EQ(std::wstring(Editor().GetPath()), path);
    EXPECT_EQ(Title(), L"cyrillic.txt - Velmora");
    EXPECT_EQ(RecentItems().front(), path);
}

TEST_F(DocumentCommandsTest, AWholeDocumentConversionOffersASaveFirst)
{
    const std::wstring saved = FreePath(L"before_conversion.vmx");
    const struct {
        const char* name;
        std::vector<ModalDialogDriver::Action> answers;
        std::wstring text;
        bool written;
    } cases[] = {
        {"No converts at once", {Click(MESSAGE_BOX_NO)}, ULY_TEXT, false},
        {"Cancel converts nothing", {Click(MESSAGE_BOX_CANCEL)}, UEY_TEXT, false},
        {"Yes, then a cancelled dialog, converts nothing", {Click(MESSAGE_BOX_YES), CANCEL_FILE_DIALOG}, UEY_TEXT, false},
        {"Yes, then a name, saves and converts", {Click(MESSAGE_BOX_YES), ChooseFile(saved)}, ULY_TEXT, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor().NewDocument();
        Editor().InsertText(UEY_TEXT);
        // Removed each round, so only the row that saves can write the file.
        DeleteFileW(saved.c_str());
        // Each row's answers must all be used, with nothing further asked.
        EXPECT_EQ(CommandAnswering(IDM_BASHQA_UKYGEAYLAN, c.answers), c.answers.size());
        EXPECT_EQ(Text(), c.text);
        // Only the Yes-and-name row finds the original text in the file.
        EXPECT_EQ(ReadBytes(saved).find(Utf8(UEY_TEXT)) != std::string::npos, c.written);
        // A converted document is a new one: a save must not overwrite the source.
        if (c.text == ULY_TEXT) {
            EXPECT_TRUE(Editor().IsUntitled());
        }
    }
    ShutdownDiscarding();
}

TEST_F(DocumentCommandsTest, EachConversionCommandConvertsTheWholeDocumentAfterNo)
{
    const struct {
        UINT command;
        const wchar_t* source;
        const wchar_t* result;
    } cases[] = {
        {IDM_BASHQA_UKYGEAYLAN, L"ئالما", L"Alma"},      {IDM_BASHQA_KONAGHAAYLAN_TXT, L"alma", L"ئالما"},
        {IDM_BASHQA_UYGHUR2SLAWIYAN, L"ئالما", L"Алма"}, {IDM_BASHQA_SLAWIYAN2UYGHUR, L"алма", L"ئالما"},
        {IDM_BASHQA_UYGHUR2TURK, L"سائەت", L"saät"},     {IDM_BASHQA_TURK2UYGHUR, L"saet", L"سائېت"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Editor().NewDocument();
        Editor().InsertText(c.source);
        // Focus goes to the editor first so that the check below shows the question gave it back.
        SetFocus(Editor().Window());
        // The question is answered No, so the whole document is converted without saving.
        EXPECT_EQ(CommandAnswering(c.command, {Click(MESSAGE_BOX_NO)}), 1u);
        EXPECT_EQ(Text(), c.result);
        // Typing goes on in the document once the question is answered.
        EXPECT_TRUE(IsWindowEnabled(window));
        EXPECT_EQ(GetFocus(), Editor().Window());
    }
    ShutdownDiscarding();
}

// Screen tools answer with BM_CLICK from a process of their own. The frame,
// closed while 571 asks about a value, asks to save; Cancel there keeps the
// program, and Stop at the value gives the frame back its input at once;
// Yes saves and ends the program at once.
TEST_F(DocumentCommandsTest, TheSaveQuestionWhenClosedDuringAQuestionIsAnsweredByAClickFromAnotherThread)
{
    // The button id for Stop at the value question.
    constexpr int MESSAGE_BOX_STOP = 1044;
    const std::wstring path = WriteBytes(L"values.ini", "KEY=salam\r\n");
    Drop(path);
    Editor().GoToOffset(0);
    // The inserted line, with the edit before it, leaves the document modified, so closing asks to
    // save.
    Editor().InsertText(L"NAME=kitab\r");
    const std::wstring typed = Text();
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "Yes" : "Cancel, then Stop");
        SetFocus(Editor().Window());
        std::vector<OtherThreadClicks::Step> steps = {
            {0, [&](HWND) { PostMessageW(window, WM_CLOSE, 0, 0); }},
            {1, OtherThreadClicks::Click(saved ? MESSAGE_BOX_YES : MESSAGE_BOX_CANCEL)},
        };
        if (!saved) steps.push_back({0, OtherThreadClicks::Click(MESSAGE_BOX_STOP)});
        // Runs the steps from another thread while this one sits in the command's questions,
        // clicking as a screen tool would.
        OtherThreadClicks clicks(steps);
        // The command asks its value question inside this call. The steps post a close and answer
        // the save question, and the Cancel round also clicks Stop.
        SendMessageW(window, WM_COMMAND, IDM_BASHQA_KONAGHAAYLAN_INF, 0);
        clicks.Returned();
        EXPECT_EQ(clicks.StepsDone(), steps.size());
        // The command must have returned because the clicks woke it, not after waiting on its own.
        EXPECT_FALSE(clicks.Late()) << "the command returned only when something else woke the program";
        if (saved) {
            EXPECT_FALSE(IsWindow(window));
            EXPECT_NE(ReadBytes(path).find("NAME=kitab"), std::string::npos);
            // With the window gone after Yes, Run is expected to return 0.
            EXPECT_EQ(frame->Run(L"-new"), 0);
        } else {
            // Cancel then Stop leaves the frame open, enabled, active and focused on the editor,
            // with nothing converted or saved.
            ASSERT_TRUE(IsWindow(window));
            EXPECT_TRUE(IsWindowEnabled(window));
            EXPECT_EQ(GetActiveWindow(), window);
            EXPECT_EQ(GetFocus(), Editor().Window());
            EXPECT_EQ(Text(), typed) << "nothing converted";
            EXPECT_EQ(ReadBytes(path), "KEY=salam\r\n");
        }
    }
}

TEST_F(DocumentCommandsTest, APathGivenInQuotesOnTheCommandTailIsStoredWithoutThem)
{
    const std::wstring path = WriteBytes(L"tail.txt", "from the tail");
    const std::wstring tail = L"\"" + path + L"\"";
    // The close is posted first, so Run opens the tail's file and then ends, returning 0.
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(frame->Run(tail.c_str()), 0);
    // The stored path must not keep the quotes it had on the tail.
    EXPECT_EQ(std::wstring(StoredList().path[0]), path);
}

}  // namespace
