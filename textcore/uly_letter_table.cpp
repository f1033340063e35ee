/*
 * Fills each UlyLetterTable with the lower- and upper-case ULY spellings of the 33 letter indexes,
 * taken from a constant array.
 */
#include "textcore/uly_letter_table.h"

namespace {

// Rows 7, 14, 15 and 20 are zero because those letters are written as two characters by the
// converters. Rows 6 and 12 both hold j/J, so the ULY spelling alone does not tell those letters
// apart.
constexpr UlyLetterTable::Pair ULY_LETTERS[33] = {
    {L'\'', L'\''},    //  0 hamza
    {L'a', L'A'},      //  1
    {L'e', L'E'},      //  2
    {L'b', L'B'},      //  3
    {L'p', L'P'},      //  4
    {L't', L'T'},      //  5
    {L'j', L'J'},      //  6
    {0, 0},            //  7 ch
    {L'x', L'X'},      //  8
    {L'd', L'D'},      //  9
    {L'r', L'R'},      // 10
    {L'z', L'Z'},      // 11
    {L'j', L'J'},      // 12 zh
    {L's', L'S'},      // 13
    {0, 0},            // 14 sh
    {0, 0},            // 15 gh
    {L'f', L'F'},      // 16
    {L'q', L'Q'},      // 17
    {L'k', L'K'},      // 18
    {L'g', L'G'},      // 19
    {0, 0},            // 20 ng
    {L'l', L'L'},      // 21
    {L'm', L'M'},      // 22
    {L'n', L'N'},      // 23
    {L'h', L'H'},      // 24
    {L'o', L'O'},      // 25
    {L'u', L'U'},      // 26
    {0x00F6, 0x00D6},  // 27 ö
    {0x00FC, 0x00DC},  // 28 ü
    {L'w', L'W'},      // 29
    {0x00E9, 0x00C9},  // 30 é
    {L'i', L'I'},      // 31
    {L'y', L'Y'},      // 32
};

}  // namespace

UlyLetterTable::UlyLetterTable()
{
    // Every row is copied, so pairs matches ULY_LETTERS entry for entry.
    for (int i = 0; i < 33; ++i) pairs[i] = ULY_LETTERS[i];
}
