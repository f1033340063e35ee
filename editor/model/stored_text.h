#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

// Text from outside the document (a decoded file, the clipboard, the find
// texts) in stored form: line ends as CR, base letters in place of
// presentation forms, the lam-alef and hamza-vowel ligatures split in two,
// no tatweel. `destination` holds 2 x the source length + 1, since every
// ligature becomes two characters. Returns the characters written before the
// NUL; `lineEnds` gets the line ends counted on the way.
uint32_t WriteStoredText(const wchar_t* source, wchar_t* destination, uint32_t& lineEnds);
// The same for a source of `length` characters followed by its NUL; the
// destination may be the same array as long as it never overtakes the source.
uint32_t WriteStoredText(const wchar_t* source, size_t length, wchar_t* destination, uint32_t& lineEnds);

// The same for one piece of a longer text: `length` characters followed by a
// NUL. A NUL inside the piece ends the text there, and `read` is then less
// than `length`. A CR at the piece's end is stored as a line end of its own,
// so a caller that hands over pieces keeps a CR LF together.
struct StoredPiece {
    size_t written;     // characters written before the NUL
    size_t read;        // source characters taken
    uint32_t lineEnds;  // line ends counted
    // SOFT_BREAK characters among them: text from outside that holds the
    // editor's own soft break, which a save leaves out.
    uint32_t softBreaks = 0;
};
StoredPiece WriteStoredPiece(const wchar_t* source, size_t length, wchar_t* destination);

// The characters storing `units` decoded characters may write: two for each
// ligature split, one or none for every other.
uint64_t StoredLengthBound(const wchar_t* decoded, size_t units);

// A new[] stored copy of `source`; null when the memory cannot be had.
std::unique_ptr<wchar_t[]> NewStoredText(const wchar_t* source);
