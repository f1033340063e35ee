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

// A write that moves nothing counts as a failure, so a full disk cannot loop.
bool WriteAll(HANDLE file, const unsigned char* bytes, size_t count)
{
    while (count) {
        DWORD written = 0;
        if (!WriteFile(file, bytes, static_cast<DWORD>(count), &written, nullptr) || written == 0) return false;
        bytes += written;
        count -= written;
    }
    return true;
}

}  // namespace

CSafeFileWriter::CSafeFileWriter(const wchar_t* target) : target(target)
{
    if (!target || !target[0]) {
        failed = true;
        return;
    }
    const DWORD attributes = GetFileAttributesW(target);
    overExisting = attributes != INVALID_FILE_ATTRIBUTES;
    // The flag decides, not a refused open: under Wine a process running as
    // root opens a read-only file for writing without complaint.
    if (overExisting && (attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        readOnly = failed = true;
        return;
    }
    wchar_t folder[MAX_PATH];
    if (!FolderOf(target, folder) || !GetTempFileNameW(folder, L"vmx", 0, temporaryPath)) {
        temporaryPath[0] = 0;
        failed = true;
        return;
    }
    // Read back when it is copied over an existing target.
    file.Reset(CreateFileW(temporaryPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) Discard();
}

CSafeFileWriter::~CSafeFileWriter()
{
    if (!keptCopy) Discard();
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
    if (!failed && used && !WriteAll(file, buffer, used)) Discard();
    used = 0;
    return !failed;
}

bool CSafeFileWriter::Commit()
{
    if (failed || !Flush()) return false;
    // The whole text must be on the disk before the target is touched.
    if (!FlushFileBuffers(file)) {
        Discard();
        return false;
    }
    if (overExisting) return CopyOverTarget();
    if (!file.Close() || !MoveFileExW(temporaryPath, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        Discard();
        return false;
    }
    temporaryPath[0] = 0;
    return true;
}

// Renaming the temporary file over an existing one would make a new file:
// hard links would keep the old text, a symbolic link would become a plain
// file, and the permissions would be the default ones.
bool CSafeFileWriter::CopyOverTarget()
{
    FileHandle out(CreateFileW(target, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                               nullptr));
    const LARGE_INTEGER start = {};
    if (!out.IsOpen() || !SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) {
        Discard();  // the target is as it was
        return false;
    }
    bool copied;
    DWORD read = 0;
    do {
        copied = ReadFile(file, buffer, BUFFER_SIZE, &read, nullptr) && WriteAll(out, buffer, read);
    } while (copied && read);
    copied = copied && SetEndOfFile(out) && FlushFileBuffers(out) && out.Close();
    file.Close();
    if (!copied) {
        // The target may now hold part of the text: the copy keeps all of it.
        failed = keptCopy = true;
        return false;
    }
    DeleteFileW(temporaryPath);
    temporaryPath[0] = 0;
    return true;
}

void CSafeFileWriter::Discard()
{
    failed = true;
    used = 0;
    file.Close();
    if (temporaryPath[0]) DeleteFileW(temporaryPath);
    temporaryPath[0] = 0;
}
