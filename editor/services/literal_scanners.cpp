/*
 * Scanners over NUL-terminated wide text that report a found range as a start index through an
 * out-parameter and a length as the result. ScanValueLine makes one pass over a settings line, and
 * FindValueAfterEquals and ValueLineBreak both work from its ValueLine. LineHasTechnicalKeyword
 * tries every keyword at every position of the line through KeywordAt.
 */
#include "editor/services/literal_scanners.h"

#include "editor/model/line_scans.h"
#include "editor/model/text_conventions.h"
#include "textcore/letters.h"

// Some stems are cut short ("librar", "toggl", "associat") so that any ending matches: "library"
// and "libraries" both hit "librar".
const char* const TECHNICAL_KEYWORDS[36] = {
    "label",   "string",  "widget",   "scroll",   "slide",   "drag",     "indent",  "tooltip", "custom",
    "vertical", "horizontal", "margin", "list",   "offset",  "cursor",   "timeout", "shortcut", "program",
    "encode",  "decode",  "mount",    "type",     "link",    "dialog",   "instance", "connect", "librar",
    "version", "thread",  "process",  "toggl",    "revision", "commit",  "revert",  "associat", "theme",
};

namespace {

bool IsQuote(wchar_t c) { return c == L'\'' || c == L'"'; }

// Only ASCII A-Z is lowered, so keyword matching ignores case for ASCII letters alone.
wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 0x20) : c; }

// Whether the keyword stands at `at`, within the line's `end`.
bool KeywordAt(const wchar_t* at, const wchar_t* end, const char* keyword)
{
    // Reaching `end` before the keyword's NUL means the line cuts the keyword off, which is no
    // match.
    for (; *keyword; ++keyword, ++at)
        if (at == end || AsciiLower(*at) != static_cast<wchar_t>(*keyword)) return false;
    return true;
}

}  // namespace

int FindQuotedLiteral(const wchar_t* text, uint32_t* start)
{
    uint32_t i = 0;
    while (text[i] && !IsQuote(text[i])) ++i;
    if (!text[i]) return -1;
    const wchar_t quote = text[i];
    const uint32_t content = i + 1;
    uint32_t backslashes = 0;
    for (i = content; text[i]; ++i) {
        // Parity decides escaping: in \" one backslash escapes the quote, in \\" two do not and
        // the literal closes; any other unit resets the count.
        if (text[i] == quote && backslashes % 2 == 0) break;
        backslashes = text[i] == L'\\' ? backslashes + 1 : 0;
    }
    *start = content;
    return static_cast<int>(i - content);
}

ValueLine ScanValueLine(const wchar_t* line)
{
    ValueLine scan;
    uint32_t i = 0;
    bool broken = false;
    for (;; ++i) {
        // Letters, blanks and signs pass many at a time.
        i += SkipPlainUnits(line + i, L'=');
        if (line[i] == 0 || line[i] == CR || line[i] == L'=') break;
        // The flag keeps only the first soft break of the key.
        if (line[i] == SOFT_BREAK && !broken) {
            scan.firstBreak = i;
            broken = true;
        }
    }
    if (line[i] == L'=') {
        scan.equals = true;
        // Later "=" signs belong to the value, because the second loop stops only at NUL or CR.
        scan.value = ++i;
        for (;; ++i) {
            i += SkipPlainUnits(line + i, SOFT_BREAK);
            if (line[i] == 0 || line[i] == CR) break;
            if (line[i] == SOFT_BREAK) {
                // A break in the value becomes firstBreak only when the key had none; each one is
                // counted.
                if (!broken) scan.firstBreak = i;
                broken = true;
                ++scan.valueBreaks;
            }
        }
    } else {
        scan.value = i;
    }
    scan.end = i;
    if (!broken) scan.firstBreak = i;
    return scan;
}

uint32_t ValueLineBreak(const ValueLine& line, const wchar_t* value, uint32_t n)
{
    if (line.firstBreak < line.value) return line.firstBreak;  // in the key
    uint32_t k = 0;
    // When the break lay in the value, it is searched for in the new text. Example: value 4, n 8,
    // no break found: 4 + 8 = 12, the new end.
    if (line.firstBreak < line.end)
        while (k < n && !IsLineBreak(value[k])) ++k;
    else
        k = n;
    return line.value + k;
}

int FindValueAfterEquals(const wchar_t* text, uint32_t* start)
{
    const ValueLine line = ScanValueLine(text);
    // With no "=", a line ended by NUL gives -1 and one ended by CR gives 0, leaving *start unset.
    if (!line.equals) return text[line.end] == 0 ? -1 : 0;
    *start = line.value;
    return static_cast<int>(line.end - line.value);
}

int FindArabicRun(const wchar_t* text, uint32_t* start)
{
    uint32_t i = 0;
    while (text[i] && GetLetterIndex(text[i]) < 0) ++i;
    if (!text[i]) return -1;
    uint32_t end = i;
    while (text[end] && IsUyghurChar(text[end])) ++end;
    *start = i;
    return static_cast<int>(end - i);
}

int LineHasTechnicalKeyword(const wchar_t* text)
{
    const wchar_t* end = text;
    while (*end && !IsLineBreak(*end)) ++end;
    // Matches fall inside words too: "typewriter" hits "type".
    for (const wchar_t* at = text; at < end; ++at)
        for (const char* keyword : TECHNICAL_KEYWORDS)
            if (KeywordAt(at, end, keyword)) return 1;
    return 0;
}
