#include "textcore/pasted_text.h"

#include "textcore/letters.h"
#include "textcore/paste_maps.h"
#include "textcore/shaping_table.h"

namespace {

constexpr wchar_t CR = 0x000D;
constexpr wchar_t HAMZA = 0x0626;
constexpr wchar_t TATWEEL = 0x0640;

// Look-alike letters of other Arabic-script languages and what they stand
// for in Uyghur text; the hamza-vowel ligatures split into hamza and vowel.
struct LookAlike {
    wchar_t first, last;  // a range of code units
    wchar_t letter;       // written alone, or after a hamza for a ligature
    bool afterHamza;
};

constexpr LookAlike LOOK_ALIKES[] = {
    {0xFBEA, 0xFBEB, 0x0627, true},   // ئا
    {0xFBEC, 0xFBED, 0x06D5, true},   // ئە
    {0xFBEE, 0xFBEF, 0x0648, true},   // ئو
    {0xFBF0, 0xFBF1, 0x06C7, true},   // ئۇ
    {0xFBF2, 0xFBF3, 0x06C6, true},   // ئۆ
    {0xFBF4, 0xFBF5, 0x06C8, true},   // ئۈ
    {0xFBF6, 0xFBF8, 0x06D0, true},   // ئې
    {0xFBF9, 0xFBFB, 0x0649, true},   // ئى
    {0x0647, 0x0647, 0x06D5, false},  // ه as ە
    {0x0629, 0x0629, 0x06D5, false},  // ة as ە
    {0x06CC, 0x06CC, 0x0649, false},  // ی as ى
    {0x0635, 0x0635, 0x0649, false},  // ص as ى
};

wchar_t* WriteLookAlike(wchar_t c, wchar_t* out)
{
    const int index = GetLetterIndex(c);
    if (index == LAM_ALEF_INDEX) {
        *out++ = LETTER_FORMS[21].base;
        *out++ = LETTER_FORMS[1].base;
        return out;
    }
    if (index >= 0) {
        *out++ = LETTER_FORMS[index].base;
        return out;
    }
    if (c == TATWEEL) return out;
    for (const LookAlike& row : LOOK_ALIKES) {
        if (c < row.first || c > row.last) continue;
        if (row.afterHamza) *out++ = HAMZA;
        *out++ = row.letter;
        return out;
    }
    *out++ = c;
    return out;
}

// A full stop of Ilikyurt text is one only before a blank, a control
// character, the end of the line or text, or another sign; elsewhere it was
// a joining mark and is dropped.
bool IsIlikyurtFullStop(wchar_t next) { return next <= 0x0020 || next == L',' || next == L';' || next == L'?'; }

// Each line (CR to CR) in reverse order, CRs in their places, every other
// character through `map`; Ilikyurt full stops by the rule above.
wchar_t* WriteReversedLines(const wchar_t* source, size_t length, wchar_t* out, wchar_t (*map)(wchar_t),
                            bool ilikyurt)
{
    size_t lineStart = 0;
    while (lineStart <= length) {
        size_t lineEnd = lineStart;
        while (lineEnd < length && source[lineEnd] != CR) ++lineEnd;
        for (size_t i = lineEnd; i-- > lineStart;) {
            const wchar_t c = source[i];
            // After the reversal the character that follows this one is the one before it.
            if (ilikyurt && c == L'.' && i > lineStart && !IsIlikyurtFullStop(source[i - 1])) continue;
            *out++ = map(c);
        }
        if (lineEnd == length) break;
        *out++ = CR;
        lineStart = lineEnd + 1;
    }
    return out;
}

}  // namespace

size_t MapPastedText(PastedSystem system, const wchar_t* source, size_t length, wchar_t* destination)
{
    wchar_t* out = destination;
    switch (system) {
    case PastedSystem::UyghurSoft:
    case PastedSystem::Duldul: {
        wchar_t (*map)(wchar_t) = system == PastedSystem::UyghurSoft ? MapUyghurSoftChar : MapDuldulChar;
        for (size_t i = 0; i < length; ++i) *out++ = source[i] == CR ? CR : map(source[i]);
        break;
    }
    case PastedSystem::UighurNotepad: out = WriteReversedLines(source, length, out, MapNotepadGlyph, false); break;
    case PastedSystem::Ilikyurt: out = WriteReversedLines(source, length, out, MapIlikyurtGlyph, true); break;
    case PastedSystem::LookAlikes:
        for (size_t i = 0; i < length; ++i) out = WriteLookAlike(source[i], out);
        break;
    }
    *out = 0;
    return static_cast<size_t>(out - destination);
}
