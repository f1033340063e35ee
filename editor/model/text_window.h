#pragma once
#include <windows.h>
#include <commdlg.h>

#include <cstdint>

#include "editor/dialogs/message_box.h"
#include "editor/io/file_identity.h"
#include "editor/io/read_shortfall.h"
#include "editor/layout/line_layout.h"
#include "editor/model/text_buffer.h"
#include "editor/model/undo_history.h"
#include "editor/services/find_request.h"
#include "editor/settings/config_block.h"
#include "editor/view/editor_protocol.h"
#include "textcore/bidi_line.h"
#include "textcore/script_detection.h"

constexpr int DOCUMENT_PATH_CHARS = 260;

// The most UTF-16 units a loaded file's text is decoded into at a time, and
// what a piece writer returns when it cannot read, decode or store its piece.
constexpr size_t TEXT_PIECE_UNITS = 0x10000;
constexpr size_t TEXT_PIECE_FAILED = SIZE_MAX;

// The script in which the spelling operations walk the text (spell_script.h).
struct SpellScript;
// A text stored a piece at a time, as a loaded file is (stored_pieces.h).
class StoredPieces;
// A document file open for reading (document_file.h).
class DocumentFile;
// Why a file could not be written (safe_file_writer.h).
enum class WriteFailure;

// The editor object: the document held in one flat array, its caret and
// selection, its undo history, and the child window that shows it.
// The shell reaches it through the operations below, never through fields.
class CUTextWindow {
public:
    CUTextWindow(HINSTANCE instance, HWND parentWindow);
    ~CUTextWindow();
    CUTextWindow(const CUTextWindow&) = delete;
    CUTextWindow& operator=(const CUTextWindow&) = delete;

    // Document state and the shell's accessors.
    uint32_t NormalizeInput(const wchar_t* source, wchar_t* destination);
    int SetCaretFromLineColumn();
    // The caret at a line and column (the column cut to the line), selection empty,
    // the view scrolled to it; 1 when the top line moved.
    int PlaceCaret(uint32_t line, uint32_t column);
    void GoToOffset(uint32_t offset);
    uint32_t GetParagraphOffset() const;
    // Selects [anchor, end) in either direction with the caret at `end` (both clamped to the text).
    void SetSelection(uint32_t anchor, uint32_t end);
    int HasSelection() const { return selAnchor != selEnd ? 1 : 0; }
    // new[] copies of the selection; null when memory runs out.
    wchar_t* GetSelectedText() const;
    wchar_t* GetSelectedTextPlain(int dropSoftBreaks) const;
    int DeleteSelection(int remove);
    int HasUmyText() const;
    int IsEmpty() const { return length == 0 ? 1 : 0; }
    int IsModified() const { return modified; }
    int IsUntitled() const { return path[0] == 0 ? 1 : 0; }
    // What of the file last read the text cannot give back; READ_WHOLE when
    // it gives back all of it (or no file was read).
    ReadShortfall GetReadShortfall() const { return readShortfall; }
    const wchar_t* GetPath() const { return path; }
    bool SetPath(const wchar_t* newPath);
    int SetSaveEncoding(int codePage);
    int SetBasicCodeOnly(int flag) { return basicCodeOnly = flag; }
    int SetWriteBom(int flag) { return writeBom = flag; }
    int GetWriteBom() const { return writeBom; }
    int GetSaveEncoding() const { return saveCodePage; }
    int GetBasicCodeOnly() const { return basicCodeOnly; }
    int IsRightToLeft() const { return config.rightToLeft; }

    // Replaces the document by a decoded text, normalised; caret, view and
    // history start afresh and lineCount is left to GoToOffset. False, with
    // the document unchanged, when the text cannot be held.
    bool SetText(const wchar_t* decoded);

