#pragma once
#include <cstdint>

// What of a file its loaded text cannot give back: a Save over that file
// would write less than it held, or other bytes. The user is told when the
// file opens, and asked before a Save over it.
enum ReadShortfall : uint8_t {
    READ_WHOLE = 0,
    READ_UP_TO_A_ZERO,           // a zero ended the text with more of the file after it
    READ_ONLY_ZEROS,             // the file holds nothing but zero bytes
    READ_REPLACING_BYTES,        // bytes not valid in the encoding became replacement characters
    READ_WITHOUT_LAST_BYTES,     // the last character or code unit is cut short
    READ_SOFT_BREAK_CODES,       // U+008D, the editor's own soft break, which is never saved
    READ_WITHOUT_CLOSING_ZEROS,  // zero bytes after the text close the file
};

// The UI text key of the message that tells the user; null for READ_WHOLE.
inline const wchar_t* ShortfallMessageKey(ReadShortfall shortfall)
{
    switch (shortfall) {
    case READ_WHOLE: break;
    case READ_UP_TO_A_ZERO: return L"MSG_TOLUQ_ECHILMIDI";
    case READ_ONLY_ZEROS: return L"MSG_PEQET_NOL_BAYT";
    case READ_REPLACING_BYTES: return L"MSG_BUZUQ_BAYT";
    case READ_WITHOUT_LAST_BYTES: return L"MSG_AXIRQI_BAYT";
    case READ_SOFT_BREAK_CODES: return L"MSG_YUMSHAQ_QATAR";
    case READ_WITHOUT_CLOSING_ZEROS: return L"MSG_AXIRQI_NOL";
    }
    return nullptr;
}
