/*
 * Constants and a fixed-layout record that the spelling library's find dialog fills: search and
 * replacement text, a match mode and an action. The asserts pin its size and offsets so both sides
 * read the same bytes.
 */
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t MATCH_WHOLE_WORD = 0;
constexpr int32_t MATCH_WORD_START = 1;
constexpr int32_t MATCH_WORD_END = 2;
constexpr int32_t MATCH_ANYWHERE = 3;

constexpr int32_t FIND_ACTION_NONE = 0;
constexpr int32_t FIND_ACTION_FIND = 1;
constexpr int32_t FIND_ACTION_REPLACE = 2;

constexpr int FIND_TEXT_LENGTH = 128;

// Written by the spelling library's find dialog: its layout is shared with it.
struct FindRequest {
    wchar_t findText[FIND_TEXT_LENGTH];
    wchar_t replaceText[FIND_TEXT_LENGTH];
    int32_t reserved1;
    int32_t reserved2;
    int32_t matchMode;
    int32_t reserved3;
    int32_t action;
};
// 532 = two 128-unit arrays of 2-byte wchar_t (512) plus five int32_t fields (20), so the build
// fails wherever wchar_t is not 2 bytes.
static_assert(sizeof(FindRequest) == 532, "FindRequest is shared with the spelling library");
static_assert(offsetof(FindRequest, replaceText) == 256, "FindRequest layout");
static_assert(offsetof(FindRequest, matchMode) == 520, "FindRequest layout");
static_assert(offsetof(FindRequest, action) == 528, "FindRequest layout");
