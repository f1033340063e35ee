// The library's entry points as the program calls them, on the real library
// with its real dictionary.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/guard_buffer.h"
#include "notify_host.h"
#include "real_library.h"

namespace {

using namespace words;

// Each of the ten entry points must have resolved to a non-null address. The module's own path
// must then equal the build folder's Lexorin.Dll, compared without regard to case, so a copy found
// elsewhere on the search path fails the test.
TEST_F(RealLibrary, ExportsAllTenEntryPointsUnderTheirPlainNames)
{
    const void* entries[] = {
        reinterpret_cast<void*>(SpellingApi.UInit),           reinterpret_cast<void*>(SpellingApi.USetUILang),
        reinterpret_cast<void*>(SpellingApi.ULoadDictionary), reinterpret_cast<void*>(SpellingApi.UUnLoadDictionary),
        reinterpret_cast<void*>(SpellingApi.UIsCorrect),      reinterpret_cast<void*>(SpellingApi.UCheckWord),
        reinterpret_cast<void*>(SpellingApi.UGetCandidateWord), reinterpret_cast<void*>(SpellingApi.UGetToghrisi),
        reinterpret_cast<void*>(SpellingApi.UShowFindDialog), reinterpret_cast<void*>(SpellingApi.UGetOrgWord),
    };
    for (const void* entry : entries) EXPECT_NE(entry, nullptr);
    // Loaded from beside the program, not from a search path.
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    EXPECT_EQ(lstrcmpiW(path, (ProgramBuildFolder() + L"Lexorin.Dll").c_str()), 0);
}

// The expected values mean that text with nothing Uyghur in it (Latin, empty) counts as correct. A
// hyphenated word passes only when each part does, and presentation forms or a tatweel are judged
// like the plain letters they show.
TEST_F(RealLibrary, KnowsDictionaryWordsInEveryWrittenFormAndRejectsMisspellings)
{
    // No ULoadDictionary first: the lookup loads the dictionary itself.
    const struct { const char* name; std::wstring word; int correct; } cases[] = {
        {"book", BOOK, 1},
        {"school", SCHOOL, 1},
        {"Uyghur", UYGHUR, 1},
        {"white-black, both parts words", std::wstring(WHITE) + L"-" + BLACK, 1},
        {"book in presentation forms", L"\xFEDB\xFBE9\xFE98\xFE8E\xFE8F", 1},
        {"book with a tatweel", L"كىـتاب", 1},
        {"doctor misspelled", DOCTOR_MISSPELLED, 0},
        {"checking misspelled", CHECKING_MISSPELLED, 0},
        {"a hyphenated word with a wrong part", std::wstring(WHITE) + L"-" + DOCTOR_MISSPELLED, 0},
        {"a word with a digit", std::wstring(BOOK) + L"1", 0},
        {"nothing Uyghur to judge: Latin", L"kitab", 1},
        {"nothing Uyghur to judge: empty", L"", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(SpellingApi.UIsCorrect(c.word.c_str(), 0), c.correct) << c.name;
}

// UGetToghrisi writes a word and returns WORD_AUTOREPLACE only when one word is plainly meant;
// otherwise it returns 0 and the buffer must hold an empty string.
TEST_F(RealLibrary, CorrectsUnaskedOnlyWhenOneWordIsPlainlyMeant)
{
    GuardBuffer<wchar_t> buffer(SPELLING_WORD_CHARS);
    const struct { const char* name; const wchar_t* word; int result; const wchar_t* correction; } cases[] = {
        {"o for u: doctor is the one nearest word", DOCTOR_MISSPELLED, WORD_AUTOREPLACE, DOCTOR},
        {"two words as near", CHECKING_MISSPELLED, 0, L""},
        {"a correct word", BOOK, 0, L""},
        {"nothing near", L"ژژژژژژژژژ", 0, L""},
    };
    // Asked again, each answer comes from what the first asking kept; and
    // again after the dictionary was unloaded and loaded.
    for (int pass = 0; pass < 3; ++pass) {
        // Pass 0 computes each answer, pass 1 repeats it on the same loaded dictionary, and pass 2
        // first unloads and reloads; all three passes must agree.
        if (pass == 2) {
            SpellingApi.UUnLoadDictionary();
            SpellingApi.ULoadDictionary();
        }
        for (const auto& c : cases) {
            EXPECT_EQ(SpellingApi.UGetToghrisi(c.word, buffer.data()), c.result) << c.name << ", pass " << pass;
            // The one buffer is reused across cases, so comparing its text after a 0 result also
            // catches a correction left over from the previous case.
            EXPECT_EQ(std::wstring(buffer.data()), c.correction) << c.name << ", pass " << pass;
        }
    }
}

// Words no check should ever stumble over.
std::wstring OddWord(int which)
{
    // Case 5 is 50 letters plus one lam-alef ligature, 52 letters once the ligature splits into
    // two; the default is 60 ligatures, 120 letters. The others test emptiness, length, unpaired
    // surrogates and presentation forms.
    switch (which) {
    case 0: return L"";
    case 1: return std::wstring(1000, L'\x0628');                       // 1,000 letters
    case 2: return std::wstring(1000, L'x');                            // 1,000 Latin letters
    case 3: return std::wstring(L"ك") + wchar_t(0xD800) + L"ك" + wchar_t(0xDC00);  // lone surrogates
    case 4: return L"\xFEDB\xFBE9\xFE98\xFEFB\xFEFC\xFBEA";             // presentation forms and ligatures
    case 5: return std::wstring(50, L'\x0628') + L"\xFEFB";             // 52 letters once normalised
    case 6: return L"---";
    default: return std::wstring(60, L'\xFEFB');                       // 60 lam-alefs: 120 letters
    }
}
// Must equal the number of cases OddWord gives: indexes 0 to 6 plus the default, eight in all.
constexpr int ODD_WORDS = 8;

// Every odd word goes through every lookup entry point twice, once with no window and once with
// the host's editor. Results must stay in their allowed sets, and each string written back must be
// shorter than SPELLING_WORD_CHARS so its terminator fits.
TEST_F(RealLibrary, AnswersOddWordsWithinTheRulesAndTheBuffers)
{
    NotifyHost host;
    for (int window = 0; window < 2; ++window) {
        SpellingApi.UInit(window ? host.Editor() : nullptr, WM_SPELL_NOTIFY, GetModuleHandleW(nullptr));
        for (int i = 0; i < ODD_WORDS; ++i) {
            const GuardedString word(OddWord(i));
            const int correct = SpellingApi.UIsCorrect(word.c_str(), 0);
            EXPECT_TRUE(correct == 0 || correct == 1) << i;
            GuardBuffer<wchar_t> correction(SPELLING_WORD_CHARS);
            const int corrected = SpellingApi.UGetToghrisi(word.c_str(), correction.data());
            EXPECT_TRUE(corrected == 0 || corrected == WORD_AUTOREPLACE) << i;
            EXPECT_LT(std::wcslen(correction.data()), size_t(SPELLING_WORD_CHARS)) << i;
            const int checked = SpellingApi.UCheckWord(word.c_str(), 0);
            // SPELL_STOP is allowed only in the pass that gave UCheckWord a window; without one,
            // the check must return 0.
            EXPECT_TRUE(checked == 0 || (window && checked == SPELL_STOP)) << i;
            GuardBuffer<wchar_t> original(SPELLING_WORD_CHARS), candidate(SPELLING_WORD_CHARS);
            SpellingApi.UGetOrgWord(original.data());
            SpellingApi.UGetCandidateWord(candidate.data(), -1);
            EXPECT_LT(std::wcslen(original.data()), size_t(SPELLING_WORD_CHARS)) << i;
            EXPECT_LT(std::wcslen(candidate.data()), size_t(SPELLING_WORD_CHARS)) << i;
        }
    }
    // After unloading, the queued messages are pumped, so any WM_SPELL_NOTIFY posted during the
    // checks reaches EditorProc and appears in codes().
    SpellingApi.UUnLoadDictionary();
    PumpMessages();
    EXPECT_TRUE(NotifyHost::codes().empty()) << "nothing is posted before an answer";
}

TEST_F(RealLibrary, GivesTheLongRejectedWordBackInFiftyCharacters)
{
    NotifyHost host;
    SpellingApi.UInit(host.Editor(), WM_SPELL_NOTIFY, GetModuleHandleW(nullptr));
    // 49 letters and then one surrogate pair make 51 UTF-16 units, so a cut at 50 would fall
    // between the pair's two halves.
    const std::wstring longWord = std::wstring(49, L'\x0628') + L"\xD83D\xDE00";  // a pair across the limit
    // ASSERT stops the test here unless the word was rejected with SPELL_STOP, since the buffers
    // below are filled only by a rejection.
    ASSERT_EQ(SpellingApi.UCheckWord(longWord.c_str(), 0), SPELL_STOP);
    GuardBuffer<wchar_t> original(SPELLING_WORD_CHARS), candidate(SPELLING_WORD_CHARS);
    SpellingApi.UGetOrgWord(original.data());
    SpellingApi.UGetCandidateWord(candidate.data(), -1);
    // Not half of the surrogate pair: the 49 letters alone.
    EXPECT_EQ(std::wstring(original.data()), std::wstring(49, L'\x0628'));
    EXPECT_EQ(std::wstring(candidate.data()), std::wstring(49, L'\x0628'));
    SpellingApi.UUnLoadDictionary();
}

// The orders in which the program calls in: none of them may fail.
enum class Call { Init, InitNull, Load, Unload, Correct, Wrong, CheckWrong, Language, BadLanguage };

// Each Call maps to one entry-point call, and that call's result is returned. Only Call::Init uses
// the window; the final -1 is reached only for a value outside the enum.
int Perform(Call call, HWND window)
{
    switch (call) {
    case Call::Init: return SpellingApi.UInit(window, WM_SPELL_NOTIFY, GetModuleHandleW(nullptr));
    case Call::InitNull: return SpellingApi.UInit(nullptr, WM_SPELL_NOTIFY, GetModuleHandleW(nullptr));
    case Call::Load: return SpellingApi.ULoadDictionary();
    case Call::Unload: return SpellingApi.UUnLoadDictionary();
    case Call::Correct: return SpellingApi.UIsCorrect(BOOK, 0);
    case Call::Wrong: return SpellingApi.UIsCorrect(DOCTOR_MISSPELLED, 0);
    case Call::CheckWrong: return SpellingApi.UCheckWord(DOCTOR_MISSPELLED, 0);
    case Call::Language: return SpellingApi.USetUILang(4);
    case Call::BadLanguage: return SpellingApi.USetUILang(7);
    }
    return -1;
}

// Each case is a sequence of calls, each with its expected return value. Every case gets its own
// destroyed window, and the dictionary is unloaded after each case.
TEST_F(RealLibrary, TakesEveryCallOrderOfTheProgram)
{
    using C = Call;
    const struct { const char* name; std::vector<std::pair<Call, int>> calls; } cases[] = {
        {"lookups before anything else", {{C::Correct, 1}, {C::Wrong, 0}}},
        {"unloading with nothing loaded", {{C::Unload, 1}, {C::Unload, 1}, {C::Correct, 1}}},
        {"loading twice", {{C::Load, 1}, {C::Load, 1}, {C::Correct, 1}, {C::Wrong, 0}}},
        {"a lookup after unloading loads again", {{C::Load, 1}, {C::Unload, 1}, {C::Wrong, 0}, {C::Correct, 1}}},
        {"auto-correction", {{C::InitNull, 1}, {C::Load, 1}, {C::Wrong, 0}, {C::Unload, 1}}},
        {"a check without a window never waits", {{C::InitNull, 1}, {C::Load, 1}, {C::CheckWrong, 0}, {C::Unload, 1}}},
        {"a check on a window that is gone never waits", {{C::Init, 1}, {C::CheckWrong, 0}}},
        {"UInit again and again", {{C::InitNull, 1}, {C::InitNull, 1}, {C::Init, 1}, {C::InitNull, 1}, {C::CheckWrong, 0}}},
        {"languages", {{C::Language, 1}, {C::BadLanguage, 0}, {C::Correct, 1}}},
    };
    for (const auto& c : cases) {
        // A window that no longer exists, for the one case that passes it.
        const HWND gone = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        // Destroying the window at once leaves a handle that was real but now names no window, so
        // a notification sent to it has no one to answer.
        DestroyWindow(gone);
        for (const auto& [call, expected] : c.calls) EXPECT_EQ(Perform(call, gone), expected) << c.name;
        // Unloading here lets the next case start with nothing loaded, which cases such as
        // "unloading with nothing loaded" rely on.
        SpellingApi.UUnLoadDictionary();
    }
}

TEST_F(RealLibrary, FindDialogWithoutARequestDoesNothing)
{
    // Null windows and a zero request must make UShowFindDialog return 0.
    EXPECT_EQ(SpellingApi.UShowFindDialog(nullptr, nullptr, 0), 0);
}

}  // namespace
