#pragma once
#include <windows.h>

#include <cstddef>

#include "editor/view/gdi_guards.h"

// Writes a file so that no failure costs the text. Every byte goes first to
// a temporary file in the target's folder and is flushed there. A new file
// then takes the temporary file's name. An existing file is written over in
// place from that copy, so that it stays the same file: its other names, the
// file a link points to, its owner and its permissions are kept. A file
// marked read-only is not written at all.
//
// A failure before the target is touched (a full disk, a missing folder)
// leaves it as it was and removes the temporary file. When writing over the
// target fails part way, the temporary file stays, holding every byte.
class CSafeFileWriter {
public:
    explicit CSafeFileWriter(const wchar_t* target);
    ~CSafeFileWriter();
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    // Buffered; once a write failed, every later call fails too.
    bool Write(const void* bytes, size_t count);
    bool WriteByte(unsigned char byte)
    {
        if (used == BUFFER_SIZE && !Flush()) return false;
        buffer[used++] = byte;
        return !failed;
    }
    // True when the target now holds exactly the bytes written.
    bool Commit();

    // The target is marked read-only: nothing was written.
    bool TargetIsReadOnly() const { return readOnly; }
    // After the target was written only part way: the temporary file that
    // holds the whole text; else null.
    const wchar_t* KeptCopy() const { return keptCopy ? temporaryPath : nullptr; }

private:
    bool Flush();
    bool CopyOverTarget();
    void Discard();

    static constexpr size_t BUFFER_SIZE = 0x10000;
    const wchar_t* target;
    wchar_t temporaryPath[MAX_PATH] = {};
    FileHandle file;
    bool overExisting = false;
    bool readOnly = false;
    bool keptCopy = false;
    bool failed = false;
    size_t used = 0;
    unsigned char buffer[BUFFER_SIZE];
};
