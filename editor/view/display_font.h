#pragma once
#include <windows.h>

#include "editor/settings/config_block.h"

// The LOGFONTW from which both display fonts are made at a device's vertical
// resolution: size, weight, slant and quality from the settings, the face
// left empty for the caller. The font dialog's preview follows the same rules.
LOGFONTW DisplayLogFont(const ConfigBlock& config, int pixelsPerInchY);
