#pragma once
#include <cstddef>
#include <cstdint>

#include "textcore/utf8_detection.h"

// Recognises UTF-16 without a byte-order mark from the first bytes of a file,
// handed over a piece at a time. Zero bytes at one parity are no sign by
// themselves: lists of names from find -print0, binary records and ASCII or
// UTF-8 text with a stray zero have them too, and read as UTF-16 they are CJK
// or unpaired surrogates. So a file is UTF-16 only when its UTF-16 reading is
// plausible text and its byte reading is not:
// - in that byte order it has no unpaired surrogate, no U+0000 but as padding
//   at the very end, no U+FFFE or U+FFFF and no C0 control but tab, LF, VT,
//   FF and CR;
// - 94 in 100 of its units (all but one of a line of 8 to 16) are Latin-1, in
//   one of its three commonest alphabet blocks (high byte 01-1F, or FB-FE for
//   the presentation forms) or beyond the BMP: ASCII, or a script or two such
//   as Arabic or Cyrillic, whose text has few zero bytes or none. As bytes,
//   such high bytes are zeros, controls or FB-FE, which no byte text has at
//   every other place;
// - where every byte is printable ASCII, tab, LF, VT, FF, CR or zero, only
//   the zero high bytes count, so that lines of one letter are not Gurmukhi;
// - where no byte of the text is zero, and its bytes are UTF-8 but for
//   controls or it has fewer than 8 units, only the high bytes 04-06 count
//   (Cyrillic, Armenian, Hebrew, Arabic; the controls EOT, ENQ, ACK), and no
//   surrogate pair: ASCII with a few controls, as the editor itself saves
//   it, or "é" LF in a code page, is that text; where no byte is zero,
//   tab and the line ends at every other place (09-0D) never count;
// - its low bytes do not gather so, else the byte order is not to be told;
// - its bytes are not UTF-8 text with a multi-byte sequence and no controls
//   (zeros taken as ASCII), as UTF-8 text with stray zeros is.
// One pass of a few counts per unit; nothing is allocated.
class Utf16Detector {
public:
    // Takes the next bytes of the file. A piece may end inside a code unit:
    // its odd byte is held for the next piece.
    void Add(const unsigned char* bytes, size_t count);
    // 1200 (UTF-16LE), 1201 (UTF-16BE) or 0 for the bytes added so far, of a
    // file of `fileLength` bytes in all: when that is more than was added, a
    // surrogate pair cut off by the end counts as whole. An odd last byte is
    // left out of the judgment.
    int Judge(uint64_t fileLength) const;

private:
    // The reading of the units in one byte order.
    struct Reading {
        bool broken = false;       // not text in this order
        bool pendingHigh = false;  // the last unit was a high surrogate
        uint64_t pairs = 0;        // surrogate pairs
    };

    void AddUnits(const unsigned char* bytes, size_t count);
    void AddUnusualUnit(unsigned char even, unsigned char odd);

    // The bytes at even and at odd offsets, counted in two tables each so that
    // a byte that repeats (the high byte of a script) need not wait for its
    // own count's store; side 0 is the even offsets.
    uint64_t byteCounts[2][2][256] = {};
    Reading readings[2];  // little-endian, big-endian
    uint64_t units = 0;
    uint64_t added = 0;
    uint64_t trailingZeroUnits = 0;  // the zero units since the last other one
    unsigned char held = 0;  // the odd byte that ends the last piece
    bool holding = false;
    unsigned char classesSeen = 0;  // the classes of all the units' bytes together
    // Set when a unit must be looked at closely whatever its bytes: after a
    // high surrogate or a zero unit.
    bool unsettled = false;
    bool dead = false;  // neither byte order can be text

    // The bytes as UTF-8, by the loader's own check.
    Utf8Detector utf8;
};
