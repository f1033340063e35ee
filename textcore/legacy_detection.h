#pragma once

// Recognises a legacy Uyghur file by its codes: CP_WEIFANG_DOS, CP_WEIFANG_WIN
// or CP_BOGHDA when that family's codes make up at least half of the bytes
// that are not stray single bytes 80-A0, else 0. Reads `length` bytes at most
// and stops early at a zero byte.
int DetectLegacyEncoding(const unsigned char* bytes, unsigned length);
