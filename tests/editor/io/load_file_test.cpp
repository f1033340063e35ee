#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document_file_fixture.h"
#include "support/legacy_documents.h"
#include "support/message_box_answers.h"
#include "editor/io/legacy_decoding.h"
#include "editor/io/read_shortfall.h"
#include "textcore/legacy_codes.h"

namespace {

constexpr int32_t NO_NOTICE = 0x7FFFFFFF;

struct EncodingCase {
    const char* name;
    std::string bytes;
    int asked;
    std::wstring text;      // as stored: CR line ends
    int32_t notice;         // the encoding posted, or NO_NOTICE
    const wchar_t* suffix;  // what loading appends to the path
    std::string saved;      // what Save then writes
    bool cut = false;       // the last character was cut off: told, and asked before a save
};

const std::string UTF8_TEXT = Bytes("\x61\x0D\x0A\xD8\xA7\xDB\x87");
const std::wstring STORED_TEXT = L"a\r\x0627\x06C7";
const std::string UTF16LE_TEXT = Bytes("\x61\x00\x0D\x00\x0A\x00\x27\x06\xC7\x06");
const std::string UTF16BE_TEXT = Bytes("\x00\x61\x00\x0D\x00\x0A\x06\x27\x06\xC7");

const std::string CODE_PAGE_BYTES = Bytes("\x41\xC0\xE6\xF0\xFE\x0D\x0A\x42");

const std::vector<EncodingCase>& EncodingCases()
{
    static const std::vector<EncodingCase> cases = {
        {"UTF-16LE with mark", Bytes("\xFF\xFE") + UTF16LE_TEXT, 0, STORED_TEXT, 1200, L"", Bytes("\xFF\xFE") + UTF16LE_TEXT},
        {"UTF-16LE named", UTF16LE_TEXT, 1200, STORED_TEXT, 1200, L"", UTF16LE_TEXT},
        {"UTF-16BE with mark", Bytes("\xFE\xFF") + UTF16BE_TEXT, 0, STORED_TEXT, 1200, L"", Bytes("\xFF\xFE") + UTF16LE_TEXT},
        {"UTF-16BE named", UTF16BE_TEXT, 1201, STORED_TEXT, 1200, L"", UTF16LE_TEXT},
        {"UTF-8 with mark", Bytes("\xEF\xBB\xBF") + UTF8_TEXT, 0, STORED_TEXT, 65001, L"", Bytes("\xEF\xBB\xBF") + UTF8_TEXT},
        {"UTF-8 detected", UTF8_TEXT, 0, STORED_TEXT, 65001, L"", UTF8_TEXT},
        {"UTF-8 outside the BMP", Bytes("\xF0\x9F\x98\x80\x0D\x0A\xF0\x90\x8C\xB0"), 0, L"\xD83D\xDE00\r\xD800\xDF30", 65001,
         L"", Bytes("\xF0\x9F\x98\x80\x0D\x0A\xF0\x90\x8C\xB0")},
        // A file whose only flaw is its last character cut off by the end.
        {"UTF-8 cut in a two-byte letter", Bytes("\x61\x0D\x0A\xD8\xA7\xDB"), 0, L"a\r\x0627", 65001, L"",
         Bytes("\x61\x0D\x0A\xD8\xA7"), true},
        {"UTF-8 cut in a three-byte character", Bytes("\xD8\xA7\xEF\xBB"), 0, L"\x0627", 65001, L"", Bytes("\xD8\xA7"), true},
        {"UTF-8 cut in a four-byte character", Bytes("\x61\xF0\x9F\x98"), 0, L"a", 65001, L"", Bytes("\x61"), true},
        {"plain ASCII", Bytes("one\x0D\x0Atwo\x0D\x0A"), 0, L"one\rtwo\r", 65001, L"", Bytes("one\x0D\x0Atwo\x0D\x0A")},
        {"lone LF", Bytes("one\x0Atwo"), 0, L"one\rtwo", 65001, L"", Bytes("one\x0D\x0Atwo")},
        {"UTF-7", Bytes("\x55\x79\x67\x68\x75\x72\x20\x2B\x42\x69\x59\x47\x78\x77\x5A\x4B\x42\x6A\x6F\x47\x78\x77\x59\x78\x0D\x0A"),
         65000, L"Uyghur \x0626\x06C7\x064A\x063A\x06C7\x0631\r", 65000, L"",
         Bytes("\x55\x79\x67\x68\x75\x72\x20\xD8\xA6\xDB\x87\xD9\x8A\xD8\xBA\xDB\x87\xD8\xB1\x0D\x0A")},
        {"1250", CODE_PAGE_BYTES, 1250, L"A\x0154\x0107\x0111\x0163\rB", 1250, L"",
         Bytes("\x41\xC5\x94\xC4\x87\xC4\x91\xC5\xA3\x0D\x0A\x42")},
        {"1251", CODE_PAGE_BYTES, 1251, L"A\x0410\x0436\x0440\x044E\rB", 1251, L"",
         Bytes("\x41\xD0\x90\xD0\xB6\xD1\x80\xD1\x8E\x0D\x0A\x42")},
        {"1252", CODE_PAGE_BYTES, 1252, L"A\x00C0\x00E6\x00F0\x00FE\rB", 1252, L"",
         Bytes("\x41\xC3\x80\xC3\xA6\xC3\xB0\xC3\xBE\x0D\x0A\x42")},
        {"1253", CODE_PAGE_BYTES, 1253, L"A\x0390\x03B6\x03C0\x03CE\rB", 1253, L"",
         Bytes("\x41\xCE\x90\xCE\xB6\xCF\x80\xCF\x8E\x0D\x0A\x42")},
        {"1254", CODE_PAGE_BYTES, 1254, L"A\x00C0\x00E6\x011F\x015F\rB", 1254, L"",
         Bytes("\x41\xC3\x80\xC3\xA6\xC4\x9F\xC5\x9F\x0D\x0A\x42")},
        {"1255", CODE_PAGE_BYTES, 1255, L"A\x05B0\x05D6\x05E0\x200F\rB", 1255, L"",
         Bytes("\x41\xD6\xB0\xD7\x96\xD7\xA0\xE2\x80\x8F\x0D\x0A\x42")},
        {"1256", CODE_PAGE_BYTES, 1256, L"A\x06C1\x0648\x064B\x200F\rB", 1256, L"",
         Bytes("\x41\xDB\x81\xD9\x88\xD9\x8B\xE2\x80\x8F\x0D\x0A\x42")},
        {"1257", CODE_PAGE_BYTES, 1257, L"A\x0104\x0119\x0161\x017E\rB", 1257, L"",
         Bytes("\x41\xC4\x84\xC4\x99\xC5\xA1\xC5\xBE\x0D\x0A\x42")},
        {"932", Bytes("\x93\xFA\x96\x7B\x8C\xEA\x0D\x0A\x41"), 932, L"\x65E5\x672C\x8A9E\rA", 932, L"",
         Bytes("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\x0D\x0A\x41")},
        {"936", Bytes("\xD6\xD0\xCE\xC4\x0D\x0A\x41"), 936, L"\x4E2D\x6587\rA", 936, L"",
         Bytes("\xE4\xB8\xAD\xE6\x96\x87\x0D\x0A\x41")},
        {"950", Bytes("\xA4\xA4\xA4\xE5\x0D\x0A\x41"), 950, L"\x4E2D\x6587\rA", 950, L"",
         Bytes("\xE4\xB8\xAD\xE6\x96\x87\x0D\x0A\x41")},
        {"51932", Bytes("\xC6\xFC\xCB\xDC\xB8\xEC\x0D\x0A\x41"), 51932, L"\x65E5\x672C\x8A9E\rA", 51932, L"",
         Bytes("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\x0D\x0A\x41")},
        {"Boghda detected", BOGHDA, 0, L"\x0627\x0644\x0645\x0627 12 (\r\x0627\x0644\x0627", CP_BOGHDA, L".vmx",
         Bytes("\xD8\xA7\xD9\x84\xD9\x85\xD8\xA7\x20\x31\x32\x20\x28\x0D\x0A\xD8\xA7\xD9\x84\xD8\xA7")},
        {"Weifang DOS detected", WEIFANG_DOS, 0, L"\x0627\x0644\x0645\x0627 312\r\x0644\x0627(", CP_WEIFANG_DOS, L".vmx",
         Bytes("\xD8\xA7\xD9\x84\xD9\x85\xD8\xA7\x20\x33\x31\x32\x0D\x0A\xD9\x84\xD8\xA7\x28")},
        {"Weifang Windows detected", WEIFANG_WIN, 0, L"\x0627\x0644\x0645\x0627 21\r\x0644\x0627(", CP_WEIFANG_WIN, L".vmx",
         Bytes("\xD8\xA7\xD9\x84\xD9\x85\xD8\xA7\x20\x32\x31\x0D\x0A\xD9\x84\xD8\xA7\x28")},
        {"Boghda named", BOGHDA, CP_BOGHDA, L"\x0627\x0644\x0645\x0627 12 (\r\x0627\x0644\x0627", NO_NOTICE, L"",
         Bytes("\xD8\xA7\xD9\x84\xD9\x85\xD8\xA7\x20\x31\x32\x20\x28\x0D\x0A\xD8\xA7\xD9\x84\xD8\xA7")},
    };
    return cases;
}

using LoadFile = DocumentFileTest;

TEST_F(LoadFile, ReadsEveryEncodingAndSavesItBack)
{
    int serial = 0;
    for (const EncodingCase& c : EncodingCases()) {
        SCOPED_TRACE(c.name);
        const std::wstring path = WriteBytes(L"doc" + std::to_wstring(++serial) + L".txt", c.bytes);
        editor->SetText(L"the previous document");
        TakeEncodingNotices();

        Load(path, c.asked);
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(editor->IsModified(), 0);
        EXPECT_EQ(std::wstring(editor->GetPath()), path + c.suffix);
        const std::vector<int32_t> notices = TakeEncodingNotices();
        if (c.notice == NO_NOTICE)
            EXPECT_TRUE(notices.empty());
        else
            EXPECT_EQ(notices, std::vector<int32_t>{c.notice});

        EXPECT_EQ(editor->GetReadShortfall(), c.cut ? READ_WITHOUT_LAST_BYTES : READ_WHOLE);

        // A file whose last character was cut off asks before it is written (here: yes).
        MessageBoxAnswers answers({MessageBoxAnswers::YES});
        ASSERT_EQ(editor->SaveFile(), 0);
        EXPECT_EQ(answers.Asked(), c.cut ? 1 : 0);
        EXPECT_EQ(ReadFileBytes(editor->GetPath()), c.saved);
        if (*c.suffix) {
            EXPECT_EQ(ReadFileBytes(path), c.bytes) << "the legacy file itself stays as it was";
        }
    }
}

// Bytes of Uyghur letters, ASCII words, a character of three bytes and one of
// four, and CR LF line ends, from a fixed seed: the pieces a large file is
// read in end anywhere among them.
std::string MixedUtf8(size_t length)
{
    static const char* const parts[] = {"\xD8\xA7", "\xDB\x87", "\xD9\x8A", "abc ", " ", "\xE2\x80\x8F",
                                        "\xF0\x9F\x98\x80", "\r\n", "\xD8\xBA\xD8\xB1"};
    std::string bytes;
    unsigned seed = 99;
    while (bytes.size() < length) {
        seed = seed * 1103515245u + 12345u;
        bytes += parts[(seed >> 16) % (sizeof(parts) / sizeof(parts[0]))];
    }
    return bytes;
}

std::string Utf16Le(const std::wstring& text)
{
    std::string bytes;
    for (wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

std::string Utf16Be(const std::wstring& text)
{
    std::string bytes;
    for (wchar_t c : text) {
        bytes += static_cast<char>(c >> 8);
        bytes += static_cast<char>(c & 0xFF);
    }
    return bytes;
}

std::string Utf8(const std::wstring& text)
{
    std::string bytes(3 * text.size(), '\0');
    bytes.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                         &bytes[0], static_cast<int>(bytes.size()), nullptr, nullptr)));
    return bytes;
}

