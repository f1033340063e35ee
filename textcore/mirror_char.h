#pragma once

// The mirrored partner of a bracket-like character (159 fixed pairs), or the
// character itself.
wchar_t GetMirrorChar(wchar_t ch);

// A character as a line shows it at its resolved bidi level: mirrored at an
// odd (right-to-left) level, as typed at an even one. The screen and the page
// both draw this, so that a line reads the same on each.
inline wchar_t ShownAtLevel(wchar_t ch, unsigned char level) { return (level & 1) ? GetMirrorChar(ch) : ch; }