    // Editing with undo.
    void InsertText(const wchar_t* s);
    void InsertLineBreak();
    void DeleteSelectionWithUndo();
    void DeleteSelectionIfAny();
    void OnDelete();
    void OnBackspace();
    void PushUndo(wchar_t* removed, wchar_t* inserted);
    BOOL Undo();
    BOOL Redo();
    int CanUndo() const { return undoHistory->undoStack.empty() ? 0 : 1; }
    int CanRedo() const { return undoHistory->redoStack.empty() ? 0 : 1; }
    void NewDocument();

    // Clipboard and hand-over to a new instance.
    void Paste();
    void CopySelection();
    void Cut();
    void HardToSoftBreaks();
    int OpenInNewInstance();
private:
    // Replaces the selection by text from outside, in stored form.
    void InsertStoredCopy(const wchar_t* outside);
public:

    // Layout, measuring and wrapping.
    // Width of one code unit; leaves the font it belongs to selected in dc.
    int MeasureChar(wchar_t c, HDC dc);
    int MeasureString(HDC dc, const wchar_t* text, int count);
    // A new[] copy in presentation forms, NUL-terminated; *outLength its length.
    // Null when memory runs out.
    wchar_t* ShapeText(const wchar_t* text, uint32_t textLength, uint32_t* outLength) const;
    int XFromColumn(const wchar_t* lineStart, int column);
    // `line` counts from topLine (negative above it).
    uint32_t ColumnFromX(int line, int x);
    int WrapParagraph(const wchar_t* text, uint32_t n, wchar_t* output, int width, int64_t caretOffset);
    int WrapAll(const wchar_t* text, uint32_t n, wchar_t* output, int width, uint32_t caretIndex);
    int RewrapCaretParagraph();
    void ReflowParagraph();
    void RewrapAll();
    int ScrollCaretIntoView();
    int ScrollCaretIntoViewH();
    // 0 horizontal, 1 vertical, 2 both.
    int ScrollCaretIntoViewBy(int which);
    void UpdateWidestLine();
    // Copy in presentation forms (command 547).
    void CopyShaped();
    // Forgets every kept line layout; the fonts, the direction or the whole
    // text changed.
    void DropLayoutCaches();
private:
    // A cached width that leaves whichever font dc last measured with selected.
    int GlyphWidth(wchar_t c, HDC dc);
    int ScrollCaretIntoViewV();
    // Shared by the two wrap operations; `wholeText` keeps CRs and counts as WrapAll does.
    int Wrap(const wchar_t* text, uint32_t n, wchar_t* output, int width, int64_t caretOffset, bool wholeText);
    // Puts `replacement` over the n characters at `start`; false when it does not fit.
    bool ReplaceRegion(uint32_t start, uint32_t n, const wchar_t* replacement, uint32_t newLength);
    uint32_t ClientWidth() const;
    wchar_t* CaretLineStart();
    // Screen lines: long ones come from `layouts`, short ones are measured
    // where they are needed.
    bool IsLineStart(uint32_t index) const;
    // The kept layout of the long line at `lineStart`, checked against the text; or null.
    LineLayout* FindLongLine(const wchar_t* lineStart);
    // The kept layout of the line of n characters at `line`, made for a long
    // line of the text met for the first time; null for any other.
    LineLayout* KeptLongLine(const wchar_t* line, uint32_t n);
    // Characters up to the line's break; a long line is kept from then on.
    uint32_t ScreenLineLength(const wchar_t* lineStart);
    // The start of the n-th line after the line at `lineStart`, or `lineStart`
    // itself when fewer lines follow.
    wchar_t* StepScreenLines(wchar_t* lineStart, uint32_t n);
    // The line of n characters: its kept layout, or `scratch` made for it;
    // each caller measures as much of it as it needs.
    LineLayout& LaidOutLine(const wchar_t* line, uint32_t n, LineLayout& scratch);
    // The line in visual order: its kept order, or `scratch`; null when it cannot be had.
    const OrderedLine* OrderedScreenLine(const wchar_t* line, uint32_t n, HDC dc, OrderedLine& scratch);
public:

    // Painting, caret and status.
    void CreateFonts();
    LRESULT OnPaint();
    int ShapeLine(const wchar_t* line, uint32_t lineLength, const wchar_t* selStart, const wchar_t* selEnd);
    int DrawLine(HDC dc, int row, const wchar_t* line, uint32_t lineLength, const wchar_t* selStart,
                 const wchar_t* selEnd, int reorder);
    void RedrawLine(uint32_t line, int reorder);
    // Draws again, now, the lines that hold the text from `from` to `to`
    // (the caret's line among them), for a change of the selection that
    // scrolled nothing; more than a page of them is left to a full paint.
    void RedrawLinesOf(uint32_t from, uint32_t to);
    void UpdateCaret();
    void UpdateScrollBars();
    void OnSize(int width, int height);
    void CreateCaretShape();
    HCURSOR SwapWaitCursor();
    void MoveImeWindow();

    // Keyboard, mouse and scrolling input.
    void OnKeyDown(WPARAM key, LPARAM lParam);
    void OnChar(WPARAM character, LPARAM lParam);
    // One character as it is, with no keyboard mapping.
    void TypeChar(wchar_t c, LPARAM lParam);
    // One typed character (and an automatic hamza) at the caret, one undo record.
    void InsertChar(wchar_t c);
    void TypeLetterCommand(unsigned id);
    void MoveHome();
    void MoveEnd();
    void MoveUp();
    void MoveDown();
    void MoveNext();
    void MovePrevious();
    void PageUp();
    void PageDown();
    void OnVScroll(int code, int position);
    void OnHScroll(int code, int position);
    void OnMouseWheel(WPARAM wParam, LPARAM lParam);
    void OnMouseDown(int x, int y);
    void OnMouseDownIfShown(int x, int y);
    void OnMouseMove(int x, int y);
    // Selects the word at the caret that the button-down before it placed.
    void OnDoubleClick(int x, int y);
    void ShowContextMenu(int x, int y);
    void SetPopupMenuTexts();
    int GetKeyboardMode() const { return config.keyboardMode; }
    int SetKeyboardMode(int mode);
    void SetDirection(int rightToLeft);
private:
    // The horizontal bar's position for an hScroll, and (the same mapping) the
    // hScroll for a position of the bar.
    int HScrollBarPosition(int offset) const;
    // The x of a client point measured from the line's start edge.
    int TextXFromClient(int x) const;
    // The line under a client y: topLine + y / lineHeight, not past the last line.
    uint32_t LineFromClientY(int y) const;
    // What every caret move ends with; `repaint` is what the move asked for.
    enum class CaretScroll { None, Both, Horizontal };
    void FinishCaretMove(bool repaint, CaretScroll scroll);
    // Moves the view to a new top line (clamped), with the scroll status text;
    // with `onlyWhenMoved` nothing happens when the clamped line is the old one.
    void ScrollToTopLine(int64_t newTop, bool onlyWhenMoved);
    // The typing pipeline after the substitutions: the mode's mapping, then typing.
    void TypeMapped(wchar_t c);
    void TypeUnmapped(wchar_t c, bool pair);
public:

    // The window, its commands and the editor protocol.
    HWND Create();
    bool OnCommand(unsigned id, LPARAM argument);
    int GetUiLanguage() const { return config.uiLanguage; }
    void SetUiLanguage(int index);
    // The font dialog (command 565); after OK the fonts, metrics and view are made anew.
    void ShowFontDialog();
    const ConfigBlock& Config() const { return config; }
    int InsertMode() const { return insertMode; }
    // The caret status last posted to the frame.
    const CaretStatus& LastCaretStatus() const { return caretStatus; }
    HMENU PopupMenu() const { return popupMenu; }
    int LineHeight() const { return lineHeight; }
    int HScroll() const { return hScroll; }
    int WidestLine() const { return widestLine; }
    friend LRESULT CALLBACK TextWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
private:
    // WM_COMMAND at the editor window: the letter commands here, the rest to the frame.
    void OnWindowCommand(WPARAM wParam, LPARAM lParam);
    void SelectAll();
    void GoToDocumentStart();
    void GoToDocumentEnd();
public:

    // Document files.
    // Replaces the document by the file at `path`, read in `encoding` (0 detects it).
    void LoadFile(int encoding);
    // Reads the file the text came from again, in `encoding`: 0, or -1 with
    // the document as it was when that file cannot be read or taken in.
    int ReloadFile(int encoding);
    // Writes the document to `path`: 0, or -1 when it was not written: the
    // user said No to a question, or the failure was told.
    int SaveFile();
    // After a SaveFile that returned -1: 1 when the document wants another
    // name, because the save failed or the user would not write over a file
    // the program named; 0 when the user stopped the save.
    int WantsAnotherName() const { return wantsAnotherName; }
    // SaveFile to `newPath` with these save options, which become the
    // document's, with the name, only when the text was written.
    int SaveFileAs(const wchar_t* newPath, int codePage, int basicCode, int bom);
    // Writes the document as an HTML page; the document itself is untouched.
    int ExportHtml(const wchar_t* outputPath, int codePage, int basicCode, int signature);
private:
    // The load of a file opened as `opened` (a DocumentFile::Result) says,
    // read from `readPath`; `legacySavedBeside` names the document for the
    // file a Save writes beside it when it is read in a legacy code. False,
    // with the document as it was, when the text could not be taken in.
    bool LoadOpenedFile(DocumentFile& file, int opened, const wchar_t* readPath, int encoding, bool legacySavedBeside);
    // SetText for a file of `byteLength` bytes, growing the array first when
    // the file may not fit it. Storing notes in `record` what the text cannot
    // give back, and sets `unitsStored` to the decoded units it took, fewer
    // than the text's when a NUL ended it.
    bool SetTextForLoad(const wchar_t* decoded, uint64_t byteLength, ReadRecord& record, size_t* unitsStored);
    // Writes the decoded text of at most `room` units, or returns SIZE_MAX.
    using TextDecoder = size_t (*)(void* context, wchar_t* out, size_t room);
    // The same with the text decoded straight into the free end of the array
    // and normalised from there into place, with no copy of the whole text;
    // false, with the document unchanged, when there is not the room for that.
    bool SetTextDecodedInPlace(uint64_t byteLength, size_t room, TextDecoder decode, void* context, ReadRecord& record,
                               size_t* unitsStored);
    // Stores the next piece of a text at `destination`, which has room for
    // `room` characters and a NUL, through `pieces`; adds the line ends to
    // `lineEnds` and sets `ended` after the text's last piece. Returns the
    // characters written, or TEXT_PIECE_FAILED when the piece cannot be read
    // or decoded or does not fit.
    using TextPieceWriter = size_t (*)(void* context, StoredPieces& pieces, wchar_t* destination, uint64_t room,
                                       uint32_t& lineEnds, bool& ended);
    // The same with the text decoded and stored piece by piece, each piece
    // while it is still in the cache; false, with the document unchanged,
    // when a piece fails or the text does not fit.
    bool SetTextDecodedInPieces(uint64_t byteLength, TextPieceWriter write, void* context, ReadRecord& record);
    // The state of a new text of n characters in the array.
    void StartNewText(uint32_t n);
    // A file that could not be taken in: the text stays, without a path that a
    // Save would write it over, and the message of `textKey` says why.
    void RefuseLoad(const wchar_t* textKey);
    // Text read in a legacy code is saved beside that file, never over it:
    // `path` takes ".vmx", or is emptied when there is no room for it.
    void NameBesideLegacyFile();
    void ShowFileMessage(const wchar_t* captionKey, const wchar_t* textKey);
    // The Yes/No question of `questionKey` about the file at `path`, which it names.
    int AskAboutFile(const wchar_t* questionKey);
    // Why the save failed, and, when the file was written part way, the
    // copy that holds the whole text.
    void ShowSaveFailure(WriteFailure failure, const wchar_t* keptCopy);
public:

