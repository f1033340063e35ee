#include "textcore/legacy_detection.h"

#include <cstdint>

#include "textcore/legacy_codes.h"

int DetectLegacyEncoding(const unsigned char* bytes, unsigned length)
{
    unsigned stray = 0, boghda = 0, weifangDos = 0, weifangWin = 0;
    const unsigned char* end = bytes + length;
    for (const unsigned char* p = bytes; p < end;) {
        uint16_t code;
        p = ReadLegacyChar(p, end, &code);
        if (code == 0) break;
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
    const double nonStray = static_cast<double>(length) - stray;
    if (nonStray <= 0) return 0;
    // A code is two bytes of the file.
    auto isHalf = [nonStray](unsigned codes) { return 2.0 * codes / nonStray >= 0.5; };
    if (isHalf(weifangDos)) return CP_WEIFANG_DOS;
    if (isHalf(weifangWin)) return CP_WEIFANG_WIN;
    if (isHalf(boghda)) return CP_BOGHDA;
    return 0;
}
