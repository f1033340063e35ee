#pragma once
#include <windows.h>

#include <cstddef>

// Writes a file so that the file it replaces survives every failure: the
// bytes go to a temporary file in the target's folder, which takes the
// target's place only after every write, the flush and the close succeeded.
// Without a successful Commit the temporary file is removed again.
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

private:
    bool Flush();
    void Discard();

    static constexpr size_t BUFFER_SIZE = 0x10000;
    const wchar_t* target;
    wchar_t temporaryPath[MAX_PATH] = {};
    HANDLE file = INVALID_HANDLE_VALUE;
    bool failed = false;
    size_t used = 0;
    unsigned char buffer[BUFFER_SIZE];
};
