// The word list in memory: reading it, lookup, and suggestions by edits.
#include "speller/dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "real_library.h"
#include "speller/speller_resources.h"

namespace {

std::string Utf8(const std::wstring& text)
{
    std::string out(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], static_cast<int>(out.size()), nullptr, nullptr);
    out.pop_back();
    return out;
}

SpelledWord Spell(const std::wstring& word) { return SpellWord(word.c_str()); }

bool Contains(const Dictionary& dictionary, const std::wstring& word)
{
    const SpelledWord s = Spell(word);
    return dictionary.Contains(s.codes, s.length);
}

std::wstring WordText(const Dictionary& dictionary, uint32_t index)
{
    wchar_t text[Dictionary::WORD_MAX + 1];
    WriteSpelledWord(dictionary.Word(index), dictionary.WordLength(index), text, Dictionary::WORD_MAX + 1);
    return text;
}

std::vector<std::wstring> Suggestions(Dictionary& dictionary, const std::wstring& word, int limit = 10)
{
    const SpelledWord s = Spell(word);
    std::vector<Dictionary::Suggestion> found(static_cast<size_t>(limit));
    const int n = dictionary.Suggest(s.codes, s.length, found.data(), limit);
    std::vector<std::wstring> texts;
    for (int i = 0; i < n; ++i) texts.push_back(WordText(dictionary, found[static_cast<size_t>(i)].word));
    return texts;
}

// A small list: kitab (book), kitabxana (library), mektep (school), qelem
// (pen), qelb (heart), köz (eye), kez (time), söz (word), sez (feel).
const wchar_t* const KITAB = L"كىتاب";
const wchar_t* const KITABXANA = L"كىتابخانا";
const wchar_t* const MEKTEP = L"مەكتەپ";
const wchar_t* const QELEM = L"قەلەم";
const wchar_t* const QELB = L"قەلب";
const wchar_t* const KOZ = L"كۆز";
const wchar_t* const KEZ = L"كەز";
const wchar_t* const SOZ = L"سۆز";
const wchar_t* const SEZ = L"سەز";

class SmallDictionary : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::wstring list = L"# a comment line\r\n";
        for (const wchar_t* w : {KITAB, KITABXANA, MEKTEP, QELEM, QELB, KOZ, KEZ, SOZ, SEZ}) list += std::wstring(w) + L"\r\n";
        list += KITAB;  // twice, and the last line without its line end
        const std::string bytes = Utf8(list);
        ASSERT_TRUE(dictionary.Load(bytes.data(), bytes.size()));
    }
    Dictionary dictionary;
};

TEST(DictionaryLoad, TakesWordsOfBaseLettersAndSkipsEveryOtherLine)
{
    const std::wstring lines[] = {
        L"كىتاب",                            // a word
        L"kitab",                            // Latin
        L"كىتاب1",                           // a digit in it
        L"ﻛﯩﺘﺎﺏ",                            // presentation forms: the list holds stored text only
        L"ك-ك",                              // a hyphen
        L"أ",                                // Arabic, not Uyghur
        std::wstring(51, L'\x0628'),         // longer than a word may be
        std::wstring(50, L'\x0628'),         // the longest word
        L"",                                 // empty lines are no lines
    };
    std::string bytes;
    for (const auto& line : lines) bytes += Utf8(line) + "\n";
    bytes += "\xD8";  // a cut-off letter at the end

    Dictionary dictionary;
    ASSERT_TRUE(dictionary.Load(bytes.data(), bytes.size()));
    EXPECT_EQ(dictionary.Size(), 2u);
    EXPECT_EQ(dictionary.SkippedLines(), 7u);
    EXPECT_TRUE(Contains(dictionary, L"كىتاب"));
    EXPECT_TRUE(Contains(dictionary, std::wstring(50, L'\x0628')));
    EXPECT_FALSE(Contains(dictionary, std::wstring(51, L'\x0628')));
}

