/*
 * Carries out the library's entry points over one shared session. Words are spelled into letter
 * codes and judged part by part, between hyphens, against the lexicon. For a rejected word, the
 * first wrong part goes to the lexicon for suggestions or for one plain correction, and the result
 * is spliced back into the whole word. CheckWord hands the word to the suggestion window and
 * returns at once; the answer comes later through OnAnswer, which posts it to the notify window,
 * and the Get calls read the stored original and candidate words. UnloadDictionary resets the
 * window, the dictionary and the correction cache.
 */
#include "speller/spelling_session.h"

#include "editor/services/spelling_entry_points.h"
#include "speller/find_dialog.h"
#include "speller/speller_resources.h"
#include "speller/speller_texts.h"

namespace {

// The parts of a hyphenated word: [start, end) runs between hyphens.
template <typename Visit>
bool ForEachPart(const SpelledWord& word, Visit visit)
{
    // Because i runs up to word.length inclusive, the end of the word closes the last part as a
    // hyphen would. Empty runs are skipped, so "ab--c" visits [0,2) and [4,5).
    int start = 0;
    for (int i = 0; i <= word.length; ++i) {
        if (i < word.length && word.codes[i] != HYPHEN_CODE) continue;
        // A visitor that returns false stops the walk, and the function then returns false.
        if (i > start && !visit(start, i)) return false;
        start = i + 1;
    }
    return true;
}

}  // namespace

int SpellingSession::Init(HWND window, UINT message)
{
    // A real window starts a new user, so any earlier lending is forgotten.
    if (window) {
        notifyWindow = window;
        notifyMessage = message;
        lentToOtherUse = false;
    } else if (CheckInProgress()) {
        lentToOtherUse = true;
    } else {
        notifyWindow = nullptr;
    }
    return 1;
}

int SpellingSession::SetUiLanguage(int uiLanguage)
{
    if (uiLanguage < 0 || uiLanguage >= SPELLER_LANGUAGE_COUNT) return 0;
    language = uiLanguage;
    return 1;
}

int SpellingSession::LoadDictionary()
{
    // A list that could not be read is not read again until the unload: a
    // check asks for the dictionary at every word.
    if (dictionary.Tried()) return dictionary.Loaded() ? 1 : 0;
    // Any failed step passes a null pointer and size 0 on to Load instead of returning early.
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDR_DICTIONARY), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    return dictionary.Load(bytes, bytes ? SizeofResource(module, found) : 0) ? 1 : 0;
}

int SpellingSession::UnloadDictionary()
{
    if (lentToOtherUse && CheckInProgress()) {
        // Another use ends while the check waits: the check keeps its window
        // and its dictionary.
        lentToOtherUse = false;
        return 1;
    }
    // Destroying the window also clears its waiting state before the dictionary behind its
    // suggestions is emptied.
    lentToOtherUse = false;
    suggestionWindow.Destroy();
    dictionary.Clear();
    corrections.clear();
    return 1;
}

bool SpellingSession::Judge(const SpelledWord& word) const
{
    switch (word.kind) {
    case WordKind::NoLetters: return true;  // nothing of ours to judge
    case WordKind::Foreign: return false;
    case WordKind::Uyghur: break;
    }
    // A Uyghur word passes only when every part between hyphens is a dictionary word.
    return ForEachPart(word, [&](int start, int end) { return dictionary.IsWord(word.codes + start, end - start); });
}

int SpellingSession::IsCorrect(const wchar_t* word)
{
    // Without a dictionary nothing can be called wrong.
    if (!LoadDictionary()) return 1;
    return Judge(SpellWord(word)) ? 1 : 0;
}

void SpellingSession::FirstWrongPart(const SpelledWord& word, int& start, int& end) const
{
    // The visitor records the first rejected part and returns false to stop there, so a later
    // wrong part shows only after this one is replaced.
    start = end = -1;
    ForEachPart(word, [&](int partStart, int partEnd) {
        if (dictionary.IsWord(word.codes + partStart, partEnd - partStart)) return true;
        start = partStart;
        end = partEnd;
        return false;
    });
}

bool SpellingSession::WriteWithPart(const SpelledWord& word, int wrongStart, int wrongEnd, const LetterCode* part,
                                    int partLength, wchar_t* out)
{
    // Sized for the whole word plus a full lexicon word, since the spliced length can reach
    // word.length + partLength.
    LetterCode whole[SPELLED_WORD_MAX + Dictionary::WORD_MAX];
    const int length = word.length - (wrongEnd - wrongStart) + partLength;
    // For example, a 12-code word whose part [4,9) is replaced by 7 codes gives 12 - 5 + 7 = 14
    // codes. This is accepted while 14 is at most WORD_BUFFER_CHARS - 1.
    if (length > WORD_BUFFER_CHARS - 1) return false;
    int at = 0;
    for (int k = 0; k < wrongStart; ++k) whole[at++] = word.codes[k];
    for (int k = 0; k < partLength; ++k) whole[at++] = part[k];
    for (int k = wrongEnd; k < word.length; ++k) whole[at++] = word.codes[k];
    WriteSpelledWord(whole, at, out, WORD_BUFFER_CHARS);
    return true;
}

