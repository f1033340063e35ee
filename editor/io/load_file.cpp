// Reading a document file: the encoding from its mark, the BOM-less UTF-16
// judgment, a UTF-8 check (or UTF-8 with a few flaws) or the legacy detector
// unless the caller names one; then the decoded text into the buffer, a
// piece at a time for UTF-8 and UTF-16. Nothing of the current document
// changes until the new text is safely in.
#include <windows.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

#include "editor/io/byte_order_marks.h"
#include "editor/io/code_page_reading.h"
#include "editor/io/document_file.h"
#include "editor/io/file_identity.h"
#include "editor/io/legacy_decoding.h"
#include "editor/io/legacy_save_name.h"
#include "editor/model/stored_pieces.h"
#include "editor/model/stored_text.h"
#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"
#include "textcore/legacy_codes.h"
#include "textcore/legacy_detection.h"
#include "textcore/utf16_detection.h"
#include "textcore/ui_text_table.h"
#include "textcore/utf8.h"
#include "textcore/utf8_detection.h"

namespace {

// The UTF-8 check looks at this many bytes at most, so that detection costs
// little on large files.
constexpr uint64_t UTF8_CHECK_LIMIT = 0xFFFFF;

// MultiByteToWideChar has no 51932; 20932 reads the same EUC-JP text.
constexpr UINT EUC_JP = 51932;
constexpr UINT EUC_JP_AS_CONVERTED = 20932;

constexpr size_t READ_BYTES = DocumentFile::READ_BYTES;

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

UINT SystemCodePage(int encoding)
{
    if (encoding == 0) return CP_ACP;
    return encoding == static_cast<int>(EUC_JP) ? EUC_JP_AS_CONVERTED : static_cast<UINT>(encoding);
}

bool IsUtf16(int encoding) { return encoding == 1200 || encoding == 1201; }

// The bytes of a file to decode, and where what the decoding met goes.
struct EncodedText {
    int encoding;
    const unsigned char* bytes;
    size_t length;
    ReadRecord* record;
    // The units a code page gave, kept for a look past a U+0000 once stored.
    const wchar_t* units = nullptr;
    size_t count = 0;
};

// One conversion with no flags, judged on its own bytes: a strict pass
// before it would cost as much again.
int ConvertCodePage(EncodedText& source, wchar_t* out, int room)
{
    const UINT codePage = SystemCodePage(source.encoding);
    const int count = MultiByteToWideChar(codePage, 0, reinterpret_cast<const char*>(source.bytes),
                                          static_cast<int>(source.length), out, room);
    if (count <= 0) return count;
    source.record->Note(
        JudgeCodePageReading(source.encoding, codePage, source.bytes, source.length, out, static_cast<size_t>(count)));
    source.units = out;
    source.count = static_cast<size_t>(count);
    return count;
}

// Null when the system cannot convert the bytes (an unknown code page, no memory).
// No code page gives more UTF-16 units than it has bytes, so one pass into an
// array of that size does; the count is asked for only should one ever do.
wchar_t* DecodeCodePage(EncodedText& source)
{
    const char* bytes = reinterpret_cast<const char*>(source.bytes);
    const int sourceLength = static_cast<int>(source.length);
    int room = sourceLength;
    wchar_t* text = new (std::nothrow) wchar_t[static_cast<size_t>(room) + 1];
    if (!text) return nullptr;
    int count = source.length ? ConvertCodePage(source, text, room) : 0;
    if (source.length && count == 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        delete[] text;
        room = MultiByteToWideChar(SystemCodePage(source.encoding), 0, bytes, sourceLength, nullptr, 0);
        text = room > 0 ? new (std::nothrow) wchar_t[static_cast<size_t>(room) + 1] : nullptr;
        if (!text) return nullptr;
        count = ConvertCodePage(source, text, room);
    }
    if (source.length && count <= 0) {
        delete[] text;
        return nullptr;
    }
    text[count] = 0;
    return text;
}

// Room for the decoded text: no encoding gives more units than it has bytes.
size_t DecodedRoom(const EncodedText& source)
{
    if (IsUtf16(source.encoding)) return source.length / 2;
    return source.length;
}

// UTF-8 that is not well-formed is left to the system's conversion, whose
// replacement characters need other room: the whole-copy way then reads it.
// UTF-16 and the legacy codes stop at a zero and are judged on their bytes.
size_t DecodeInto(void* context, wchar_t* out, size_t room)
{
    EncodedText& source = *static_cast<EncodedText*>(context);
    if (source.encoding == 65001) return DecodeUtf8(source.bytes, source.length, out, room);
    if (const LegacyDecoder decoder = LegacyDecoderFor(source.encoding))
        return decoder(source.bytes, source.length, out, source.record);
    if (IsUtf16(source.encoding)) return DecodeUtf16Into(source.bytes, source.length, source.encoding == 1201, out);
    if (source.length == 0) return 0;
    const int count = ConvertCodePage(source, out, static_cast<int>(room));
    return count <= 0 ? UTF8_NOT_DECODED : static_cast<size_t>(count);
}

wchar_t* DecodeLegacy(LegacyDecoder decoder, const EncodedText& source)
{
    wchar_t* text = new (std::nothrow) wchar_t[source.length + 1];
    if (!text) return nullptr;
    text[decoder(source.bytes, source.length, text, source.record)] = 0;
    return text;
}

wchar_t* Decode(EncodedText& source)
{
    if (const LegacyDecoder decoder = LegacyDecoderFor(source.encoding)) return DecodeLegacy(decoder, source);
    if (IsUtf16(source.encoding)) return DecodeUtf16(source.bytes, source.length, source.encoding == 1201);
    return DecodeCodePage(source);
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
    int result;        // as CheckUtf8 returns it
    size_t cutLength;  // the cut-off last character of a whole file that is otherwise UTF-8
};

// Whether the bytes before the first zero of a piece that failed the check
// are UTF-8: a text that a zero ends is then read as UTF-8 up to it.
bool IsUtf8UpToAZero(const unsigned char* bytes, size_t n)
{
    const void* zero = std::memchr(bytes, 0, n);
    if (!zero) return false;
    const size_t before = static_cast<size_t>(static_cast<const unsigned char*>(zero) - bytes);
    return before == 0 || CheckUtf8(bytes, static_cast<unsigned>(before), false) != 0;
}

Utf8Check CheckUtf8InPieces(DocumentFile& file, uint64_t length)
{
    const bool checkIsCut = length > UTF8_CHECK_LIMIT;
    Utf8Check check = {1, 0};
    if (!file.StartPieces(0, length < UTF8_CHECK_LIMIT ? length : UTF8_CHECK_LIMIT)) return {0, 0};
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
        if (piece == 0) return IsUtf8UpToAZero(bytes, available) ? Utf8Check{check.result, 0} : Utf8Check{0, 0};
        if (piece == 2) check.result = 2;
        file.Consume(take);
    } while (!file.AtEnd() || file.Available() != 0);
    return check;
}

