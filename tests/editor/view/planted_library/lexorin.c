/* A stand-in for the spelling library: some of its entry points, each of
   which only records that it was called, and two more that tell a test
   what happened. Built as "Lexorin.Dll" into a folder of its own. */
#include <windows.h>

static int lastUiLanguage = -1;
static int initCalls;

__declspec(dllexport) int __cdecl UInit(HWND notifyWindow, UINT notifyMessage, HINSTANCE instance)
{
    (void)notifyWindow;
    (void)notifyMessage;
    (void)instance;
    return ++initCalls;
}
__declspec(dllexport) int __cdecl USetUILang(int uiLanguage)
{
    lastUiLanguage = uiLanguage;
    return 1;
}
__declspec(dllexport) int __cdecl ULoadDictionary(void) { return 1; }
__declspec(dllexport) int __cdecl UUnLoadDictionary(void) { return 1; }
__declspec(dllexport) int __cdecl UIsCorrect(const wchar_t* word, int reserved)
{
    (void)reserved;
    return word && word[0] ? 1 : 0;
}

/* Not part of the library's interface: what the test reads back. */
__declspec(dllexport) int __cdecl PlantedLastUiLanguage(void) { return lastUiLanguage; }
__declspec(dllexport) int __cdecl PlantedInitCalls(void) { return initCalls; }
