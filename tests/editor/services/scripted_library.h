#pragma once
// The scripted stand-in spelling library (scripted_library\Lexorin.Dll beside
// the test program) in SpellingApi while the object lives, and the editor
// window the find and spelling tests drive.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../view/editor_view_fixture.h"
#include "editor/io/clipboard.h"
#include "editor/io/new_instance.h"
#include "editor/services/spelling_library.h"
#include "support/modal_dialog.h"
#include "textcore/latin_to_arabic.h"

// Arabic-script words of the spelling tests: one the stand-in takes, one it
// is told to reject, and the library's word for that one.
inline const std::wstring ALMA = L"\u0626\u0627\u0644\u0645\u0627";
inline const std::wstring XATA = L"\u062E\u0627\u062A\u0627";
inline const std::wstring TOGHRA = L"\u062A\u0648\u063A\u0631\u0627";

// ULY text moved into the private-use area.
inline std::wstring Umy(const std::wstring& uly)
{
    std::wstring umy = uly;
    for (wchar_t& c : umy)
        if (c > 0x20 && c < 0xFF) c = static_cast<wchar_t>(c + 0xE000);
    return umy;
}

// A Latin word as the library is given it.
inline std::wstring UlyInArabic(const std::wstring& uly)
{
    std::vector<wchar_t> out(2 * uly.size() + 1);
    UlyToUey(uly.c_str(), out.data());
    return out.data();
}

class ScriptedLibrary {
public:
    ScriptedLibrary()
    {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring folder(path);
        folder = folder.substr(0, folder.find_last_of(L'\\') + 1) + L"scripted_library";
        module = LoadSpellingLibraryFrom(folder.c_str());
        EXPECT_NE(module, nullptr) << "the stand-in library is missing";
        Fetch("ScriptReset", reset);
        Fetch("ScriptReject", reject);
        Fetch("ScriptFindAnswer", findAnswer);
        Fetch("ScriptChecked", checked);
        Fetch("ScriptFindSeen", findSeen);
        Fetch("ScriptFindCalls", findCalls);
        Fetch("ScriptLoads", loads);
        Fetch("ScriptUnloads", unloads);
        Fetch("ScriptNotifyWindow", notifyWindow);
        Fetch("ScriptNoDictionary", noDictionary);
        if (reset) reset();
    }
    ~ScriptedLibrary()
    {
        if (module) FreeLibrary(module);
        SpellingApi = {};
    }
    ScriptedLibrary(const ScriptedLibrary&) = delete;
    ScriptedLibrary& operator=(const ScriptedLibrary&) = delete;

    // UCheckWord rejects `word` and posts `answer` (6, 7 or 9; 0 posts nothing;
    // 8 is returned for an immediate replacement); the library's word for it
    // is `replacement`, which UGetToghrisi also gives when it is not null.
    void Reject(const std::wstring& word, int answer, const wchar_t* replacement = nullptr)
    {
        reject(word.c_str(), answer, replacement);
    }
    // What the find dialog writes; a null find text leaves the texts alone.
    void FindAnswer(const wchar_t* find, const wchar_t* replace, int mode, int action)
    {
        findAnswer(find, replace, mode, action);
    }
    // The words the editor gave to UCheckWord or UIsCorrect, each followed by '|'.
    std::wstring Checked() const { return checked(); }
    // The find text as the dialog found it.
    std::wstring FindSeen() const { return findSeen(); }
    int FindCalls() const { return findCalls(); }
    int Loads() const { return loads(); }
    int Unloads() const { return unloads(); }
    HWND NotifyWindow() const { return notifyWindow(); }
    // ULoadDictionary gives 0 from now on: no dictionary that can be used.
    void NoDictionary() { noDictionary(); }

private:
    template <typename Entry>
    void Fetch(const char* name, Entry& entry)
    {
        entry = module ? reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
        ASSERT_NE(entry, nullptr) << name;
    }

    HMODULE module = nullptr;
    void(__cdecl* reset)() = nullptr;
    void(__cdecl* reject)(const wchar_t*, int, const wchar_t*) = nullptr;
    void(__cdecl* findAnswer)(const wchar_t*, const wchar_t*, int, int) = nullptr;
    const wchar_t*(__cdecl* checked)() = nullptr;
    const wchar_t*(__cdecl* findSeen)() = nullptr;
    int(__cdecl* findCalls)() = nullptr;
    int(__cdecl* loads)() = nullptr;
    int(__cdecl* unloads)() = nullptr;
    HWND(__cdecl* notifyWindow)() = nullptr;
    void(__cdecl* noDictionary)() = nullptr;
};

// Left-to-right documents whose words "xata" the library replaces by "toghra":
// each replacement takes the case of the word it replaces.
struct LatinCaseRule {
    const char* name;
    std::wstring text, replaced;
};
inline std::vector<LatinCaseRule> LatinCaseRules()
{
    return {
        {"ULY", L"xata Xata", L"toghra Toghra"},
        {"UMY", Umy(L"xata Xata"), Umy(L"toghra Toghra")},
    };
}

// The buttons of the program's message box.
constexpr int BUTTON_YES = 1041, BUTTON_ALL = 1042, BUTTON_NO = 1043, BUTTON_STOP = 1044, BUTTON_OK = 1015;

inline ModalDialogDriver::Action PressButton(int button, std::vector<std::wstring>* captions = nullptr)
{
    return [button, captions](HWND box) {
        if (captions) {
            wchar_t caption[128] = {};
            GetWindowTextW(box, caption, 128);
            captions->push_back(caption);
        }
        PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(button), 0);
    };
}

// The editor window with the stand-in library loaded. The UI text table is
// empty here, so a message box shows its keys.
class ScriptedEditorTest : public EditorViewTest {
protected:
    void SetUp() override
    {
        EditorViewTest::SetUp();
        library = std::make_unique<ScriptedLibrary>();
    }
    void TearDown() override
    {
        library.reset();
        EditorViewTest::TearDown();
    }

    // Runs `action` with one press of `button` for each box it shows, in
    // turn; returns the captions of the boxes that were answered.
    std::vector<std::wstring> Answering(const std::vector<int>& buttons, const std::function<void()>& action)
    {
        std::vector<std::wstring> captions;
        std::vector<ModalDialogDriver::Action> presses;
        for (int button : buttons) presses.push_back(PressButton(button, &captions));
        // A box nobody expected is answered too, so the test fails instead of hanging.
        for (int i = 0; i < 4; ++i) presses.push_back(PressButton(BUTTON_STOP, &captions));
        ModalDialogDriver driver(presses);
        action();
        host->Pump();
        return captions;
    }

    // A fresh library: the old one goes first, as it empties SpellingApi.
    void ReloadLibrary()
    {
        library.reset();
        library = std::make_unique<ScriptedLibrary>();
    }

    // The cached start of the top line still starts line TopLine.
    void ExpectTopLineCached()
    {
        const wchar_t* top = Editor().TopLinePtr();
        if (!top) return;
        uint32_t breaks = 0;
        for (const wchar_t* p = Editor().Text(); p < top; ++p) breaks += (*p & 0xFF7F) == 13;
        EXPECT_EQ(breaks, Editor().TopLine());
        EXPECT_TRUE(top == Editor().Text() || (top[-1] & 0xFF7F) == 13);
    }

    std::wstring StatusTextPosted()
    {
        return CountNotices(NOTIFY_STATUS_TEXT) > 0 ? std::wstring(StatusText) : std::wstring(L"<none>");
    }

    std::unique_ptr<ScriptedLibrary> library;
};
