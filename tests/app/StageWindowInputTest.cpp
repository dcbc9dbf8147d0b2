// The stage editor window under real input through the display's queue: the tooltip of every
// toolbar button, and the keys of its menu bar. Typed keys and the pointer go to whichever
// window is in front: these run alone.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "resources/StageEditIds.h"
#include "tests/app/StageWindowFixture.h"
#include "tests/support/RealInput.h"

namespace {
DWORD GuiThreadFlags(DWORD thread)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(thread, &info) ? info.flags : 0;
}

// The text of the tooltip of the window that shows, "" when none does.
std::string ShownTip(HWND owner)
{
    HWND tip = FindThreadWindow(GetCurrentThreadId(), TOOLTIPS_CLASSA,
                                [&](HWND hwnd) { return GetWindow(hwnd, GW_OWNER) == owner; });
    char text[128] = "";
    if (tip) GetWindowTextA(tip, text, sizeof(text));
    return text;
}

BOOL CALLBACK ShortenTipDelay(HWND hwnd, LPARAM owner)
{
    if (HasClass(hwnd, TOOLTIPS_CLASSA) && GetWindow(hwnd, GW_OWNER) == (HWND)owner)
        SendMessageA(hwnd, TTM_SETDELAYTIME, TTDT_INITIAL, 50);
    return TRUE;
}

// The keys a helper thread types while this thread runs the editor's message loop.
struct cTyping {
    DWORD guiThread;
    HMENU menuBar;
    int fileShown = 0;  // Alt+F showed the file menu
    int editShown = 0;  // the arrow then moved to the edit menu
    int menuClosed = 0;
    volatile LONG done = 0;
};

bool ShowsPopup(const cTyping& t, int index)
{
    HWND popup = FindThreadWindow(t.guiThread, "#32768");
    return popup && (HMENU)SendMessageA(popup, MN_GETHMENU, 0, 0) == GetSubMenu(t.menuBar, index);
}

DWORD WINAPI TypeMenuKeys(void* argument)
{
    cTyping& t = *(cTyping*)argument;
    // Alt+F, as one chord.
    SendKey(VK_MENU, 0);
    TapKey('F');
    SendKey(VK_MENU, KEYEVENTF_KEYUP);
    t.fileShown = WaitUntil([&] { return ShowsPopup(t, 0); }, 3000);
    // To the next menu: the map must not scroll with it.
    TapKey(VK_RIGHT);
    t.editShown = WaitUntil([&] { return ShowsPopup(t, 1); }, 3000);
    TapKey(VK_ESCAPE);
    TapKey(VK_ESCAPE);
    t.menuClosed = WaitUntil([&] { return !(GuiThreadFlags(t.guiThread) & GUI_INMENUMODE); }, 3000);
    // With no menu open the arrow scrolls the map by one column.
    TapKey(VK_RIGHT);
    Sleep(300);
    InterlockedExchange(&t.done, 1);
    return 0;
}

class RealInputStageWindowTest : public StageWindowTest {
protected:
    void Front()
    {
        SetWindowPos(Wnd().m_hWnd, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE);
        SetForegroundWindow(Wnd().m_hWnd);
        SetFocus(Wnd().m_hWnd);
        Pump();
    }
    // The editor's loop: pre-translation, then translation and dispatch.
    void PumpFor(DWORD ms, const std::function<bool()>& done)
    {
        const DWORD start = GetTickCount();
        while (!done() && GetTickCount() - start < ms) {
            Pump();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
};
}  // namespace

TEST_F(RealInputStageWindowTest, EveryToolbarButtonShowsItsOwnTooltip)
{
    OpenWindow();
    Front();
    const HWND toolbar = Wnd().m_hToolBar;
    EnumThreadWindows(GetCurrentThreadId(), ShortenTipDelay, (LPARAM)Wnd().m_hWnd);
    const struct {
        int command;
        const char* tip;
    } expected[] = {
        {IDM_NEW_STAGE, "新規作成"},
        {IDM_OPEN_STAGE, "開く"},
        {IDM_SAVE_STAGE, "上書き保存"},
        {IDM_UNDO, "元に戻す"},
        {IDM_REDO, "やり直し"},
        {IDM_TB_BLOCK, "ブロックパレット"},
        {IDM_TB_CHARA, "キャラパレット"},
        {IDM_TB_ITEM, "アイテムパレット"},
        {IDM_TB_TESTPLAY, "テストプレイ"},
        {IDM_TB_TESTPLAY_GAME, "ゲーム全体のテストプレイ"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.tip);
        const int index = (int)SendMessageA(toolbar, TB_COMMANDTOINDEX, (WPARAM)e.command, 0);
        ASSERT_GE(index, 0);
        RECT rc = {};
        SendMessageA(toolbar, TB_GETITEMRECT, (WPARAM)index, (LPARAM)&rc);
        POINT centre = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ClientToScreen(toolbar, &centre);
        MovePointer(centre);
        std::string shown;
        PumpFor(3000, [&] {
            shown = ShownTip(Wnd().m_hWnd);
            return shown == e.tip;
        });
        EXPECT_EQ(e.tip, shown);

    }
}

// Alt+F opens the file menu as Alt and then F would; while a menu is open the arrows move
// through the menus and never reach the map; afterwards they scroll it again.
TEST_F(RealInputStageWindowTest, MenuKeysReachOnlyTheMenu)
{
    OpenWindow();
    Front();
    ASSERT_EQ(0, Wnd().m_nScrollX);
    cTyping typing;
    typing.guiThread = GetCurrentThreadId();
    typing.menuBar = GetMenu(Wnd().m_hWnd);
    HANDLE thread = CreateThread(nullptr, 0, TypeMenuKeys, &typing, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    PumpFor(10000, [&] { return typing.done != 0; });
    WaitForSingleObject(thread, 5000);
    CloseHandle(thread);
    EXPECT_EQ(1, typing.fileShown);
    EXPECT_EQ(1, typing.editShown);
    EXPECT_EQ(1, typing.menuClosed);
    EXPECT_EQ(1, Wnd().m_nScrollX);
}
