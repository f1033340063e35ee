// Reading a document file: the encoding from its mark, a UTF-8 check or the
// legacy detector unless the caller names one; then the decoded text into
// the buffer, a piece at a time for UTF-8 and UTF-16. Nothing of the current
// document changes until the new text is safely in.
#include <windows.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

#include "editor/io/legacy_decoding.h"
#include "editor/model/stored_pieces.h"
#include "editor/model/stored_text.h"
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

// Bytes read at a time: a UTF-16 piece of text. Small enough that the heap
// hands the same warm block to every load, where a larger one would come as
// new pages, each costing more to touch than its reading.
constexpr size_t READ_BYTES = 2 * TEXT_PIECE_UNITS;

// The whole file in one array, for the decoders that need it so.
struct FileBytes {
    FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes() { delete[] data; }

    unsigned char* data = nullptr;
    uint64_t length = 0;
};

// The open document file, read from one offset to another through a buffer
// of READ_BYTES.
class DocumentFile {
public:
    DocumentFile() = default;
    DocumentFile(const DocumentFile&) = delete;
    DocumentFile& operator=(const DocumentFile&) = delete;
    ~DocumentFile()
    {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
        delete[] buffer;
    }

    enum Result { READ, NOT_OPENED, TOO_LARGE, NO_MEMORY, READ_FAILED };

    Result Open(const wchar_t* path)
    {
        if (!path[0]) return NOT_OPENED;
        handle = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return NOT_OPENED;
        LARGE_INTEGER size;
        if (!GetFileSizeEx(handle, &size) || size.QuadPart < 0) return READ_FAILED;
        if (static_cast<uint64_t>(size.QuadPart) > FILE_LENGTH_LIMIT) return TOO_LARGE;
        length = static_cast<uint64_t>(size.QuadPart);
        buffer = new (std::nothrow) unsigned char[READ_BYTES];
        return buffer ? READ : NO_MEMORY;
    }

    uint64_t Length() const { return length; }

    // The whole file into one array, with two zero bytes after the data that
    // end every code and code unit.
    Result ReadWhole(FileBytes& whole)
    {
        if (!Seek(0)) return READ_FAILED;
        const size_t n = static_cast<size_t>(length);
        whole.data = new (std::nothrow) unsigned char[n + 2];
        if (!whole.data) return NO_MEMORY;
        size_t got = 0;
        if (!ReadFully(whole.data, n, &got)) return READ_FAILED;
        // A file that shrank while it was read is taken as far as it went.
        whole.data[got] = whole.data[got + 1] = 0;
        whole.length = got;
        return READ;
    }

    // Reads the bytes from offset `from` up to `to` from now on.
    bool StartPieces(uint64_t from, uint64_t to)
    {
        have = next = 0;
        readTo = from;
        end = to > from ? to : from;
        return Seek(from) || Fail();
    }

    // At least `want` bytes (no more than READ_BYTES) from the reading
    // position on, or all that are left; false when the file cannot be read.
    bool Fill(size_t want)
    {
        const size_t left = have - next;
        if (left >= want || readTo >= end) return true;
        std::memmove(buffer, buffer + next, left);
        have = left;
        next = 0;
        const uint64_t toRead = end - readTo;
        const size_t step = toRead < READ_BYTES - have ? static_cast<size_t>(toRead) : READ_BYTES - have;
        size_t got = 0;
        if (!ReadFully(buffer + have, step, &got)) return Fail();
        if (got < step) end = readTo + got;  // the file shrank: taken as far as it went
        have += got;
        readTo += got;
        return true;
    }

    const unsigned char* Bytes() const { return buffer + next; }
    size_t Available() const { return have - next; }
    // Whether the bytes available are all that are left.
    bool AtEnd() const { return readTo >= end; }
    void Consume(size_t n) { next += n; }
    bool ReadFailed() const { return readFailed; }

private:
    bool Seek(uint64_t offset)
    {
        LARGE_INTEGER position;
        position.QuadPart = static_cast<LONGLONG>(offset);
        return SetFilePointerEx(handle, position, nullptr, FILE_BEGIN) != 0;
    }