std::wstring Ansi(const std::string& bytes)
{
    std::wstring text(bytes.size(), L'\0');
    text.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                                                        &text[0], static_cast<int>(text.size()))));
    return text;
}

// Files longer than one piece load exactly as their whole text, decoded at
// once, is stored: no character, line end or flaw is split where a piece ends.
TEST_F(LoadFile, AFileReadInPiecesLoadsAsItsWholeText)
{
    const size_t piece = TEXT_PIECE_UNITS;
    const size_t checked = 0xFFFFF;
    std::string zeroLate = MixedUtf8(2 * checked);
    zeroLate[zeroLate.find(' ', checked + 1000)] = 0;
    std::string flawLate = MixedUtf8(2 * checked);
    flawLate[checked + 1000] = '\xFF';
    std::wstring utf16(3 * piece, L'\x0627');
    utf16[piece - 1] = L'\r';
    utf16[piece] = L'\n';
    std::wstring utf16Zero = utf16;
    utf16Zero[2 * piece + 5] = 0;
    const struct {
        const char* name;
        std::string bytes;
        int asked;
        size_t cut;            // bytes of a cut-off last character, left out
        std::wstring utf16;    // the whole text of a UTF-16 file
    } cases[] = {
        {"a character of three bytes across the first piece's end", std::string(piece - 1, 'a') + "\xE2\x80\x8F" + "b", 0, 0, L""},
        {"CR LF across a piece's end", std::string(piece - 1, 'a') + "\r\n" + "b", 0, 0, L""},
        {"characters of every length over many pieces", MixedUtf8(5 * checked / 2), 0, 0, L""},
        {"the checked bytes ending inside a letter", std::string(checked - 1, 'a') + "\xD8\xA7" + "b", 0, 0, L""},
        {"a zero byte after the checked bytes ends the text", zeroLate, 0, 0, L""},
        {"a flaw after the checked bytes: the system decodes the file", flawLate, 0, 0, L""},
        {"a sequence the check lets through but the decoder does not", Bytes("\xC1\x81") + MixedUtf8(3 * piece), 0, 0, L""},
        {"named UTF-8", MixedUtf8(3 * piece), 65001, 0, L""},
        {"a cut last character in a file of several pieces", MixedUtf8(3 * piece) + "\xD8", 0, 1, L""},
        {"UTF-16 with its mark, CR LF across a piece's end", Bytes("\xFF\xFE") + Utf16Le(utf16), 0, 0, utf16},
        {"UTF-16 named, a zero unit in a later piece and a lone last byte", Utf16Le(utf16Zero) + "x", 1200, 0,
         utf16Zero.substr(0, 2 * piece + 5)},
    };
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring decoded = c.utf16;
        if (decoded.empty()) {
            const int length = static_cast<int>(c.bytes.size() - c.cut);
            decoded.resize(static_cast<size_t>(length));
            decoded.resize(static_cast<size_t>(
                MultiByteToWideChar(CP_UTF8, 0, c.bytes.data(), length, &decoded[0], length)));
        }
        editor->SetText(decoded.c_str());
        const std::wstring expected = Text();
        const uint32_t expectedLineEnds = editor->LoadedLineCount();
        editor->SetText(L"the previous document");

        Load(WriteBytes(L"pieces" + std::to_wstring(++serial) + L".txt", c.bytes), c.asked);
        ASSERT_EQ(Text().size(), expected.size());
        EXPECT_TRUE(Text() == expected);
        EXPECT_EQ(editor->LoadedLineCount(), expectedLineEnds);
    }
}

