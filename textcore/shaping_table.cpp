/*
 * Copies each of the SHAPING_ROWS rows of LETTER_FORMS into the writable ShapingTable.
 */
#include "textcore/shaping_table.h"

LetterForms ShapingTable[SHAPING_ROWS];

void BuildShapingTable()
{
    for (int i = 0; i < SHAPING_ROWS; ++i) ShapingTable[i] = LETTER_FORMS[i];
}
