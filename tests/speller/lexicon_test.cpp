// Word forms on the library's own word list, and lists that do not load.
#include "speller/lexicon.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "bench/misspellings.h"
#include "real_library.h"
#include "speller/one_edit.h"
#include "speller/speller_resources.h"

namespace {

SpelledWord Spell(const std::wstring& word) { return SpellWord(word.c_str()); }

std::string Utf8(const std::wstring& text)
{
    std::string out(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], static_cast<int>(out.size()), nullptr, nullptr);
    out.pop_back();
    return out;
}

// The word list the library carries, read from the built library.
class RealLexicon : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        list = LibraryWordList();
        ASSERT_FALSE(list.empty()) << "Lexorin.Dll and its word list";
        lexicon = new Lexicon;
        ASSERT_TRUE(lexicon->Load(list.data(), list.size()));
    }
    static void TearDownTestSuite()
    {
        delete lexicon;
        lexicon = nullptr;
    }
    static bool IsForm(const std::wstring& word)
    {
        const SpelledWord s = Spell(word);
        return lexicon->IsForm(s.codes, s.length);
    }
    static bool IsWord(const std::wstring& word)
    {
        const SpelledWord s = Spell(word);
        return lexicon->IsWord(s.codes, s.length);
    }
    static inline std::string list;
    static inline Lexicon* lexicon = nullptr;
};

struct FormCase {
    const wchar_t* word;
    const char* why;
};

TEST_F(RealLexicon, TakesTheFormsTheGrammarMakesOfListedStems)
{
    // Judged by the grammar alone, whether the list holds the word or not.
    const FormCase taken[] = {
        {L"كىتابلار", "kitab-lar: plural, back"},
        {L"مەكتەپلەر", "mektep-ler: plural, front"},
        {L"كىتابىمىز", "kitab-imiz: possessive"},
        {L"مەكتەپىمىز", "mektep-imiz: possessive, front"},
        {L"كىتابقا", "kitab-qa: dative after b as voiceless, back"},
        {L"مەكتەپكە", "mektep-ke: dative after p, front"},
        {L"مەكتەپتە", "mektep-te: locative after p"},
        {L"كىتابتىن", "kitab-tin: ablative"},
        {L"بالىسى", "bala-si: possessive raises the stem's a"},
        {L"بالىسىنى", "bala-si-ni: raised stem, then a case"},
        {L"يازغان", "yaz-ghan: participle, back"},
        {L"كەلگەن", "kel-gen: participle, front"},
        {L"يازمايدۇ", "yaz-ma-ydu: negation"},
        {L"كەلمەيدۇ", "kel-me-ydu: negation, front"},
        {L"ئوقۇيالايدۇ", "oqu-yala-ydu: ability after a vowel"},
        {L"يازالمايدۇ", "yaz-alma-ydu: ability denied"},
        {L"يازمىدى", "yaz-ma-di: the suffix's a raised before -di"},
        {L"كېلىدۇ", "kel-idu: a stem of one syllable raised to é"},
        {L"يېزىپ", "yaz-ip: the same before the converb"},
        {L"كىتابچى", "kitab-chi: derivation"},
        {L"كىتابسىز", "kitab-siz: derivation"},
        {L"يازغۇچى", "yaz-ghuchi: agent noun"},
        {L"ئۇيغۇرچە", "uyghur-che"},
        {L"كىتابلىرىمىزدا", "kitab-liri-miz-da: three suffixes"},
        {L"يازغۇچىلارنىڭ", "yaz-ghuchi-lar-ning: three suffixes"},
        {L"مەكتەپلىرىمىزدىمۇ", "mektep-liri-miz-da-mu: four, the -da raised before -mu"},
        {L"ئاخىرلاشتۇرالمايدۇ", "axir-lash-tur-alma-ydu: four"},
    };
    for (const FormCase& c : taken) EXPECT_TRUE(IsForm(c.word)) << c.why;
}