// Legacy files longer than the reading buffer load as their whole text,
// decoded at once, is stored: with a code and a digit run across the first
// buffer's end, and a lead byte as the file's last byte.
TEST_F(LoadFile, ALegacyFileReadInPiecesLoadsAsItsWholeText)
{
    const size_t buffer = 2 * TEXT_PIECE_UNITS;
    const struct {
        const char* name;
        const std::string& text;
        std::string digits;  // three digit codes
        int encoding;
    } cases[] = {
        {"Boghda", BOGHDA, Bytes("\xF9\xF1\xF9\xF2\xF9\xF3"), CP_BOGHDA},
        {"Weifang DOS", WEIFANG_DOS, Bytes("\xB0\xB1\xB0\xB2\xB0\xB3"), CP_WEIFANG_DOS},
        {"Weifang Windows", WEIFANG_WIN, Bytes("\xB0\x31\xB0\x32\xB0\x33"), CP_WEIFANG_WIN},
    };
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        while (bytes.size() + c.text.size() < buffer - 10) bytes += c.text;
        bytes.resize(buffer - 5, ' ');
        bytes += c.digits;  // its last code begins at the buffer's last byte
        while (bytes.size() < 3 * buffer) bytes += c.text;
        bytes += c.digits.substr(0, 1);

        std::wstring decoded(bytes.size(), L'\0');
        decoded.resize(LegacyDecoderFor(c.encoding)(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                                    &decoded[0], nullptr));
        editor->SetText(decoded.c_str());
        const std::wstring expected = Text();
        const uint32_t expectedLineEnds = editor->LoadedLineCount();
        for (int asked : {0, c.encoding}) {
            editor->SetText(L"the previous document");
            Load(WriteBytes(L"legacy" + std::to_wstring(++serial) + L".txt", bytes), asked);
            ASSERT_EQ(Text().size(), expected.size()) << asked;
            EXPECT_TRUE(Text() == expected) << asked;
            EXPECT_EQ(editor->LoadedLineCount(), expectedLineEnds) << asked;
        }
    }
}

