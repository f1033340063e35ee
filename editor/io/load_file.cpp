// Reading a document file: the encoding from its mark, a UTF-8 check or the
// legacy detector unless the caller names one; then the decoded text into
// the buffer. Nothing of the current document changes until the new text is
// safely in.
#include <windows.h>

#include <io.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <new>

#include "editor/io/legacy_decoding.h"
#include "editor/model/text_window.h"
#include "textcore/legacy_codes.h"
#include "textcore/legacy_detection.h"
#include "textcore/ui_text_table.h"
#include "textcore/utf8.h"

namespace {

// The UTF-8 check looks at this many bytes at most, so that detection costs
// little on large files.
constexpr uint64_t UTF8_CHECK_LIMIT = 0xFFFFF;

// The code-page conversion takes an int count, and the buffer rule adds its
// reserve to the byte count within 32 bits: larger files are refused.
constexpr uint64_t FILE_LENGTH_LIMIT = INT_MAX;

// MultiByteToWideChar has no 51932; 20932 reads the same EUC-JP text.
constexpr UINT EUC_JP = 51932;
constexpr UINT EUC_JP_AS_CONVERTED = 20932;

class FileBytes {
public:
    FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes() { delete[] data; }

    enum Result { READ, NOT_OPENED, TOO_LARGE, NO_MEMORY, READ_FAILED };

    Result Read(const wchar_t* path)
    {
        FILE* file = path[0] ? _wfopen(path, L"rb") : nullptr;
        if (!file) return NOT_OPENED;
        const Result result = ReadOpen(file);
        fclose(file);
        return result;
    }

    const unsigned char* Data() const { return data; }
    uint64_t Length() const { return length; }

private:
    Result ReadOpen(FILE* file)
    {
        const long long size = _filelengthi64(_fileno(file));
        if (size < 0) return READ_FAILED;
        if (static_cast<uint64_t>(size) > FILE_LENGTH_LIMIT) return TOO_LARGE;
        const size_t n = static_cast<size_t>(size);
        // Two zero bytes after the data end every code and code unit.
        data = new (std::nothrow) unsigned char[n + 2];
        if (!data) return NO_MEMORY;
        size_t got = 0;
        while (got < n) {
            const size_t step = fread(data + got, 1, n - got, file);
            if (step == 0) break;
            got += step;
        }
        if (ferror(file)) return READ_FAILED;
        // A file that shrank while it was read is taken as far as it went.
        data[got] = data[got + 1] = 0;
        length = got;
        return READ;
    }

