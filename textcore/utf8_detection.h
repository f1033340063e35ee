#pragma once
#include <cstddef>
#include <cstdint>

// Tells UTF-8 with a few ill-formed sequences from text in a code page, from
// the first bytes of a file handed over a piece at a time. A copy cut inside
// a letter or two files joined leave one or two ill-formed sequences among
// thousands of well-formed ones; code-page and legacy Uyghur text holds
// well-formed multi-byte sequences only by chance, where a lead byte happens
// to stand before continuation bytes: in Chinese and Japanese text one for
// every two to five ill-formed ones, in Latin and Arabic text next to none.
// So the bytes are UTF-8 when they hold at least 8 well-formed multi-byte
// sequences for every ill-formed one. (Weifang DOS text, whose letters'
// trail bytes lead sequences that the next lead byte continues, holds up to
// two or more: the legacy detector, which knows it, is asked first.) Sequences are judged by the loader's
// UTF-8 check (a C1 lead taken as files of the older editor were); a zero
// byte is taken as ASCII, and a sequence that the end of the bytes cuts off
// counts neither way.
class Utf8Detector {
public:
    // Takes the next bytes; a sequence may run on into the next piece.
    void Add(const unsigned char* bytes, size_t count);
    // Whether the bytes added so far are UTF-8 but for a few ill-formed
    // sequences: false for well-formed UTF-8 and ASCII, which the check
    // itself takes.
    bool IsUtf8WithFewFlaws() const;

    uint64_t WellFormed() const { return wellFormed; }  // multi-byte sequences
    uint64_t IllFormed() const { return illFormed; }

    // Well-formed multi-byte sequences asked for each ill-formed one.
    static constexpr uint64_t SEQUENCES_PER_FLAW = 8;

private:
    uint64_t wellFormed = 0;
    uint64_t illFormed = 0;
    // The sequence under way: the continuations still due and the range of the next.
    int due = 0;
    unsigned char low = 0x80, high = 0xBF;
};
