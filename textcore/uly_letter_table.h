#pragma once

// The ULY spelling of each letter, lower and upper case, by letter index 0..32.
// The digraph letters ch, sh, gh and ng (7, 14, 15, 20) hold no character:
// converters write them as two letters. Row 12 (zh) holds j/J.
class UlyLetterTable {
public:
    struct Pair {
        wchar_t lower;
        wchar_t upper;
    };

    UlyLetterTable();

    const Pair& operator[](int letterIndex) const { return pairs[letterIndex]; }

    // Arabic-based script to ULY, with capitals at sentence starts. The caller
    // supplies 2 x (source length) + 1 characters.
    void UeyToUly(const wchar_t* source, wchar_t* destination) const;
    // The same letters, all small, moved up by UMY_OFFSET; same buffer size.
    void UeyToUmy(const wchar_t* source, wchar_t* destination) const;

    Pair pairs[33];
};
