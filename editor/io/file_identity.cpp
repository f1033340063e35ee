/*
 * Takes a file's identity from an open handle or from a path, and compares two identities. Two
 * identities are the same file when their volume serial and file index match. Size and last write
 * time are kept so that a later look can tell whether the same file has been written since. Any
 * failure gives an identity with known false, which matches nothing.
 */
#include "editor/io/file_identity.h"

#include "editor/view/gdi_guards.h"

FileIdentity IdentityOfOpenFile(HANDLE file)
{
    FileIdentity identity;
    BY_HANDLE_FILE_INFORMATION information;
    if (file == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(file, &information)) return identity;
    identity.known = true;
    identity.volume = information.dwVolumeSerialNumber;
    identity.indexHigh = information.nFileIndexHigh;
    identity.indexLow = information.nFileIndexLow;
    // The two 32-bit halves of the size and of the write time are each joined into one 64-bit
    // value.
    identity.size = (static_cast<uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    identity.lastWrite = (static_cast<uint64_t>(information.ftLastWriteTime.dwHighDateTime) << 32) |
                         information.ftLastWriteTime.dwLowDateTime;
    return identity;
}

FileIdentity IdentityOfPath(const wchar_t* path)
{
    // A null or empty path gives an unknown identity without touching the disk.
    if (!path || !path[0]) return {};
    // No access asked: a file another program holds open, or one the user
    // may not read, still tells who it is.
    const FileHandle file(CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    // The handle is closed as `file` goes out of scope, once the identity has been read.
    return IdentityOfOpenFile(file);
}

bool IsSameFile(const FileIdentity& a, const FileIdentity& b)
{
    return a.known && b.known && a.volume == b.volume && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow;
}

bool IsWrittenSince(const FileIdentity& then, const FileIdentity& now)
{
    // A different file now at the same name counts as not written since, because IsSameFile fails
    // first.
    return IsSameFile(then, now) && (then.size != now.size || then.lastWrite != now.lastWrite);
}
