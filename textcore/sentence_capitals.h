#pragma once

// Upper-cases, in place, the first character of the text, of every line (CR)
// and of every sentence that ends in "." ";" or "?" followed by a space or CR.
void CapitaliseSentences(wchar_t* text, wchar_t (*toUpper)(wchar_t));
