#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "editor/view/gdi_guards.h"
#include "editor/io/file_identity.h"

// The whole file in one array, for the decoders that need it so.
struct FileBytes {
    std::unique_ptr<unsigned char[]> data;
    uint64_t length = 0;
};

// A document file open for reading, read from one offset to another through a
// buffer, its first bytes (those detection looks at) read from the disk once
// however often they are asked for. Everything a load reads comes through the
// one handle opened here, so the file cannot change its name or vanish under
// the load.
class DocumentFile {
public:
    // Bytes read at a time. Small enough that the heap hands the same warm
    // block to every load, where a larger one would come as new pages, each
    // costing more to touch than its reading.
    static constexpr size_t READ_BYTES = 0x20000;
    // The first bytes, kept once read: all that detection looks at.
    static constexpr size_t HEAD_BYTES = 0x100000;

    enum Result { READ, NOT_OPENED, TOO_LARGE, NO_MEMORY, READ_FAILED };

    DocumentFile() = default;
    DocumentFile(const DocumentFile&) = delete;
    DocumentFile& operator=(const DocumentFile&) = delete;

    Result Open(const wchar_t* path);

    uint64_t Length() const { return length; }
    FileIdentity Identity() const { return IdentityOfOpenFile(handle); }

    // The whole file into one array, with two zero bytes after the data that
    // end every code and code unit.
    Result ReadWhole(FileBytes& whole);

    // Reads the bytes from offset `from` up to `to` from now on.
    bool StartPieces(uint64_t from, uint64_t to);
    // At least `want` bytes (no more than READ_BYTES) from the reading
    // position on, or all that are left; false when the file cannot be read.
    bool Fill(size_t want);

    // The file offset of the first byte available.
    uint64_t Position() const { return readTo - (have - next); }
    const unsigned char* Bytes() const { return buffer.get() + next; }
    size_t Available() const { return have - next; }
    // Whether the bytes available are all that are left.
    bool AtEnd() const { return readTo >= end; }
    void Consume(size_t n) { next += n; }
    bool ReadFailed() const { return readFailed; }

private:
    bool Fail()
    {
        readFailed = true;
        return false;
    }
    // `n` bytes from `offset` on, the first ones from the kept head; false
    // when reading fails, `got` short of `n` only at the end of the file.
    bool ReadAt(uint64_t offset, unsigned char* out, size_t n, size_t* got);
    bool ReadFromDisk(uint64_t offset, unsigned char* out, size_t n, size_t* got);

    FileHandle handle;
    uint64_t length = 0;
    std::unique_ptr<unsigned char[]> buffer;
    std::unique_ptr<unsigned char[]> head;
    size_t headLength = 0;       // the bytes of the head there are (the file may be shorter)
    bool headRead = false;
    uint64_t diskPosition = 0;   // where the handle's file pointer stands
    size_t have = 0;             // bytes in the buffer
    size_t next = 0;             // the reading position in the buffer
    uint64_t readTo = 0;         // the file offset after the buffer's bytes
    uint64_t end = 0;            // the file offset where reading stops
    bool readFailed = false;
};
