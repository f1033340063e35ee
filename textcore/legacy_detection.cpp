#include "textcore/legacy_detection.h"

#include <cstdint>

#include "textcore/legacy_codes.h"

namespace {

enum CodeClass : uint8_t { OTHER, STRAY, BOGHDA, WEIFANG_DOS, WEIFANG_WIN };

// The class of every code, by the tests in this order; bit 8 cleared folds
// the B1 row onto B0. A table, since a legacy text alternates between one-
// and two-byte codes too often for branches on them to be predicted.
class CodeClasses {
public:
    CodeClasses()
    {
        for (uint32_t code = 0; code <= 0xFFFF; ++code) {
            const unsigned folded = code & 0xFEFF;
            CodeClass c = OTHER;
            if (code <= 0xA1A0) {
                if (code >= 0x80 && code <= 0xA1) c = STRAY;
            } else if (code >= 0xF9A1 && code <= 0xFBA0) {
                c = BOGHDA;
            } else if (folded >= 0xB0A1 && folded <= 0xB0FE) {
                c = WEIFANG_DOS;
            } else if (folded >= 0xB021 && folded <= 0xB07E) {
                c = WEIFANG_WIN;
            }
            classes[code] = c;
        }
    }
    CodeClass operator[](uint16_t code) const { return static_cast<CodeClass>(classes[code]); }

private:
    uint8_t classes[0x10000];
};

}  // namespace

size_t LegacyCodeCounter::Add(const unsigned char* bytes, size_t length, bool last)
{
    static const CodeClasses classes;
    uint64_t counts[5] = {0, 0, 0, 0, 0};
    const size_t taken = ForEachLegacyCode(bytes, length, last, ended, [&](uint16_t code) { ++counts[classes[code]]; });
    stray += counts[STRAY];
    boghda += counts[BOGHDA];
    weifangDos += counts[WEIFANG_DOS];
    weifangWin += counts[WEIFANG_WIN];
    return taken;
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
