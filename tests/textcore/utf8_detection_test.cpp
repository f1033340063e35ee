/*
 * Tests Utf8Detector, which counts well-formed and ill-formed UTF-8 sequences in bytes fed to it
 * in pieces and judges whether they are UTF-8 with few flaws. A Corpus builds Uyghur prose from a
 * word list and language files read beside the test program, and turns prose into bytes of Windows
 * code pages through the system conversion calls, or of two legacy codes through tables built from
 * LegacyCodeToWide. The first test damages Uyghur UTF-8 files and expects each one that fails
 * CheckUtf8 still to be taken as UTF-8, while code-page and legacy prose that fails the check must
 * not be taken unless the legacy detector claims it first. JudgedUtf8 feeds every input whole and
 * in random pieces and expects equal counts, and the second test pins the counts and the judgment
 * on small hand-made inputs.
 */
#include "textcore/utf8_detection.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "textcore/cyrillic.h"
#include "textcore/legacy_codes.h"
#include "textcore/legacy_detection.h"
#include "textcore/utf8.h"

namespace {

using Bytes = std::string;

// The first WideCharToMultiByte call only measures the output and the second fills it; characters
// the code page lacks become its default character, and empty text gives no bytes without any
// call.
Bytes Encode(UINT codePage, const std::wstring& text)
{
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    Bytes bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

std::wstring DecodeUtf8File(const Bytes& bytes)
{
    // A leading UTF-8 byte order mark is skipped so it does not become a U+FEFF at the start of
    // the text.
    size_t from = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    const int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data() + from, static_cast<int>(bytes.size() - from), nullptr, 0);
    std::wstring text(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data() + from, static_cast<int>(bytes.size() - from), text.data(), n);
    return text;
}

// A text file of the sources, copied beside the test programs.
std::wstring SourceText(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    // The folder is the program's path up to and including its last backslash, so `name` may hold
    // a subfolder such as "corpus\\".
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder = folder.substr(0, folder.find_last_of(L'\\') + 1);
    const HANDLE file = CreateFileW((folder + name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    Bytes bytes(static_cast<size_t>(GetFileSize(file, nullptr)), '\0');
    DWORD read = 0;
    const BOOL done = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    // A file that cannot be opened or is read only in part gives empty text, which leaves
    // Corpus::Loaded false.
    return done && read == bytes.size() ? DecodeUtf8File(bytes) : std::wstring();
}

std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    std::wistringstream in(text);
    for (std::wstring line; std::getline(in, line);) {
        // A CR before the LF is dropped so lines of CR LF files match those of LF files; empty
        // lines and lines starting with '#' are left out.
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        if (!line.empty() && line[0] != L'#') lines.push_back(line);
    }
    return lines;
}

// The texts of a language file: what follows each key.
std::vector<std::wstring> LanguageTexts(const wchar_t* name)
{
    std::vector<std::wstring> texts;
    for (const std::wstring& line : Lines(SourceText(name))) {
        const size_t equals = line.find(L'=');
        // Only the text after the first '=' is kept, and a key with nothing after it adds no text.
        if (equals != std::wstring::npos && equals + 1 < line.size()) texts.push_back(line.substr(equals + 1));
    }
    return texts;
}

// Sentences added to the texts read from language files, so each list holds prose of its script
// even when those files are short.
const wchar_t* const FRENCH_AND_GERMAN[] = {
    L"Le fichier a été enregistré dans le répertoire où se trouvent les documents de l'année dernière.",
    L"À côté de la fenêtre, un élève étudiait la géographie et l'histoire de la région.",
    L"Ça ne coûte pas cher : une crème brûlée, un café et deux croissants à emporter.",
    L"Die Größe der Datei ändert sich nicht, wenn Sie den Text öffnen und wieder schließen.",
    L"Über den Fluss führt eine schöne Brücke, die im Frühling von Blüten gesäumt ist.",
    L"Der Bäcker verkauft frische Brötchen; süße Äpfel gibt es am Markt gegenüber.",
    L"El niño pequeño comió una manzana y bebió un vaso de leche en la cocina.",
};
const wchar_t* const ARABIC_AND_PERSIAN[] = {
    L"اللغة العربية هي إحدى أكثر اللغات انتشارا في العالم، ويتحدث بها أكثر من أربعمائة مليون إنسان.",
    L"كتب الطالب رسالة طويلة إلى أستاذه يشكره فيها على صبره ومساعدته خلال العام الدراسي.",
    L"ذهبنا إلى السوق صباح يوم الجمعة واشترينا الخبز والتمر والحليب والفاكهة الطازجة.",
    L"هل قرأت الكتاب الذي أعطيتك إياه؟ إنه يتحدث عن تاريخ العلوم عند العرب والمسلمين.",
    L"زبان فارسی یکی از زبان‌های هندواروپایی است که در ایران، افغانستان و تاجیکستان به آن سخن می‌گویند.",
    L"دیروز با دوستانم به کتابخانه رفتیم و چند کتاب تازه درباره تاریخ و جغرافیا گرفتیم.",
    L"پدرم هر روز صبح زود بیدار می‌شود، چای می‌نوشد و پیش از رفتن به کار روزنامه می‌خواند.",
};
const wchar_t* const CHINESE[] = {
    L"维吾尔语属于阿尔泰语系突厥语族，主要通行于新疆维吾尔自治区。",
    L"今天天气很好，我们一起去公园散步，然后在湖边的饭馆吃午饭。",
    L"这个文件是用旧的编辑器保存的，打开以后请检查每一行的内容。",
    L"喀什、吐鲁番和乌鲁木齐都是丝绸之路上有名的城市。",
    L"他每天早上六点起床，先读半个小时的书，再去学校上课。",
};
const wchar_t* const JAPANESE[] = {
    L"ウイグル語はテュルク諸語に属し、主に新疆ウイグル自治区で話されています。",
    L"今日はとても良い天気なので、友達と一緒に公園へ散歩に行きました。",
    L"このファイルは古いエディタで保存されたため、文字化けしているかもしれません。",
    L"駅の近くに新しい本屋ができて、毎週末たくさんの人が訪れています。",
    L"東京から京都までは新幹線で約二時間半かかります。",
};

// Generated files of every kind, from real Uyghur text and prose in the
// code pages and legacy codes.
class Corpus {
public:
    // A fixed seed makes every run build the same corpus and the same files.
    Corpus() : random(1106)
    {
        words = Lines(SourceText(L"corpus\\uyghur_words.txt"));
        uyghurLines = Lines(SourceText(L"corpus\\sample-uyghur.txt"));
        for (const std::wstring& text : LanguageTexts(L"corpus\\ui_text_uey.txt")) uyghurLines.push_back(text);
        chinese = LanguageTexts(L"chn_res.txt");
        chinese.insert(chinese.end(), std::begin(CHINESE), std::end(CHINESE));
        japanese = LanguageTexts(L"jpn_res.txt");
        japanese.insert(japanese.end(), std::begin(JAPANESE), std::end(JAPANESE));
        latin = LanguageTexts(L"ger_res.txt");
        latin.insert(latin.end(), std::begin(FRENCH_AND_GERMAN), std::end(FRENCH_AND_GERMAN));
        MakeLegacyTables();
    }

    // The test asserts these sizes, so a missing or short corpus file stops it rather than testing
    // on too little text.
    bool Loaded() const { return words.size() > 1000 && uyghurLines.size() > 100 && chinese.size() > 100; }

    size_t Below(size_t n) { return static_cast<size_t>(random() % n); }
    // From `low` to `high`, small counts as often as large ones.
    size_t Spread(size_t low, size_t high)
    {
        const double at = std::uniform_real_distribution<double>(std::log(double(low)), std::log(double(high) + 1))(random);
        return std::min(high, static_cast<size_t>(std::exp(at)));
    }

    // Uyghur prose of about `chars` characters: dictionary words and lines
    // of real text, with punctuation, numbers and Latin now and then.
    std::wstring Uyghur(size_t chars)
    {
        // Text grows until it reaches `chars` and may pass it by up to one line or one sentence.
        std::wstring text;
        while (text.size() < chars) {
            // One time in four a whole real line is added; otherwise a sentence of 4 to 13 words,
            // each a number below 3000 (1 in 25), the Latin word (1 in 30 of the rest) or a
            // dictionary word.
            if (Below(4) == 0) {
                text += uyghurLines[Below(uyghurLines.size())] + L"\r\n";
                continue;
            }
            for (size_t w = 0, n = 4 + Below(10); w < n; ++w) {
                if (Below(25) == 0)
                    text += std::to_wstring(Below(3000));
                else if (Below(30) == 0)
                    text += L"Velmora";
                else
                    text += words[Below(words.size())];
                text += Below(8) == 0 ? L"، " : L" ";
            }
            text += Below(3) == 0 ? L"؟\r\n" : L".\r\n";
        }
        return text;
    }

    std::wstring FromLines(const std::vector<std::wstring>& lines, size_t chars)
    {
        std::wstring text;
        while (text.size() < chars) text += lines[Below(lines.size())] + (Below(3) == 0 ? L"\r\n" : L" ");
        return text;
    }

    // Uyghur in Latin letters, as it was typed in code page 1252.
    std::wstring Uly(size_t chars)
    {
        const std::wstring uey = Uyghur(chars);
        // Both buffers hold four units per character of the Uyghur text plus a terminator, and the
        // result is read up to its first zero unit.
        std::vector<wchar_t> usy(4 * uey.size() + 1), uly(4 * uey.size() + 1);
        UeyToUsy(uey.c_str(), usy.data());
        UsyToUly(usy.data(), uly.data());
        return uly.data();
    }

    // Uyghur in code page 1256, its own vowels typed as the nearest Arabic letters.
    std::wstring UyghurFor1256(size_t chars)
    {
        std::wstring text = Uyghur(chars);
        for (wchar_t& c : text) {
            switch (c) {
            // Maps U+06C7, U+06C6, U+06C8 and U+06CB to waw, U+06D0 to yeh, U+06D5 to heh and
            // U+06AD to noon before Encode sees the text.
            case L'\u06C7': case L'\u06C6': case L'\u06C8': case L'\u06CB': c = L'\u0648'; break;
            case L'\u06D0': c = L'\u064A'; break;
            case L'\u06D5': c = L'\u0647'; break;
            case L'\u06AD': c = L'\u0646'; break;
            default: break;
            }
        }
        return text;
    }

    // Uyghur text in a legacy code, with Chinese in code page 936 between.
    Bytes Legacy(int code, size_t chars)
    {
        const std::map<wchar_t, uint16_t>& table = code == CP_BOGHDA ? boghda : weifang;
        Bytes bytes;
        for (const wchar_t c : Uyghur(chars)) {
            // ASCII passes as one byte; any other letter becomes its two-byte code, high byte
            // first, and a letter the table lacks is dropped.
            if (c < 0x80) {
                bytes += static_cast<char>(c);
                continue;
            }
            const auto found = table.find(c);
            if (found == table.end()) continue;
            uint16_t legacy = found->second;
            // Weifang Windows takes the same table code less 0x80: 0xB0A1 becomes 0xB021, a low
            // byte in the ASCII range.
            if (code == CP_WEIFANG_WIN) legacy = static_cast<uint16_t>(legacy - 0x80);
            bytes += static_cast<char>(legacy >> 8);
            bytes += static_cast<char>(legacy & 0xFF);
            // One letter in 60 is followed by a random Chinese line in code page 936, as mixed
            // files hold.
            if (Below(60) == 0) bytes += Encode(936, chinese[Below(chinese.size())]);
        }
        return bytes;
    }

    // A UTF-8 file damaged as copies and joins damage files: cut at the
    // start, a piece cut out, two files joined, a byte changed.
    Bytes Damaged(const Bytes& file, const Bytes& other)
    {
        switch (Below(4)) {
        // Drops one to five leading bytes, which may cut a sequence in two at the start.
        case 0: return file.substr(1 + Below(5));
        case 1: {
            // Removes a run of 2 to 4001 bytes from a random place, cut short by the end of the
            // file.
            const size_t from = Below(file.size()), to = std::min(file.size(), from + 1 + Spread(1, 4000));
            return file.substr(0, from) + file.substr(to);
        }
        // Keeps a prefix of 1 byte to the whole file and joins a suffix of the other file from a
        // random offset.
        case 2: return file.substr(0, 1 + Below(file.size())) + other.substr(Below(other.size()));
        default: {
            Bytes changed = file;
            // Sets one random byte to a value from 0x80 to 0xFF.
            changed[Below(changed.size())] = static_cast<char>(0x80 + Below(0x80));
            return changed;
        }
        }
    }

    std::vector<std::wstring> chinese, japanese, latin;

private:
    // A code of each letter: the first that the legacy table reads as it.
    void MakeLegacyTables()
    {
        // emplace leaves an existing key alone, so each letter keeps the lowest code that reads as
        // it.
        for (unsigned code = 0xF9A1; code <= 0xF9FE; ++code) boghda.emplace(LegacyCodeToWide(static_cast<uint16_t>(code)), code);
        // Weifang codes run over 0xB0A1 to 0xB1FE with a low byte of at least 0xA1, leaving out
        // 0xB0BE and 0xB0FE.
        for (unsigned code = 0xB0A1; code <= 0xB1FE; ++code)
            if ((code & 0xFF) >= 0xA1 && code != 0xB0BE && code != 0xB0FE)
                weifang.emplace(LegacyCodeToWide(static_cast<uint16_t>(code)), code);
    }

    std::mt19937 random;
    std::vector<std::wstring> words, uyghurLines;
    std::map<wchar_t, uint16_t> boghda, weifang;
};

// The judgment over a file's bytes, whole and in pieces of random sizes,
// which must agree.
bool JudgedUtf8(const Bytes& bytes, std::mt19937& random)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    Utf8Detector whole, inPieces;
    whole.Add(data, bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        // A coin flip picks pieces of 1 to 7 bytes or of 1 to 5000, so short pieces split
        // sequences often while long ones stay fast.
        const size_t piece = std::min<size_t>(bytes.size() - at, 1 + random() % (random() % 2 ? 7 : 5000));
        inPieces.Add(data + at, piece);
        at += piece;
    }
    EXPECT_EQ(inPieces.WellFormed(), whole.WellFormed());
    EXPECT_EQ(inPieces.IllFormed(), whole.IllFormed());
    // Only the judgment over the whole feed is returned; the piecewise feed serves the two count
    // checks.
    return whole.IsUtf8WithFewFlaws();
}

// As the loader checks a whole file: one whose only flaw is its last
// character cut off is UTF-8 without it.
bool FailsTheCheck(const Bytes& bytes)
{
    // True when the check returns zero, that is, when the loader would not open the bytes as
    // UTF-8.
    return CheckUtf8(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()), true) == 0;
}

