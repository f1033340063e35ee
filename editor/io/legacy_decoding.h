#pragma once
#include <cstddef>
#include <cstdint>

#include "editor/io/read_shortfall.h"

// Decoders of the three legacy Uyghur document codes. Each reads at most
// `length` bytes, stops at the first code 0, writes the text into `text`,
// which has room for `length` characters (no code gives more characters than
// it has bytes), and returns the characters written; it writes no NUL. The
// files keep brackets, and for Boghda and Weifang DOS digit runs, in display
// order; the texts come back in logical order. What the text cannot give
// back (codes no table holds, codes the rules leave out, a lead byte cut off
// at the end) is noted in `record` where one is given.
size_t DecodeBoghda(const unsigned char* bytes, size_t length, wchar_t* text, ReadRecord* record = nullptr);
size_t DecodeWeifangDos(const unsigned char* bytes, size_t length, wchar_t* text, ReadRecord* record = nullptr);
size_t DecodeWeifangWindows(const unsigned char* bytes, size_t length, wchar_t* text, ReadRecord* record = nullptr);

// The legacy decoder of CP_BOGHDA, CP_WEIFANG_DOS or CP_WEIFANG_WIN; null for any other identifier.
using LegacyDecoder = size_t (*)(const unsigned char* bytes, size_t length, wchar_t* text, ReadRecord* record);
LegacyDecoder LegacyDecoderFor(int encoding);

class PlainCodes;

// The same decoding of a stream handed over a piece at a time, into one text
// with room for all the stream's bytes, so that a file is read through a
// small buffer instead of being held whole.
class LegacyTextReader {
public:
    // One of the three legacy identifiers; what the text cannot give back
    // is noted in `record`, when there is one.
    LegacyTextReader(int encoding, wchar_t* text, ReadRecord* record = nullptr);
    // Decodes the piece and returns the bytes taken: all of them, except a
    // lead byte that ends a piece that is not the `last`, which belongs to
    // the next one. Nothing is read after a code 0.
    size_t Read(const unsigned char* bytes, size_t length, bool last);
    // Whether a code 0 ended the text.
    bool Ended() const { return ended; }
    // Ends the text and returns the characters written.
    size_t Finish();

private:
    template <void (LegacyTextReader::*ReadCode)(uint16_t)>
    size_t ReadCodes(const unsigned char* bytes, size_t length, bool last);
    void ReadBoghda(uint16_t code);
    void ReadWeifangDos(uint16_t code);
    void ReadWeifangWindows(uint16_t code);
    // A character as the text keeps it: digit runs of Boghda and Weifang DOS
    // in logical order, paired signs mirrored.
    void Write(wchar_t c);
    void WriteLamAlef();
    void FlushDigits();
    void Note(ReadShortfall kind)
    {
        if (record) record->Note(kind);
    }
    // Writes a character of the code page or the family's table, noting one
    // that stands for a code no table holds.
    void WriteMapped(uint16_t code, wchar_t c);
    void WriteWeifang(uint16_t code, wchar_t c);

    int encoding;
    wchar_t* const text;
    wchar_t* out;
    wchar_t* digitRun = nullptr;  // the first digit of the run written last, kept back to be reversed
    int depth = 0;                // Boghda: inside [ ... ] nothing is text
    wchar_t previous = 0;         // Boghda: the last character seen, written or not, as read
    bool ended = false;
    const PlainCodes* plainCodes;  // the codes that take the short way
    ReadRecord* record;
};