// The UTF-16 judgment over the bytes the UTF-8 check looks at; 1200, 1201 or 0.
int DetectUtf16InPieces(DocumentFile& file, uint64_t checked)
{
    Utf16Detector detector;
    if (!file.StartPieces(0, checked)) return 0;
    while (file.Fill(READ_BYTES) && file.Available() != 0) {
        detector.Add(file.Bytes(), file.Available());
        file.Consume(file.Available());
    }
    return detector.Judge(file.Length());
}

Detected DetectEncoding(DocumentFile& file)
{
    const uint64_t length = file.Length();
    const uint64_t checked = length < UTF8_CHECK_LIMIT ? length : UTF8_CHECK_LIMIT;
    if (!file.StartPieces(0, checked) || !file.Fill(3)) return {};
    if (const ByteOrderMark* mark = MarkAtStart(file.Bytes(), file.Available())) return {mark->encoding, mark->length, 0};
    // UTF-16 without a mark may also pass the UTF-8 check: Uyghur letters
    // without a space between them are bytes below 0x80.
    if (const int utf16 = DetectUtf16InPieces(file, checked)) return {utf16, 0, 0};
    const Utf8Check check = CheckUtf8InPieces(file, length);
    if (check.result != 0) return {65001, 0, check.cutLength};
    return {UNDETECTED, 0, 0};
}