int LegacyCodeOf(Bytes bytes)
{
    const unsigned length = static_cast<unsigned>(bytes.size());
    // Two zero bytes follow the bytes but lie outside the length the detector is given.
    bytes.append(2, '\0');
    return DetectLegacyEncoding(reinterpret_cast<const unsigned char*>(bytes.data()), length);
}

// Uyghur UTF-8 damaged by a cut or a join is UTF-8; prose of every code page
// and legacy code the program meets is not. The figures of both kinds are
// printed.
TEST(Utf8Detector, TakesDamagedUyghurAndLeavesCodePageProse)
{
    Corpus corpus;
    ASSERT_TRUE(corpus.Loaded()) << "the Uyghur word list and language files beside the test";
    std::mt19937 random(65001);

    int damaged = 0, failing = 0, takenAsUtf8 = 0;
    for (int file = 0; file < 400; ++file) {
        const Bytes utf8 = Encode(CP_UTF8, corpus.Uyghur(corpus.Spread(60, 60000)));
        const Bytes other = Encode(CP_UTF8, corpus.Uyghur(corpus.Spread(60, 20000)));
        const Bytes bytes = corpus.Damaged(utf8, other);
        ++damaged;
        // Damaged files that still pass the check are skipped: only those the loader would reject
        // are judged.
        if (!FailsTheCheck(bytes)) continue;
        ++failing;
        const bool taken = JudgedUtf8(bytes, random);
        takenAsUtf8 += taken;
        EXPECT_TRUE(taken) << "damaged Uyghur UTF-8 of " << bytes.size() << " bytes, file " << file;
    }
    std::printf("damaged Uyghur UTF-8: %d files, %d fail the check, %d of them read as UTF-8\n", damaged, failing,
                takenAsUtf8);
    // More than 100 of the 400 files must fail the check, or the test would have judged too few.
    EXPECT_GT(failing, 100);

    // Each kind picks its source text by `which`; the legacy kinds give codePage 0 and build their
    // bytes with Corpus::Legacy.
    const struct Kind {
        const char* name;
        int legacy;  // or 0 for a code page
        UINT codePage;
        int which;   // the texts of the code page
    } kinds[] = {
        {"code page 1252, French, German, Spanish", 0, 1252, 0},
        {"code page 1252, Uyghur in Latin letters", 0, 1252, 1},
        {"code page 1256, Arabic and Persian", 0, 1256, 2},
        {"code page 1256, Uyghur", 0, 1256, 3},
        {"code page 936, Chinese", 0, 936, 4},
        {"code page 932, Japanese", 0, 932, 5},
        {"Boghda", CP_BOGHDA, 0, 6},
        {"Weifang DOS", CP_WEIFANG_DOS, 0, 6},
        {"Weifang Windows", CP_WEIFANG_WIN, 0, 6},
    };
    const std::vector<std::wstring> arabic(std::begin(ARABIC_AND_PERSIAN), std::end(ARABIC_AND_PERSIAN));
    for (const Kind& kind : kinds) {
        int files = 0, judged = 0, moved = 0;
        uint64_t mostPerFlaw = 0;  // the most well-formed sequences per ill-formed one, in hundredths
        for (int file = 0; file < 150; ++file) {
            const size_t chars = corpus.Spread(10, 30000);
            Bytes bytes;
            switch (kind.which) {
            case 0: bytes = Encode(kind.codePage, corpus.FromLines(corpus.latin, chars)); break;
            case 1: bytes = Encode(kind.codePage, corpus.Uly(chars)); break;
            case 2: bytes = Encode(kind.codePage, corpus.FromLines(arabic, chars)); break;
            case 3: bytes = Encode(kind.codePage, corpus.UyghurFor1256(chars)); break;
            case 4: bytes = Encode(kind.codePage, corpus.FromLines(corpus.chinese, chars)); break;
            case 5: bytes = Encode(kind.codePage, corpus.FromLines(corpus.japanese, chars)); break;
            default: bytes = corpus.Legacy(kind.legacy, chars); break;
            }
            if (!FailsTheCheck(bytes)) continue;  // UTF-8 by the check, as before
            ++files;
            const bool taken = JudgedUtf8(bytes, random);
            judged += taken;
            // The loader asks the legacy detector first: what it finds does
            // not move, nor what it leaves to the code page.
            const bool found = kind.legacy != 0 && LegacyCodeOf(bytes) == kind.legacy;
            // Code-page kinds have legacy 0, so found stays false and none of their files may be
            // taken; a legacy file may be taken only when the legacy detector names its own code.
            EXPECT_TRUE(found || !taken) << kind.name << ", " << bytes.size() << " bytes, file " << file;
            moved += !found && taken;
            Utf8Detector detector;
            detector.Add(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
            // The ratio is kept in hundredths with a divisor of at least 1: 1234 well-formed and
            // 100 ill-formed gives 1234, printed as 12.34.
            mostPerFlaw = std::max<uint64_t>(mostPerFlaw, 100 * detector.WellFormed() / std::max<uint64_t>(detector.IllFormed(), 1));
        }
        std::printf("%s: %d files fail the check, %d judged UTF-8 with a few flaws, %d read as UTF-8, at most %.2f "
                    "well-formed per ill-formed\n", kind.name, files, judged, moved, mostPerFlaw / 100.0);
        EXPECT_GT(files, 100) << kind.name;
    }
}

// The counts at the line, a sequence split between pieces every way.
TEST(Utf8Detector, CountsSequencesAndDrawsTheLineAtEightPerFlaw)
{
    const Bytes letter = "\xD8\xA7";  // alef
    const auto letters = [&](int n) {
        Bytes bytes;
        // A space after every fifth letter keeps the input from being one long run of the same two
        // bytes.
        for (int i = 0; i < n; ++i) bytes += letter + (i % 5 == 4 ? " " : "");
        return bytes;
    };
    const struct { const char* what; Bytes bytes; uint64_t wellFormed, illFormed; bool utf8; } cases[] = {
        {"8 letters and a lead cut short", letters(4) + "\xD8" " " + letters(4), 8, 1, true},
        {"7 letters and a lead cut short", letters(4) + "\xD8" " " + letters(3), 7, 1, false},
        {"16 letters and two stray continuations", "\xA7" + letters(16) + "\x87", 16, 2, true},
        {"15 letters and two stray continuations", "\xA7" + letters(15) + "\x87", 15, 2, false},
        {"a three-byte lead before a two-byte one", letters(8) + "\xE2\x80" + letters(1), 9, 1, true},
        {"an overlong three-byte form", letters(8) + "\xE0\x80\x80", 8, 3, false},
        {"a four-byte character and bytes above F4", Bytes("\xF0\x9F\x98\x80") + letters(7) + "\xF5", 8, 1, true},
        {"code page 1252 letters", "caf\xE9 cr\xE8me br\xFBl\xE9" "e", 0, 4, false},
        {"well-formed throughout", letters(20), 20, 0, false},
        {"ASCII", "plain text", 0, 0, false},
        {"a zero taken as ASCII", letters(8) + Bytes(1, '\0') + "\xD8", 8, 0, false},
        {"a last sequence cut off by the end", letters(8) + "\xC3" " " + "\xE2\x80", 8, 1, true},
    };
    for (const auto& c : cases)
        for (const size_t piece : {size_t(0), size_t(1), size_t(2), size_t(3)}) {
            Utf8Detector detector;
            const auto* data = reinterpret_cast<const unsigned char*>(c.bytes.data());
            // Piece 0 feeds the input whole; the max with 1 keeps the step above zero.
            const size_t step = piece != 0 ? piece : std::max<size_t>(c.bytes.size(), 1);
            for (size_t at = 0; at < c.bytes.size(); at += step) detector.Add(data + at, std::min(step, c.bytes.size() - at));
            EXPECT_EQ(detector.WellFormed(), c.wellFormed) << c.what << ", pieces of " << piece;
            EXPECT_EQ(detector.IllFormed(), c.illFormed) << c.what << ", pieces of " << piece;
            EXPECT_EQ(detector.IsUtf8WithFewFlaws(), c.utf8) << c.what << ", pieces of " << piece;
        }
}

}  // namespace