int SpellingSession::Suggest(const SpelledWord& word, wchar_t (*out)[WORD_BUFFER_CHARS], int limit)
{
    // Foreign and NoLetters words get no suggestions. The request below is capped at
    // SUGGESTIONS_SHOWN because `found` holds only that many.
    if (word.kind != WordKind::Uyghur || limit <= 0) return 0;
    int wrongStart = -1, wrongEnd = -1;
    FirstWrongPart(word, wrongStart, wrongEnd);
    if (wrongStart < 0) return 0;
    Lexicon::Candidate found[SUGGESTIONS_SHOWN];
    const int n = dictionary.Suggest(word.codes + wrongStart, wrongEnd - wrongStart, found,
                                     limit < SUGGESTIONS_SHOWN ? limit : SUGGESTIONS_SHOWN);
    int written = 0;
    // A candidate whose spliced word would be too long is skipped and the next one moves up. `out`
    // therefore stays packed, and the count may fall below n.
    for (int i = 0; i < n; ++i)
        if (WriteWithPart(word, wrongStart, wrongEnd, found[i].letters, found[i].length, out[written])) ++written;
    return written;
}

int SpellingSession::CheckWord(const wchar_t* word)
{
    // 0: correct, or nobody to ask; SPELL_STOP: the window asks, and the
    // answer is posted.
    if (!LoadDictionary()) return 0;
    const SpelledWord spelled = SpellWord(word);
    if (Judge(spelled)) return 0;
    // An answer can only be posted to a live window. Without one, the wrong word is let pass with
    // 0.
    if (!notifyWindow || !IsWindow(notifyWindow)) return 0;
    wchar_t suggestions[SUGGESTIONS_SHOWN][WORD_BUFFER_CHARS];
    const int count = Suggest(spelled, suggestions, SUGGESTIONS_SHOWN);
    // Both buffers start as the word as typed, so after Skip or Stop the candidate still equals
    // the original. Only a Replace answer overwrites candidateWord.
    CopyToWordBuffer(originalWord, word);
    CopyToWordBuffer(candidateWord, word);
    // If the window cannot be shown, the word is let pass instead of leaving the caller waiting
    // for an answer that would never be posted.
    if (!suggestionWindow.Ask(notifyWindow, originalWord, suggestions, count, language)) return 0;
    return SPELL_STOP;
}

void SpellingSession::OnAnswer(int code, const wchar_t* replacement)
{
    // The replacement is read only for Replace. The answer code travels in the posted message's
    // lParam.
    if (code == SPELL_REPLACE) CopyToWordBuffer(candidateWord, replacement);
    if (notifyWindow && IsWindow(notifyWindow)) PostMessageW(notifyWindow, notifyMessage, 0, code);
}

int SpellingSession::GetCandidateWord(wchar_t* buffer) const { return CopyToWordBuffer(buffer, candidateWord); }

int SpellingSession::GetOriginalWord(wchar_t* buffer) const { return CopyToWordBuffer(buffer, originalWord); }

int SpellingSession::GetCorrection(const wchar_t* word, wchar_t* buffer)
{
    CopyToWordBuffer(buffer, L"");
    if (!buffer || !LoadDictionary()) return 0;
    const SpelledWord spelled = SpellWord(word);
    if (Judge(spelled)) return 0;
    // A document repeats its misspellings: each is looked into once.
    const std::string key(reinterpret_cast<const char*>(spelled.codes), static_cast<size_t>(spelled.length));
    auto known = corrections.find(key);
    if (known == corrections.end()) {
        // At CORRECTIONS_KEPT entries the whole cache is emptied instead of trimmed. This bounds
        // its size at the cost of recomputing later entries.
        if (corrections.size() >= CORRECTIONS_KEPT) corrections.clear();
        known = corrections.emplace(key, Correct(spelled)).first;
    }
    if (known->second.empty()) return 0;
    CopyToWordBuffer(buffer, known->second.c_str());
    return WORD_AUTOREPLACE;
}

std::wstring SpellingSession::Correct(const SpelledWord& word)
{
    // Corrected unasked only when one word is plainly meant: a word or form
    // one edit away far likelier than any other, which is also the first
    // suggestion. A form the grammar takes never comes here (Judge).
    if (word.kind != WordKind::Uyghur) return std::wstring();
    int wrongStart = -1, wrongEnd = -1;
    FirstWrongPart(word, wrongStart, wrongEnd);
    if (wrongStart < 0) return std::wstring();
    LetterCode part[Lexicon::WORD_MAX];
    // A length of 0 means no single correction stands out, and the empty string returned then is
    // cached by GetCorrection.
    const int partLength = dictionary.PlainCorrection(word.codes + wrongStart, wrongEnd - wrongStart, part);
    if (partLength == 0) return std::wstring();
    wchar_t whole[WORD_BUFFER_CHARS];
    if (!WriteWithPart(word, wrongStart, wrongEnd, part, partLength, whole)) return std::wstring();
    return whole;
}

int SpellingSession::ShowFindDialog(HWND owner, FindRequest* request, int uiLanguage)
{
    if (!request) return 0;
    // A language outside the interface range falls back to the session's language. The dialog
    // fills in *request, and its action is returned.
    RunFindDialog(module, owner, *request,
                  uiLanguage >= 0 && uiLanguage < SPELLER_LANGUAGE_COUNT ? uiLanguage : language);
    return request->action;
}