TEST(DictionaryLoad, AListWithoutWordsLeavesTheDictionaryEmpty)
{
    Dictionary dictionary;
    const std::string none = "# nothing\nabc\n";
    EXPECT_FALSE(dictionary.Load(none.data(), none.size()));
    EXPECT_FALSE(dictionary.Loaded());
    EXPECT_FALSE(dictionary.Load(nullptr, 0));
    EXPECT_FALSE(Contains(dictionary, KITAB));
    EXPECT_EQ(Suggestions(dictionary, KITAB).size(), 0u);
}

TEST_F(SmallDictionary, FindsEachWordOnceAndNothingElse)
{
    EXPECT_EQ(dictionary.Size(), 9u);
    for (const wchar_t* w : {KITAB, KITABXANA, MEKTEP, QELEM, QELB, KOZ, KEZ, SOZ, SEZ}) EXPECT_TRUE(Contains(dictionary, w)) << w;
    // Prefixes, extensions and near words are not words.
    for (const wchar_t* w : {L"كىتا", L"كىتابخان", L"كىتابلار", L"مەكتەب", L"ك"}) EXPECT_FALSE(Contains(dictionary, w)) << w;
}

TEST_F(SmallDictionary, SuggestsTheWordOneEditAwayFirst)
{
    const struct { const char* name; const wchar_t* misspelled; const wchar_t* first; } cases[] = {
        {"a letter left out", L"كىتب", KITAB},
        {"a letter too many", L"كىتاابخانا", KITABXANA},
        {"a letter written for another", L"مەكتەب", MEKTEP},
        {"two neighbours swapped", L"قلەەم", QELEM},
        {"the first letter missing", L"ىتاب", KITAB},
        {"a letter added at the end", L"مەكتەپپ", MEKTEP},
    };
    for (const auto& c : cases) {
        const auto found = Suggestions(dictionary, c.misspelled);
        ASSERT_FALSE(found.empty()) << c.name;
        EXPECT_EQ(found[0], c.first) << c.name;
    }
}

TEST_F(SmallDictionary, SuggestsWordsTwoEditsAwayAfterThoseOneEditAway)
{
    const struct { const char* name; const wchar_t* misspelled; const wchar_t* expected; } cases[] = {
        {"two letters left out", L"كتابخاا", KITABXANA},
        {"a swap and a wrong letter", L"مەتكەب", MEKTEP},
        {"two wrong letters", L"قىلىم", QELEM},
        {"a letter too many and one missing", L"كىتتابخان", KITABXANA},
    };
    for (const auto& c : cases) {
        const auto found = Suggestions(dictionary, c.misspelled);
        EXPECT_NE(std::find(found.begin(), found.end(), c.expected), found.end()) << c.name;
    }
    // qelbe: qelb is one edit away, qelem two; the nearer comes first.
    const auto found = Suggestions(dictionary, L"قەلبە");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], QELB);
    EXPECT_EQ(found[1], QELEM);
}

TEST_F(SmallDictionary, SuggestsNothingFartherThanTwoEditsAndNeverTheWordItself)
{
    EXPECT_EQ(Suggestions(dictionary, L"پپپپپپپپ").size(), 0u);
    EXPECT_EQ(Suggestions(dictionary, L"كىتابخانىلار").size(), 0u);  // three letters more
    const auto nearby = Suggestions(dictionary, KITAB);
    EXPECT_EQ(std::find(nearby.begin(), nearby.end(), KITAB), nearby.end());
}

TEST_F(SmallDictionary, RanksAConfusedVowelOrConsonantAboveAnyOtherLetter)
{
    // köz and kez are both one letter from kaz; a for e is a vowel-harmony slip.
    const auto kaz = Suggestions(dictionary, L"كاز");
    ASSERT_GE(kaz.size(), 2u);
    EXPECT_EQ(kaz[0], KEZ);
    // söz and sez from süz: ü for ö is the nearer slip.
    const auto suz = Suggestions(dictionary, L"سۈز");
    ASSERT_GE(suz.size(), 2u);
    EXPECT_EQ(suz[0], SOZ);
}

Dictionary ListOf(std::initializer_list<const wchar_t*> words)
{
    std::wstring list;
    for (const wchar_t* w : words) list += std::wstring(w) + L"\n";
    const std::string bytes = Utf8(list);
    Dictionary dictionary;
    dictionary.Load(bytes.data(), bytes.size());
    return dictionary;
}

