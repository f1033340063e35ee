#pragma once
// Small documents in the three legacy Uyghur codes, each detected as its own
// code: "alma", a number stored in display order, a bracket stored mirrored,
// a line end in each system's own way, and lam-alef.
#include <string>

const std::string BOGHDA("\xF9\xA1\xF9\xCB\xF9\xCD\xF9\xA1\x20\xF9\xF2\xF9\xF1\x20\xFA\xF7\x5C\x3B\xF9\xA1\xF9\xAA", 22);
const std::string WEIFANG_DOS("\xB0\xBF\xB0\xD3\xB0\xD4\xB0\xBF\x20\xB0\xB2\xB0\xB1\xB0\xB3\x0D\x0A\xB0\xBE\xB0\xA9", 21);
const std::string WEIFANG_WIN("\xB0\x3F\xB0\x53\xB0\x54\xB0\x3F\x20\xB0\x32\xB0\x31\x0D\x0A\xB0\x3E\xB0\x29", 19);

// Their texts as the editor stores them, read in their own codes.
const std::wstring BOGHDA_TEXT = L"\x0627\x0644\x0645\x0627 12 (\r\x0627\x0644\x0627";
const std::wstring WEIFANG_DOS_TEXT = L"\x0627\x0644\x0645\x0627 312\r\x0644\x0627(";
const std::wstring WEIFANG_WIN_TEXT = L"\x0627\x0644\x0645\x0627 21\r\x0644\x0627(";
