// The HTML export: one page whose paragraphs are the document's paragraphs.
// The document is plain text, so its &, < and > are written as entities: a
// text about markup shows the markup instead of becoming it.
#include <windows.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "editor/io/safe_file_writer.h"
#include "editor/io/shaped_copy.h"
#include "editor/model/text_conventions.h"
#include "editor/model/text_window.h"

namespace {

constexpr uint32_t TITLE_MAX = 255;

const wchar_t* const PAGE_HEAD_UTF8 = L"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n";
const wchar_t* const PAGE_HEAD_UTF16 = L"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-16LE\">\n";
const wchar_t* const PAGE_STYLE =
    L"<meta name=\"GENERATOR\" content=\"Velmora\">\n"
    L"<style type=\"text/css\">\n"
    L"<!--\n"
    L"p{\n"
    L"\tfont-size: 120%;\n"
    L"\tfont-family: Boghda Tuz, UKIJ Nasq, UKIJ Tuz, UKIJ Basma, UKIJ Zilwa, Arial Unicode MS,Tahoma;\n"
    L"\ttext-align: justify;\n"
    L"}\n"
    L"-->\n"
    L"</style>\n"
    L"<title>";
const wchar_t* const PAGE_BODY = L"</title>\n</head>\n<body>\n<p>";
const wchar_t* const PAGE_END = L"</p>\n</body>\n</html>\n";
const wchar_t* const PARAGRAPH_BREAK = L"</p>\r\n<p>";

// Counts the page on a first run (no output array) and writes it on the second.
class PageBuilder {
public:
    explicit PageBuilder(wchar_t* out) : out(out) {}

    void Append(const wchar_t* s)
    {
        const size_t n = wcslen(s);
        if (out) std::memcpy(out + count, s, n * sizeof(wchar_t));
        count += n;
    }
    void Append(wchar_t c)
    {
        if (out) out[count] = c;
        ++count;
    }
    // Text as element content: soft breaks left out, each CR a paragraph break.
    void AppendText(const wchar_t* text, uint32_t n)
    {
        for (uint32_t i = 0; i < n; ++i) {
            switch (const wchar_t c = text[i]) {
            case SOFT_BREAK: break;
            case CR: Append(PARAGRAPH_BREAK); break;
            case L'&': Append(L"&amp;"); break;
            case L'<': Append(L"&lt;"); break;
            case L'>': Append(L"&gt;"); break;
            default: Append(c);
            }
        }
    }
    size_t Count() const { return count; }

private:
    wchar_t* out;
    size_t count = 0;
};

struct PageParts {
    bool rightToLeft;
    bool utf8;
    const wchar_t* title;
    uint32_t titleLength;
    const wchar_t* body;
    uint32_t bodyLength;
};

void BuildPage(PageBuilder& page, const PageParts& parts)
{
    page.Append(parts.rightToLeft ? L"<html dir=\"RTL\">\n<head>\n" : L"<html>\n<head>\n");
    page.Append(parts.utf8 ? PAGE_HEAD_UTF8 : PAGE_HEAD_UTF16);
    page.Append(PAGE_STYLE);
    page.AppendText(parts.title, parts.titleLength);
    page.Append(PAGE_BODY);
    page.AppendText(parts.body, parts.bodyLength);
    page.Append(PAGE_END);
}

// The page as the bytes of the file, signature included.
bool WritePage(CSafeFileWriter& writer, const wchar_t* page, size_t length, bool utf8, bool signature)
{
    static const unsigned char UTF8_MARK[] = {0xEF, 0xBB, 0xBF};
    static const unsigned char UTF16_MARK[] = {0xFF, 0xFE};
    if (!utf8) return (!signature || writer.Write(UTF16_MARK, 2)) && writer.Write(page, length * sizeof(wchar_t));
    if (length > INT_MAX) return false;
    const int n = static_cast<int>(length);
    const int bytes = n ? WideCharToMultiByte(CP_UTF8, 0, page, n, nullptr, 0, nullptr, nullptr) : 0;
    if (n && bytes <= 0) return false;
    char* converted = new (std::nothrow) char[static_cast<size_t>(bytes) + 1];
    if (!converted) return false;
    const bool ok = (!n || WideCharToMultiByte(CP_UTF8, 0, page, n, converted, bytes, nullptr, nullptr) == bytes) &&
                    (!signature || writer.Write(UTF8_MARK, 3)) && writer.Write(converted, static_cast<size_t>(bytes));
    delete[] converted;
    return ok;
}

}  // namespace

int CUTextWindow::ExportHtml(const wchar_t* outputPath, int codePage, int basicCode, int signature)
{
    if (!outputPath || !outputPath[0]) return -1;

    // The title: the first line that is not empty, cut to its first 255
    // characters. A line runs to its CR: where the window wrapped it is no
    // part of the page, so the span may hold soft breaks, which are not written.
    uint32_t titleStart = 0;
    while (titleStart < length && IsLineBreak(buffer.text[titleStart])) ++titleStart;
    uint32_t titleLength = 0;
    for (uint32_t kept = 0; titleStart + titleLength < length && kept < TITLE_MAX; ++titleLength) {
        const wchar_t c = buffer.text[titleStart + titleLength];
        if (c == CR) break;
        if (c != SOFT_BREAK) ++kept;
    }

    PageParts parts = {config.rightToLeft == 1, codePage == 65001, L"Mawzusiz", 8, buffer.text, length};
    wchar_t* shapedTitle = nullptr;
    wchar_t* shapedBody = nullptr;
    bool ready = true;
    if (titleLength) {
        parts.title = buffer.text + titleStart;
        parts.titleLength = titleLength;
        if (!basicCode) {
            shapedTitle = ShapedCopy(parts.title, titleLength, &parts.titleLength);
            parts.title = shapedTitle;
            ready = shapedTitle != nullptr;
        }
    }
    if (!basicCode && ready) {
        shapedBody = ShapedCopy(buffer.text, length, &parts.bodyLength);
        parts.body = shapedBody;
        ready = shapedBody != nullptr;
    }

    bool written = false;
    if (ready) {
        PageBuilder counter(nullptr);
        BuildPage(counter, parts);
        const size_t pageLength = counter.Count();
        if (wchar_t* page = new (std::nothrow) wchar_t[pageLength]) {
            PageBuilder builder(page);
            BuildPage(builder, parts);
            CSafeFileWriter writer(outputPath);
            written = WritePage(writer, page, pageLength, parts.utf8, signature != 0) && writer.Commit();
            delete[] page;
        }
    }
    delete[] shapedTitle;
    delete[] shapedBody;
    if (!written) {
        ShowFileMessage(L"MSG_CAPTION", L"MSG_SAQLIYALMIDI");
        return -1;
    }
    return 0;
}
