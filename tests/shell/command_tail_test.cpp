/*
 * Tests two command-line helpers against tables of cases. CommandTail takes a whole command line
 * and gives what follows the program's path, quoted or bare, and the blanks after it; a missing
 * closing quote, an empty line or null give an empty tail. NamesNoFile tells whether such a tail
 * holds nothing but quotes and blanks. Each row's input goes into its failure message.
 */
#include <gtest/gtest.h>

#include "shell/command_tail.h"

namespace {

TEST(CommandTail, IsWhatFollowsTheProgramsNameAndItsBlanks)
{
    const struct {
        const wchar_t* commandLine;
        const wchar_t* tail;
    } cases[] = {
        {L"\"C:\\Program Files\\Velmora\\Velmora.exe\" -new", L"-new"},
        {L"Velmora.exe -clipboard", L"-clipboard"},
        {L"\"C:\\Velmora.exe\" \t \"C:\\خەت\\ئۇيغۇر.txt\"", L"\"C:\\خەت\\ئۇيغۇر.txt\""},
        {L"Velmora.exe C:\\a b.txt", L"C:\\a b.txt"},  // an unquoted path keeps its spaces
        {L"\"C:\\Velmora.exe\"", L""},
        {L"Velmora.exe", L""},
        {L"\"C:\\no closing quote", L""},
        {L"", L""},
    };
    // Streaming the command line after the check names the row that failed, since several rows
    // give the same empty tail.
    for (const auto& c : cases) EXPECT_STREQ(CommandTail(c.commandLine), c.tail) << c.commandLine;
    EXPECT_STREQ(CommandTail(nullptr), L"");
}

TEST(CommandTail, NamesNoFileWhenItHoldsOnlyQuotesAndBlanks)
{
    const struct {
        const wchar_t* tail;
        bool namesNoFile;
    } cases[] = {
        {L"", true},
        {L"\"\"\"\"", true},
        {L"\" \t\"", true},
        {L"\"", true},
        {L"\"a\"", false},
        {L"\" a.txt\"", false},
        {L"-new", false},
        {L"C:\\a b.txt", false},
        {L"\"\x0626\"", false},
    };
    // A lone quote or quotes around blanks count as naming no file, while one other character
    // inside the quotes does, even a single non-Latin letter.
    for (const auto& c : cases) EXPECT_EQ(NamesNoFile(c.tail), c.namesNoFile) << c.tail;
}

}  // namespace
