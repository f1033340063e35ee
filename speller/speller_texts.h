#pragma once

// The library's own texts in the seven interface languages of USetUILang:
// 0 Uyghur (Arabic script), 1 ULY, 2 Cyrillic, 3 Japanese, 4 English,
// 5 Chinese, 6 German. ULY and Cyrillic are transliterated from the Uyghur.
enum class SpellerText {
    SuggestionTitle,
    NotInDictionary,
    Suggestions,
    NoSuggestions,
    ReplaceWith,
    Replace,
    Skip,
    Stop,
    FindTitle,
    FindWhat,
    MatchGroup,
    WholeWord,
    WordStart,
    WordEnd,
    Anywhere,
    Find,
    Cancel,
    Count
};

constexpr int SPELLER_LANGUAGE_COUNT = 7;
constexpr int SPELLER_LANGUAGE_UEY = 0;

// A language index outside 0-6 reads as Uyghur.
const wchar_t* GetSpellerText(SpellerText text, int language);
// Only the Arabic-script interface is laid out right to left.
inline bool IsRightToLeftLanguage(int language) { return language == SPELLER_LANGUAGE_UEY; }

// Frees the transliterated texts (at process detach).
void FreeSpellerTexts();
