/*
 * Defines the shared status-text buffer that the protocol header declares.
 */
#include "editor/view/editor_protocol.h"

wchar_t StatusText[STATUS_TEXT_LENGTH];