    // Printing (command 506): the whole document on the print dialog's
    // printer and paper, within its page range. Nothing in the editor changes.
    void Print(const PRINTDLGW* pd);

    // Script conversion commands.
    // The selection replaced by its conversion, one undo record; nothing without a selection.
    void ConvertSelectionUeyToUly();
    void ConvertSelectionUlyToUey();
    void ConvertSelectionUeyToUsy();
    void ConvertSelectionUsyToUey();
    void ConvertSelectionUeyToOty();
    void ConvertSelectionOtyToUey();
    void SelectionToUpper();
    void SelectionToLower();
    // The whole text replaced, untitled, history cleared, `modified` kept.
    void ConvertDocumentUeyToUly();
    void ConvertDocumentUlyToUey();
    void ConvertDocumentUeyToUsy();
    void ConvertDocumentUsyToUey();
    void ConvertDocumentUeyToOty();
    void ConvertDocumentOtyToUey();
    // The whole text replaced as one undo record, the path kept.
    void ConvertDocumentUmyToUey();
    void ConvertDocumentUeyToUmy();
    // Results that leave the document alone.
    void ExportUmyAsUly();
    void CopySelectionUmyAsUey();
    // Commands 720-724: the selection, else the whole text into a new instance.
    void ConvertToScript(unsigned command);
    void ConvertToUey(int isSelection, UScript source, const wchar_t* text);
    void ConvertToUly(int isSelection, UScript source, const wchar_t* text);
    void ConvertToUsy(int isSelection, UScript source, const wchar_t* text);
    void ConvertToOty(int isSelection, UScript source, const wchar_t* text);
    void ConvertToUmy(int isSelection, UScript source, const wchar_t* text);
private:
    using ScriptConverter = void (*)(const wchar_t* source, wchar_t* destination);
    void ConvertSelectionWith(ScriptConverter convert);
    void ConvertDocumentWith(ScriptConverter convert, int rightToLeft);
    void ReplaceDocumentKeepingView(const wchar_t* result, int rightToLeft);
    void DeliverConversion(int isSelection, ScriptConverter convert, const wchar_t* text);
    // Grows the array, text kept, until `characters` and a NUL fit; false
    // (nothing changed) when no larger array can be had.
    bool MakeRoomForText(uint64_t characters);
    // The document's array replaced by `text`, which holds the text now.
    void AdoptTextArray(wchar_t* text, uint64_t capacity);
    // The whole text through `convert`; false (nothing changed) when the
    // memory for the result cannot be had.
    bool ConvertWholeText(ScriptConverter convert);
public:

    // Find and replace; the dialog belongs to the spelling library.
    // The first match of `pattern` at or after `start` that `mode` accepts, or null.
    const wchar_t* FindInText(const wchar_t* start, const wchar_t* pattern, int mode) const;
    void FindNext();
    void ReplaceAll();
    void ShowFindDialog();
    void FindAgain();
    FindRequest& Request() { return findRequest; }
    int MatchCount() const { return matchCount; }
private:
    void ShowFindEndMessage();
    // Replaces the accepted match at `index` and every later one without asking;
    // false when a replacement was refused for want of room.
    bool ReplaceRemaining(uint32_t index);
    // The caret and selection on [anchor, end), the view scrolled to the caret.
    void ShowRange(uint32_t anchor, uint32_t end);
public:

