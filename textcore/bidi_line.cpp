#include "textcore/bidi_line.h"

#include <algorithm>
#include <cwchar>

#include "textcore/mirror_char.h"

namespace {

constexpr uint8_t OVERRIDE_BIT = 0x80;
constexpr uint8_t LEVEL_MASK = 0x7F;
// Marks a removed code in ReinsertRemovedCodes until it takes its neighbour's level.
constexpr uint8_t LEVEL_UNSET = 0xFF;
// No strong class seen yet (W2 does not count sor).
constexpr uint8_t NO_STRONG = BIDI_ON;

constexpr uint32_t Bit(uint8_t c) { return 1u << c; }
constexpr uint32_t REMOVED_BY_X9 =
    Bit(BIDI_LRE) | Bit(BIDI_LRO) | Bit(BIDI_RLE) | Bit(BIDI_RLO) | Bit(BIDI_PDF) | Bit(BIDI_BN);

bool IsRemovedByX9(uint8_t c)
{
    return c == BIDI_LRE || c == BIDI_LRO || c == BIDI_RLE || c == BIDI_RLO || c == BIDI_PDF || c == BIDI_BN;
}

bool IsNeutral(uint8_t c) { return c == BIDI_B || c == BIDI_S || c == BIDI_WS || c == BIDI_ON; }

// The direction a resolved class gives its neutral neighbours: numbers count as R.
uint8_t DirectionForNeutrals(uint8_t c) { return (c == BIDI_EN || c == BIDI_AN) ? uint8_t(BIDI_R) : c; }

uint8_t DirectionOfLevel(int level) { return (level & 1) ? BIDI_R : BIDI_L; }

constexpr uint32_t NEUTRALS = Bit(BIDI_B) | Bit(BIDI_S) | Bit(BIDI_WS) | Bit(BIDI_ON);

// I1, I2: the level of a resolved class in a run at `level`.
uint8_t ImplicitLevel(uint8_t level, uint8_t c)
{
    if ((level & 1) == 0) {
        if (c == BIDI_R) return static_cast<uint8_t>(level + 1);
        if (c == BIDI_AN || c == BIDI_EN) return static_cast<uint8_t>(level + 2);
        return level;
    }
    return (c == BIDI_L || c == BIDI_EN || c == BIDI_AN) ? static_cast<uint8_t>(level + 1) : level;
}

}  // namespace

UBidiLine::UBidiLine() { ExpandClassTable(); }

UBidiLine::~UBidiLine()
{
    // visualMap went to the caller of GetVisualOrder.
    FreeLineArrays();
}

void UBidiLine::FreeLineArrays()
{
    if (!initialTypes) return;
    delete[] initialTypes;
    delete[] resultTypes;
    delete[] resultLevels;
    delete[] embeddingLevels;
    initialTypes = resultTypes = resultLevels = embeddingLevels = nullptr;
    lineCapacity = 0;
}

void UBidiLine::ExpandClassTable()
{
    uint16_t p = 0;
    for (const BidiClassRun& run : BIDI_CLASS_RUNS) {
        std::fill_n(classTable + p, run.count, run.bidiClass);
        p = static_cast<uint16_t>(p + run.count);
    }
}

int* UBidiLine::GetVisualOrder(const wchar_t* line, int rightToLeft)
{
    if (!line) return nullptr;
    textLength = static_cast<int>(wcslen(line));
    if (textLength == 0) return nullptr;
    paragraphLevel = rightToLeft ? 1 : 0;

    const int n = textLength;
    if (n > lineCapacity) {
        FreeLineArrays();
        initialTypes = new uint8_t[n];
        embeddingLevels = new uint8_t[n];
        resultTypes = new uint8_t[n];
        resultLevels = new uint8_t[n];
        lineCapacity = n;
    }
    visualMap = new int[n];
    // The arrays in locals: stores through byte pointers could otherwise
    // alias the members and force them to be reloaded at every character.
    uint8_t* const initial = initialTypes;
    uint8_t* const types = resultTypes;
    uint8_t* const levels = resultLevels;
    int* const map = visualMap;
    const uint8_t level = paragraphLevel;
    uint32_t present = 0;
    for (int i = 0; i < n; ++i) {
        const uint8_t c = classTable[static_cast<uint16_t>(line[i])];
        initial[i] = types[i] = c;
        present |= Bit(c);
        levels[i] = level;
        map[i] = i;
    }
    classesPresent = present;
    ResolveLevels();
    ComputeVisualMap();
    return visualMap;
}

