// The window registry: accelerators of the active window, closed sheets, dialog navigation,
// and showing and enabling every registered window at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "CommonIds.h"
#include "FrameworkFixture.h"
#include "FrameworkIds.h"
#include "SampleDialogs.h"
#include "ui/CtrlLookup.h"
#include "ui/WndRegistry.h"

using RegistryTest = FrameworkTest;

namespace {
MSG KeyMsg(HWND target, WPARAM key)
{
    MSG msg = {};
    msg.hwnd = target;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    msg.lParam = 1;
    return msg;
}

// Lets windows handle what is waiting without the registry seeing it.
void DispatchWaiting()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// A plain window that counts one application message.
class cWndCounting : public cWnd {
public:
    LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_APP + 5) m_nSeen++;
        return cWnd::WndProc(hwnd, msg, wParam, lParam);
    }
    int m_nSeen = 0;
};
}  // namespace

// Tests that need their window to stay active run alone.
using FocusRegistryTest = RegistryTest;

TEST_F(FocusRegistryTest, AcceleratorsActOnlyForTheActiveWindow)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm first(nullptr, &record), second(nullptr, &record);
    first.Create(0, 1);
    second.Create(0, 1);
    first.AddAccel(first.m_hWnd, IDR_FW_ACCEL);
    second.AddAccel(second.m_hWnd, IDR_FW_ACCEL);
    ASSERT_EQ(2, WndRegistry.m_lWnd.Size());

    for (cDlgFwForm* active : {&first, &second}) {
        cDlgFwForm* other = active == &first ? &second : &first;
        first.m_vCommands.clear();
        second.m_vCommands.clear();
        MSG msg = KeyMsg(GetDlgItem(active->m_hWnd, IDC_FW_NAME), VK_F5);
        Activate(active->m_hWnd);
        EXPECT_EQ(1, WndRegistry.PreTranslate(&msg));
        EXPECT_EQ(1, Count(active->m_vCommands, IDM_FW_REFRESH));
        EXPECT_EQ(0, Count(other->m_vCommands, IDM_FW_REFRESH));
    }
    first.Destroy();
    second.Destroy();
}

TEST_F(FocusRegistryTest, ATableThatDidNotLoadIsSkippedAndTheNextOneActs)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record);
    dlg.Create(0, 1);
    EXPECT_EQ(1, dlg.AddAccel(dlg.m_hWnd, 12345));  // no such table
    EXPECT_EQ(2, dlg.AddAccel(dlg.m_hWnd, IDR_FW_ACCEL));
    ASSERT_EQ(nullptr, dlg.m_lAccel.front().m_hTable);
    Activate(dlg.m_hWnd);
    MSG msg = KeyMsg(GetDlgItem(dlg.m_hWnd, IDC_FW_NAME), VK_F5);
    EXPECT_EQ(1, WndRegistry.PreTranslate(&msg));
    EXPECT_EQ(1, Count(dlg.m_vCommands, IDM_FW_REFRESH));
    dlg.Destroy();
}

TEST_F(FocusRegistryTest, AListsTableActsOnlyWhileTheListHasTheFocus)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record);
    dlg.Create(0, 1);
    HWND list = GetDlgItem(dlg.m_hWnd, IDC_FW_LIST);
    dlg.AddAccel(list, IDR_FW_ACCEL);

    Activate(dlg.m_hWnd);
    SetFocus(GetDlgItem(dlg.m_hWnd, IDC_FW_NAME));
    MSG msg = KeyMsg(GetFocus(), VK_F5);
    WndRegistry.PreTranslate(&msg);
    EXPECT_EQ(0, Count(dlg.m_vCommands, IDM_FW_REFRESH));

    Activate(dlg.m_hWnd);
    SetFocus(list);
    msg = KeyMsg(list, VK_F5);
    EXPECT_EQ(1, WndRegistry.PreTranslate(&msg));
    EXPECT_EQ(1, Count(dlg.m_vCommands, IDM_FW_REFRESH));  // the command goes to the dialog
    dlg.Destroy();
}

TEST_F(FocusRegistryTest, TabMovesTheFocusInAModelessDialog)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record);
    dlg.Create(0, 1);
    HWND name = GetDlgItem(dlg.m_hWnd, IDC_FW_NAME);
    Activate(dlg.m_hWnd);
    SetFocus(name);
    MSG msg = KeyMsg(name, VK_TAB);
    EXPECT_EQ(1, WndRegistry.PreTranslate(&msg));
    EXPECT_EQ(GetDlgItem(dlg.m_hWnd, IDC_FW_VALUE), GetFocus());
    dlg.Destroy();
}

