#pragma once
#include <fstream>
#include <iterator>
#include <string>

// The whole of a file as it stands on disk; empty when it cannot be read.
inline std::string ReadBytes(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
