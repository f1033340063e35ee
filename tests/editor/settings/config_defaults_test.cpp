/*
 * Tests the first-run helpers. UiLanguageForLangId turns a language identifier into an
 * interface-language index, and SetConfigDefaults fills a ConfigBlock with the settings used when
 * nothing is stored.
 */
#include "editor/settings/config_defaults.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The cases show exact identifiers taking precedence: 0x0411 gives 3, but 0x0811, with the same
// low byte, falls to the default 4. Low-byte matches come next, so 0x0413 and 0x0813 both give 6.
// Anything unmatched gives 4.
TEST(UiLanguageForLangId, ComparesTheLowEightBitsAfterTheExactIdentifiers)
{
    const struct { LANGID language; int index; } cases[] = {
        {0x0411, 3},                                          // Japanese
        {0x0811, 4},                                          // low bits 0x11 alone are not Japanese
        {0x0401, 0}, {0x3801, 0}, {0x0480, 0},                // every Arabic sublanguage, Uyghur
        {0x0419, 2}, {0x043F, 2}, {0x0440, 2}, {0x0444, 2},   // Russian, Kazakh, Kyrgyz, Tatar
        {0x0476, 1}, {0x041F, 1}, {0x0442, 1},
        {0x0804, 5}, {0x0404, 5}, {0x0C04, 5},                // Chinese
        {0x0413, 6}, {0x0813, 6},                             // 0x13 is German here
        {0x0407, 4},                                          // German's own identifier is not
        {0x0409, 4}, {0x0000, 4}, {0x0476 + 0x0400, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(UiLanguageForLangId(c.language), c.index) << std::hex << c.language;
}

TEST(SetConfigDefaults, WritesTheFirstRunSettingsAndKeepsTheReservedWord)
{
    ConfigBlock config;
    // The 0xA5 fill marks every byte SetConfigDefaults does not write; `reserved` must still hold
    // that pattern afterwards.
    std::memset(&config, 0xA5, sizeof(config));
    SetConfigDefaults(&config);

    // Compares the raw bytes of fontSize rather than a double value, so the exact bit pattern is
    // checked.
    const unsigned char fourteen[8] = {0, 0, 0, 0, 0, 0, 0x2C, 0x40};
    EXPECT_EQ(std::memcmp(&config.fontSize, fourteen, sizeof(fourteen)), 0);
    EXPECT_EQ(config.lineSpacing, 0);
    EXPECT_STREQ(config.uyghurFace, L"Boghda Tuz");
    EXPECT_STREQ(config.latinFace, L"Tahoma");
    EXPECT_EQ(config.italic, 0);
    EXPECT_EQ(config.bold, 0);
    // One 20-byte comparison starting at uyghurColour covers that field and whatever the struct
    // lays out after it.
    const unsigned char colours[20] = {0, 0, 0, 0, 0, 0x6E, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0};
    EXPECT_EQ(std::memcmp(&config.uyghurColour, colours, sizeof(colours)), 0);
    // The expected index depends on the user language of the machine running the test.
    EXPECT_EQ(config.uiLanguage, UiLanguageForLangId(GetUserDefaultLangID()));
    EXPECT_EQ(config.wrapToWindow, 0);
    EXPECT_EQ(config.keyboardMode, 1);
    EXPECT_EQ(config.rightToLeft, 1);
    EXPECT_EQ(static_cast<uint32_t>(config.reserved), 0xA5A5A5A5u);
}

}  // namespace
