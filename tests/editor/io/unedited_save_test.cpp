// Files of the kinds users have, opened under detection and under every
// encoding the Open dialog offers, then saved unedited: the file comes back
// in the editor's forms (UTF-8 or UTF-16LE, CR LF, the mark kept, base
// letters), or the user was told when it opened and is asked before the save.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "document_file_fixture.h"
#include "support/legacy_documents.h"
#include "support/message_box_answers.h"
#include "textcore/legacy_codes.h"
#include "textcore/letter_normalization.h"

namespace {

constexpr int OPEN_ENCODINGS[] = {0,    CP_BOGHDA, CP_WEIFANG_DOS, CP_WEIFANG_WIN, 1200, 1201, 65001,
                                  65000, 1252,     1250,           932,            51932, 936,  950,
                                  1251, 1253,      1254,           1255,           1256, 1257};

const wchar_t* const UEY_WORDS[] = {L"ئۇيغۇر", L"تىلى", L"مەن", L"يازىمەن", L"كىتاب", L"ئۆي", L"ۋەتەن",
                                    L"بىلىم", L"ھەممە", L"يېزىق", L"2024", L"،", L"؟"};
const wchar_t* const ULY_WORDS[] = {L"Uyghur", L"tili", L"men", L"yézimen", L"kitab", L"öy", L"wetén",
                                    L"bilim", L"hemme", L"üzüm", L"ghéyret", L"12", L","};
const wchar_t* const USY_WORDS[] = {L"Уйғур", L"тили", L"мән", L"язимән", L"китаб", L"өй", L"вәтән",
                                    L"билим", L"һәммә", L"үзүм", L"ғәйрәт", L"7", L"."};

std::string Utf8Of(const std::wstring& text)
{
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], n, nullptr, nullptr);
    return bytes;
}

