#pragma once

// Sorts the items of `text` (separated by `separator`) with CompareUyghurStrings,
// drops repeated items when asked, and joins them again, each followed by the
// separator. A text of one item or none is left unchanged. The buffer must
// have room for wcslen(text) + 2 characters: the result ends with a separator
// even when the text did not. False, the text unchanged, when memory runs out.
bool SortLines(wchar_t* text, wchar_t separator, bool dropDuplicates);
