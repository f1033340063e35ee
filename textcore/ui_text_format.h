#pragma once
#include "textcore/ui_text_table.h"

// The UI text format: one KEY=value line per entry. The key is the text before
// the first '=', the value the text after the last one; no escapes, no comments.

// Makes every line end a single CR, in place: CR or LF, with an LF right after
// it dropped (so CR LF and LF LF are one line end, CR CR is two).
void NormalizeLineEnds(wchar_t* text);

// Splits normalised text in place into `table`: each '=' and each CR becomes a
// NUL, and the entries point into `text`. A leading U+FEFF is skipped, a line
// without '=' and a last line without a CR are not stored, and entries past
// UI_TEXT_CAPACITY are ignored. For UILANG_ULY and UILANG_USY the first
// character of every value is capitalised. Returns the new count.
int ParseUiText(wchar_t* text, int language, UiTextTable& table);

// True when both strings hold the same printf conversions in the same order
// ("%%" is none), so a format call reads the same arguments with either one.
bool SamePrintfConversions(const wchar_t* a, const wchar_t* b);

// Replaces by its key every value whose printf conversions differ from those of
// the same key's value in `reference` (or, for a key the reference lacks, that
// holds any conversion), so a translation cannot make a format call read
// arguments its caller did not pass.
void RejectForeignConversions(UiTextTable& table, const UiTextTable& reference);
