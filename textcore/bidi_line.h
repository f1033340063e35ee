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
    // for a NULL or empty line.
    int* GetVisualOrder(const wchar_t* line, int rightToLeft);
    // The line in visual order, NUL-terminated and new[]; in a right-to-left
    // line the characters at odd levels are mirrored. An empty line gives an
    // empty string; only a NULL line gives NULL.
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
    void FreeLineArrays();
    void ResolveLevels();
    void ResolveExplicitLevels();
    void ResolveParagraphRun();
    void ResolveWeakTypes(int start, int limit, uint8_t sor, uint8_t eor);
    void ResolveWeakTypesUpToW5(int start, int limit, uint8_t sor, uint8_t eor);
    void ResolveNeutralTypes(int start, int limit, uint8_t level, uint8_t sor, uint8_t eor);
    void ResolveImplicitLevels(int start, int limit, uint8_t level);
    void ReinsertRemovedCodes(int kept);
    void ComputeVisualMap();

    uint8_t* initialTypes = nullptr;
    uint8_t* embeddingLevels = nullptr;
    uint8_t paragraphLevel = 0;
    int textLength = 0;
    uint8_t* resultTypes = nullptr;
    uint8_t* resultLevels = nullptr;
    int* visualMap = nullptr;
    uint8_t classTable[65536];
    uint8_t levelStack[MAX_BIDI_LEVEL + 1];
    // Room of the four per-line arrays, kept from line to line so that a
    // screen of short lines does not allocate four arrays per line.
    int lineCapacity = 0;
    // Bit (1 << class) for every class of the current line: rules that
    // cannot apply to it are passed over.
    uint32_t classesPresent = 0;
};