std::string Utf16Of(const std::wstring& text, bool bigEndian)
{
    std::string bytes;
    for (const wchar_t c : text) {
        const char low = static_cast<char>(c & 0xFF), high = static_cast<char>(c >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

class Generator {
public:
    explicit Generator(uint32_t seed) : random(seed) {}

    size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); }
    bool OneIn(size_t n) { return Below(n) == 0; }

    std::wstring Prose(size_t words, const wchar_t* lineEnd)
    {
        const wchar_t* const* scripts[] = {UEY_WORDS, ULY_WORDS, USY_WORDS};
        const wchar_t* const* list = scripts[Below(3)];
        std::wstring text;
        for (size_t i = 0; i < words; ++i) {
            text += list[Below(13)];
            text += OneIn(8) ? lineEnd : L" ";
        }
        return text;
    }

    std::string Ascii(size_t length)
    {
        static const char letters[] = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJ,.;:0123456789";
        std::string text;
        while (text.size() < length) text += OneIn(40) ? '\n' : letters[Below(sizeof letters - 1)];
        return text;
    }

    std::string Name(size_t length)
    {
        static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789._-/";
        std::string name;
        while (name.size() < length) name += letters[Below(sizeof letters - 1)];
        return name;
    }

    std::string RandomBytes(size_t length)
    {
        std::string bytes;
        for (size_t i = 0; i < length; ++i) bytes += static_cast<char>(Below(256));
        return bytes;
    }

    void Insert(std::string& bytes, const std::string& what)
    {
        bytes.insert(bytes.empty() ? 0 : Below(bytes.size() + 1), what);
    }

    // One file of kind `kind`; `kinds` of them are known.
    static constexpr size_t KINDS = 12;
    std::string File(size_t kind)
    {
        const wchar_t* lineEnd = OneIn(2) ? L"\r\n" : L"\n";
        switch (kind) {
        case 0: {  // names parted by zeros, of random lengths or all of one
            const size_t names = 10 + Below(400), fixed = OneIn(2) ? 1 + Below(30) : 0;
            std::string list;
            for (size_t i = 0; i < names; ++i) list += Name(fixed ? fixed : 1 + Below(30)) + '\0';
            return list;
        }
        case 1: {  // ASCII text with stray zeros
            std::string text = Ascii(8 + Below(3000));
            for (size_t i = 1 + Below(3); i; --i) Insert(text, std::string(1, '\0'));
            return text;
        }
        case 2: {  // UTF-8 prose with zeros
            std::string text = Utf8Of(Prose(1 + Below(300), lineEnd));
            for (size_t i = 1 + Below(3); i; --i) Insert(text, std::string(1, '\0'));
            return text;
        }
        case 3: return RandomBytes(1 + Below(3000));
        case 4: {  // records, each with a zero in it
            const size_t size = 8 + Below(56);
            std::string records;
            for (size_t i = 10 + Below(100); i; --i) {
                std::string record = RandomBytes(size);
                record[Below(size)] = '\0';
                records += record;
            }
            return records;
        }
        case 5: {  // UTF-16 prose of either order, with or without a mark
            const bool bigEndian = OneIn(2);
            std::wstring text = Prose(1 + Below(300), lineEnd);
            if (OneIn(3)) text = L'\xFEFF' + text;
            return Utf16Of(text, bigEndian);
        }
        case 6: {  // UTF-8 prose, with or without a mark
            const std::string text = Utf8Of(Prose(1 + Below(300), lineEnd));
            return OneIn(3) ? "\xEF\xBB\xBF" + text : text;
        }
        case 7: {  // UTF-16 with an odd last byte, UTF-8 with its last character cut
            const std::wstring text = Prose(1 + Below(100), lineEnd) + L"ئۆ";
            if (OneIn(2)) return Utf16Of(text, OneIn(2)) + static_cast<char>(Below(256));
            const std::string bytes = Utf8Of(text);
            return bytes.substr(0, bytes.size() - 1);
        }
        case 8: {  // the editor's soft break in UTF-8 text or as byte 0x8D
            std::string text = OneIn(2) ? Utf8Of(Prose(1 + Below(100), lineEnd)) : Ascii(8 + Below(500));
            Insert(text, OneIn(2) ? "\xC2\x8D" : "\x8D");
            return text;
        }
        case 9: {  // text in a code page: letters from the upper half among ASCII
            std::string text = Ascii(8 + Below(1000));
            for (size_t i = 1 + Below(40); i; --i) Insert(text, std::string(1, static_cast<char>(0xA1 + Below(0x5E))));
            return text;
        }
        case 10: {  // legacy Uyghur lines
            const std::string* const documents[] = {&BOGHDA, &WEIFANG_DOS, &WEIFANG_WIN};
            const std::string& document = *documents[Below(3)];
            std::string text;
            for (size_t i = 1 + Below(30); i; --i) text += document;
            if (OneIn(4)) text += std::string(1 + Below(3), '\0');
            return text;
        }
        default: {  // zeros that close a text, or are all of it
            std::string text = OneIn(4) ? std::string() : Utf8Of(Prose(1 + Below(50), lineEnd));
            return text + std::string(1 + Below(4096), '\0');
        }
        }
    }

private:
    std::mt19937 random;
};

// How the editor reads the bytes in `encoding` when they can be read
// exactly: the text, or false where something of the file cannot come back
// (a byte the encoding has no character for, a zero, a lone last byte, the
// soft break U+008D, a surrogate that UTF-8 cannot hold).
bool ReadExactly(const std::string& bytes, int encoding, size_t markLength, std::wstring& text)
{
    const std::string body = bytes.substr(markLength);
    text.clear();
    if (encoding == 1200 || encoding == 1201) {
        if (body.size() % 2) return false;
        for (size_t i = 0; i < body.size(); i += 2) {
            const unsigned char a = static_cast<unsigned char>(body[i]), b = static_cast<unsigned char>(body[i + 1]);
            text += static_cast<wchar_t>(encoding == 1201 ? a << 8 | b : b << 8 | a);
        }
    } else if (!body.empty()) {
        const UINT codePage = encoding == 0 ? CP_ACP : encoding == 51932 ? 20932 : static_cast<UINT>(encoding);
        const int n = MultiByteToWideChar(codePage, 0, body.data(), static_cast<int>(body.size()), nullptr, 0);
        if (n <= 0) return false;
        text.resize(static_cast<size_t>(n));
        MultiByteToWideChar(codePage, 0, body.data(), static_cast<int>(body.size()), &text[0], n);
        // A code page's text is the file's when it encodes back to the very
        // bytes read, no default character used.
        const bool utf = codePage == CP_UTF7 || codePage == CP_UTF8;
        BOOL usedDefault = FALSE;
        std::string back(4 * text.size() + 8, '\0');
        back.resize(static_cast<size_t>(WideCharToMultiByte(codePage, utf ? 0 : WC_NO_BEST_FIT_CHARS, text.data(), n,
                                                            &back[0], static_cast<int>(back.size()), nullptr,
                                                            utf ? nullptr : &usedDefault)));
        if (usedDefault || back != body) return false;
        // EUC-JP's two-byte characters are two bytes of A1-FE, or 8E and a
        // half-width katakana; 20932 takes other pairs too.
        if (encoding == 51932)
            for (size_t i = 0; i < body.size(); ++i) {
                const unsigned char b = static_cast<unsigned char>(body[i]);
                if (b < 0x80) continue;
                const unsigned char t = i + 1 < body.size() ? static_cast<unsigned char>(body[++i]) : 0;
                if (b == 0x8E ? !(t >= 0xA1 && t <= 0xDF) : !(b >= 0xA1 && b <= 0xFE && t >= 0xA1 && t <= 0xFE))
                    return false;
            }
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == 0 || c == 0x008D) return false;
        const bool utf16 = encoding == 1200 || encoding == 1201;
        if (!utf16 && c >= 0xD800 && c <= 0xDFFF) {
            const bool paired = c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
            if (!paired) return false;
            ++i;
        }
    }
    return true;
}

