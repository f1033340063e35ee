#pragma once
#include <windows.h>

#include "speller/content_font.h"
#include "speller/word_buffer.h"

// The window of the interactive check: the rejected word, the dictionary's
// suggestions, an edit field with the replacement, and Replace, Skip and
// Stop. Modeless and owned by the editor's top-level window. The program's
// message loop has no IsDialogMessage, so the window moves the focus on Tab
// and presses its buttons on Enter and Escape itself.
class SuggestionWindow {
public:
    // Told once per shown word which button answered it: SPELL_REPLACE with
    // the replacement, SPELL_SKIP or SPELL_STOP (closing the window is Stop).
    class Listener {
    public:
        virtual void OnAnswer(int code, const wchar_t* replacement) = 0;

    protected:
        ~Listener() = default;
    };

    SuggestionWindow(HINSTANCE module, Listener& listener) : module(module), listener(listener) {}
    ~SuggestionWindow() { Destroy(); }
    SuggestionWindow(const SuggestionWindow&) = delete;
    SuggestionWindow& operator=(const SuggestionWindow&) = delete;

    // Shows `word` and its suggestions and waits for one answer. The window is
    // made, or made again for another owner or language, as needed. False
    // when it cannot be made.
    bool Ask(HWND owner, const wchar_t* word, const wchar_t (*suggestions)[WORD_BUFFER_CHARS], int count,
             int language);
    void Destroy();
    HWND Handle() const { return window; }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR owner);
    bool Create(HWND ownerWindow, int language);
    void SetTexts();
    void PlaceBesideOwner();
    void OnCommand(WPARAM wParam, LPARAM lParam);
    bool OnKey(HWND control, WPARAM key);
    void Answer(int code);
    void UpdateReplaceButton();
    HWND Item(int id) const { return GetDlgItem(window, id); }

    HINSTANCE module;
    Listener& listener;
    HWND window = nullptr;
    ContentFont wordFont;  // of the word, the list and the edit field
    HWND owner = nullptr;
    int language = -1;
    bool waiting = false;  // a word is shown and not answered yet
};
