#pragma once

// The Common Turkic Latin alphabet (OTY): one Latin letter per Uyghur letter.

// One Arabic-script character to OTY; presentation forms map like their
// letter, the hamza's joining forms to the base hamza, anything else is returned.
wchar_t UeyToOtyChar(wchar_t ch);

// Writes at most one character per source character (the hamza is dropped).
void UeyToOty(const wchar_t* source, wchar_t* destination);

// Writes at most two characters per source character (hamza and vowel).
void OtyToUey(const wchar_t* source, wchar_t* destination);
