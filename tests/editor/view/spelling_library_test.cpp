// Loading the spelling library. Here rather than with the other services:
// these tests put a library beside the test programs and change the current
// folder, which no other test may see.
#include <string>

#include "editor/services/spelling_library.h"
#include "editor_view_fixture.h"

namespace {

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

std::wstring PlantedFolder() { return ProgramFolder() + L"planted_library"; }
std::wstring PlantedLibrary() { return PlantedFolder() + L"\\Lexorin.Dll"; }

class SpellingLibrary : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The library is freed before the copy beside the program is deleted, because Windows will
        // not delete a file that is still mapped as a loaded module.
        if (module) FreeLibrary(module);
        // The entry points are cleared so the next test starts with every pointer null, which is
        // what NoEntryPoints checks for.
        SpellingApi = {};
        if (!besideProgram.empty()) DeleteFileW(besideProgram.c_str());
        // The old current folder is restored before the planted folder is removed, because Windows
        // will not remove a folder that is still some process's current folder.
        if (!savedFolder.empty()) SetCurrentDirectoryW(savedFolder.c_str());
        if (!plantedFolder.empty()) {
            DeleteFileW((plantedFolder + L"\\Lexorin.Dll").c_str());
            RemoveDirectoryW(plantedFolder.c_str());
        }
    }
    // Each test fills in only the members for what it changed. TearDown undoes only the non-empty
    // ones, so a test that stops early cleans up only what it made.
    HMODULE module = nullptr;
    std::wstring besideProgram, savedFolder, plantedFolder;
};

bool NoEntryPoints()
{
    const SpellingEntryPoints none = {};
    // Compares the whole struct byte for byte with a value-initialised one. It is true only when
    // no entry point has been set.
    return memcmp(&SpellingApi, &none, sizeof none) == 0;
}

TEST_F(SpellingLibrary, ALibraryInTheCurrentFolderIsNeverLoaded)
{
    // The planted library must already be in the build output; otherwise the test stops before it
    // changes any folder.
    ASSERT_NE(GetFileAttributesW(PlantedLibrary().c_str()), INVALID_FILE_ATTRIBUTES);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // The process id in the name keeps test runs that overlap from sharing one folder.
    plantedFolder = std::wstring(temp) + L"velmora_planted_" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(plantedFolder.c_str(), nullptr));
    ASSERT_TRUE(CopyFileW(PlantedLibrary().c_str(), (plantedFolder + L"\\Lexorin.Dll").c_str(), FALSE));
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    savedFolder = current;
    // From here on, only the current folder holds a copy of the library, so any load that happens
    // must have searched it.
    ASSERT_TRUE(SetCurrentDirectoryW(plantedFolder.c_str()));

    module = LoadSpellingLibrary();
    EXPECT_EQ(module, nullptr);
    // Besides the null result, no module of that name may be loaded anywhere in the process.
    EXPECT_EQ(GetModuleHandleW(L"Lexorin.Dll"), nullptr);
    EXPECT_TRUE(NoEntryPoints());
}

TEST_F(SpellingLibrary, TheLibraryBesideTheProgramIsLoadedWithTheEntriesItHas)
{
    besideProgram = ProgramFolder() + L"Lexorin.Dll";
    ASSERT_TRUE(CopyFileW(PlantedLibrary().c_str(), besideProgram.c_str(), FALSE));
    module = LoadSpellingLibrary();
    ASSERT_NE(module, nullptr);
    wchar_t loadedFrom[MAX_PATH] = {};
    GetModuleFileNameW(module, loadedFrom, MAX_PATH);
    // The case-insensitive match with the copy's full path shows the module came from the
    // program's folder.
    EXPECT_EQ(lstrcmpiW(loadedFrom, besideProgram.c_str()), 0);
    EXPECT_NE(SpellingApi.UInit, nullptr);
    EXPECT_NE(SpellingApi.USetUILang, nullptr);
    EXPECT_NE(SpellingApi.ULoadDictionary, nullptr);
    EXPECT_NE(SpellingApi.UUnLoadDictionary, nullptr);
    EXPECT_NE(SpellingApi.UIsCorrect, nullptr);
    // The stand-in lacks these.
    EXPECT_EQ(SpellingApi.UCheckWord, nullptr);
    EXPECT_EQ(SpellingApi.UGetCandidateWord, nullptr);
    EXPECT_EQ(SpellingApi.UGetToghrisi, nullptr);
    EXPECT_EQ(SpellingApi.UShowFindDialog, nullptr);
    EXPECT_EQ(SpellingApi.UGetOrgWord, nullptr);
    // The entry is called through the loaded pointer: the word "x" with 0 gives 1.
    EXPECT_EQ(SpellingApi.UIsCorrect(L"x", 0), 1);
}

TEST_F(SpellingLibrary, WithoutALibraryEveryEntryIsNull)
{
    module = LoadSpellingLibraryFrom((ProgramFolder() + L"no_such_folder").c_str());
    EXPECT_EQ(module, nullptr);
    EXPECT_TRUE(NoEntryPoints());
    // An empty folder name also gives no module.
    EXPECT_EQ(LoadSpellingLibraryFrom(L""), nullptr);
}

TEST_F(SpellingLibrary, TheEditorPassesAUiLanguageChangeToTheLibrary)
{
    module = LoadSpellingLibraryFrom(PlantedFolder().c_str());
    ASSERT_NE(module, nullptr);
    // This is an extra export of the planted library, found by name. It is cast through void* to a
    // cdecl function that returns the last language it was given.
    auto lastLanguage = reinterpret_cast<int(__cdecl*)()>(
        reinterpret_cast<void*>(GetProcAddress(module, "PlantedLastUiLanguage")));
    ASSERT_NE(lastLanguage, nullptr);
    // Stored settings are deleted both before and after. The inner scope ends the editor before
    // the second delete.
    DeleteStoredConfig();
    {
        CUTextWindow editor(GetModuleHandleW(nullptr), nullptr);
        editor.SetUiLanguage(5);
        EXPECT_EQ(editor.GetUiLanguage(), 5);
        EXPECT_EQ(lastLanguage(), 5);
        // A library without the entry is skipped.
        SpellingApi.USetUILang = nullptr;
        editor.SetUiLanguage(2);
        EXPECT_EQ(editor.GetUiLanguage(), 2);
        // With the entry cleared, the editor still records 2, but the library keeps the 5 it saw
        // last.
        EXPECT_EQ(lastLanguage(), 5);
    }
    DeleteStoredConfig();
}

}  // namespace
