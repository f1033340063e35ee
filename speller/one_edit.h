#pragma once
#include <cstring>
#include <utility>

#include "speller/spelled_word.h"

// Calls visit(s, n, at) for every string one edit from `codes`: each letter
// left out, each pair of unlike neighbours swapped, each letter written as
// another and each letter put in anywhere; the first `at` letters of `s`
// are those of `codes`, the edit comes after them. `s` has room for
// length + 1 codes.
template <typename Visit>
void ForEachOneEdit(const LetterCode* codes, int length, LetterCode* s, Visit visit)
{
    for (int i = 0; i < length; ++i) {  // deletions
        std::memcpy(s, codes, static_cast<size_t>(i));
        std::memcpy(s + i, codes + i + 1, static_cast<size_t>(length - i - 1));
        visit(s, length - 1, i);
    }
    std::memcpy(s, codes, static_cast<size_t>(length));
    for (int i = 0; i + 1 < length; ++i) {  // swaps of neighbours
        if (s[i] == s[i + 1]) continue;
        std::swap(s[i], s[i + 1]);
        visit(s, length, i);
        std::swap(s[i], s[i + 1]);
    }
    for (int i = 0; i < length; ++i) {  // substitutions
        const LetterCode original = s[i];
        for (LetterCode c = 1; c <= LETTER_CODE_COUNT; ++c) {
            if (c == original) continue;
            s[i] = c;
            visit(s, length, i);
        }
        s[i] = original;
    }
    for (int i = 0; i <= length; ++i) {  // insertions
        std::memcpy(s, codes, static_cast<size_t>(i));
        std::memcpy(s + i + 1, codes + i, static_cast<size_t>(length - i));
        for (LetterCode c = 1; c <= LETTER_CODE_COUNT; ++c) {
            s[i] = c;
            visit(s, length + 1, i);
        }
    }
}