wchar_t* UBidiLine::GetVisualString(const wchar_t* line, int rightToLeft)
{
    if (!line) return nullptr;
    int* map = GetVisualOrder(line, rightToLeft);
    if (!map) {
        wchar_t* empty = new wchar_t[1];
        empty[0] = 0;
        return empty;
    }
    wchar_t* visual = new wchar_t[textLength + 1];
    for (int k = 0; k < textLength; ++k) {
        const int logical = map[k];
        // L4: only characters resolved right to left show mirrored.
        const bool mirrored = rightToLeft && (resultLevels[logical] & 1);
        visual[k] = mirrored ? GetMirrorChar(line[logical]) : line[logical];
    }
    visual[textLength] = 0;
    delete[] map;
    return visual;
}

void UBidiLine::DetectParagraphLevel()
{
    // P2, P3 over the current line.
    paragraphLevel = 0;
    for (int i = 0; resultTypes && i < textLength; ++i) {
        const uint8_t c = resultTypes[i];
        if (c == BIDI_L) return;
        if (c == BIDI_R || c == BIDI_AL) {
            paragraphLevel = 1;
            return;
        }
    }
}

bool UBidiLine::IsWhitespaceClass(uint8_t c)
{
    return c == BIDI_LRE || c == BIDI_LRO || c == BIDI_RLE || c == BIDI_RLO || c == BIDI_PDF || c == BIDI_BN ||
           c == BIDI_WS;
}

void UBidiLine::ResolveExplicitLevels()
{
    // X1-X8. Pushes past MAX_BIDI_LEVEL are only counted, so the stack never
    // overflows; pushes that fail at level 60 are counted apart, because an
    // RLE can still reach 61 from there and its PDF must close it first.
    uint8_t value = paragraphLevel;  // level plus override bit
    int level = paragraphLevel;
    int depth = 0;
    int overflow = 0;
    int overflowAt60 = 0;
    for (int i = 0; i < textLength; ++i) {
        embeddingLevels[i] = value;
        const uint8_t c = resultTypes[i];
        if (c == BIDI_RLE || c == BIDI_RLO || c == BIDI_LRE || c == BIDI_LRO) {
            if (overflow > 0) {
                ++overflow;
                continue;
            }
            const bool rtl = c == BIDI_RLE || c == BIDI_RLO;
            const int next = rtl ? ((level + 1) | 1) : ((level + 2) & ~1);
            if (next <= MAX_BIDI_LEVEL) {
                levelStack[depth++] = value;
                level = next;
                value = static_cast<uint8_t>(next | ((c == BIDI_LRO || c == BIDI_RLO) ? OVERRIDE_BIT : 0));
                embeddingLevels[i] = value;
            } else if (level == 60) {
                ++overflowAt60;
            } else {
                ++overflow;
            }
        } else if (c == BIDI_PDF) {
            if (overflow > 0) {
                --overflow;
            } else if (level != MAX_BIDI_LEVEL && overflowAt60 > 0) {
                --overflowAt60;
            } else if (depth > 0) {
                value = levelStack[--depth];
                level = value & LEVEL_MASK;
            }
        } else if (c == BIDI_B) {
            value = paragraphLevel;
            level = paragraphLevel;
            depth = overflow = overflowAt60 = 0;
            embeddingLevels[i] = paragraphLevel;
        }
    }
}

void UBidiLine::ResolveLevels()
{
    if (!(classesPresent & REMOVED_BY_X9)) {
        // No embedding codes: one level run at the paragraph level, nothing removed.
        std::fill_n(embeddingLevels, textLength, paragraphLevel);
        ResolveParagraphRun();
        return;
    }

    ResolveExplicitLevels();

    // X6: overrides force the direction of their level.
    for (int i = 0; i < textLength; ++i) {
        const uint8_t level = embeddingLevels[i] & LEVEL_MASK;
        if (embeddingLevels[i] & OVERRIDE_BIT) resultTypes[i] = DirectionOfLevel(level);
        resultLevels[i] = level;
    }

    // X9: the embedding codes and BN leave the line until ReinsertRemovedCodes.
    int kept = 0;
    for (int i = 0; i < textLength; ++i) {
        if (IsRemovedByX9(initialTypes[i])) continue;
        embeddingLevels[kept] = embeddingLevels[i];
        resultTypes[kept] = resultTypes[i];
        resultLevels[kept] = resultLevels[i];
        ++kept;
    }

    // X10: each level run is resolved on its own, bounded by sor and eor.
    int before = paragraphLevel;
    for (int start = 0; start < kept;) {
        const uint8_t level = resultLevels[start];
        int limit = start + 1;
        while (limit < kept && resultLevels[limit] == level) ++limit;
        const int after = limit < kept ? resultLevels[limit] : paragraphLevel;
        const uint8_t sor = DirectionOfLevel(std::max<int>(before, level));
        const uint8_t eor = DirectionOfLevel(std::max<int>(after, level));
        ResolveWeakTypes(start, limit, sor, eor);
        ResolveNeutralTypes(start, limit, level, sor, eor);
        ResolveImplicitLevels(start, limit, level);
        before = level;
        start = limit;
    }

    ReinsertRemovedCodes(kept);
}

