#include "textcore/bidi_line.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "textcore/mirror_char.h"

namespace {

constexpr uint8_t OVERRIDE_BIT = 0x80;
constexpr uint8_t LEVEL_MASK = 0x7F;
// Marks a removed code in ReinsertRemovedCodes until it takes its neighbour's level.
constexpr uint8_t LEVEL_UNSET = 0xFF;
// No strong class seen yet (W2 does not count sor).
constexpr uint8_t NO_STRONG = BIDI_ON;
// No class at all: before the first run.
constexpr uint8_t NO_CLASS = 0xFF;

constexpr uint32_t Bit(uint8_t c) { return 1u << c; }
constexpr uint32_t REMOVED_BY_X9 =
    Bit(BIDI_LRE) | Bit(BIDI_LRO) | Bit(BIDI_RLE) | Bit(BIDI_RLO) | Bit(BIDI_PDF) | Bit(BIDI_BN);

bool IsRemovedByX9(uint8_t c)
{
    return c == BIDI_LRE || c == BIDI_LRO || c == BIDI_RLE || c == BIDI_RLO || c == BIDI_PDF || c == BIDI_BN;
}

bool IsNeutral(uint8_t c) { return c == BIDI_B || c == BIDI_S || c == BIDI_WS || c == BIDI_ON; }

constexpr uint32_t NUMBERS = Bit(BIDI_EN) | Bit(BIDI_AN);
constexpr uint32_t NEUTRALS = Bit(BIDI_B) | Bit(BIDI_S) | Bit(BIDI_WS) | Bit(BIDI_ON);
// The strong classes that W2 looks back to, and the classes that W6 makes neutral.
constexpr uint32_t STRONG = Bit(BIDI_L) | Bit(BIDI_R) | Bit(BIDI_AL);
constexpr uint32_t SEPARATORS = Bit(BIDI_ES) | Bit(BIDI_ET) | Bit(BIDI_CS);

// Tests a class against a set, and picks one of two classes, without a
// branch: the classes change from word to word, too often to predict.
bool In(uint32_t set, uint8_t c) { return (set >> c) & 1; }
uint8_t Pick(bool first, uint8_t a, uint8_t b)
{
    const uint8_t mask = static_cast<uint8_t>(-static_cast<int>(first));
    return static_cast<uint8_t>((a & mask) | (b & ~mask));
}

constexpr int BIDI_CLASS_COUNT = BIDI_ON + 1;

// A class-to-class map as a table, read without a branch.
struct ClassMap {
    uint8_t to[BIDI_CLASS_COUNT];
    uint8_t operator[](uint8_t c) const { return to[c]; }
};

constexpr ClassMap Replacing(uint32_t set, uint8_t replacement)
{
    ClassMap map{};
    for (int c = 0; c < BIDI_CLASS_COUNT; ++c) map.to[c] = ((set >> c) & 1) ? replacement : static_cast<uint8_t>(c);
    return map;
}

// W3: Arabic letters are R.
constexpr ClassMap AFTER_W3 = Replacing(Bit(BIDI_AL), BIDI_R);
// W6: the separators and terminators left are neutral.
constexpr ClassMap AFTER_W6 = Replacing(SEPARATORS, BIDI_ON);
// The direction a resolved class gives its neutral neighbours: numbers count as R.
constexpr ClassMap FOR_NEUTRALS = Replacing(NUMBERS, BIDI_R);

uint8_t DirectionForNeutrals(uint8_t c) { return FOR_NEUTRALS[c]; }

// W4 for a separator `c` of one unit between `before` and `after`.
uint8_t JoinedSeparator(uint8_t c, uint8_t before, uint8_t after)
{
    if (before == BIDI_EN && after == BIDI_EN) return BIDI_EN;
    if (c == BIDI_CS && before == BIDI_AN && after == BIDI_AN) return BIDI_AN;
    return c;
}

uint8_t DirectionOfLevel(int level) { return (level & 1) ? BIDI_R : BIDI_L; }

// Room past the end of the type and level arrays for WriteRunsOut's
// eight-byte stores.
constexpr int STORE_SLACK = 8;

// I1, I2: the level of a resolved class in a run at `level`.
uint8_t ImplicitLevel(uint8_t level, uint8_t c)
{
    const int raise = (level & 1) ? In(Bit(BIDI_L) | NUMBERS, c) : In(Bit(BIDI_R), c) + 2 * In(NUMBERS, c);
    return static_cast<uint8_t>(level + raise);
}

// Writes a visual map a run at a time, eight entries at a store: most runs
// are shorter than that, so the loop rarely turns. What lands past a run the
// next one overwrites; only the last eight entries go one by one.
struct MapWriter {
    int* map;
    int length;
    int k = 0;

