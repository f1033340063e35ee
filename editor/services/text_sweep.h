#pragma once
#include <cstdint>

// Rewrites the text of the editor's array from one position to its end in a
// single pass, in place. The unread rest moves to the far end of the array
// and the result is written from the start position on, always behind what
// is still to be read; so a run of many replacements costs one move of the
// text instead of one move of its tail per replacement. A replacement fits
// exactly when the array would have room for it after the earlier ones.
// Between construction and Finish the array is not a text: only the sweep
// may touch it.
class TextSweep {
public:
    // `length` characters and the NUL in an array of `capacity`.
    TextSweep(wchar_t* text, uint32_t length, uint32_t capacity, uint32_t start);
    TextSweep(const TextSweep&) = delete;
    TextSweep& operator=(const TextSweep&) = delete;

    // Where the unread rest begins, as an index into the array; the rest
    // runs from there to the NUL.
    uint32_t ReadIndex() const { return read; }
    const wchar_t* Rest() const { return text + read; }
    // Where the next character of the result goes: its index in the result.
    uint32_t Written() const { return write; }
    // The character just before the result's end, 0 at the text start.
    wchar_t LastWritten() const { return write > 0 ? text[write - 1] : 0; }

    // Copies the unread text up to the array index `to` (at least ReadIndex()).
    void CopyTo(uint32_t to);
    // Drops the next n unread characters and writes the m of `replacement` in
    // their place; false, with nothing changed, when they would not fit.
    bool Replace(uint32_t n, const wchar_t* replacement, uint32_t m);
    // Copies what is left, NUL included; returns the new length.
    uint32_t Finish();

private:
    wchar_t* text;
    uint32_t capacity;
    uint32_t read;
    uint32_t write;
};
