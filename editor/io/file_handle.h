#pragma once
#include <windows.h>

// Owns a file handle: closed at the end, unless Close came first.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(HANDLE handle) : handle(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    void Reset(HANDLE replacement)
    {
        Close();
        handle = replacement;
    }
    // False when closing an open handle failed: its last writes may be lost.
    bool Close()
    {
        const bool closed = handle == INVALID_HANDLE_VALUE || CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
        return closed;
    }
    bool IsOpen() const { return handle != INVALID_HANDLE_VALUE; }
    operator HANDLE() const { return handle; }

private:
    HANDLE handle = INVALID_HANDLE_VALUE;
};
