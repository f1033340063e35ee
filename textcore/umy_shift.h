#pragma once

// ULY <-> UMY: one character out for each character in.

// Outside tags, ULY letters and "," ";" "?" move up by UMY_OFFSET.
void UlyToUmy(const wchar_t* source, wchar_t* destination);

// Every UMY character moves down by UMY_OFFSET; tags are not looked at.
void UmyToUly(const wchar_t* source, wchar_t* destination);
