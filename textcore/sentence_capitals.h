#pragma once

// Sentences start at the first character of the text, of every line (CR) and
// after a "." ";" or "?" followed by a space or CR; the converters to ULY and
// USY upper-case the first character written there. They follow what they
// write as they write it, from where the last character left the sentence.
enum class SentencePosition {
    START,       // the next character written starts a sentence
    AFTER_STOP,  // a stop was written: a blank now starts a sentence
    INSIDE,      // only a "." ";" "?" or CR written changes anything
};

// Follows the characters just written at [from, to), upper-casing the first
// of them when it starts a sentence; returns where the next one stands.
SentencePosition FollowSentence(SentencePosition position, wchar_t* from, const wchar_t* to,
                                wchar_t (*toUpper)(wchar_t));

// The characters that end a sentence or a line, and so must be followed.
inline bool EndsSentenceOrLine(wchar_t ch) { return ch == L'.' || ch == L';' || ch == L'?' || ch == L'\r'; }