void UBidiLine::ResolveParagraphRun()
{
    const uint8_t level = paragraphLevel;
    const uint8_t direction = DirectionOfLevel(level);
    const uint32_t present = classesPresent;
    const int n = textLength;
    uint8_t* const t = resultTypes;
    uint8_t* const levels = resultLevels;

    // A line of one direction and neutrals alone, in a paragraph of that
    // direction, resolves to that direction at the paragraph level: every
    // neutral lies between two of it or the line's ends.
    if (!(present & ~(Bit(direction) | NEUTRALS | (level ? Bit(BIDI_AL) : 0)))) {
        std::fill_n(t, n, direction);
        return;
    }

    ResolveWeakTypesUpToW5(0, n, direction, direction);

    // W6 and W7, then N1 and N2, then I1 and I2, in one pass: a sequence of
    // neutrals waits until the class after it is known, which is also the
    // class that W7 settles next.
    uint8_t lastStrong = direction;  // W7
    uint8_t leading = direction;     // what the class before a neutral sequence gives it
    int neutralStart = -1;
    const auto settleNeutrals = [&](int end, uint8_t trailing) {
        const uint8_t resolved = leading == trailing ? leading : direction;
        const uint8_t resolvedLevel = ImplicitLevel(level, resolved);
        for (int k = neutralStart; k < end; ++k) {
            t[k] = resolved;
            levels[k] = resolvedLevel;
        }
        neutralStart = -1;
    };
    for (int i = 0; i < n; ++i) {
        uint8_t c = t[i];
        if (c == BIDI_ES || c == BIDI_ET || c == BIDI_CS)                      // W6
            c = BIDI_ON;
        else if (c == BIDI_L || c == BIDI_R)                                   // W7
            lastStrong = c;
        else if (c == BIDI_EN && lastStrong == BIDI_L)
            c = BIDI_L;
        if (IsNeutral(c)) {
            if (neutralStart < 0) neutralStart = i;
            continue;
        }
        if (neutralStart >= 0) settleNeutrals(i, DirectionForNeutrals(c));
        t[i] = c;
        levels[i] = ImplicitLevel(level, c);
        leading = DirectionForNeutrals(c);
    }
    if (neutralStart >= 0) settleNeutrals(n, direction);
}

void UBidiLine::ResolveWeakTypes(int start, int limit, uint8_t sor, uint8_t eor)
{
    ResolveWeakTypesUpToW5(start, limit, sor, eor);

    // W6: remaining separators and terminators are neutral. W7: European
    // digits in left-to-right context are L, again with the last strong class
    // carried forward; W6 makes nothing strong, so the two share a pass.
    uint8_t* t = resultTypes;
    if (classesPresent & (Bit(BIDI_ES) | Bit(BIDI_ET) | Bit(BIDI_CS) | Bit(BIDI_EN))) {
        uint8_t lastStrong = sor;
        for (int i = start; i < limit; ++i) {
            const uint8_t c = t[i];
            if (c == BIDI_ES || c == BIDI_ET || c == BIDI_CS)                  // W6
                t[i] = BIDI_ON;
            else if (c == BIDI_L || c == BIDI_R)                               // W7
                lastStrong = c;
            else if (c == BIDI_EN && lastStrong == BIDI_L)
                t[i] = BIDI_L;
        }
    }
}

