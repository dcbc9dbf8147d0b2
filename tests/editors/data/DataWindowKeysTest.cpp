// The data windows' keys under real input. A window opened again on the page it was closed on:
// the page shown has the keyboard, Tab moves through its controls and Space presses the one
// with the focus; nothing goes on in the pages the window hides. A command inserted through
// the chooser and its page: the command list has the keyboard afterwards. Typed keys and the
// pointer go to whichever window is in front: these run alone.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <cstdio>

#include "data/CommonPalette.h"
#include "data/EntryOptionTables.h"
#include "editors/data/DataKind.h"
#include "editors/data/DlgCharaFlow.h"
#include "editors/flow/DlgCmd.h"
#include "editors/flow/DlgCmdSelect.h"
#include "editors/flow/FlowEditorDialogs.h"
#include "editors/stage/StageEditState.h"
#include "resources/FlowEditIds.h"
#include "tests/editors/data/DataWindowFixture.h"
#include "tests/support/RealInput.h"
#include "ui/WndRegistry.h"

namespace {
void Click(POINT screen)
{
    MovePointer(screen);
    Sleep(100);
    SendButton(MOUSEEVENTF_LEFTDOWN);
    SendButton(MOUSEEVENTF_LEFTUP);
}

DWORD GuiFocus(DWORD thread)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(thread, &info);
    return (DWORD)(UINT_PTR)info.hwndFocus;
}

// What a helper thread types or clicks while the test's thread runs the editor's loop.
struct cTyping {
    DWORD guiThread;
    HWND sheet;
    std::vector<WORD> keys;
    POINT click = {-1, -1};  // a click before the keys, when set
    // After the keys: the window with the focus, whether it can be seen, whether the editor
    // still takes messages (or closed the window).
    HWND focus = nullptr;
    int focusShown = 0;
    int responsive = 0;
    volatile LONG done = 0;
};

DWORD WINAPI Type(void* argument)
{
    cTyping& t = *(cTyping*)argument;
    if (t.click.x >= 0) Click(t.click);
    for (WORD key : t.keys) {
        // Space pressed on a control nobody sees would send the editor round for ever (the
        // dialog manager's search for a mnemonic): the check stops short of it.
        if (key == VK_SPACE) {
            HWND focus = (HWND)(UINT_PTR)GuiFocus(t.guiThread);
            if (!focus || !IsWindowVisible(focus)) break;
        }
        TapKey(key);
        Sleep(300);
    }
    Sleep(200);
    t.focus = (HWND)(UINT_PTR)GuiFocus(t.guiThread);
    t.focusShown = t.focus && IsWindowVisible(t.focus);
    // A key that closes the window may take it away while the question waits: gone is closed.
    t.responsive = Answers(t.sheet, 15000);
    if (!t.responsive) {
        fprintf(stderr, "The editor takes no messages after the keys: it hangs.\n");
        fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
    }
    InterlockedExchange(&t.done, 1);
    return 0;
}

struct cReopenCase {
    const char* name;
    int kind;       // kEntryChara or kEntryItem
    int lastPage;   // the tab clicked before the window closes
    WORD close;     // the key that closes it
    // What Space did on the control Tab reached: the flow page's "挿入" adds a flow, the
    // item page's "→" steps to the next entry.
    int flowsAdded;
    int entryAfter;
};

const cReopenCase ReopenCases[] = {
    {"chara window on tab 4, closed with Esc", kEntryChara, 3, VK_ESCAPE, 1, 2},
    {"chara window on tab 4, closed with Enter", kEntryChara, 3, VK_RETURN, 1, 2},
    {"item window on tab 2, closed with Esc", kEntryItem, 1, VK_ESCAPE, 0, 3},
};

