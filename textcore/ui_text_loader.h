#pragma once
#include <windows.h>

#include "textcore/ui_text_table.h"

// The language file of a UI language ("jpn_res.txt" ...), or null for the
// languages of the built-in text and for an unknown identifier.
const wchar_t* UiTextFileName(int language);

// The built-in text of resource IDR_UITEXT in `module`, decoded from UTF-8 and,
// for UILANG_ULY and UILANG_USY, transliterated: a new[] text, not yet split
// into lines. Null when the resource is missing, empty or cannot be loaded.
wchar_t* ReadBuiltInUiText(HMODULE module, int language);

// The decoded text of a language file: a new[] text, null when the file cannot
// be opened or read.
wchar_t* ReadUiTextFile(const wchar_t* path);

// UTF-8 text after its 3-byte signature (not checked), decoded into a new[]
// text; fewer than three bytes give an empty text. Null only without memory.
wchar_t* DecodeUiText(const char* bytes, size_t size);

// The built-in text written in ULY (UILANG_ULY) or Cyrillic (UILANG_USY): a
// new[] text of 2 x length + 1 characters. Null without memory.
wchar_t* TransliterateUiText(const wchar_t* text, int language);

// Loads the text of `language` into `table`: the built-in text of `module` for
// UILANG_UEY..UILANG_USY, the file at `filePath` for the language files, whose
// values are held to the printf conversions of the built-in text. On success
// the previous `text` (the buffer the table points into, owned by the caller)
// is delete[]d and replaced, and the new count is returned. When the built-in
// text cannot be had the result is 0, when the file cannot be read it is the
// current count; then `text` and `table` stay as they were.
int LoadUiText(HMODULE module, int language, const wchar_t* filePath, wchar_t*& text,
               UiTextTable& table = uiTextTable);
