#include "editor/settings/registry_operation.h"

#include <cstring>
#include <cwchar>

#include "editor/settings/record_repair.h"

namespace {

// Closes the key on every path out of an access.
class OpenKey {
public:
    OpenKey() = default;
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    ~OpenKey()
    {
        if (key) RegCloseKey(key);
    }
    HKEY key = nullptr;
};

LONG CreateWithOptions(HKEY parent, const wchar_t* subkey, HKEY* key)
{
    DWORD disposition = 0;
    return RegCreateKeyExW(parent, subkey, 0, const_cast<wchar_t*>(L""), REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                           nullptr, key, &disposition);
}

// A value counts only when it is REG_BINARY and exactly the record's size:
// anything else is another program's data or a damaged record.
bool ReadRecord(const wchar_t* name, void* record, DWORD size)
{
    OpenKey settings;
    if (CreateWithOptions(HKEY_CURRENT_USER, SETTINGS_KEY, &settings.key) != ERROR_SUCCESS) return false;
    // Read through a copy as large as the larger record, so that the caller's
    // record stays as it was unless the value is exactly right.
    BYTE copy[sizeof(IzlarBlock)];
    static_assert(sizeof(IzlarBlock) >= sizeof(ConfigBlock));
    DWORD type = REG_NONE;
    DWORD got = sizeof(copy);
    if (RegQueryValueExW(settings.key, name, nullptr, &type, copy, &got) != ERROR_SUCCESS) return false;
    if (type != REG_BINARY || got != size) return false;
    std::memcpy(record, copy, size);
    return true;
}

bool WriteRecord(const wchar_t* name, const void* record, DWORD size)
{
    OpenKey settings;
    if (CreateWithOptions(HKEY_CURRENT_USER, SETTINGS_KEY, &settings.key) != ERROR_SUCCESS) return false;
    return RegSetValueExW(settings.key, name, 0, REG_BINARY, static_cast<const BYTE*>(record), size) == ERROR_SUCCESS;
}

}  // namespace

int CRegistryOperation::ReadConfig(ConfigBlock* config)
{
    if (!ReadRecord(CONFIG_VALUE, config, sizeof(ConfigBlock))) return 0;
    RepairConfigBlock(config);
    return 1;
}

int CRegistryOperation::ReadIzlar(IzlarBlock* recent)
{
    if (!ReadRecord(IZLAR_VALUE, recent, sizeof(IzlarBlock))) return 0;
    RepairIzlarBlock(recent);
    return 1;
}

int CRegistryOperation::WriteConfig(const ConfigBlock* config)
{
    // The padding is whatever the caller's memory held; store zeros instead.
    ConfigBlock stored = *config;
    std::memset(stored.padding, 0, sizeof(stored.padding));
    return WriteRecord(CONFIG_VALUE, &stored, sizeof(stored)) ? 1 : 0;
}

int CRegistryOperation::WriteIzlar(const IzlarBlock* recent)
{
    return WriteRecord(IZLAR_VALUE, recent, sizeof(IzlarBlock)) ? 1 : 0;
}

int CRegistryOperation::CreateKey(HKEY parent, const wchar_t* subkey, HKEY* key)
{
    return CreateWithOptions(parent, subkey, key) == ERROR_SUCCESS ? 1 : 0;
}

int CRegistryOperation::KeyExists(HKEY parent, const wchar_t* subkey)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(parent, subkey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return 0;
    RegCloseKey(key);
    return 1;
}

LONG CRegistryOperation::SetStringValue(HKEY key, const wchar_t* name, const wchar_t* text)
{
    const DWORD bytes = static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes);
}

LONG CRegistryOperation::SetBinaryValue(HKEY key, const wchar_t* name, const void* data, DWORD size)
{
    return RegSetValueExW(key, name, 0, REG_BINARY, static_cast<const BYTE*>(data), size);
}

LONG CRegistryOperation::CloseKey(HKEY key)
{
    return RegCloseKey(key);
}

LONG CRegistryOperation::RegisterFileType()
{
    wchar_t program[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return ERROR_INSUFFICIENT_BUFFER;

    wchar_t icon[MAX_PATH + 16];
    swprintf(icon, sizeof(icon) / sizeof(icon[0]), L"%ls,%d", program, 1);
    // Quoted, so that a program path with blanks is not split at the first one.
    wchar_t command[MAX_PATH + 16];
    swprintf(command, sizeof(command) / sizeof(command[0]), L"\"%ls\" \"%%1\"", program);

    if (KeyExists(HKEY_CLASSES_ROOT, L".vmx")) return ERROR_SUCCESS;

    const struct { const wchar_t* subkey; const wchar_t* value; } steps[] = {
        {L".vmx", L"Velmora.Doc"},
        {L"Velmora.Doc", L"Velmora File"},
        {L"Velmora.Doc\\DefaultIcon", icon},
        {L"Velmora.Doc\\shell\\open\\command", command},
    };
    for (const auto& step : steps) {
        OpenKey key;
        const LONG created = CreateWithOptions(HKEY_CLASSES_ROOT, step.subkey, &key.key);
        if (created != ERROR_SUCCESS) return created;
        SetStringValue(key.key, nullptr, step.value);
    }
    return ERROR_SUCCESS;
}