// The text as the editor holds it: line ends as CR, base letters.
std::wstring StoredForm(const std::wstring& text)
{
    std::wstring stored;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            stored += L'\r';
            continue;
        }
        wchar_t letters[2];
        stored.append(letters, static_cast<size_t>(NormalizeLetter(c, letters)));
    }
    return stored;
}

// The text as a save writes it: CR LF line ends.
std::wstring SavedForm(const std::wstring& stored)
{
    std::wstring saved;
    for (const wchar_t c : stored) saved += c == L'\r' ? std::wstring(L"\r\n") : std::wstring(1, c);
    return saved;
}

bool HasUnpairedSurrogate(const wchar_t* text, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (text[i] < 0xD800 || text[i] > 0xDFFF) continue;
        if (text[i] >= 0xDC00 || i + 1 == n || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return true;
        ++i;
    }
    return false;
}

// The start of a file, for a failure message.
std::string Sample(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string sample = std::to_string(bytes.size()) + " bytes:";
    for (size_t i = 0; i < bytes.size() && i < 48; ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        sample += ' ';
        sample += digits[b >> 4];
        sample += digits[b & 15];
    }
    return sample;
}

bool IsLegacy(int encoding)
{
    return encoding == CP_BOGHDA || encoding == CP_WEIFANG_DOS || encoding == CP_WEIFANG_WIN;
}

using UneditedSave = DocumentFileTest;