    bool Fail()
    {
        readFailed = true;
        return false;
    }

    // False when reading fails; `got` short of `n` only at the end of the file.
    bool ReadFully(unsigned char* out, size_t n, size_t* got)
    {
        *got = 0;
        while (*got < n) {
            const size_t left = n - *got;
            const DWORD step = left < 0x40000000 ? static_cast<DWORD>(left) : 0x40000000;
            DWORD read = 0;
            if (!ReadFile(handle, out + *got, step, &read, nullptr)) return false;
            if (read == 0) break;
            *got += read;
        }
        return true;
    }

    HANDLE handle = INVALID_HANDLE_VALUE;
    uint64_t length = 0;
    unsigned char* buffer = nullptr;
    size_t have = 0;      // bytes in the buffer
    size_t next = 0;      // the reading position in the buffer
    uint64_t readTo = 0;  // the file offset after the buffer's bytes
    uint64_t end = 0;     // the file offset where reading stops
    bool readFailed = false;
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
    if (const LegacyDecoder decoder = LegacyDecoderFor(source.encoding)) return decoder(source.bytes, source.length, out);
    if (source.encoding == 1200 || source.encoding == 1201)
        return DecodeUtf16Into(source.bytes, source.length, source.encoding == 1201, out);
    if (source.length == 0) return 0;
    const int count = MultiByteToWideChar(SystemCodePage(source.encoding), 0, reinterpret_cast<const char*>(source.bytes),
                                          static_cast<int>(source.length), out, static_cast<int>(room));
    return count > 0 ? static_cast<size_t>(count) : UTF8_NOT_DECODED;
}

wchar_t* DecodeLegacy(LegacyDecoder decoder, const unsigned char* bytes, size_t length)
{
    wchar_t* text = new (std::nothrow) wchar_t[length + 1];
    if (text) text[decoder(bytes, length, text)] = 0;
    return text;
}