TEST_F(RealLexicon, RefusesWrongHarmonyAlternationsOrdersAndSlips)
{
    const FormCase refused[] = {
        {L"كىتابلەر", "kitab-ler: front plural on a back stem"},
        {L"مەكتەپلار", "mektep-lar: back plural on a front stem"},
        {L"كىتابگە", "kitab-ge: front dative on a back stem"},
        {L"مەكتەپقا", "mektep-qa: back dative on a front stem"},
        {L"يازگەن", "yaz-gen"},
        {L"كەلغان", "kel-ghan"},
        {L"مەكتەپدە", "mektep-de: voiced after p"},
        {L"مەكتەپگە", "mektep-ge: voiced after p"},
        {L"ئۇيغۇرلەر", "uyghur-ler"},
        {L"كەلماگەن", "kel-ma-gen: back negation on a front stem"},
        {L"كىتابنىلار", "kitab-ni-lar: a case before the plural"},
        {L"كىتابىملار", "kitab-im-lar: a possessive before the plural"},
        {L"يازدىماق", "yaz-di-maq: a tense before the infinitive"},
        {L"كىتابلارلار", "kitab-lar-lar: the plural twice"},
        {L"كەلدىغان", "kel-di-ghan"},
        {L"كىتابلرىمىزدا", "kitablirimizda without its i"},
        {L"مەكتەپلىرىمزدىمۇ", "mekteplirimizdimu without an i"},
        {L"يازالمايد", "yazalmaydu without its u"},
        {L"ئۇيغۇرلارنىى", "uyghurlarning with i for ng"},
    };
    for (const FormCase& c : refused) EXPECT_FALSE(IsWord(c.word)) << c.why;
}

TEST_F(RealLexicon, TakesFewOneSlipMisspellingsOfListedWordsForWords)
{
    // Slips of every kind, place and letter, drawn evenly; the grammar's
    // forms must not make the list take many more of them than it does on
    // its own (about 4 in 100).
    const std::vector<misspellings::Codes> words = misspellings::ReadList(list);
    std::vector<const misspellings::Codes*> eligible;
    for (const auto& w : words)
        if (w.size() >= 3 && w.size() <= 15) eligible.push_back(&w);
    misspellings::Random random(99);
    int slips = 0, taken = 0;
    while (slips < 20000) {
        const misspellings::Codes& meant = *eligible[random.Below(eligible.size())];
        misspellings::Codes typed = meant;
        misspellings::Edit(typed, random);
        if (typed == meant || misspellings::Edits(typed, meant) != 1) continue;
        ++slips;
        taken += lexicon->IsWord(typed.data(), static_cast<int>(typed.size()));
    }
    EXPECT_LE(100.0 * taken / slips, 6.0);
}

TEST_F(RealLexicon, RanksTheCommonStemFirstAndGivesTheWritersSuffixesBack)
{
    auto first = [](const std::wstring& word) {
        const SpelledWord s = Spell(word);
        Lexicon::Candidate found[10];
        const int n = lexicon->Suggest(s.codes, s.length, found, 10);
        wchar_t text[Lexicon::WORD_MAX + 1] = {};
        if (n > 0) WriteSpelledWord(found[0].letters, found[0].length, text, Lexicon::WORD_MAX + 1);
        return std::wstring(text);
    };
    // uyxur: as near to uytur as to uyghur, which has far more forms.
    EXPECT_EQ(first(L"ئۇيخۇر"), L"ئۇيغۇر");
    // A slip in the stem of a form no list holds: the stem mended, the
    // suffixes kept.
    EXPECT_EQ(first(L"دوختورلىرىمىزدا"), L"دوختۇرلىرىمىزدا");
}

