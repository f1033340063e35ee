/*
 * Tests conversions between UEY, USY, ULY and UMY. Every case runs through `ExpectAll`, which uses
 * `ConvertGuarded` so each converter works in guard-page buffers of exactly the promised size.
 * `UeyToUsyChar` is checked over every form of every shaping-table row, and the whole-text tests
 * pin down y pairs, hamza placement, sentence capitals, digraphs and UMY shifting.
 */
#include "textcore/cyrillic.h"

#include <gtest/gtest.h>

#include "conversion_harness.h"
#include "textcore/shaping_table.h"

namespace {

struct Case {
    const wchar_t* source;
    const wchar_t* expected;
};

// Runs each case in guard buffers and reports the source of any mismatch.
template <typename Converter>
void ExpectAll(Converter convert, const Case* begin, const Case* end)
{
    for (const Case* c = begin; c != end; ++c) EXPECT_EQ(ConvertGuarded(convert, c->source), c->expected) << c->source;
}
// The macro takes a C array, so std::begin and std::end supply its bounds.
#define EXPECT_CONVERTS(convert, cases) ExpectAll(convert, std::begin(cases), std::end(cases))

TEST(UeyToUsyChar, GivesOneCyrillicLetterPerUyghurLetterInEveryForm)
{
    // Character `row` is the expected Cyrillic letter for shaping-table row `row`, and character 0
    // is not used.
    const wchar_t usy[] = L"\u0626аәбптҗчхдрзжсшғфқкгңлмнһоуөүвеий";
    for (int row = 1; row < LETTER_COUNT; ++row) {
        const LetterForms& f = LETTER_FORMS[row];
        for (wchar_t c : {f.base, f.isolated, f.initial, f.medial, f.final})
            EXPECT_EQ(UeyToUsyChar(c), usy[row]) << "row " << row << " form " << std::hex << int(c);
    }
    // Hamza forms, lam-alef and tatweel stay unchanged, while the three Arabic signs become ASCII.
    const struct { wchar_t in, out; } cases[] = {
        {0x0626, 0x0626}, {0xFE8B, 0x0626}, {0xFE8C, 0x0626}, {0xFEFB, 0xFEFB}, {0x0640, 0x0640},
        {0x060C, L','},   {0x061B, L';'},   {0x061F, L'?'},   {L'x', L'x'},
    };
    for (const auto& c : cases) EXPECT_EQ(UeyToUsyChar(c.in), c.out) << std::hex << int(c.in);
}

TEST(UeyToUsy, JoinsYWithTheNextCharacter)
{
    // Y before a or u becomes Я or Ю, but y before o stays Йо. A й that already took part in a
    // pair does not pair again. The first letter is capital because it opens the text.
    const Case cases[] = {
        {L"يا", L"Я"},
        {L"يۇ", L"Ю"},
        {L"يو", L"Йо"},
        {L"ييا", L"Ййа"},  // the second й went with the first and does not pair again
        {L"بي", L"Бй"},
        {L"بيئا", L"Бйа"},
        {L"ي<ا>", L"Й<а>"},  // a "<" taken with й opens no tag
        {L"ئويۇن", L"Оюн"},
    };
    EXPECT_CONVERTS(UeyToUsy, cases);
}

TEST(UeyToUsy, DropsTheHamzaAndCapitalisesSentences)
{
    // The hamza is dropped, and a lone hamza gives an empty text. A capital follows text start, a
    // full stop, a question mark and CR, but not a comma or semicolon, and text inside tags keeps
    // its case.
    const Case cases[] = {
        {L"", L""},
        {L"ئالما", L"Алма"},
        {L"سائەت", L"Саәт"},
        {L"ئ", L""},
        {L"ئاي. ئۇ؟ بۇ؛ سەن، ئۇ", L"Ай. У? Бу; Сән, у"},
        {L"<b>ئا</b>\rئا", L"<b>а</b>\rА"},
        {L"ـ\uFEFB", L"ـ\uFEFB"},
        {L"ئۆي ۋە ژۇرنال", L"Өй вә журнал"},
    };
    EXPECT_CONVERTS(UeyToUsy, cases);
}

TEST(UsyToUey, PutsAHamzaOnlyOnAVowelThatOpensAWord)
{
    // A vowel gets a hamza only when it opens a word. The right quote and small ъ or ь give or
    // allow a hamza between letters, while capital Ъ is copied unchanged. Н and Г side by side
    // become one letter, and letters with no UEY counterpart pass through.
    const Case cases[] = {
        {L"", L""},
        {L"алма", L"ئالما"},
        {L"саәт", L"ساەت"},
        {L"са’әт", L"سائەت"},
        {L"бъа", L"بئا"},
        {L"бЪа", L"بЪئا"},
        {L"бьа", L"بئا"},
        {L"мәнгү", L"مەڭۈ"},
        {L"н г", L"ن گ"},
        {L"ЯЮЁ яюё", L"يايۇيو يايۇيو"},
        {L"Ой, уй; ай?", L"ئوي، ئۇي؛ ئاي؟"},
        {L"Әә Ее Ээ Ии Іі Ыы Оо Өө Ўў Уу Ұұ Үү",
         L"ئەە ئېې ئېې ئىى ىى ىى ئوو ئۆۆ ئۆۆ ئۇۇ ۇۇ ئۈۈ"},
        {L"Ə ə Щ щ", L"Ə ə Щ щ"},
        {L"<а>а", L"<а>ئا"},
        {L"9а", L"9ئا"},
        {L"БВГҒДЖҖЗЙКҚЛМНҢПРСЦТФХҺҲЧШ", L"بۋگغدژجزيكقلمنڭپرسستفخھھچش"},
    };
    EXPECT_CONVERTS(UsyToUey, cases);
}

TEST(UlyToUsy, ReadsDigraphsAndYPairs)
{
    // Digraphs and y pairs take their case from the first letter, so "cHay" is all small. "ngh"
    // reads as n plus gh, and V has no Cyrillic letter.
    const Case cases[] = {
        {L"", L""},
        {L"Chay", L"Чай"},
        {L"CHAY", L"ЧАЙ"},
        {L"cHay", L"чай"},
        {L"ngh", L"нғ"},
        {L"nga", L"ңа"},
        {L"Ng ng", L"Ң ң"},
        {L"sa’et", L"саъәт"},
        {L"sa'et", L"са'әт"},
        {L"Alma", L"Алма"},
        {L"Vv", L"Vv"},
        {L"ca ce", L"са сә"},
        {L"Ya yu yo YU", L"Я ю ё Ю"},
        {L"shzhgh", L"шжғ"},
        {L"éÉöÖüÜ", L"еЕөӨүҮ"},
        {L"<b>Chay</b>", L"<b>Чай</b>"},
        {L"abdefg hijklmnopqrstuwxyz", L"абдәфг һиҗклмнопқрстувхйз"},
    };
    EXPECT_CONVERTS(UlyToUsy, cases);
}

TEST(UsyToUly, SpellsEachLetterInTheCaseOfTheCyrillic)
{
    // Only the first Latin letter of a two-letter spelling is capital, and ь writes nothing.
    // Capital Ъ and Щ pass unchanged, while small ъ becomes the right quote.
    const Case cases[] = {
        {L"", L""},
        {L"Ц ц І Ы і ы Ұ Ё", L"S s I I i i U Yo"},
        {L"бьа", L"ba"},
        {L"Чай ЧАЙ", L"Chay ChAY"},
        {L"Жж Ғғ Ңң Шш Юю Яя", L"Zhzh Ghgh Ngng Shsh Yuyu Yaya"},
        {L"Әә Əə Ее Ээ Өө Ўў Үү", L"Ee Ee Éé Éé Öö Öö Üü"},
        {L"съа Ъ Щщ", L"s’a Ъ Щщ"},
        {L"Җ Қ Һ Ҳ В", L"J Q H H W"},
        {L"<б>б", L"<б>b"},
        {L"б, б; б?", L"b, b; b?"},
    };
    EXPECT_CONVERTS(UsyToUly, cases);
}

TEST(UsyToUmy, WritesLatinLettersAndSignsMovedUp)
{
    // Ь and ь write nothing, and ъ becomes the unshifted right quote. The Latin signs are shifted
    // except inside tags, and capital Ъ and the digit stay unchanged.
    const Case cases[] = {
        {L"Ж", L"\uE05A\uE068"},
        {L"Ьь", L""},
        {L"ъ", L"\u2019"},
        {L"б, б; б?", L"\uE062\uE02C \uE062\uE03B \uE062\uE03F"},
        {L"<б,>", L"<б,>"},
        {L"Ъ 1", L"Ъ 1"},
    };
    EXPECT_CONVERTS(UsyToUmy, cases);
}

TEST(UmyToUsy, ConvertsOnlyUmyCharacters)
{
    // `Umy` shifts each character of a ULY string up into the UMY block, so expectations can be
    // written readably.
    EXPECT_EQ(ConvertGuarded(UmyToUsy, Umy(L"Chay")), L"Чай");
    EXPECT_EQ(ConvertGuarded(UmyToUsy, Umy(L"c") + L"h"), L"сh");  // a genuine Latin h makes no pair
    EXPECT_EQ(ConvertGuarded(UmyToUsy, Umy(L"n") + L"g"), L"нg");
    EXPECT_EQ(ConvertGuarded(UmyToUsy, Umy(L"ngh")), L"нғ");
    EXPECT_EQ(ConvertGuarded(UmyToUsy, Umy(L"sa’et")), L"саъәт");
    EXPECT_EQ(ConvertGuarded(UmyToUsy, Umy(L"a,b;v?")), L"а,б;v?");
    // ASCII, the two block ends and tags pass unchanged, and only the right quote becomes ъ.
    EXPECT_EQ(ConvertGuarded(UmyToUsy, L"Chay \u2019 \uE000\uE0FF <b>"), L"Chay ъ \uE000\uE0FF <b>");
}

}  // namespace