void UBidiLine::ResolveWeakTypesUpToW5(int start, int limit, uint8_t sor, uint8_t eor)
{
    uint8_t* t = resultTypes;
    const uint32_t present = classesPresent;
    auto has = [present](uint32_t bits) { return (present & bits) != 0; };

    // W1: a mark takes the class of what it is set on. W2: European digits
    // after Arabic letters are Arabic numbers. W3: Arabic letters are R.
    // W2 carries the last strong class forward instead of looking back from
    // each digit, which keeps long lines linear; W1 and W3 each look only at
    // what the same pass has just settled, so the three share one pass.
    if (has(Bit(BIDI_NSM) | Bit(BIDI_AL))) {
        uint8_t previous = sor;
        uint8_t lastStrong = NO_STRONG;
        for (int i = start; i < limit; ++i) {
            uint8_t c = t[i];
            if (c == BIDI_NSM) c = previous;                                   // W1
            previous = c;
            if (c == BIDI_L || c == BIDI_R || c == BIDI_AL)                    // W2
                lastStrong = c;
            else if (c == BIDI_EN && lastStrong == BIDI_AL)
                c = BIDI_AN;
            if (c == BIDI_AL) c = BIDI_R;                                      // W3
            t[i] = c;
        }
    }

    const bool hasNumbers = has(Bit(BIDI_EN) | Bit(BIDI_AN));

    // W4: a single separator between two numbers of one kind joins them.
    if (hasNumbers && has(Bit(BIDI_ES) | Bit(BIDI_CS))) {
        for (int i = start + 1; i < limit - 1; ++i) {
            if ((t[i] == BIDI_ES || t[i] == BIDI_CS) && t[i - 1] == BIDI_EN && t[i + 1] == BIDI_EN)
                t[i] = BIDI_EN;
            else if (t[i] == BIDI_CS && t[i - 1] == BIDI_AN && t[i + 1] == BIDI_AN)
                t[i] = BIDI_AN;
        }
    }

    // W5: terminators next to European digits become digits.
    if (has(Bit(BIDI_EN)) && has(Bit(BIDI_ET))) {
        for (int i = start; i < limit; ++i) {
            if (t[i] != BIDI_ET) continue;
            int end = i;
            while (end < limit && t[end] == BIDI_ET) ++end;
            const uint8_t left = i == start ? sor : t[i - 1];
            const uint8_t right = end == limit ? eor : t[end];
            if (left == BIDI_EN || right == BIDI_EN) std::fill(t + i, t + end, uint8_t(BIDI_EN));
            i = end;
        }
    }
}

void UBidiLine::ResolveNeutralTypes(int start, int limit, uint8_t level, uint8_t sor, uint8_t eor)
{
    // N1: neutrals between two of the same direction take it; N2: else the
    // embedding direction.
    uint8_t* t = resultTypes;
    for (int i = start; i < limit; ++i) {
        if (!IsNeutral(t[i])) continue;
        int end = i;
        while (end < limit && IsNeutral(t[end])) ++end;
        const uint8_t leading = i == start ? sor : DirectionForNeutrals(t[i - 1]);
        const uint8_t trailing = end == limit ? eor : DirectionForNeutrals(t[end]);
        const uint8_t resolved = leading == trailing ? leading : DirectionOfLevel(level);
        std::fill(t + i, t + end, resolved);
        i = end;
    }
}

void UBidiLine::ResolveImplicitLevels(int start, int limit, uint8_t level)
{
    // I1, I2
    for (int i = start; i < limit; ++i) resultLevels[i] = ImplicitLevel(level, resultTypes[i]);
}

void UBidiLine::ReinsertRemovedCodes(int kept)
{
    // Back to front, so every kept value moves to a position at or after its own.
    int source = kept;
    for (int i = textLength - 1; i >= 0; --i) {
        if (IsRemovedByX9(initialTypes[i])) {
            embeddingLevels[i] = 0;
            resultTypes[i] = initialTypes[i];
            resultLevels[i] = LEVEL_UNSET;
        } else {
            --source;
            embeddingLevels[i] = embeddingLevels[source];
            resultTypes[i] = resultTypes[source];
            resultLevels[i] = resultLevels[source];
        }
    }
    // A removed code takes the level before it, so it never splits a run.
    if (resultLevels[0] == LEVEL_UNSET) resultLevels[0] = paragraphLevel;
    for (int i = 1; i < textLength; ++i)
        if (resultLevels[i] == LEVEL_UNSET) resultLevels[i] = resultLevels[i - 1];
}

void UBidiLine::ComputeVisualMap()
{
    // L2: from the highest level down to the lowest odd one, reverse every
    // sequence at that level or above.
    const int n = textLength;
    const uint8_t* const levels = resultLevels;
    int* const map = visualMap;
    int highest = 0;
    int lowestOdd = 63;
    for (int i = 0; i < n; ++i) {
        const int level = levels[i];
        highest = std::max(highest, level);
        if ((level & 1) && level < lowestOdd) lowestOdd = level;
    }
    if (highest <= 2) {
        // Levels 0 to 2, as every line without embeddings has: each run above
        // 0 reads backwards, the runs at 2 inside it forwards. One pass.
        int k = 0;
        for (int i = 0; i < n;) {
            if (levels[i] == 0) {
                map[k++] = i++;
                continue;
            }
            int end = i;
            while (end < n && levels[end] != 0) ++end;
            for (int j = end - 1; j >= i;) {
                int first = j;
                if (levels[j] == 2)
                    while (first > i && levels[first - 1] == 2) --first;
                for (int m = first; m <= j; ++m) map[k++] = m;
                j = first - 1;
            }
            i = end;
        }
        return;
    }
    for (int level = highest; level >= lowestOdd; --level) {
        for (int i = 0; i < n; ++i) {
            if (levels[i] < level) continue;
            int end = i;
            while (end < n && levels[end] >= level) ++end;
            std::reverse(map + i, map + end);
            i = end;
        }
    }
}
