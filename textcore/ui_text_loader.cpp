/*
 * Gets the UI text either from the module's IDR_UITEXT resource, for the three built-in languages,
 * or from a language file. The bytes are decoded from UTF-8 after a three-byte signature, and the
 * built-in text is transliterated for ULY and USY. LoadUiText parses into a local table and
 * replaces the caller's table and buffer only after the text has been read. A failed read
 * therefore leaves the old entries pointing into a buffer that still exists. Values read from a
 * file must have the same printf conversions as the built-in text.
 */
#include "textcore/ui_text_loader.h"

#include <climits>
#include <new>

#include "textcore/convert_to_wide.h"
#include "textcore/ui_text_format.h"

namespace {

constexpr size_t SIGNATURE_SIZE = 3;

struct LanguageFile {
    int language;
    const wchar_t* name;
};
// Only these four identifiers have a file; UiTextFileName gives null for any other.
constexpr LanguageFile LANGUAGE_FILES[] = {
    {UILANG_JAPANESE, L"jpn_res.txt"},
    {UILANG_ENGLISH, L"eng_res.txt"},
    {UILANG_CHINESE, L"chn_res.txt"},
    {UILANG_GERMAN, L"ger_res.txt"},
};

bool IsBuiltInLanguage(int language)
{
    // This relies on UILANG_UEY, UILANG_ULY and UILANG_USY being the consecutive values 131 to
    // 133.
    return language >= UILANG_UEY && language <= UILANG_USY;
}

// Closes the handle on every return path of ReadUiTextFile, including the early ones after a
// failed size check or read.
class FileHandle {
public:
    explicit FileHandle(HANDLE h) : handle(h) {}
    ~FileHandle()
    {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE handle;
};

// Decodes the resource, or gives null when it cannot be had.
wchar_t* DecodeResource(HMODULE module)
{
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDR_UITEXT), L"TEXT");
    if (!found) return nullptr;
    const DWORD size = SizeofResource(module, found);
    // An empty resource counts as missing, so a built-in language then loads nothing.
    if (size == 0) return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    if (!loaded) return nullptr;
    const char* bytes = static_cast<const char*>(LockResource(loaded));
    if (!bytes) return nullptr;
    return DecodeUiText(bytes, size);
}

}  // namespace

const wchar_t* UiTextFileName(int language)
{
    for (const LanguageFile& file : LANGUAGE_FILES)
        if (file.language == language) return file.name;
    return nullptr;
}

wchar_t* DecodeUiText(const char* bytes, size_t size)
{
    // A text of one NUL parses to no entries. Under nothrow it is null when memory runs out.
    if (size < SIGNATURE_SIZE) return new (std::nothrow) wchar_t[1]{};
    // The first three bytes are dropped without checking that they are the signature.
    return ConvertToWide(CP_UTF8, bytes + SIGNATURE_SIZE, size - SIGNATURE_SIZE);
}

wchar_t* ReadBuiltInUiText(HMODULE module, int language)
{
    wchar_t* text = DecodeResource(module);
    // UEY text is used as stored; the other built-in languages get a converted copy.
    if (!text || language == UILANG_UEY) return text;
    wchar_t* converted = TransliterateUiText(text, language);
    // The decoded text is freed even when the conversion fails, and the null result then reports
    // the failure.
    delete[] text;
    return converted;
}

wchar_t* ReadUiTextFile(const wchar_t* path)
{
    FileHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.handle == INVALID_HANDLE_VALUE) return nullptr;
    LARGE_INTEGER size;
    // Sizes above INT_MAX are refused, so the size fits a DWORD and expected + 1 cannot wrap.
    if (!GetFileSizeEx(file.handle, &size) || size.QuadPart > INT_MAX) return nullptr;
    const DWORD expected = static_cast<DWORD>(size.QuadPart);
    char* bytes = new (std::nothrow) char[expected + 1];
    if (!bytes) return nullptr;
    DWORD read = 0;
    if (!ReadFile(file.handle, bytes, expected, &read, nullptr)) {
        delete[] bytes;
        return nullptr;
    }
    // Decodes the byte count that was actually read, so a short read gives a shorter text.
    wchar_t* text = DecodeUiText(bytes, read);
    delete[] bytes;
    return text;
}

int LoadUiText(HMODULE module, int language, const wchar_t* filePath, wchar_t*& text, UiTextTable& table)
{
    const bool builtIn = IsBuiltInLanguage(language);
    wchar_t* loaded = nullptr;
    if (builtIn)
        loaded = ReadBuiltInUiText(module, language);
    else if (UiTextFileName(language) && filePath)
        loaded = ReadUiTextFile(filePath);
    // A file language without a path, or an identifier with no file, also ends here and leaves the
    // table as it was.
    if (!loaded) return builtIn ? 0 : table.count;

    UiTextTable fresh;
    NormalizeLineEnds(loaded);
    ParseUiText(loaded, language, fresh);
    if (!builtIn) {
        // Without the built-in text every value with a conversion is refused.
        wchar_t* reference = DecodeResource(module);
        UiTextTable referenceTable;
        if (reference) {
            NormalizeLineEnds(reference);
            ParseUiText(reference, UILANG_UEY, referenceTable);
        }
        RejectForeignConversions(fresh, referenceTable);
        delete[] reference;
    }
    // The table is copied before the old buffer is freed, so no entry points into freed memory.
    table = fresh;
    delete[] text;
    text = loaded;
    return table.count;
}