    void Run(int start, int end, int backwards)
    {
        const int count = end - start;
        const int first = start + backwards * (count - 1);
        const int step = 1 - 2 * backwards;
        if (k + count + 7 <= length) {
#if defined(__SSE2__)
            __m128i four = _mm_set_epi32(first + 3 * step, first + 2 * step, first + step, first);
            const __m128i fourSteps = _mm_set1_epi32(4 * step);
            for (int j = 0; j < count; j += 8) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(map + k + j), four);
                four = _mm_add_epi32(four, fourSteps);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(map + k + j + 4), four);
                four = _mm_add_epi32(four, fourSteps);
            }
#else
            for (int j = 0; j < count; j += 8)
                for (int m = 0; m < 8; ++m) map[k + j + m] = first + step * (j + m);
#endif
        } else {
            for (int j = 0; j < count; ++j) map[k + j] = first + step * j;
        }
        k += count;
    }
};

}  // namespace

UBidiLine::UBidiLine() { ExpandClassTable(); }

UBidiLine::~UBidiLine() { FreeLineArrays(); }

void UBidiLine::FreeLineArrays()
{
    delete[] lineArrays;
    lineArrays = nullptr;
    runEnds = nullptr;
    initialTypes = embeddingLevels = resultTypes = resultLevels = runClasses = runLevels = nullptr;
    lineCapacity = 0;
}

bool UBidiLine::ReserveLineArrays(int n)
{
    if (n <= lineCapacity) return true;
    FreeLineArrays();
    // The run ends first, where the block's alignment suits them, then the
    // byte arrays. Only a line with embedding codes needs the initial classes
    // and the embedding levels, and it needs no runs: they share the room.
    const uint64_t runs = static_cast<uint64_t>(n) + 1;
    const uint64_t bytes = runs * sizeof(int) + 2 * (static_cast<uint64_t>(n) + STORE_SLACK) + 2 * runs;
    const uint64_t ints = (bytes + sizeof(int) - 1) / sizeof(int);
    if (ints > SIZE_MAX / sizeof(int)) return false;
    int* block = new (std::nothrow) int[static_cast<size_t>(ints)];
    if (!block) return false;
    lineArrays = block;
    runEnds = block;
    initialTypes = reinterpret_cast<uint8_t*>(block);
    embeddingLevels = initialTypes + n;
    uint8_t* p = reinterpret_cast<uint8_t*>(block + runs);
    resultTypes = p;
    resultLevels = p += n + STORE_SLACK;
    runClasses = p += n + STORE_SLACK;
    runLevels = p += runs;
    lineCapacity = n;
    return true;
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
    const size_t length = wcslen(line);
    if (length == 0 || length > INT_MAX) {
        textLength = 0;
        return nullptr;
    }
    int* map = new (std::nothrow) int[length];
    if (!map) return nullptr;
    if (!FillVisualOrder(line, static_cast<int>(length), rightToLeft, map)) {
        delete[] map;
        return nullptr;
    }
    return map;
}

bool UBidiLine::FillVisualOrder(const wchar_t* line, int length, int rightToLeft, int* map)
{
    textLength = 0;
    paragraphLevel = rightToLeft ? 1 : 0;
    if (length <= 0 || !line) return length == 0;
    if (!ReserveLineArrays(length)) return false;
    textLength = length;

    const int n = length;
    uint8_t* const types = resultTypes;
    uint8_t* const levels = resultLevels;
    const uint8_t level = paragraphLevel;
    const uint8_t direction = DirectionOfLevel(level);
    const int runs = FindClassRuns(line);
    const uint32_t present = classesPresent;

    if (present & REMOVED_BY_X9) {
        std::memcpy(initialTypes, types, n);
        ResolveLevels();
        ComputeVisualMap(map);
        return true;
    }

    // A line of one direction and neutrals alone, in a paragraph of that
    // direction, resolves to that direction at the paragraph level: every
    // neutral lies between two of it or the line's ends.
    if (!(present & ~(Bit(direction) | NEUTRALS | (level ? Bit(BIDI_AL) : 0)))) {
        std::memset(types, direction, n);
        std::memset(levels, level, n);
        for (int k = 0; k < n; ++k) map[k] = level ? n - 1 - k : k;
        return true;
    }

    // No embedding codes: one level run at the paragraph level, nothing
    // removed, resolved a run of one class at a time.
    WriteRunsOut(ResolveClassRuns(runs), map);
    return true;
}

