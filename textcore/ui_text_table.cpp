/*
 * Holds the process-wide table. Find looks a key up by a linear scan with wcscmp, and GetUiText
 * falls back to the key itself.
 */
#include "textcore/ui_text_table.h"

#include <cwchar>

UiTextTable uiTextTable;

const wchar_t* UiTextTable::Find(const wchar_t* key) const
{
    for (int i = 0; i < count; ++i)
        if (std::wcscmp(keys[i], key) == 0) return values[i];
    return nullptr;
}

const wchar_t* GetUiText(const wchar_t* key)
{
    const wchar_t* value = uiTextTable.Find(key);
    return value ? value : key;
}
