#include "editor/io/clipboard.h"

#include <cstring>
#include <cwchar>
#include <new>

#include "editor/model/text_conventions.h"

namespace {

// Holds the clipboard open for one function and closes it on every path.
class ClipboardSession {
public:
    explicit ClipboardSession(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ~ClipboardSession()
    {
        if (open_) CloseClipboard();
    }
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
    bool IsOpen() const { return open_; }

private:
    bool open_;
};

// Locks a global memory block for as long as it lives.
template <typename T>
class LockedGlobal {
public:
    explicit LockedGlobal(HGLOBAL memory) : memory_(memory), data_(memory ? static_cast<T*>(GlobalLock(memory)) : nullptr) {}
    ~LockedGlobal()
    {
        if (data_) GlobalUnlock(memory_);
    }
    LockedGlobal(const LockedGlobal&) = delete;
    LockedGlobal& operator=(const LockedGlobal&) = delete;
    T* get() const { return data_; }

private:
    HGLOBAL memory_;
    T* data_;
};

// The clipboard's text in stored form: CR LF and a lone LF become CR.
wchar_t* ToStoredLineEnds(const wchar_t* text, size_t n)
{
    wchar_t* copy = new (std::nothrow) wchar_t[n + 1];
    if (!copy) return nullptr;
    wchar_t* out = copy;
    for (size_t i = 0; i < n; ++i) {
        const wchar_t c = text[i];
        if (c == CR && i + 1 < n && text[i + 1] == LF) {
            *out++ = CR;
            ++i;
        } else {
            *out++ = c == LF ? CR : c;
        }
    }
    *out = 0;
    return copy;
}

// The characters of a locked block up to its first NUL, never past its size.
size_t BoundedLength(const wchar_t* text, SIZE_T bytes)
{
    const size_t limit = bytes / sizeof(wchar_t);
    size_t n = 0;
    while (n < limit && text[n]) ++n;
    return n;
}

size_t BoundedLength(const char* text, SIZE_T bytes)
{
    size_t n = 0;
    while (n < bytes && text[n]) ++n;
    return n;
}

wchar_t* ReadUnicodeText()
{
    ClipboardSession clipboard(nullptr);
    if (!clipboard.IsOpen()) return nullptr;
    HGLOBAL data = GetClipboardData(CF_UNICODETEXT);
    LockedGlobal<const wchar_t> text(data);
    if (!text.get()) return nullptr;
    return ToStoredLineEnds(text.get(), BoundedLength(text.get(), GlobalSize(data)));
}

wchar_t* ReadAnsiText()
{
    ClipboardSession clipboard(nullptr);
    if (!clipboard.IsOpen()) return nullptr;
    HGLOBAL data = GetClipboardData(CF_TEXT);
    LockedGlobal<const char> text(data);
    if (!text.get()) return nullptr;
    const int bytes = static_cast<int>(BoundedLength(text.get(), GlobalSize(data)));
    const int n = bytes ? MultiByteToWideChar(CP_ACP, 0, text.get(), bytes, nullptr, 0) : 0;
    wchar_t* wide = n >= 0 ? new (std::nothrow) wchar_t[static_cast<size_t>(n) + 1] : nullptr;
    if (!wide) return nullptr;
    if (n) MultiByteToWideChar(CP_ACP, 0, text.get(), bytes, wide, n);
    wide[n] = 0;
    wchar_t* stored = ToStoredLineEnds(wide, n);
    delete[] wide;
    return stored;
}

}  // namespace

wchar_t* GetClipboardText()
{
    if (IsClipboardFormatAvailable(CF_UNICODETEXT)) return ReadUnicodeText();
    if (IsClipboardFormatAvailable(CF_TEXT)) return ReadAnsiText();
    return nullptr;
}

int IsClipboardEmpty()
{
    // Only the formats on offer: GetClipboardData would make the program
    // holding a text offered for later render it (the whole text copied, or
    // the frame kept waiting on a program that does not answer), and this
    // runs at every change of the clipboard and every caret move.
    return IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT) ? 0 : 1;
}

void SetClipboardText(const wchar_t* text, HWND owner)
{
    const size_t n = wcslen(text);
    size_t crs = 0;
    for (size_t i = 0; i < n; ++i) crs += text[i] == CR;

    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, (n + crs + 1) * sizeof(wchar_t));
    if (!memory) return;
    {
        LockedGlobal<wchar_t> out(memory);
        if (!out.get()) {
            GlobalFree(memory);
            return;
        }
        wchar_t* p = out.get();
        for (size_t i = 0; i < n; ++i) {
            *p++ = text[i];
            if (text[i] == CR) *p++ = LF;
        }
        *p = 0;
    }
    ClipboardSession clipboard(owner);
    // Once SetClipboardData succeeds the memory belongs to the clipboard.
    if (!clipboard.IsOpen() || !EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
}
