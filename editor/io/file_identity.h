#pragma once
#include <windows.h>

#include <cstdint>

// Which file a name leads to: its volume and its index on that volume, the
// same through every hard link, a symbolic link, "..", a relative name or
// forward slashes. `known` is false when the file could not be asked.
// `size` and `lastWrite` are the file's as it was when asked, so that a
// later look tells whether another program has written it since.
struct FileIdentity {
    bool known = false;
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    uint64_t size = 0;
    uint64_t lastWrite = 0;
};

FileIdentity IdentityOfOpenFile(HANDLE file);
// The file that `path` names now; unknown when there is none.
FileIdentity IdentityOfPath(const wchar_t* path);
// Whether two known identities are the same file.
bool IsSameFile(const FileIdentity& a, const FileIdentity& b);
// Whether `now` is the file `then` was taken of, with another size or last
// write time: written since.
bool IsWrittenSince(const FileIdentity& then, const FileIdentity& now);
