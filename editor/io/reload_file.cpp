// Reading the document's file again in another encoding. After a detected
// legacy load the document's path is the name a Save writes beside the
// legacy file, so the reload reads the file the text came from instead.
#include <windows.h>

#include <cwchar>

#include "editor/io/file_handle.h"
#include "editor/io/legacy_decoding.h"
#include "editor/model/text_window.h"

int CUTextWindow::ReloadFile(int encoding)
{
    // Held open while the loader reads it again: without delete sharing it
    // cannot vanish between this check and the load, which would leave an
    // empty document for a file it cannot open.
    const FileHandle file(loadedPath[0] ? CreateFileW(loadedPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                                        : INVALID_HANDLE_VALUE);
    if (!file.IsOpen()) {
        ShowFileMessage(L"MSG_UCHUR_CAPTION", L"MSG_OQUYALMIDI");
        return -1;
    }
    wchar_t previousPath[DOCUMENT_PATH_CHARS];
    wchar_t readPath[DOCUMENT_PATH_CHARS];
    wcscpy(previousPath, path);
    wcscpy(readPath, loadedPath);
    wcscpy(path, loadedPath);
    // The loader sets it again once the text is in; a refusal leaves it empty.
    loadedPath[0] = 0;
    LoadFile(encoding);
    if (!loadedPath[0]) {
        // Refused: the text is still the one before, and so is its name.
        wcscpy(path, previousPath);
        wcscpy(loadedPath, readPath);
        return -1;
    }
    if (LegacyDecoderFor(encoding)) NameBesideLegacyFile();
    return 0;
}