wchar_t* Decode(int encoding, const unsigned char* bytes, size_t length)
{
    if (const LegacyDecoder decoder = LegacyDecoderFor(encoding)) return DecodeLegacy(decoder, bytes, length);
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

// The encoding as far as the first bytes tell it; UNDETECTED when only the
// legacy detector over the whole file can tell.
constexpr int UNDETECTED = INT_MIN;

// The check of the first bytes, a buffer at a time, each ending where a
// sequence ends, so that it judges them as one.
struct Utf8Check {
    int result;      // as CheckUtf8 returns it
    size_t cutLength;  // the cut-off last character of a whole file that is otherwise UTF-8
};

Utf8Check CheckUtf8InPieces(DocumentFile& file, uint64_t length)
{
    const bool checkIsCut = length > UTF8_CHECK_LIMIT;
    Utf8Check check = {1, 0};
    do {
        if (!file.Fill(READ_BYTES)) return {0, 0};
        const unsigned char* bytes = file.Bytes();
        const size_t available = file.Available();
        const bool last = file.AtEnd();
        const size_t take = last ? available : available - CutSequenceLength(bytes, available);
        int piece = CheckUtf8(bytes, static_cast<unsigned>(take), last && checkIsCut);
        // A whole file whose only flaw is a last character cut off (a copy
        // that stopped short) is still UTF-8: it loads without that character.
        if (piece == 0 && last && !checkIsCut && CheckUtf8(bytes, static_cast<unsigned>(take), true) != 0) {
            piece = 2;
            check.cutLength = CutSequenceLength(bytes, take);
        }
        if (piece == 0) return {0, 0};
        if (piece == 2) check.result = 2;
        file.Consume(take);
    } while (!file.AtEnd() || file.Available() != 0);
    return check;
}

// UTF-16 without a mark shows in its zero bytes: ASCII characters, spaces and
// line ends have a zero high byte, at the odd offsets in UTF-16LE and at the
// even ones in UTF-16BE, and no other encoding's text has zero bytes. So a
// file of whole code units is UTF-16 when the zeros among its first `checked`
// bytes stand mostly on one side and are too many to be a stray one: at least
// one byte in 64 (Uyghur text has a space every eight units or so). The zeros
// that only close the file (a legacy file's own terminator) do not count.
// Returns 1200, 1201 or 0.
int DetectUtf16ByZeroBytes(DocumentFile& file, uint64_t checked)
{
    if (file.Length() % 2 != 0 || !file.StartPieces(0, checked)) return 0;
    uint64_t zeros[2] = {0, 0};     // by the parity of their offsets
    uint64_t trailing[2] = {0, 0};  // the zeros since the last other byte
    uint64_t textBytes = 0;         // the bytes up to the last that is not a zero
    for (uint64_t offset = 0; file.Fill(READ_BYTES) && file.Available() != 0;) {
        const unsigned char* const bytes = file.Bytes();
        const size_t n = file.Available();
        // From zero to zero: most files have none, and are looked at once.
        for (size_t i = 0; i < n;) {
            const void* found = std::memchr(bytes + i, 0, n - i);
            const size_t zero = found ? static_cast<size_t>(static_cast<const unsigned char*>(found) - bytes) : n;
            if (zero > i) {
                zeros[0] += trailing[0];
                zeros[1] += trailing[1];
                trailing[0] = trailing[1] = 0;
                textBytes = offset + zero;
            }
            if (zero < n) ++trailing[(offset + zero) & 1];
            i = zero + 1;
        }
        offset += n;
        file.Consume(n);
    }
    const bool littleEndian = zeros[1] > zeros[0];
    const uint64_t most = littleEndian ? zeros[1] : zeros[0], fewer = littleEndian ? zeros[0] : zeros[1];
    if (most == fewer || 64 * most < textBytes) return 0;  // no zeros, or as many on each side
    return littleEndian ? 1200 : 1201;
}

Detected DetectEncoding(DocumentFile& file)
{
    static const unsigned char UTF16LE_MARK[] = {0xFF, 0xFE};
    static const unsigned char UTF16BE_MARK[] = {0xFE, 0xFF};
    static const unsigned char UTF8_MARK[] = {0xEF, 0xBB, 0xBF};
    const uint64_t length = file.Length();
    const uint64_t checked = length < UTF8_CHECK_LIMIT ? length : UTF8_CHECK_LIMIT;
    if (!file.StartPieces(0, checked) || !file.Fill(3)) return {};
    if (StartsWith(file.Bytes(), file.Available(), UTF16LE_MARK, 2)) return {1200, 2, 0};
    if (StartsWith(file.Bytes(), file.Available(), UTF16BE_MARK, 2)) return {1201, 2, 0};
    if (StartsWith(file.Bytes(), file.Available(), UTF8_MARK, 3)) return {65001, 3, 0};
    // UTF-16 by its zero bytes comes before UTF-8; but bytes with a zero are
    // never UTF-8, so it needs asking only when the check has failed.
    const Utf8Check check = CheckUtf8InPieces(file, length);
    if (check.result != 0) return {65001, 0, check.cutLength};
    if (const int utf16 = DetectUtf16ByZeroBytes(file, checked)) return {utf16, 0, 0};
    return {UNDETECTED, 0, 0};
}

bool IsUtf16(int encoding) { return encoding == 1200 || encoding == 1201; }

// Whether the text of `bytes`, read as `encoding` reads them, ends at a zero
// that has more of the file after it: a byte other than zero past it. Zeros
// that only close the file (a legacy file's own terminator) cut nothing.
bool ZeroCutsText(const unsigned char* bytes, size_t length, int encoding)
{
    size_t i = 0;
    size_t unit = 1;
    if (IsUtf16(encoding)) {
        unit = 2;
        while (i + 1 < length && (bytes[i] | bytes[i + 1]) != 0) i += 2;
    } else if (LegacyDecoderFor(encoding)) {
        while (i < length && bytes[i] != 0) i += bytes[i] >= LEGACY_LEAD_MIN ? 2 : 1;
    } else {
        while (i < length && bytes[i] != 0) ++i;
    }
    for (i += unit; i < length; ++i)
        if (bytes[i] != 0) return true;
    return false;
}

// Hands the pieces of the file from its start on to `take`, which returns the
// bytes it took of each, until it reports the end; false when reading fails.
template <typename Take>
bool ReadInPieces(DocumentFile& file, uint64_t length, Take take)
{
    if (!file.StartPieces(0, length)) return false;
    for (;;) {
        if (!file.Fill(READ_BYTES)) return false;
        const bool last = file.AtEnd();
        const size_t taken = take(file.Bytes(), file.Available(), last);
        file.Consume(taken);
        if (taken == 0 || (last && file.Available() == 0)) return true;
    }
}

// The legacy detector over the whole file, a buffer at a time; 0 also when
// the file cannot be read.
int DetectLegacyInPieces(DocumentFile& file, uint64_t length)
{
    LegacyCodeCounter counter;
    const bool read = ReadInPieces(file, length, [&](const unsigned char* bytes, size_t n, bool last) {
        return counter.Ended() ? 0 : counter.Add(bytes, n, last);
    });
    return read ? counter.Judge(length) : 0;
}

// A legacy file decoded a buffer at a time, straight into the text array.
struct LegacyFile {
    DocumentFile& file;
    int encoding;
    uint64_t length;
    bool& endedAtZero;  // a code 0 ended the text
};

size_t DecodeLegacyInPieces(const void* context, wchar_t* out, size_t room)
{
    const LegacyFile& source = *static_cast<const LegacyFile*>(context);
    if (room < source.length) return UTF8_NOT_DECODED;
    LegacyTextReader reader(source.encoding, out);
    const bool read = ReadInPieces(source.file, source.length, [&](const unsigned char* bytes, size_t n, bool last) {
        return reader.Ended() ? 0 : reader.Read(bytes, n, last);
    });
    const size_t units = reader.Finish();
    source.endedAtZero = reader.Ended();
    return read ? units : UTF8_NOT_DECODED;
}

// The text of a UTF-8 or UTF-16 file, a piece at a time.
struct PieceSource {
    DocumentFile& file;
    int encoding;
    std::unique_ptr<wchar_t[]> units;  // a decoded piece, for UTF-16 and for UTF-8 that may not fit
    bool endedAtZero = false;          // a zero byte or unit ended the text
};

// A piece decoded into `units` (followed by a NUL), stored when it fits.
size_t StoreDecodedPiece(StoredPieces& pieces, const wchar_t* units, size_t n, wchar_t* destination, uint64_t room,
                         uint32_t& lineEnds, bool& ended)
{
    if (2 * static_cast<uint64_t>(n) > room && StoredLengthBound(units, n) > room) return TEXT_PIECE_FAILED;
    const StoredPiece piece = pieces.Write(units, n, destination);
    lineEnds += piece.lineEnds;
    ended = piece.read < n;  // a NUL ends the text
    return piece.written;
}

size_t StoreNextUtf8Piece(PieceSource& source, StoredPieces& pieces, wchar_t* destination, uint64_t room,
                          uint32_t& lineEnds, bool& ended)
{
    DocumentFile& file = source.file;
    if (!file.Fill(TEXT_PIECE_UNITS)) return TEXT_PIECE_FAILED;
    size_t take = file.Available() < TEXT_PIECE_UNITS ? file.Available() : TEXT_PIECE_UNITS;
    if (take == 0) {
        ended = true;
        return 0;
    }
    const unsigned char* bytes = file.Bytes();
    // A sequence that the piece's end would split goes to the next piece.
    if (take < file.Available() || !file.AtEnd()) take -= CutSequenceLength(bytes, take);
    if (take == 0) return TEXT_PIECE_FAILED;
    size_t written;
    if (take <= room) {
        // No byte stores as more than one character: decoded straight into place.
        StoredPiece piece;
        if (!pieces.WriteUtf8(bytes, take, destination, piece)) return TEXT_PIECE_FAILED;
        lineEnds += piece.lineEnds;
        ended = piece.read < take;
        written = piece.written;
    } else {
        // Near the end of the array: decoded first, to see whether it fits.
        const size_t n = DecodeUtf8(bytes, take, source.units.get(), TEXT_PIECE_UNITS);
        if (n == UTF8_NOT_DECODED) return TEXT_PIECE_FAILED;
        source.units[n] = 0;
        written = StoreDecodedPiece(pieces, source.units.get(), n, destination, room, lineEnds, ended);
        if (written == TEXT_PIECE_FAILED) return written;
    }
    file.Consume(take);
    source.endedAtZero = ended;
    return written;
}

size_t StoreNextUtf16Piece(PieceSource& source, StoredPieces& pieces, wchar_t* destination, uint64_t room,
                           uint32_t& lineEnds, bool& ended)
{
    DocumentFile& file = source.file;
    if (!file.Fill(2 * TEXT_PIECE_UNITS)) return TEXT_PIECE_FAILED;
    // A lone last byte is no code unit.
    const size_t take =
        (file.Available() < 2 * TEXT_PIECE_UNITS ? file.Available() : 2 * TEXT_PIECE_UNITS) & ~static_cast<size_t>(1);
    if (take == 0) {
        ended = true;
        return 0;
    }
    wchar_t* units = source.units.get();
    size_t n = DecodeUtf16Into(file.Bytes(), take, source.encoding == 1201, units);
    file.Consume(take);
    // The first zero unit ends the text: handed on, it ends it there too.
    if (n < take / 2) {
        units[n++] = 0;
        source.endedAtZero = true;
    }
    units[n] = 0;
    return StoreDecodedPiece(pieces, units, n, destination, room, lineEnds, ended);
}

size_t StoreNextPiece(void* context, StoredPieces& pieces, wchar_t* destination, uint64_t room, uint32_t& lineEnds,
                      bool& ended)
{
    PieceSource& source = *static_cast<PieceSource*>(context);
    if (source.encoding == 65001) return StoreNextUtf8Piece(source, pieces, destination, room, lineEnds, ended);
    return StoreNextUtf16Piece(source, pieces, destination, room, lineEnds, ended);
}

}  // namespace

