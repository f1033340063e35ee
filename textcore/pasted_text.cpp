#include "textcore/pasted_text.h"

#include "textcore/letter_normalization.h"
#include "textcore/paste_maps.h"

namespace {

constexpr wchar_t CR = 0x000D;

// Letters of other Arabic-script languages that stand for Uyghur ones.
struct LookAlike {
    wchar_t from, to;
};

constexpr LookAlike LOOK_ALIKES[] = {
    {0x0647, 0x06D5},  // ه as ە
    {0x0629, 0x06D5},  // ة as ە
    {0x06CC, 0x0649},  // ی as ى
    {0x0635, 0x0649},  // ص as ى
};

// Presentation forms and ligatures go to base letters as in stored text (the
// hamza-vowel ligatures to hamza and vowel), the tatweel is dropped, and the
// look-alikes become the Uyghur letters.
wchar_t* WriteLookAlike(wchar_t c, wchar_t* out)
{
    for (const LookAlike& row : LOOK_ALIKES) {
        if (c != row.from) continue;
        *out = row.to;
        return out + 1;
    }
    return out + NormalizeLetter(c, out);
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
