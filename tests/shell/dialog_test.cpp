// The dialog base class: command routing and the close notice.
#include "shell/frame_fixture.h"

namespace {

// Records the control and id that OnEditChange receives and returns 1, so the test can see both
// the routing and the value DispatchCommand passes back.
class EditWatcher : public CDialog {
public:
    EditWatcher() : CDialog(L"watching") {}
    INT_PTR OnEditChange(HWND control, int controlId) override
    {
        changedControl = control;
        changedId = controlId;
        return 1;
    }
    HWND changedControl = nullptr;
    int changedId = 0;
};

// Counts the close notices that reach a plain window.
struct NoticeCounter {
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // WM_DIALOG_CLOSED is counted, and its wParam is kept as the template id of the dialog
        // that closed. Both counters are static and shared, so each test resets count before it
        // starts.
        if (message == WM_DIALOG_CLOSED) {
            ++count;
            lastTemplate = static_cast<int>(wParam);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    static inline int count = 0;
    static inline int lastTemplate = 0;
};

HWND MakeOwner()
{
    WNDCLASSW c = {};
    c.lpfnWndProc = NoticeCounter::Proc;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = L"VelmoraDialogOwner";
    // A second registration in the same process fails, because the class already exists. The
    // result is ignored, and CreateWindowExW uses the class made the first time.
    RegisterClassW(&c);
    return CreateWindowExW(0, c.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                           c.hInstance, nullptr);
}

}  // namespace

TEST(CDialogTest, EditNotificationReachesOnEditChange)
{
    EditWatcher dialog;
    // The handle is only compared after the call, so no window needs to stand behind it.
    const HWND fakeEdit = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
    // MAKEWPARAM puts the control id 77 in the low word and the EN_CHANGE code in the high word.
    EXPECT_EQ(dialog.DispatchCommand(MAKEWPARAM(77, EN_CHANGE), reinterpret_cast<LPARAM>(fakeEdit)), 1);
    EXPECT_EQ(dialog.changedControl, fakeEdit);
    EXPECT_EQ(dialog.changedId, 77);
    // Other notification codes go nowhere.
    EXPECT_EQ(dialog.DispatchCommand(MAKEWPARAM(78, 5), 0), 0);
    EXPECT_EQ(dialog.changedId, 77);
}

TEST(CDialogTest, ClosingAChartPostsOneNoticeAndDeletionPostsNoMore)
{
    const HWND owner = MakeOwner();
    NoticeCounter::count = 0;
    auto* chart = new CDialog(L"chart");
    ASSERT_NE(chart->Create(GetModuleHandleW(nullptr), owner, KEYBOARD_CHART_ID, SW_SHOW), nullptr);
    // IDCANCEL closes the modeless chart, and the pump delivers the notice it posts to the owner.
    SendMessageW(chart->Window(), WM_COMMAND, IDCANCEL, 0);
    PumpUntilIdle();
    EXPECT_EQ(NoticeCounter::count, 1);
    EXPECT_EQ(NoticeCounter::lastTemplate, KEYBOARD_CHART_ID);
    // Deleting a chart that is already closed posts no second notice: the count stays at 1.
    delete chart;
    PumpUntilIdle();
    EXPECT_EQ(NoticeCounter::count, 1);

    // Deleting an open dialog closes it, and the owner hears of it.
    auto* open = new CDialog(nullptr);
    const HWND window = open->Create(GetModuleHandleW(nullptr), owner, ALPHABET_CHART_ID, SW_SHOW);
    ASSERT_NE(window, nullptr);
    // Deleting a dialog that is still open destroys its window and posts the owner a notice, which
    // makes the count 2.
    delete open;
    PumpUntilIdle();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(NoticeCounter::count, 2);
    DestroyWindow(owner);
}

TEST(CDialogTest, MissingTemplateMakesNoWindowAndNoNotice)
{
    const HWND owner = MakeOwner();
    NoticeCounter::count = 0;
    CDialog missing(nullptr);
    // Template 9999 makes no window: Create gives null, DoModal gives -1, and no notice is posted.
    EXPECT_EQ(missing.Create(GetModuleHandleW(nullptr), owner, 9999, SW_SHOW), nullptr);
    EXPECT_EQ(missing.DoModal(GetModuleHandleW(nullptr), owner, 9999), -1);
    PumpUntilIdle();
    EXPECT_EQ(NoticeCounter::count, 0);
    DestroyWindow(owner);
}
