/*
 * Tests CRegistryOperation against the current user's real registry. ReadConfig, WriteConfig,
 * ReadIzlar and WriteIzlar move ConfigBlock and IzlarBlock records as whole REG_BINARY values
 * under SETTINGS_KEY, returning 1 on success and 0 otherwise. A read that returns 0 leaves the
 * caller's record untouched, and a read that returns 1 repairs out-of-range fields in what it
 * hands back. RegisterFileType writes a document-type association under HKEY_CLASSES_ROOT unless
 * the extension already has one. Both fixtures delete their keys before and after each test, so
 * each test starts with nothing stored.
 */
#include "editor/settings/registry_operation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "editor/settings/config_defaults.h"

// These run against the real registry of the test prefix; the suite runs
// serially, and every test starts from a missing settings key.

namespace {

// Deleting this tree clears SETTINGS_KEY, which the volatile-parent test shows lies beneath it.
constexpr const wchar_t* PROGRAM_KEY = L"Software\\Brennvik";

// Raw bytes, so comparisons cover padding and every field, not just the named members.
std::vector<BYTE> Bytes(const void* data, size_t size)
{
    const BYTE* p = static_cast<const BYTE*>(data);
    return std::vector<BYTE>(p, p + size);
}

// Zeroing first makes the padding bytes fixed, so byte-for-byte comparisons of stored and read
// records are repeatable. Each field is then moved off its default, so a read that merely returned
// defaults would be caught.
ConfigBlock SampleConfig()
{
    ConfigBlock config;
    std::memset(&config, 0, sizeof(config));
    SetConfigDefaults(&config);
    config.fontSize = 20.0;
    config.lineSpacing = -4;
    // Faces installed in the test prefix: one that is not would be replaced.
    wcscpy(config.uyghurFace, L"UKIJ Tuz Tom");
    wcscpy(config.latinFace, L"DejaVu Sans");
    config.italic = 1;
    config.bold = 1;
    config.uyghurColour = RGB(1, 2, 3);
    config.selTextColour = RGB(4, 5, 6);
    config.selBackColour = RGB(7, 8, 9);
    config.uiLanguage = 2;
    config.keyboardMode = 3;
    config.rightToLeft = 0;
    config.reserved = 0x12345678;
    return config;
}

// Every slot is filled, not just the first `count`, so the tests also see slots past the count
// stored and read back; slot 3, for example, gets offset 307.
IzlarBlock SampleIzlar(int count)
{
    IzlarBlock recent;
    std::memset(&recent, 0, sizeof(recent));
    recent.count = count;
    for (int slot = 0; slot < RECENT_SLOTS; ++slot) {
        recent.caretOffset[slot] = 100 * slot + 7;
        swprintf(recent.path[slot], RECENT_PATH_CHARS, L"C:\\hojjet\\%d.vmx", slot);
    }
    return recent;
}

class SettingsStore : public ::testing::Test {
protected:
    // The result is ignored, because the key is usually missing.
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, PROGRAM_KEY); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, PROGRAM_KEY); }

    // Writes a value of any type and size, creating the key if needed; a failed ASSERT here
    // returns only from Seed, but the test is still marked failed.
    static void Seed(const wchar_t* name, DWORD type, const void* data, DWORD size)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, SETTINGS_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // The stored bytes of a value, and its type.
    static std::vector<BYTE> Stored(const wchar_t* name, DWORD* type)
    {
        // 8192 bytes exceeds the 5768-byte recent-list record. A failed read, including a missing
        // value, gives an empty vector.
        std::vector<BYTE> data(8192);
        DWORD size = static_cast<DWORD>(data.size());
        if (RegGetValueW(HKEY_CURRENT_USER, SETTINGS_KEY, name, RRF_RT_ANY, type, data.data(), &size) != ERROR_SUCCESS)
            return {};
        data.resize(size);
        return data;
    }

    CRegistryOperation registry;
};

