#include "textcore/script_detection.h"

#include <gtest/gtest.h>

#include "conversion_harness.h"
#include "textcore/umy_shift.h"

namespace {

TEST(DetectScript, ReportsTheScriptWithTheMostCommonLetters)
{
    const struct { const wchar_t* text; UScript expected; } cases[] = {
        {L"", SCRIPT_NONE},
        {L"123 ,.?", SCRIPT_NONE},
        {L"Salam dunya", SCRIPT_ULY},
        {L"سالام دۇنيا", SCRIPT_UEY},
        {L"Салам дуня", SCRIPT_USY},
        {L"ab\u0626\u06D5\u06CB\u062A", SCRIPT_NONE},       // ە and ۋ lie above the counted range
        {L"ab\u0626\u06D5\u06CB\u062A\u062A", SCRIPT_UEY},
        {L"ab\u0628\u0628", SCRIPT_NONE},                  // ties count for nothing
        {L"ғңүһ ab", SCRIPT_ULY},                          // Cyrillic from U+0492 up is not counted
        {L"<b alma>", SCRIPT_NONE},                        // letters inside tags count for nothing
        {L"<b>alma</b>", SCRIPT_ULY},
        {L"<\uE061> ب", SCRIPT_UEY},                       // neither does a UMY character in a tag
        {L"سالام \uE061", SCRIPT_UMY},                     // one UMY character outweighs everything
        {L"\uE020", SCRIPT_NONE},
        {L"> alma", SCRIPT_ULY},
    };
    for (const auto& c : cases) {
        GuardedString text(c.text);
        EXPECT_EQ(DetectScript(text.c_str()), c.expected) << c.text;
    }
}

TEST(UlyToUmy, MovesLettersAndSignsOutsideTags)
{
    EXPECT_EQ(ConvertGuarded(UlyToUmy, L"Alma, ئا?"), Umy(L"Alma,") + L" ئا" + Umy(L"?"));
    EXPECT_EQ(ConvertGuarded(UlyToUmy, L"<b é;>é"), L"<b é;>" + Umy(L"é"));
    EXPECT_EQ(ConvertGuarded(UlyToUmy, L"1.’' ç"), L"1.’' ç");
    EXPECT_EQ(ConvertGuarded(UlyToUmy, L""), L"");
}

TEST(UmyToUly, MovesEveryUmyCharacterDown)
{
    EXPECT_EQ(ConvertGuarded(UmyToUly, Umy(L"alma,") + L" <" + Umy(L"b") + L"> \uE000\uE0FF"), L"alma, <b> \uE000\uE0FF");
    EXPECT_EQ(ConvertGuarded(UmyToUly, L"سالام"), L"سالام");
}

}  // namespace
