#pragma once
// The real spelling library, loaded from the build tree's root beside
// Velmora.exe (the test programs' own folders have no library on purpose),
// fresh for every test so that each starts from a library that was just
// loaded.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "editor/services/spelling_library.h"
#include "speller/speller_resources.h"
#include "support/program_build_folder.h"

class RealLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        module = LoadSpellingLibraryFrom(ProgramBuildFolder().c_str());
        ASSERT_NE(module, nullptr) << "Lexorin.Dll beside Velmora.exe";
    }
    void TearDown() override
    {
        if (module) FreeLibrary(module);
        SpellingApi = {};
    }
    HMODULE module = nullptr;
};

// The word list the built library carries, as its resource holds it; empty
// when the library or the resource is missing.
inline std::string LibraryWordList()
{
    const std::wstring path = ProgramBuildFolder() + L"Lexorin.Dll";
    const HMODULE data = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!data) return std::string();
    std::string list;
    if (const HRSRC found = FindResourceW(data, MAKEINTRESOURCEW(IDR_DICTIONARY), MAKEINTRESOURCEW(10) /* RT_RCDATA */))
        list.assign(static_cast<const char*>(LockResource(LoadResource(data, found))), SizeofResource(data, found));
    FreeLibrary(data);
    return list;
}

// Dispatches what is queued for this thread (posted answers, paints).
inline void PumpMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Words of the dictionary, and misspellings of them.
namespace words {
inline const wchar_t* const BOOK = L"كىتاب";
inline const wchar_t* const SCHOOL = L"مەكتەپ";
inline const wchar_t* const UYGHUR = L"ئۇيغۇر";
inline const wchar_t* const DOCTOR = L"دوختۇر";
inline const wchar_t* const CHECKING = L"تەكشۈرۈش";
inline const wchar_t* const WHITE = L"ئاق";
inline const wchar_t* const BLACK = L"قارا";
// Doctor with o for u: one edit, and the one nearest word.
inline const wchar_t* const DOCTOR_MISSPELLED = L"دوختور";
// Checking without its second ü: one edit from two words, checking (the ü
// left out) and tekshürsh (two letters swapped), neither plainly likelier.
inline const wchar_t* const CHECKING_MISSPELLED = L"تەكشرۈش";
}  // namespace words
