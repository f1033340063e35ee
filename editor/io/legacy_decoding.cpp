// The legacy Uyghur printing systems stored text as shaped glyph codes in
// display order: right-to-left runs with their brackets mirrored and their
// numbers written backwards. Reading them gives base letters in logical order.
#include "editor/io/legacy_decoding.h"

#include <algorithm>
#include <cstdint>

#include "editor/model/text_conventions.h"
#include "textcore/legacy_codes.h"
#include "textcore/letters.h"
#include "textcore/mirror_char.h"

namespace {

constexpr wchar_t LAM = 0x0644;
constexpr wchar_t ALEF = 0x0627;
constexpr wchar_t SPACE = L' ';
constexpr wchar_t MINUS_SIGN = 0x2212;

// Single bytes 80-A0 and the codes up to A1A0 are no characters of the
// Weifang files: control codes of their printing system.
bool IsWeifangControl(uint16_t code) { return code >= 0x80 && code <= 0xA1A0; }

// The Weifang rows B0 and B1 with the lead's low bit cleared, so one range covers both.
uint16_t WeifangRow(uint16_t code) { return static_cast<uint16_t>(code & 0xFEFF); }

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// A two-byte code that no table holds: one that stands for itself (Boghda
// keeps the codes up to A1A0 so), one that code page 936 has no character
// for (a question mark), or one of its user-defined rows (private-use
// characters, shown as boxes), a code of some other system. A pair that is
// no code at all, such as a lead byte cut off at the end, gives U+FFFD.
bool IsUnknownCode(uint16_t code, wchar_t c)
{
    return code >= 0x100 && (c == code || c == L'?' || (c >= 0xE000 && c <= 0xF8FF));
}

bool IsReplacement(uint16_t code, wchar_t c) { return code >= 0x100 && c == 0xFFFD; }

}  // namespace

// The codes of one byte and of a family's rows whose character is written as
// it comes: no rule of the family but the last touches it, and it is neither
// a digit nor a paired sign; 0 for every other code. Nearly every code of a
// legacy text is one of them. Every code has its place, so that it is looked
// up without a branch; only the few rows a text uses are ever read.
class PlainCodes {
public:
    explicit PlainCodes(int encoding) : encoding(encoding)
    {
        for (uint32_t code = 0; code < 0x100; ++code) Take(code, static_cast<wchar_t>(code));
        switch (encoding) {
        case CP_BOGHDA:
            for (uint32_t code = 0xF9A1; code <= 0xFBA0; ++code)
                if (code != 0xF9AA && code != 0xFAAA) Take(code, LegacyCodeToWide(static_cast<uint16_t>(code)));
            break;
        case CP_WEIFANG_DOS:
            for (uint32_t lead : {0xB000u, 0xB100u})
                for (uint32_t code = lead + 0xA1; code <= lead + 0xFE; ++code)
                    if (code != 0xB0BE && code != 0xB0FE) Take(code, LegacyCodeToWide(static_cast<uint16_t>(code)));
            break;
        case CP_WEIFANG_WIN:
            for (uint32_t lead : {0xB000u, 0xB100u})
                for (uint32_t code = lead + 0x21; code <= lead + 0x7E; ++code)
                    if (code != 0xB03E && code != 0xB07E)
                        Take(code, LegacyCodeToWide(static_cast<uint16_t>(code + 0x80)));
            break;
        }
    }

    // Made once for each family, at its first text: some of its codes go through code page 936.
    static const PlainCodes* For(int encoding)
    {
        switch (encoding) {
        case CP_BOGHDA: { static const PlainCodes codes(CP_BOGHDA); return &codes; }
        case CP_WEIFANG_DOS: { static const PlainCodes codes(CP_WEIFANG_DOS); return &codes; }
        case CP_WEIFANG_WIN: { static const PlainCodes codes(CP_WEIFANG_WIN); return &codes; }
        }
        return nullptr;
    }

    wchar_t operator[](uint16_t code) const { return plain[code]; }

private:
    void Take(uint32_t code, wchar_t c)
    {
        const bool ruled = encoding == CP_BOGHDA ? IsBoghdaSpecial(c)
                                                 : IsWeifangControl(static_cast<uint16_t>(code)) || c == LF;
        const uint16_t pair = static_cast<uint16_t>(code);
        const bool told = IsUnknownCode(pair, c) || IsReplacement(pair, c);
        plain[code] = c == 0 || ruled || IsDigit(c) || GetMirrorChar(c) != c || told ? 0 : c;
    }