    // Spell checking, automatic correction and word lists.
    void OnSpellNotify(WPARAM wParam, LPARAM code);
    int CheckUeyFromCaret(int passType);
    int CheckUlyFromCaret(int passType);
    int CheckUmyFromCaret(int passType);
    void StartSpellCheck();
    void AutoCorrectDocument();
    int AutoCorrectUey();
    int AutoCorrectUly();
    int AutoCorrectUmy();
    void MakeWordList();
    void MakeSpellWordList(bool correctOnly);
    // Corrects a string outside the document into `destination`, which holds
    // `capacity` characters; the result is cut to fit.
    void AutoCorrectString(const wchar_t* source, wchar_t* destination, size_t capacity);
private:
    const SpellScript& CheckScript() const;
    // Loads the library's dictionary; when it has none that can be used,
    // unloads again, says so and returns false.
    bool LoadSpellingDictionary();
    int CheckFromCaret(const SpellScript& script, int passType);
    int AutoCorrectWith(const SpellScript& script);
    // The n characters at `start` replaced by the library's `word` written
    // back in the check's script, one undo record; the new length, or -1 when
    // it does not fit.
    int64_t ReplaceWord(const SpellScript& script, uint32_t start, uint32_t n, const wchar_t* word);
    // The Arabic-script pieces of the text, each followed by a CR, in a
    // buffer with room for SortLines; null when it cannot be had. With
    // `verdict` 0 or 1, only the pieces for which UIsCorrect gives it.
    wchar_t* CollectWords(int verdict);
    void DeliverWordList(wchar_t* list);
public:

    // Paste from other systems, the prompted conversions and line sorting.
    void PasteFromOtherSystem(unsigned command);
    void ConvertQuotedLiterals();
    void ConvertValuesAfterEquals();
    void SortDocumentLines();
    void GoToNextKeywordLine();
private:
    // Selects [start, end) with the caret at its start and shows it.
    void ShowPromptedRange(uint32_t start, uint32_t end);
    // IDYES, IDNO, IDALL or IDCANCEL (also for a box that could not be shown).
    int AskToConvert(int style);
    // The selection through UlyToUey; the index after the result, or `end`
    // when the conversion did not fit.
    uint32_t ConvertPromptedRange(uint32_t end);
    // The values of the line at `lineStart` and of every line after it converted in one pass.
    void ConvertRemainingValues(uint32_t lineStart);
    void FinishPromptedConversion();
public:

    // Read-only views for the shell's command states and for tests.
    const wchar_t* Text() const { return buffer.text; }
    uint32_t Length() const { return length; }
    uint32_t Capacity() const { return buffer.capacity; }
    uint32_t Caret() const { return caret; }
    uint32_t SelectionAnchor() const { return selAnchor; }
    uint32_t SelectionEnd() const { return selEnd; }
    uint32_t CaretLine() const { return caretLine; }
    uint32_t CaretColumn() const { return caretColumn; }
    uint32_t LineCount() const { return lineCount; }
    uint32_t LoadedLineCount() const { return loadedLineCount; }
    uint32_t TopLine() const { return topLine; }
    const wchar_t* TopLinePtr() const { return topLinePtr; }
    HWND Window() const { return window; }
    int PageLines() const { return pageLines; }

private:
    // Whether `extra` more characters fit the array (with its NUL).
    bool HasRoomFor(int64_t extra) const;
    uint32_t SelectionStart() const { return selAnchor < selEnd ? selAnchor : selEnd; }
    uint32_t SelectionEndIndex() const { return selAnchor < selEnd ? selEnd : selAnchor; }
    void RecountCaretLineAndColumn();
    void CollapseSelection() { selAnchor = selEnd = caret; }
    // The start of line `topLine`, computed when the cache is empty.
    wchar_t* EnsureTopLinePtr();
    // The same, but never null: a top line the text does not have becomes line 0.
    wchar_t* ViewTopLineStart();
    void SetTopLine(uint32_t line);
    // After a change of the text at `position`: a cached top line behind it is stale.
    void TextChangedAt(uint32_t position);
    // Every change of the text goes through here (or ends with
    // DropLayoutCaches): `removed` characters at `position` replaced by
    // `inserted` ones, already in the text. Edits in place report through
    // RemoveAt, InsertAt or ReplaceRegion, rewrites in one pass through
    // their TextRewrite.
    void TextEdited(uint32_t position, uint32_t removed, uint32_t inserted);
    // The only way to rewrite the text in one pass (text_rewrite.h).
    class TextRewrite;
    // Removes n characters at index / puts s there, keeping length and lineCount.
    void RemoveAt(uint32_t index, uint32_t n);
    void InsertAt(uint32_t index, const wchar_t* s, uint32_t n);
    BOOL ReplayRecord(const UndoRecord& record, bool forward);
    // Replays the newest record of `from` and moves it onto `to`; a record
    // that cannot be replayed stays where it is.
    BOOL MoveRecord(std::deque<UndoRecord*>& from, std::deque<UndoRecord*>& to, bool undo);
    void InvalidateView();
    BOOL Notify(WPARAM wParam, LPARAM lParam);
    // False, with nothing removed, when its undo record cannot be had.
    bool RemoveOneCharacterAt(uint32_t index);
    bool UndoCopiesMade(wchar_t* removed, wchar_t* inserted, bool inserts) const;
    // The selection, soft breaks left out, onto the clipboard; false when it could not be copied.
    bool CopyPlainSelection();

