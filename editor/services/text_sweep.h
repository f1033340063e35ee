#pragma once
#include <cstdint>

// What a rewrite changed: `removed` characters at `position` became
// `inserted` ones; the text before and after stayed as it was.
struct TextChange {
    uint32_t position = 0;
    uint32_t removed = 0;
    uint32_t inserted = 0;
};

// Rewrites the text of the editor's array from one position to its end in a
// single pass, in place. The result is written from the start position on,
// always behind what is still to be read; when a replacement would reach the
// unread rest, the rest moves further up the array, by more than asked, so
// a run of many replacements costs a few moves of the text instead of one
// move of its tail per replacement, and a rewrite that never grows the text
// moves nothing. A replacement fits exactly when the array would have room
// for it after the earlier ones. Between construction and Finish the array
// is not a text: only the sweep may touch it, and an index into the unread
// rest holds only until the next Replace.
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
    // Hands the last n characters of the result back to be read again.
    void GiveBack(uint32_t n);
    // Copies what is left, NUL included; returns the new length.
    uint32_t Finish();
    // After Finish: the one span that holds every replacement (nothing
    // removed or inserted when none was made).
    TextChange Change() const;

private:
    // Moves the unread rest up so that `needed` more characters fit before
    // it; false when the array has not the room.
    bool OpenGap(uint32_t needed);

    wchar_t* text;
    uint32_t length;
    uint32_t capacity;
    uint32_t start;
    uint32_t read;
    uint32_t write;
    uint32_t restEnd;  // just after the unread rest's NUL
    // Counted back from the rest's end, which moves with the rest: how much
    // of it is still the old text (before it lie characters given back), and
    // how much of it was left to read after the latest replacement.
    uint32_t oldTail;
    uint32_t tailAfterLast = 0;
    bool replaced = false;
    uint32_t firstReplaced = 0;  // in the result, where the first replacement went
    int64_t grown = 0;           // what the replacements added to the text so far
};