TEST_F(SettingsStore, FirstReadCreatesTheKeyAndLeavesTheRecords)
{
    ConfigBlock config;
    std::memset(&config, 0xA5, sizeof(config));
    const auto before = Bytes(&config, sizeof(config));
    // On a missing key, ReadConfig returns 0 and leaves the record byte for byte, yet creates the
    // key.
    EXPECT_EQ(registry.ReadConfig(&config), 0);
    EXPECT_EQ(Bytes(&config, sizeof(config)), before);
    EXPECT_EQ(registry.KeyExists(HKEY_CURRENT_USER, SETTINGS_KEY), 1);

    IzlarBlock recent = SampleIzlar(4);
    const auto recentBefore = Bytes(&recent, sizeof(recent));
    EXPECT_EQ(registry.ReadIzlar(&recent), 0);
    EXPECT_EQ(Bytes(&recent, sizeof(recent)), recentBefore);
}

TEST_F(SettingsStore, WritesBothRecordsWholeAndReadsThemBackByteForByte)
{
    const ConfigBlock config = SampleConfig();
    // Returns 1 on success; the stored value must be exactly the struct's bytes, typed REG_BINARY.
    ASSERT_EQ(registry.WriteConfig(&config), 1);
    DWORD type = 0;
    EXPECT_EQ(Stored(CONFIG_VALUE, &type), Bytes(&config, sizeof(config)));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));

    ConfigBlock readBack;
    std::memset(&readBack, 0xA5, sizeof(readBack));
    ASSERT_EQ(registry.ReadConfig(&readBack), 1);
    EXPECT_EQ(Bytes(&readBack, sizeof(readBack)), Bytes(&config, sizeof(config)));

    // Slot 10 and an empty list are stored as they are: all 5768 bytes.
    for (int count : {0, 3, RECENT_MAX}) {
        const IzlarBlock recent = SampleIzlar(count);
        ASSERT_EQ(registry.WriteIzlar(&recent), 1);
        EXPECT_EQ(Stored(IZLAR_VALUE, &type), Bytes(&recent, sizeof(recent))) << count;
        EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
        IzlarBlock recentBack;
        std::memset(&recentBack, 0xA5, sizeof(recentBack));
        ASSERT_EQ(registry.ReadIzlar(&recentBack), 1);
        EXPECT_EQ(Bytes(&recentBack, sizeof(recentBack)), Bytes(&recent, sizeof(recent))) << count;
    }
}

TEST_F(SettingsStore, StoresZerosInThePadding)
{
    ConfigBlock config = SampleConfig();
    config.padding[0] = 0x5A;
    config.padding[1] = 0xC3;
    ASSERT_EQ(registry.WriteConfig(&config), 1);
    DWORD type = 0;
    const auto stored = Stored(CONFIG_VALUE, &type);
    ASSERT_EQ(stored.size(), sizeof(ConfigBlock));
    // Bytes 142 and 143, where the padding lies, are stored as zeros even though the caller's
    // padding was non-zero.
    EXPECT_EQ(stored[142], 0);
    EXPECT_EQ(stored[143], 0);
    EXPECT_EQ(config.padding[0], 0x5A);  // the caller's record is not touched
}

