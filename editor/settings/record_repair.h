#pragma once
#include "editor/settings/config_block.h"

// A stored record can hold anything another program or a damaged hive left
// there. These bring every field into the range its readers rely on: a field
// out of range takes its default (a face that is not installed, a text colour
// that is the colour under it, among them), a count is clamped, every text is
// terminated inside its array.
void RepairConfigBlock(ConfigBlock* config);
void RepairIzlarBlock(IzlarBlock* recent);
