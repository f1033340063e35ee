#include "textcore/utf16_detection.h"

#include <cstdint>
#include <utility>

namespace {

// The C0 controls but those that text holds: tab, LF, VT (a line break
// that word processors put in copied text), FF and CR.
constexpr bool IsControl(unsigned b) { return b < 0x20 && (b < '\t' || b > '\r'); }

// What a byte may mean in a unit: as its high byte, as its low byte, and in
// the file read as bytes. A bit of the low byte stands three places above the
// bit of the high byte that it goes with, so that a unit is looked at closely
// only when one of its readings needs it: most units of a text, ASCII as well
// as a script, need not.
enum ByteClass : unsigned char {
    HIGH_ZERO = 1,                 // of Latin-1 or a zero unit
    HIGH_SURROGATE = 2,            // D8-DF
    HIGH_TOP = 4,                  // FF: U+FFxx holds the noncharacters FFFE and FFFF
    LOW_CONTROL = HIGH_ZERO << 3,  // with a zero high byte a control that text does not hold, or U+0000
    NOT_ASCII_TEXT = 16,           // not printable ASCII, one of the controls of text or zero
    LOW_TOP = HIGH_TOP << 3,       // FE-FF
    CONTROL = 64,                  // a control that text does not hold, as a byte
};

struct ByteClasses {
    unsigned char of[256];
};

constexpr ByteClasses MakeByteClasses()
{
    ByteClasses classes = {};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned c = 0;
        if (b == 0) c |= HIGH_ZERO | LOW_CONTROL;
        if (b >= 0xD8 && b <= 0xDF) c |= HIGH_SURROGATE;
        if (b == 0xFF) c |= HIGH_TOP;
        if (IsControl(b)) c |= LOW_CONTROL;
        if (b != 0 && (IsControl(b) || b > 0x7E)) c |= NOT_ASCII_TEXT;
        if (b >= 0xFE) c |= LOW_TOP;
        if (b != 0 && IsControl(b)) c |= CONTROL;
        classes.of[b] = static_cast<unsigned char>(c);
    }
    return classes;
}

constexpr ByteClasses BYTE_CLASSES = MakeByteClasses();

// Whether the unit of `high` and `low`, by their classes, is anything but a
// character of the BMP that text holds.
inline unsigned Unusual(unsigned high, unsigned low)
{
    return (high & HIGH_SURROGATE) | ((high << 3) & low & (LOW_CONTROL | LOW_TOP));
}

// High bytes of the blocks of alphabets, whose text keeps to a few of them
// (Arabic 06 and its presentation forms FB-FE, Cyrillic 04). Those of CJK
// and Hangul are left out: their text spreads over many high bytes, and the
// lead bytes of the legacy codes and of Shift-JIS, which gather as well,
// fall among them.
bool IsAlphabetHighByte(unsigned b) { return (b >= 0x01 && b <= 0x1F) || (b >= 0xFB && b <= 0xFE); }

// The high bytes of Cyrillic, Armenian, Hebrew and Arabic: as bytes, the
// controls EOT, ENQ and ACK, which neither a byte text nor a terminal's
// output holds at every other place. The other blocks below 0x20 are tab,
// the line ends and the controls that pasted and generated ASCII does hold;
// those above are letters of the code pages.
bool IsTellingHighByte(unsigned b) { return b >= 0x04 && b <= 0x06; }

// Units of a text without a zero byte below which only the telling high
// bytes count: fewer do not show a pattern, and two or three bytes of any
// code page read as one or two letters of some alphabet.
constexpr uint64_t UNITS_TO_SHOW = 8;

// 94 units in 100: few enough off the pattern that a quote mark, a symbol or
// a word of another script may stand in a text, too few for the bytes of
// another encoding to look like it. A short line may hold one such unit.
bool IsMostOf(uint64_t part, uint64_t whole) { return part * 100 >= whole * 94 || (whole >= 8 && part + 1 >= whole); }

}  // namespace

void Utf16Detector::Add(const unsigned char* bytes, size_t count)
{
    added += count;
    if (dead || count == 0) return;
    // Once ill-formed, the bytes are no UTF-8 text whatever follows.
    if (utf8.IllFormed() == 0) utf8.Add(bytes, count);
    if (holding) {
        const unsigned char unit[2] = {held, bytes[0]};
        holding = false;
        AddUnits(unit, 1);
        ++bytes;
        --count;
    }
    AddUnits(bytes, count / 2);
    if (count % 2 != 0) {
        held = bytes[count - 1];
        holding = true;
    }
}

void Utf16Detector::AddUnits(const unsigned char* p, size_t count)
{
    units += count;
    unsigned char seen = classesSeen;
    // Returns false when no more units can change the judgment.
    const auto add = [&](const unsigned char* unit, uint64_t (&counts)[2][256]) {
        const unsigned even = unit[0], odd = unit[1];
        ++counts[0][even];
        ++counts[1][odd];
        const unsigned evenClass = BYTE_CLASSES.of[even], oddClass = BYTE_CLASSES.of[odd];
        seen |= static_cast<unsigned char>(evenClass | oddClass);
        if ((Unusual(oddClass, evenClass) | Unusual(evenClass, oddClass)) == 0 && !unsettled) return true;
        AddUnusualUnit(unit[0], unit[1]);
        return !dead;
    };
    size_t i = 0;
    for (; i + 2 <= count; i += 2, p += 4)
        if (!add(p, byteCounts[0]) || !add(p + 2, byteCounts[1])) break;
    if (i + 1 == count) add(p, byteCounts[0]);
    classesSeen = seen;
}

