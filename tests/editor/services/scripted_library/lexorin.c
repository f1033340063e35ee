/* A scripted stand-in for the spelling library, built as "Lexorin.Dll" into
   a folder of its own. A test lists the words it rejects, with the answer
   the suggestion window would post for each and the library's word, and
   what its find dialog fills in; the extra exports (Script...) set that up
   and tell the test what the editor asked. */
#include <windows.h>
#include <wchar.h>

#define MAX_WORDS 16
#define WORD_CHARS 128
#define LOG_CHARS 8192

typedef struct {
    wchar_t word[WORD_CHARS];
    int answer; /* posted after UCheckWord rejects it; 8: replaced at once; 0: nothing posted */
    wchar_t replacement[WORD_CHARS];
    int hasReplacement;
} Rejected;

static Rejected rejected[MAX_WORDS];
static int rejectedCount;
static HWND notifyWindow;
static UINT notifyMessage;
static int loads, unloads;
static int noDictionary;
static wchar_t candidate[WORD_CHARS];
static wchar_t checked[LOG_CHARS];
static size_t checkedLength;

static wchar_t findText[WORD_CHARS + 8], replaceText[WORD_CHARS + 8];
static int findMode, findAction, findSet;
static wchar_t findSeen[WORD_CHARS + 1];
static int findCalls;

typedef struct {
    wchar_t findText[128];
    wchar_t replaceText[128];
    int reserved1, reserved2, matchMode, reserved3, action;
} Request;

static void Log(const wchar_t* word)
{
    size_t n = wcslen(word);
    if (checkedLength + n + 2 >= LOG_CHARS) return;
    wmemcpy(checked + checkedLength, word, n);
    checkedLength += n;
    checked[checkedLength++] = L'|';
    checked[checkedLength] = 0;
}

static const Rejected* Find(const wchar_t* word)
{
    for (int i = 0; i < rejectedCount; ++i)
        if (wcscmp(rejected[i].word, word) == 0) return &rejected[i];
    return NULL;
}

/* At most 50 characters and the NUL, as the library promises. */
static void Give(wchar_t* buffer, const wchar_t* word)
{
    size_t n = wcslen(word);
    if (n > 50) n = 50;
    wmemcpy(buffer, word, n);
    buffer[n] = 0;
}

__declspec(dllexport) int __cdecl UInit(HWND window, UINT message, HINSTANCE instance)
{
    (void)instance;
    notifyWindow = window;
    notifyMessage = message;
    return 1;
}
__declspec(dllexport) int __cdecl USetUILang(int uiLanguage) { return uiLanguage; }
__declspec(dllexport) int __cdecl ULoadDictionary(void)
{
    ++loads;
    return noDictionary ? 0 : loads;
}
__declspec(dllexport) int __cdecl UUnLoadDictionary(void) { return ++unloads; }

__declspec(dllexport) int __cdecl UIsCorrect(const wchar_t* word, int reserved)
{
    (void)reserved;
    Log(word);
    return Find(word) ? 0 : 1;
}

__declspec(dllexport) int __cdecl UCheckWord(const wchar_t* word, int reserved)
{
    (void)reserved;
    Log(word);
    const Rejected* r = Find(word);
    if (!r) return 0;
    wcscpy(candidate, r->replacement);
    if (r->answer == 8) return 8;
    if (r->answer && notifyWindow) PostMessageW(notifyWindow, notifyMessage, 0, r->answer);
    return 9;
}

__declspec(dllexport) int __cdecl UGetCandidateWord(wchar_t* buffer, int which)
{
    (void)which;
    Give(buffer, candidate);
    return 1;
}

__declspec(dllexport) int __cdecl UGetToghrisi(const wchar_t* word, wchar_t* buffer)
{
    const Rejected* r = Find(word);
    if (!r || !r->hasReplacement) return 0;
    Give(buffer, r->replacement);
    return 8;
}

__declspec(dllexport) int __cdecl UGetOrgWord(wchar_t* buffer)
{
    buffer[0] = 0;
    return 0;
}

/* Copies the text without its NUL when it has 128 characters or more, as a
   careless dialog would. */
static void Fill(wchar_t* field, const wchar_t* text)
{
    size_t n = wcslen(text);
    if (n > 128) n = 128;
    wmemcpy(field, text, n);
    if (n < 128) field[n] = 0;
}

__declspec(dllexport) int __cdecl UShowFindDialog(HWND owner, Request* request, int uiLanguage)
{
    (void)owner;
    (void)uiLanguage;
    ++findCalls;
    wmemcpy(findSeen, request->findText, 128);
    findSeen[128] = 0;
    if (findSet) {
        Fill(request->findText, findText);
        Fill(request->replaceText, replaceText);
        request->matchMode = findMode;
    }
    request->action = findAction;
    return 1;
}

/* The script. */
__declspec(dllexport) void __cdecl ScriptReset(void)
{
    rejectedCount = 0;
    loads = unloads = 0;
    noDictionary = 0;
    candidate[0] = 0;
    checked[0] = 0;
    checkedLength = 0;
    notifyWindow = NULL;
    findSet = findAction = findMode = findCalls = 0;
    findSeen[0] = 0;
}

/* `replacement` may be null: then UGetToghrisi has no correction. */
__declspec(dllexport) void __cdecl ScriptReject(const wchar_t* word, int answer, const wchar_t* replacement)
{
    if (rejectedCount == MAX_WORDS) return;
    Rejected* r = &rejected[rejectedCount++];
    wcsncpy(r->word, word, WORD_CHARS - 1);
    r->word[WORD_CHARS - 1] = 0;
    r->answer = answer;
    r->hasReplacement = replacement != NULL;
    wcsncpy(r->replacement, replacement ? replacement : L"", WORD_CHARS - 1);
    r->replacement[WORD_CHARS - 1] = 0;
}

/* What the find dialog returns; a null find text leaves both texts as they are. */
__declspec(dllexport) void __cdecl ScriptFindAnswer(const wchar_t* find, const wchar_t* replace, int mode, int action)
{
    findSet = find != NULL;
    if (find) {
        wcsncpy(findText, find, WORD_CHARS + 7);
        wcsncpy(replaceText, replace ? replace : L"", WORD_CHARS + 7);
    }
    findMode = mode;
    findAction = action;
}

__declspec(dllexport) const wchar_t* __cdecl ScriptChecked(void) { return checked; }
__declspec(dllexport) const wchar_t* __cdecl ScriptFindSeen(void) { return findSeen; }
__declspec(dllexport) int __cdecl ScriptFindCalls(void) { return findCalls; }
__declspec(dllexport) int __cdecl ScriptLoads(void) { return loads; }
/* ULoadDictionary says it has no dictionary that can be used. */
__declspec(dllexport) void __cdecl ScriptNoDictionary(void) { noDictionary = 1; }
__declspec(dllexport) int __cdecl ScriptUnloads(void) { return unloads; }
__declspec(dllexport) HWND __cdecl ScriptNotifyWindow(void) { return notifyWindow; }