TEST_F(RealLexicon, CorrectsUnaskedToListedWordsOnlyAndLeavesWordsInDoubt)
{
    auto plain = [](const std::wstring& word) {
        const SpelledWord s = Spell(word);
        LetterCode out[Lexicon::WORD_MAX];
        wchar_t text[Lexicon::WORD_MAX + 1] = {};
        const int n = lexicon->PlainCorrection(s.codes, s.length, out);
        WriteSpelledWord(out, n, text, Lexicon::WORD_MAX + 1);
        return std::wstring(text);
    };
    // Correct words of real text that neither the list nor the grammar
    // knows (a loan's suffix in the harmony it keeps, a verb of an unknown
    // stem): one edit from a form of the grammar, which is no correction.
    for (const wchar_t* word : {L"زىيارەتچان", L"كودلانغان", L"كىچىكلەشنى"}) EXPECT_EQ(plain(word), L"") << word;
    // A slip of a listed word, inflected, is mended.
    EXPECT_EQ(plain(L"ئالمسشتۇرۇش"), L"ئالماشتۇرۇش");
    EXPECT_EQ(plain(L"تۈكىي"), L"تۈركىي");
}

TEST_F(RealLexicon, WeighsEveryFormOneEditAwayThatTheGrammarTakes)
{
    // The forms one edit from a slip, found by trying each string one edit
    // away against the grammar and the list, are those suggestions offer
    // and those automatic correction weighs: none is passed over, whichever
    // letter the slip is in.
    const std::vector<misspellings::Misspelling> slips = misspellings::Make(misspellings::ReadList(list), 1, 2000);
    ASSERT_EQ(slips.size(), 2000u);
    const Dictionary& words = lexicon->Words();
    Dictionary nearest;  // the same list, searched apart
    ASSERT_TRUE(nearest.Load(list.data(), list.size()));
    int formsSeen = 0;
    for (const misspellings::Misspelling& slip : slips) {
        const LetterCode* typed = slip.typed.data();
        const int length = static_cast<int>(slip.typed.size());
        std::set<misspellings::Codes> forms;
        LetterCode s[Lexicon::WORD_MAX + 2];
        ForEachOneEdit(typed, length, s, [&](const LetterCode* edited, int n, int) {
            if (lexicon->IsForm(edited, n) && !words.Contains(edited, n)) forms.emplace(edited, edited + n);
        });
        formsSeen += static_cast<int>(forms.size());
        std::vector<Lexicon::Candidate> found(600);
        const int count = lexicon->Suggest(typed, length, found.data(), static_cast<int>(found.size()));
        std::set<misspellings::Codes> offered;
        for (int i = 0; i < count; ++i)
            if (!found[i].listed) offered.emplace(found[i].letters, found[i].letters + found[i].length);
        EXPECT_EQ(offered, forms) << misspellings::Utf8(slip.typed);

        // Corrected unasked: the cheapest listed word, when every other word
        // and form one edit away costs the margin more.
        int best = -1, rival = -1;
        uint32_t bestWord = 0;
        ASSERT_TRUE(nearest.NearestOneEdit(typed, length, best, bestWord, rival));
        for (const misspellings::Codes& form : forms) {
            const int cost = Dictionary::SlipCost(typed, length, form.data(), static_cast<int>(form.size()));
            if (best >= 0 && cost < best + Dictionary::PLAIN_MARGIN) best = -1;
        }
        const bool plain = best >= 0 && (rival < 0 || rival >= best + Dictionary::PLAIN_MARGIN);
        LetterCode out[Lexicon::WORD_MAX];
        const int corrected = lexicon->PlainCorrection(typed, length, out);
        ASSERT_EQ(corrected > 0, plain) << misspellings::Utf8(slip.typed);
        if (plain) {
            EXPECT_EQ(misspellings::Codes(out, out + corrected),
                      misspellings::Codes(words.Word(bestWord), words.Word(bestWord) + words.WordLength(bestWord)));
        }
    }
    EXPECT_GT(formsSeen, 100);
}

