#include "editor/view/display_font.h"

#include <cmath>

namespace {

// Tenths of a point as stored; a size read from the registry that is no
// number of points at all falls back to the default 14.
int TenthsOfPoint(double fontSize)
{
    const double tenths = fontSize * 10;
    if (!std::isfinite(tenths) || tenths < -1e6 || tenths > 1e6) return 140;
    return static_cast<int>(tenths);
}

}  // namespace

LOGFONTW DisplayLogFont(const ConfigBlock& config, int pixelsPerInchY)
{
    LOGFONTW font = {};
    font.lfHeight = -MulDiv(TenthsOfPoint(config.fontSize), pixelsPerInchY, 720);
    font.lfWeight = config.bold == 1 ? FW_BOLD : FW_NORMAL;
    font.lfItalic = config.italic;
    font.lfQuality = ANTIALIASED_QUALITY;
    return font;
}