class RealInputDataWindowTest : public DataWindowTest {
protected:
    void SetUp() override
    {
        DataWindowTest::SetUp();
        // The command lists' chooser, as the program installs it.
        FillFlowEditorDialogs(m_Dialogs);
        CommonPalette.m_vChara.Reset(4);
        CommonPalette.m_vItem.Reset(4);
        LastCharaPage = 0;
        LastItemPage = 0;
    }
    // Runs the loop until the helper is done.
    void Run(cTyping& typing)
    {
        typing.guiThread = GetCurrentThreadId();
        ASSERT_TRUE(PumpWhileTyping(Type, &typing, &typing.done, 60000, [&] { Pump(); }));
        Pump();
    }
    int CurrentPage()
    {
        HWND tab = (HWND)SendMessageA(SheetWnd(), PSM_GETTABCONTROL, 0, 0);
        return (int)SendMessageA(tab, TCM_GETCURSEL, 0, 0);
    }
    HWND CurrentPageWnd() { return (HWND)SendMessageA(SheetWnd(), PSM_GETCURRENTPAGEHWND, 0, 0); }
    POINT TabOnScreen(int index)
    {
        HWND tab = (HWND)SendMessageA(SheetWnd(), PSM_GETTABCONTROL, 0, 0);
        RECT rc = {};
        SendMessageA(tab, TCM_GETITEMRECT, (WPARAM)index, (LPARAM)&rc);
        POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ClientToScreen(tab, &pt);
        return pt;
    }
    // The chara window of an entry with one flow, open on its flow page, in front.
    bool OpenOnTheFlowPage()
    {
        StageEditState.SetLayer(kEntryChara);
        CommonPalette.m_vChara[2].m_vFlow.resize(1);
        LastCharaPage = 3;
        if (!OpenData(kEntryChara, kEditCommonPalette, 2)) return false;
        Front();
        return CharaFlowDlg && CharaFlowDlg->m_hWnd;
    }
    void Front()
    {
        SetWindowPos(SheetWnd(), HWND_TOP, 10, 10, 0, 0, SWP_NOSIZE);
        SetForegroundWindow(SheetWnd());
        Pump();
    }
};
}  // namespace

// Opened on tab 1, moved to another tab with the mouse, closed with a key, opened again: the
// window shows the last tab and its page has the keyboard; Tab moves within that page and
// Space presses the control Tab reached, in sight, and the editor goes on.
TEST_F(RealInputDataWindowTest, TabAndSpaceActInTheShownPageOfAReopenedWindow)
{
    for (const cReopenCase& c : ReopenCases) {
        SCOPED_TRACE(c.name);
        StageEditState.SetLayer(c.kind);
        ASSERT_TRUE(OpenData(c.kind, kEditCommonPalette, 2));
        Front();
        {
            cTyping typing;
            typing.sheet = SheetWnd();
            typing.click = TabOnScreen(c.lastPage);
            typing.keys = {c.close};
            Run(typing);
        }
        ASSERT_TRUE(PumpUntil([] { return WndRegistry.m_lSheet.empty(); }));

        ASSERT_TRUE(OpenData(c.kind, kEditCommonPalette, 2));
        Front();
        EXPECT_EQ(c.lastPage, CurrentPage());
        const HWND page = CurrentPageWnd();
        // The page shown has the keyboard, as the first page has when the window opens there.
        EXPECT_TRUE(IsChild(page, GetFocus()));
        const int flows = (int)SendDlgItemMessageA(page, IDC_FLOW_LIST, LB_GETCOUNT, 0, 0);
        cTyping typing;
        typing.sheet = SheetWnd();
        typing.keys = {VK_TAB, VK_SPACE};
        Run(typing);
        EXPECT_EQ(1, typing.responsive);
        EXPECT_EQ(1, typing.focusShown);
        EXPECT_TRUE(IsChild(page, typing.focus));
        EXPECT_EQ(c.flowsAdded, (int)SendDlgItemMessageA(page, IDC_FLOW_LIST, LB_GETCOUNT, 0, 0) - flows);
        EXPECT_EQ(c.entryAfter, EditDataIndex());
        CancelAndWait();
    }
}

namespace {
// "挿入" of the command list clicked, then keys typed into the chooser and into the page it
// opens, each once its window is up; then where the keyboard is.
struct cInsertTyping {
    DWORD guiThread;
    POINT insert;
    WORD chooserKey, pageKey;
    int chooserSeen = 0, pageSeen = 0;
    HWND active = nullptr, focus = nullptr;
    volatile LONG done = 0;
};

bool Shown(const cDlg* dialog)
{
    return dialog && dialog->m_bInit && dialog->m_hWnd && IsWindowVisible(dialog->m_hWnd);
}

DWORD WINAPI InsertCommand(void* argument)
{
    cInsertTyping& t = *(cInsertTyping*)argument;
    Click(t.insert);
    t.chooserSeen = WaitUntil([] { return Shown(CmdSelectDlg); }, 5000);
    Sleep(200);
    TapKey(t.chooserKey);
    t.pageSeen = WaitUntil([] { return Shown(CmdPageDlg); }, 5000);
    Sleep(200);
    TapKey(t.pageKey);
    WaitUntil([] { return !CmdSelectDlg && !CmdPageDlg; }, 5000);
    Sleep(500);
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(t.guiThread, &info);
    t.active = info.hwndActive;
    t.focus = info.hwndFocus;
    InterlockedExchange(&t.done, 1);
    return 0;
}
}  // namespace

