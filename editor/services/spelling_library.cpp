#include "editor/services/spelling_library.h"

#include <string>

SpellingEntryPoints SpellingApi = {};

namespace {

template <typename Entry>
void Fetch(HMODULE module, const char* name, Entry& entry)
{
    entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The folder of the running program, with its trailing backslash; empty
// when the path cannot be had whole.
std::wstring ProgramFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (n == 0) return std::wstring();
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        // Cut to the buffer: a longer buffer, or give up past the longest path.
        if (path.size() >= 32768) return std::wstring();
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

}  // namespace

HMODULE LoadSpellingLibraryFrom(const wchar_t* folder)
{
    SpellingApi = {};
    std::wstring path = folder ? folder : L"";
    // A bare name would be looked for along the search path, the current
    // folder included, where anyone could have put a library of that name.
    if (path.empty()) return nullptr;
    if (path.back() != L'\\' && path.back() != L'/') path += L'\\';
    path += SPELLING_LIBRARY_NAME;
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module) return nullptr;
    Fetch(module, "UInit", SpellingApi.UInit);
    Fetch(module, "USetUILang", SpellingApi.USetUILang);
    Fetch(module, "ULoadDictionary", SpellingApi.ULoadDictionary);
    Fetch(module, "UUnLoadDictionary", SpellingApi.UUnLoadDictionary);
    Fetch(module, "UIsCorrect", SpellingApi.UIsCorrect);
    Fetch(module, "UCheckWord", SpellingApi.UCheckWord);
    Fetch(module, "UGetCandidateWord", SpellingApi.UGetCandidateWord);
    Fetch(module, "UGetToghrisi", SpellingApi.UGetToghrisi);
    Fetch(module, "UShowFindDialog", SpellingApi.UShowFindDialog);
    Fetch(module, "UGetOrgWord", SpellingApi.UGetOrgWord);
    return module;
}

HMODULE LoadSpellingLibrary()
{
    return LoadSpellingLibraryFrom(ProgramFolder().c_str());
}