    // The characters of the Boghda rules.
    static bool IsBoghdaSpecial(wchar_t c)
    {
        switch (c) {
        case L'[': case L']': case 0x3016: case 0x3017: case CR: case LF: case 0x3013:
        case 0xE003: case 0xE004: case 0xE005: case 0xE008: case 0xE009: case 0x3000:
        case L';': case L'=': case L'@': case MINUS_SIGN:
            return true;
        }
        return false;
    }

    int encoding;
    wchar_t plain[0x10000] = {};
};

LegacyTextReader::LegacyTextReader(int encoding, wchar_t* text, ReadRecord* record)
    : encoding(encoding), text(text), out(text), plainCodes(PlainCodes::For(encoding)), record(record)
{
}

size_t LegacyTextReader::Read(const unsigned char* bytes, size_t length, bool last)
{
    switch (encoding) {
    case CP_BOGHDA: return ReadCodes<&LegacyTextReader::ReadBoghda>(bytes, length, last);
    case CP_WEIFANG_DOS: return ReadCodes<&LegacyTextReader::ReadWeifangDos>(bytes, length, last);
    case CP_WEIFANG_WIN: return ReadCodes<&LegacyTextReader::ReadWeifangWindows>(bytes, length, last);
    }
    return length;
}

// The plain codes take the short way, with the writing position and the last
// character seen held close rather than in the reader, where every character
// written would have to store them. They are written as they come outside
// Boghda's control sequences while no digit run waits to be reversed.
template <void (LegacyTextReader::*ReadCode)(uint16_t)>
size_t LegacyTextReader::ReadCodes(const unsigned char* bytes, size_t length, bool last)
{
    const PlainCodes& plain = *plainCodes;
    wchar_t* to = out;
    wchar_t seen = previous;
    bool asTheyCome = depth == 0 && !digitRun;
    const size_t taken = ForEachLegacyCode(bytes, length, last, ended, [&](uint16_t code) {
        const wchar_t c = plain[code];
        if (__builtin_expect(c && asTheyCome, 1)) {
            *to++ = c;
            seen = c;
            return;
        }
        out = to;
        previous = seen;
        if (c) {
            previous = c;
            if (depth == 0) {
                FlushDigits();
                *out++ = c;
            }
        } else {
            (this->*ReadCode)(code);
        }
        to = out;
        seen = previous;
        asTheyCome = depth == 0 && !digitRun;
    });
    out = to;
    previous = seen;
    return taken;
}

size_t LegacyTextReader::Finish()
{
    FlushDigits();
    return static_cast<size_t>(out - text);
}

void LegacyTextReader::FlushDigits()
{
    if (digitRun) std::reverse(digitRun, out);
    digitRun = nullptr;
}

void LegacyTextReader::Write(wchar_t c)
{
    if (IsDigit(c) && encoding != CP_WEIFANG_WIN) {
        if (!digitRun) digitRun = out;
        *out++ = c;
        return;
    }
    FlushDigits();
    *out++ = GetMirrorChar(c);
}

void LegacyTextReader::WriteLamAlef()
{
    FlushDigits();
    *out++ = LAM;
    *out++ = ALEF;
}

void LegacyTextReader::WriteMapped(uint16_t code, wchar_t c)
{
    if (IsUnknownCode(code, c)) Note(READ_UNKNOWN_CODES);
    if (IsReplacement(code, c)) Note(READ_REPLACING_BYTES);
    Write(c);
}

// The Boghda rules: codes to characters, with the system's bracketed control
// sequences and line-end conventions resolved. A character is resolved as
// read from the file; only what is written is mirrored. The plain codes of
// all three families have been taken on the way here.