TEST_F(LoadFile, ANamedUtf8KeepsTheMarkAsACharacter)
{
    const std::wstring path = WriteBytes(L"marked.txt", Bytes("\xEF\xBB\xBF\x61"));
    Load(path, 65001);
    EXPECT_EQ(Text(), L"\xFEFF" L"a");
    EXPECT_EQ(editor->GetWriteBom(), 0);
    EXPECT_EQ(TakeEncodingNotices(), std::vector<int32_t>{65001});
}

TEST_F(LoadFile, FallsBackToTheAnsiCodePage)
{
    // E9 followed by a space is no UTF-8, and nothing here is a legacy code.
    const std::string bytes = Bytes("caf\xE9 ok");
    wchar_t expected[16] = {};
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), expected, 15);
    Load(WriteBytes(L"ansi.txt", bytes), 0);
    EXPECT_EQ(Text(), expected);
    EXPECT_EQ(TakeEncodingNotices(), std::vector<int32_t>{0});
}

TEST_F(LoadFile, Utf16EndsAtItsLastWholeUnitOrItsFirstZero)
{
    Load(WriteBytes(L"odd.txt", Bytes("\xFF\xFE\x61\x00\x62")), 0);
    EXPECT_EQ(Text(), L"a");
    Load(WriteBytes(L"zero.txt", Bytes("\x61\x00\x00\x00\x62\x00")), 1200);
    EXPECT_EQ(Text(), L"a");
    Load(WriteBytes(L"onebyte.txt", Bytes("\x61")), 1201);
    EXPECT_EQ(Text(), L"");
}

// Lines of the files below: as written (CR LF) and as stored (CR).
const std::wstring UEY_LINES = L"مەن ئۇيغۇرچە يازىمەن\r\nئۇيغۇر تىلى، ئۇيغۇر يېزىقى\r\n";
const std::wstring UEY_STORED = L"مەن ئۇيغۇرچە يازىمەن\rئۇيغۇر تىلى، ئۇيغۇر يېزىقى\r";
const std::wstring ASCII_LINES = L"Plain text in Latin letters\r\nand a second line";
const std::wstring ASCII_STORED = L"Plain text in Latin letters\rand a second line";
const std::wstring MIXED_LINES = L"Uyghur: ئۇيغۇر تىلى (2024)\r\nUyghurche yéziq\r\n";
const std::wstring MIXED_STORED = L"Uyghur: ئۇيغۇر تىلى (2024)\rUyghurche yéziq\r";
const std::string ASCII_BYTES = "A line of plain ASCII text, long enough that one zero is a stray";  // 64 bytes

