#pragma once
#include <cstdint>

#include "editor/model/text_window.h"
#include "editor/model/word_scanners.h"
#include "editor/services/conversion_buffer.h"
#include "editor/services/spelling_library.h"
#include "textcore/latin_to_arabic.h"
#include "textcore/letters.h"

// The script in which a check or a correction walks the document: its word
// scanner, how a piece is put into Arabic script for the library and how the
// library's word is written back. The Arabic script needs neither.
struct SpellScript {
    uint32_t (*nextWord)(const TextBuffer& buffer, uint32_t from, uint32_t* length);
    void (*toLibrary)(const wchar_t* piece, wchar_t* word);
    void (*fromLibrary)(const wchar_t* word, wchar_t* written);
    // The case rule: the written-back word's first letter takes the case of
    // the replaced word's first letter.
    wchar_t (*matchCase)(wchar_t replacedFirst, wchar_t first);
};

inline void UmyPieceToUey(const wchar_t* piece, wchar_t* word) { UmyToUey(piece, word); }

// The converter writes a capital first, as at a sentence start.
inline wchar_t MatchUlyCase(wchar_t replacedFirst, wchar_t first)
{
    return IsUlyLower(replacedFirst) ? UlyToLower(first) : first;
}

// The converter writes small letters only, so a capital is made here.
inline wchar_t MatchUmyCase(wchar_t replacedFirst, wchar_t first)
{
    if (!IsUmyChar(replacedFirst) || IsUlyOrUmyLower(replacedFirst) || !IsUmyChar(first)) return first;
    return static_cast<wchar_t>(UlyToUpper(static_cast<wchar_t>(first - UMY_OFFSET)) + UMY_OFFSET);
}

inline constexpr SpellScript ARABIC_SPELL_SCRIPT = {NextUeyWord, nullptr, nullptr, nullptr};
inline constexpr SpellScript UMY_SPELL_SCRIPT = {NextUmyWord, UmyPieceToUey, UeyToUmyText, MatchUmyCase};
inline constexpr SpellScript ULY_SPELL_SCRIPT = {NextUlyWord, UlyToUey, UeyToUlyText, MatchUlyCase};

// Characters of the buffer that holds a Latin piece in Arabic script, or the
// library's word in Latin script: a converter writes at most 2 x 50 + 1.
constexpr int SPELL_CONVERSION_CHARS = 107;

// The library writes at most SPELLING_WORD_CHARS - 1 characters and the NUL;
// a buffer is cut there after every call all the same.
inline void EndLibraryWord(wchar_t* word) { word[SPELLING_WORD_CHARS - 1] = 0; }

// The library's word as it goes into the document: written back in the
// script, with the case of `replacedFirst`, the first character it replaces.
inline const wchar_t* WriteBack(const SpellScript& script, const wchar_t* word, wchar_t replacedFirst,
                                wchar_t (&written)[SPELL_CONVERSION_CHARS])
{
    if (!script.fromLibrary) return word;
    script.fromLibrary(word, written);
    if (written[0]) written[0] = script.matchCase(replacedFirst, written[0]);
    return written;
}

// A piece in the form the library takes; `piece` itself in Arabic script.
inline const wchar_t* ForLibrary(const SpellScript& script, const wchar_t* piece,
                                 wchar_t (&converted)[SPELL_CONVERSION_CHARS])
{
    if (!script.toLibrary) return piece;
    script.toLibrary(piece, converted);
    return converted;
}
