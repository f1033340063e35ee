#pragma once
#include <cstddef>

// Decoders of the three legacy Uyghur document codes. Each reads at most
// `length` bytes, stops at the first code 0, and returns a new[]
// NUL-terminated text that the caller delete[]s (null when memory runs out).
// The files keep brackets, and for Boghda and Weifang DOS digit runs, in
// display order; the texts come back in logical order.
wchar_t* DecodeBoghda(const unsigned char* bytes, size_t length);
wchar_t* DecodeWeifangDos(const unsigned char* bytes, size_t length);
wchar_t* DecodeWeifangWindows(const unsigned char* bytes, size_t length);

// The legacy decoder of CP_BOGHDA, CP_WEIFANG_DOS or CP_WEIFANG_WIN; null for any other identifier.
using LegacyDecoder = wchar_t* (*)(const unsigned char* bytes, size_t length);
LegacyDecoder LegacyDecoderFor(int encoding);
