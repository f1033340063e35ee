// The library's entry points: plain C functions, caller cleans up (see
// lexorin.def for the undecorated names), each handing over to the one
// session of the process.
#include <windows.h>

#include <new>
#include <type_traits>

#include "editor/services/spelling_entry_points.h"
#include "speller/speller_texts.h"
#include "speller/spelling_session.h"
#include "speller/text_field.h"

namespace {

HINSTANCE libraryModule = nullptr;
SpellingSession* session = nullptr;

// Made on first use rather than in DllMain, where little may be done.
SpellingSession* Session()
{
    if (!session) session = new (std::nothrow) SpellingSession(libraryModule);
    return session;
}

}  // namespace

extern "C" {

int __cdecl UInit(HWND notifyWindow, UINT notifyMessage, HINSTANCE)
{
    SpellingSession* s = Session();
    return s ? s->Init(notifyWindow, notifyMessage) : 0;
}

int __cdecl USetUILang(int language)
{
    SpellingSession* s = Session();
    return s ? s->SetUiLanguage(language) : 0;
}

int __cdecl ULoadDictionary()
{
    SpellingSession* s = Session();
    return s ? s->LoadDictionary() : 0;
}

int __cdecl UUnLoadDictionary()
{
    SpellingSession* s = Session();
    return s ? s->UnloadDictionary() : 0;
}

int __cdecl UIsCorrect(const wchar_t* word, int)
{
    SpellingSession* s = Session();
    return s ? s->IsCorrect(word) : 1;
}

int __cdecl UCheckWord(const wchar_t* word, int)
{
    SpellingSession* s = Session();
    return s ? s->CheckWord(word) : 0;
}

int __cdecl UGetCandidateWord(wchar_t* buffer, int)
{
    SpellingSession* s = Session();
    if (!s) return CopyToWordBuffer(buffer, L"");
    return s->GetCandidateWord(buffer);
}

int __cdecl UGetToghrisi(const wchar_t* word, wchar_t* buffer)
{
    SpellingSession* s = Session();
    if (!s) {
        CopyToWordBuffer(buffer, L"");
        return 0;
    }
    return s->GetCorrection(word, buffer);
}

int __cdecl UShowFindDialog(HWND owner, FindRequest* request, int language)
{
    SpellingSession* s = Session();
    return s ? s->ShowFindDialog(owner, request, language) : 0;
}

int __cdecl UGetOrgWord(wchar_t* buffer)
{
    SpellingSession* s = Session();
    if (!s) return CopyToWordBuffer(buffer, L"");
    return s->GetOriginalWord(buffer);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH) {
        libraryModule = instance;
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH && !reserved) {
        // Unloaded by FreeLibrary: the suggestion window's procedure lives
        // here, so the window goes first. (At process exit nothing is left
        // to tidy.)
        delete session;
        session = nullptr;
        UnregisterTextField(instance);
        FreeSpellerTexts();
    }
    return TRUE;
}

}  // extern "C"

// The entry points have exactly the types the program calls them through.
static_assert(std::is_same_v<decltype(&UInit), decltype(SpellingEntryPoints::UInit)>);
static_assert(std::is_same_v<decltype(&USetUILang), decltype(SpellingEntryPoints::USetUILang)>);
static_assert(std::is_same_v<decltype(&ULoadDictionary), decltype(SpellingEntryPoints::ULoadDictionary)>);
static_assert(std::is_same_v<decltype(&UUnLoadDictionary), decltype(SpellingEntryPoints::UUnLoadDictionary)>);
static_assert(std::is_same_v<decltype(&UIsCorrect), decltype(SpellingEntryPoints::UIsCorrect)>);
static_assert(std::is_same_v<decltype(&UCheckWord), decltype(SpellingEntryPoints::UCheckWord)>);
static_assert(std::is_same_v<decltype(&UGetCandidateWord), decltype(SpellingEntryPoints::UGetCandidateWord)>);
static_assert(std::is_same_v<decltype(&UGetToghrisi), decltype(SpellingEntryPoints::UGetToghrisi)>);
static_assert(std::is_same_v<decltype(&UShowFindDialog), decltype(SpellingEntryPoints::UShowFindDialog)>);
static_assert(std::is_same_v<decltype(&UGetOrgWord), decltype(SpellingEntryPoints::UGetOrgWord)>);
