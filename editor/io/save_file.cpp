// Writing the document: UTF-8 or UTF-16LE, CR LF line ends, soft breaks left
// out, base letters or presentation forms. The file on disk is written only
// once the whole text is safe in a copy of its own (safe_file_writer.h).
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <new>

#include "editor/io/byte_order_marks.h"
#include "editor/io/file_identity.h"
#include "editor/io/legacy_save_name.h"
#include "editor/io/safe_file_writer.h"
#include "editor/io/shaped_copy.h"
#include "editor/io/text_encoders.h"
#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"
#include "textcore/ui_text_table.h"
#include "textcore/utf8.h"

namespace {

// The encoders fill the writer's buffer a block at a time: a call per byte
// would cost more than the disk.
constexpr size_t BLOCK_BYTES = CSafeFileWriter::BUFFER_SIZE / 2;

bool WriteUtf8(CSafeFileWriter& writer, const wchar_t* text, uint32_t n)
{
    // As many units as the block holds at their longest: no bound to check per unit.
    constexpr uint32_t units = static_cast<uint32_t>((BLOCK_BYTES - ENCODER_SLACK) / UTF8_UNIT_BYTES);
    uint32_t i = 0;
    while (i < n) {
        unsigned char* const out = writer.Reserve(BLOCK_BYTES);
        if (!out) return false;
        writer.Written(EncodeUtf8Units(text, i, n - i < units ? n : i + units, n, out));
    }
    return true;
}

bool WriteUtf16(CSafeFileWriter& writer, const wchar_t* text, uint32_t n)
{
    constexpr uint32_t units = static_cast<uint32_t>((BLOCK_BYTES - ENCODER_SLACK) / UTF16_UNIT_BYTES);
    uint32_t i = 0;
    while (i < n) {
        unsigned char* const out = writer.Reserve(BLOCK_BYTES);
        if (!out) return false;
        writer.Written(EncodeUtf16Units(text, i, n - i < units ? n : i + units, out));
    }
    return true;
}

// `text` with `line` below it, in a new[] buffer; null without the memory.
wchar_t* WithLineBelow(const wchar_t* text, const wchar_t* line)
{
    const size_t textLength = wcslen(text);
    wchar_t* joined = new (std::nothrow) wchar_t[textLength + 2 + wcslen(line) + 1];
    if (!joined) return nullptr;
    wcscpy(joined, text);
    wcscpy(joined + textLength, L"\r\n");
    wcscpy(joined + textLength + 2, line);
    return joined;
}

// Whether two paths name one place, whatever their spelling or letter case.
bool IsSameName(const wchar_t* a, const wchar_t* b)
{
    wchar_t fullA[MAX_PATH], fullB[MAX_PATH];
    const DWORD n = GetFullPathNameW(a, MAX_PATH, fullA, nullptr), m = GetFullPathNameW(b, MAX_PATH, fullB, nullptr);
    if (n == 0 || n >= MAX_PATH || m == 0 || m >= MAX_PATH) return lstrcmpiW(a, b) == 0;
    return lstrcmpiW(fullA, fullB) == 0;
}

// The UI text key of the reason the system gave, or null when it gave none
// a user could act on.
const wchar_t* ReasonKey(WriteFailure failure)
{
    switch (failure) {
    case WriteFailure::ACCESS_DENIED: return L"MSG_RUXSET_YOQ";
    case WriteFailure::DISK_FULL: return L"MSG_DISKA_TOLDI";
    case WriteFailure::IN_USE: return L"MSG_ISHLITILIWATIDU";
    default: return nullptr;
    }
}

}  // namespace

int CUTextWindow::AskAboutFile(const wchar_t* questionKey)
{
    const wchar_t* question = GetUiText(questionKey);
    wchar_t* text = WithLineBelow(path, question);
    const int answer =
        messageBox.Show(instance, window, GetUiText(L"MSG_CAPTION"), text ? text : question, MSGBOX_YESNO);
    delete[] text;
    return answer;
}

void CUTextWindow::ShowSaveFailure(WriteFailure failure, const wchar_t* keptCopy)
{
    if (failure == WriteFailure::READ_ONLY) {
        ShowFileMessage(L"MSG_CAPTION", L"MSG_OQUSHQILA");
        return;
    }
    // What became of the file, the copy that holds the text when the file
    // was written part way, why, and what comes next.
    const wchar_t* lines[4] = {};
    int n = 0;
    lines[n++] = GetUiText(keptCopy ? L"MSG_CHALA_YEZILDI" : L"MSG_SAQLIYALMIDI");
    if (keptCopy) lines[n++] = keptCopy;
    if (const wchar_t* reason = ReasonKey(failure)) lines[n++] = GetUiText(reason);
    lines[n++] = GetUiText(L"MSG_BASHQA_NAMDA_SAQLANG");
    size_t characters = 1;
    for (int i = 0; i < n; ++i) characters += wcslen(lines[i]) + 2;
    wchar_t* text = new (std::nothrow) wchar_t[characters];
    if (text) {
        text[0] = 0;
        for (int i = 0; i < n; ++i) {
            if (i) wcscat(text, L"\r\n");
            wcscat(text, lines[i]);
        }
    }
    messageBox.Show(instance, window, GetUiText(L"MSG_CAPTION"), text ? text : lines[0], MSGBOX_OK);
    delete[] text;
}

