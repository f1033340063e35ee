#include "textcore/legacy_detection.h"

#include "textcore/legacy_codes.h"

size_t LegacyCodeCounter::Add(const unsigned char* bytes, size_t length, bool last)
{
    const unsigned char* const end = bytes + length;
    const unsigned char* p = bytes;
    while (p < end && !ended) {
        if (!last && p + 1 == end && *p >= LEGACY_LEAD_MIN) break;
        uint16_t code;
        p = ReadLegacyChar(p, end, &code);
        if (code == 0) {
            ended = true;
            break;
        }
        // The tests run in this order; bit 8 cleared folds the B1 row onto B0.
        const unsigned folded = code & 0xFEFF;
        if (code <= 0xA1A0) {
            if (code >= 0x80 && code <= 0xA1) ++stray;
        } else if (code >= 0xF9A1 && code <= 0xFBA0) {
            ++boghda;
        } else if (folded >= 0xB0A1 && folded <= 0xB0FE) {
            ++weifangDos;
        } else if (folded >= 0xB021 && folded <= 0xB07E) {
            ++weifangWin;
        }
    }
    return static_cast<size_t>(p - bytes);
}

int LegacyCodeCounter::Judge(uint64_t length) const
{
    const double nonStray = static_cast<double>(length) - static_cast<double>(stray);
    if (nonStray <= 0) return 0;
    // A code is two bytes of the file.
    auto isHalf = [nonStray](uint64_t codes) { return 2.0 * static_cast<double>(codes) / nonStray >= 0.5; };
    if (isHalf(weifangDos)) return CP_WEIFANG_DOS;
    if (isHalf(weifangWin)) return CP_WEIFANG_WIN;
    if (isHalf(boghda)) return CP_BOGHDA;
    return 0;
}

int DetectLegacyEncoding(const unsigned char* bytes, unsigned length)
{
    LegacyCodeCounter counter;
    counter.Add(bytes, length, true);
    return counter.Judge(length);
}
