#include "textcore/legacy_detection.h"

#include <cstdint>

#include "textcore/legacy_blocks.h"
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

// The bits that are set, counted in parallel: the processors built for need
// not have an instruction for it.
int CountBits(uint64_t bits)
{
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((bits * 0x0101010101010101u) >> 56);
}

}  // namespace

size_t LegacyCodeCounter::Add(const unsigned char* bytes, size_t length, bool last)
{
    const unsigned char* const end = bytes + length;
    const unsigned char* p = bytes;
    // A block at a time while the byte after the block is there as well: the
    // classes by the bytes of the codes, every code of the block at once.
    bool trailFirst = false;
    while (!ended && static_cast<size_t>(end - p) > LEGACY_BLOCK_BYTES) {
        const LegacyBlock block(p);
        const bool trailed = trailFirst;
        const uint64_t leads = block.Within(LEGACY_LEAD_MIN, 0xFF);
        uint64_t pairs = PairLeadsOf(leads, trailFirst);
        uint64_t starts = CodeStartsOf(pairs, trailed);
        // Nothing from a zero code on counts.
        const uint64_t zeros = starts & block.Equal(0);
        if (zeros) {
            const uint64_t before = (zeros & (0 - zeros)) - 1;
            starts &= before;
            pairs &= before;
            ended = true;
        }
        // Stray bytes: single bytes 80-A0.
        stray += static_cast<uint64_t>(CountBits(starts & block.Within(0x80, 0xA0)));
        // The trail bytes, by the bits of their leads; a family's rows looked
        // at only where the block has codes in them.
        const unsigned next = p[LEGACY_BLOCK_BYTES];
        const uint64_t highTrail = OfNextBytes(leads, next >= LEGACY_LEAD_MIN);
        // Boghda: F9A1-FBA0.
        if (const uint64_t boghdaRows = pairs & block.Within(0xF9, 0xFB)) {
            const uint64_t outside = (block.Equal(0xF9) & ~highTrail) | (block.Equal(0xFB) & highTrail);
            boghda += static_cast<uint64_t>(CountBits(boghdaRows & ~outside));
        }
        // Weifang: the rows B0 and B1, DOS with the trails A1-FE, Windows 21-7E.
        if (const uint64_t weifangRows = pairs & block.Within(0xB0, 0xB1)) {
            const uint64_t lastTrail = OfNextBytes(block.Equal(0xFF), next == 0xFF);
            const uint64_t lowTrail = OfNextBytes(block.Within(0x21, 0x7E), next >= 0x21 && next <= 0x7E);
            weifangDos += static_cast<uint64_t>(CountBits(weifangRows & highTrail & ~lastTrail));
            weifangWin += static_cast<uint64_t>(CountBits(weifangRows & lowTrail));
        }
        if (ended) return static_cast<size_t>(p + LowestBit(zeros) + 1 - bytes);
        p += LEGACY_BLOCK_BYTES;
    }
    if (trailFirst) ++p;  // counted with its lead in the last block

    // The rest a code at a time.
    static const CodeClasses classes;
    uint64_t counts[5] = {0, 0, 0, 0, 0};
    const size_t taken = ForEachLegacyCode(p, static_cast<size_t>(end - p), last, ended,
                                           [&](uint16_t code) { ++counts[classes[code]]; });
    stray += counts[STRAY];
    boghda += counts[BOGHDA];
    weifangDos += counts[WEIFANG_DOS];
    weifangWin += counts[WEIFANG_WIN];
    return static_cast<size_t>(p - bytes) + taken;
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
