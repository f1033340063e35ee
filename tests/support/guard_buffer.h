#pragma once
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <string>

// A buffer of `count` elements whose last element ends exactly where a
// PAGE_NOACCESS page begins, so a read or write one past the end faults at once.
template <typename T>
class GuardBuffer {
public:
    explicit GuardBuffer(size_t count) : count_(count)
    {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        const size_t page = info.dwPageSize;
        const size_t bytes = count * sizeof(T);
        const size_t dataPages = (bytes + page - 1) / page;
        total_ = (dataPages + 1) * page;
        base_ = static_cast<unsigned char*>(VirtualAlloc(nullptr, total_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        if (!base_) return;
        DWORD old;
        VirtualProtect(base_ + dataPages * page, page, PAGE_NOACCESS, &old);
        data_ = reinterpret_cast<T*>(base_ + dataPages * page - bytes);
        // Fill with a value that is neither NUL nor a plausible character, so
        // code that reads before writing shows up.
        std::memset(static_cast<void*>(data_), 0xCD, bytes);
    }
    ~GuardBuffer()
    {
        if (base_) VirtualFree(base_, 0, MEM_RELEASE);
    }
    GuardBuffer(const GuardBuffer&) = delete;
    GuardBuffer& operator=(const GuardBuffer&) = delete;

    T* data() const { return data_; }
    size_t size() const { return count_; }
    T& operator[](size_t i) const { return data_[i]; }

private:
    size_t count_;
    size_t total_ = 0;
    unsigned char* base_ = nullptr;
    T* data_ = nullptr;
};

// A NUL-terminated copy of `text` whose NUL is the last character before the guard page.
class GuardedString {
public:
    explicit GuardedString(const std::wstring& text) : buffer_(text.size() + 1)
    {
        std::memcpy(buffer_.data(), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    }
    const wchar_t* c_str() const { return buffer_.data(); }
    wchar_t* data() const { return buffer_.data(); }

private:
    GuardBuffer<wchar_t> buffer_;
};
