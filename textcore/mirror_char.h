#pragma once

// The mirrored partner of a bracket-like character (159 fixed pairs), or the
// character itself.
wchar_t GetMirrorChar(wchar_t ch);
