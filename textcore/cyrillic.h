#pragma once

// Uyghur Cyrillic (USY) to and from the Arabic-based script, ULY and UMY.
// The caller supplies 2 x (source length) + 1 characters for every converter;
// UeyToUsy, UlyToUsy and UmyToUsy never write more than they read.

// One Arabic-script character to its Cyrillic letter; the hamza's joining
// forms give the base hamza, everything else is returned unchanged.
wchar_t UeyToUsyChar(wchar_t ch);

void UeyToUsy(const wchar_t* source, wchar_t* destination);
void UsyToUey(const wchar_t* source, wchar_t* destination);
void UlyToUsy(const wchar_t* source, wchar_t* destination);
void UsyToUly(const wchar_t* source, wchar_t* destination);
void UmyToUsy(const wchar_t* source, wchar_t* destination);
void UsyToUmy(const wchar_t* source, wchar_t* destination);
