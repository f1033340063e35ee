#pragma once
#include <windows.h>

#include "editor/services/find_request.h"

// What passes between the program and the spelling library Lexorin.Dll: the
// entry points' types, their codes and the find request. Both sides include
// this; the library implements it without linking the editor.
// Its entry points are C functions (caller cleans up); words are
// NUL-terminated UTF-16 base letters in buffers of 51 characters.
constexpr const wchar_t* SPELLING_LIBRARY_NAME = L"Lexorin.Dll";
constexpr int SPELLING_WORD_CHARS = 51;

// Results of UCheckWord and UGetToghrisi.
constexpr int WORD_AUTOREPLACE = 8;
// Codes in the lParam of WM_SPELL_NOTIFY.
constexpr int SPELL_SKIP = 6;
constexpr int SPELL_REPLACE = 7;
constexpr int SPELL_STOP = 9;
constexpr int SPELL_START = 10;

struct SpellingEntryPoints {
    int(__cdecl* UInit)(HWND notifyWindow, UINT notifyMessage, HINSTANCE instance);
    int(__cdecl* USetUILang)(int uiLanguage);
    int(__cdecl* ULoadDictionary)();
    int(__cdecl* UUnLoadDictionary)();
    int(__cdecl* UIsCorrect)(const wchar_t* word, int reserved);
    int(__cdecl* UCheckWord)(const wchar_t* word, int reserved);
    int(__cdecl* UGetCandidateWord)(wchar_t* buffer, int which);
    int(__cdecl* UGetToghrisi)(const wchar_t* word, wchar_t* buffer);
    int(__cdecl* UShowFindDialog)(HWND owner, FindRequest* request, int uiLanguage);
    int(__cdecl* UGetOrgWord)(wchar_t* buffer);
};
