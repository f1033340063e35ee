/*
 * Returns each SpellerText in the requested interface language. Japanese, English, Chinese and
 * German come straight from a table. ULY and Cyrillic are transliterated from the Uyghur column on
 * first request and cached until FreeSpellerTexts releases them, so no pointer returned for those
 * two languages may be used after that call.
 */
#include "speller/speller_texts.h"

#include "textcore/ui_text_loader.h"

namespace {

// Count is the enum's last member, so the table has exactly one row per text.
constexpr int TEXT_COUNT = static_cast<int>(SpellerText::Count);

// Columns: Uyghur, Japanese, English, Chinese, German.
constexpr const wchar_t* TEXTS[TEXT_COUNT][5] = {
    {L"ئىملا تەكشۈرۈش", L"スペルチェック", L"Spelling", L"拼写检查", L"Rechtschreibung"},
    {L"لۇغەتتە يوق سۆز:", L"辞書にない語:", L"Not in the dictionary:", L"词典中没有的词:", L"Nicht im Wörterbuch:"},
    {L"تەۋسىيەلەر:", L"候補:", L"Suggestions:", L"建议:", L"Vorschläge:"},
    {L"(تەۋسىيە يوق)", L"(候補なし)", L"(no suggestions)", L"(无建议)", L"(keine Vorschläge)"},
    {L"ئالماشتۇرىدىغان سۆز:", L"置換後の文字列:", L"Replace with:", L"替换为:", L"Ersetzen durch:"},
    {L"ئالماشتۇرۇش", L"置換", L"Replace", L"替换", L"Ersetzen"},
    {L"ئۆتكۈزۈۋېتىش", L"スキップ", L"Skip", L"跳过", L"Überspringen"},
    {L"توختاش", L"中止", L"Stop", L"停止", L"Anhalten"},
    {L"ئىزدەش ياكى ئالماشتۇرۇش", L"検索と置換", L"Find or Replace", L"查找或替换", L"Suchen und Ersetzen"},
    {L"ئىزدەيدىغان سۆز:", L"検索する文字列:", L"Find what:", L"查找内容:", L"Suchen nach:"},
    {L"ماس كېلىش ئۇسۇلى", L"一致の方法", L"Match", L"匹配方式", L"Übereinstimmung"},
    {L"پۈتۈن سۆز", L"単語全体", L"Whole word", L"全词匹配", L"Ganzes Wort"},
    {L"سۆزنىڭ بېشى", L"単語の先頭", L"Start of a word", L"词首", L"Wortanfang"},
    {L"سۆزنىڭ ئاخىرى", L"単語の末尾", L"End of a word", L"词尾", L"Wortende"},
    {L"ھەممە يەردە", L"どこでも", L"Anywhere", L"任意位置", L"Überall"},
    {L"ئىزدەش", L"検索", L"Find", L"查找", L"Suchen"},
    {L"ئىناۋەتسىز", L"キャンセル", L"Cancel", L"取消", L"Abbrechen"},
};

// The ULY and Cyrillic texts, made on first use.
wchar_t* transliterated[2][TEXT_COUNT] = {};

}  // namespace

const wchar_t* GetSpellerText(SpellerText text, int language)
{
    const int row = static_cast<int>(text);
    // Count itself, or any cast value outside the table, gives an empty string instead of a read
    // past the rows.
    if (row < 0 || row >= TEXT_COUNT) return L"";
    switch (language) {
    case 1:
    case 2: {
        // Language 1 uses the first cache row and language 2 the second. The reference lets the
        // transliteration be stored straight into the cache slot.
        wchar_t*& cached = transliterated[language - 1][row];
        if (!cached) cached = TransliterateUiText(TEXTS[row][0], language == 1 ? UILANG_ULY : UILANG_USY);
        // When transliteration yields null, the Arabic-script text is returned. The slot stays
        // empty, so the next call tries again.
        return cached ? cached : TEXTS[row][0];
    }
    case 3: return TEXTS[row][1];
    case 4: return TEXTS[row][2];
    case 5: return TEXTS[row][3];
    case 6: return TEXTS[row][4];
    default: return TEXTS[row][0];
    }
}

void FreeSpellerTexts()
{
    for (auto& language : transliterated) {
        for (wchar_t*& text : language) {
            // Each slot is reset to null so that a later GetSpellerText transliterates afresh
            // instead of returning released memory.
            delete[] text;
            text = nullptr;
        }
    }
}
