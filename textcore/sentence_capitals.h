#pragma once
#include <cstdint>

// Sentences start at the first character of the text, of every line (CR) and
// after a "." ";" or "?" followed by a space or CR; the converters to ULY and
// USY upper-case the first character written there. They follow what they
// write as they write it, and keep where the last character left the
// sentence in two bits of their state; with neither bit set, only a "." ";"
// "?" or CR written changes anything.
constexpr uint8_t AFTER_STOP = 0x20;  // a stop was written: a blank now starts a sentence
constexpr uint8_t AT_START = 0x40;    // the next character written starts a sentence

// Follows the characters just written at [from, to) from where `state` says
// the sentence stands, upper-casing the first of them when it starts one;
// returns the bits of where the next character stands.
uint8_t FollowSentence(uint8_t state, wchar_t* from, const wchar_t* to, wchar_t (*toUpper)(wchar_t));

// The characters that end a sentence or a line, and so must be followed.
inline bool EndsSentenceOrLine(wchar_t ch) { return ch == L'.' || ch == L';' || ch == L'?' || ch == L'\r'; }