// How detection reads files without a mark: UTF-16 of either byte order
// when it reads as text, everything else as before; and which loads cannot
// give their file back, so that the user is told and asked before a save.
TEST_F(LoadFile, DetectsUtf16WithoutAMarkAndTellsWhatWasNotReadExactly)
{
    const std::wstring weifangText = L"\x0627\x0644\x0645\x0627 312\r\x0644\x0627(";
    const std::wstring weifangSaved = L"\x0627\x0644\x0645\x0627 312\r\n\x0644\x0627(";
    const std::string megabyte(1 << 20, 'a');
    // Uyghur UTF-8 with one ill-formed sequence: a letter's lead without its
    // continuation, and a copy that starts inside a letter.
    std::string leadCutShort = Utf8(UEY_LINES);
    leadCutShort.erase(1, 1);
    const std::string startInsideALetter = Bytes("\x87") + Utf8(UEY_LINES);
    const std::wstring uyghurAfterAFlaw = L"\xFFFD" + UEY_STORED.substr(1);
    // Prose the UTF-8 judgment leaves alone: a few well-formed sequences by
    // chance among many ill-formed ones, and Weifang DOS letters whose trail
    // bytes lead sequences that the next lead byte continues.
    const std::string chinese936 = Bytes("\xCE\xAC\xCE\xE1\xB6\xFB\xD3\xEF\xCA\xF4\xD3\xDA\xB0\xA2\xB6\xFB\xCC\xA9");
    const std::string arabic1256 = Bytes("\xC7\xE1\xE1\xDB\xC9 \xC7\xE1\xDA\xD1\xC8\xED\xC9");
    std::string weifangRun;
    std::wstring weifangRunText;
    for (unsigned code = 0xB0C0; code <= 0xB0DD; ++code) {
        weifangRun += static_cast<char>(code >> 8);
        weifangRun += static_cast<char>(code & 0xFF);
        weifangRunText += LegacyCodeToWide(static_cast<uint16_t>(code));
    }
    const struct {
        const char* name;
        std::string bytes;
        int asked;
        std::wstring text;  // as stored
        int32_t notice;
        const wchar_t* suffix;
        ReadShortfall shortfall;  // what the text cannot give back, told at once
        std::string saved;        // what Save then writes, over the file or beside it
    } cases[] = {
        {"Uyghur, UTF-16LE", Utf16Le(UEY_LINES), 0, UEY_STORED, 1200, L"", READ_WHOLE, Utf16Le(UEY_LINES)},
        {"Uyghur, UTF-16BE", Utf16Be(UEY_LINES), 0, UEY_STORED, 1200, L"", READ_WHOLE, Utf16Le(UEY_LINES)},
        {"two Uyghur words, UTF-16LE", Utf16Le(L"ئۇيغۇر تىلى"), 0, L"ئۇيغۇر تىلى", 1200, L"", READ_WHOLE,
         Utf16Le(L"ئۇيغۇر تىلى")},
        {"Latin, UTF-16LE", Utf16Le(ASCII_LINES), 0, ASCII_STORED, 1200, L"", READ_WHOLE, Utf16Le(ASCII_LINES)},
        {"Latin, UTF-16BE", Utf16Be(ASCII_LINES), 0, ASCII_STORED, 1200, L"", READ_WHOLE, Utf16Le(ASCII_LINES)},
        {"mixed, UTF-16LE", Utf16Le(MIXED_LINES), 0, MIXED_STORED, 1200, L"", READ_WHOLE, Utf16Le(MIXED_LINES)},
        {"mixed, UTF-16BE", Utf16Be(MIXED_LINES), 0, MIXED_STORED, 1200, L"", READ_WHOLE, Utf16Le(MIXED_LINES)},
        {"Uyghur, UTF-8", Utf8(UEY_LINES), 0, UEY_STORED, 65001, L"", READ_WHOLE, Utf8(UEY_LINES)},
        {"ANSI", Bytes("caf\xE9 ok"), 0, Ansi(Bytes("caf\xE9 ok")), 0, L"", READ_WHOLE,
         Utf8(Ansi(Bytes("caf\xE9 ok")))},
        {"Weifang DOS", WEIFANG_DOS, 0, weifangText, CP_WEIFANG_DOS, L".vmx", READ_WHOLE, Utf8(weifangSaved)},
        // Short byte texts and columns, each no UTF-16 by its bytes.
        {"e acute and LF in code page 1252", Bytes("\xE9\x0A"), 0, Ansi(Bytes("\xE9")) + L"\r", 0, L"", READ_WHOLE,
         Utf8(Ansi(Bytes("\xE9"))) + "\r\n"},
        {"e acute and CR LF in code page 1252", Bytes("\xE9\x0D\x0A"), 0, Ansi(Bytes("\xE9")) + L"\r", 0, L"",
         READ_WHOLE, Utf8(Ansi(Bytes("\xE9"))) + "\r\n"},
        {"digits parted by tabs with form feeds", Bytes("1\t2\t3\f4\t5\t6\f"), 0, L"1\t2\t3\f4\t5\t6\f", 65001, L"",
         READ_WHOLE, "1\t2\t3\f4\t5\t6\f"},
        // Legacy files closed by zero bytes of their own.
        {"Weifang DOS and a zero", WEIFANG_DOS + Bytes("\0"), 0, weifangText, CP_WEIFANG_DOS, L".vmx", READ_WHOLE,
         Utf8(weifangSaved)},
        {"Boghda and two zeros", BOGHDA + Bytes("\0\0"), 0, L"\x0627\x0644\x0645\x0627 12 (\r\x0627\x0644\x0627",
         CP_BOGHDA, L".vmx", READ_WHOLE,
         Bytes("\xD8\xA7\xD9\x84\xD9\x85\xD8\xA7\x20\x31\x32\x20\x28\x0D\x0A\xD8\xA7\xD9\x84\xD8\xA7")},
        {"Weifang Windows and four zeros", WEIFANG_WIN + Bytes("\0\0\0\0"), 0,
         L"\x0627\x0644\x0645\x0627 21\r\x0644\x0627(", CP_WEIFANG_WIN, L".vmx", READ_WHOLE,
         Bytes("\xD8\xA7\xD9\x84\xD9\x85\xD8\xA7\x20\x32\x31\x0D\x0A\xD9\x84\xD8\xA7\x28")},
        // Zeros with more of the file after them: the text before the first
        // one, as UTF-8 where it is UTF-8.
        {"one zero among letters", Bytes("abcd\0efg"), 0, L"abcd", 65001, L"", READ_UP_TO_A_ZERO, "abcd"},
        {"a stray zero in ASCII text", ASCII_BYTES + Bytes("\0") + ASCII_BYTES.substr(1), 0, Ansi(ASCII_BYTES), 65001,
         L"", READ_UP_TO_A_ZERO, ASCII_BYTES},
        {"a stray zero in UTF-8 Uyghur", Utf8(UEY_LINES) + Bytes("\0") + Utf8(UEY_LINES), 0, UEY_STORED, 65001, L"",
         READ_UP_TO_A_ZERO, Utf8(UEY_LINES)},
        {"a zero unit in UTF-16LE read as UTF-16LE", Utf16Le(UEY_LINES + L'\0' + UEY_LINES), 1200, UEY_STORED, 1200,
         L"", READ_UP_TO_A_ZERO, Utf16Le(UEY_LINES)},
        {"a zero unit in marked UTF-16BE", Bytes("\xFE\xFF") + Utf16Be(UEY_LINES + L'\0' + L"x"), 0, UEY_STORED, 1200,
         L"", READ_UP_TO_A_ZERO, Bytes("\xFF\xFE") + Utf16Le(UEY_LINES)},
        {"a zero in a file read in a named code page", ASCII_BYTES + Bytes("\0x"), 1252, Ansi(ASCII_BYTES), 1252, L"",
         READ_UP_TO_A_ZERO, ASCII_BYTES},
        {"a zero made by UTF-7's decoding", Bytes("Salam+AAA-dunya"), 65000, L"Salam", 65000, L"", READ_UP_TO_A_ZERO,
         "Salam"},
        {"a zero in Weifang DOS text, saved beside it", WEIFANG_DOS + WEIFANG_DOS + WEIFANG_DOS + Bytes("\0x"), 0,
         weifangText + weifangText + weifangText, CP_WEIFANG_DOS, L".vmx", READ_UP_TO_A_ZERO,
         Utf8(weifangSaved + weifangSaved + weifangSaved)},
        // Zeros that close the file, or are all it holds.
        {"a zero unit that only closes UTF-16LE text", Utf16Le(UEY_LINES + L'\0'), 0, UEY_STORED, 1200, L"",
         READ_WITHOUT_CLOSING_ZEROS, Utf16Le(UEY_LINES)},
        {"zeros that close ASCII text", Bytes("abcd\0\0"), 0, L"abcd", 65001, L"", READ_WITHOUT_CLOSING_ZEROS, "abcd"},
        {"a zero that closes UTF-8 Uyghur", Utf8(L"با") + Bytes("\0"), 0, L"با", 65001, L"",
         READ_WITHOUT_CLOSING_ZEROS, Utf8(L"با")},
        {"nothing but zeros", std::string(4096, '\0'), 0, L"", 65001, L"", READ_ONLY_ZEROS, ""},
        // Bytes the encoding cannot read, and last bytes that make no character.
        {"a code page 1252 tail past the UTF-8 check", megabyte + Bytes("caf\xE9"), 0,
         std::wstring(megabyte.begin(), megabyte.end()) + L"caf\xFFFD", 65001, L"", READ_REPLACING_BYTES,
         megabyte + Bytes("caf\xEF\xBF\xBD")},
        {"UTF-8 with its last character cut", Bytes("abc\xE4\xB8"), 0, L"abc", 65001, L"", READ_WITHOUT_LAST_BYTES,
         "abc"},
        {"Uyghur UTF-8 with a lead cut short", leadCutShort, 0, uyghurAfterAFlaw, 65001, L"", READ_REPLACING_BYTES,
         Bytes("\xEF\xBF\xBD") + leadCutShort.substr(1)},
        {"Uyghur UTF-8 that starts inside a letter", startInsideALetter, 0, L"\xFFFD" + UEY_STORED, 65001, L"",
         READ_REPLACING_BYTES, Bytes("\xEF\xBF\xBD") + Utf8(UEY_LINES)},
        {"Chinese in code page 936", chinese936, 0, Ansi(chinese936), 0, L"", READ_WHOLE, Utf8(Ansi(chinese936))},
        {"Arabic in code page 1256", arabic1256, 0, Ansi(arabic1256), 0, L"", READ_WHOLE, Utf8(Ansi(arabic1256))},
        {"Weifang DOS letters that read as UTF-8 sequences", weifangRun, 0, weifangRunText, CP_WEIFANG_DOS, L".vmx",
         READ_WHOLE, Utf8(weifangRunText)},
        {"an odd last byte of marked UTF-16LE", Bytes("\xFF\xFE\x61\x00\x62"), 0, L"a", 1200, L"",
         READ_WITHOUT_LAST_BYTES, Bytes("\xFF\xFE\x61\x00")},
        // The editor's own soft break, which a save leaves out.
        {"U+008D in UTF-8", Bytes("ab\xC2\x8D" "cd"), 0, L"ab\x008D" L"cd", 65001, L"", READ_SOFT_BREAK_CODES, "abcd"},
        {"0x8D in code page 1252", Bytes("ab\x8D" "cd"), 1252, L"ab\x008D" L"cd", 1252, L"", READ_SOFT_BREAK_CODES,
         "abcd"},
    };
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = WriteBytes(L"detect" + std::to_wstring(++serial) + L".txt", c.bytes);
        editor->SetText(L"the previous document");
        TakeEncodingNotices();
        readShortNotices = 0;

        Load(path, c.asked);
        EXPECT_TRUE(Text() == c.text);
        EXPECT_EQ(std::wstring(editor->GetPath()), path + c.suffix);
        EXPECT_EQ(TakeEncodingNotices(), std::vector<int32_t>{c.notice});
        EXPECT_EQ(readShortNotices, c.shortfall != READ_WHOLE ? 1 : 0);
        EXPECT_EQ(editor->GetReadShortfall(), c.shortfall);

        // A save over a file that the text cannot give back asks first (here: yes).
        MessageBoxAnswers answers({MessageBoxAnswers::YES});
        ASSERT_EQ(editor->SaveFile(), 0);
        EXPECT_EQ(answers.Asked(), c.shortfall != READ_WHOLE && !*c.suffix ? 1 : 0);
        EXPECT_EQ(ReadFileBytes(editor->GetPath()), c.saved);
        if (*c.suffix) {
            EXPECT_EQ(ReadFileBytes(path), c.bytes) << "the legacy file itself stays as it was";
        }
    }
}

