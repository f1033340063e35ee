/*
 * Opens a document file, refuses one longer than FILE_LENGTH_LIMIT, and then serves its bytes
 * either whole (ReadWhole) or piece by piece through one fixed buffer (StartPieces, then Fill).
 * Open must come first: it sets the length and allocates the buffer Fill uses and the head array
 * ReadAt uses. ReadAt answers offsets below HEAD_BYTES from the head, which is read from disk on
 * first need, and passes the rest to ReadFromDisk, which seeks only when the file pointer stands
 * elsewhere.
 */
#include "editor/io/document_file.h"

#include <climits>
#include <cstring>
#include <new>

namespace {

// The code-page conversion takes an int count, and the buffer rule adds its
// reserve to the byte count within 32 bits: larger files are refused.
constexpr uint64_t FILE_LENGTH_LIMIT = INT_MAX;

}  // namespace

DocumentFile::Result DocumentFile::Open(const wchar_t* path)
{
    if (!path || !path[0]) return NOT_OPENED;
    handle.Reset(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!handle.IsOpen()) return NOT_OPENED;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle, &size) || size.QuadPart < 0) return READ_FAILED;
    if (static_cast<uint64_t>(size.QuadPart) > FILE_LENGTH_LIMIT) return TOO_LARGE;
    length = static_cast<uint64_t>(size.QuadPart);
    buffer.reset(new (std::nothrow) unsigned char[READ_BYTES]);
    // A file shorter than HEAD_BYTES gets length + 1 bytes, so an empty file still gets a one-byte
    // array.
    head.reset(new (std::nothrow) unsigned char[length < HEAD_BYTES ? static_cast<size_t>(length) + 1 : HEAD_BYTES]);
    return buffer && head ? READ : NO_MEMORY;
}

DocumentFile::Result DocumentFile::ReadWhole(FileBytes& whole)
{
    const size_t n = static_cast<size_t>(length);
    // Two extra bytes hold the zeros written after the data; n is at most INT_MAX from Open, so n
    // + 2 cannot overflow.
    whole.data.reset(new (std::nothrow) unsigned char[n + 2]);
    if (!whole.data) return NO_MEMORY;
    size_t got = 0;
    if (!ReadAt(0, whole.data.get(), n, &got)) return READ_FAILED;
    // A file that shrank while it was read is taken as far as it went.
    whole.data[got] = whole.data[got + 1] = 0;
    whole.length = got;
    return READ;
}

bool DocumentFile::StartPieces(uint64_t from, uint64_t to)
{
    have = next = 0;
    readTo = from;
    // A range given backwards becomes empty: end equals from, so Fill reads nothing.
    end = to > from ? to : from;
    return true;
}

bool DocumentFile::Fill(size_t want)
{
    const size_t left = have - next;
    // Enough bytes already waiting, or nothing left in the range: the buffer is left as it is.
    if (left >= want || readTo >= end) return true;
    // The unread bytes move to the front, so the free space after them is one run.
    std::memmove(buffer.get(), buffer.get() + next, left);
    have = left;
    next = 0;
    const uint64_t toRead = end - readTo;
    // The read is the smaller of what the range still holds and the free space; with 0x1000 bytes
    // left over, 0x1F000 bytes are free, so a range with 0x50000 bytes to go reads 0x1F000.
    const size_t step = toRead < READ_BYTES - have ? static_cast<size_t>(toRead) : READ_BYTES - have;
    size_t got = 0;
    if (!ReadAt(readTo, buffer.get() + have, step, &got)) return Fail();
    if (got < step) end = readTo + got;  // the file shrank: taken as far as it went
    have += got;
    readTo += got;
    return true;
}

bool DocumentFile::ReadAt(uint64_t offset, unsigned char* out, size_t n, size_t* got)
{
    *got = 0;
    // Offsets inside the head are copied from the kept head, which is read whole the first time
    // any of it is asked for.
    if (offset < HEAD_BYTES) {
        if (!headRead) {
            const size_t want = length < HEAD_BYTES ? static_cast<size_t>(length) : HEAD_BYTES;
            if (!ReadFromDisk(0, head.get(), want, &headLength)) return false;
            headRead = true;
        }
        if (offset < headLength) {
            const size_t inHead = headLength - static_cast<size_t>(offset);
            *got = n < inHead ? n : inHead;
            std::memcpy(out, head.get() + offset, *got);
        }
        // A head shorter than asked is where the file ended.
        if (*got == n || headLength < HEAD_BYTES) return true;
    }
    size_t more = 0;
    // Whatever lies past the head's bytes continues from disk at offset + got.
    const bool read = ReadFromDisk(offset + *got, out + *got, n - *got, &more);
    *got += more;
    return read;
}

bool DocumentFile::ReadFromDisk(uint64_t offset, unsigned char* out, size_t n, size_t* got)
{
    *got = 0;
    if (n == 0) return true;
    // Sequential reads find the pointer already in place and skip the seek.
    if (offset != diskPosition) {
        LARGE_INTEGER position;
        position.QuadPart = static_cast<LONGLONG>(offset);
        if (!SetFilePointerEx(handle, position, nullptr, FILE_BEGIN)) return false;
        diskPosition = offset;
    }
    while (*got < n) {
        const size_t left = n - *got;
        // ReadFile takes a DWORD count, so large reads go in steps of at most 0x40000000 bytes.
        const DWORD step = left < 0x40000000 ? static_cast<DWORD>(left) : 0x40000000;
        DWORD read = 0;
        if (!ReadFile(handle, out + *got, step, &read, nullptr)) return false;
        diskPosition += read;
        // A read of zero bytes is the end of the file: the loop stops with got short of n.
        if (read == 0) break;
        *got += read;
    }
    return true;
}