bool UBidiLine::FillVisualString(const wchar_t* line, int length, int rightToLeft, int* map, wchar_t* out)
{
    if (!FillVisualOrder(line, length, rightToLeft, map)) return false;
    // L4: the characters resolved right to left show mirrored.
    for (int k = 0; k < length; ++k) out[k] = ShownAtLevel(line[map[k]], resultLevels[map[k]]);
    return true;
}

wchar_t* UBidiLine::GetVisualString(const wchar_t* line, int rightToLeft)
{
    if (!line) return nullptr;
    const size_t length = wcslen(line);
    if (length > static_cast<size_t>(INT_MAX)) return nullptr;
    std::unique_ptr<int[]> map(new (std::nothrow) int[length + 1]);
    wchar_t* visual = new (std::nothrow) wchar_t[length + 1];
    if (!map || !visual || !FillVisualString(line, static_cast<int>(length), rightToLeft, map.get(), visual)) {
        delete[] visual;
        return nullptr;
    }
    visual[length] = 0;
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

int UBidiLine::FindClassRuns(const wchar_t* line)
{
    // The arrays in locals: stores through byte pointers could otherwise
    // alias the members and force them to be reloaded at every character.
    uint8_t* const types = resultTypes;
    int* const ends = runEnds;
    uint8_t* const classes = runClasses;
    const int n = textLength;
    int runs = 0;
    uint32_t present = 0;
    uint8_t previous = classTable[static_cast<uint16_t>(line[0])];
    for (int i = 0; i < n; ++i) {
        const uint8_t c = classTable[static_cast<uint16_t>(line[i])];
        types[i] = c;
        present |= Bit(c);
        // Written at every unit and kept where the class changes: a branch
        // would be mispredicted at nearly every word.
        ends[runs] = i;
        classes[runs] = previous;
        runs += c != previous;
        previous = c;
    }
    ends[runs] = n;
    classes[runs] = previous;
    classesPresent = present;
    return runs + 1;
}

// The rules of the paragraph's one level run, applied to runs of one class
// as they are to each of the run's units. Where a rule gives two runs next to
// each other one class they merge, so that a run that W4 judges by its
// length of one is one unit long. Returns the number of runs left.
int UBidiLine::ResolveClassRuns(int runs)
{
    const uint8_t level = paragraphLevel;
    const uint8_t direction = DirectionOfLevel(level);
    const uint32_t present = classesPresent;
    auto has = [present](uint32_t bits) { return (present & bits) != 0; };
    int* const ends = runEnds;
    uint8_t* const classes = runClasses;
    // Each pass reads run k and then writes at `kept` <= k; a run of the
    // class just kept extends it. Without a branch: which of the two happens
    // changes from word to word.
    int kept = 0;
    uint8_t keptClass = NO_CLASS;
    const auto keep = [&](uint8_t c, int end) {
        const int at = kept - (c == keptClass);
        classes[at] = c;
        ends[at] = end;
        kept = at + 1;
        keptClass = c;
    };

    // W1: a mark takes the class of what it is set on. W2: European digits
    // after Arabic letters are Arabic numbers. W3: Arabic letters are R.
    if (has(Bit(BIDI_NSM) | Bit(BIDI_AL))) {
        uint8_t previous = direction;
        uint8_t lastStrong = NO_STRONG;
        kept = 0;
        keptClass = NO_CLASS;
        for (int k = 0; k < runs; ++k) {
            uint8_t c = classes[k];
            c = Pick(c == BIDI_NSM, previous, c);                              // W1
            previous = c;
            lastStrong = Pick(In(STRONG, c), c, lastStrong);                   // W2
            c = Pick((c == BIDI_EN) & (lastStrong == BIDI_AL), BIDI_AN, c);
            c = AFTER_W3[c];                                                   // W3
            keep(c, ends[k]);
        }
        runs = kept;
    }

    // W4: a single separator between two numbers of one kind joins them.
    // Without terminators for W5 to look at, the pass of W6 does it.
    const bool joins = has(NUMBERS) && has(Bit(BIDI_ES) | Bit(BIDI_CS));
    const bool terminators = has(Bit(BIDI_EN)) && has(Bit(BIDI_ET));
    if (joins && terminators) {
        kept = 0;
        keptClass = NO_CLASS;
        for (int k = 0; k < runs; ++k) {
            uint8_t c = classes[k];
            if (In(Bit(BIDI_ES) | Bit(BIDI_CS), c) && k > 0 && k + 1 < runs && ends[k] - ends[kept - 1] == 1)
                c = JoinedSeparator(c, classes[kept - 1], classes[k + 1]);
            keep(c, ends[k]);
        }
        runs = kept;
    }

    // W5: terminators next to European digits become digits.
    if (terminators) {
        kept = 0;
        keptClass = NO_CLASS;
        for (int k = 0; k < runs; ++k) {
            uint8_t c = classes[k];
            if (c == BIDI_ET && ((kept > 0 && classes[kept - 1] == BIDI_EN) || (k + 1 < runs && classes[k + 1] == BIDI_EN)))
                c = BIDI_EN;
            keep(c, ends[k]);
        }
        runs = kept;
    }

    // W6 and W7, and what each neutral sequence has before it, front to
    // back; the leading direction is held in the run's level until the
    // second pass.
    const bool joinHere = joins && !terminators;
    uint8_t* const levels = runLevels;
    uint8_t lastStrong = direction;  // W7
    uint8_t leading = direction;
    uint8_t before = NO_CLASS;  // the class W4 left the run before
    for (int k = 0; k < runs; ++k) {
        uint8_t c = classes[k];
        if (joinHere && In(Bit(BIDI_ES) | Bit(BIDI_CS), c) && k > 0 && k + 1 < runs && ends[k] - ends[k - 1] == 1)
            c = JoinedSeparator(c, before, classes[k + 1]);                    // W4
        before = c;
        c = AFTER_W6[c];                                                       // W6
        lastStrong = Pick(In(Bit(BIDI_L) | Bit(BIDI_R), c), c, lastStrong);    // W7
        c = Pick((c == BIDI_EN) & (lastStrong == BIDI_L), BIDI_L, c);
        classes[k] = c;
        levels[k] = leading;
        leading = Pick(In(NEUTRALS, c), leading, DirectionForNeutrals(c));
    }
    // N1 and N2 with what each neutral sequence has after it, and I1 and I2,
    // back to front.
    uint8_t trailing = direction;
    for (int k = runs - 1; k >= 0; --k) {
        uint8_t c = classes[k];
        const bool neutral = In(NEUTRALS, c);
        const uint8_t resolved = Pick(levels[k] == trailing, trailing, direction);  // N1, N2
        trailing = Pick(neutral, trailing, DirectionForNeutrals(c));
        c = Pick(neutral, resolved, c);
        classes[k] = c;
        levels[k] = ImplicitLevel(level, c);                                    // I1, I2
    }
    return runs;
}

void UBidiLine::WriteRunsOut(int runs, int* map)
{
    int* const ends = runEnds;
    const uint8_t* const classes = runClasses;
    uint8_t* const runLevel = runLevels;
    uint8_t* const types = resultTypes;
    uint8_t* const levels = resultLevels;
    const auto startOf = [ends](int r) { return r > 0 ? ends[r - 1] : 0; };

    // Classes and levels by the unit, eight at a time: what a store writes
    // past a run's end the next run overwrites, and the arrays have room
    // past the last.
    constexpr uint64_t EVERY_BYTE = 0x0101010101010101ull;
    for (int r = 0, start = 0; r < runs; start = ends[r++]) {
        const uint64_t typeBytes = classes[r] * EVERY_BYTE;
        const uint64_t levelBytes = runLevel[r] * EVERY_BYTE;
        for (int i = start; i < ends[r]; i += 8) {
            std::memcpy(types + i, &typeBytes, 8);
            std::memcpy(levels + i, &levelBytes, 8);
        }
    }

    // Runs at level 2 next to each other merge: they read forwards as one.
    int kept = 0;
    bool keptTwo = false;
    for (int r = 0; r < runs; ++r) {
        const bool two = runLevel[r] == 2;
        const int at = kept - (two & keptTwo);
        runLevel[at] = runLevel[r];
        ends[at] = ends[r];
        kept = at + 1;
        keptTwo = two;
    }
    runs = kept;

    // L2 over levels 0 to 2: each stretch of level runs above 0 reads in
    // reverse order, the runs at 1 backwards and those at 2 forwards.
    MapWriter out{map, textLength};
    for (int r = 0; r < runs;) {
        int last = r;
        if (runLevel[r] != 0)
            while (last + 1 < runs && runLevel[last + 1] != 0) ++last;
        for (int q = last; q >= r; --q) out.Run(startOf(q), ends[q], runLevel[q] & 1);
        r = last + 1;
    }
}

void UBidiLine::ResolveWeakTypes(int start, int limit, uint8_t sor, uint8_t eor)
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

    // W6: remaining separators and terminators are neutral. W7: European
    // digits in left-to-right context are L, again with the last strong class
    // carried forward; W6 makes nothing strong, so the two share a pass.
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

void UBidiLine::ComputeVisualMap(int* map)
{
    // L2: from the highest level down to the lowest odd one, reverse every
    // sequence at that level or above.
    const int n = textLength;
    const uint8_t* const levels = resultLevels;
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
    for (int i = 0; i < n; ++i) map[i] = i;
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
