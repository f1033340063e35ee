#include "editor/io/safe_file_writer.h"

#include <cstring>

namespace {

// The folder part of `target` (its full path up to the last separator), or
// false when the path has none or is too long.
bool FolderOf(const wchar_t* target, wchar_t* folder)
{
    wchar_t* name = nullptr;
    const DWORD n = GetFullPathNameW(target, MAX_PATH, folder, &name);
    if (n == 0 || n >= MAX_PATH || !name || name == folder) return false;
    *name = 0;
    return true;
}

}  // namespace

CSafeFileWriter::CSafeFileWriter(const wchar_t* target) : target(target)
{
    wchar_t folder[MAX_PATH];
    if (!target || !target[0] || !FolderOf(target, folder) || !GetTempFileNameW(folder, L"vmx", 0, temporaryPath)) {
        temporaryPath[0] = 0;
        failed = true;
        return;
    }
    file = CreateFileW(temporaryPath, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) Discard();
}

CSafeFileWriter::~CSafeFileWriter()
{
    if (file != INVALID_HANDLE_VALUE || temporaryPath[0]) Discard();
}

bool CSafeFileWriter::Write(const void* bytes, size_t count)
{
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    while (count && !failed) {
        if (used == BUFFER_SIZE && !Flush()) break;
        const size_t step = count < BUFFER_SIZE - used ? count : BUFFER_SIZE - used;
        std::memcpy(buffer + used, in, step);
        used += step;
        in += step;
        count -= step;
    }
    return !failed;
}

bool CSafeFileWriter::Flush()
{
    const unsigned char* out = buffer;
    while (!failed && used) {
        DWORD written = 0;
        if (!WriteFile(file, out, static_cast<DWORD>(used), &written, nullptr) || written == 0) {
            Discard();
            break;
        }
        out += written;
        used -= written;
    }
    used = 0;
    return !failed;
}

bool CSafeFileWriter::Commit()
{
    if (failed || !Flush()) return false;
    // The data must be on the disk before the name points at it.
    const bool flushed = FlushFileBuffers(file) != 0;
    const bool closed = CloseHandle(file) != 0;
    file = INVALID_HANDLE_VALUE;
    if (!flushed || !closed || !MoveFileExW(temporaryPath, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        Discard();
        return false;
    }
    temporaryPath[0] = 0;
    return true;
}

void CSafeFileWriter::Discard()
{
    failed = true;
    used = 0;
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
    if (temporaryPath[0]) DeleteFileW(temporaryPath);
    temporaryPath[0] = 0;
}
