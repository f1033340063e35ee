#pragma once

// UI language identifiers. The settings keep the index (identifier - UILANG_UEY).
constexpr int UILANG_UEY = 131;       // built-in text as stored (Arabic script)
constexpr int UILANG_ULY = 132;       // built-in text in Uyghur Latin
constexpr int UILANG_USY = 133;       // built-in text in Uyghur Cyrillic
constexpr int UILANG_JAPANESE = 134;  // "jpn_res.txt"
constexpr int UILANG_ENGLISH = 135;   // "eng_res.txt"
constexpr int UILANG_CHINESE = 136;   // "chn_res.txt"
constexpr int UILANG_GERMAN = 137;    // "ger_res.txt"

// The built-in text: resource type "TEXT", this identifier.
constexpr int IDR_UITEXT = 131;

// The built-in text holds 203 entries: room for the program's own texts
// and for a language file's few more.
constexpr int UI_TEXT_CAPACITY = 256;

// Keys and values point into one text buffer owned by whoever loaded it;
// they stay valid until the next successful load replaces that buffer.
struct UiTextTable {
    int count = 0;
    const wchar_t* keys[UI_TEXT_CAPACITY] = {};
    const wchar_t* values[UI_TEXT_CAPACITY] = {};

    // The value of the first entry whose key equals `key`, or null.
    const wchar_t* Find(const wchar_t* key) const;
};

// The process-wide table that every window's texts come from.
extern UiTextTable uiTextTable;

// The value of `key` in `uiTextTable`, or `key` itself (the very pointer) when
// the table lacks it, so a missing translation shows its key.
const wchar_t* GetUiText(const wchar_t* key);
