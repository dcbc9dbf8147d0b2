// The start's tool windows, which the message loop's passes after the first paint make and
// show: they show only while the stage editor is where the user works, and a layer switch among
// those passes is served by them too, a window per pass.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>

#include "app/AppStart.h"
#include "app/MainLoop.h"
#include "app/MainWindow.h"
#include "base/MainWindowHandle.h"
#include "data/EditConfig.h"
#include "editors/data/DataEditorHooks.h"
#include "editors/project/DlgWorldMap.h"
#include "editors/stage/SheetStageSetting.h"
#include "editors/stage/StageEditState.h"
#include "resources/StageEditIds.h"
#include "tests/app/StartToolWindowsFixture.h"
#include "tests/editors/project/DatabaseFixture.h"
#include "tests/support/RealInput.h"
#include "ui/Sheet.h"
#include "ui/WndRegistry.h"

namespace {
// The table minimises and restores, opens sheets and the world map: the activation must stay
// with the test's windows.
using FocusStartToolWindowsTest = StartToolWindowsTest;
// Space presses through the display's input queue.
using RealInputStartToolWindowsTest = StartToolWindowsTest;

struct cAway {
    const char* name;
    int command;  // of the stage editor window; 0: a minimise
};
}  // namespace

// Taken away right after the first paint, while the loop's passes make the layer's windows,
// the editor gets no tool window on screen: minimised, behind a sheet or behind the world map
// editor. The windows are made meanwhile, hidden; those of the layer show as the editor comes
// back, and none of the other layers.
TEST_F(FocusStartToolWindowsTest, ToolWindowsShowOnlyWhereTheEditorIs)
{
    const cAway cases[] = {{"minimise", 0},
                           {"stage settings", IDM_STAGE_SETTINGS},
                           {"database", IDM_DATABASE},
                           {"system settings", IDM_SYSTEM},
                           {"project options", IDM_PROJECT_OPTION},
                           {"world map", IDM_WORLD_MAP}};
    for (const cAway& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Start());
        // The first pass makes the layer's first window, for the next to show.
        DoWorkAfterPaint();
        ASSERT_NE(0u, StageWindow->m_nToolsToShow);
        if (c.command)
            SendMessageA(StageWindow->m_hWnd, WM_COMMAND, c.command, 0);
        else
            SendMessageA(StageWindow->m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        Pump();
        FinishPasses();
        EXPECT_EQ(ToolWndCount, Made());
        for (int tool = 0; tool < ToolWndCount; tool++) EXPECT_FALSE(Visible(tool)) << tool;

        if (!c.command)
            SendMessageA(MainWindowHandle, WM_SYSCOMMAND, SC_RESTORE, 0);
        else if (c.command == IDM_WORLD_MAP)
            SendMessageA(WorldMapWindow->m_hWnd, WM_CLOSE, 0, 0);
        else
            ASSERT_NO_FATAL_FAILURE(CancelSheet(c.command));
        Pump();
        FinishPasses();
        EXPECT_TRUE(IsWindowVisible(StageWindow->m_hWnd));
        for (int tool = 0; tool < ToolWndCount; tool++) EXPECT_EQ(ToolLayer(tool) == 0, Visible(tool)) << tool;
        EXPECT_EQ(0, m_Prompts.Unexpected());
    }
}

// A layer switch before the start's passes are done makes none of the windows in its handler:
// the passes make the new layer's, one per pass, and show them; the other layers' come after.
TEST_F(StartToolWindowsTest, AnEarlyLayerSwitchIsServedByThePasses)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    DoWorkAfterPaint();
    ASSERT_EQ(1, Made());
    SendMessageA(StageWindow->m_hWnd, WM_COMMAND, IDM_LAYER_ITEM, 0);
    EXPECT_EQ(1, Made());
    EXPECT_FALSE(Visible(ToolCommonBlock));
    const int order[] = {ToolCommonItem, ToolStageItem};
    for (int k = 0; k < 2; k++) {
        SCOPED_TRACE(k);
        DoWorkAfterPaint();
        ASSERT_NE(nullptr, StageWindow->ToolHwnd(order[k]));
        EXPECT_FALSE(Visible(order[k]));
        EXPECT_EQ(2 + k, Made());
        DoWorkAfterPaint();
        EXPECT_TRUE(Visible(order[k]));
    }
    FinishPasses();
    EXPECT_EQ(ToolWndCount, Made());
    for (int tool = 0; tool < ToolWndCount; tool++) EXPECT_EQ(ToolLayer(tool) == 2, Visible(tool)) << tool;
}

namespace {
struct cBurst {
    int presses;
    DWORD gap;  // ms between presses
    volatile LONG done;
};

DWORD WINAPI PressSpaces(void* argument)
{
    cBurst* burst = static_cast<cBurst*>(argument);
    for (int i = 0; i < burst->presses; i++) {
        TapKey(VK_SPACE);
        Sleep(burst->gap);
    }
    // The last press's messages are taken before the burst counts as done.
    Sleep(200);
    InterlockedExchange(&burst->done, 1);
    return 0;
}

// The layer switches of the Space keys the stage editor window handles, each seen as its key
// message comes and goes: however many of them a pass of the loop holds up, each one counts.
int LayerBefore = -1;
int Switches = 0;
LRESULT CALLBACK BeforeKey(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* m = (const CWPSTRUCT*)lParam;
    if (code >= 0 && StageWindow && m->hwnd == StageWindow->m_hWnd && m->message == WM_KEYDOWN && m->wParam == VK_SPACE)
        LayerBefore = StageEditState.m_nLayer;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
LRESULT CALLBACK AfterKey(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT* m = (const CWPRETSTRUCT*)lParam;
    if (code >= 0 && StageWindow && m->hwnd == StageWindow->m_hWnd && m->message == WM_KEYDOWN && m->wParam == VK_SPACE &&
        LayerBefore >= 0 && StageEditState.m_nLayer == (LayerBefore + 1) % 3)
        Switches++;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

// Space pressed again and again from the moment the stage editor window shows, while the
// start's passes make and show the tool windows: every press switches the layer.
TEST_F(RealInputStartToolWindowsTest, EverySpacePressDuringTheStartSwitchesTheLayer)
{
    const cBurst bursts[] = {{7, 80, 0}, {10, 40, 0}};
    for (const cBurst& b : bursts) {
        SCOPED_TRACE(testing::Message() << b.presses << " presses " << b.gap << " ms apart");
        ASSERT_NO_FATAL_FAILURE(Start());
        cBurst burst = b;
        Switches = 0;
        LayerBefore = -1;
        HHOOK before = SetWindowsHookExA(WH_CALLWNDPROC, BeforeKey, nullptr, GetCurrentThreadId());
        HHOOK after = SetWindowsHookExA(WH_CALLWNDPROCRET, AfterKey, nullptr, GetCurrentThreadId());
        int passesDuringBurst = 0;
        // The message loop as the program runs it: the focus given back, the messages, the passes.
        const bool typed = PumpWhileTyping(PressSpaces, &burst, &burst.done, 30000, [&] {
            GiveFocusBack();
            Pump();
            if (WorkLeftAfterPaint()) {
                DoWorkAfterPaint();
                passesDuringBurst++;
            }
        });
        Pump();
        UnhookWindowsHookEx(before);
        UnhookWindowsHookEx(after);
        ASSERT_TRUE(typed);
        EXPECT_GT(passesDuringBurst, 0);
        EXPECT_EQ(b.presses, Switches);
        EXPECT_EQ(b.presses % 3, StageEditState.m_nLayer);
        FinishPasses();
    }
}