TEST(DictionaryRanking, PutsTheLikelierSlipFirstWhereEditsTie)
{
    // Each misspelling is one edit from both words; the list puts the word
    // of the unlikelier slip first.
    const struct { const char* name; const wchar_t* unlikelier; const wchar_t* likelier; const wchar_t* typed; } cases[] = {
        {"a letter left out before a far wrong letter", QELB, QELEM, L"قەلم"},
        {"a neighbouring key before a far one: d is next to s, m is not", L"مەن", L"سەن", L"دەن"},
        {"the same key without Shift: f types a, Shift+f types f", L"تات", L"تاف", L"تاا"},
        {"a letter typed twice before a far wrong letter", L"بالا", L"بال", L"بالل"},
    };
    for (const auto& c : cases) {
        Dictionary dictionary = ListOf({c.unlikelier, c.likelier});
        const auto found = Suggestions(dictionary, c.typed);
        ASSERT_EQ(found.size(), 2u) << c.name;
        EXPECT_EQ(found[0], c.likelier) << c.name;
    }
}

TEST_F(SmallDictionary, CorrectsPlainlyOnlyWhenOneWordOneEditAwayIsFarLikeliest)
{
    auto plain = [&](const std::wstring& typed) {
        const SpelledWord s = Spell(typed);
        LetterCode out[Dictionary::WORD_MAX];
        const int n = dictionary.PlainCorrection(s.codes, s.length, out);
        wchar_t text[Dictionary::WORD_MAX + 1];
        WriteSpelledWord(out, n, text, Dictionary::WORD_MAX + 1);
        return std::wstring(text);
    };
    EXPECT_EQ(plain(L"كىتب"), KITAB);
    EXPECT_EQ(plain(L"قەلم"), QELEM) << "the letter left out, not the wrong letter of qelb";
    EXPECT_EQ(plain(L"كز"), L"") << "köz and kez, each with its vowel left out";
    EXPECT_EQ(plain(L"كىتابخانىلار"), L"") << "nothing one edit away";
    EXPECT_EQ(plain(L"كتابخاا"), L"") << "kitabxana is two edits away";
}

TEST_F(SmallDictionary, KeepsToTheLimitAndAnswersEveryLength)
{
    EXPECT_EQ(Suggestions(dictionary, L"كۇز", 1).size(), 1u);
    EXPECT_EQ(Suggestions(dictionary, L"", 10).size(), 0u);
    EXPECT_EQ(Suggestions(dictionary, std::wstring(50, L'\x0628'), 10).size(), 0u);
    const SpelledWord tooLong = Spell(std::wstring(120, L'\x0628'));
    Dictionary::Suggestion out[4];
    EXPECT_EQ(dictionary.Suggest(tooLong.codes, tooLong.length, out, 4), 0);
}

// The word list the library carries, read from the built library.
class RealWordList : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        list = LibraryWordList();
        ASSERT_FALSE(list.empty()) << "Lexorin.Dll and its word list";
        size = list.size();
        lines = 0;
        for (size_t start = 0; start < list.size();) {
            size_t end = list.find('\n', start);
            if (end == std::string::npos) end = list.size();
            if (end > start && list[start] != '#') ++lines;
            start = end + 1;
        }
        dictionary = new Dictionary;
        ASSERT_TRUE(dictionary->Load(list.data(), list.size()));
    }
    static void TearDownTestSuite()
    {
        delete dictionary;
        dictionary = nullptr;
    }
    static inline std::string list;
    static inline size_t size = 0;
    static inline uint32_t lines = 0;
    static inline Dictionary* dictionary = nullptr;
};

TEST_F(RealWordList, HoldsAboutNinetyThousandWordsAndEveryLineIsOne)
{
    EXPECT_GT(dictionary->Size(), 85000u);
    EXPECT_LT(dictionary->Size(), 95000u);
    // The list is made in the editor's normalised form: no line is lost.
    EXPECT_EQ(dictionary->SkippedLines(), 0u);
    EXPECT_EQ(dictionary->Size(), lines);
    for (const wchar_t* w : {words::BOOK, words::SCHOOL, words::UYGHUR, words::DOCTOR, words::CHECKING})
        EXPECT_TRUE(Contains(*dictionary, w)) << w;
}

