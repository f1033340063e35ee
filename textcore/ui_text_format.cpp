/*
 * Normalises line ends, splits KEY=value text in place into a UiTextTable, and compares the printf
 * conversions of two strings. NormalizeLineEnds has to run before ParseUiText, because ParseUiText
 * takes only CR as a line end. SamePrintfConversions walks two strings in step with
 * NextConversion, which reduces each conversion to its '*' markers, length modifier and conversion
 * letter. RejectForeignConversions uses that comparison to turn a value back into its key.
 */
#include "textcore/ui_text_format.h"

#include <cwchar>

#include "textcore/letters.h"

namespace {

constexpr wchar_t CR = 13;
constexpr wchar_t LF = 10;
constexpr wchar_t BYTE_ORDER_MARK = 0xFEFF;

wchar_t CapitalFor(int language, wchar_t ch)
{
    if (language == UILANG_ULY) return UlyToUpper(ch);
    if (language == UILANG_USY) return UsyToUpper(ch);
    return ch;
}

// One printf conversion, reduced to what decides the arguments it reads: its
// '*' width and precision, its length modifier and its conversion letter.
struct Conversion {
    // Up to seven characters, and length of them count; the rest of the array is never compared.
    wchar_t text[8];
    int length;
    bool operator==(const Conversion& other) const
    {
        return length == other.length && std::wmemcmp(text, other.text, length) == 0;
    }
};

// Finds the next conversion from `p`; returns false at the end of the string.
bool NextConversion(const wchar_t*& p, Conversion& out)
{
    for (;;) {
        while (*p && *p != L'%') ++p;
        if (!*p) return false;
        ++p;
        // "%%" prints a percent sign and reads no argument, so the search goes on past it.
        if (*p == L'%') {
            ++p;
            continue;
        }
        out.length = 0;
        auto add = [&out](wchar_t c) {
            // Characters past the seventh are dropped, so two conversions that agree on their
            // first seven compare equal.
            if (out.length < 7) out.text[out.length++] = c;
        };
        while (*p && std::wcschr(L"-+ #0", *p)) ++p;
        // A digit width reads no argument; a '*' reads an int, so only it is recorded. For
        // example, "%-5.*ls" reduces to "*ls".
        while ((*p >= L'0' && *p <= L'9') || *p == L'*') {
            if (*p == L'*') add(L'*');
            ++p;
        }
        if (*p == L'.') {
            ++p;
            while ((*p >= L'0' && *p <= L'9') || *p == L'*') {
                if (*p == L'*') add(L'*');
                ++p;
            }
        }
        while (*p && std::wcschr(L"hlLqjztIw0123456789", *p)) add(*p++);
        if (*p && std::wcschr(L"diouxXcCsSpneEfFgGaAZ", *p)) {
            add(*p++);
        } else {
            // Not a conversion the runtimes agree on: it must match exactly.
            add(L'!');
            if (*p) add(*p++);
        }
        return true;
    }
}

}  // namespace

void NormalizeLineEnds(wchar_t* text)
{
    wchar_t* out = text;
    // out never runs ahead of in, so writing in place does not overwrite characters that are still
    // unread.
    for (const wchar_t* in = text; *in; ++in) {
        if (*in == CR || *in == LF) {
            *out++ = CR;
            if (in[1] == LF) ++in;
        } else {
            *out++ = *in;
        }
    }
    *out = 0;
}

int ParseUiText(wchar_t* text, int language, UiTextTable& table)
{
    table.count = 0;
    wchar_t* p = text;
    // The first key starts after the mark, so the mark does not become part of that key's name.
    if (*p == BYTE_ORDER_MARK) ++p;
    wchar_t* lineStart = p;
    wchar_t* value = nullptr;
    for (; *p; ++p) {
        if (*p == L'=') {
            *p = 0;
            // Each '=' restarts the value, so "K=a=b" gives the key "K" and the value "b".
            value = p + 1;
            *value = CapitalFor(language, *value);
        } else if (*p == CR) {
            *p = 0;
            // A line without '=' has no value to show; it stores nothing.
            if (value && table.count < UI_TEXT_CAPACITY) {
                table.keys[table.count] = lineStart;
                table.values[table.count] = value;
                ++table.count;
            }
            // The next key begins after the NUL that replaced the CR.
            lineStart = p + 1;
            value = nullptr;
        }
    }
    return table.count;
}

bool SamePrintfConversions(const wchar_t* a, const wchar_t* b)
{
    // Value-initialised, so a conversion that is compared before it is filled holds zeros.
    Conversion ca{}, cb{};
    for (;;) {
        const bool moreA = NextConversion(a, ca);
        const bool moreB = NextConversion(b, cb);
        // One string has a conversion the other lacks, so a format call would read a different
        // number of arguments.
        if (moreA != moreB) return false;
        if (!moreA) return true;
        // Order matters: "%d of %s" against "%s of %d" fails on the first pair, "d" against "s".
        if (!(ca == cb)) return false;
    }
}

void RejectForeignConversions(UiTextTable& table, const UiTextTable& reference)
{
    for (int i = 0; i < table.count; ++i) {
        const wchar_t* expected = reference.Find(table.keys[i]);
        // A key missing from the reference is compared with an empty string, which has no
        // conversions, so its value is kept only if it has none either.
        if (!SamePrintfConversions(table.values[i], expected ? expected : L""))
            table.values[i] = table.keys[i];
    }
}
