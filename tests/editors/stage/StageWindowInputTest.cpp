// The stage editor window under real input through the display's queue: the tooltip of every
// toolbar button, the keys of its menu bar, and Space through the layers. Typed keys and the
// pointer go to whichever window is in front: these run alone.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "data/EditConfig.h"
#include "editors/stage/StageEditState.h"
#include "resources/StageEditIds.h"
#include "tests/editors/stage/StageWindowFixture.h"
#include "tests/support/RealInput.h"

namespace {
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
    return ShowsSubMenu(t.guiThread, t.menuBar, index);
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
    ASSERT_TRUE(PumpWhileTyping(TypeMenuKeys, &typing, &typing.done, 10000, [&] { Pump(); }));
    EXPECT_EQ(1, typing.fileShown);
    EXPECT_EQ(1, typing.editShown);
    EXPECT_EQ(1, typing.menuClosed);
    EXPECT_EQ(1, Wnd().m_nScrollX);
}

namespace {
// Space typed three times, each once the layer has changed or a while has passed.
struct cSpaces {
    int layers[3] = {-1, -1, -1};
    HWND active[3] = {};
    volatile LONG done = 0;
};

DWORD WINAPI TypeSpaces(void* argument)
{
    cSpaces& t = *(cSpaces*)argument;
    int layer = StageEditState.m_nLayer;
    for (int i = 0; i < 3; i++) {
        TapKey(VK_SPACE);
        WaitUntil([&] { return StageEditState.m_nLayer != layer; }, 3000);
        // The palette windows the layer shows take their time to appear.
        Sleep(300);
        layer = StageEditState.m_nLayer;
        t.layers[i] = layer;
        t.active[i] = GetForegroundWindow();
    }
    InterlockedExchange(&t.done, 1);
    return 0;
}
}  // namespace

// Each Space changes the layer: the palette windows a layer shows do not take the keyboard
// from the stage editor window.
TEST_F(RealInputStageWindowTest, EverySpaceChangesTheLayer)
{
    for (int tool = 0; tool < ToolWndCount; tool++) EditConfig.m_WndPos[kWndPosBlockCommon + tool].m_bVisible = 1;
    OpenWindow();
    Front();
    ASSERT_EQ(0, StageEditState.m_nLayer);
    cSpaces spaces;
    ASSERT_TRUE(PumpWhileTyping(TypeSpaces, &spaces, &spaces.done, 20000, [&] { Pump(); }));
    EXPECT_EQ(1, spaces.layers[0]);
    EXPECT_EQ(2, spaces.layers[1]);
    EXPECT_EQ(0, spaces.layers[2]);
    for (HWND active : spaces.active) EXPECT_EQ(Wnd().m_hWnd, active);
}

namespace {
// The size grip of the status bar dragged down and to the right in steps, as the mouse does it.
struct cGripDrag {
    DWORD guiThread;
    POINT grip;
    int sized = 0;
    volatile LONG done = 0;
};

DWORD WINAPI DragGrip(void* argument)
{
    cGripDrag& t = *(cGripDrag*)argument;
    MovePointer(t.grip);
    Sleep(200);
    SendButton(MOUSEEVENTF_LEFTDOWN);
    t.sized = WaitUntil([&] { return (GuiThreadFlags(t.guiThread) & GUI_INMOVESIZE) != 0; }, 3000);
    for (int i = 1; i <= 6; i++) {
        MovePointer(POINT{t.grip.x + 10 * i, t.grip.y + 8 * i});
        Sleep(200);
    }
    SendButton(MOUSEEVENTF_LEFTUP);
    WaitUntil([&] { return !(GuiThreadFlags(t.guiThread) & GUI_INMOVESIZE); }, 3000);
    Sleep(300);
    InterlockedExchange(&t.done, 1);
    return 0;
}

// The status bar's pixels as they stand on the screen.
std::vector<COLORREF> StatusPixels(HWND status)
{
    RECT rc = {};
    GetClientRect(status, &rc);
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(status);
    for (int y = 0; y < rc.bottom; y++)
        for (int x = 0; x < rc.right; x++) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(status, dc);
    return pixels;
}
}  // namespace

// After the size grip is dragged the status bar shows the cursor cell as a fresh paint of it
// does: nothing blank, nothing left over from the bar's old place. The window starts smaller
// than its largest size, so that the drag makes it grow.
TEST_F(RealInputStageWindowTest, TheStatusBarKeepsTheCellAfterTheSizeGripIsDragged)
{
    // A window manager sizes the windows it manages itself, following the display's pointer,
    // which input sent to the system's queue does not move.
    if (getenv("VELMORA_WM")) GTEST_SKIP() << "sized by the window manager";
    OpenWindow();
    Front();
    SetWindowPos(Wnd().m_hWnd, nullptr, 0, 0, 560, 480, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    Wnd().OnDraw();
    const HWND status = Wnd().m_hStatus;
    RECT before = {}, bar = {};
    GetWindowRect(Wnd().m_hWnd, &before);
    GetWindowRect(status, &bar);
    cGripDrag drag;
    drag.guiThread = GetCurrentThreadId();
    drag.grip = POINT{bar.right - 4, bar.bottom - 4};
    ASSERT_TRUE(PumpWhileTyping(DragGrip, &drag, &drag.done, 20000, [&] { Pump(); }));
    Pump();
    RECT after = {};
    GetWindowRect(Wnd().m_hWnd, &after);
    ASSERT_EQ(1, drag.sized);
    ASSERT_GT(after.bottom - after.top, before.bottom - before.top);
    const std::vector<COLORREF> shown = StatusPixels(status);
    RedrawWindow(status, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const std::vector<COLORREF> painted = StatusPixels(status);
    EXPECT_TRUE(shown == painted);
    // The painted bar holds the text: dark pixels on the face.
    int dark = 0;
    for (COLORREF c : painted) dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
    EXPECT_GT(dark, 20);
}
