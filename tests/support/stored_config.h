#pragma once
// Settings that the editors made while it lives start with, written as
// "Config" the way the editor stores them; what was stored before (or its
// absence) comes back at the end.
#include <windows.h>

#include "editor/settings/config_block.h"
#include "editor/settings/registry_operation.h"

class StoredConfig {
public:
    explicit StoredConfig(const ConfigBlock& config)
    {
        hadConfig = CRegistryOperation().ReadConfig(&saved) != 0;
        written = CRegistryOperation().WriteConfig(&config) != 0;
    }
    ~StoredConfig()
    {
        if (hadConfig)
            CRegistryOperation().WriteConfig(&saved);
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, SETTINGS_KEY, CONFIG_VALUE);
    }
    StoredConfig(const StoredConfig&) = delete;
    StoredConfig& operator=(const StoredConfig&) = delete;

    bool Written() const { return written; }

private:
    ConfigBlock saved = {};
    bool hadConfig = false;
    bool written = false;
};
