// Reading the document's file again in another encoding. After a detected
// legacy load the document's path is the name a Save writes beside the
// legacy file, so the reload reads the file the text came from instead.
#include <windows.h>

#include <cwchar>

#include "editor/io/document_file.h"
#include "editor/model/text_window.h"

int CUTextWindow::ReloadFile(int encoding)
{
    // Read through the one handle opened here: another program may remove or
    // replace the file by its name at any time, and the text read is the
    // file's that was found.
    DocumentFile file;
    const DocumentFile::Result opened = loadedPath[0] ? file.Open(loadedPath) : DocumentFile::NOT_OPENED;
    if (opened == DocumentFile::NOT_OPENED) {
        ShowFileMessage(L"MSG_UCHUR_CAPTION", L"MSG_OQUYALMIDI");
        return -1;
    }
    wchar_t previousPath[DOCUMENT_PATH_CHARS];
    wchar_t readPath[DOCUMENT_PATH_CHARS];
    wcscpy(previousPath, path);
    wcscpy(readPath, loadedPath);
    // Text read again in a legacy code is saved beside the file, as when it was detected.
    if (!LoadOpenedFile(file, opened, readPath, encoding, true)) {
        // Refused: the text is still the one before, and so is its name.
        wcscpy(path, previousPath);
        wcscpy(loadedPath, readPath);
        return -1;
    }
    return 0;
}