// Lists as they come damaged: none gives a dictionary, and none is read
// again for every word that is checked.
// A noun makes verbs with -la only where the list shows such a verb's
// forms: a listed -lap or -lighan says so, its plural or -liq does not; a
// listed word that is no stem needs two different forms of the verb.
TEST(LexiconVerbsOfNouns, FollowTheVerbFormsTheListHolds)
{
    const char* lines[] = {
        "ئىزاھ\t3nb", "ئىزاھلاپ", "ئىزاھلىق",            // izah: a noun, with izahlap
        "كىتاب\t5nb", "كىتابلار", "كىتابلىق",            // kitab: a noun, no verb listed
        "تەقسىم", "تەقسىملەپ", "تەقسىملەش",               // teqsim: no stem, two forms of its verb
        "جەزم", "جەزملەش",                                // jezm: no stem, one form
    };
    std::string list;
    for (const char* line : lines) list += std::string(line) + "\n";
    Lexicon lexicon;
    ASSERT_TRUE(lexicon.Load(list.data(), list.size()));
    const struct {
        const wchar_t* word;
        bool taken;
        const char* why;
    } cases[] = {
        {L"ئىزاھلانغان", true, "izah-lan-ghan"},
        {L"ئىزاھلىيالمىدى", true, "izah-li-yalmi-di: -la raised before the ability"},
        {L"ئىزاھلايدىغان", true, "izah-la-ydighan"},
        {L"ئىزاھلاردا", true, "izah-lar-da: the noun's own forms stay"},
        {L"كىتابلانغان", false, "kitab-lan-ghan: the list shows no verb of kitab"},
        {L"كىتابلاپ", false, "kitab-lap"},
        {L"تەقسىملىيەلمەيدۇ", true, "teqsim-li-yelme-ydu"},
        {L"تەقسىملەنگەن", true, "teqsim-len-gen"},
        {L"تەقسىملانغان", false, "teqsim-lan-ghan: back suffixes on a front word"},
        {L"جەزملەنگەن", false, "jezm-len-gen: one form alone is no evidence"},
    };
    for (const auto& c : cases) {
        const SpelledWord s = Spell(c.word);
        EXPECT_EQ(lexicon.IsWord(s.codes, s.length), c.taken) << c.why;
    }
}

TEST(LexiconLoad, ReadsEveryLineEndAndRefusesDamagedListsOnce)
{
    const std::wstring words[] = {L"كىتاب", L"مەكتەپ", L"قەلەم"};
    auto joined = [&](const std::string& end) {
        std::string s;
        for (const auto& w : words) s += Utf8(w) + end;
        return s;
    };
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        Lexicon lexicon;
        const std::string list = joined(end);
        EXPECT_TRUE(lexicon.Load(list.data(), list.size()));
        EXPECT_EQ(lexicon.Words().Size(), 3u);
    }
    std::wstring utf16;
    for (const auto& w : words) utf16 += w + L"\r\n";
    std::string random(100000, '\0');
    unsigned seed = 7;
    for (char& c : random) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    const struct {
        const char* name;
        std::string bytes;
    } damaged[] = {
        {"a NUL before each line feed", joined(std::string("\0\n", 2))},
        {"UTF-16", std::string(reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2)},
        {"random bytes", random},
        {"one 5 MB line", std::string(5 * 1024 * 1024, '\xD8')},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        Lexicon lexicon;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(lexicon.Load(d.bytes.data(), d.bytes.size()));
        const auto once = std::chrono::steady_clock::now() - start;
        // Asked again for each of 1,000 words: the time stays that of one reading.
        const SpelledWord word = Spell(words[0]);
        const auto again = std::chrono::steady_clock::now();
        for (int i = 0; i < 1000; ++i) {
            EXPECT_FALSE(lexicon.Load(d.bytes.data(), d.bytes.size()));
            EXPECT_FALSE(lexicon.IsWord(word.codes, word.length));
        }
        EXPECT_LT(std::chrono::steady_clock::now() - again, 5 * once + std::chrono::milliseconds(20));
        // Emptied, it reads again.
        lexicon.Clear();
        const std::string good = joined("\n");
        EXPECT_TRUE(lexicon.Load(good.data(), good.size()));
    }
}

}  // namespace