TEST_F(FocusRegistryTest, PageAcceleratorsActWhileTheirSheetIsActiveAndShowsThem)
{
    cFormRecord record{"a", "1"};
    cSheetFw* sheet = nullptr;
    sheet = new cSheetFw(nullptr, &sheet, &record);
    ASSERT_NE(nullptr, sheet->m_hWnd);
    sheet->SelectPage(1);
    sheet->SelectPage(0);
    cDlgFwPage* basic = sheet->m_lpBasic;
    cDlgFwPage* detail = sheet->m_lpDetail;
    basic->AddAccel(basic->m_hWnd, IDR_FW_ACCEL);
    detail->AddAccel(detail->m_hWnd, IDR_FW_ACCEL);
    MSG msg = KeyMsg(sheet->m_hWnd, VK_F5);
    Activate(sheet->m_hWnd);
    EXPECT_EQ(1, WndRegistry.PreTranslate(&msg));
    EXPECT_EQ(1, Count(basic->m_vCommands, IDM_FW_REFRESH));
    EXPECT_EQ(0, Count(detail->m_vCommands, IDM_FW_REFRESH));

    sheet->SelectPage(1);
    Activate(sheet->m_hWnd);
    EXPECT_EQ(1, WndRegistry.PreTranslate(&msg));
    EXPECT_EQ(1, Count(basic->m_vCommands, IDM_FW_REFRESH));
    EXPECT_EQ(1, Count(detail->m_vCommands, IDM_FW_REFRESH));

    cWnd plain;
    HWND other = CreatePlainWindow(&plain, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 100);
    Activate(other);
    WndRegistry.PreTranslate(&msg);
    EXPECT_EQ(1, Count(detail->m_vCommands, IDM_FW_REFRESH));
    DestroyWindow(other);
    SafeDelete(sheet);
}