void LegacyTextReader::ReadBoghda(uint16_t code)
{
    // Map the code.
    const bool boghdaRow = code >= 0xF9A1 && code <= 0xFBA0;
    const bool lamAlef = code == 0xF9AA || code == 0xFAAA;
    const wchar_t c = code <= 0xA1A0 ? static_cast<wchar_t>(code)
                      : boghdaRow    ? (lamAlef ? 0 : LegacyCodeToWide(code))
                                     : GbkToWide(code);
    // Lam-alef.
    if (lamAlef) {
        if (depth == 0)
            WriteLamAlef();
        else
            Note(READ_DROPPED_CODES);
        previous = ALEF;
        return;
    }
    // Opening bracket of a control sequence: the sequence is the system's,
    // not text, and is left out.
    if (c == L'[' || c == 0x3016) {
        ++depth;
        previous = c;
        Note(READ_DROPPED_CODES);
        return;
    }
    // Closing bracket: a sequence that ended in ')' was a paragraph end.
    // A stray closing bracket does not silence the rest of the file.
    if (c == L']' || c == 0x3017) {
        if (depth > 0) --depth;
        Note(READ_DROPPED_CODES);
        if (previous == L')')
            Write(CR);
        else if (c == L']')
            Write(SPACE);
        previous = 0;
        return;
    }
    // The file's own line ends, and everything inside a sequence.
    if (c == CR || c == LF || c == 0x3013 || depth != 0) {
        previous = c;
        Note(READ_DROPPED_CODES);
        return;
    }
    // The system's private line-end and space codes.
    if (c == 0xE003 || c == 0xE004 || c == 0xE005) {
        Write(previous = CR);
        return;
    }
    if (c == 0xE008 || c == 0xE009 || c == 0x3000) {
        Write(previous = SPACE);
        return;
    }
    // Backslash escapes of a line end: the backslash was the last character
    // written, and it has no mirror.
    if (previous == L'\\' && (c == L';' || c == L'=' || c == L'@')) {
        if (out > text && out[-1] == L'\\') out[-1] = CR;
        previous = CR;
        return;
    }
    // A minus sign right after a letter is the system's joining mark.
    if (c == MINUS_SIGN && GetLetterIndex(previous) >= 0) {
        previous = c;
        return;
    }
    previous = c;
    WriteMapped(code, c);
}

// A line feed of a Weifang file is left out: after a CR it is part of the
// line end, anywhere else a line end of the file that the text does not keep.
void LegacyTextReader::ReadWeifangDos(uint16_t code)
{
    if (IsWeifangControl(code)) {
        Note(READ_DROPPED_CODES);
        return;
    }
    if (code == 0xB0BE || code == 0xB0FE) {
        WriteLamAlef();
        return;
    }
    const uint16_t row = WeifangRow(code);
    const wchar_t c = row >= 0xB0A1 && row <= 0xB0FE ? LegacyCodeToWide(code) : GbkToWide(code);
    WriteWeifang(code, c);
}

void LegacyTextReader::ReadWeifangWindows(uint16_t code)
{
    if (IsWeifangControl(code)) {
        Note(READ_DROPPED_CODES);
        return;
    }
    if (code == 0xB03E || code == 0xB07E) {
        WriteLamAlef();
        return;
    }
    // The Windows system moved the trail bytes 0x80 down; the DOS table holds the character.
    const uint16_t row = WeifangRow(code);
    const wchar_t c = row >= 0xB021 && row <= 0xB07E ? LegacyCodeToWide(static_cast<uint16_t>(code + 0x80))
                                                     : GbkToWide(code);
    WriteWeifang(code, c);
}

void LegacyTextReader::WriteWeifang(uint16_t code, wchar_t c)
{
    if (c != LF)
        WriteMapped(code, c);
    else if (out == text || out[-1] != CR)
        Note(READ_DROPPED_CODES);
}

namespace {

size_t DecodeWhole(int encoding, const unsigned char* bytes, size_t length, wchar_t* text, ReadRecord* record)
{
    LegacyTextReader reader(encoding, text, record);
    reader.Read(bytes, length, true);
    return reader.Finish();
}

}  // namespace

size_t DecodeBoghda(const unsigned char* bytes, size_t length, wchar_t* text, ReadRecord* record)
{
    return DecodeWhole(CP_BOGHDA, bytes, length, text, record);
}

size_t DecodeWeifangDos(const unsigned char* bytes, size_t length, wchar_t* text, ReadRecord* record)
{
    return DecodeWhole(CP_WEIFANG_DOS, bytes, length, text, record);
}

size_t DecodeWeifangWindows(const unsigned char* bytes, size_t length, wchar_t* text, ReadRecord* record)
{
    return DecodeWhole(CP_WEIFANG_WIN, bytes, length, text, record);
}

LegacyDecoder LegacyDecoderFor(int encoding)
{
    switch (encoding) {
    case CP_BOGHDA: return DecodeBoghda;
    case CP_WEIFANG_DOS: return DecodeWeifangDos;
    case CP_WEIFANG_WIN: return DecodeWeifangWindows;
    }
    return nullptr;
}