// What a named encoding reads that the file does not hold: told at open, and
// a Save over the file asks (No keeps it). Where the reading is exact, the
// text is what the file holds and a Save asks nothing.
TEST_F(LoadFile, TellsWhatANamedEncodingCannotGiveBack)
{
    const struct {
        const char* name;
        std::string bytes;
        int asked;
        ReadShortfall shortfall;
        std::wstring text;  // checked for the readings that are exact
    } cases[] = {
        // UTF-7 by its rules: a shift's bits used up by its units, fewer than six left and zero.
        {"a plus sign that starts a shift of one digit", Bytes("1+1=2"), 65000, READ_BROKEN_UTF7, L""},
        {"two plus signs and one more", Bytes("C++ and a+b"), 65000, READ_BROKEN_UTF7, L""},
        {"a shift whose padding bits are not zero", Bytes("+AGF-"), 65000, READ_BROKEN_UTF7, L""},
        {"a plus sign at the very end", Bytes("a+"), 65000, READ_BROKEN_UTF7, L""},
        {"an eight-bit byte", Bytes("caf\xE9"), 65000, READ_BROKEN_UTF7, L""},
        {"UTF-7 as it should be", Bytes("Hi Mom -+Jjo--! A+ImIDkQ. 1+-1"), 65000, READ_WHOLE,
         L"Hi Mom -\x263A-! A\x2262\x0391. 1+1"},
        // EUC-JP, read through 20932, by its pairs and by encoding back.
        {"an EUC-JP lead byte before ASCII", Bytes("\xB3\x7B"), 51932, READ_NOT_ENCODING_BACK, L""},
        {"a JIS X 0212 character", Bytes("a\x8F\xB0\xA1"), 51932, READ_NOT_ENCODING_BACK, L""},
        {"EUC-JP kanji and half-width katakana", Bytes("\xB0\xA1\x8E\xB1 ok"), 51932, READ_WHOLE, L"\x4E9C\xFF71 ok"},
        // Code pages whose text does not encode back to the bytes read.
        {"932 with a trail byte it has no character for", Bytes("a\x81\x7F"), 932, READ_NOT_ENCODING_BACK, L""},
        {"936 with the start of a four-byte sequence", Bytes("a\x81\x30"), 936, READ_NOT_ENCODING_BACK, L""},
        {"1256 Uyghur letters", Bytes("\x81\x8D\x90"), 1256, READ_WHOLE, L"\x067E\x0686\x06AF"},
        // Legacy codes chosen by name: the file itself is what a Save writes over.
        {"Boghda with a lead byte cut off at the end", BOGHDA + Bytes("\xF9"), CP_BOGHDA, READ_REPLACING_BYTES, L""},
        {"Weifang DOS with a lead byte cut off at the end", WEIFANG_DOS + Bytes("\xB0"), CP_WEIFANG_DOS,
         READ_REPLACING_BYTES, L""},
        {"a Boghda file read as Weifang DOS", BOGHDA, CP_WEIFANG_DOS, READ_UNKNOWN_CODES, L""},
        {"a Boghda code below its rows", Bytes("a\xA1\x41"), CP_BOGHDA, READ_UNKNOWN_CODES, L""},
        {"a Boghda control sequence", Bytes("\xF9\xA1[xyz]\xF9\xA1"), CP_BOGHDA, READ_DROPPED_CODES, L""},
        {"the CR LF of a Boghda file", Bytes("\xF9\xA1\x0D\x0A\xF9\xA1"), CP_BOGHDA, READ_DROPPED_CODES, L""},
        {"a Weifang DOS printer code", WEIFANG_DOS + Bytes("\x85"), CP_WEIFANG_DOS, READ_DROPPED_CODES, L""},
        {"a lone line feed in Weifang DOS", Bytes("\xB0\xBF\x0A\xB0\xBF"), CP_WEIFANG_DOS, READ_DROPPED_CODES, L""},
        {"a Weifang Windows control code", WEIFANG_WIN + Bytes("\x90"), CP_WEIFANG_WIN, READ_DROPPED_CODES, L""},
        {"zeros that close a Weifang DOS file", WEIFANG_DOS + Bytes("\0\0"), CP_WEIFANG_DOS,
         READ_WITHOUT_CLOSING_ZEROS, L""},
        {"Weifang DOS as it should be", WEIFANG_DOS, CP_WEIFANG_DOS, READ_WHOLE, WEIFANG_DOS_TEXT},
        {"Boghda as it should be", BOGHDA, CP_BOGHDA, READ_WHOLE, BOGHDA_TEXT},
    };
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = WriteBytes(L"named" + std::to_wstring(++serial) + L".txt", c.bytes);
        TakeEncodingNotices();
        readShortNotices = 0;
        Load(path, c.asked);
        TakeEncodingNotices();
        EXPECT_EQ(editor->GetReadShortfall(), c.shortfall);
        EXPECT_EQ(readShortNotices, c.shortfall != READ_WHOLE ? 1 : 0);
        EXPECT_EQ(std::wstring(editor->GetPath()), path) << "a code chosen by name keeps the file's name";
        if (c.shortfall == READ_WHOLE) {
            EXPECT_TRUE(Text() == c.text);
        }

        MessageBoxAnswers answers({MessageBoxAnswers::NO});
        const int saved = editor->SaveFile();
        EXPECT_EQ(answers.Asked(), c.shortfall != READ_WHOLE ? 1 : 0);
        EXPECT_EQ(saved, c.shortfall != READ_WHOLE ? -1 : 0);
        if (c.shortfall != READ_WHOLE) {
            EXPECT_EQ(ReadFileBytes(path), c.bytes) << "No keeps the file";
        }
    }
}

