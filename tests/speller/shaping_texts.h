#pragma once
// Texts that Wine's glyph positioning faults on when a standard edit control
// draws them (an Arabic letter, ',' or '#', then a haraka at the end), and
// random texts of the same stuff, each ending in a mark.
#include <string>
#include <vector>

namespace shaping_texts {

inline const std::vector<std::wstring>& Faulting()
{
    static const std::vector<std::wstring> texts = {
        L"\x0645\x002C\x064B", L"\x0628\x0023\x064E", L"\x0628\x0023\x0657", L"\x0626\x0023\x0652"};
    return texts;
}

// `count` texts of 2 to `longest` characters: Arabic and Uyghur letters,
// punctuation and blanks, and marks (U+064B-U+065F, U+0670). Each begins
// with a Uyghur letter, so that the spelling library rejects it rather than
// passing it as a word without letters, and ends with a mark.
inline std::vector<std::wstring> Random(int count, int longest, unsigned seed)
{
    static const std::wstring letters = L"\x0626\x0627\x06D5\x0628\x067E\x062A\x062C\x0686\x062E\x062F\x0631\x0632"
                                        L"\x0698\x0633\x0634\x063A\x0641\x0642\x0643\x06AF\x06AD\x0644\x0645\x0646"
                                        L"\x06BE\x0648\x06C7\x06C6\x06C8\x06CB\x06D0\x0649\x064A\x0621\x0647\x0639";
    static const std::wstring punctuation = L",#.!:;-()[] \x060C\x061B\x061F\x066A\x00AB\x00BB";
    std::wstring marks;
    for (wchar_t c = 0x064B; c <= 0x065F; ++c) marks += c;
    marks += L'\x0670';
    const auto next = [&seed](size_t n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<size_t>((seed >> 8) % n);
    };
    std::vector<std::wstring> texts;
    for (int t = 0; t < count; ++t) {
        const size_t length = 2 + next(static_cast<size_t>(longest - 1));
        std::wstring text(1, letters[next(33)]);
        while (text.size() + 1 < length) {
            const size_t kind = next(10);
            const std::wstring& from = kind < 5 ? letters : kind < 8 ? punctuation : marks;
            text += from[next(from.size())];
        }
        text += marks[next(marks.size())];
        texts.push_back(text);
    }
    return texts;
}

}  // namespace shaping_texts
