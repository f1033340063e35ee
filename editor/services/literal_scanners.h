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
