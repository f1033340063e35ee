// The table-driven Latin-to-Arabic engine against the converters as first
// written, kept here as the oracle: one pending letter, each run scanned on
// its own, protected words found by plain substring search.
#include <gtest/gtest.h>

#include <cwchar>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "textcore/latin_to_arabic.h"
#include "textcore/letters.h"
#include "textcore/shaping_table.h"
#include "textcore/uly_letter_table.h"
#include "textcore/uyghur_punctuation.h"

namespace {

namespace reference {

// HAMZA is written before a vowel that opens a word or follows an apostrophe; RIGHT_QUOTE is read
// as an apostrophe, the same as '\''.
constexpr wchar_t HAMZA = 0x0626, RIGHT_QUOTE = 0x2019;
// Indices into LETTER_FORMS; APOSTROPHE shares index 0, so flushing a pending apostrophe writes
// the base form of letter 0.
constexpr int APOSTROPHE = 0, CH = 7, ZH = 12, Z = 11, S = 13, SH = 14, GH = 15, G = 19, NG = 20, N = 23, H = 24;

bool IsApostrophe(wchar_t c) { return c == L'\'' || c == RIGHT_QUOTE; }
wchar_t Arabic(int letterIndex) { return LETTER_FORMS[letterIndex].base; }

// Converts one word a character at a time, holding back at most one letter that may begin a
// digraph; with umy set, UMY characters are first moved down by UMY_OFFSET.
std::wstring Word(const std::wstring& source, bool umy)
{
    const auto read = [&](size_t i) {
        const wchar_t c = source[i];
        return umy && IsUmyChar(c) ? static_cast<wchar_t>(c - UMY_OFFSET) : c;
    };
    std::wstring out;
    // Z, S, G and N may join a following letter, C becomes CH and may take an h, and an apostrophe
    // decides on the next letter.
    int pending = -1;  // -1 none, APOSTROPHE, or the letter held back
    const auto flush = [&] {
        if (pending >= 0) out += Arabic(pending);
        pending = -1;
    };
    bool afterLetter = false;
    for (size_t i = 0; i < source.size(); ++i) {
        const wchar_t ch = read(i);
        const int letter = GetLatinLetterIndex(ch);
        // A letter opens a word when the character before it was not a Latin letter; 'c' and
        // apostrophes are not letters here, so a vowel after them counts as opening.
        const bool opensWord = !afterLetter;
        afterLetter = letter >= 0;
        if (letter < 0) {
            flush();
            if (const wchar_t sign = ArabicSignOf(ch))
                out += sign;
            else if (ch == L'c' || ch == L'C')
                pending = CH;
            else if (IsApostrophe(ch))
                pending = APOSTROPHE;
            else
                out += ch;
        } else if (letter == Z || letter == S || letter == G || letter == N) {
            // After n, a g makes NG unless an h follows, in which case "ngh" gives N then GH and
            // the h is used up by ++i; "nz" just flushes N and holds z.
            if (pending == N && letter == G) {
                if (i + 1 < source.size() && GetLatinLetterIndex(read(i + 1)) == H) {
                    out += Arabic(N);
                    out += Arabic(GH);
                    ++i;
                } else {
                    out += Arabic(NG);
                }
                pending = -1;
            } else {
                // An apostrophe before one of these four letters only splits a digraph: "n'g"
                // flushes N, drops the apostrophe, holds G and yields N then G.
                if (pending == APOSTROPHE) pending = -1;
                flush();
                pending = letter;
            }
        } else if (pending == APOSTROPHE) {
            // After an apostrophe a vowel gets a hamza and a consonant comes out plain: "s'h"
            // gives S then H, never SH.
            if (IsLatinVowel(ch)) out += HAMZA;
            out += Arabic(letter);
            pending = -1;
        } else if (letter == H && (pending == CH || pending == Z || pending == S || pending == G)) {
            // CH stays CH, so "ch" and a lone "c" both give the same letter; Z, S and G become ZH,
            // SH and GH.
            out += Arabic(pending == CH ? CH : pending == Z ? ZH : pending == S ? SH : GH);
            pending = -1;
        } else {
            // The hamza is decided before flush empties pending: "alma" gets one before its first
            // a, while "saet" gets none because its e follows a letter.
            const bool hamza = pending < 0 && IsLatinVowel(ch) && opensWord;
            flush();
            if (hamza) out += HAMZA;
            out += Arabic(letter);
        }
    }
    // A letter still held at the end of the word is written out here.
    flush();
    return out;
}

// Folds ASCII capitals only and searches each fragment anywhere in the run; a run that is an
// entity from '&' to ';' or starts with '%' is protected too. Callers never pass an empty run,
// which run[0] needs.
bool IsProtected(const std::wstring& run)
{
    std::wstring folded = run;
    for (wchar_t& c : folded)
        if (c >= L'A' && c <= L'Z') c += 0x20;
    for (const wchar_t* fragment : PROTECTED_WORD_FRAGMENTS)
        if (folded.find(fragment) != std::wstring::npos) return true;
    return (run[0] == L'&' && run.back() == L';') || run[0] == L'%';
}

bool StartsWith(const std::wstring& text, size_t at, const wchar_t* prefix)
{
    // compare stops at the end of the text, so a prefix longer than what remains never matches.
    return text.compare(at, std::wcslen(prefix), prefix) == 0;
}

std::wstring UlyText(const std::wstring& text)
{
    std::wstring out;
    // depth counts open '<' not yet closed; every character inside a tag, and any '>' even at
    // depth zero, is copied unchanged.
    int depth = 0;
    // A word or entity run from i to end; returns where reading goes on.
    const auto run = [&](size_t i, size_t end) {
        const std::wstring word = text.substr(i, end - i);
        if (IsProtected(word)) {
            out += word;
            return end;
        }
        size_t length = word.size();
        while (length > 1 && IsApostrophe(word[length - 1])) --length;
        out += Word(word.substr(0, length), false);
        return i + length;
    };
    for (size_t i = 0; i < text.size();) {
        const wchar_t ch = text[i];
        if (ch == L'<' || ch == L'>' || depth > 0) {
            if (ch == L'<') ++depth;
            if (ch == L'>' && depth > 0) --depth;
            out += ch;
            ++i;
        } else if (IsUlyLetter(ch) && (StartsWith(text, i, L"http") || StartsWith(text, i, L"ftp"))) {
            // An address starts at a letter with lowercase "http" or "ftp" and runs to a space,
            // CR, U+008D, '<' or '>'; tabs and newlines stay inside it, and with no end it takes
            // the rest of the text.
            const size_t end = text.find_first_of(L" \r\u008D<>", i);
            out += text.substr(i, end - i);
            i = end == std::wstring::npos ? text.size() : end;
        } else if (IsUlyLetter(ch)) {
            size_t end = i;
            while (end < text.size() && (IsUlyLetter(text[end]) || IsApostrophe(text[end]) || text[end] == L'.')) ++end;
            i = run(i, end);
        } else if (ch == L'%' || ch == L'&') {
            size_t end = i + 1;
            // An entity or placeholder run takes printable ASCII other than '<' and '>' and stops
            // just after its first ';': "&x,y" is one unprotected run, so its comma becomes an
            // Arabic sign, while "&amp;alma" ends after ';'.
            while (end < text.size() && text[end] >= 0x21 && text[end] <= 0x7E && text[end] != L'<' && text[end] != L'>')
                if (text[end++] == L';') break;
            i = run(i, end);
        } else {
            // Characters outside every run go out as their Arabic sign when ArabicSignOf gives
            // one, otherwise unchanged.
            out += ArabicSignOf(ch) ? ArabicSignOf(ch) : ch;
            ++i;
        }
    }
    return out;
}

std::wstring UmyText(const std::wstring& text, int& found)
{
    std::wstring out;
    found = 0;
    // A run is made of UMY characters and right quotes; a run of right quotes alone is copied, and
    // found becomes 1 once any run holds a UMY character.
    const auto inRun = [](wchar_t c) { return IsUmyChar(c) || c == RIGHT_QUOTE; };
    for (size_t i = 0; i < text.size();) {
        if (!inRun(text[i])) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        bool holdsUmy = false;
        for (; end < text.size() && inRun(text[end]); ++end) holdsUmy = holdsUmy || IsUmyChar(text[end]);
        if (holdsUmy) found = 1;
        // Inside a UMY run there is no tag, address or entity handling: the whole run goes through
        // Word.
        out += holdsUmy ? Word(text.substr(i, end - i), true) : text.substr(i, end - i);
        i = end;
    }
    return out;
}

}  // namespace reference

std::wstring Uly(const std::wstring& text)
{
    // The buffer leaves room for two output characters per input character and a terminator; the
    // returned string ends at the first NUL.
    std::vector<wchar_t> out(2 * text.size() + 1);
    UlyToUey(text.c_str(), out.data());
    return out.data();
}

std::wstring Umy(const std::wstring& text, int& found)
{
    std::vector<wchar_t> out(2 * text.size() + 1);
    found = UmyToUey(text.c_str(), out.data());
    return out.data();
}

// Pieces that steer the converters: letters of every kind, digraphs,
// apostrophes, signs, tags, entities, addresses and protected fragments.
const wchar_t* const PIECES[] = {
    L"a", L"e", L"i", L"o", L"u", L"\u00E9", L"\u00F6", L"\u00FC", L"\u00D6", L"A", L"E", L"b", L"c", L"C", L"d",
    L"g", L"G", L"h", L"H", L"k", L"n", L"N", L"s", L"S", L"z", L"Z", L"w", L"v", L"V", L"x", L"y", L"q", L"t",
    L"r", L"l", L"m", L"p", L"f", L"j", L"'", L"\u2019", L".", L",", L";", L"?", L" ", L"\r", L"\u008D", L"\t",
    L"<", L">", L"%", L"&", L"1", L"-", L"@", L"\u00E7", L"\u00C7", L"\u00E4", L"\u00F1", L"\u011F", L"\u015E",
    L"\u0628", L"ngh", L"sh", L"ch", L"zh", L"gh", L"ng", L"http", L"ftp", L"www", L".com", L"mailto", L"Windows",
    L"SKYPE", L"linux", L".exe", L"&amp;", L"%1$d", L"mp3", L"txt", L"ubuntu", L"htm", L".jp", L".cn", L".zip",
    L".org", L"pdf", L"php", L".net", L"win", L"lin", L"mai", L"Http", L"ftP",
};

std::wstring RandomText(std::mt19937& random)
{
    std::wstring text;
    // Each text joins 0 to 23 pieces drawn uniformly from PIECES.
    for (int n = random() % 24; n > 0; --n) text += PIECES[random() % (sizeof(PIECES) / sizeof(PIECES[0]))];
    return text;
}

// Most characters moved up into UMY, the rest left as genuine Latin text.
std::wstring MostlyUmy(std::mt19937& random, const std::wstring& text)
{
    std::wstring umy;
    for (wchar_t c : text)
        umy += c >= 1 && c <= 0xFE && random() % 5 ? static_cast<wchar_t>(c + UMY_OFFSET) : c;
    // One text in eight ends with U+E000 or U+E0FF, the values just outside UMY, to test its
    // edges.
    if (random() % 8 == 0) umy += random() % 2 ? L"\uE000" : L"\uE0FF";
    return umy;
}

TEST(LatinToArabicEngine, MatchesTheReferenceOnRandomText)
{
    // Fixed seeds keep each run the same, so a failure's input number points to the same text
    // again.
    std::mt19937 random(1103);
    for (int input = 0; input < 40000; ++input) {
        const std::wstring text = RandomText(random);
        ASSERT_EQ(Uly(text), reference::UlyText(text)) << input << " " << text;
        const std::wstring umy = MostlyUmy(random, text);
        int found = -1, expectedFound = -1;
        // Both the converted text and the found flag must agree with the reference.
        ASSERT_EQ(Umy(umy, found), reference::UmyText(umy, expectedFound)) << input;
        ASSERT_EQ(found, expectedFound) << input;
    }
}

TEST(LatinToArabicEngine, WordConverterMatchesTheReferenceForEveryLength)
{
    std::mt19937 random(1104);
    for (int input = 0; input < 10000; ++input) {
        std::wstring text = RandomText(random);
        // The output is compared up to the returned end pointer rather than to a NUL, so a NUL
        // inside the length is checked like any other character.
        if (random() % 4 == 0) text += L'\0';  // a NUL inside the length is a character like any other
        std::vector<wchar_t> out(2 * text.size() + 1);
        // Every prefix length from 0 to the whole text is converted, so each place where a word
        // can be cut is tried, including mid-digraph.
        for (size_t length = 0; length <= text.size(); ++length) {
            const wchar_t* end = UlyWordToUey(text.data(), out.data(), static_cast<int>(length));
            ASSERT_EQ(std::wstring(static_cast<const wchar_t*>(out.data()), end), reference::Word(text.substr(0, length), false)) << input;
        }
    }
}

TEST(LatinToArabicEngine, MatchesTheReferenceOnTheBenchmarkDocuments)
{
    const std::wstring uey = MakeUyghurDocument(3000);
    std::vector<wchar_t> uly(2 * uey.size() + 1), umy(2 * uey.size() + 1);
    const UlyLetterTable table;
    // A generated Uyghur document is turned into ULY and UMY by UlyLetterTable, and both forms are
    // then converted back by the engine and the reference.
    table.UeyToUly(uey.c_str(), uly.data());
    table.UeyToUmy(uey.c_str(), umy.data());
    EXPECT_EQ(Uly(uly.data()), reference::UlyText(uly.data()));
    int found = -1, expectedFound = -1;
    EXPECT_EQ(Umy(umy.data(), found), reference::UmyText(umy.data(), expectedFound));
    EXPECT_EQ(found, expectedFound);
}

}  // namespace
