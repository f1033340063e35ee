#pragma once
#include <cstdint>

// The searches of the prompted conversions over a NUL-terminated text; each
// stops at the NUL and never reads past it.

// The lower-case stems that mark a line of a settings file as technical.
extern const char* const TECHNICAL_KEYWORDS[36];

// The content of the first quoted literal (' or "): *start is the index after
// its opening quote, the result the content's length. The literal closes at
// the next quote of the same kind that is not escaped (an odd number of
// backslashes before it), or at the end of the text. -1 when no quote follows.
int FindQuotedLiteral(const wchar_t* text, uint32_t* start);

// One line of a settings file as the conversion of its values reads it: the
// line runs to its CR or the end of the text, a soft break does not end it.
// Indices from the line's start.
struct ValueLine {
    uint32_t value = 0;        // after the line's first "="; `end` on a line without one
    uint32_t end = 0;          // the CR or the NUL that ends the line and its value
    uint32_t firstBreak = 0;   // the line's first soft break, else `end`
    uint32_t valueBreaks = 0;  // the soft breaks in the value
    bool equals = false;       // whether the line holds a "="
};

// The one scan of a line for its value and its breaks, under both the
// questions and the conversion of all remaining values; many units at a time.
ValueLine ScanValueLine(const wchar_t* line);

// Where the walk of the lines goes on after `line` once its value reads the n
// characters at `value` (the old ones when it was left alone): the index,
// from the line's start, of its first line break, or of the NUL that ends the
// text. A conversion keeps the soft breaks of a value and makes none, so the
// break is the old one unless it lay in the value.
uint32_t ValueLineBreak(const ValueLine& line, const wchar_t* value, uint32_t n);

// The value after the first "=" of the first line (the line ends at CR; a
// soft break does not end it): *start is its index, the result its length up
// to the next CR or the end. 0 for a line without "=" or with an empty value,
// -1 when the end of the text comes before either a "=" or a CR.
int FindValueAfterEquals(const wchar_t* text, uint32_t* start);

// The first Uyghur letter and the run of Uyghur characters from it: *start
// its index, the result the run's length; -1 when the text holds no letter.
int FindArabicRun(const wchar_t* text, uint32_t* start);

// 1 when the line (up to its first CR, soft break or the end) holds one of
// TECHNICAL_KEYWORDS, ASCII letters compared without case; else 0.
int LineHasTechnicalKeyword(const wchar_t* text);
