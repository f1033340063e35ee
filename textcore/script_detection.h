#pragma once

// The scripts, numbered so that command 719 + script converts to that script.
enum UScript {
    SCRIPT_NONE = 0,
    SCRIPT_UEY = 1,
    SCRIPT_ULY = 2,
    SCRIPT_USY = 3,
    SCRIPT_OTY = 4,  // never detected
    SCRIPT_UMY = 5,
};

// The script that holds most of the letters of the text outside tags;
// SCRIPT_UMY as soon as one UMY character is met, SCRIPT_NONE on a tie.
UScript DetectScript(const wchar_t* text);
