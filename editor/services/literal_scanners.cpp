#include "editor/services/literal_scanners.h"

#include "editor/model/text_conventions.h"
#include "textcore/letters.h"

const char* const TECHNICAL_KEYWORDS[36] = {
    "label",   "string",  "widget",   "scroll",   "slide",   "drag",     "indent",  "tooltip", "custom",
    "vertical", "horizontal", "margin", "list",   "offset",  "cursor",   "timeout", "shortcut", "program",
    "encode",  "decode",  "mount",    "type",     "link",    "dialog",   "instance", "connect", "librar",
    "version", "thread",  "process",  "toggl",    "revision", "commit",  "revert",  "associat", "theme",
};

namespace {

bool IsQuote(wchar_t c) { return c == L'\'' || c == L'"'; }

wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 0x20) : c; }

// Whether the keyword stands at `at`, within the line's `end`.
bool KeywordAt(const wchar_t* at, const wchar_t* end, const char* keyword)
{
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
        if (text[i] == quote && backslashes % 2 == 0) break;
        backslashes = text[i] == L'\\' ? backslashes + 1 : 0;
    }
    *start = content;
    return static_cast<int>(i - content);
}

int FindValueAfterEquals(const wchar_t* text, uint32_t* start)
{
    uint32_t i = 0;
    while (text[i] && text[i] != CR && text[i] != L'=') ++i;
    if (!text[i]) return -1;
    if (text[i] == CR) return 0;
    const uint32_t value = i + 1;
    for (i = value; text[i] && text[i] != CR;) ++i;
    *start = value;
    return static_cast<int>(i - value);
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
    for (const wchar_t* at = text; at < end; ++at)
        for (const char* keyword : TECHNICAL_KEYWORDS)
            if (KeywordAt(at, end, keyword)) return 1;
    return 0;
}
