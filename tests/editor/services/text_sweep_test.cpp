/*
 * Tests TextSweep, which rewrites a wide-character array in place. CopyTo carries unchanged
 * characters up to an index, Replace swaps a run for new text, GiveBack puts written characters
 * back to be read again, and Finish ends the pass and returns the new length; Change then reports
 * one span (position, removed, inserted) that covers every replacement. SweepReplace drives the
 * sweep the way a find-and-replace pass would. The tests check the resulting text, how many
 * replacements fit the array's capacity, and that text outside the reported span is the same
 * before and after.
 */
#include "editor/services/text_sweep.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Replaces every `find` in `text` from `start` on in an array of `capacity`,
// through the sweep; returns the text and how many replacements fitted.
struct Swept {
    // The array's contents up to the length Finish returned.
    std::wstring text;
    // How many Replace calls succeeded; the loop stops at the first refusal, so later matches are
    // never tried.
    int made;
    // The single span the sweep reports after Finish.
    TextChange change;
};

// The caller must give a capacity of at least text.size() + 1, because the text is copied in with
// its NUL before the sweep starts.
Swept SweepReplace(const std::wstring& text, uint32_t capacity, uint32_t start,
                                          const std::wstring& find, const std::wstring& replace)
{
    // The unused capacity is filled with '#' rather than zeros, so the check that a NUL stands at
    // the returned length is not passed by leftover zeros.
    std::vector<wchar_t> array(capacity, L'#');
    std::memcpy(array.data(), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    // Matching below only ever searches from Rest(), so text before `start` is never touched. For
    // example, "axaxa" with start 2 keeps its first 'a' and becomes "axbbxbb".
    TextSweep sweep(array.data(), static_cast<uint32_t>(text.size()), capacity, start);
    int made = 0;
    // Each search begins at the unread part of the array, so replacement text already written is
    // never matched again. `p - array.data()` works as an index because Rest() points into the
    // same array.
    for (const wchar_t* p = wcsstr(sweep.Rest(), find.c_str()); p; p = wcsstr(sweep.Rest(), find.c_str())) {
        // Copies the unchanged characters before the match, so that Replace consumes exactly the
        // `find.size()` characters of the match.
        sweep.CopyTo(static_cast<uint32_t>(p - array.data()));
        // Replace refuses a replacement that would leave no room for the text plus its NUL. For
        // example, "xaxax" in 8 slots takes one "bbb" ("xbbbxax", 7 + NUL), but a second would
        // need 9 slots.
        if (!sweep.Replace(static_cast<uint32_t>(find.size()), replace.c_str(), static_cast<uint32_t>(replace.size())))
            break;
        ++made;
    }
    // Finish must run even after a refusal; it returns the final length and leaves a NUL there,
    // and the two checks below hold it to that and to the capacity.
    const uint32_t length = sweep.Finish();
    EXPECT_EQ(array[length], L'\0');
    EXPECT_LE(length + 1, capacity);
    return {std::wstring(array.data(), length), made, sweep.Change()};
}

TEST(TextSweep, RewritesInPlaceAndRefusesWhatTheArrayCannotHold)
{
    // Capacity counts the NUL. "aa" in 5 slots becomes "bbbb" (4 + 1), while "aa" in 3 slots
    // cannot take even one "bb", since "bba" plus NUL would need 4.
    const struct {
        const char* name;
        std::wstring text;
        uint32_t capacity, start;
        std::wstring find, replace, result;
        int made;
    } cases[] = {
        {"growing", L"xaxax", 32, 0, L"a", L"bbb", L"xbbbxbbbx", 2},
        {"shrinking", L"xaaxaax", 8, 0, L"aa", L"b", L"xbxbx", 2},
        {"from a start", L"axaxa", 16, 2, L"a", L"bb", L"axbbxbb", 2},
        {"the array full", L"xaxax", 8, 0, L"a", L"bbb", L"xbbbxax", 1},
        {"exactly full", L"aa", 5, 0, L"a", L"bb", L"bbbb", 2},
        {"no room at all", L"aa", 3, 0, L"a", L"bb", L"aa", 0},
        {"an empty text", L"", 4, 0, L"a", L"b", L"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs the whole loop; `made` shows whether it stopped early.
        const Swept swept = SweepReplace(c.text, c.capacity, c.start, c.find, c.replace);
        EXPECT_EQ(swept.text, c.result);
        EXPECT_EQ(swept.made, c.made);
    }
}

// The one span a sweep reports holds every replacement, and what lies
// outside it is the old text: the same on both sides.
TEST(TextSweep, ReportsTheSpanThatHoldsEveryReplacement)
{
    // A change is {position, removed, inserted}. For "first to last", "xaxxaxx" searched from 1
    // has matches at 1 and 4, so the span starts at 1, removes the 4 old characters "axxa", and
    // inserts the 2 new ones "xx".
    const struct {
        const char* name;
        std::wstring text, find, replace;
        uint32_t start;
        TextChange change;
    } cases[] = {
        {"one in the middle", L"xxaxx", L"a", L"bbb", 0, {2, 1, 3}},
        {"first to last", L"xaxxaxx", L"a", L"", 1, {1, 4, 2}},
        {"the same length", L"axxa", L"a", L"b", 0, {0, 4, 4}},
        {"none", L"xxx", L"a", L"b", 0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 64 slots is more than enough here, so no replacement is refused and the span reflects
        // every match.
        const Swept swept = SweepReplace(c.text, 64, c.start, c.find, c.replace);
        EXPECT_EQ(swept.change.position, c.change.position);
        EXPECT_EQ(swept.change.removed, c.change.removed);
        EXPECT_EQ(swept.change.inserted, c.change.inserted);
        // The number of old characters after the span; that many characters at the end of the
        // result must match the old text's tail.
        const uint32_t after = static_cast<uint32_t>(c.text.size()) - c.change.position - c.change.removed;
        EXPECT_EQ(swept.text.substr(0, c.change.position), c.text.substr(0, c.change.position));
        EXPECT_EQ(swept.text.substr(swept.text.size() - after), c.text.substr(c.text.size() - after));
    }
}

// Characters given back are read again where they stand in the result, and
// the span reported still leaves only old text outside it.
TEST(TextSweep, GivenBackCharactersAreReadAgain)
{
    std::vector<wchar_t> array(32, L'#');
    const std::wstring text = L"ab=cd\ref";
    std::memcpy(array.data(), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    TextSweep sweep(array.data(), static_cast<uint32_t>(text.size()), 32, 0);
    // Copies "ab=", then Replace consumes "cd" and writes "C\rD"; after one more copied "\r", six
    // plus one, seven characters are written.
    sweep.CopyTo(sweep.ReadIndex() + 3);
    ASSERT_TRUE(sweep.Replace(2, L"C\rD", 3));
    sweep.CopyTo(sweep.ReadIndex() + 1);
    // Giving back 3 drops the written count from 7 to 4 ("ab=C") and puts "\rD\r" back in front of
    // the unread "ef".
    sweep.GiveBack(3);
    EXPECT_EQ(sweep.Written(), 4u);
    EXPECT_EQ(std::wstring(sweep.Rest()), L"\rD\ref");
    const uint32_t length = sweep.Finish();
    const std::wstring result(array.data(), length);
    EXPECT_EQ(result, L"ab=C\rD\ref");
    const TextChange change = sweep.Change();
    EXPECT_EQ(change.position, 3u);
    // Old and new text must differ in length only inside the span.
    EXPECT_EQ(text.size() - change.removed, result.size() - change.inserted);
    const size_t after = text.size() - change.position - change.removed;
    EXPECT_EQ(result.substr(result.size() - after), text.substr(text.size() - after));
    // Whatever length the span reports, its new text must be a prefix of "C\rD\r", the characters
    // written from position 3 on, including those given back and read again.
    EXPECT_EQ(result.substr(change.position, change.inserted), std::wstring(L"C\rD\r").substr(0, change.inserted));
}

}  // namespace
