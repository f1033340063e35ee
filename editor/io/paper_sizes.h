#pragma once
#include <cstdint>

// A paper in tenths of a millimetre, portrait.
struct PaperSize {
    int32_t height;
    int32_t width;
};

// The paper of a DEVMODE dmPaperSize code; the user-defined codes take
// dmPaperLength x dmPaperWidth when both are set, and every unknown code is A4.
PaperSize PaperSizeFor(int paperCode, int paperLength, int paperWidth);