TEST_F(SettingsStore, IgnoresValuesOfAnotherTypeOrSize)
{
    const ConfigBlock config = SampleConfig();
    const IzlarBlock recent = SampleIzlar(2);
    // One buffer serves every case: the record sits at its start and 16 bytes of 0x41 follow, so
    // each seeded size is cut from it.
    std::vector<BYTE> source = Bytes(&recent, sizeof(recent));
    source.resize(sizeof(IzlarBlock) + 16, 0x41);
    std::memcpy(source.data(), &config, sizeof(config));

    const struct { const wchar_t* name; DWORD type; DWORD size; } cases[] = {
        {CONFIG_VALUE, REG_SZ, sizeof(ConfigBlock)},
        {CONFIG_VALUE, REG_NONE, sizeof(ConfigBlock)},
        {CONFIG_VALUE, REG_DWORD, 4},
        {CONFIG_VALUE, REG_BINARY, 0},
        {CONFIG_VALUE, REG_BINARY, sizeof(ConfigBlock) - 1},
        {CONFIG_VALUE, REG_BINARY, sizeof(ConfigBlock) + 1},
        {CONFIG_VALUE, REG_BINARY, sizeof(IzlarBlock)},
        {CONFIG_VALUE, REG_BINARY, sizeof(IzlarBlock) + 16},
        {IZLAR_VALUE, REG_SZ, sizeof(IzlarBlock)},
        {IZLAR_VALUE, REG_BINARY, sizeof(ConfigBlock)},
        {IZLAR_VALUE, REG_BINARY, sizeof(IzlarBlock) - 1},
        {IZLAR_VALUE, REG_BINARY, sizeof(IzlarBlock) + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.name == CONFIG_VALUE ? "Config" : "Izlar") << " type " << c.type
                                        << " size " << c.size);
        // Restored each time, because the same buffer held the other record in the previous case.
        if (c.name == CONFIG_VALUE)
            std::memcpy(source.data(), &config, sizeof(config));
        else
            std::memcpy(source.data(), &recent, sizeof(recent));
        Seed(c.name, c.type, source.data(), c.size);

        ConfigBlock configBack;
        std::memset(&configBack, 0xA5, sizeof(configBack));
        IzlarBlock recentBack;
        std::memset(&recentBack, 0xA5, sizeof(recentBack));
        const auto configBefore = Bytes(&configBack, sizeof(configBack));
        const auto recentBefore = Bytes(&recentBack, sizeof(recentBack));
        // Each read must return 0 and leave both records untouched. Values of another type, a size
        // off by one, a size of zero, or the other record's size are all refused.
        if (c.name == CONFIG_VALUE)
            EXPECT_EQ(registry.ReadConfig(&configBack), 0);
        else
            EXPECT_EQ(registry.ReadIzlar(&recentBack), 0);
        EXPECT_EQ(Bytes(&configBack, sizeof(configBack)), configBefore);
        EXPECT_EQ(Bytes(&recentBack, sizeof(recentBack)), recentBefore);
        // Removes the value, so the next case starts without it.
        RegDeleteKeyValueW(HKEY_CURRENT_USER, SETTINGS_KEY, c.name);
    }
}

