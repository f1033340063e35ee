// Pasting text of other Uyghur systems, converting the values of a settings
// file with All, and sorting a document's lines into a new instance: each
// command whole, beside what it cannot go below (a plain table-map loop over
// the same text, the converter alone, the sort alone), in the same run.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "editor/io/clipboard.h"
#include "editor/io/new_instance.h"
#include "editor/model/line_scans.h"
#include "editor/model/text_window.h"
#include "editor/model/undo_history.h"
#include "tests/support/editor_host.h"
#include "tests/support/message_box_answers.h"
#include "textcore/latin_to_arabic.h"
#include "textcore/line_sort.h"
#include "textcore/pasted_text.h"

namespace {

constexpr int RUNS = 5;

void NoLaunch(wchar_t*) {}

// Copied text of one megabyte (UTF-16) in lines of about 60 characters.
std::wstring ClipboardOfOneMegabyte(const wchar_t* alphabet)
{
    std::wstring text;
    unsigned seed = 99;
    const size_t letters = wcslen(alphabet);
    while (text.size() < (1u << 19)) {
        seed = seed * 1103515245u + 12345u;
        text += (seed >> 16) % 60 == 0 ? L'\r' : (seed >> 16) % 7 == 0 ? L' ' : alphabet[(seed >> 8) % letters];
    }
    return text;
}

// `lines` lines of KEY=value with ULY values, about 100 characters each.
std::wstring SettingsFile(int lines)
{
    static const wchar_t* const words[] = {L"salam", L"dunya", L"kitab", L"mektep", L"alma", L"yéziq", L"balilar",
                                           L"sheher", L"Uyghur", L"tili", L"köz", L"qizil"};
    std::wstring text;
    unsigned seed = 7;
    wchar_t key[32];
    for (int n = 0; n < lines; ++n) {
        swprintf(key, 32, L"KEY_%06d=", n);
        text += key;
        const size_t lineStart = text.size();
        while (text.size() - lineStart < 88) {
            seed = seed * 1103515245u + 12345u;
            text += words[(seed >> 16) % 12];
            text += L' ';
        }
        text.back() = L'\r';
    }
    return text;
}

// One table lookup per character: the least any paste map can cost.
double TableMapLoop(const std::wstring& source, std::vector<wchar_t>& out)
{
    static wchar_t table[65536];
    for (unsigned i = 0; i < 65536; ++i) table[i] = static_cast<wchar_t>(i ^ 1);
    return MedianMilliseconds(RUNS, [&] {
        for (size_t i = 0; i < source.size(); ++i) out[i] = table[source[i]];
        out[source.size()] = 0;
    });
}

void BenchPaste(EditorHost& host, const std::wstring& document)
{
    const struct {
        const char* name;
        unsigned command;
        PastedSystem system;
        const wchar_t* alphabet;
    } systems[] = {
        {"543 UyghurSoft", 543, PastedSystem::UyghurSoft, L"\u0638\u0626\u0629\u0635\u062D\u0627\u0644\u0645"},
        {"544 Notepad", 544, PastedSystem::UighurNotepad, L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ,?"},
        {"545 Ilikyurt", 545, PastedSystem::Ilikyurt, L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.,"},
        {"546 Duldul", 546, PastedSystem::Duldul, L"\u0638\u0626\u0629\u062B\u0647\u0627\u0644\u0645"},
        {"710 look-alikes", 710, PastedSystem::LookAlikes, L"\uFE91\uFE92\uFEFB\uFBEB\u0629\u0640\u0647\u06CC"},
    };
    std::printf("Paste from other systems, 1 MB of clipboard text into the %.1f MB document:\n",
                document.size() * 2.0 / 1048576);
    const auto timeCommand = [&](unsigned command) {
        double total = 0;
        for (int i = 0; i < RUNS; ++i) {
            host.editor->SetText(document.c_str());
            host.editor->GoToOffset(static_cast<uint32_t>(document.size() / 2));
            total += MedianMilliseconds(1, [&] { SendMessageW(host.window, WM_EDITOR_COMMAND, command, 0); });
            host.Pump();
        }
        return total / RUNS;
    };
    {
        const std::wstring clip = ClipboardOfOneMegabyte(L"abcdefgh ");
        SetClipboardText(clip.c_str(), nullptr);
        const double read = MedianMilliseconds(RUNS, [&] { delete[] GetClipboardText(); });
        std::printf("  anchors: reading the clipboard %.1f ms; plain Paste (532) of the same text %.1f ms\n", read,
                    timeCommand(532));
    }
    for (const auto& s : systems) {
        const std::wstring clip = ClipboardOfOneMegabyte(s.alphabet);
        std::vector<wchar_t> out(2 * clip.size() + 1);
        const double anchor = TableMapLoop(clip, out);
        const double map = MedianMilliseconds(RUNS, [&] { MapPastedText(s.system, clip.c_str(), clip.size(), out.data()); });
        SetClipboardText(clip.c_str(), nullptr);
        const double timed = timeCommand(s.command);
        std::printf("  %-16s map %.2f ms (table-map loop %.2f ms, ratio %.1f); whole command %.1f ms\n", s.name, map,
                    anchor, map / anchor, timed);
    }
}

void BenchValuesWithAll(EditorHost& host)
{
    std::printf("571 with All at the first question (the whole command):\n");
    for (int lines : {25000, 50000, 100000}) {
        const std::wstring settings = SettingsFile(lines);
        // The anchor: the converter alone over every value of the file.
        std::vector<std::wstring> values;
        for (size_t start = 0; start < settings.size();) {
            const size_t eq = settings.find(L'=', start), end = settings.find(L'\r', start);
            values.push_back(settings.substr(eq + 1, end - eq - 1));
            start = end + 1;
        }
        std::vector<wchar_t> out(256);
        const double converter = MedianMilliseconds(RUNS, [&] {
            for (const std::wstring& v : values) UlyToUey(v.c_str(), out.data());
        });
        // What the command cannot go below with the one undo record per value
        // it must keep: the converter, and each value's undo record, as the
        // command makes it.
        UndoHistory history;
        const double withUndo = MedianMilliseconds(
            RUNS, [&] { history.Clear(); },
            [&] {
                for (const std::wstring& v : values) {
                    UndoRecord* record = history.NewRecord(0, v.c_str(), v.size());
                    UlyToUey(v.c_str(), out.data());
                    record->insertedLength = static_cast<uint32_t>(wcslen(out.data()));
                    history.Push(record);
                }
            });
        history.Clear();
        const auto timeValues = [&](int answer) {
            std::vector<double> times;
            for (int i = 0; i < RUNS; ++i) {
                // The document on the screen, as the user has it when giving the command.
                host.editor->SetText(settings.c_str());
                host.editor->GoToOffset(0);
                host.Pump();
                // Made just before each command, so that it watches for the box from the command's start.
                MessageBoxAnswers answers({answer});
                times.push_back(MedianMilliseconds(1, [&] { SendMessageW(host.window, WM_EDITOR_COMMAND, 571, 0); }));
            }
            std::sort(times.begin(), times.end());
            return times[times.size() / 2];
        };
        const double all = timeValues(MessageBoxAnswers::ALL);
        const double question = timeValues(MessageBoxAnswers::STOP);
        // The question, shown and answered, is the same for any answer: Stop
        // ends the command there, so what All takes beyond it is the command's own.
        const double without = all - question;
        std::printf("  %6d lines (%.1f MB as a file): %.0f ms, of which the first question (shown and answered) %.0f ms, "
                    "%.0f ms without the question; UlyToUey alone over the values %.0f ms; ratio %.1f (%.1f without the "
                    "question)\n"
                    "         UlyToUey with an undo record of each value %.0f ms; ratio to that %.1f (%.1f without the question)\n",
                    lines, settings.size() / 1048576.0, all, question, without, converter, all / converter,
                    without / converter, withUndo, all / withUndo, without / withUndo);
    }
}

void BenchSort(EditorHost& host)
{
    const std::wstring document = MakeUyghurDocument(100000);
    std::vector<wchar_t> copy(document.size() + 2);
    const double sortAlone = MedianMilliseconds(RUNS, [&] {
        wmemcpy(copy.data(), document.c_str(), document.size() + 1);
        SortLines(copy.data(), L'\r', false);
    });
    host.editor->SetText(document.c_str());
    host.editor->GoToOffset(0);
    SetInstanceLauncher(NoLaunch);
    const auto timeSort = [&](int answer) {
        double total = 0;
        for (int i = 0; i < RUNS; ++i) {
            MessageBoxAnswers answers({answer});
            total += MedianMilliseconds(1, [&] { SendMessageW(host.window, WM_EDITOR_COMMAND, 1501, 0); });
            host.Pump();
        }
        return total / RUNS;
    };
    // The question alone: shown, answered by the closing click, nothing sorted.
    const double question = timeSort(MessageBoxAnswers::CLOSE);
    const double total = timeSort(MessageBoxAnswers::NO) * RUNS;
    SetInstanceLauncher(nullptr);
    const double clipboard = MedianMilliseconds(RUNS, [&] { SetClipboardText(copy.data(), nullptr); });
    // What the system takes of that: the same bytes handed over without the line-end copy.
    const size_t bytes = (wcslen(copy.data()) + 1) * sizeof(wchar_t);
    const double system = MedianMilliseconds(RUNS, [&] {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(GlobalLock(memory), copy.data(), bytes);
        GlobalUnlock(memory);
        OpenClipboard(nullptr);
        EmptyClipboard();
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
        CloseClipboard();
    });
    std::printf("1501 Sort Lines of %zu lines (%.1f MB as UTF-16) to the clipboard: %.0f ms, of which the question "
                "(shown and answered) %.0f ms; SortLines alone %.0f ms, SetClipboardText alone %.0f ms (GlobalAlloc, memcpy and SetClipboardData of the same text %.0f ms)\n",
                static_cast<size_t>(host.editor->LineCount()), document.size() * 2.0 / 1048576, total / RUNS, question,
                sortAlone, clipboard, system);
}

}  // namespace

int main()
{
    EditorHost host(1000, 700);
    if (!host.window) return 1;
    std::wstring document;
    for (int paragraphs = 1000; document.size() * 2 < (10u << 20); paragraphs *= 2) document = MakeUyghurDocument(paragraphs);
    document.resize((10u << 20) / 2);
    BenchPaste(host, document);
    BenchValuesWithAll(host);
    BenchSort(host);
    return 0;
}
