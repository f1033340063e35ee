// The legacy Uyghur printing systems stored text as shaped glyph codes in
// display order: right-to-left runs with their brackets mirrored and their
// numbers written backwards. Reading them gives base letters in logical order.
#include "editor/io/legacy_decoding.h"

#include <algorithm>
#include <cstdint>
#include <new>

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

// Every code gives at most one character per byte it takes (lam-alef, two
// bytes, gives two), so the text never outgrows the data.
wchar_t* AllocateText(size_t length) { return new (std::nothrow) wchar_t[length + 1]; }

// Reads the legacy stream code by code up to its end or its first code 0.
class LegacyStream {
public:
    LegacyStream(const unsigned char* bytes, size_t length) : in(bytes), end(bytes + length) {}
    bool Next(uint16_t* code)
    {
        if (in >= end) return false;
        in = ReadLegacyChar(in, end, code);
        return *code != 0;
    }

private:
    const unsigned char* in;
    const unsigned char* end;
};

// Digits kept back until the run ends, then written in reverse.
class DigitRun {
public:
    explicit DigitRun(wchar_t*& out) : out(out) {}
    void Add(wchar_t digit)
    {
        if (!start) start = out;
        *out++ = digit;
    }
    void Flush()
    {
        if (start) std::reverse(start, out);
        start = nullptr;
    }

private:
    wchar_t*& out;
    wchar_t* start = nullptr;
};

// The Boghda first pass: codes to characters, with the system's bracketed
// control sequences and line-end conventions resolved.
wchar_t* BoghdaFirstPass(const unsigned char* bytes, size_t length, wchar_t* text)
{
    wchar_t* out = text;
    int depth = 0;         // inside [ ... ] nothing is text
    wchar_t previous = 0;  // the last character seen, written or not
    LegacyStream stream(bytes, length);
    uint16_t code;
    while (stream.Next(&code)) {
        // Map the code.
        const bool boghdaRow = code >= 0xF9A1 && code <= 0xFBA0;
        const bool lamAlef = code == 0xF9AA || code == 0xFAAA;
        const wchar_t c = code <= 0xA1A0 ? static_cast<wchar_t>(code)
                          : boghdaRow    ? (lamAlef ? 0 : LegacyCodeToWide(code))
                                         : GbkToWide(code);
        // Lam-alef.
        if (lamAlef) {
            if (depth == 0) {
                *out++ = LAM;
                *out++ = ALEF;
            }
            previous = ALEF;
            continue;
        }
        // Opening bracket of a control sequence.
        if (c == L'[' || c == 0x3016) {
            ++depth;
            previous = c;
            continue;
        }
        // Closing bracket: a sequence that ended in ')' was a paragraph end.
        // A stray closing bracket does not silence the rest of the file.
        if (c == L']' || c == 0x3017) {
            if (depth > 0) --depth;
            if (previous == L')')
                *out++ = CR;
            else if (c == L']')
                *out++ = SPACE;
            previous = 0;
            continue;
        }
        // The file's own line ends, and everything inside a sequence.
        if (c == CR || c == LF || c == 0x3013 || depth != 0) {
            previous = c;
            continue;
        }
        // The system's private line-end and space codes.
        if (c == 0xE003 || c == 0xE004 || c == 0xE005) {
            *out++ = previous = CR;
            continue;
        }
        if (c == 0xE008 || c == 0xE009 || c == 0x3000) {
            *out++ = previous = SPACE;
            continue;
        }
        // Backslash escapes of a line end.
        if (previous == L'\\' && (c == L';' || c == L'=' || c == L'@')) {
            if (out > text && out[-1] == L'\\') out[-1] = CR;
            previous = CR;
            continue;
        }
        // A minus sign right after a letter is the system's joining mark.
        if (c == MINUS_SIGN && GetLetterIndex(previous) >= 0) {
            previous = c;
            continue;
        }
        *out++ = previous = c;
    }
    *out = 0;
    return out;
}

}  // namespace

wchar_t* DecodeBoghda(const unsigned char* bytes, size_t length)
{
    wchar_t* text = AllocateText(length);
    if (!text) return nullptr;
    wchar_t* const end = BoghdaFirstPass(bytes, length, text);
    // Second pass: digit runs and paired signs back into logical order.
    wchar_t* runStart = nullptr;
    for (wchar_t* p = text; p <= end; ++p) {
        if (p < end && IsDigit(*p)) {
            if (!runStart) runStart = p;
            continue;
        }
        if (runStart) std::reverse(runStart, p);
        runStart = nullptr;
        if (p < end) *p = GetMirrorChar(*p);
    }
    return text;
}

wchar_t* DecodeWeifangDos(const unsigned char* bytes, size_t length)
{
    wchar_t* text = AllocateText(length);
    if (!text) return nullptr;
    wchar_t* out = text;
    DigitRun digits(out);
    LegacyStream stream(bytes, length);
    uint16_t code;
    while (stream.Next(&code)) {
        if (IsWeifangControl(code)) continue;
        if (code == 0xB0BE || code == 0xB0FE) {
            digits.Flush();
            *out++ = LAM;
            *out++ = ALEF;
            continue;
        }
        const uint16_t row = WeifangRow(code);
        const wchar_t c = row >= 0xB0A1 && row <= 0xB0FE ? LegacyCodeToWide(code) : GbkToWide(code);
        if (c == LF) continue;
        if (IsDigit(c)) {
            digits.Add(c);
            continue;
        }
        digits.Flush();
        *out++ = GetMirrorChar(c);
    }
    digits.Flush();
    *out = 0;
    return text;
}

wchar_t* DecodeWeifangWindows(const unsigned char* bytes, size_t length)
{
    wchar_t* text = AllocateText(length);
    if (!text) return nullptr;
    wchar_t* out = text;
    LegacyStream stream(bytes, length);
    uint16_t code;
    while (stream.Next(&code)) {
        if (IsWeifangControl(code)) continue;
        if (code == 0xB03E || code == 0xB07E) {
            *out++ = LAM;
            *out++ = ALEF;
            continue;
        }
        // The Windows system moved the trail bytes 0x80 down; the DOS table holds the character.
        const uint16_t row = WeifangRow(code);
        const wchar_t c = row >= 0xB021 && row <= 0xB07E ? LegacyCodeToWide(static_cast<uint16_t>(code + 0x80))
                                                         : GbkToWide(code);
        if (c == LF) continue;
        *out++ = GetMirrorChar(c);
    }
    *out = 0;
    return text;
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