TEST_F(RegistryTest, AClosedSheetIsDeletedAndTheMessageStillGoesOn)
{
    cWndCounting counting;
    HWND target = CreatePlainWindow(&counting, "target", WS_OVERLAPPEDWINDOW, 200, 100);
    cFormRecord record{"勇者", "10"};
    cSheetFw* sheet = nullptr;
    sheet = new cSheetFw(nullptr, &sheet, &record);
    HWND sheetWnd = sheet->m_hWnd;
    SetDlgItemTextA(sheet->m_lpBasic->m_hWnd, IDC_FW_NAME, "魔王");
    int deleted = cSheetFw::Deleted;
    PropSheet_PressButton(sheetWnd, PSBTN_OK);
    DispatchWaiting();
    EXPECT_EQ(nullptr, (HWND)SendMessageA(sheetWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
    EXPECT_NE(nullptr, sheet);  // still there until the loop notices

    MSG msg = {};
    msg.hwnd = target;
    msg.message = WM_APP + 5;
    EXPECT_EQ(0, WndRegistry.PreTranslate(&msg));
    EXPECT_EQ(nullptr, sheet);
    EXPECT_EQ(deleted + 1, cSheetFw::Deleted);
    EXPECT_FALSE(IsWindow(sheetWnd));
    EXPECT_EQ("魔王", record.m_strName);

    // Through the loop: the message that reveals the closed sheet is dispatched.
    sheet = new cSheetFw(nullptr, &sheet, &record);
    PropSheet_PressButton(sheet->m_hWnd, PSBTN_CANCEL);
    Pump();
    PostMessageA(target, WM_APP + 5, 0, 0);
    Pump();
    EXPECT_EQ(nullptr, sheet);
    EXPECT_EQ(1, counting.m_nSeen);
    DestroyWindow(target);
}

TEST_F(RegistryTest, ASheetThatDeletesTheSheetsItOwnsIsDeletedOnce)
{
    cFormRecord record{"勇者", "10"};
    cSheetFw* sheet = nullptr;
    sheet = new cSheetFw(nullptr, &sheet, &record);
    sheet->m_lpChild = new cSheetFw(nullptr, &sheet->m_lpChild, &record);
    // Both closed before the loop takes its next message.
    PropSheet_PressButton(sheet->m_lpChild->m_hWnd, PSBTN_CANCEL);
    PropSheet_PressButton(sheet->m_hWnd, PSBTN_CANCEL);
    DispatchWaiting();
    int deleted = cSheetFw::Deleted;

    MSG msg = {};
    msg.hwnd = m_hMain;
    msg.message = WM_APP + 5;
    EXPECT_EQ(0, WndRegistry.PreTranslate(&msg));
    EXPECT_EQ(nullptr, sheet);
    EXPECT_EQ(deleted + 2, cSheetFw::Deleted);
    EXPECT_EQ(0, WndRegistry.m_lSheet.Size());
    EXPECT_TRUE(m_Prompts.Seen().empty());
}

TEST_F(RegistryTest, ShowAllAndEnableAllReachWindowsAndOpenSheets)
{
    cFormRecord record{"a", "1"};
    cDlgFwForm dlg(nullptr, &record);
    dlg.Create(0, 1);
    cSheetFw* sheet = nullptr;
    sheet = new cSheetFw(nullptr, &sheet, &record);
    // A sheet without a window is left alone.
    cSheet bare(1, nullptr, &WndRegistry);
    bare.m_lpRegKey = &bare;
    WndRegistry.AddSheet(&bare, (cSheet**)nullptr);

    WndRegistry.ShowAll(0);
    EXPECT_FALSE(IsWindowVisible(dlg.m_hWnd));
    EXPECT_FALSE(IsWindowVisible(sheet->m_hWnd));
    WndRegistry.EnableAll(0);
    EXPECT_TRUE(GetWindowLongPtrA(dlg.m_hWnd, GWL_STYLE) & WS_DISABLED);
    EXPECT_TRUE(GetWindowLongPtrA(sheet->m_hWnd, GWL_STYLE) & WS_DISABLED);
    // They come back without taking the activation from the window that has it.
    HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    SetActiveWindow(other);
    ASSERT_EQ(other, GetActiveWindow());
    WndRegistry.ShowAll(1);
    EXPECT_EQ(other, GetActiveWindow());
    DestroyWindow(other);
    WndRegistry.EnableAll(1);
    EXPECT_TRUE(IsWindowVisible(dlg.m_hWnd));
    EXPECT_TRUE(IsWindowVisible(sheet->m_hWnd));
    EXPECT_FALSE(GetWindowLongPtrA(dlg.m_hWnd, GWL_STYLE) & WS_DISABLED);
    EXPECT_FALSE(GetWindowLongPtrA(sheet->m_hWnd, GWL_STYLE) & WS_DISABLED);
    EXPECT_EQ(nullptr, bare.m_hWnd);
    EXPECT_TRUE(m_Prompts.Seen().empty());
    WndRegistry.RemoveSheet(&bare);
    bare.m_lpRegistry = nullptr;  // leaves quietly below
    m_Prompts.AnswerMessage(IDOK);
    SafeDelete(sheet);
    dlg.Destroy();
}

// Disables nest: an enable gives back what its own disable took, so a window disabled by an
// outer one (or by its own code) stays disabled, and one made in between comes back.
TEST_F(RegistryTest, EnableAllGivesBackOnlyWhatItsDisableTook)
{
    cFormRecord record{"a", "1"};
    auto disabled = [](const cDlg& dlg) { return (GetWindowLongPtrA(dlg.m_hWnd, GWL_STYLE) & WS_DISABLED) != 0; };
    cDlgFwForm outer(nullptr, &record), own(nullptr, &record), inner(nullptr, &record);
    outer.Create(0, 1);
    own.Create(0, 1);
    own.Enable(0);
    WndRegistry.EnableAll(0);
    inner.Create(0, 1);  // made under the first disable, as a sheet is
    WndRegistry.EnableAll(0);
    EXPECT_TRUE(disabled(outer));
    EXPECT_TRUE(disabled(inner));
    WndRegistry.EnableAll(1);
    EXPECT_TRUE(disabled(outer));
    EXPECT_FALSE(disabled(inner));
    EXPECT_TRUE(disabled(own));
    WndRegistry.EnableAll(1);
    EXPECT_FALSE(disabled(outer));
    EXPECT_TRUE(disabled(own));
    // With no disable open, an enable reaches every window.
    WndRegistry.EnableAll(1);
    EXPECT_FALSE(disabled(own));
    // A window gone under a disable is passed over by its enable.
    WndRegistry.EnableAll(0);
    inner.Destroy();
    WndRegistry.EnableAll(1);
    EXPECT_FALSE(disabled(outer));
    outer.Destroy();
    own.Destroy();
    EXPECT_TRUE(m_Prompts.Seen().empty());
}

TEST_F(RegistryTest, ShowAllBringsASheetBackWithOnlyItsCurrentPage)
{
    cFormRecord record{"a", "1"};
    cSheetFw* sheet = nullptr;
    sheet = new cSheetFw(nullptr, &sheet, &record);
    sheet->SelectPage(1);
    sheet->SelectPage(0);  // both pages have windows now, the detail page hidden
    ASSERT_NE(nullptr, sheet->m_lpDetail->m_hWnd);
    ASSERT_FALSE(IsWindowVisible(sheet->m_lpDetail->m_hWnd));

    WndRegistry.ShowAll(0);
    EXPECT_FALSE(IsWindowVisible(sheet->m_hWnd));
    WndRegistry.ShowAll(1);
    EXPECT_TRUE(IsWindowVisible(sheet->m_hWnd));
    EXPECT_TRUE(IsWindowVisible(sheet->m_lpBasic->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(sheet->m_lpDetail->m_hWnd));
    SafeDelete(sheet);
}

TEST_F(RegistryTest, CtrlTabAndCtrlPageKeysChangeTheSheetsPage)
{
    struct Step {
        const char* name;
        WPARAM key;
        bool shift;
        int pageAfter;
    };
    const Step steps[] = {
        {"Ctrl+Tab", VK_TAB, false, 1},
        {"Ctrl+Shift+Tab", VK_TAB, true, 0},
        {"Ctrl+PageDown", VK_NEXT, false, 1},
        {"Ctrl+PageUp", VK_PRIOR, false, 0},
    };
    cFormRecord record{"a", "1"};
    cSheetFw* sheet = nullptr;
    sheet = new cSheetFw(nullptr, &sheet, &record);
    ASSERT_NE(nullptr, sheet->m_hWnd);
    BYTE state[256];
    GetKeyboardState(state);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The key arrives at the edit of the page shown, with Ctrl (and Shift) held.
        const int page = sheet->GetCurPage();
        cDlgFwPage* shown = page == 0 ? sheet->m_lpBasic : sheet->m_lpDetail;
        HWND edit = GetDlgItem(shown->m_hWnd, page == 0 ? IDC_FW_NAME : IDC_FW_VALUE);
        state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
        state[VK_SHIFT] = state[VK_LSHIFT] = s.shift ? 0x80 : 0;
        SetKeyboardState(state);
        MSG msg = KeyMsg(edit, s.key);
        EXPECT_EQ(1, WndRegistry.PreTranslate(&msg));
        EXPECT_EQ(s.pageAfter, sheet->GetCurPage());
    }
    state[VK_CONTROL] = state[VK_LCONTROL] = state[VK_SHIFT] = state[VK_LSHIFT] = 0;
    SetKeyboardState(state);
    SafeDelete(sheet);
}

namespace {
// The characters a control received, and its own procedure.
struct cCharReceiver {
    WNDPROC original = nullptr;
    std::vector<WPARAM> chars;
};
const char* const kReceiverProp = "VelmoraTestCharReceiver";

LRESULT CALLBACK ReceiveChars(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    cCharReceiver* receiver = (cCharReceiver*)GetPropA(hwnd, kReceiverProp);
    if (!receiver) return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_CHAR) receiver->chars.push_back(wParam);
    return CallWindowProcA(receiver->original, hwnd, msg, wParam, lParam);
}

struct cHiddenPageTyping {
    int translated = -1;
    cCharReceiver receiver;
};

DWORD WINAPI TypeIntoHiddenPage(void* argument)
{
    cHiddenPageTyping& t = *(cHiddenPageTyping*)argument;
    cFormRecord record{"a", "1"};
    cSheetFw* sheet = nullptr;
    sheet = new cSheetFw(nullptr, &sheet, &record);
    // A push button, which takes no characters itself, on the first page, hidden once the
    // second is shown; a character addressed to it.
    HWND button = CreateWindowA("BUTTON", "&B", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 60, 40,
                                20, sheet->m_lpBasic->m_hWnd, (HMENU)4321, nullptr, nullptr);
    SetPropA(button, kReceiverProp, &t.receiver);
    t.receiver.original =
        (WNDPROC)SetWindowLongPtrA(button, GWLP_WNDPROC, (LONG_PTR)ReceiveChars);
    sheet->SelectPage(1);
    MSG msg = {};
    msg.hwnd = button;
    msg.message = WM_CHAR;
    msg.wParam = 'x';
    msg.lParam = 1;
    // As the main loop does with it.
    t.translated = WndRegistry.PreTranslate(&msg);
    if (!t.translated) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    SetWindowLongPtrA(button, GWLP_WNDPROC, (LONG_PTR)t.receiver.original);
    RemovePropA(button, kReceiverProp);
    SafeDelete(sheet);
    return 0;
}
}  // namespace

// The dialog manager looks for a character's mnemonic from the character's window round the
// dialog back to it; from inside a hidden page it never comes back. Such a character goes
// straight to its window. The run has a thread of its own, so that a search that does not
// end fails the test instead of stopping it.
TEST_F(RegistryTest, ACharacterForAControlOfAHiddenPageGoesStraightToIt)
{
    cHiddenPageTyping typing;
    HANDLE thread = CreateThread(nullptr, 0, TypeIntoHiddenPage, &typing, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    if (WaitForSingleObject(thread, 60000) != WAIT_OBJECT_0) {
        fprintf(stderr, "PreTranslate did not return for a character of a hidden page.\n");
        fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
    }
    CloseHandle(thread);
    EXPECT_EQ(0, typing.translated);
    EXPECT_EQ(std::vector<WPARAM>({'x'}), typing.receiver.chars);
}
