#include "editor/io/safe_file_writer.h"

#include <cstring>
#include <cwchar>
#include <new>

namespace {

// The folder part of `target` (its full path up to the last separator) and
// its name, or false when the path has none or is too long.
bool SplitPath(const wchar_t* target, wchar_t (&folder)[MAX_PATH], wchar_t (&name)[MAX_PATH])
{
    wchar_t* last = nullptr;
    const DWORD n = GetFullPathNameW(target, MAX_PATH, folder, &last);
    if (n == 0 || n >= MAX_PATH || !last || last == folder) return false;
    wcscpy(name, last);
    *last = 0;
    return true;
}

// Writes all `count` bytes; false with the system's error. `moved` is set
// once any byte went out. A write that moves nothing counts as a full disk,
// so that it cannot loop.
bool WriteAll(HANDLE file, const unsigned char* bytes, size_t count, bool& moved)
{
    while (count) {
        DWORD written = 0;
        const DWORD step = count < 0x40000000 ? static_cast<DWORD>(count) : 0x40000000;
        const BOOL wrote = WriteFile(file, bytes, step, &written, nullptr);
        if (written) moved = true;
        if (!wrote) return false;
        if (written == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        bytes += written;
        count -= written;
    }
    return true;
}

bool SeekTo(HANDLE file, uint64_t offset)
{
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(file, to, nullptr, FILE_BEGIN) != 0;
}

WriteFailure FailureOf(DWORD error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return WriteFailure::ACCESS_DENIED;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return WriteFailure::DISK_FULL;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return WriteFailure::IN_USE;
    default: return WriteFailure::OTHER;
    }
}

}  // namespace

