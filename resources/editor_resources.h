#pragma once
// Identifiers of the editor window's own resources, for the .rc and the code.
#define IDI_PROGRAM_SMALL 128
#define IDI_PROGRAM 129
#define IDC_EDITOR_CURSOR 702