TEST_F(RealWordList, FindsEveryWordFromEachOfItsOneAndTwoEditMisspellings)
{
    // Every 97th word, spoilt in the ways a hand slips; the index must lead
    // back to it each time, whatever else lies as near.
    int checked = 0;
    for (uint32_t i = 0; i < dictionary->Size(); i += 97) {
        const int n = dictionary->WordLength(i);
        if (n < 6) continue;
        const LetterCode* w = dictionary->Word(i);
        std::vector<std::vector<LetterCode>> spoilt;
        std::vector<LetterCode> word(w, w + n);
        auto deleted = word;
        deleted.erase(deleted.begin() + n / 2);
        spoilt.push_back(deleted);
        auto swapped = word;
        std::swap(swapped[1], swapped[2]);
        spoilt.push_back(swapped);
        auto twice = word;
        twice[0] = static_cast<LetterCode>(twice[0] % LETTER_CODE_COUNT + 1);
        twice.insert(twice.end() - 1, 5);
        spoilt.push_back(twice);
        auto deletedTwice = word;
        deletedTwice.erase(deletedTwice.begin() + 1);
        deletedTwice.erase(deletedTwice.end() - 1);
        spoilt.push_back(deletedTwice);
        for (const auto& s : spoilt) {
            if (dictionary->Contains(s.data(), static_cast<int>(s.size()))) continue;
            std::vector<Dictionary::Suggestion> found(4096);
            const int count = dictionary->Suggest(s.data(), static_cast<int>(s.size()), found.data(), 4096);
            bool back = false;
            for (int k = 0; k < count; ++k) back = back || found[static_cast<size_t>(k)].word == i;
            EXPECT_TRUE(back) << "word " << i;
            ++checked;
        }
    }
    EXPECT_GT(checked, 2000);
}

TEST_F(RealWordList, CorrectsPlainlyExactlyWhenTheFirstSuggestionIsOneEditAwayAndFarLikeliest)
{
    int corrected = 0, refused = 0;
    for (uint32_t i = 0; i < dictionary->Size(); i += 89) {
        std::vector<LetterCode> word(dictionary->Word(i), dictionary->Word(i) + dictionary->WordLength(i));
        if (word.size() < 3) continue;
        // A letter left out, one written for another, or one too many.
        switch (i % 3) {
        case 0: word.erase(word.begin() + static_cast<long>(i % word.size())); break;
        case 1: word[i % word.size()] = static_cast<LetterCode>(i % LETTER_CODE_COUNT + 1); break;
        default: word.insert(word.begin() + static_cast<long>(i % word.size()), static_cast<LetterCode>(i % 7 + 1));
        }
        const int n = static_cast<int>(word.size());
        if (dictionary->Contains(word.data(), n)) continue;
        Dictionary::Suggestion found[2];
        const int count = dictionary->Suggest(word.data(), n, found, 2);
        const bool plain = count > 0 && found[0].edits == 1 &&
                           !(count == 2 && found[1].edits == 1 && found[1].cost < found[0].cost + Dictionary::PLAIN_MARGIN);
        LetterCode out[Dictionary::WORD_MAX];
        const int length = dictionary->PlainCorrection(word.data(), n, out);
        ASSERT_EQ(length > 0, plain) << "word " << i;
        if (!plain) {
            ++refused;
            continue;
        }
        ++corrected;
        EXPECT_EQ(std::vector<LetterCode>(out, out + length),
                  std::vector<LetterCode>(dictionary->Word(found[0].word),
                                          dictionary->Word(found[0].word) + dictionary->WordLength(found[0].word)));
    }
    EXPECT_GT(corrected, 200);
    EXPECT_GT(refused, 50);
}

// The plain correction found by looking up every string one edit from the
// misspelling, which the index must match: the cheapest word, kept when
// every other word costs PLAIN_MARGIN more. The costs are those that `costs`,
// loaded from the same list, gives with its suggestions for the misspelling:
// asking the dictionary under test would make the parts of the index that
// its corrections must make themselves.
struct PlainAnswer {
    std::vector<LetterCode> word;  // empty: none
    int oneEditAway = 0;           // words one edit away (the same word reached twice counts twice)
    bool tied = false;             // another word cost as little as the cheapest
};

