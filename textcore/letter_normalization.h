#pragma once

// How stored text writes one character: presentation forms and ligatures
// become their base letters and the tatweel is dropped, so that text typed,
// pasted or loaded compares equal code unit by code unit. Writes 0, 1 or 2
// code units to `out` and returns their number; every other character is
// written as it is.
int NormalizeLetter(wchar_t c, wchar_t out[2]);
