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
    READ_NOT_ENCODING_BACK,      // the text does not encode back to the bytes of the code page it was read in
    READ_BROKEN_UTF7,            // the bytes break the rules of UTF-7, and were read as something else
    READ_UNKNOWN_CODES,          // legacy codes that no table of the code holds: question marks or boxes
    READ_DROPPED_CODES,          // legacy codes that the code's rules leave out of the text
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
    case READ_NOT_ENCODING_BACK: return L"MSG_QAYTMAYDU";
    case READ_BROKEN_UTF7: return L"MSG_UTF7_BUZUQ";
    case READ_UNKNOWN_CODES: return L"MSG_NAMELUM_KOD";
    case READ_DROPPED_CODES: return L"MSG_TASHLANGHAN_KOD";
    }
    return nullptr;
}

// Everything one load met that its text cannot give back, noted by whichever
// way of reading met it; the user is told the most telling.
class ReadRecord {
public:
    void Note(ReadShortfall kind)
    {
        if (kind != READ_WHOLE) met |= 1u << kind;
    }
    bool Holds(ReadShortfall kind) const { return (met >> kind) & 1u; }

    ReadShortfall MostTelling() const
    {
        // What is lost outright first, then bytes read as something else,
        // then what is left out at the edges of the text.
        static const ReadShortfall ORDER[] = {
            READ_UP_TO_A_ZERO,      READ_ONLY_ZEROS,       READ_WITHOUT_CLOSING_ZEROS, READ_REPLACING_BYTES,
            READ_BROKEN_UTF7,       READ_NOT_ENCODING_BACK, READ_UNKNOWN_CODES,        READ_DROPPED_CODES,
            READ_WITHOUT_LAST_BYTES, READ_SOFT_BREAK_CODES,
        };
        for (ReadShortfall kind : ORDER)
            if (Holds(kind)) return kind;
        return READ_WHOLE;
    }

private:
    uint32_t met = 0;
};
