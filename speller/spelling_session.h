#pragma once
#include <windows.h>

#include <string>
#include <unordered_map>

#include "editor/services/find_request.h"
#include "speller/lexicon.h"
#include "speller/suggestion_window.h"
#include "speller/word_buffer.h"

// What the library's entry points share: the dictionary, the interface
// language, the window that receives the interactive check's answers and
// the suggestion window. One per process, used from the program's GUI thread.
//
// Callers rely on: UInit at any time, with a null window too (while a check
// waits its window is kept); loading twice and unloading with nothing loaded
// are harmless; the word checks load the dictionary when they need it; a
// rejected word waits for an answer only when there is a window to post it to.
class SpellingSession final : private SuggestionWindow::Listener {
public:
    explicit SpellingSession(HINSTANCE module) : module(module), suggestionWindow(module, *this) {}

    int Init(HWND notifyWindow, UINT notifyMessage);
    int SetUiLanguage(int language);
    int LoadDictionary();
    int UnloadDictionary();
    int IsCorrect(const wchar_t* word);
    int CheckWord(const wchar_t* word);
    int GetCandidateWord(wchar_t* buffer) const;
    int GetCorrection(const wchar_t* word, wchar_t* buffer);
    int GetOriginalWord(wchar_t* buffer) const;
    int ShowFindDialog(HWND owner, FindRequest* request, int language);

    // The suggestions for a word, best first, each a word of at most 50
    // characters; a wrong part of a hyphenated word is replaced in place.
    int Suggest(const SpelledWord& word, wchar_t (*out)[WORD_BUFFER_CHARS], int limit);
    static constexpr int SUGGESTIONS_SHOWN = 10;

private:
    void OnAnswer(int code, const wchar_t* replacement) override;
    bool Judge(const SpelledWord& word) const;
    // [start, end) of the first part of a hyphenated word that is no word;
    // -1 when every part is one.
    void FirstWrongPart(const SpelledWord& word, int& start, int& end) const;
    // The word with its part [wrongStart, wrongEnd) replaced, into `out`
    // (WORD_BUFFER_CHARS); false when the result would be too long.
    static bool WriteWithPart(const SpelledWord& word, int wrongStart, int wrongEnd, const LetterCode* part,
                              int partLength, wchar_t* out);
    // The correction given unasked, or nothing.
    std::wstring Correct(const SpelledWord& word);
    bool CheckInProgress() const { return suggestionWindow.Handle() != nullptr; }

    HINSTANCE module;
    Lexicon dictionary;
    SuggestionWindow suggestionWindow;
    int language = 0;
    HWND notifyWindow = nullptr;
    UINT notifyMessage = 0;
    // Set when UInit(NULL) came while a check waits: the next unload ends
    // that other use, not the check.
    bool lentToOtherUse = false;
    // The corrections found since the dictionary was loaded, by the letters
    // of the misspelling; an empty one means none. Emptied when it grows
    // past CORRECTIONS_KEPT.
    std::unordered_map<std::string, std::wstring> corrections;
    static constexpr size_t CORRECTIONS_KEPT = 1 << 16;
    wchar_t originalWord[WORD_BUFFER_CHARS] = {};
    wchar_t candidateWord[WORD_BUFFER_CHARS] = {};
};