void Utf16Detector::AddUnusualUnit(unsigned char even, unsigned char odd)
{
    // A unit in one byte order: a low surrogate only right after a high one,
    // which nothing else may follow; no control but those of text; no
    // noncharacter.
    auto read = [](Reading& reading, unsigned high, unsigned low, bool zeroUnit) {
        if (reading.broken) return;
        const bool isHigh = (high & 0xFC) == 0xD8, isLow = (high & 0xFC) == 0xDC;
        if (isLow && reading.pendingHigh) ++reading.pairs;
        if (isLow != reading.pendingHigh || (high == 0 && !zeroUnit && IsControl(low)) ||
            (high == 0xFF && low >= 0xFE))
            reading.broken = true;
        reading.pendingHigh = isHigh;
    };
    const bool zeroUnit = (even | odd) == 0;
    // Zero units may only pad the end; the next unit that is not one shows
    // that they stood inside the text, in either byte order.
    if (zeroUnit) {
        ++trailingZeroUnits;
    } else if (trailingZeroUnits != 0) {
        dead = true;
        return;
    }
    read(readings[0], odd, even, zeroUnit);
    read(readings[1], even, odd, zeroUnit);
    unsettled = zeroUnit || readings[0].pendingHigh || readings[1].pendingHigh;
    dead = readings[0].broken && readings[1].broken;
}

int Utf16Detector::Judge(uint64_t fileLength) const
{
    const uint64_t textUnits = units - trailingZeroUnits;
    if (dead || textUnits == 0) return 0;
    const bool cut = added < fileLength;
    // Bytes that are UTF-8 with a whole multi-byte sequence and no controls
    // are no UTF-16; with controls they may be: the high bytes 04 and 06 of
    // Cyrillic and Arabic UTF-16 are controls, and its other bytes may well
    // be valid UTF-8. (A zero byte counts as ASCII here, a last sequence cut
    // off as whole.)
    const bool utf8Text = utf8.IllFormed() == 0;
    if (utf8Text && utf8.WellFormed() != 0 && (classesSeen & CONTROL) == 0) return 0;
    auto count = [&](int side, unsigned b) { return byteCounts[0][side][b] + byteCounts[1][side][b]; };

    // Which high bytes tell of UTF-16. Where every byte could be ASCII text
    // only the zeros: that is ASCII text unless nearly every other byte is
    // zero. Where no byte of the text is zero and the bytes are UTF-8 but for
    // controls, or too few to show a pattern, only those of the blocks that
    // no byte text holds: ASCII with a few controls is that text, and "é" LF
    // in a code page is no letter of Gujarati.
    const bool asciiText = (classesSeen & NOT_ASCII_TEXT) == 0;
    const bool zeroFree = count(0, 0) + count(1, 0) == 2 * trailingZeroUnits;
    const bool tellingOnly = zeroFree && (utf8Text || textUnits < UNITS_TO_SHOW);
    // In a text without zeros, tab and the line ends at every other place
    // are a code page's columns or lines of one letter.
    const auto Counts = [&](unsigned b) {
        if (tellingOnly) return IsTellingHighByte(b);
        return IsAlphabetHighByte(b) && !(zeroFree && b >= '\t' && b <= '\r');
    };

    // How many units of a side have a byte of 0 or of one of its three
    // commonest alphabet blocks: the high side of a text nearly all, the low
    // side, the letters, far fewer.
    uint64_t gathered[2];
    for (int side = 0; side < 2; ++side) {
        uint64_t top[3] = {0, 0, 0};
        for (unsigned b = 0; b < 256 && !asciiText; ++b) {
            if (!Counts(b)) continue;
            uint64_t n = count(side, b);
            for (uint64_t& t : top)
                if (n > t) std::swap(n, t);
        }
        gathered[side] = count(side, 0) - trailingZeroUnits + top[0] + top[1] + top[2];
    }
    // Little-endian: the high byte at the odd offset. A character beyond the
    // BMP, a surrogate pair, counts with the text whatever its script, but
    // where only the telling blocks count: "Øx" "Üy" in a code page is one.
    for (int order = 0; order < 2; ++order) {
        const Reading& reading = readings[order];
        const int high = order == 0 ? 1 : 0;
        if (reading.broken || (reading.pendingHigh && !cut)) continue;
        const uint64_t pairUnits = tellingOnly ? 0 : 2 * reading.pairs;
        if (IsMostOf(gathered[high] + pairUnits, textUnits) && !IsMostOf(gathered[1 - high], textUnits))
            return order == 0 ? 1200 : 1201;
    }
    return 0;
}