// What follows the zero that ended a text, the file read a buffer at a time
// from `from` to `to`: the units from there on are stepped to the first zero
// unit, unless `zeroPassed` says `from` already stands after it; then any byte
// other than zero says that the file holds more than the text.
enum class PastZero { NO_ZERO, ONLY_ZEROS, MORE };

PastZero LookPastZero(DocumentFile& file, uint64_t from, uint64_t to, int encoding, bool zeroPassed)
{
    if (!file.StartPieces(from, to)) return PastZero::MORE;  // not known: taken for the worse
    const bool utf16 = IsUtf16(encoding), legacy = LegacyDecoderFor(encoding) != nullptr;
    bool zeroFound = zeroPassed;
    while (file.Fill(READ_BYTES) && file.Available() != 0) {
        const unsigned char* const bytes = file.Bytes();
        const size_t n = file.Available();
        size_t i = 0;
        while (!zeroFound && i < n) {
            const size_t unit = utf16 || (legacy && bytes[i] >= LEGACY_LEAD_MIN) ? 2 : 1;
            if (i + unit > n) {
                if (!file.AtEnd()) break;  // the unit's end comes with the next buffer
                i = n;                     // a lone last byte: no whole unit
                break;
            }
            zeroFound = (bytes[i] | bytes[i + unit - 1]) == 0;
            i += unit;
        }
        if (zeroFound)
            for (; i < n; ++i)
                if (bytes[i] != 0) return PastZero::MORE;
        file.Consume(i);
    }
    if (file.ReadFailed()) return PastZero::MORE;
    return zeroFound ? PastZero::ONLY_ZEROS : PastZero::NO_ZERO;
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

// The encoding of a file that failed the UTF-8 check: a legacy code when
// the legacy detector finds one; UTF-8 when the bytes the check looks at are
// UTF-8 but for a few ill-formed sequences (a copy cut inside a letter, two
// files joined), whose bad bytes are then told as replaced, as those of a
// tail past the check are; else 0, the system's code page. The legacy codes
// come first: the trail bytes of Weifang DOS letters lead UTF-8 sequences
// that the next code's lead byte continues.
int DetectWithoutUtf8(DocumentFile& file, uint64_t length)
{
    if (const int legacy = DetectLegacyInPieces(file, length)) return legacy;
    if (file.ReadFailed()) return 0;
    Utf8Detector detector;
    if (!file.StartPieces(0, length < UTF8_CHECK_LIMIT ? length : UTF8_CHECK_LIMIT)) return 0;
    while (file.Fill(READ_BYTES) && file.Available() != 0) {
        detector.Add(file.Bytes(), file.Available());
        file.Consume(file.Available());
    }
    return detector.IsUtf8WithFewFlaws() ? 65001 : 0;
}

// Where the decoding of a file stopped at a zero: the offset from which the
// rest is looked at, and whether that offset already stands after the zero.
struct ZeroStop {
    bool ended = false;
    uint64_t from = 0;
    bool passed = false;
};

// A legacy file decoded a buffer at a time, straight into the text array.
struct LegacyFile {
    DocumentFile& file;
    int encoding;
    uint64_t length;
    ZeroStop& stop;
    ReadRecord& record;
};

size_t DecodeLegacyInPieces(void* context, wchar_t* out, size_t room)
{
    const LegacyFile& source = *static_cast<const LegacyFile*>(context);
    if (room < source.length) return UTF8_NOT_DECODED;
    LegacyTextReader reader(source.encoding, out, &source.record);
    const bool read = ReadInPieces(source.file, source.length, [&](const unsigned char* bytes, size_t n, bool last) {
        if (reader.Ended()) return static_cast<size_t>(0);
        const uint64_t offset = source.file.Position();
        const size_t taken = reader.Read(bytes, n, last);
        // The code 0 is the last byte the reader took.
        if (reader.Ended()) source.stop = {true, offset + taken, true};
        return taken;
    });
    const size_t units = reader.Finish();
    return read ? units : UTF8_NOT_DECODED;
}

// The text of a UTF-8 or UTF-16 file, a piece at a time.
struct PieceSource {
    DocumentFile& file;
    int encoding;
    std::unique_ptr<wchar_t[]> units;  // a decoded piece, for UTF-16 and for UTF-8 that may not fit
    ZeroStop stop;                     // a zero byte or unit ended the text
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
    const uint64_t offset = file.Position();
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
    // In UTF-8 every zero byte is a U+0000: the first one in this piece ended the text.
    if (ended) source.stop = {true, offset, false};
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
    const uint64_t offset = file.Position();
    size_t n = DecodeUtf16Into(file.Bytes(), take, source.encoding == 1201, units);
    file.Consume(take);
    // The first zero unit ends the text: handed on, it ends it there too.
    if (n < take / 2) {
        source.stop = {true, offset + 2 * static_cast<uint64_t>(n) + 2, true};
        units[n++] = 0;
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

// What a load that ended at a zero left of the file: more text, only zeros
// that close it, or nothing but zeros at all.
ReadShortfall ShortfallPastZero(PastZero past, bool textIsEmpty, bool savedBeside)
{
    switch (past) {
    case PastZero::MORE: return READ_UP_TO_A_ZERO;
    case PastZero::ONLY_ZEROS:
        // A legacy file's own terminator, kept by a file that is never
        // written over.
        if (savedBeside) return READ_WHOLE;
        return textIsEmpty ? READ_ONLY_ZEROS : READ_WITHOUT_CLOSING_ZEROS;
    case PastZero::NO_ZERO: break;
    }
    return READ_WHOLE;
}

}  // namespace

void CUTextWindow::LoadFile(int encoding)
{
    DocumentFile file;
    const DocumentFile::Result opened = file.Open(path);
    if (opened == DocumentFile::NOT_OPENED) {
        NewDocument();
        saveCodePage = 65001;
        basicCodeOnly = 1;
        writeBom = 0;
        return;
    }
    wchar_t readPath[DOCUMENT_PATH_CHARS];
    wcscpy(readPath, path);
    // A detected legacy file is never written over: Save writes beside it.
    LoadOpenedFile(file, opened, readPath, encoding, encoding == 0);
}

bool CUTextWindow::LoadOpenedFile(DocumentFile& file, int opened, const wchar_t* readPath, int encoding,
                                  bool legacySavedBeside)
{
    switch (opened) {
    case DocumentFile::READ: break;
    case DocumentFile::TOO_LARGE: RefuseLoad(L"MSG_BEK_CHONG"); return false;
    case DocumentFile::NO_MEMORY: RefuseLoad(L"MSG_MEM"); return false;
    default: RefuseLoad(L"MSG_OQUYALMIDI"); return false;
    }

    const uint64_t n = file.Length();
    const bool detecting = encoding == 0;
    Detected detected = detecting ? DetectEncoding(file) : Detected{encoding, 0, 0};
    if (file.ReadFailed()) {
        RefuseLoad(L"MSG_OQUYALMIDI");
        return false;
    }
    const uint64_t textEnd = n - detected.cutLength;

    // Every way of reading notes here what it met that the text cannot give
    // back; a way that gives up leaves it to the next with a new record.
    ReadRecord record;
    // UTF-8 and UTF-16 are read and decoded a piece at a time. UTF-8 that
    // is not well-formed after all is left to the whole-file way below.
    bool taken = false;
    ZeroStop stop;
    if (detected.encoding == 65001 || IsUtf16(detected.encoding)) {
        PieceSource pieces = {file, detected.encoding,
                              std::unique_ptr<wchar_t[]>(new (std::nothrow) wchar_t[TEXT_PIECE_UNITS + 1]), {}};
        taken = pieces.units && file.StartPieces(detected.markLength, textEnd) &&
                SetTextDecodedInPieces(n, StoreNextPiece, &pieces, record);
        stop = pieces.stop;
        if (!taken && file.ReadFailed()) {
            RefuseLoad(L"MSG_OQUYALMIDI");
            return false;
        }
    }

    // Legacy files are judged and decoded a buffer at a time as well, the
    // text straight into the array where it has the room.
    if (!taken && detected.encoding == UNDETECTED) detected.encoding = DetectWithoutUtf8(file, n);
    const bool legacy = LegacyDecoderFor(detected.encoding) != nullptr;
    if (!taken && legacy) {
        stop = {};
        record = {};
        LegacyFile source = {file, detected.encoding, n, stop, record};
        taken = SetTextDecodedInPlace(n, static_cast<size_t>(n), DecodeLegacyInPieces, &source, record, nullptr);
    }
    if (file.ReadFailed()) {
        RefuseLoad(L"MSG_OQUYALMIDI");
        return false;
    }

    // A code page's U+0000 is found where storing stopped, in the units it gave.
    bool zeroUnit = false, moreAfterZero = false;
    if (!taken) {
        FileBytes whole;
        DWORD decodeError = ERROR_SUCCESS;
        switch (file.ReadWhole(whole)) {
        case DocumentFile::NO_MEMORY: RefuseLoad(L"MSG_MEM"); return false;
        case DocumentFile::READ: break;
        default: RefuseLoad(L"MSG_OQUYALMIDI"); return false;
        }
        const size_t tail = detected.markLength + detected.cutLength;
        record = {};
        EncodedText source = {detected.encoding, whole.data.get() + detected.markLength,
                              static_cast<size_t>(whole.length > tail ? whole.length - tail : 0), &record};
        // Straight into the array where that can be done; otherwise through a decoded copy.
        size_t stored = 0;
        taken = SetTextDecodedInPlace(whole.length, DecodedRoom(source), DecodeInto, &source, record, &stored);
        std::unique_ptr<wchar_t[]> decoded;
        if (!taken) {
            // The system's converter leaves an error code of its own; a failed
            // allocation leaves none.
            SetLastError(ERROR_SUCCESS);
            record = {};
            source.units = nullptr;
            decoded.reset(Decode(source));
            decodeError = decoded ? ERROR_SUCCESS : GetLastError();
            taken = decoded && SetTextForLoad(decoded.get(), whole.length, record, &stored);
        }
        if (!taken) {
            const bool unreadable = decodeError != ERROR_SUCCESS && decodeError != ERROR_NOT_ENOUGH_MEMORY &&
                                    decodeError != ERROR_OUTOFMEMORY;
            RefuseLoad(unreadable ? L"MSG_KODI_YESHILMIDI" : L"MSG_MEM");
            return false;
        }
        if (source.units && stored < source.count) {
            zeroUnit = true;
            for (size_t i = stored + 1; i < source.count && !moreAfterZero; ++i) moreAfterZero = source.units[i] != 0;
        }
        // UTF-16 and the legacy codes stop at a zero without saying where;
        // the code pages are judged on their decoded units.
        stop = {};
        if (IsUtf16(detected.encoding) || legacy) stop = {true, detected.markLength, false};
    }

    // What the text cannot give back of the file, most telling first.
    const bool savedBeside = legacy && legacySavedBeside;
    PastZero past = PastZero::NO_ZERO;
    if (stop.ended)
        past = LookPastZero(file, stop.from, n, detected.encoding, stop.passed);
    else if (zeroUnit)
        past = moreAfterZero ? PastZero::MORE : PastZero::ONLY_ZEROS;
    record.Note(ShortfallPastZero(past, length == 0, savedBeside));
    if (detected.cutLength != 0 || (IsUtf16(detected.encoding) && (n - detected.markLength) % 2))
        record.Note(READ_WITHOUT_LAST_BYTES);
    readShortfall = record.MostTelling();
    shortFile = file.Identity();
    diskFile = shortFile;

    // The file the text came from, and the document's name: a legacy file's
    // with ".vmx" where Save writes beside it.
    wcscpy(loadedPath, readPath);
    wcscpy(path, readPath);
    if (savedBeside) NameBesideLegacyFile();
    modified = 0;
    basicCodeOnly = 1;
    writeBom = detected.markLength ? 1 : 0;
    saveCodePage = IsUtf16(detected.encoding) ? 1200 : 65001;
    markReadAsText = !detecting && StartsLikeAMark(buffer.text, length, saveCodePage == 65001);
    // A code the user named posts nothing: the notice is for what was found.
    if (!legacy || detecting) {
        const int32_t posted = IsUtf16(detected.encoding) ? 1200 : detected.encoding;
        Notify(static_cast<WPARAM>(static_cast<uint32_t>(posted)), 0);
    }
    if (readShortfall != READ_WHOLE) Notify(NOTIFY_READ_SHORT, 0);
    return true;
}

void CUTextWindow::NameBesideLegacyFile()
{
    if (!LegacySaveName(path, path, DOCUMENT_PATH_CHARS)) path[0] = 0;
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
