#pragma once
#include <cstddef>
#include <cstdint>

// Recognises a legacy Uyghur file by its codes: CP_WEIFANG_DOS, CP_WEIFANG_WIN
// or CP_BOGHDA when that family's codes make up at least half of the bytes
// that are not stray single bytes 80-A0, else 0. Reads `length` bytes at most
// and stops early at a zero byte.
int DetectLegacyEncoding(const unsigned char* bytes, unsigned length);

// The same over a stream handed over a piece at a time, so that a file is
// judged without being held whole.
class LegacyCodeCounter {
public:
    // Counts the codes of the piece and returns the bytes taken: all of them,
    // except a lead byte that ends a piece that is not the `last`, which
    // belongs to the next one. Nothing is counted after a zero byte.
    size_t Add(const unsigned char* bytes, size_t length, bool last);
    // Whether a zero byte ended the counting.
    bool Ended() const { return ended; }
    // The family of a stream of `length` bytes in all, zero bytes and all.
    int Judge(uint64_t length) const;

private:
    uint64_t stray = 0, boghda = 0, weifangDos = 0, weifangWin = 0;
    bool ended = false;
};
