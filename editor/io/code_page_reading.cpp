#include "editor/io/code_page_reading.h"

#include <cstring>
#include <memory>
#include <new>

#include "textcore/encoding_rules.h"

namespace {

constexpr int EUC_JP = 51932;

bool IsUtf(UINT codePage) { return codePage == CP_UTF7 || codePage == CP_UTF8; }

// The bytes of a one-byte code page whose character does not encode back to
// them; made once for the code page read last.
class OneByteRoundTrip {
public:
    // False when the code page has characters of more than one byte.
    bool For(UINT codePage)
    {
        if (codePage == known) return oneByte;
        known = codePage;
        CPINFO information;
        oneByte = GetCPInfo(codePage, &information) && information.MaxCharSize == 1;
        allBack = true;
        for (int b = 0; b < 256 && oneByte; ++b) {
            const char byte = static_cast<char>(b);
            wchar_t unit = 0;
            char back[4] = {};
            BOOL usedDefault = FALSE;
            const bool one = MultiByteToWideChar(codePage, 0, &byte, 1, &unit, 1) == 1 &&
                             WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &unit, 1, back, sizeof(back), nullptr,
                                                 &usedDefault) == 1 &&
                             !usedDefault && back[0] == byte;
            comesBack[b] = one;
            allBack = allBack && one;
        }
        return oneByte;
    }

    bool AllComeBack() const { return allBack; }
    bool ComesBack(unsigned char b) const { return comesBack[b]; }

private:
    UINT known = 0xFFFFFFFF;
    bool oneByte = false;
    bool allBack = false;
    bool comesBack[256] = {};
};

// The units encoded again a stretch at a time, each compared with the bytes
// it must give.
bool EncodesBackTo(UINT codePage, const wchar_t* units, size_t count, const unsigned char* bytes, size_t length)
{
    static OneByteRoundTrip oneByte;
    if (!IsUtf(codePage) && oneByte.For(codePage)) {
        // One byte, one unit: the bytes come back when each of them does.
        if (count != length) return false;
        if (oneByte.AllComeBack()) return true;
        for (size_t i = 0; i < length; ++i)
            if (!oneByte.ComesBack(bytes[i])) return false;
        return true;
    }
    constexpr size_t STRETCH = 0x8000;
    constexpr size_t STRETCH_BYTES = 4 * STRETCH;
    std::unique_ptr<char[]> encoded(new (std::nothrow) char[STRETCH_BYTES]);
    if (!encoded) return false;
    size_t at = 0;
    for (size_t done = 0; done < count;) {
        size_t n = count - done < STRETCH ? count - done : STRETCH;
        // A surrogate pair is encoded as one.
        if (done + n < count && IS_HIGH_SURROGATE(units[done + n - 1])) --n;
        BOOL usedDefault = FALSE;
        const int written = WideCharToMultiByte(codePage, IsUtf(codePage) ? 0 : WC_NO_BEST_FIT_CHARS, units + done,
                                                static_cast<int>(n), encoded.get(), static_cast<int>(STRETCH_BYTES),
                                                nullptr, IsUtf(codePage) ? nullptr : &usedDefault);
        if (written <= 0 || usedDefault) return false;
        const size_t got = static_cast<size_t>(written);
        if (got > length - at || std::memcmp(encoded.get(), bytes + at, got) != 0) return false;
        at += got;
        done += n;
    }
    return at == length;
}

}  // namespace

ReadShortfall JudgeCodePageReading(int encoding, UINT codePage, const unsigned char* bytes, size_t length,
                                   const wchar_t* units, size_t count)
{
    if (codePage == CP_UTF7) return IsWellFormedUtf7(bytes, length) ? READ_WHOLE : READ_BROKEN_UTF7;
    const bool back = (encoding != EUC_JP || IsReadableEucJp(bytes, length)) &&
                      EncodesBackTo(codePage, units, count, bytes, length);
    if (back) return READ_WHOLE;
    // Bytes that are not UTF-8 can only have become U+FFFD.
    return codePage == CP_UTF8 ? READ_REPLACING_BYTES : READ_NOT_ENCODING_BACK;
}
