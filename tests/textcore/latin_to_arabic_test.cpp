/*
 * Table-driven checks of UlyToUey, UlyWordToUey, UmyToUey, IsProtectedWord and
 * StartsWithUrlScheme, each run through the harness's guarded strings and buffers. UlyToUey
 * converts whole text while it copies tags, addresses, entities and protected words unchanged.
 * UlyWordToUey converts exactly the given length and returns a pointer to the terminator it
 * writes. UmyToUey converts only runs holding UMY characters and returns whether it found any,
 * which the tests read through the global umyResult after each call.
 */
#include "textcore/latin_to_arabic.h"

#include <gtest/gtest.h>

#include "conversion_harness.h"

namespace {

struct Case {
    const wchar_t* source;
    const wchar_t* expected;
};

std::wstring Uey(const std::wstring& uly) { return ConvertGuarded(UlyToUey, uly); }

std::wstring WordToUey(const std::wstring& word, int length)
{
    GuardedString source(word);
    // A zero or negative length still gets a one-character buffer, enough for the terminator
    // alone.
    GuardBuffer<wchar_t> destination(2 * (length > 0 ? length : 0) + 1);
    wchar_t* end = UlyWordToUey(source.c_str(), destination.data(), length);
    // The returned pointer must address the written terminator: NUL there, at the end of the
    // string.
    EXPECT_EQ(*end, 0);
    EXPECT_EQ(end, destination.data() + wcslen(destination.data()));
    return destination.data();
}

// ConvertGuarded's callable returns nothing, so the captureless lambda stores UmyToUey's result
// here; read it right after the call it belongs to.
int umyResult = -1;
std::wstring UmyToUeyText(const std::wstring& text)
{
    return ConvertGuarded([](const wchar_t* s, wchar_t* d) { umyResult = UmyToUey(s, d); }, text);
}

TEST(UlyToUey, ConvertsLettersDigraphsAndTheHamza)
{
    const Case cases[] = {
        {L"", L""},
        {L"alma", L"ئالما"},
        {L"Salam.", L"سالام."},
        {L"sa'et", L"سائەت"},
        {L"sa\u2019et", L"سائەت"},
        {L"saet", L"ساەت"},
        {L"s'h", L"سھ"},
        {L"n'g", L"نگ"},
        {L"ng", L"ڭ"},
        {L"ngh", L"نغ"},
        {L"ch Ch C", L"چ چ چ"},
        {L"shax zhurnal gheyret", L"شاخ ژۇرنال غەيرەت"},
        {L"ZHURNAL SHAX", L"ژۇرنال شاخ"},
        {L"a.a", L"ئا.ئا"},
        {L"a-a", L"ئا-ئا"},
        {L"kitab'", L"كىتاب'"},
        {L"kitab''", L"كىتاب''"},
        {L"vetén wetén", L"ۋەتېن ۋەتېن"},
        {L"Ömür Üzüm", L"ئۆمۈر ئۈزۈم"},
        {L"çay", L"çئاي"},  // Common Turkic letters are not ULY and stay
        {L"5alma", L"5ئالما"},
    };
    // Hamzas show the word-start rule: "saet" has none before e, while "sa'et" and "a.a" after the
    // dot get one.
    for (const Case& c : cases) EXPECT_EQ(Uey(c.source), c.expected) << c.source;
}

TEST(UlyToUey, CopiesTagsUnchangedAtAnyDepth)
{
    const Case cases[] = {
        {L"<b>alma</b>", L"<b>ئالما</b>"},
        {L"<a href=\"x?y,z;\">", L"<a href=\"x?y,z;\">"},
        {L"<a<b>c>d", L"<a<b>c>د"},
        {L">alma", L">ئالما"},
        {L">>a<", L">>ئا<"},
    };
    for (const Case& c : cases) EXPECT_EQ(Uey(c.source), c.expected) << c.source;
}

TEST(UlyToUey, CopiesWebAddressesFilesAndProductWords)
{
    const Case cases[] = {
        {L"http://bazar.cn/a?b=c alma", L"http://bazar.cn/a?b=c ئالما"},
        {L"ftp://x\ty\nz\r", L"ftp://x\ty\nz\r"},
        {L"http://a<b>", L"http://a<b>"},
        {L"HTTP://X alma", L"HTTP://خ ئالما"},  // no address run, but the word HTTP is protected
        {L"kitab.zip setup.exe", L"kitab.zip setup.exe"},
        {L"Skype WINDOWS Linux ubuntu", L"Skype WINDOWS Linux ubuntu"},
        {L"www.alma alma.org", L"www.alma alma.org"},
        {L"nahshe.mp3", L"ناھشە.مپ3"},  // the digit ends the word run before "mp3" is whole
        {L"kitab.pdf", L"kitab.pdf"},
    };
    for (const Case& c : cases) EXPECT_EQ(Uey(c.source), c.expected) << c.source;
}

TEST(UlyToUey, SplitsAnEmailAddressAtTheAt)
{
    EXPECT_EQ(Uey(L"alim@mektep.com"), L"ئالىم@mektep.com");
    EXPECT_EQ(Uey(L"alim@mektep"), L"ئالىم@مەكتەپ");
}

TEST(UlyToUey, CopiesEntitiesAndPlaceholders)
{
    const Case cases[] = {
        {L"&amp; &#1587; %s %1$d % %%", L"&amp; &#1587; %s %1$d % %%"},
        {L"&x", L"&خ"},
        {L"&x,y", L"&خ،ي"},
        {L"&amp;alma", L"&amp;ئالما"},  // the entity ends after its ";"
        {L"&a'", L"&ئا'"},
        {L"%d<b>", L"%d<b>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Uey(c.source), c.expected) << c.source;
}

TEST(UlyToUey, TurnsLatinSignsArabicOutsideTagsAndProtectedRuns)
{
    EXPECT_EQ(Uey(L"?,;"), L"؟،؛");
    EXPECT_EQ(Uey(L"Qandaq? Yaxshi, rehmet; <i?,;>"), L"قانداق؟ ياخشى، رەھمەت؛ <i?,;>");
    EXPECT_EQ(Uey(L"www.a?b, x"), L"www.a؟ب، خ");  // only the word run is protected, not the "?" after it
}

TEST(UlyWordToUey, ConvertsExactlyTheGivenLength)
{
    EXPECT_EQ(WordToUey(L"almaxyz", 4), L"ئالما");
    // With length 2 the converter never looks at the h beyond the word, so "ng" stays NG.
    EXPECT_EQ(WordToUey(L"ngh", 2), L"ڭ");  // the look-ahead for h stays inside the word
    EXPECT_EQ(WordToUey(L"alma", 0), L"");
    EXPECT_EQ(WordToUey(L"alma", -3), L"");
}

TEST(UlyWordToUey, HandlesApostrophesAndPendingLetters)
{
    const Case cases[] = {
        {L"kitab'", L"كىتابئ"},     // an apostrophe that ends the word is a hamza
        {L"'c", L"ئچ"},
        {L"a'?", L"ئائ؟"},
        {L"''a", L"ئئا"},
        {L"c", L"چ"},
        {L"cz", L"چز"},
        {L"nz", L"نز"},
        {L"nh", L"نھ"},
        {L"s'a", L"سئا"},
        {L"çağ ñ ş ä", L"چاغ ڭ ش ە"},  // Common Turkic letters convert when handed over
        {L"a?a", L"ئا؟ئا"},
        {L"x1a", L"خ1ئا"},
    };
    // Unlike whole-text conversion, a trailing apostrophe becomes a hamza here, and Common Turkic
    // letters are converted.
    for (const Case& c : cases) EXPECT_EQ(WordToUey(c.source, static_cast<int>(wcslen(c.source))), c.expected) << c.source;
}

TEST(UmyToUey, ConvertsOnlyUmyRuns)
{
    EXPECT_EQ(UmyToUeyText(L""), L"");
    EXPECT_EQ(umyResult, 0);
    EXPECT_EQ(UmyToUeyText(Umy(L"kitab") + L"\u2019"), L"كىتابئ");
    EXPECT_EQ(umyResult, 1);
    EXPECT_EQ(UmyToUeyText(L"Windows " + Umy(L"alma,") + L" x" + Umy(L"a?")), L"Windows ئالما، xئا؟");
    EXPECT_EQ(umyResult, 1);
    // No tag, address or entity test inside a UMY run.
    EXPECT_EQ(UmyToUeyText(Umy(L"http")), L"ھتتپ");
}

TEST(UmyToUey, LeavesGenuineLatinTextAlone)
{
    const std::wstring latin = L"Hello, world\u2019s end \u2019\u2019 <b>tag</b> \u2019";
    EXPECT_EQ(UmyToUeyText(latin), latin);
    EXPECT_EQ(umyResult, 0);
    // U+E000 and U+E0FF lie outside UMY.
    EXPECT_EQ(UmyToUeyText(L"\uE000\uE0FF"), L"\uE000\uE0FF");
    EXPECT_EQ(umyResult, 0);
}

TEST(UmyToUey, ConvertsRunsOfAnyLength)
{
    std::wstring run, expected = L"ئ";
    for (int i = 0; i < 100000; ++i) run += Umy(L"a");
    for (int i = 0; i < 100000; ++i) expected += L"ا";
    EXPECT_EQ(UmyToUeyText(run), expected);
}

TEST(IsProtectedWord, FindsFragmentsEntitiesAndPlaceholders)
{
    const struct { const wchar_t* text; int length; int expected; } cases[] = {
        {L"HTTP", 4, 1},   {L"http", 3, 0},   {L"wwW", 3, 1},     {L"alma", 4, 0},
        {L"&amp;", 5, 1},  {L"&amp", 4, 0},   {L"&;", 2, 1},      {L"%", 1, 1},
        {L"a@b", 3, 1},    {L"Ubuntu", 6, 1}, {L"linu", 4, 0},    {L"bazar.cn", 8, 1},
        {L"bazar.c", 7, 0}, {L"MAILTO", 6, 1}, {L"SkYpE", 5, 1},  {L"x.JP", 4, 1},
        {L"a.ORG", 5, 1},  {L"a;", 2, 0},     {L"&", 1, 0},       {L"txtx", 4, 1},
    };
    // The length limits the search: "http" with length 3 and "&amp" with length 4 are not
    // protected, and a lone "&" is not an entity.
    for (const auto& c : cases) EXPECT_EQ(IsProtectedWord(c.text, c.length), c.expected) << c.text << " " << c.length;
}

TEST(IsProtectedWord, SearchesRunsOfAnyLength)
{
    // A 200000-character run checks the search on long input, with the fragment placed only at the
    // very end.
    std::wstring run(200000, L'a');
    EXPECT_EQ(IsProtectedWord(run.c_str(), static_cast<int>(run.size())), 0);
    run += L"Windows";
    EXPECT_EQ(IsProtectedWord(run.c_str(), static_cast<int>(run.size())), 1);
}

TEST(StartsWithUrlScheme, IsExactLowerCase)
{
    const struct { const wchar_t* text; int expected; } cases[] = {
        {L"http", 1}, {L"https://", 1}, {L"ftp", 1}, {L"ftpx", 1}, {L"HTTP", 0},
        {L"fTp", 0},  {L"htt", 0},      {L"", 0},    {L" http", 0},
    };
    for (const auto& c : cases) {
        GuardedString text(c.text);
        // Only an exact lowercase "http" or "ftp" at the first character counts; anything after it
        // is allowed, as "ftpx" shows.
        EXPECT_EQ(StartsWithUrlScheme(text.c_str()), c.expected) << c.text;
    }
}

}  // namespace