TEST_F(SettingsStore, RepairsConfigFieldsOutOfRange)
{
    // Cases with no repair expect uiLanguage to become this index, the user's default language,
    // and nothing else to change.
    const int userLanguage = UiLanguageForLangId(GetUserDefaultLangID());
    using Edit = void (*)(ConfigBlock&);
    // `spoil` makes the stored record, `repair` what the read must make of it.
    const struct { const char* name; Edit spoil; Edit repair; } cases[] = {
        {"font size NaN", [](ConfigBlock& c) { c.fontSize = std::nan(""); }, [](ConfigBlock& c) { c.fontSize = 14.0; }},
        {"font size infinite", [](ConfigBlock& c) { c.fontSize = HUGE_VAL; }, [](ConfigBlock& c) { c.fontSize = 14.0; }},
        {"font size below 8", [](ConfigBlock& c) { c.fontSize = 7.5; }, [](ConfigBlock& c) { c.fontSize = 14.0; }},
        {"font size above 72", [](ConfigBlock& c) { c.fontSize = 72.5; }, [](ConfigBlock& c) { c.fontSize = 14.0; }},
        {"font size negative", [](ConfigBlock& c) { c.fontSize = -12.0; }, [](ConfigBlock& c) { c.fontSize = 14.0; }},
        {"font size 8 kept", [](ConfigBlock& c) { c.fontSize = 8.0; }, [](ConfigBlock&) {}},
        {"font size 72 kept", [](ConfigBlock& c) { c.fontSize = 72.0; }, [](ConfigBlock&) {}},
        {"spacing 11", [](ConfigBlock& c) { c.lineSpacing = 11; }, [](ConfigBlock& c) { c.lineSpacing = 0; }},
        {"spacing -11", [](ConfigBlock& c) { c.lineSpacing = -11; }, [](ConfigBlock& c) { c.lineSpacing = 0; }},
        {"spacing -10 kept", [](ConfigBlock& c) { c.lineSpacing = -10; }, [](ConfigBlock&) {}},
        // Thirty-one letters name no installed face either.
        {"Uyghur face unterminated",
         [](ConfigBlock& c) { wmemset(c.uyghurFace, L'A', FACE_NAME_CHARS); },
         [](ConfigBlock& c) {
             c.uyghurFace[FACE_NAME_CHARS - 1] = 0;
             wcscpy(c.uyghurFace, L"Boghda Tuz");
         }},
        {"Latin face unterminated",
         [](ConfigBlock& c) { wmemset(c.latinFace, L'B', FACE_NAME_CHARS); },
         [](ConfigBlock& c) {
             c.latinFace[FACE_NAME_CHARS - 1] = 0;
             wcscpy(c.latinFace, L"Tahoma");
         }},
        {"Uyghur face not installed",
         [](ConfigBlock& c) { wcscpy(c.uyghurFace, L"No Such Face 123"); },
         [](ConfigBlock& c) { wcscpy(c.uyghurFace, L"Boghda Tuz"); }},
        {"Latin face not installed",
         [](ConfigBlock& c) { wcscpy(c.latinFace, L"No Such Face 123"); },
         [](ConfigBlock& c) { wcscpy(c.latinFace, L"Tahoma"); }},
        {"neither face installed",
         [](ConfigBlock& c) { wcscpy(c.uyghurFace, L"No Such Face 123"); wcscpy(c.latinFace, L"Arial"); },
         [](ConfigBlock& c) { wcscpy(c.uyghurFace, L"Boghda Tuz"); wcscpy(c.latinFace, L"Tahoma"); }},
        {"faces empty",
         [](ConfigBlock& c) { c.uyghurFace[0] = 0; c.latinFace[0] = 0; },
         [](ConfigBlock& c) { wcscpy(c.uyghurFace, L"Boghda Tuz"); wcscpy(c.latinFace, L"Tahoma"); }},
        {"installed faces kept in any case",
         [](ConfigBlock& c) { wcscpy(c.uyghurFace, L"ukij tuz tom"); wcscpy(c.latinFace, L"TAHOMA"); },
         [](ConfigBlock&) {}},
        {"italic 2", [](ConfigBlock& c) { c.italic = 2; }, [](ConfigBlock& c) { c.italic = 0; }},
        {"bold 2 is not bold", [](ConfigBlock& c) { c.bold = 2; }, [](ConfigBlock& c) { c.bold = 0; }},
        {"palette colour", [](ConfigBlock& c) { c.uyghurColour = 0x01000010; }, [](ConfigBlock& c) { c.uyghurColour = 0; }},
        {"selection colours",
         [](ConfigBlock& c) { c.selTextColour = 0xFF000000; c.selBackColour = 0x02FF0000; },
         [](ConfigBlock& c) { c.selTextColour = RGB(255, 255, 255); c.selBackColour = RGB(0, 0, 255); }},
        // Text that has the colour it is drawn on cannot be seen: the window
        // is always white, the selection has its own background.
        {"white text", [](ConfigBlock& c) { c.uyghurColour = RGB(255, 255, 255); }, [](ConfigBlock& c) { c.uyghurColour = 0; }},
        {"text of the stored background, which is never drawn",
         [](ConfigBlock& c) { c.uyghurColour = RGB(0, 0, 0); c.backColour = RGB(0, 0, 0); },
         [](ConfigBlock&) {}},
        {"white selection under white selected text",
         [](ConfigBlock& c) { c.selTextColour = RGB(255, 255, 255); c.selBackColour = RGB(255, 255, 255); },
         [](ConfigBlock& c) { c.selTextColour = RGB(255, 255, 255); c.selBackColour = RGB(0, 0, 255); }},
        {"selected text of the selection's colour",
         [](ConfigBlock& c) { c.selTextColour = RGB(7, 8, 9); },
         [](ConfigBlock& c) { c.selTextColour = RGB(255, 255, 255); c.selBackColour = RGB(0, 0, 255); }},
        {"palette selection text that becomes the selection's colour",
         [](ConfigBlock& c) { c.selTextColour = 0x01FFFFFF; c.selBackColour = RGB(255, 255, 255); },
         [](ConfigBlock& c) { c.selTextColour = RGB(255, 255, 255); c.selBackColour = RGB(0, 0, 255); }},
        {"UI language 7", [](ConfigBlock& c) { c.uiLanguage = 7; }, nullptr},
        {"UI language -1", [](ConfigBlock& c) { c.uiLanguage = -1; }, nullptr},
        {"UI language 6 kept", [](ConfigBlock& c) { c.uiLanguage = 6; }, [](ConfigBlock&) {}},
        {"keyboard mode 4", [](ConfigBlock& c) { c.keyboardMode = 4; }, [](ConfigBlock& c) { c.keyboardMode = 1; }},
        {"keyboard mode -1", [](ConfigBlock& c) { c.keyboardMode = -1; }, [](ConfigBlock& c) { c.keyboardMode = 1; }},
        {"keyboard mode 0 kept", [](ConfigBlock& c) { c.keyboardMode = 0; }, [](ConfigBlock&) {}},
        {"direction 2", [](ConfigBlock& c) { c.rightToLeft = 2; }, [](ConfigBlock& c) { c.rightToLeft = 1; }},
        {"wrap 7", [](ConfigBlock& c) { c.wrapToWindow = 7; }, [](ConfigBlock& c) { c.wrapToWindow = 0; }},
        {"padding and reserved kept",
         [](ConfigBlock& c) { c.padding[0] = 0x77; c.padding[1] = 0x88; c.reserved = -123456; },
         [](ConfigBlock&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same sample and spoils one thing, so the expected record
        // differs from what was stored only by that case's repair.
        ConfigBlock stored = SampleConfig();
        c.spoil(stored);
        ConfigBlock expected = stored;
        // Font sizes outside 8 to 72, NaN or infinite become 14.0. Spacing of ±11 becomes 0, while
        // -10 is kept. Faces that are unterminated, empty or not installed become the defaults,
        // and installed faces match in any letter case. Flags other than 0 or 1 are reset, and
        // colours with a non-zero high byte, or that cannot be seen against their background, are
        // replaced.
        if (c.repair)
            c.repair(expected);
        else
            expected.uiLanguage = userLanguage;
        Seed(CONFIG_VALUE, REG_BINARY, &stored, sizeof(stored));

        ConfigBlock config;
        std::memset(&config, 0xA5, sizeof(config));
        // A read that repairs fields still returns 1.
        ASSERT_EQ(registry.ReadConfig(&config), 1);
        EXPECT_EQ(Bytes(&config, sizeof(config)), Bytes(&expected, sizeof(expected)));
    }
}

TEST_F(SettingsStore, RepairsTheRecentListOutOfRange)
{
    using Edit = void (*)(IzlarBlock&);
    // Counts above RECENT_MAX become RECENT_MAX and negative counts become 0. A negative caret
    // offset becomes 0, and an unterminated path gets a NUL in its last character, even in the
    // slot at index RECENT_MAX.
    const struct { const char* name; Edit spoil; Edit repair; } cases[] = {
        {"count 11", [](IzlarBlock& r) { r.count = 11; }, [](IzlarBlock& r) { r.count = RECENT_MAX; }},
        {"count huge", [](IzlarBlock& r) { r.count = 0x41414141; }, [](IzlarBlock& r) { r.count = RECENT_MAX; }},
        {"count negative", [](IzlarBlock& r) { r.count = -3; }, [](IzlarBlock& r) { r.count = 0; }},
        {"count 10 kept", [](IzlarBlock& r) { r.count = RECENT_MAX; }, [](IzlarBlock&) {}},
        {"negative offset", [](IzlarBlock& r) { r.caretOffset[2] = -1; }, [](IzlarBlock& r) { r.caretOffset[2] = 0; }},
        {"unterminated paths",
         [](IzlarBlock& r) {
             wmemset(r.path[0], L'x', RECENT_PATH_CHARS);
             wmemset(r.path[RECENT_MAX], L'y', RECENT_PATH_CHARS);
         },
         [](IzlarBlock& r) {
             r.path[0][RECENT_PATH_CHARS - 1] = 0;
             r.path[RECENT_MAX][RECENT_PATH_CHARS - 1] = 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Count 5 leaves several slots past the count, and the unterminated-path case shows they
        // are repaired too.
        IzlarBlock stored = SampleIzlar(5);
        c.spoil(stored);
        IzlarBlock expected = stored;
        c.repair(expected);
        Seed(IZLAR_VALUE, REG_BINARY, &stored, sizeof(stored));

        IzlarBlock recent;
        std::memset(&recent, 0xA5, sizeof(recent));
        ASSERT_EQ(registry.ReadIzlar(&recent), 1);
        EXPECT_EQ(Bytes(&recent, sizeof(recent)), Bytes(&expected, sizeof(expected)));
    }
}

// A volatile parent cannot hold the settings key, which is not volatile: every
// access then fails to open it.
TEST_F(SettingsStore, ReportsFailureWhenTheKeyCannotBeOpened)
{
    // The parent is volatile, so the settings key cannot be created under it. All four calls must
    // then return 0, leave both records as they were, and create no key.
    HKEY parent = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, PROGRAM_KEY, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              &parent, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(parent);

    ConfigBlock config = SampleConfig();
    const auto configBefore = Bytes(&config, sizeof(config));
    IzlarBlock recent = SampleIzlar(1);
    const auto recentBefore = Bytes(&recent, sizeof(recent));
    EXPECT_EQ(registry.WriteConfig(&config), 0);
    EXPECT_EQ(registry.WriteIzlar(&recent), 0);
    EXPECT_EQ(registry.ReadConfig(&config), 0);
    EXPECT_EQ(registry.ReadIzlar(&recent), 0);
    EXPECT_EQ(Bytes(&config, sizeof(config)), configBefore);
    EXPECT_EQ(Bytes(&recent, sizeof(recent)), recentBefore);
    EXPECT_EQ(registry.KeyExists(HKEY_CURRENT_USER, SETTINGS_KEY), 0);
}

class FileTypeRegistration : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    // Removes both the extension key and the document-type key, so each test sees neither.
    static void Clean()
    {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L".vmx");
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Velmora.Doc");
    }
    // The default value of a key, and its size in bytes.
    static std::wstring DefaultValue(const wchar_t* subkey, DWORD* bytes = nullptr)
    {
        wchar_t text[1024] = {};
        DWORD size = sizeof(text);
        if (RegGetValueW(HKEY_CLASSES_ROOT, subkey, nullptr, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
            return L"<missing>";
        if (bytes) *bytes = size;
        return text;
    }
    // The running test program's own path, which the registration is expected to write into its
    // icon and command entries.
    static std::wstring ProgramPath()
    {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        return path;
    }
};

TEST_F(FileTypeRegistration, RegistersTheDocumentTypeWithAQuotedCommand)
{
    CRegistryOperation registry;
    // ERROR_SUCCESS on success; the extension's default value must point at the type key.
    ASSERT_EQ(registry.RegisterFileType(), ERROR_SUCCESS);
    DWORD bytes = 0;
    EXPECT_EQ(DefaultValue(L".vmx", &bytes), L"Velmora.Doc");
    EXPECT_EQ(bytes, sizeof(L"Velmora.Doc"));  // the terminating NUL is stored too
    EXPECT_EQ(DefaultValue(L"Velmora.Doc"), L"Velmora File");
    EXPECT_EQ(DefaultValue(L"Velmora.Doc\\DefaultIcon"), ProgramPath() + L",1");
    // Both the program path and %1 are quoted, so paths with spaces stay whole.
    EXPECT_EQ(DefaultValue(L"Velmora.Doc\\shell\\open\\command"), L"\"" + ProgramPath() + L"\" \"%1\"");
}

TEST_F(FileTypeRegistration, LeavesAnExistingRegistrationAlone)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, L".vmx", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const wchar_t other[] = L"Other.Doc";
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(other), sizeof(other));
    RegCloseKey(key);

    CRegistryOperation registry;
    // An extension that already names another type still gives ERROR_SUCCESS. That value is kept,
    // and no type key is created.
    EXPECT_EQ(registry.RegisterFileType(), ERROR_SUCCESS);
    EXPECT_EQ(DefaultValue(L".vmx"), L"Other.Doc");
    EXPECT_EQ(registry.KeyExists(HKEY_CLASSES_ROOT, L"Velmora.Doc"), 0);
}

}  // namespace
