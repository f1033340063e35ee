#pragma once
#include <cstdint>

#include "textcore/bidi_class.h"

// The highest explicit embedding level; resolved levels reach 62 at most.
constexpr int MAX_BIDI_LEVEL = 61;

// Orders one line for display by the bidirectional algorithm without isolates
// or bracket pairs: explicit embeddings and overrides, weak, neutral and
// implicit rules, and reordering by L2. The caller gives the paragraph
// direction. Build one per owner and reuse it: the constructor expands the
// 64 KB class table. One line at a time: the per-line arrays live here.
class UBidiLine {
public:
    UBidiLine();
    virtual ~UBidiLine();
    UBidiLine(const UBidiLine&) = delete;
    UBidiLine& operator=(const UBidiLine&) = delete;

    // Visual-to-logical map of the line (entry k is the logical index shown at
    // visual position k from the left), new[] and owned by the caller; NULL
    // for a NULL or empty line, and when there is no memory for it.
    int* GetVisualOrder(const wchar_t* line, int rightToLeft);
    // The same map of the `length` units at `line` (no NUL needed; a NUL is
    // one more character) written to `map`, which has room for `length`
    // entries: nothing is allocated once the arrays fit the longest line
    // seen. False when they cannot be had.
    bool FillVisualOrder(const wchar_t* line, int length, int rightToLeft, int* map);
    // The `length` units at `line` as they are shown, left to right, into
    // `out` (room for `length`; no NUL written): in the order FillVisualOrder
    // writes to `map`, each at an odd level mirrored (ShownAtLevel), exactly
    // as the screen draws them. False when the arrays cannot be had.
    bool FillVisualString(const wchar_t* line, int length, int rightToLeft, int* map, wchar_t* out);
    // The line as FillVisualString shows it, NUL-terminated and new[]. An
    // empty line gives an empty string; a NULL line gives NULL, and so does
    // memory running out.
    wchar_t* GetVisualString(const wchar_t* line, int rightToLeft);

    void DetectParagraphLevel();
    static bool IsWhitespaceClass(uint8_t bidiClass);

    // What the last non-empty GetVisualOrder resolved, by logical index: the
    // painter mirrors exactly the characters at odd levels (rule L4).
    int GetTextLength() const { return textLength; }
    const uint8_t* GetResolvedLevels() const { return resultLevels; }
    const uint8_t* GetResolvedTypes() const { return resultTypes; }
    uint8_t GetParagraphLevel() const { return paragraphLevel; }
    BidiClass GetClass(wchar_t ch) const { return static_cast<BidiClass>(classTable[static_cast<uint16_t>(ch)]); }

private:
    void ExpandClassTable();
    bool ReserveLineArrays(int n);
    void FreeLineArrays();
    void ResolveLevels();
    void ResolveExplicitLevels();
    int FindClassRuns(const wchar_t* line);
    int ResolveClassRuns(int runs);
    void WriteRunsOut(int runs, int* map);
    void ResolveWeakTypes(int start, int limit, uint8_t sor, uint8_t eor);
    void ResolveNeutralTypes(int start, int limit, uint8_t level, uint8_t sor, uint8_t eor);
    void ResolveImplicitLevels(int start, int limit, uint8_t level);
    void ReinsertRemovedCodes(int kept);
    void ComputeVisualMap(int* map);

    uint8_t* initialTypes = nullptr;
    uint8_t* embeddingLevels = nullptr;
    uint8_t paragraphLevel = 0;
    int textLength = 0;
    uint8_t* resultTypes = nullptr;
    uint8_t* resultLevels = nullptr;
    // A line without embedding codes is resolved as runs of one class
    // (a Uyghur line of 80 has some 30): where each ends, its class and
    // then its resolved level.
    int* runEnds = nullptr;
    uint8_t* runClasses = nullptr;
    uint8_t* runLevels = nullptr;
    uint8_t classTable[65536];
    uint8_t levelStack[MAX_BIDI_LEVEL + 1];
    // Room of the per-line arrays, all in one block that is kept from line to
    // line, so that a screen of short lines allocates nothing.
    int lineCapacity = 0;
    int* lineArrays = nullptr;
    // Bit (1 << class) for every class of the current line: rules that
    // cannot apply to it are passed over.
    uint32_t classesPresent = 0;
};
