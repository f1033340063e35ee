#pragma once

// The three signs that Arabic-script Uyghur writes in its own forms.
constexpr wchar_t ARABIC_COMMA = 0x060C;
constexpr wchar_t ARABIC_SEMICOLON = 0x061B;
constexpr wchar_t ARABIC_QUESTION_MARK = 0x061F;

// The Arabic form of a Latin "," ";" or "?"; 0 for any other character.
inline wchar_t ArabicSignOf(wchar_t latin)
{
    switch (latin) {
    case L',': return ARABIC_COMMA;
    case L';': return ARABIC_SEMICOLON;
    case L'?': return ARABIC_QUESTION_MARK;
    default: return 0;
    }
}

// The Latin form of an Arabic comma, semicolon or question mark; 0 for any other character.
inline wchar_t LatinSignOf(wchar_t arabic)
{
    switch (arabic) {
    case ARABIC_COMMA: return L',';
    case ARABIC_SEMICOLON: return L';';
    case ARABIC_QUESTION_MARK: return L'?';
    default: return 0;
    }
}