void CUTextWindow::LoadFile(int encoding)
{
    DocumentFile file;
    switch (file.Open(path)) {
    case DocumentFile::NOT_OPENED:
        NewDocument();
        saveCodePage = 65001;
        basicCodeOnly = 1;
        writeBom = 0;
        return;
    case DocumentFile::TOO_LARGE: RefuseLoad(L"MSG_BEK_CHONG"); return;
    case DocumentFile::NO_MEMORY: RefuseLoad(L"MSG_MEM"); return;
    case DocumentFile::READ_FAILED: RefuseLoad(L"MSG_OQUYALMIDI"); return;
    case DocumentFile::READ:
        break;
    }

    const uint64_t n = file.Length();
    const bool detecting = encoding == 0;
    Detected detected = detecting ? DetectEncoding(file) : Detected{encoding, 0, 0};
    if (file.ReadFailed()) {
        RefuseLoad(L"MSG_OQUYALMIDI");
        return;
    }

    // UTF-8 and UTF-16 are read and decoded a piece at a time. UTF-8 that
    // is not well-formed after all is left to the whole-file way below.
    bool taken = false;
    bool endedAtZero = false;
    if (detected.encoding == 65001 || IsUtf16(detected.encoding)) {
        PieceSource pieces = {file, detected.encoding,
                              std::unique_ptr<wchar_t[]>(new (std::nothrow) wchar_t[TEXT_PIECE_UNITS + 1])};
        taken = pieces.units && file.StartPieces(detected.markLength, n - detected.cutLength) &&
                SetTextDecodedInPieces(n, StoreNextPiece, &pieces);
        endedAtZero = pieces.endedAtZero;
        if (!taken && file.ReadFailed()) {
            RefuseLoad(L"MSG_OQUYALMIDI");
            return;
        }
    }

    // Legacy files are judged and decoded a buffer at a time as well, the
    // text straight into the array where it has the room.
    if (!taken && detected.encoding == UNDETECTED) detected.encoding = DetectLegacyInPieces(file, n);
    if (!taken && LegacyDecoderFor(detected.encoding)) {
        const LegacyFile source = {file, detected.encoding, n, endedAtZero};
        taken = SetTextDecodedInPlace(n, static_cast<size_t>(n), DecodeLegacyInPieces, &source);
    }
    if (file.ReadFailed()) {
        RefuseLoad(L"MSG_OQUYALMIDI");
        return;
    }

    FileBytes whole;
    DWORD decodeError = ERROR_SUCCESS;
    if (!taken) {
        endedAtZero = true;  // not known: the whole bytes below tell
        switch (file.ReadWhole(whole)) {
        case DocumentFile::NO_MEMORY: RefuseLoad(L"MSG_MEM"); return;
        case DocumentFile::READ: break;
        default: RefuseLoad(L"MSG_OQUYALMIDI"); return;
        }
        const size_t tail = detected.markLength + detected.cutLength;
        const EncodedText source = {detected.encoding, whole.data + detected.markLength,
                                    static_cast<size_t>(whole.length > tail ? whole.length - tail : 0)};
        // Straight into the array where that can be done; otherwise through a decoded copy.
        taken = SetTextDecodedInPlace(whole.length, DecodedRoom(source), DecodeInto, &source);
        if (!taken) {
            // The system's converter leaves an error code of its own; a failed
            // allocation leaves none.
            SetLastError(ERROR_SUCCESS);
            wchar_t* decoded = Decode(source.encoding, source.bytes, source.length);
            decodeError = decoded ? ERROR_SUCCESS : GetLastError();
            taken = decoded && SetTextForLoad(decoded, whole.length);
            delete[] decoded;
        }
    }
    if (!taken) {
        const bool unreadable = decodeError != ERROR_SUCCESS && decodeError != ERROR_NOT_ENOUGH_MEMORY &&
                                decodeError != ERROR_OUTOFMEMORY;
        RefuseLoad(unreadable ? L"MSG_KODI_YESHILMIDI" : L"MSG_MEM");
        return;
    }

    // A text that a zero ended with more of the file after it: the frame is
    // told, and a Save over that file asks first. Seldom: for the pieces'
    // ways the file is read once more, whole, to see what follows the zero.
    bool partly = false;
    if (endedAtZero) {
        partly = true;  // also when the bytes cannot be had to tell
        if (whole.data || file.ReadWhole(whole) == DocumentFile::READ) {
            const size_t tail = detected.markLength + detected.cutLength;
            partly = ZeroCutsText(whole.data + detected.markLength,
                                  static_cast<size_t>(whole.length > tail ? whole.length - tail : 0), detected.encoding);
        }
    }
    if (partly)
        wcscpy(partlyLoadedPath, path);
    else
        partlyLoadedPath[0] = 0;
    wcscpy(loadedPath, path);

    const bool legacy = LegacyDecoderFor(detected.encoding) != nullptr;
    modified = 0;
    basicCodeOnly = 1;
    writeBom = detected.markLength ? 1 : 0;
    saveCodePage = IsUtf16(detected.encoding) ? 1200 : 65001;
    // A code the user named posts nothing: the notice is for what was found.
    if (!legacy || detecting) {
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
    if (partly) Notify(NOTIFY_PARTLY_LOADED, 0);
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
