// Arabic-script letters in the presentation form their neighbours ask for.
#include "textcore/letter_shaping.h"

#include "textcore/letters.h"
#include "textcore/shaping_table.h"

namespace {

constexpr int LAM_INDEX = 21;
constexpr int ALEF_INDEX = 1;

}  // namespace

uint32_t ShapeLetters(const wchar_t* in, uint32_t n, wchar_t* out, uint32_t* sourceOf)
{
    bool joining = false;
    bool lastWasIsolated = true;
    int previous = -1;
    uint32_t o = 0;
    for (uint32_t j = 0; j < n; ++j) {
        if (sourceOf) sourceOf[o] = j;
        int i = GetLetterIndex(in[j]);
        if (i < 0) {
            // Anything that is not a letter ends the chain on both sides.
            out[o++] = in[j];
            joining = false;
            continue;
        }
        if (i == LAM_INDEX && j + 1 < n && GetLetterIndex(in[j + 1]) == ALEF_INDEX) {
            i = LAM_ALEF_INDEX;
            ++j;
        }
        if (!joining || !ShapingTable[previous].joinsNext) {
            out[o++] = ShapingTable[i].isolated;
            joining = true;
            lastWasIsolated = true;
        } else {
            // The previous letter reaches out to this one: it takes its joining form.
            out[o - 1] = lastWasIsolated ? ShapingTable[previous].initial : ShapingTable[previous].medial;
            out[o++] = ShapingTable[i].final;
            lastWasIsolated = false;
        }
        previous = i;
    }
    if (sourceOf) sourceOf[o] = n;
    out[o] = 0;
    return o;
}