    unsigned char* data = nullptr;
    uint64_t length = 0;
};

// A lone last byte of an odd-length file is no code unit and is dropped.
// The text ends at the first zero unit. Returns the units written.
size_t DecodeUtf16Into(const unsigned char* bytes, size_t length, bool bigEndian, wchar_t* out)
{
    const size_t units = length / 2;
    const int high = bigEndian ? 0 : 1;
    size_t count = 0;
    for (; count < units; ++count) {
        const wchar_t unit = static_cast<wchar_t>(bytes[2 * count + high] << 8 | bytes[2 * count + 1 - high]);
        if (unit == 0) break;
        out[count] = unit;
    }
    return count;
}

wchar_t* DecodeUtf16(const unsigned char* bytes, size_t length, bool bigEndian)
{
    wchar_t* text = new (std::nothrow) wchar_t[length / 2 + 1];
    if (!text) return nullptr;
    text[DecodeUtf16Into(bytes, length, bigEndian, text)] = 0;
    return text;
}

// Null when the system cannot convert the bytes (an unknown code page, no memory).
// No code page gives more UTF-16 units than it has bytes, so one pass into an
// array of that size does; the count is asked for only should one ever do.
wchar_t* DecodeCodePage(UINT codePage, const unsigned char* bytes, size_t length)
{
    const char* source = reinterpret_cast<const char*>(bytes);
    const int sourceLength = static_cast<int>(length);
    int room = sourceLength;
    wchar_t* text = new (std::nothrow) wchar_t[static_cast<size_t>(room) + 1];
    if (!text) return nullptr;
    int count = length ? MultiByteToWideChar(codePage, 0, source, sourceLength, text, room) : 0;
    if (length && count == 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        delete[] text;
        room = MultiByteToWideChar(codePage, 0, source, sourceLength, nullptr, 0);
        text = room > 0 ? new (std::nothrow) wchar_t[static_cast<size_t>(room) + 1] : nullptr;
        if (!text) return nullptr;
        count = MultiByteToWideChar(codePage, 0, source, sourceLength, text, room);
    }
    if (length && count <= 0) {
        delete[] text;
        return nullptr;
    }
    text[count] = 0;
    return text;
}

UINT SystemCodePage(int encoding)
{
    if (encoding == 0) return CP_ACP;
    return encoding == static_cast<int>(EUC_JP) ? EUC_JP_AS_CONVERTED : static_cast<UINT>(encoding);
}

// The bytes of a file to decode straight into the text array.
struct EncodedText {
    int encoding;
    const unsigned char* bytes;
    size_t length;
};

// Room for the decoded text: no encoding gives more units than it has bytes.
size_t DecodedRoom(const EncodedText& source)
{
    if (source.encoding == 1200 || source.encoding == 1201) return source.length / 2;
    return source.length;
}

// UTF-8 that is not well-formed is left to the system's conversion, whose
// replacement characters need other room: the whole-copy way then reads it.
size_t DecodeInto(const void* context, wchar_t* out, size_t room)
{
    const EncodedText& source = *static_cast<const EncodedText*>(context);
    if (source.encoding == 65001) return DecodeUtf8(source.bytes, source.length, out, room);
    if (source.encoding == 1200 || source.encoding == 1201)
        return DecodeUtf16Into(source.bytes, source.length, source.encoding == 1201, out);
    if (source.length == 0) return 0;
    const int count = MultiByteToWideChar(SystemCodePage(source.encoding), 0, reinterpret_cast<const char*>(source.bytes),
                                          static_cast<int>(source.length), out, static_cast<int>(room));
    return count > 0 ? static_cast<size_t>(count) : UTF8_NOT_DECODED;
}

wchar_t* Decode(int encoding, const unsigned char* bytes, size_t length)
{
    if (const LegacyDecoder decoder = LegacyDecoderFor(encoding)) return decoder(bytes, length);
    if (encoding == 1200) return DecodeUtf16(bytes, length, false);
    if (encoding == 1201) return DecodeUtf16(bytes, length, true);
    return DecodeCodePage(SystemCodePage(encoding), bytes, length);
}

bool StartsWith(const unsigned char* bytes, uint64_t length, const unsigned char* mark, size_t markLength)
{
    if (length < markLength) return false;
    for (size_t i = 0; i < markLength; ++i)
        if (bytes[i] != mark[i]) return false;
    return true;
}

// What detection found: the encoding to read, the mark to skip at the start
// and the bytes of a cut-off last character to leave out at the end.
struct Detected {
    int encoding;
    size_t markLength;
    size_t cutLength;
};

// The bytes of the sequence that the end of the data cuts off.
size_t CutSequenceLength(const unsigned char* bytes, uint64_t length)
{
    size_t cut = 0;
    while (cut < 3 && cut < length && (bytes[length - 1 - cut] & 0xC0) == 0x80) ++cut;
    return cut < length && bytes[length - 1 - cut] >= 0xC0 ? cut + 1 : 0;
}

Detected DetectEncoding(const unsigned char* bytes, uint64_t length)
{
    static const unsigned char UTF16LE_MARK[] = {0xFF, 0xFE};
    static const unsigned char UTF16BE_MARK[] = {0xFE, 0xFF};
    static const unsigned char UTF8_MARK[] = {0xEF, 0xBB, 0xBF};
    if (StartsWith(bytes, length, UTF16LE_MARK, 2)) return {1200, 2, 0};
    if (StartsWith(bytes, length, UTF16BE_MARK, 2)) return {1201, 2, 0};
    if (StartsWith(bytes, length, UTF8_MARK, 3)) return {65001, 3, 0};
    const bool checkIsCut = length > UTF8_CHECK_LIMIT;
    const unsigned checked = static_cast<unsigned>(checkIsCut ? UTF8_CHECK_LIMIT : length);
    if (CheckUtf8(bytes, checked, checkIsCut) != 0) return {65001, 0, 0};
    // A whole file whose only flaw is a last character cut off (a copy that
    // stopped short) is still UTF-8: it loads without that character.
    if (!checkIsCut && CheckUtf8(bytes, checked, true) != 0) return {65001, 0, CutSequenceLength(bytes, length)};
    if (const int legacy = DetectLegacyEncoding(bytes, static_cast<unsigned>(length))) return {legacy, 0, 0};
    return {0, 0, 0};
}

bool IsUtf16(int encoding) { return encoding == 1200 || encoding == 1201; }

}  // namespace

