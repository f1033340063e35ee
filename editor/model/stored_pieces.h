#pragma once
#include <cstddef>
#include <cstdint>

#include "editor/model/stored_text.h"

// One text stored a piece after another, as WriteStoredPiece stores it whole:
// a CR that ends one piece and an LF that opens the next are one line end.
class StoredPieces {
public:
    // Stores `length` decoded characters followed by a NUL; `destination`
    // has room for StoredLengthBound of them and a NUL.
    StoredPiece Write(const wchar_t* source, size_t length, wchar_t* destination);

    // Decodes `length` bytes of UTF-8 and stores them in the same pass, with
    // room at `destination` for `length` characters and a NUL: no byte
    // stores as more than one character. False when the bytes are not
    // well-formed UTF-8, as DecodeUtf8 judges them.
    bool WriteUtf8(const unsigned char* bytes, size_t length, wchar_t* destination, StoredPiece& piece);

    // The soft breaks among all the pieces stored.
    uint64_t SoftBreaks() const { return softBreaks; }

private:
    bool afterCr = false;  // the last character stored was a CR
    uint64_t softBreaks = 0;
};
