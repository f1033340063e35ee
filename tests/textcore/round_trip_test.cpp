// UEY text through ULY, UMY and USY and back: what comes back unchanged, and
// the losses each way is known to have.
#include <gtest/gtest.h>

#include "conversion_harness.h"
#include "textcore/cyrillic.h"
#include "textcore/latin_to_arabic.h"
#include "textcore/uly_letter_table.h"

namespace {

std::wstring ToUly(const std::wstring& uey)
{
    return ConvertGuarded([](const wchar_t* s, wchar_t* d) { UlyLetterTable().UeyToUly(s, d); }, uey);
}
std::wstring ToUmy(const std::wstring& uey)
{
    return ConvertGuarded([](const wchar_t* s, wchar_t* d) { UlyLetterTable().UeyToUmy(s, d); }, uey);
}
std::wstring FromUmy(const std::wstring& umy)
{
    return ConvertGuarded([](const wchar_t* s, wchar_t* d) { UmyToUey(s, d); }, umy);
}
std::wstring ViaUly(const std::wstring& uey) { return ConvertGuarded(UlyToUey, ToUly(uey)); }
std::wstring ViaUmy(const std::wstring& uey) { return FromUmy(ToUmy(uey)); }
std::wstring ViaUsy(const std::wstring& uey) { return ConvertGuarded(UsyToUey, ConvertGuarded(UeyToUsy, uey)); }

// Everyday sentences: inner hamzas before vowels, digraphs, n before g and gh,
// s before h, the three Arabic signs, several lines.
const wchar_t* const SENTENCES[] = {
    L"مەن ئۇيغۇرچە سۆزلەيمەن.",
    L"بۈگۈن ھاۋا ناھايىتى ياخشى، بىز باغچىغا بارىمىز.",
    L"مۇئەللىم ساۋاقنى سائەت ئونغا باشلىدى.",
    L"ئۈرۈمچى شىنجاڭنىڭ مەركىزى؛ ئۇ يەردە نۇرغۇن ئادەم ياشايدۇ.",
    L"قانداق ئەھۋالىڭىز؟ رەھمەت، ياخشى.",
    L"جەمئىيەت تەرەققىي قىلىۋاتىدۇ.",
    L"ئىسھاق ئىشسىز قالدى، ئەمما ئۈمىدسىزلەنمىدى.",
    L"ئۇ ئىنگلىزچە كىتاب ئوقۇۋاتىدۇ.\rمەڭگۈ ياشىسۇن!",
    L"سىز بۇ يىل نەچچە ياشقا كىردىڭىز؟\rمەن يىگىرمە ئىككى ياشقا كىردىم.",
    L"ژۇرنالدا يېزىدىكى ئۆيلەرنىڭ سۈرىتى بار.",
    L"مەن Windows ئىشلىتىمەن، ئۇ Linux ئىشلىتىدۇ.",
};

TEST(RoundTrip, UeyThroughUlyGivesBackTheLettersOfEverySentence)
{
    for (const wchar_t* sentence : SENTENCES) EXPECT_EQ(ViaUly(sentence), sentence) << ToUly(sentence);
}

TEST(RoundTrip, UeyThroughUmyGivesBackTheLettersOfEverySentence)
{
    for (const wchar_t* sentence : SENTENCES) EXPECT_EQ(ViaUmy(sentence), sentence) << sentence;
}

TEST(RoundTrip, UlyOfSentencesReadsAsWritten)
{
    const struct { const wchar_t* uey; const wchar_t* uly; } cases[] = {
        {SENTENCES[0], L"Men uyghurche sözleymen."},
        {SENTENCES[2], L"Mu’ellim sawaqni sa’et on’gha bashlidi."},
        {SENTENCES[3], L"Ürümchi shinjangning merkizi; U yerde nurghun adem yashaydu."},
        {SENTENCES[4], L"Qandaq ehwalingiz? Rehmet, yaxshi."},
        {SENTENCES[6], L"Is’haq ishsiz qaldi, emma ümidsizlenmidi."},
        {SENTENCES[7], L"U in’glizche kitab oquwatidu.\rMenggü yashisun!"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToUly(c.uey), c.uly);
}

// The ھ after گ or ڭ is kept apart by the separator, or it would come back as غ.
TEST(RoundTrip, GAndNgBeforeHKeepTheirLetters)
{
    const wchar_t* const words[] = {L"گھ", L"ڭھ", L"بەگھەم", L"مىڭھا", L"نگھ", L"ڭغ", L"ڭگ", L"نڭگ"};
    for (const wchar_t* word : words) {
        EXPECT_EQ(ViaUly(word), word) << ToUly(word);
        EXPECT_EQ(ViaUmy(word), word);
    }
}

TEST(RoundTrip, UeyThroughUlyLosesWhatItIsKnownToLose)
{
    const struct { const wchar_t* uey; const wchar_t* back; } cases[] = {
        {L"سئت", L"ست"},                     // a hamza before a consonant
        {L"با ئ", L"با "},                   // a hamza at the very end of the text
        {L"بئ ت", L"ب' ت"},                  // a hamza that ends a word inside the text comes back as ’
        {L"بـا", L"ب-ئا"},                   // the tatweel, and the vowel after it now opens a word
        {L"مەن Python ئۆگىنىۋاتىمەن.", L"مەن پيتھون ئۆگىنىۋاتىمەن."},  // Latin words
        {L"ئا, ئا", L"ئا، ئا"},              // Latin signs come back Arabic
        {L"\uFE8D\uFEDF\uFEE4\uFE8E", L"ئالما"},  // presentation forms come back as base letters
    };
    for (const auto& c : cases) {
        std::wstring expected = c.back;
        for (wchar_t& ch : expected)
            if (ch == L'\'') ch = 0x2019;
        EXPECT_EQ(ViaUly(c.uey), expected) << c.uey;
    }
}

TEST(RoundTrip, UeyThroughUmyKeepsLatinAndLosesOnlyHamzasBeforeConsonants)
{
    const struct { const wchar_t* uey; const wchar_t* back; } cases[] = {
        {L"بئ ت", L"بئ ت"},                  // the hamza that ends a word returns
        {L"مەن Python ئۆگىنىۋاتىمەن, ھە?", L"مەن Python ئۆگىنىۋاتىمەن, ھە?"},
        {L"بـئا", L"بـئا"},
        {L"سئت", L"ست"},
        {L"با ئ", L"با "},
        {L"\uFE8D\uFEDF\uFEE4\uFE8E", L"ئالما"},
    };
    for (const auto& c : cases) EXPECT_EQ(ViaUmy(c.uey), c.back) << c.uey;
}

TEST(RoundTrip, UeyThroughUsyKeepsSentencesWithoutInnerHamzaOrNG)
{
    const wchar_t* const kept[] = {SENTENCES[0], SENTENCES[1], SENTENCES[3], SENTENCES[4], SENTENCES[6], SENTENCES[9],
                                   L"ئويۇن ئوينايمىز، يۇلتۇز ياراقلىق."};
    for (const wchar_t* sentence : kept) EXPECT_EQ(ViaUsy(sentence), sentence) << sentence;
}

TEST(RoundTrip, UeyThroughUsyLosesTheInnerHamzaAndReadsNGAsNg)
{
    const struct { const wchar_t* uey; const wchar_t* back; } cases[] = {
        {SENTENCES[2], L"مۇەللىم ساۋاقنى ساەت ئونغا باشلىدى."},
        {SENTENCES[5], L"جەمىيەت تەرەققىي قىلىۋاتىدۇ."},
        {SENTENCES[7], L"ئۇ ئىڭلىزچە كىتاب ئوقۇۋاتىدۇ.\rمەڭگۈ ياشىسۇن!"},
        {L"ن گ", L"ن گ"},                    // a blank keeps them apart
        {L"ئا, ئا", L"ئا، ئا"},
    };
    for (const auto& c : cases) EXPECT_EQ(ViaUsy(c.uey), c.back) << c.uey;
}

}  // namespace