PlainAnswer PlainCorrectionOfEveryVariant(const Dictionary& dictionary, Dictionary& costs,
                                          const std::vector<LetterCode>& typed)
{
    PlainAnswer answer;
    std::map<std::vector<LetterCode>, int> suggested;
    bool asked = false;
    const auto costOf = [&](const LetterCode* w, size_t n) {
        if (!asked) {
            asked = true;
            std::vector<Dictionary::Suggestion> found(4096);
            const int count = costs.Suggest(typed.data(), static_cast<int>(typed.size()), found.data(), 4096);
            for (int k = 0; k < count; ++k) {
                const Dictionary::Suggestion& f = found[static_cast<size_t>(k)];
                if (f.edits == 1)
                    suggested[std::vector<LetterCode>(costs.Word(f.word), costs.Word(f.word) + costs.WordLength(f.word))] =
                        f.cost;
            }
        }
        const auto it = suggested.find(std::vector<LetterCode>(w, w + n));
        return it == suggested.end() ? -1 : it->second;
    };
    int best = -1, rival = -1;
    auto consider = [&](const LetterCode* w, size_t n) {
        if (n == 0 || !dictionary.Contains(w, static_cast<int>(n))) return;
        ++answer.oneEditAway;
        const int cost = costOf(w, n);
        if (cost < 0) {
            ADD_FAILURE() << "a word one edit away is not among the suggestions";
            return;
        }
        if (best >= 0 && answer.word == std::vector<LetterCode>(w, w + n)) return;  // the same word by another edit
        if (best >= 0 && cost >= best) {
            if (rival < 0 || cost < rival) rival = cost;
            return;
        }
        rival = best;
        best = cost;
        answer.word.assign(w, w + n);
    };
    const size_t length = typed.size();
    std::vector<LetterCode> s(length + 1);
    for (size_t i = 0; i < length; ++i) {  // a letter left out
        s = typed;
        s.erase(s.begin() + static_cast<long>(i));
        consider(s.data(), length - 1);
    }
    s = typed;
    for (size_t i = 0; i + 1 < length; ++i) {  // two unlike neighbours swapped
        if (s[i] == s[i + 1]) continue;
        std::swap(s[i], s[i + 1]);
        consider(s.data(), length);
        std::swap(s[i], s[i + 1]);
    }
    for (size_t i = 0; i < length; ++i) {  // a letter written for another
        for (LetterCode c = 1; c <= LETTER_CODE_COUNT; ++c) {
            if (c == typed[i]) continue;
            s[i] = c;
            consider(s.data(), length);
        }
        s[i] = typed[i];
    }
    for (size_t i = 0; length < Dictionary::WORD_MAX && i <= length; ++i) {  // a letter put in
        s = typed;
        s.insert(s.begin() + static_cast<long>(i), 0);
        for (LetterCode c = 1; c <= LETTER_CODE_COUNT; ++c) {
            s[i] = c;
            consider(s.data(), length + 1);
        }
    }
    answer.tied = best >= 0 && rival == best;
    if (best < 0 || (rival >= 0 && rival < best + Dictionary::PLAIN_MARGIN)) answer.word.clear();
    return answer;
}