// A UTF-16 file read the whole-file way, as when the document open before
// leaves no room in the array for the text to go in a piece at a time, is
// judged as it is in pieces: the soft break it holds is told.
TEST_F(LoadFile, TheWholeFileWayTellsWhatThePieceWayTells)
{
    // A document that fills the array all but a few places.
    const uint32_t capacity = editor->Capacity();
    std::string large(capacity - 4, 'a');
    for (size_t i = 1000; i < large.size(); i += 1000) large[i] = '\n';
    Load(WriteBytes(L"large.txt", large), 65001);
    large.clear();
    large.shrink_to_fit();
    ASSERT_EQ(editor->Capacity(), capacity);
    ASSERT_GT(editor->Length() + 8, capacity);

    const struct {
        const char* name;
        std::string bytes;
        int asked;
        std::wstring text;
        ReadShortfall shortfall;
    } cases[] = {
        {"UTF-16LE", Bytes("\x61\x00\x8D\x00\x62\x00"), 1200, L"a\x008D" L"b", READ_SOFT_BREAK_CODES},
        {"UTF-16BE", Bytes("\x00\x61\x00\x8D\x00\x62"), 1201, L"a\x008D" L"b", READ_SOFT_BREAK_CODES},
        {"UTF-16LE without it", Bytes("\x61\x00\x62\x00"), 1200, L"ab", READ_WHOLE},
    };
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each load leaves the document short: the large one is loaded again first.
        if (serial++) Load(PathOf(L"large.txt"), 65001);
        ASSERT_GT(editor->Length() + 8, capacity);
        Load(WriteBytes(L"soft" + std::to_wstring(serial) + L".txt", c.bytes), c.asked);
        EXPECT_TRUE(Text() == c.text);
        EXPECT_EQ(editor->GetReadShortfall(), c.shortfall);
    }
}