// Enter in the chooser opens the page of the kind with the focus; Enter there keeps the
// command, Escape drops it; either way the data window is active again with the keyboard on
// the command list, so that the next key goes on there.
TEST_F(RealInputDataWindowTest, AfterACommandPageTheCommandListHasTheKeyboard)
{
    const struct {
        const char* name;
        WORD pageKey;
        int commands;  // in the list afterwards
    } cases[] = {{"closed with Escape", VK_ESCAPE, 0}, {"OK with Enter", VK_RETURN, 1}};
    ASSERT_TRUE(OpenOnTheFlowPage());
    const HWND page = CharaFlowDlg->m_hWnd;
    const HWND list = GetDlgItem(page, IDC_FLOW_CMD_LIST);
    ASSERT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_FLOW_CMD_INSERT)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cInsertTyping typing;
        typing.guiThread = GetCurrentThreadId();
        RECT rc = {};
        GetWindowRect(GetDlgItem(page, IDC_FLOW_CMD_INSERT), &rc);
        typing.insert = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        typing.chooserKey = VK_RETURN;
        typing.pageKey = c.pageKey;
        ASSERT_TRUE(PumpWhileTyping(InsertCommand, &typing, &typing.done, 30000, [&] { Pump(); }));
        Pump();
        EXPECT_EQ(1, typing.chooserSeen);
        EXPECT_EQ(1, typing.pageSeen);
        EXPECT_EQ(SheetWnd(), typing.active);
        EXPECT_EQ(list, typing.focus);
        // The list box holds the commands and its end line.
        EXPECT_EQ(c.commands + 1, (int)SendMessageA(list, LB_GETCOUNT, 0, 0));
    }
    CancelAndWait();
}

namespace {
struct cListKeys {
    std::vector<std::vector<WORD>> chords;  // each typed with the keys before the last held
    volatile LONG done = 0;
};

DWORD WINAPI TypeChords(void* argument)
{
    cListKeys& t = *(cListKeys*)argument;
    for (const std::vector<WORD>& chord : t.chords) {
        for (size_t i = 0; i + 1 < chord.size(); i++) SendKey(chord[i], 0);
        TapKey(chord.back());
        for (size_t i = chord.size() - 1; i-- > 0;) SendKey(chord[i], KEYEVENTF_KEYUP);
        Sleep(400);
    }
    InterlockedExchange(&t.done, 1);
    return 0;
}
}  // namespace

// The flow list's table in the page of a modeless window: Ctrl+C and Ctrl+V copy a flow in,
// Delete takes one out again, each once per press.
TEST_F(RealInputDataWindowTest, TheFlowListsKeysActOncePerPress)
{
    ASSERT_TRUE(OpenOnTheFlowPage());
    const HWND list = GetDlgItem(CharaFlowDlg->m_hWnd, IDC_FLOW_LIST);
    SetFocus(list);
    ASSERT_EQ(2, (int)SendMessageA(list, LB_GETCOUNT, 0, 0));  // one flow and the end line
    const struct {
        std::vector<WORD> chord;
        int lines;  // afterwards
    } steps[] = {
        {{VK_CONTROL, 'C'}, 2},
        {{VK_CONTROL, 'V'}, 3},
        {{VK_CONTROL, 'V'}, 4},
        {{VK_DELETE}, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.chord.back());
        cListKeys keys;
        keys.chords = {step.chord};
        ASSERT_TRUE(PumpWhileTyping(TypeChords, &keys, &keys.done, 10000, [&] { Pump(); }));
        Pump();
        EXPECT_EQ(step.lines, (int)SendMessageA(list, LB_GETCOUNT, 0, 0));
        EXPECT_EQ(list, GetFocus());
    }
    CancelAndWait();
}