CSafeFileWriter::CSafeFileWriter(const wchar_t* target)
    : target(target), buffer(new (std::nothrow) unsigned char[BUFFER_SIZE])
{
    if (!buffer) {
        Fail(ERROR_NOT_ENOUGH_MEMORY);
        return;
    }
    if (!target || !target[0]) {
        Fail(ERROR_INVALID_NAME);
        return;
    }
    const DWORD attributes = GetFileAttributesW(target);
    overExisting = attributes != INVALID_FILE_ATTRIBUTES;
    // The flag decides, not a refused open: under Wine a process running as
    // root opens a read-only file for writing without complaint.
    if (overExisting && (attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        failed = true;
        failure = WriteFailure::READ_ONLY;
        return;
    }
    wchar_t folder[MAX_PATH], name[MAX_PATH];
    if (!SplitPath(target, folder, name)) {
        Fail(ERROR_INVALID_NAME);
        return;
    }
    DWORD error = ERROR_SUCCESS;
    if (CreateCopyIn(folder, name, error)) return;
    // An existing file is copied into, not renamed over: its copy may stand
    // wherever the user may write, when its own folder is closed to them or
    // full of copies.
    wchar_t temporary[MAX_PATH];
    const DWORD n = GetTempPathW(MAX_PATH, temporary);
    DWORD ignored = ERROR_SUCCESS;
    if (overExisting && n && n < MAX_PATH && CreateCopyIn(temporary, name, ignored)) return;
    Fail(error);
}

bool CSafeFileWriter::CreateCopyIn(const wchar_t* folder, const wchar_t* name, DWORD& error)
{
    error = ERROR_FILE_EXISTS;
    for (int i = 1; i <= COPY_NAMES; ++i) {
        wchar_t candidate[MAX_PATH + 32];
        const int n = swprintf(candidate, MAX_PATH + 32, L"%ls%ls.vmx-save-%d", folder, name, i);
        if (n < 0 || n >= MAX_PATH) {
            error = ERROR_FILENAME_EXCED_RANGE;
            return false;
        }
        // Made new, never opened: a file of that name stays as it is.
        file.Reset(CreateFileW(candidate, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                               nullptr));
        if (file.IsOpen()) {
            wcscpy(copyPath, candidate);
            return true;
        }
        error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

CSafeFileWriter::~CSafeFileWriter()
{
    if (!keptCopy) Discard();
    delete[] buffer;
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

unsigned char* CSafeFileWriter::Reserve(size_t count)
{
    if (BUFFER_SIZE - used < count && !Flush()) return nullptr;
    return failed ? nullptr : buffer + used;
}

bool CSafeFileWriter::Flush()
{
    bool moved = false;
    if (!failed && used && !WriteAll(file, buffer, used, moved)) {
        Fail(GetLastError());
        Discard();
    }
    used = 0;
    return !failed;
}

bool CSafeFileWriter::Commit()
{
    if (failed || !Flush()) return false;
    // The whole text must be on the disk before the target is touched.
    if (!FlushFileBuffers(file)) {
        Fail(GetLastError());
        Discard();
        return false;
    }
    if (overExisting) return CopyOverTarget();
    // A file of the target's name made meanwhile is not replaced.
    if (!file.Close() || !MoveFileExW(copyPath, target, MOVEFILE_WRITE_THROUGH)) {
        Fail(GetLastError());
        Discard();
        return false;
    }
    copyPath[0] = 0;
    written = IdentityOfPath(target);
    return true;
}

// Renaming the copy over an existing file would make a new file: hard links
// would keep the old text, a symbolic link would become a plain file, and
// the permissions would be the default ones.
bool CSafeFileWriter::CopyOverTarget()
{
    FileHandle out(CreateFileW(target, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                               nullptr));
    LARGE_INTEGER oldLength = {}, newLength = {};
    if (!out.IsOpen() || !GetFileSizeEx(out, &oldLength) || !GetFileSizeEx(file, &newLength)) {
        Fail(GetLastError());
        Discard();  // the target is as it was
        return false;
    }
    // Put back with the old length, so that the file looks untouched to the
    // check for writes by other programs too.
    FILETIME lastWrite = {};
    GetFileTime(out, nullptr, nullptr, &lastWrite);
    const uint64_t oldSize = static_cast<uint64_t>(oldLength.QuadPart);
    const uint64_t newSize = static_cast<uint64_t>(newLength.QuadPart);
    // Copies [from, to) of the copy to the same place in the target; false
    // with the system's error. `wrote` is set once anything was written.
    const auto copyRange = [&](uint64_t from, uint64_t to, bool& wrote) {
        if (!SeekTo(file, from) || !SeekTo(out, from)) return false;
        while (from < to) {
            const DWORD step = to - from < BUFFER_SIZE ? static_cast<DWORD>(to - from) : static_cast<DWORD>(BUFFER_SIZE);
            DWORD read = 0;
            if (!ReadFile(file, buffer, step, &read, nullptr)) return false;
            if (read == 0) {
                SetLastError(ERROR_HANDLE_EOF);
                return false;
            }
            if (!WriteAll(out, buffer, read, wrote)) return false;
            from += read;
        }
        return true;
    };
    // The growth first, so that a disk without room for it fails the save
    // before the old text is touched; the old length then gives the blocks back.
    bool grown = false, touched = false;
    bool copied = newSize <= oldSize || copyRange(oldSize, newSize, grown);
    if (copied) copied = copyRange(0, newSize < oldSize ? newSize : oldSize, touched);
    if (!copied && !touched) {
        const DWORD error = GetLastError();
        if (!grown || (SeekTo(out, oldSize) && SetEndOfFile(out) && FlushFileBuffers(out) &&
                       SetFileTime(out, nullptr, nullptr, &lastWrite))) {
            Fail(error);
            out.Close();
            Discard();  // the target is as it was
            return false;
        }
        touched = true;
        SetLastError(error);
    }
    if (copied) copied = SeekTo(out, newSize) && SetEndOfFile(out) && FlushFileBuffers(out);
    written = IdentityOfOpenFile(out);
    if (copied && !out.Close()) copied = false;
    if (!copied) {
        // The target may now hold part of the text: the copy keeps all of it.
        Fail(GetLastError());
        file.Close();
        keptCopy = true;
        return false;
    }
    file.Close();
    DeleteFileW(copyPath);
    copyPath[0] = 0;
    return true;
}

void CSafeFileWriter::Fail(DWORD error)
{
    if (!failed) failure = FailureOf(error);
    failed = true;
}

void CSafeFileWriter::Discard()
{
    failed = true;
    used = 0;
    file.Close();
    if (copyPath[0]) DeleteFileW(copyPath);
    copyPath[0] = 0;
}