int CUTextWindow::SaveFile()
{
    wantsAnotherName = 0;
    if (!path[0]) return -1;
    const FileIdentity target = IdentityOfPath(path);
    // A name the program made beside a legacy file, not one the user chose:
    // a file already there is another one, perhaps an earlier conversion.
    if (target.known && lstrcmpiW(path, namedPath) != 0) {
        if (AskAboutFile(L"MSG_ALLIQACHAN_BAR") != IDYES) {
            wantsAnotherName = 1;
            return -1;
        }
    }
    // Another program wrote the file since it was read or saved here, or put
    // another file in its place: writing over it wipes that out. Asked by
    // name, since a file removed meanwhile may hand its index to another.
    if (target.known && diskFile.known && loadedPath[0] && IsSameName(path, loadedPath) &&
        (!IsSameFile(target, diskFile) || IsWrittenSince(diskFile, target))) {
        if (AskAboutFile(L"MSG_OZGERTILGEN") != IDYES) return -1;
    }
    // The file holds what the text cannot give back: written over, by
    // whatever name, that is lost.
    const bool overShortFile = readShortfall != READ_WHOLE && IsSameFile(target, shortFile);
    if (overShortFile && messageBox.Show(instance, window, GetUiText(L"MSG_CAPTION"),
                                         GetUiText(L"MSG_QISQARTIP_SAQLASH"), MSGBOX_YESNO) != IDYES)
        return -1;
    const bool utf8 = saveCodePage == 65001;
    const wchar_t* source = buffer.text;
    uint32_t n = length;
    wchar_t* shaped = nullptr;
    if (!basicCodeOnly) {
        shaped = ShapedCopy(buffer.text, length, &n);
        source = shaped;
    }
    bool saved = false;
    WriteFailure failure = WriteFailure::OTHER;
    wchar_t keptCopy[MAX_PATH] = {};
    FileIdentity written;
    if (source) {
        const ByteOrderMark& mark = utf8 ? UTF8_MARK : UTF16LE_MARK;
        CSafeFileWriter writer(path);
        // A text that starts like a mark is written after a real one, so that
        // it reopens as it is; unless that start is the file's own mark, read
        // as text in the encoding the user named, which goes back as it came.
        const bool withMark = writeBom || (!markReadAsText && StartsLikeAMark(source, n, utf8));
        const bool marked = !withMark || writer.Write(mark.bytes, mark.length);
        saved = marked && (utf8 ? WriteUtf8(writer, source, n) : WriteUtf16(writer, source, n)) && writer.Commit();
        failure = writer.Failure();
        written = writer.WrittenFile();
        if (writer.KeptCopy()) wcscpy(keptCopy, writer.KeptCopy());
    }
    delete[] shaped;
    if (!saved) {
        // A file written part way is this program's doing: the next Save
        // writes it without asking whether another program did.
        if (keptCopy[0] && loadedPath[0] && IsSameName(path, loadedPath)) diskFile = written;
        ShowSaveFailure(failure, keptCopy[0] ? keptCopy : nullptr);
        wantsAnotherName = 1;
        return -1;
    }
    modified = 0;
    if (overShortFile) readShortfall = READ_WHOLE;  // the file now holds the text, no more
    if (!IsLegacySaveName(path, loadedPath)) wcscpy(loadedPath, path);  // a reload reads what was saved, or converted
    wcscpy(namedPath, path);
    diskFile = written;
    return 0;
}

int CUTextWindow::SaveFileAs(const wchar_t* newPath, int codePage, int basicCode, int bom)
{
    wchar_t previousPath[DOCUMENT_PATH_CHARS], previousNamed[DOCUMENT_PATH_CHARS];
    wcscpy(previousPath, path);
    wcscpy(previousNamed, namedPath);
    const int32_t previousCodePage = saveCodePage, previousBasic = basicCodeOnly, previousBom = writeBom;
    wantsAnotherName = 1;
    if (!SetPath(newPath)) return -1;
    SetSaveEncoding(codePage);
    basicCodeOnly = basicCode;
    writeBom = bom;
    if (SaveFile() == 0) return 0;
    wcscpy(path, previousPath);
    wcscpy(namedPath, previousNamed);
    saveCodePage = previousCodePage;
    basicCodeOnly = previousBasic;
    writeBom = previousBom;
    return -1;
}
