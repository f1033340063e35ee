#pragma once

// Latin Uyghur (ULY) and its private-use twin (UMY) to the Arabic-based script.
// Every converter writes into a caller's buffer of at least
// 2 x (source length) + 1 characters: one source character yields at most a
// hamza and a vowel.

constexpr int PROTECTED_WORD_FRAGMENT_COUNT = 21;

// A run of text whose lower-cased form holds any of these is not Uyghur:
// web and mail addresses, file names, product words.
inline constexpr const wchar_t* PROTECTED_WORD_FRAGMENTS[PROTECTED_WORD_FRAGMENT_COUNT] = {
    L"http", L"www", L"ftp", L"mailto", L".com", L".net", L".cn",
    L"mp3",  L".zip", L"pdf", L"txt", L"php", L".exe", L".jp",
    L"htm",  L"@",   L".org", L"skype", L"windows", L"linux", L"ubuntu",
};

// The whole NUL-terminated source; tags, web addresses, entities, format
// placeholders and protected words are copied unchanged.
void UlyToUey(const wchar_t* source, wchar_t* destination);
// The same, returning the address of the NUL written: the result's end.
wchar_t* UlyToUeyEnd(const wchar_t* source, wchar_t* destination);

// Exactly `length` characters of the source, followed by a NUL; returns the
// address of that NUL so that the caller can go on writing there.
wchar_t* UlyWordToUey(const wchar_t* source, wchar_t* destination, int length);

// Converts only the UMY runs of the source and copies everything else;
// 1 when the source held UMY text, else 0.
int UmyToUey(const wchar_t* source, wchar_t* destination);

// 1 when the `length` (>= 1) characters at text must be copied unconverted.
int IsProtectedWord(const wchar_t* text, int length);

// 1 when the text begins with "http" or "ftp", exact lower case.
int StartsWithUrlScheme(const wchar_t* text);
