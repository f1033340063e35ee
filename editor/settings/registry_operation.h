#pragma once
#include <windows.h>

#include "editor/settings/config_block.h"

// Where both records live, under HKEY_CURRENT_USER.
constexpr const wchar_t* SETTINGS_KEY = L"Software\\Brennvik\\Rivavuv2";
constexpr const wchar_t* CONFIG_VALUE = L"Config";
constexpr const wchar_t* IZLAR_VALUE = L"Izlar";

// Reads and writes the two stored records. Made on the stack for one access:
// every operation opens the settings key (creating it) and closes it again,
// so nothing is held between calls and several instances can share the key.
class CRegistryOperation {
public:
    CRegistryOperation() = default;
    virtual ~CRegistryOperation() = default;

    // 1 when a REG_BINARY value of exactly the record's size was read; the
    // record is then repaired field by field. 0 leaves the record unchanged.
    int ReadConfig(ConfigBlock* config);
    int ReadIzlar(IzlarBlock* recent);

    // 1 when the whole record was stored, else 0.
    int WriteConfig(const ConfigBlock* config);
    int WriteIzlar(const IzlarBlock* recent);

    // Small registry steps; 1/0 for the first two, the registry's error code
    // (0 = success) for the others.
    int CreateKey(HKEY parent, const wchar_t* subkey, HKEY* key);
    int KeyExists(HKEY parent, const wchar_t* subkey);
    LONG SetStringValue(HKEY key, const wchar_t* name, const wchar_t* text);
    LONG SetBinaryValue(HKEY key, const wchar_t* name, const void* data, DWORD size);
    LONG CloseKey(HKEY key);

    // Makes ".vmx" documents open in this program, unless ".vmx" is
    // registered already. Returns the first failing error code, else 0.
    LONG RegisterFileType();
};