TEST_F(LoadFile, AMissingFileGivesAnEmptyUntitledDocument)
{
    editor->SetText(L"kept?");
    TakeEncodingNotices();
    Load(PathOf(L"missing.txt"), 0);
    EXPECT_EQ(Text(), L"");
    EXPECT_EQ(editor->IsUntitled(), 1);
    EXPECT_TRUE(TakeEncodingNotices().empty());
}

TEST_F(LoadFile, ALegacyNameWithNoRoomForTheExtensionBecomesUntitled)
{
    // 259 characters in all: ".vmx" no longer fits.
    const std::wstring name(259 - folder.size(), L'b');
    const std::wstring path = WriteBytes(name, BOGHDA);
    ASSERT_EQ(path.size(), 259u);
    Load(path, 0);
    EXPECT_EQ(Text().substr(0, 4), L"\x0627\x0644\x0645\x0627");
    EXPECT_EQ(editor->IsUntitled(), 1) << "Save must not write over the legacy file";
    EXPECT_EQ(editor->SaveFile(), -1);
    EXPECT_EQ(ReadFileBytes(path), BOGHDA);
}

TEST_F(LoadFile, AFileThatCannotBeDecodedLeavesTheDocumentAsItWas)
{
    const std::wstring kept = WriteBytes(L"kept.txt", "kept text");
    Load(kept, 0);
    const std::wstring other = WriteBytes(L"other.txt", "other");
    TakeEncodingNotices();
    ASSERT_TRUE(editor->SetPath(other.c_str()));
    // No code page has this number: the system cannot convert. (No UI text
    // is loaded here: the box shows the keys.)
    const ShownMessage shown = MessageShownBy([&] { editor->LoadFile(12345); });
    EXPECT_EQ(shown.caption, L"MSG_UCHUR_CAPTION");
    EXPECT_EQ(shown.text, L"MSG_KODI_YESHILMIDI");
    EXPECT_EQ(Text(), L"kept text");
    EXPECT_TRUE(TakeEncodingNotices().empty());
    EXPECT_EQ(editor->IsUntitled(), 1) << "a later Save must not write this text over the other file";
    EXPECT_EQ(editor->SaveFile(), -1);
    EXPECT_EQ(ReadFileBytes(other), "other");
}

TEST_F(LoadFile, AFileBeyondTheBufferRulesIsRefusedUnread)
{
    Load(WriteBytes(L"small.txt", "small"), 0);
    // A sparse file of 3 GB: its length needs 64 bits' worth of care on every build.
    const std::wstring huge = PathOf(L"huge.txt");
    const HANDLE file = CreateFileW(huge.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    size.QuadPart = 3ll << 30;
    ASSERT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file));
    CloseHandle(file);

    ASSERT_TRUE(editor->SetPath(huge.c_str()));
    const ShownMessage shown = MessageShownBy([&] { editor->LoadFile(0); });
    EXPECT_EQ(shown.caption, L"MSG_UCHUR_CAPTION");
    EXPECT_EQ(shown.text, L"MSG_BEK_CHONG") << "too large, not out of memory";
    EXPECT_EQ(Text(), L"small");
    EXPECT_EQ(editor->IsUntitled(), 1);
}

TEST_F(LoadFile, AFileAsLongAsTheArrayGetsALargerOne)
{
    // "abc", then zeros up to the array's capacity: the text is short, but the
    // byte count decides, since it bounds what any decoder may produce.
    const std::wstring path = WriteBytes(L"long.txt", "abc");
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    size.QuadPart = editor->Capacity();
    ASSERT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file));
    CloseHandle(file);
    const uint64_t expected = uint64_t(editor->Capacity()) + BUFFER_RESERVE;

    Load(path, 1252);
    EXPECT_EQ(Text(), L"abc");
    EXPECT_EQ(editor->Capacity(), expected);
    editor->InsertText(L"typed ");
    EXPECT_EQ(Text(), L"typed abc");
}

TEST_F(LoadFile, ClearsTheHistoryAndTheModifiedFlagAndSetsTheSaveOptions)
{
    editor->SetText(L"");
    editor->InsertText(L"typed");
    ASSERT_EQ(editor->IsModified(), 1);
    ASSERT_EQ(editor->CanUndo(), 1);
    editor->SetBasicCodeOnly(0);
    editor->SetWriteBom(1);
    Load(WriteBytes(L"plain.txt", "plain"), 0);
    EXPECT_EQ(editor->IsModified(), 0);
    EXPECT_EQ(editor->CanUndo(), 0);
    EXPECT_EQ(editor->GetWriteBom(), 0);
    ASSERT_EQ(editor->SaveFile(), 0);
    EXPECT_EQ(ReadFileBytes(editor->GetPath()), "plain") << "base letters, UTF-8, no mark";
}

}  // namespace
