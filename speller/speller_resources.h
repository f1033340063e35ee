#pragma once
// Resources of the spelling library. Control identifiers stay clear of the
// program's command identifiers (500-2040): the program's message loop sends
// its accelerators' WM_COMMANDs to whichever window has the focus.

#define IDD_SUGGESTIONS 100
#define IDD_FIND 101
#define IDR_DICTIONARY 200

// The suggestion window.
#define IDC_SPELL_NOTE 3101
#define IDC_SPELL_WORD 3102
#define IDC_SPELL_LIST_LABEL 3103
#define IDC_SPELL_LIST 3104
#define IDC_SPELL_EDIT_LABEL 3105
#define IDC_SPELL_EDIT 3106
#define IDC_SPELL_REPLACE 3107
#define IDC_SPELL_SKIP 3108
#define IDC_SPELL_STOP 3109

// The find dialog; the four match modes in order of their values.
#define IDC_FIND_LABEL 3201
#define IDC_FIND_TEXT 3202
#define IDC_FIND_REPLACE_LABEL 3203
#define IDC_FIND_REPLACE_TEXT 3204
#define IDC_FIND_GROUP 3205
#define IDC_FIND_WHOLE_WORD 3206
#define IDC_FIND_WORD_START 3207
#define IDC_FIND_WORD_END 3208
#define IDC_FIND_ANYWHERE 3209
#define IDC_FIND_FIND 3210
#define IDC_FIND_REPLACE 3211