TEST_F(UneditedSave, WritesBackWhatWasReadOrWasToldAndAsks)
{
    Generator generate(20261217);
    MessageBoxAnswers answers(std::vector<int>(200000, MessageBoxAnswers::NO));
    int files = 0, loads = 0, told = 0, takenAsUtf16 = 0, failures = 0;
    // Every file under detection, every fifth under each encoding offered as well.
    for (size_t round = 0; round < 100 && failures < 10; ++round) {
        for (size_t kind = 0; kind < Generator::KINDS && failures < 10; ++kind) {
            const std::string bytes = generate.File(kind);
            const size_t encodings = round % 5 ? 1 : sizeof OPEN_ENCODINGS / sizeof OPEN_ENCODINGS[0];
            ++files;
            for (size_t e = 0; e < encodings; ++e) {
                const int asked = OPEN_ENCODINGS[e];
                SCOPED_TRACE(testing::Message() << "kind " << kind << ", round " << round << ", asked " << asked);
                const std::wstring path = WriteBytes(L"file.txt", bytes);
                // A legacy file's text is saved beside it; what an earlier round
                // saved there would be asked about first.
                DeleteFileW((path + L".vmx").c_str());
                editor->SetText(L"the previous document");
                TakeEncodingNotices();
                readShortNotices = 0;
                const int questions = answers.Asked();
                Load(path, asked);
                ++loads;
                const std::vector<int32_t> notices = TakeEncodingNotices();
                if (!editor->GetPath()[0] || answers.Asked() != questions) continue;  // refused, and said so

                // The encoding read: the one asked for, else the one found.
                int read = asked;
                if (asked == 0 && !notices.empty()) read = notices[0];
                if (read == 1200 && asked == 0 && bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF')
                    read = 1201;
                const bool marked16 = asked == 0 && bytes.size() >= 2 &&
                                      ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                       (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
                const bool marked8 = asked == 0 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
                if (read == 1200 && asked == 0 && !marked16) {
                    ++takenAsUtf16;
                    if (HasUnpairedSurrogate(editor->Text(), editor->Length())) {
                        ADD_FAILURE() << "taken as UTF-16 with an unpaired surrogate";
                        ++failures;
                    }
                    // Found in the order whose reading is the text.
                    std::wstring bigEndian;
                    if (ReadExactly(bytes, 1201, 0, bigEndian) && StoredForm(bigEndian) == Text()) read = 1201;
                }
                std::wstring text;
                const size_t markLength = marked16 ? 2 : marked8 ? 3 : 0;
                const bool legacy = IsLegacy(read);
                const bool inexact = editor->GetReadShortfall() != READ_WHOLE || readShortNotices != 0;
                // A legacy code's conversion is judged by the editor alone: what it
                // tells of must ask, what it does not is converted.
                const bool exact = legacy ? !inexact : ReadExactly(bytes, read, markLength, text);
                // UTF-7 may encode a text in more ways than the one it encodes back to:
                // a 7-bit file that does not come back is judged by its rules, in the
                // loader's own tests.
                if (read == 65000 && !exact && !inexact &&
                    std::all_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) == 0; }))
                    continue;
                if (!exact) {
                    ++told;
                    if (readShortNotices != 1 || editor->GetReadShortfall() == READ_WHOLE) {
                        ADD_FAILURE() << "read inexactly without a notice: " << Sample(bytes);
                        ++failures;
                        continue;
                    }
                    // Every tenth such file is saved too: the question comes, and No keeps the file.
                    if (told % 10) continue;
                }
                const int questionsBefore = answers.Asked();
                const int saved = editor->SaveFile();
                const bool questioned = answers.Asked() != questionsBefore;
                const std::string written = ReadFileBytes(path);
                if (!exact) {
                    if (!questioned || saved != -1 || written != bytes) {
                        ADD_FAILURE() << "saved without a question: " << Sample(bytes);
                        ++failures;
                    }
                    continue;
                }
                if (legacy) {
                    // A legacy file found is saved beside itself, never over it; one
                    // read in a code the user named is written as the text shown.
                    const bool beside = asked == 0;
                    const bool kept = beside ? written == bytes : written == Utf8Of(SavedForm(Text()));
                    if (inexact || questioned || saved != 0 || !kept) {
                        ADD_FAILURE() << "a legacy file not kept or not converted: " << Sample(bytes);
                        ++failures;
                    }
                    continue;
                }
                if (Text() != StoredForm(text)) {
                    ADD_FAILURE() << "read exactly but shown otherwise: " << Sample(bytes);
                    ++failures;
                }
                const std::wstring form = SavedForm(StoredForm(text));
                const std::string expected = read == 1200 || read == 1201
                                                 ? (marked16 ? std::string("\xFF\xFE") : std::string()) + Utf16Of(form, false)
                                                 : (marked8 ? std::string("\xEF\xBB\xBF") : std::string()) + Utf8Of(form);
                if (saved != 0 || questioned || inexact || written != expected) {
                    ADD_FAILURE() << "read exactly but not written back (" << written.size() << " bytes written, "
                                  << expected.size() << " expected): " << Sample(bytes);
                    ++failures;
                }
            }
        }
    }
    // What the run covered, for the record.
    std::printf("%d files, %d loads; %d not read exactly and told, every tenth saved and asked; %d taken as UTF-16 "
                "without a mark\n",
                files, loads, told, takenAsUtf16);
}

}  // namespace
