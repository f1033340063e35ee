#pragma once
#include <windows.h>

#include "editor/services/find_request.h"

// The modal find and replace dialog: the text to find, the replacement, the
// four match modes, and Find, Replace and Cancel. It starts from `request`
// and writes back the texts, the mode and the action chosen (0 when
// cancelled); the reserved fields are left as they are. On return both texts
// are NUL-terminated within FIND_TEXT_LENGTH and matchMode is 0-3.
void RunFindDialog(HINSTANCE module, HWND owner, FindRequest& request, int language);
