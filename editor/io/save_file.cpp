// Writing the document: UTF-8 or UTF-16LE, CR LF line ends, soft breaks left
// out, base letters or presentation forms. The file on disk is written only
// once the whole text is safe in a temporary file beside it.
#include <cstdint>
#include <cwchar>
#include <new>

#include "editor/io/byte_order_marks.h"
#include "editor/io/file_identity.h"
#include "editor/io/legacy_save_name.h"
#include "editor/io/safe_file_writer.h"
#include "editor/io/shaped_copy.h"
#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"
#include "textcore/ui_text_table.h"
#include "textcore/utf8.h"

namespace {

// The next code unit that is written after index i (soft breaks are not), 0 at the end.
wchar_t NextWritten(const wchar_t* text, uint32_t i, uint32_t n)
{
    for (++i; i < n; ++i)
        if (text[i] != SOFT_BREAK) return text[i];
    return 0;
}

bool WriteUtf8(CSafeFileWriter& writer, const wchar_t* text, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i) {
        const wchar_t c = text[i];
        if (c < 0x80) {
            if (!writer.WriteByte(static_cast<unsigned char>(c))) return false;
            if (c == CR && !writer.WriteByte(0x0A)) return false;
            continue;
        }
        if (c == SOFT_BREAK) continue;
        unsigned char bytes[UTF8_CHAR_MAX];
        const int count = EncodeUtf8Char(bytes, c, NextWritten(text, i, n));
        if (!writer.Write(bytes, static_cast<size_t>(count))) return false;
        // A surrogate pair went out as one sequence: skip to its second half.
        if (count == 4)
            while (text[++i] == SOFT_BREAK) {
            }
    }
    return true;
}

bool WriteUtf16(CSafeFileWriter& writer, const wchar_t* text, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i) {
        const wchar_t c = text[i];
        if (c == SOFT_BREAK) continue;
        if (!writer.WriteByte(static_cast<unsigned char>(c & 0xFF)) || !writer.WriteByte(static_cast<unsigned char>(c >> 8)))
            return false;
        if (c == CR && (!writer.WriteByte(0x0A) || !writer.WriteByte(0))) return false;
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

}  // namespace

int CUTextWindow::SaveFile()
{
    if (!path[0]) return -1;
    // The file holds what the text cannot give back: written over, by
    // whatever name, that is lost.
    const bool overShortFile = readShortfall != READ_WHOLE && IsSameFile(IdentityOfPath(path), shortFile);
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
    const wchar_t* failureKey = L"MSG_SAQLIYALMIDI";
    wchar_t keptCopy[MAX_PATH] = {};
    if (source) {
        const ByteOrderMark& mark = utf8 ? UTF8_MARK : UTF16LE_MARK;
        CSafeFileWriter writer(path);
        // A text that starts like a mark is written after a real one, so that
        // it reopens as it is; unless that start is the file's own mark, read
        // as text in the encoding the user named, which goes back as it came.
        const bool withMark = writeBom || (!markReadAsText && StartsLikeAMark(source, n, utf8));
        const bool marked = !withMark || writer.Write(mark.bytes, mark.length);
        saved = marked && (utf8 ? WriteUtf8(writer, source, n) : WriteUtf16(writer, source, n)) && writer.Commit();
        if (writer.TargetIsReadOnly()) failureKey = L"MSG_OQUSHQILA";
        if (writer.KeptCopy()) {
            failureKey = L"MSG_CHALA_YEZILDI";
            wcscpy(keptCopy, writer.KeptCopy());
        }
    }
    delete[] shaped;
    if (!saved) {
        if (keptCopy[0]) {
            const wchar_t* text = GetUiText(failureKey);
            wchar_t* message = WithLineBelow(text, keptCopy);
            messageBox.Show(instance, window, GetUiText(L"MSG_CAPTION"), message ? message : text, MSGBOX_OK);
            delete[] message;
        } else {
            ShowFileMessage(L"MSG_CAPTION", failureKey);
        }
        return -1;
    }
    modified = 0;
    if (overShortFile) readShortfall = READ_WHOLE;  // the file now holds the text, no more
    if (!IsLegacySaveName(path, loadedPath)) wcscpy(loadedPath, path);  // a reload reads what was saved, or converted
    return 0;
}