TEST_F(RealWordList, CorrectsPlainlyJustAsLookingUpEveryStringOneEditAwayWould)
{
    // Misspellings of three kinds: every string one edit from a sample of
    // the words (where the word meant often ties with another), words
    // spoilt by one or two slips drawn with a fixed seed, and every string of
    // one or two letters, which have many words one edit away. On a
    // dictionary loaded afresh, so that the corrections make the parts of
    // the index they need.
    Dictionary fresh;
    ASSERT_TRUE(fresh.Load(list.data(), list.size()));
    std::vector<std::vector<LetterCode>> typed;
    for (uint32_t i = 0; i < dictionary->Size(); i += 2011) {
        const std::vector<LetterCode> word(dictionary->Word(i), dictionary->Word(i) + dictionary->WordLength(i));
        for (size_t k = 0; k < word.size(); ++k) {
            auto s = word;
            s.erase(s.begin() + static_cast<long>(k));
            typed.push_back(s);
            if (k + 1 < word.size()) {
                s = word;
                std::swap(s[k], s[k + 1]);
                typed.push_back(s);
            }
        }
        for (size_t k = 0; k <= word.size(); ++k)
            for (LetterCode c = 1; c <= LETTER_CODE_COUNT; ++c) {
                auto s = word;
                s.insert(s.begin() + static_cast<long>(k), c);
                typed.push_back(s);
                if (k < word.size()) {
                    s = word;
                    s[k] = c;
                    typed.push_back(s);
                }
            }
    }
    uint64_t seed = 20261217;
    auto below = [&seed](size_t n) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<size_t>((seed >> 33) % n);
    };
    for (int k = 0; k < 4000; ++k) {
        const uint32_t w = static_cast<uint32_t>(below(dictionary->Size()));
        std::vector<LetterCode> s(dictionary->Word(w), dictionary->Word(w) + dictionary->WordLength(w));
        for (size_t slips = 1 + below(2); slips > 0 && !s.empty(); --slips) {
            const LetterCode c = static_cast<LetterCode>(1 + below(LETTER_CODE_COUNT));
            switch (below(4)) {
            case 0: s.erase(s.begin() + static_cast<long>(below(s.size()))); break;
            case 1: s.insert(s.begin() + static_cast<long>(below(s.size() + 1)), c); break;
            case 2: s[below(s.size())] = c; break;
            default:
                if (s.size() > 1) {
                    const size_t at = below(s.size() - 1);
                    std::swap(s[at], s[at + 1]);
                }
            }
        }
        typed.push_back(s);
    }
    for (LetterCode a = 1; a <= LETTER_CODE_COUNT; ++a) {
        typed.push_back({a});
        for (LetterCode b = 1; b <= LETTER_CODE_COUNT; ++b) typed.push_back({a, b});
    }

    int corrected = 0, tied = 0, outweighed = 0, alone = 0;
    for (const auto& s : typed) {
        const int n = static_cast<int>(s.size());
        if (n == 0 || n > Dictionary::WORD_MAX || fresh.Contains(s.data(), n)) continue;
        const PlainAnswer expected = PlainCorrectionOfEveryVariant(fresh, *dictionary, s);
        LetterCode out[Dictionary::WORD_MAX];
        const int length = fresh.PlainCorrection(s.data(), n, out);
        ASSERT_EQ(std::vector<LetterCode>(out, out + length), expected.word)
            << "a misspelling of " << n << " letters with " << expected.oneEditAway << " words one edit away";
        if (!expected.word.empty()) ++corrected;
        else if (expected.tied) ++tied;
        else if (expected.oneEditAway) ++outweighed;
        else ++alone;
    }
    // Every way of answering is met often.
    EXPECT_GT(corrected, 3000);
    EXPECT_GT(tied, 1000);
    EXPECT_GT(outweighed, 1000);
    EXPECT_GT(alone, 500);
}

TEST_F(RealWordList, SuggestsTheSameWhateverWasAskedBeforeAndWhicheverPartsOfTheIndexExist)
{
    // Misspellings of varied lengths in turn, on one dictionary and on one
    // loaded for each: on the first the parts of the index come one by one.
    Dictionary asked;
    ASSERT_TRUE(asked.Load(list.data(), list.size()));
    for (uint32_t i = 0, done = 0; i < dictionary->Size() && done < 12; i += 7919) {
        const int n = dictionary->WordLength(i);
        if (n < 3) continue;
        std::vector<LetterCode> word(dictionary->Word(i), dictionary->Word(i) + n);
        word.erase(word.begin() + 1);
        Dictionary fresh;
        ASSERT_TRUE(fresh.Load(list.data(), list.size()));
        Dictionary::Suggestion a[10], b[10];
        const int na = asked.Suggest(word.data(), n - 1, a, 10);
        const int nb = fresh.Suggest(word.data(), n - 1, b, 10);
        ASSERT_EQ(na, nb) << "word " << i;
        for (int k = 0; k < na; ++k) EXPECT_EQ(a[k].word, b[k].word) << "word " << i;
        ++done;
    }
}

}  // namespace
