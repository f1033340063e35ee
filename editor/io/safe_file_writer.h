#pragma once
#include <windows.h>

#include <cstddef>

#include "editor/view/gdi_guards.h"
#include "editor/io/file_identity.h"

// Why a file could not be written, as far as the system says.
enum class WriteFailure {
    NONE,
    READ_ONLY,      // the file is marked read-only: nothing was tried
    ACCESS_DENIED,  // the file or its folder may not be written
    DISK_FULL,
    IN_USE,         // another program holds the file
    OTHER,
};

// Writes a file so that no failure costs the text. Every byte goes first to
// a copy, made new under the file's own name with ".vmx-save-N" after it,
// and is flushed there. A new file then takes the copy's name. An existing
// file is written over in place from that copy, so that it stays the same
// file: its other names, the file a link points to, its owner and its
// permissions are kept; its copy may therefore stand in the user's temporary
// folder when the file's own folder may not be written. A file marked
// read-only is not written at all.
//
// The part of the new text past the old end is written first: when the disk
// has no room for it, the file is cut back to its old length and is as it
// was. Any failure before the file's own bytes are written over leaves it as
// it was and removes the copy; only when writing over them fails part way
// does the copy stay, holding every byte.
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
    // Room for at least `count` bytes, to be filled and then handed to
    // Written; null once a write failed.
    unsigned char* Reserve(size_t count);
    void Written(size_t count) { used += count; }
    static constexpr size_t BUFFER_SIZE = 0x40000;

    // True when the target now holds exactly the bytes written.
    bool Commit();

    // What went wrong; NONE while nothing did.
    WriteFailure Failure() const { return failure; }
    // After the target was written only part way: the copy that holds the
    // whole text; else null.
    const wchar_t* KeptCopy() const { return keptCopy ? copyPath : nullptr; }
    // After a Commit that wrote the target, in full or part way: the file
    // written, its size and last write time as this writer left them.
    const FileIdentity& WrittenFile() const { return written; }

    // The most copies of one file's name tried beside it.
    static constexpr int COPY_NAMES = 100;

private:
    // Makes the copy in `folder` under the target's name; false with
    // `error` set when none of its names could be made there.
    bool CreateCopyIn(const wchar_t* folder, const wchar_t* name, DWORD& error);
    bool Flush();
    bool CopyOverTarget();
    // Fails with the reason the system gave for `error`.
    void Fail(DWORD error);
    void Discard();

    const wchar_t* target;
    wchar_t copyPath[MAX_PATH] = {};
    FileHandle file;
    FileIdentity written;
    WriteFailure failure = WriteFailure::NONE;
    bool overExisting = false;
    bool keptCopy = false;
    bool failed = false;
    size_t used = 0;
    unsigned char* buffer;
};
