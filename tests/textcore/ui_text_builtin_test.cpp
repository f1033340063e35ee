// The built-in UI text as this program carries it (resource 131).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/textcore/ui_text_support.h"
#include "textcore/letters.h"
#include "textcore/ui_text_format.h"

namespace {

// The keys of the built-in text, in their order.
const wchar_t* const BUILT_IN_KEYS[] = {
    L"BASH_HOJJET", L"BASH_TEHRIR", L"BASH_BASHQA", L"BASH_TIL", L"BASH_YARDEM", L"HOJJET_YENGI",
    L"HOJJET_ECHISH", L"HOJJET_SAQLASH", L"HOJJET_BSAQLASH", L"HOJJET_HTML", L"HOJJET_BESISH",
    L"HOJJET_BOQUSH", L"HOJJET_BOQUSH_BOGHDA", L"HOJJET_BOQUSH_WEIFANGDOS", L"HOJJET_BOQUSH_WEIFANGWIN",
    L"HOJJET_IZLAR", L"HOJJET_QEKINISH", L"TEHRIR_HEM_TAL", L"TEHRIR_KOCHURUSH", L"TEHRIR_CHAPLASH",
    L"TEHRIR_KESISH", L"TEHRIR_OCHURUSH", L"TEHRIR_HOJJETBESHI", L"TEHRIR_HOJJETAHIRI", L"TEHRIR_TALNIUKY",
    L"TEHRIR_TALNIKONA", L"TEHRIR_TALNISLAWIYAN", L"TEHRIR_TALSLAWIYANUEY", L"TEHRIR_TALNITURK",
    L"TEHRIR_TALTURKUEY", L"TEHRIR_TALNICHONG", L"TEHRIR_TALNIKICHIK", L"TEHRIR_QILISH",
    L"TEHRIR_YENIWELISH", L"TEHRIR_IZDESH", L"TEHRIR_IZDESH_DAWAMLASHTURUSH", L"TEHRIR_BCHAPLASH",
    L"TEHRIR_KOCHURUSH_ALL", L"BASHQA_IMLA", L"BASHQA_TIZISHABZAS", L"BASHQA_TIZISHHEMME",
    L"BASHQA_XETNUSXISI", L"BASHQA_SOLDINONG", L"BASHQA_UKYGEAYLAN", L"BASHQA_KONAGHAAYLAN",
    L"BASHQA_KONAGHAAYLAN_TXT", L"BASHQA_KONAGHAAYLAN_PRG", L"BASHQA_KONAGHAAYLAN_INF",
    L"BASHQA_UYGHUR2SLAWIYAN", L"BASHQA_SLAWIYAN2UYGHUR", L"BASHQA_UYGHUR2TURK", L"BASHQA_TURK2UYGHUR",
    L"YARDEM_KUNUPKA", L"YARDEM_ELIPPE", L"YARDEM_HEQQIDE", L"MSG_CAPTION", L"MSG_SAQLASH", L"MSG_AWAL",
    L"MSG_MEM", L"MSG_OPENFILETYPE", L"MSG_SAVEFILETYPE", L"MSG_TITLEOPEN", L"MSG_NOFILENAME",
    L"MSG_TITLESAVE", L"MSG_TITLEKUNUPKA", L"MSG_TITLEELIPBE", L"MSG_LINE_COL", L"MSG_INSERT", L"MSG_WRITE",
    L"MSG_HTMLSAVE", L"MSG_FONT_TITLE", L"MSG_LABFONT_UYGHUR", L"MSG_LABFONT_SYSTEM", L"MSG_LABFONT_SIZE",
    L"MSG_LABFONT_BOSHLUQ", L"MSG_LABFONT_KORNUSH", L"MSG_IDC_CHECK1", L"MSG_IDC_CHECK2",
    L"MSG_SETFONT_TAMAM", L"MSG_SETFONT_CANCEL", L"MSG_HOJJET_YENGI", L"MSG_HOJJET_ECHISH",
    L"MSG_HOJJET_SAQLASH", L"MSG_HOJJET_BSAQLASH", L"MSG_HOJJET_HTML", L"MSG_HOJJET_BESISH",
    L"MSG_HOJJET_BOQUSH_BOGHDA", L"MSG_HOJJET_BOQUSH_WEIFANGDOS", L"MSG_HOJJET_BOQUSH_WEIFANGWIN",
    L"MSG_HOJJET_QEKINISH", L"MSG_TEHRIR_HEM_TAL", L"MSG_TEHRIR_KOCHURUSH", L"MSG_TEHRIR_CHAPLASH",
    L"MSG_TEHRIR_KESISH", L"MSG_TEHRIR_OCHURUSH", L"MSG_TEHRIR_HOJJETBESHI", L"MSG_TEHRIR_HOJJETAHIRI",
    L"MSG_TEHRIR_TALNIUKY", L"MSG_TEHRIR_TALNIKONA", L"MSG_TEHRIR_TALNISLAWIYAN",
    L"MSG_TEHRIR_TALSLAWIYANUEY", L"MSG_TEHRIR_TALNITURK", L"MSG_TEHRIR_TALTURKUEY",
    L"MSG_TEHRIR_TALNICHONG", L"MSG_TEHRIR_TALNIKICHIK", L"MSG_TEHRIR_YENIWELISH", L"MSG_TEHRIR_QILISH",
    L"MSG_TEHRIR_IZDESH", L"MSG_TEHRIR_IZDESH_DAWAMLASHTURUSH", L"MSG_TEHRIR_BCHAPLASH_UYGHURSOFT",
    L"MSG_TEHRIR_BCHAPLASH_UIGHUR_NOTEPAD", L"MSG_TEHRIR_BCHAPLASH_ILIKYURT", L"MSG_TEHRIR_BCHAPLASH_DULDUL",
    L"MSG_TEHRIR_BCHAPLASH_ELPIDA", L"MSG_TEHRIR_KOCHURUSH_ALL", L"MSG_BASHQA_IMLA",
    L"MSG_BASHQA_TIZISHABZAS", L"MSG_BASHQA_TIZISHHEMME", L"MSG_BASHQA_XETNUSXISI", L"MSG_BASHQA_RTL",
    L"MSG_BASHQA_UKYGEAYLAN", L"MSG_BASHQA_KONAGHAAYLAN", L"MSG_BASHQA_KONAGHAAYLAN_TXT",
    L"MSG_BASHQA_KONAGHAAYLAN_PRG", L"MSG_BASHQA_KONAGHAAYLAN_INF", L"MSG_BASHQA_UYGHUR2SLAWIYAN",
    L"MSG_BASHQA_SLAWIYAN2UYGHUR", L"MSG_BASHQA_UYGHUR2TURK", L"MSG_BASHQA_TURK2UYGHUR",
    L"MSG_YARDEM_KUNUPKA", L"MSG_YARDEM_ELIPPE", L"MSG_YARDEM_HEQQIDE", L"MSG_BASHQA_UEY",
    L"MSG_BASHQA_UEY_SEL", L"MSG_BASHQA_ULY", L"MSG_BASHQA_ULY_SEL", L"MSG_BASHQA_USY",
    L"MSG_BASHQA_USY_SEL", L"MSG_BASHQA_OTY", L"MSG_BASHQA_OTY_SEL", L"MSG_BASHQA_UMY",
    L"MSG_BASHQA_UMY_SEL", L"TIP_HOJJET_YENGI", L"TIP_HOJJET_ECHISH", L"TIP_HOJJET_SAQLASH",
    L"TIP_HOJJET_BESISH", L"TIP_TEHRIR_KOCHURUSH", L"TIP_TEHRIR_CHAPLASH", L"TIP_TEHRIR_KESISH",
    L"TIP_TEHRIR_QILISH", L"TIP_TEHRIR_YENIWELISH", L"TIP_TEHRIR_IZDESH",
    L"TIP_TEHRIR_IZDESH_DAWAMLASHTURUSH", L"TIP_BASHQA_KUNUPKA_KONA", L"TIP_BASHQA_KUNUPKA_UKY",
    L"TIP_BASHQA_IMLA", L"MSG_TAL_TITLE", L"MSG_TAL_LAB_ALMASHTURAMSIZ", L"MSG_TAL_BTN_HE",
    L"MSG_TAL_BTN_HEMMNI", L"MSG_TAL_BTN_YAQ", L"MSG_TAL_BTN_TOHTA", L"MSG_PROG_AYLANDUR",
    L"MSG_IZDESH_TEPILMIDI", L"MSG_IZDESH_TUGIDI", L"MSG_UCHUR_CAPTION", L"MSG_NODICTIONARY",
    L"MSG_IMLA_TUGIDI", L"MSG_UFILEOPEN_CODELBL", L"MSG_UFILEOPEN_BELGISI", L"MSG_UFILEOPEN_ASASIRAYON",
    L"MSG_USERLG_UKY", L"MSG_USERLG_JAPANESE", L"MSG_USERLG_ENGLISH", L"MSG_USERLG_CHINESE",
    L"MSG_ABZAS_TIZ", L"MSG_AUTO_DETECT_BOGHDA", L"MSG_AUTO_DETECT_WEIDOS", L"MSG_AUTO_DETECT_WEIWIN",
    L"MSG_SAQLIYALMIDI", L"MSG_OQUSHQILA", L"MSG_CHALA_YEZILDI", L"MSG_OQUYALMIDI", L"MSG_BEK_CHONG",
    L"MSG_KODI_YESHILMIDI", L"MSG_TOLUQ_ECHILMIDI", L"MSG_QISQARTIP_SAQLASH", L"MSG_PEQET_NOL_BAYT",
    L"MSG_BUZUQ_BAYT", L"MSG_AXIRQI_BAYT", L"MSG_YUMSHAQ_QATAR", L"MSG_AXIRQI_NOL", L"MSG_QAYTMAYDU",
    L"MSG_UTF7_BUZUQ", L"MSG_NAMELUM_KOD", L"MSG_TASHLANGHAN_KOD", L"MSG_CHAPLASH_YUMSHAQ_QATAR",
    L"MSG_ALLIQACHAN_BAR", L"MSG_OZGERTILGEN", L"MSG_RUXSET_YOQ", L"MSG_DISKA_TOLDI", L"MSG_ISHLITILIWATIDU",
    L"MSG_BASHQA_NAMDA_SAQLANG",
};
// Counts the keys from the array itself, so the loops below follow any edit to the list, while the
// static_assert that follows still pins the count at 203; adding or removing a key means changing
// both.
constexpr int BUILT_IN_COUNT = sizeof BUILT_IN_KEYS / sizeof BUILT_IN_KEYS[0];
// The menu, dialog and message texts, then the messages of a save and a load
// that failed, those of a file not read exactly, that of a paste, and last those of a save that failed or asks.
static_assert(BUILT_IN_COUNT == 203, "the built-in text has 203 keys");
// The parser keeps only the first UI_TEXT_CAPACITY entries and drops the rest without error, so a
// built-in text longer than the table would quietly lose its last keys; this makes that a build
// failure instead.
static_assert(BUILT_IN_COUNT <= UI_TEXT_CAPACITY, "every built-in text has a place in the table");

// Checks the raw resource bytes rather than the parsed table: the UTF-8 signature, CR LF after
// every line including the last, one line per key in the order of BUILT_IN_KEYS, and at most one
// '=' per line.
TEST(BuiltInUiText, IsUtf8WithSignatureAndOneKeyValueLinePerKey)
{
    std::vector<std::string> problems;
    // SplitCrLfLines records a problem instead of failing and stops at the first line without CR
    // LF, so a missing final line end shows up as a problem and as one line fewer than keys.
    const std::vector<std::string> lines = SplitCrLfLines(BuiltInBytes(), problems);
    // The streamed message is evaluated only when the expectation fails, that is when problems is
    // non-empty, so front() never reads an empty vector.
    EXPECT_TRUE(problems.empty()) << problems.front();
    // ASSERT ends the test on a count mismatch, so the indexed loop never reads past the end of
    // lines.
    ASSERT_EQ(lines.size(), size_t(BUILT_IN_COUNT));
    for (int i = 0; i < BUILT_IN_COUNT; ++i) {
        const std::string& line = lines[i];
        // find and rfind agree only when the line holds at most one '='; with none both give npos
        // and the check passes. The parser splits at the first and last '=', so "A=B=C" would
        // become key A with value C and lose the middle.
        EXPECT_EQ(line.find('='), line.rfind('=')) << line;
        // With no '=' find gives npos and substr takes the whole line, so such a line fails here;
        // the message counts lines from one.
        EXPECT_EQ(line.substr(0, line.find('=')), Utf8(BUILT_IN_KEYS[i])) << "line " << i + 1;
        // Lines were cut at CR, so any LF still inside is a bare one, and NormalizeLineEnds would
        // turn it into a line end that splits the entry in two.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

// UiTextFileName names no file for UILANG_UEY, so with no path this reads the built-in resource.
TEST(BuiltInUiText, LoadsEveryKeyInOrderWithAValue)
{
    LoadedUiText loaded(UILANG_UEY);
    // The result is the number of stored entries, so equality means no line was dropped or merged.
    ASSERT_EQ(loaded.result, BUILT_IN_COUNT);
    for (int i = 0; i < BUILT_IN_COUNT; ++i) {
        EXPECT_STREQ(loaded.table.keys[i], BUILT_IN_KEYS[i]);
        // Only the first character is checked: each value must hold at least one.
        EXPECT_NE(loaded.table.values[i][0], L'\0') << BUILT_IN_KEYS[i];
    }
}

TEST(BuiltInUiText, HoldsTheTextsOtherWindowsQuote)
{
    // Whole values are compared exactly; Value gives "(missing)" for an absent key, so a lost key
    // fails with that text rather than crashing.
    const struct { const wchar_t* key; const wchar_t* value; } cases[] = {
        {L"MSG_CAPTION", L"ئاگاھلاندۇرۇش - Velmora"},
        {L"MSG_UCHUR_CAPTION", L"ئۇچۇر - Velmora"},
        {L"MSG_NOFILENAME", L"نامسىز"},
        {L"MSG_LINE_COL", L"قۇر: %d ئىستون: %d"},
        {L"MSG_INSERT", L"قىستۇرۇش"},
        {L"MSG_WRITE", L"ئۈستىگە يېزىش"},
        {L"MSG_FONT_TITLE", L"Velmora - خەت نۇسخىسىنى تاللاش"},
        {L"MSG_OPENFILETYPE", L"ئۇيغۇر يۇنىكود ھۆججىتى(*.vmx)|*.vmx;*.txt|بارلىق ھۆججەت(*.*)|*.*|"},
        {L"MSG_SAVEFILETYPE", L"ئۇيغۇر يۇنىكود ھۆججىتى(*.vmx)|*.vmx|بارلىق ھۆججەت(*.*)|*.*|"},
        {L"MSG_HTMLSAVE", L"HTML شەكلىدە ساقلاش(*.html)|*.html|"},
        {L"TEHRIR_KOCHURUSH", L"كۆچۈرۈش\tCtrl+C"},
        {L"TEHRIR_KOCHURUSH_ALL", L"ئاساسىي كودى(0x0600~0x06FF)نى ئىشلەتمەي كۆچۈرۈش"},
        {L"TEHRIR_CHAPLASH", L"چاپلاش\tCtrl+V"},
        {L"TEHRIR_KESISH", L"كېسىپ ئېلىش\tCtrl+X"},
        {L"TEHRIR_OCHURUSH", L"ئۆچۈرۈش\tDelete"},
        {L"TEHRIR_TALNICHONG", L"تاللانغاننى چوڭ يېزىلىشقا ئايلاندۇرۇش\tCtrl+U"},
        {L"TEHRIR_TALNIKICHIK", L"تاللانغاننى كىچىك يېزىلىشقا ئايلاندۇرۇش\tCtrl+L"},
        {L"MSG_IZDESH_TEPILMIDI", L"ئىزدىگەن سۆز تېپىلمىدى"},
        {L"MSG_IZDESH_TUGIDI", L"ھۆججەتنىڭ ئاخىرغىچە ئىزدەپ بولدۇم"},
        {L"MSG_TAL_TITLE", L"ئالماشتۇرۇش ئۇسۇلىنى تاللاش"},
        {L"MSG_TAL_LAB_ALMASHTURAMSIZ", L"ئالماشتۇرامسىز؟"},
        {L"MSG_TAL_BTN_HE", L"ھەئە"},
        {L"MSG_TAL_BTN_HEMMNI", L"ھەممىنى"},
        {L"MSG_TAL_BTN_YAQ", L"ياق"},
        {L"MSG_TAL_BTN_TOHTA", L"توختاش"},
        {L"MSG_SETFONT_TAMAM", L"تامام"},
        {L"MSG_SETFONT_CANCEL", L"ئىناۋەتسىز"},
        {L"MSG_PROG_AYLANDUR", L"ئايلاندۇرامسىز؟"},
        {L"MSG_ABZAS_TIZ", L"ئوخشاش قۇرنى قىسقارتسۇنمۇ؟"},
    };
    LoadedUiText loaded(UILANG_UEY);
    for (const auto& c : cases) EXPECT_EQ(loaded.Value(c.key), c.value) << c.key;
}

TEST(BuiltInUiText, KeepsTheFormsItsCallersRelyOn)
{
    // Menu texts whose value must hold exactly one TAB with accelerator text after it; every other
    // value must hold none.
    const wchar_t* const withAccelerator[] = {
        L"TEHRIR_HEM_TAL", L"TEHRIR_KOCHURUSH", L"TEHRIR_CHAPLASH", L"TEHRIR_KESISH", L"TEHRIR_OCHURUSH",
        L"TEHRIR_HOJJETBESHI", L"TEHRIR_HOJJETAHIRI", L"TEHRIR_TALNIUKY", L"TEHRIR_TALNIKONA",
        L"TEHRIR_TALNICHONG", L"TEHRIR_TALNIKICHIK",
    };
    // Each filter description and each pattern is followed by one '|', so two description and
    // pattern pairs give 4 and one pair gives 2.
    const struct { const wchar_t* key; size_t separators; } filters[] = {
        {L"MSG_OPENFILETYPE", 4}, {L"MSG_SAVEFILETYPE", 4}, {L"MSG_HTMLSAVE", 2},
    };
    LoadedUiText loaded(UILANG_UEY);
    ASSERT_EQ(loaded.result, BUILT_IN_COUNT);
    for (int i = 0; i < loaded.table.count; ++i) {
        const std::wstring key = loaded.table.keys[i], value = loaded.table.values[i];
        bool accelerator = false;
        for (const wchar_t* k : withAccelerator) accelerator |= key == k;
        const size_t tab = value.find(L'\t');
        // The check runs both ways: a listed key without a TAB fails, and so does an unlisted key
        // with one.
        EXPECT_EQ(tab != std::wstring::npos, accelerator) << key;
        if (accelerator) {
            // Searching from tab + 1 is fine even when the TAB is last, since find at size() gives
            // npos; the next check then catches the empty accelerator.
            EXPECT_EQ(value.find(L'\t', tab + 1), std::wstring::npos) << key;
            EXPECT_GT(value.size(), tab + 1) << key;
        }
        // Only MSG_LINE_COL may contain '%', and it fails here if it has none; its exact
        // conversions are checked after the loop.
        EXPECT_EQ(value.find(L'%') != std::wstring::npos, key == L"MSG_LINE_COL") << key;
        size_t bars = 0;
        for (wchar_t c : value) bars += c == L'|';
        // Stays 0 for keys outside filters, so a stray '|' in any other value fails the count
        // below.
        size_t expectedBars = 0;
        for (const auto& f : filters)
            if (key == f.key) expectedBars = f.separators;
        EXPECT_EQ(bars, expectedBars) << key;
        if (expectedBars) {
            // A filter must end with '|', so its last pattern is closed like the others.
            EXPECT_EQ(value.back(), L'|') << key;
        }
        // The transliterations copy anything between '<' and '>' unconverted.
        EXPECT_EQ(value.find_first_of(L"<>"), std::wstring::npos) << key;
    }
    // SamePrintfConversions ignores the text and widths around the conversions, so this pins
    // MSG_LINE_COL to two int conversions in that order.
    EXPECT_TRUE(SamePrintfConversions(loaded.table.Find(L"MSG_LINE_COL"), L"%d %d"));
}

// A key and its expected value; a braced list of these builds the cases for ExpectTransliterated.
struct KeyValue {
    const wchar_t* key;
    const wchar_t* value;
};

// A transliterated built-in text: every key kept in order, every value free of
// Arabic-script letters and begun with a capital, and the named values exact.
void ExpectTransliterated(int language, wchar_t (*toUpper)(wchar_t), const std::vector<KeyValue>& cases)
{
    // UiTextFileName names no file for UILANG_ULY or UILANG_USY, so these tables are built from
    // the built-in resource as well.
    LoadedUiText loaded(language);
    ASSERT_EQ(loaded.result, BUILT_IN_COUNT);
    for (int i = 0; i < BUILT_IN_COUNT; ++i) {
        EXPECT_STREQ(loaded.table.keys[i], BUILT_IN_KEYS[i]);
        const wchar_t* value = loaded.table.values[i];
        // Passes when toUpper leaves the first character unchanged; ParseUiText capitalises values
        // for these two languages, so this checks that step reached every value.
        EXPECT_EQ(toUpper(value[0]), value[0]) << BUILT_IN_KEYS[i];
        // ASSERT_FALSE leaves this helper at the first character in the Arabic block 0x0600 to
        // 0x06FF, so one untransliterated value is reported once and not once per letter.
        for (const wchar_t* p = value; *p; ++p) ASSERT_FALSE(*p >= 0x0600 && *p <= 0x06FF) << BUILT_IN_KEYS[i];
    }
    for (const auto& c : cases) EXPECT_EQ(loaded.Value(c.key), c.value) << c.key;
    // Holds each value to the forms of the UEY value of the same key; the name only labels
    // failures, and every language other than ULY is labelled USY.
    ExpectSameForms(loaded.table, LoadedUiText(UILANG_UEY).table, language == UILANG_ULY ? L"ULY" : L"USY");
}

TEST(BuiltInUiText, InUlyStartsEveryValueWithACapitalAndMarksInnerHamzas)
{
    // Each hex escape is closed by breaking the literal where a hex digit follows, as before the e
    // after \x2019 and the ch after \x00F6; without the break the letter would join the escape and
    // give another character.
    ExpectTransliterated(UILANG_ULY, UlyToUpper, {
        {L"MSG_TAL_BTN_HE", L"He\x2019" L"e"},
        {L"MSG_CAPTION", L"Agahlandurush - Velmora"},
        {L"MSG_LINE_COL", L"Qur: %d iston: %d"},
        {L"MSG_NOFILENAME", L"Namsiz"},
        {L"TEHRIR_KOCHURUSH", L"K\x00F6" L"ch\x00FC" L"r\x00FC" L"sh\tCtrl+C"},
        {L"MSG_TAL_LAB_ALMASHTURAMSIZ", L"Almashturamsiz?"},
        {L"MSG_OPENFILETYPE", L"Uyghur yunikod h\x00F6jjiti(*.vmx)|*.vmx;*.txt|barliq h\x00F6jjet(*.*)|*.*|"},
    });
}

TEST(BuiltInUiText, InCyrillicStartsEveryValueWithACapital)
{
    // The same checks with UsyToUpper; the trailing comments give the readable text of the escaped
    // values.
    ExpectTransliterated(UILANG_USY, UsyToUpper, {
        {L"MSG_NOFILENAME", L"\x041D\x0430\x043C\x0441\x0438\x0437"},  // Намсиз
        {L"MSG_TAL_BTN_YAQ", L"\x042F\x049B"},                          // Яқ
        {L"MSG_LINE_COL", L"\x049A\x0443\x0440: %d \x0438\x0441\x0442\x043E\x043D: %d"},
    });
}

}  // namespace