    // Fields in the order the editor has always laid them out.
    HWND window = nullptr;
    HINSTANCE instance;
    HWND parentWindow;
    wchar_t path[DOCUMENT_PATH_CHARS] = {};
    uint32_t caret = 0;
    uint32_t selAnchor = 0;
    uint32_t selEnd = 0;
    UndoHistory* undoHistory = nullptr;
    int32_t insertMode = 1;
    int32_t caretWidth = 1;
    uint32_t topLine = 0;
    int32_t hScroll = 0;
    CaretStatus caretStatus = {};
    HFONT uyghurFont = nullptr;
    HFONT latinFont = nullptr;
    int32_t lineHeight = 1;
    // How far below a line's top its glyphs may reach: the taller of the two
    // fonts, which can pass the line height or the next line's top.
    int32_t inkHeight = 1;
    int32_t pageLines = 0;
    uint32_t lineCount = 0;
    uint32_t loadedLineCount = 0;
    int32_t pageWidth = 0;
    int32_t widestLine = 0;
    wchar_t* topLinePtr = nullptr;
    uint32_t caretLine = 0;
    uint32_t caretColumn = 0;
    uint32_t drawnCaretLine = 0;
    int32_t margin = 3;
    int32_t modified = 0;
    int32_t mouseSelecting = 0;
    TextBuffer buffer;
    uint32_t length = 0;
    ConfigBlock config = {};
    HBRUSH backBrush = nullptr;
    HBRUSH selBrush = nullptr;
    HCURSOR waitCursor = nullptr;
    HMENU popupMenu = nullptr;
    int32_t saveCodePage = 65001;
    int32_t basicCodeOnly = 1;
    int32_t writeBom = 0;
    // The text starts with a mark that the file began with, read as text in
    // the encoding the user named: a Save writes it back as it was read.
    bool markReadAsText = false;
    CMessageBox messageBox;
    FindRequest findRequest = {};
    int32_t matchCount = 0;
    uint8_t* lineSelFlags = nullptr;
    wchar_t* shapedLine = nullptr;
    UBidiLine bidi;
    int32_t hasUmyText = 0;
    // Set by a pass whose replacement did not fit: the check stops there.
    bool spellRefused = false;
    // Long screen lines shaped, measured and ordered, kept between paints.
    LineLayoutCache layouts;
    // What the text cannot give back of the file it was loaded from, and
    // which file that is: a Save over it, by whatever name, asks first.
    ReadShortfall readShortfall = READ_WHOLE;
    FileIdentity shortFile;
    // The file the text was read from or last saved to: after a detected
    // legacy load `path` names the file a Save writes beside it, and a
    // reload reads this one. Empty for a new document.
    wchar_t loadedPath[DOCUMENT_PATH_CHARS] = {};
    // That file as it was when it was read or saved: a Save over it once
    // another program has written it asks first.
    FileIdentity diskFile;
    // The path as the user last named it, or as it was last saved to: a
    // Save to any other name (the one beside a legacy file) asks before it
    // writes over a file already there.
    wchar_t namedPath[DOCUMENT_PATH_CHARS] = {};
    int32_t wantsAnotherName = 0;
};