void CUTextWindow::LoadFile(int encoding)
{
    FileBytes file;
    switch (file.Read(path)) {
    case FileBytes::NOT_OPENED:
        NewDocument();
        saveCodePage = 65001;
        basicCodeOnly = 1;
        writeBom = 0;
        return;
    case FileBytes::TOO_LARGE: RefuseLoad(L"MSG_BEK_CHONG"); return;
    case FileBytes::NO_MEMORY: RefuseLoad(L"MSG_MEM"); return;
    case FileBytes::READ_FAILED: RefuseLoad(L"MSG_OQUYALMIDI"); return;
    case FileBytes::READ:
        break;
    }

    const unsigned char* bytes = file.Data();
    const uint64_t n = file.Length();
    const bool detecting = encoding == 0;
    const Detected detected = detecting ? DetectEncoding(bytes, n) : Detected{encoding, 0, 0};
    const bool legacy = LegacyDecoderFor(detected.encoding) != nullptr;

    const EncodedText source = {detected.encoding, bytes + detected.markLength,
                                static_cast<size_t>(n - detected.markLength - detected.cutLength)};
    // Straight into the array where that can be done; otherwise through a decoded copy.
    bool taken = !legacy && SetTextDecodedInPlace(n, DecodedRoom(source), DecodeInto, &source);
    DWORD decodeError = ERROR_SUCCESS;
    if (!taken) {
        // The system's converter leaves an error code of its own; a failed
        // allocation leaves none.
        SetLastError(ERROR_SUCCESS);
        wchar_t* decoded = Decode(source.encoding, source.bytes, source.length);
        decodeError = decoded ? ERROR_SUCCESS : GetLastError();
        taken = decoded && SetTextForLoad(decoded, n);
        delete[] decoded;
    }
    if (!taken) {
        const bool unreadable = decodeError != ERROR_SUCCESS && decodeError != ERROR_NOT_ENOUGH_MEMORY &&
                                decodeError != ERROR_OUTOFMEMORY;
        RefuseLoad(unreadable ? L"MSG_KODI_YESHILMIDI" : L"MSG_MEM");
        return;
    }

    modified = 0;
    basicCodeOnly = 1;
    writeBom = detected.markLength ? 1 : 0;
    saveCodePage = IsUtf16(detected.encoding) ? 1200 : 65001;
    if (legacy && !detecting) return;  // the user named the code: the notice is for what was found
    if (legacy) {
        // The converted text is saved beside the legacy file, never over it.
        const size_t pathLength = wcslen(path);
        if (pathLength + 4 < DOCUMENT_PATH_CHARS)
            wcscpy(path + pathLength, L".vmx");
        else
            path[0] = 0;
    }
    const int32_t posted = IsUtf16(detected.encoding) ? 1200 : detected.encoding;
    Notify(static_cast<WPARAM>(static_cast<uint32_t>(posted)), 0);
}

void CUTextWindow::RefuseLoad(const wchar_t* textKey)
{
    path[0] = 0;
    ShowFileMessage(L"MSG_UCHUR_CAPTION", textKey);
}

void CUTextWindow::ShowFileMessage(const wchar_t* captionKey, const wchar_t* textKey)
{
    messageBox.Show(instance, window, GetUiText(captionKey), GetUiText(textKey), MSGBOX_OK);
}
