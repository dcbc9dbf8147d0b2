// The main window's rebuild of the stage editor window (WM_USER, code 1): the modified flags,
// the window's and the palettes' placements kept across it; any other code, which keeps the
// window; a rebuild without memory for the new window; the old window standing until the new
// one shows over it; and the tool windows of the other layers, made once the new window is
// drawn or when they show.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "app/AppStart.h"
#include "app/MainWindow.h"
#include "base/MainWindowHandle.h"
#include "base/Prompt.h"
#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "editors/data/DataEditorHooks.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/StageToolTable.h"
#include "editors/stage/WndPalette.h"
#include "tests/editors/stage/PaletteWindowFixture.h"
#include "tests/editors/stage/StageLayoutChecks.h"
#include "tests/editors/stage/StageOutOfMemoryFixture.h"
#include "tests/support/FailingNew.h"
#include "tests/support/RealInput.h"
#include "ui/BarHeights.h"
#include "resources/StageEditIds.h"
#include "ui/CtrlLookup.h"
#include "ui/WndRegistry.h"

// A rebuild keeps every unsaved change's flag, so the close question still asks about it.
TEST_F(StageWindowTest, ARebuildKeepsTheModifiedFlags)
{
    OpenWindow();
    StageEditState.m_strPath = "data\\stg4\\a.stg4_772";
    StageEditState.m_bStageModified = 1;
    StageEditState.m_bCommonModified = 1;
    StageEditState.m_bWorldModified = 1;
    StageEditState.SetLayer(2);
    StageEditState.SetTool(3);
    HWND old = StageWindow->m_hWnd;
    SendMessageA(MainWindowHandle, WM_USER, 1, 0);
    ASSERT_NE(nullptr, StageWindow);
    EXPECT_FALSE(IsWindow(old));
    EXPECT_TRUE(IsWindow(StageWindow->m_hWnd));
    EXPECT_EQ(StageWindow, MainWindow.m_lpStageWnd);
    // The new window appears with its tool windows, its map drawn by the time the rebuild ends.
    EXPECT_TRUE(IsWindowVisible(StageWindow->m_hWnd));
    EXPECT_EQ(1, StageWindow->m_bMapShown);
    EXPECT_EQ(EditConfig.m_WndPos[kWndPosBlockCommon].m_bVisible != 0,
              IsWindowVisible(StageWindow->m_lpPltCommonBlock->m_hWnd) != 0);
    EXPECT_EQ(EditConfig.m_WndPos[kWndPosBlockStage].m_bVisible != 0,
              IsWindowVisible(StageWindow->m_lpPltStageBlock->m_hWnd) != 0);
    EXPECT_EQ(1, StageEditState.m_bStageModified);
    EXPECT_EQ(1, StageEditState.m_bCommonModified);
    EXPECT_EQ(1, StageEditState.m_bWorldModified);
    EXPECT_EQ(1, StageEditState.m_bStageOpen);
    EXPECT_EQ("data\\stg4\\a.stg4_772", StageEditState.m_strPath);
    EXPECT_EQ(0, StageEditState.m_nLayer);
    EXPECT_EQ(0, StageEditState.m_nTool);
}

// The window shows no more than its rows, but its placement keeps the height the user set:
// a list that grows shows more rows again, up to that height, also after a rebuild.
TEST_F(PaletteWindowTest, ThePlacementKeepsTheHeightTheUserSet)
{
    cEdWndPos& pos = EditConfig.m_WndPos[kWndPosBlockCommon];
    pos.Set(700, 10, 256, 600);
    OpenWindow();
    EXPECT_EQ(32, Palette(0, 0).m_nViewH);
    EXPECT_EQ(600, Palette(0, 0).m_nUserViewH);
    NameList(CommonPalette.m_vBlock, 40);
    Palette(0, 0).Resize();
    EXPECT_EQ(5 * 32, Palette(0, 0).m_nViewH);

    // The user makes it two rows shorter, as a sizing border would.
    RECT rc = {};
    GetWindowRect(Palette(0, 0).m_hWnd, &rc);
    SetWindowPos(Palette(0, 0).m_hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top - 64,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    EXPECT_EQ(3 * 32, Palette(0, 0).m_nViewH);
    EXPECT_EQ(3 * 32, Palette(0, 0).m_nUserViewH);
    NameList(CommonPalette.m_vBlock, 80);
    Palette(0, 0).Resize();
    EXPECT_EQ(3 * 32, Palette(0, 0).m_nViewH);
    NameList(CommonPalette.m_vBlock, 8);
    Palette(0, 0).Resize();
    EXPECT_EQ(32, Palette(0, 0).m_nViewH);

    // The rebuild stores the placement and opens with it.
    SendMessageA(MainWindowHandle, WM_USER, 1, 0);
    Pump();
    EXPECT_EQ(3 * 32, pos.m_nHeight);
    EXPECT_EQ(32, Palette(0, 0).m_nViewH);
    NameList(CommonPalette.m_vBlock, 80);
    Palette(0, 0).Resize();
    EXPECT_EQ(3 * 32, Palette(0, 0).m_nViewH);
}

// The placement the window stores when it goes is the one it opens with next: a rebuild (a
// stage opened, closed or made) or a restart gives the same view, however often it happens.
TEST_F(StageWindowTest, ARebuildKeepsTheWindowsSize)
{
    struct Case {
        const char* name;
        int valid, w, h;
    } cases[] = {{"stored size", 1, 500, 300}, {"largest", 1, kMaxViewW, kMaxViewH}, {"no placement", 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cEdWndPos& pos = EditConfig.m_WndPos[kWndPosStageEdit];
        pos.Init();
        if (c.valid) pos.Set(60, 40, c.w, c.h);
        const int w = c.valid ? c.w : kMaxViewW, h = c.valid ? c.h : kMaxViewH;
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        for (int rebuild = 0; rebuild < 4; rebuild++) {
            SCOPED_TRACE(testing::Message() << "after " << rebuild << " rebuilds");
            EXPECT_EQ(w, Wnd().m_nViewW);
            EXPECT_EQ(h, Wnd().m_nViewH);
            ExpectLaidOut(Wnd());
            SendMessageA(MainWindowHandle, WM_USER, 1, 0);
            Pump();
            ASSERT_NE(nullptr, StageWindow);
            EXPECT_EQ(w, pos.m_nWidth);
            EXPECT_EQ(h, pos.m_nHeight);
        }
        SafeDelete(MainWindow.m_lpStageWnd);
        StageWindow = nullptr;
    }
}

// A palette window with more rows than it shows keeps its height across rebuilds as well.
TEST_F(StageWindowTest, ARebuildKeepsAPalettesSize)
{
    Stage.m_vBlock.Reset(200);
    for (cEdBlock& block : Stage.m_vBlock) block.m_sGraphic = 1;
    cEdWndPos& pos = EditConfig.m_WndPos[kWndPosBlockStage];
    pos.Init();
    pos.Set(700, 100, 256, 200);
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    for (int rebuild = 0; rebuild < 4; rebuild++) {
        SCOPED_TRACE(testing::Message() << "after " << rebuild << " rebuilds");
        cWndPalette* palette = Wnd().PaletteWindow(1, 0);
        ASSERT_NE(nullptr, palette);
        EXPECT_EQ(200, palette->m_nViewH);
        RECT client = {};
        GetClientRect(palette->m_hWnd, &client);
        EXPECT_EQ(palette->m_nViewY + 200 + StatusBarHeight, client.bottom);
        SendMessageA(MainWindowHandle, WM_USER, 1, 0);
        Pump();
        ASSERT_NE(nullptr, StageWindow);
        EXPECT_EQ(200, pos.m_nHeight);
    }
}

// Only wParam 1 rebuilds the stage editor; any other leaves it in place.
TEST_F(StageToolsTest, ARebuildRequestOtherThanOneKeepsTheWindow)
{
    Open();
    cWndStageEdit* before = StageWindow;
    HWND window = before->m_hWnd;
    for (WPARAM code : {0, 2, 7}) {
        SendMessageA(MainWindowHandle, WM_USER, code, 0);
        EXPECT_EQ(before, StageWindow);
        EXPECT_EQ(before, MainWindow.m_lpStageWnd);
        EXPECT_TRUE(IsWindow(window));
    }
}

// A rebuild that cannot make the new stage editor window says so, and the main window is
// asked to close; nothing throws through its window procedure.
TEST_F(StageOutOfMemoryTest, ARebuildWithoutMemoryForTheWindowIsTold)
{
    Open();
    std::vector<HWND> hidden;
    for (int tool = 0; tool < ToolWndCount; tool++) {
        HWND window = StageWindow->ToolHwnd(tool);
        if (window && !IsWindowVisible(window)) hidden.push_back(window);
    }
    ASSERT_FALSE(hidden.empty());
    m_Prompts.AnswerMessage(IDOK);
    const size_t seen = m_Prompts.Seen().size();
    FailNextAllocationOf(sizeof(cWndStageEdit));
    SendMessageA(MainWindowHandle, WM_USER, 1, 0);
    FailNextAllocationOf(0);
    EXPECT_TRUE(ArmedAllocationFailed());
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, MainWindowHandle, WM_CLOSE, WM_CLOSE, PM_NOREMOVE));
    ExpectOutOfMemoryToldOnce(seen);
    EXPECT_EQ(nullptr, StageWindow);
    EXPECT_EQ(nullptr, MainWindow.m_lpStageWnd);
    // The hidden tool windows kept for the new window go with the rebuild that could not make it.
    for (HWND window : hidden) EXPECT_FALSE(IsWindow(window));
}

namespace {
// The tool windows on screen.
std::vector<HWND> ShownTools()
{
    std::vector<HWND> shown;
    for (int tool = 0; tool < ToolWndCount; tool++) {
        HWND window = StageWindow->ToolHwnd(tool);
        if (window && IsWindowVisible(window)) shown.push_back(window);
    }
    return shown;
}

// The screen as the old stage editor window went.
struct cAtOldWindowsEnd {
    HWND old = nullptr;
    int seen = 0;
    int oldVisible = 0;
    int newVisible = 0;
    int newActive = 0;
    int mapShown = 0;
    int newAboveOld = 0;
    DWORD after = 0;
};
cAtOldWindowsEnd AtOldWindowsEnd;
DWORD RebuildAsked = 0;

LRESULT CALLBACK NoteOldWindowsEnd(int code, WPARAM wParam, LPARAM lParam)
{
    HWND window = (HWND)wParam;
    if (code == HCBT_DESTROYWND && window == AtOldWindowsEnd.old && StageWindow && StageWindow->m_hWnd) {
        AtOldWindowsEnd.seen++;
        AtOldWindowsEnd.oldVisible = IsWindowVisible(window) != 0;
        AtOldWindowsEnd.newVisible = IsWindowVisible(StageWindow->m_hWnd) != 0;
        AtOldWindowsEnd.newActive = GetActiveWindow() == StageWindow->m_hWnd;
        AtOldWindowsEnd.mapShown = StageWindow->m_bMapShown;
        for (HWND w = GetWindow(StageWindow->m_hWnd, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
            if (w == window) AtOldWindowsEnd.newAboveOld = 1;
        AtOldWindowsEnd.after = GetTickCount() - RebuildAsked;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

// The old window stands where it stood until the new one, made hidden meanwhile, shows over
// it drawn and active, no sooner than 100 ms after the request: the screen has no moment
// without either. The old one goes only then.
TEST_F(StageWindowTest, TheOldWindowStandsUntilTheNewOneShowsOverItAtThePausesEnd)
{
    OpenWindow();
    ShowWindow(StageWindow->m_hWnd, SW_SHOW);
    AtOldWindowsEnd = cAtOldWindowsEnd();
    AtOldWindowsEnd.old = StageWindow->m_hWnd;
    HHOOK hook = SetWindowsHookExA(WH_CBT, NoteOldWindowsEnd, nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    RebuildAsked = GetTickCount();
    SendMessageA(MainWindowHandle, WM_USER, 1, 0);
    UnhookWindowsHookEx(hook);
    ASSERT_EQ(1, AtOldWindowsEnd.seen);
    EXPECT_EQ(1, AtOldWindowsEnd.oldVisible);
    EXPECT_EQ(1, AtOldWindowsEnd.newVisible);
    EXPECT_EQ(1, AtOldWindowsEnd.newActive);
    EXPECT_EQ(1, AtOldWindowsEnd.mapShown);
    EXPECT_EQ(1, AtOldWindowsEnd.newAboveOld);
    EXPECT_LE(100u, AtOldWindowsEnd.after);
    EXPECT_FALSE(IsWindow(AtOldWindowsEnd.old));
}

namespace {
// What stood on screen when the rebuild made its first tool window.
struct cFirstToolView {
    int made = 0;
    int oldToolsShown = 0;
    int oldToolsEnabled = 0;
    int stageVisible = 0;
    int mapShown = 0;
};
cFirstToolView FirstToolView;
std::vector<HWND> OldTools;

LRESULT CALLBACK NoteFirstTool(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && !FirstToolView.made && StageWindow && StageWindow->m_hWnd) {
        const CREATESTRUCTA* create = ((const CBT_CREATEWNDA*)lParam)->lpcs;
        if (create->hwndParent == StageWindow->m_hWnd && !(create->style & WS_CHILD)) {
            FirstToolView.made = 1;
            for (HWND tool : OldTools) {
                FirstToolView.oldToolsShown += IsWindowVisible(tool) != 0;
                FirstToolView.oldToolsEnabled += IsWindowEnabled(tool) != 0;
            }
            FirstToolView.stageVisible = IsWindowVisible(StageWindow->m_hWnd) != 0;
            FirstToolView.mapShown = StageWindow->m_bMapShown;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

// The new window appears drawn before its tool windows are made: the user sees the new map
// while the old tool windows still stand where they were, disabled. They hide once the new
// ones show.
TEST_F(StageWindowTest, TheNewWindowShowsBeforeItsToolWindowsAreMade)
{
    OpenWindow();
    ShowWindow(StageWindow->m_hWnd, SW_SHOW);
    OldTools = ShownTools();
    ASSERT_LT(0u, OldTools.size());
    FirstToolView = cFirstToolView();
    HHOOK hook = SetWindowsHookExA(WH_CBT, NoteFirstTool, nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    SendMessageA(MainWindowHandle, WM_USER, 1, 0);
    UnhookWindowsHookEx(hook);
    ASSERT_EQ(1, FirstToolView.made);
    EXPECT_EQ((int)OldTools.size(), FirstToolView.oldToolsShown);
    EXPECT_EQ(0, FirstToolView.oldToolsEnabled);
    EXPECT_EQ(1, FirstToolView.stageVisible);
    EXPECT_EQ(1, FirstToolView.mapShown);
    for (HWND tool : OldTools) EXPECT_FALSE(IsWindow(tool) && IsWindowVisible(tool));
    EXPECT_FALSE(ShownTools().empty());
}

namespace {
int MadeTools(const cWndStageEdit& wnd)
{
    int made = 0;
    for (int tool = 0; tool < ToolWndCount; tool++) made += wnd.ToolHwnd(tool) != nullptr;
    return made;
}

void FinishWorkAfterPaint()
{
    for (int pass = 0; pass < 1000 && WorkLeftAfterPaint(); pass++) DoWorkAfterPaint();
}

// Every tool window shows with its layer, the chara group window made by its editor.
void ShowEveryToolWindow()
{
    InstallDataEditorHooks();
    EditConfig.SetDefaults();
    for (int i = kWndPosBlockCommon; i <= kWndPosCharaGroup; i++) EditConfig.m_WndPos[i].m_bVisible = 1;
}
}  // namespace

// The rebuild makes the tool windows of the current layer with the new window; the others are
// made one at a time once it is drawn, hidden, in the state the first ones had.
TEST_F(StageWindowTest, TheOtherLayersToolWindowsAreMadeOnceTheRebuildIsDrawn)
{
    ShowEveryToolWindow();
    OpenWindow();
    SendMessageA(MainWindowHandle, WM_USER, 1, 0);
    ASSERT_NE(nullptr, StageWindow);
    StageEditState.SetTool(3);
    EXPECT_EQ(2, MadeTools(*StageWindow));
    EXPECT_TRUE(IsWindowVisible(StageWindow->ToolHwnd(ToolCommonBlock)));
    EXPECT_TRUE(IsWindowVisible(StageWindow->ToolHwnd(ToolStageBlock)));
    EXPECT_TRUE(WorkLeftAfterPaint());
    FinishWorkAfterPaint();
    ASSERT_EQ(ToolWndCount, MadeTools(*StageWindow));
    for (int tool = ToolCommonChara; tool < ToolWndCount; tool++) {
        SCOPED_TRACE(tool);
        EXPECT_FALSE(IsWindowVisible(StageWindow->ToolHwnd(tool)));
        if (cWndPalette* palette = StageWindow->PaletteWindow(tool)) {
            EXPECT_NE(0, SendMessageA(palette->m_hToolBar, TB_ISBUTTONCHECKED, StageToolTable[3].m_nCommandId, 0));
        }
    }
    // The stage palette of a kind stands below its common twin, as when both are made at once.
    RECT common, stage;
    GetWindowRect(StageWindow->ToolHwnd(ToolCommonItem), &common);
    GetWindowRect(StageWindow->ToolHwnd(ToolStageItem), &stage);
    EXPECT_GT(stage.top, common.top);
}

namespace {
struct cToolWindows {
    HWND window[ToolWndCount] = {};
    int shown[ToolWndCount] = {};
};

cToolWindows ToolWindowsOf(const cWndStageEdit& wnd)
{
    cToolWindows tools;
    for (int tool = 0; tool < ToolWndCount; tool++) {
        tools.window[tool] = wnd.ToolHwnd(tool);
        tools.shown[tool] = tools.window[tool] && IsWindowVisible(tools.window[tool]);
    }
    return tools;
}
}  // namespace

// The old tool windows stay through the rebuild (those on screen where they stood until the
// new ones show), owned by the main window and out of the registry, then hidden, while the new
// window makes its own of the new layer (blocks) at once; they go once the loop's work after
// the paint reaches them. None
// is left over, and none reports a failure as it goes.
TEST_F(StageWindowTest, TheOldToolWindowsGoOnceTheNewWindowIsDrawn)
{
    for (int layer : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "layer " << layer << " current at the rebuild");
        ShowEveryToolWindow();
        StageEditState.SetLayer(layer);
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        ASSERT_EQ(ToolWndCount, MadeTools(*StageWindow));
        const cToolWindows old = ToolWindowsOf(*StageWindow);
        SendMessageA(MainWindowHandle, WM_USER, 1, 0);
        ASSERT_NE(nullptr, StageWindow);
        EXPECT_EQ(ToolWndCount, StageWindow->m_LeftTools.Count());
        for (int tool = 0; tool < ToolWndCount; tool++) {
            SCOPED_TRACE(tool);
            EXPECT_EQ(ToolLayer(tool) == layer, old.shown[tool]);
            EXPECT_TRUE(IsWindow(old.window[tool]));
            EXPECT_FALSE(IsWindowVisible(old.window[tool]));
            EXPECT_EQ(MainWindowHandle, GetWindow(old.window[tool], GW_OWNER));
            EXPECT_EQ(old.window[tool], StageWindow->m_LeftTools.Window(tool));
            if (ToolLayer(tool) == 0) {
                EXPECT_NE(nullptr, StageWindow->ToolHwnd(tool));
                EXPECT_TRUE(IsWindowVisible(StageWindow->ToolHwnd(tool)));
            }
        }
        WndRegistry.ShowAll(1);
        for (int tool = 0; tool < ToolWndCount; tool++) EXPECT_FALSE(IsWindowVisible(old.window[tool])) << tool;
        FinishWorkAfterPaint();
        ASSERT_EQ(ToolWndCount, MadeTools(*StageWindow));
        EXPECT_EQ(0, StageWindow->m_LeftTools.Count());
        for (int tool = 0; tool < ToolWndCount; tool++) {
            EXPECT_FALSE(IsWindow(old.window[tool])) << tool;
            EXPECT_EQ(nullptr, StageWindow->m_LeftTools.Window(tool)) << tool;
        }
        EXPECT_TRUE(m_Prompts.Seen().empty());
        SafeDelete(MainWindow.m_lpStageWnd);
        StageWindow = nullptr;
    }
}

// Kept windows never pile up: a rebuild before the loop's work has destroyed them hands them on
// to the next window, with the tool windows of its own, and a window that goes destroys those
// it keeps.
TEST_F(StageWindowTest, KeptToolWindowsGoWithTheWindowThatKeepsThem)
{
    ShowEveryToolWindow();
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    const cToolWindows old = ToolWindowsOf(*StageWindow);
    SendMessageA(MainWindowHandle, WM_USER, 1, 0);
    ASSERT_NE(nullptr, StageWindow);
    // The second window makes one of the others before the next rebuild.
    StageWindow->MakePendingTools(1);
    EXPECT_TRUE(IsWindow(old.window[ToolCommonChara]));
    const cToolWindows second = ToolWindowsOf(*StageWindow);
    ASSERT_NE(nullptr, second.window[ToolCommonChara]);
    SendMessageA(MainWindowHandle, WM_USER, 1, 0);
    ASSERT_NE(nullptr, StageWindow);
    EXPECT_EQ(ToolWndCount + 3, StageWindow->m_LeftTools.Count());
    for (int tool = 0; tool < ToolWndCount; tool++) {
        SCOPED_TRACE(tool);
        EXPECT_TRUE(IsWindow(old.window[tool]));
        const HWND last = second.window[tool] ? second.window[tool] : old.window[tool];
        EXPECT_EQ(last, StageWindow->m_LeftTools.Window(tool));
    }
    SafeDelete(MainWindow.m_lpStageWnd);
    StageWindow = nullptr;
    for (int tool = 0; tool < ToolWndCount; tool++) {
        EXPECT_FALSE(IsWindow(old.window[tool])) << tool;
        EXPECT_FALSE(second.window[tool] && IsWindow(second.window[tool])) << tool;
    }
    EXPECT_TRUE(m_Prompts.Seen().empty());
}

// Each old tool window stores its placement as it leaves: the new one of its kind opens where
// the old one stood, though the old one has not gone yet.
TEST_F(StageWindowTest, TheNewToolWindowsOpenWhereTheOldOnesStood)
{
    ShowEveryToolWindow();
    StageEditState.SetLayer(1);
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    const int tools[] = {ToolCommonChara, ToolCharaGroup};
    for (int i = 0; i < 2; i++)
        SetWindowPos(StageWindow->ToolHwnd(tools[i]), nullptr, 111 + 40 * i, 222 + 30 * i, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    SendMessageA(MainWindowHandle, WM_USER, 1, 0);
    ASSERT_NE(nullptr, StageWindow);
    // The new window opens on the block layer; the chara layer's windows are made by the passes
    // after the switch, before the old ones go.
    SendMessageA(StageWindow->m_hWnd, WM_COMMAND, IDM_LAYER_CHARA, 0);
    Pump();
    for (int pass = 0; pass < 1000 && !StageWindow->ToolHwnd(ToolCharaGroup) && WorkLeftAfterPaint(); pass++)
        DoWorkAfterPaint();
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(tools[i]);
        ASSERT_NE(nullptr, StageWindow->ToolHwnd(tools[i]));
        RECT rc = {};
        GetWindowRect(StageWindow->ToolHwnd(tools[i]), &rc);
        EXPECT_EQ(111 + 40 * i, rc.left);
        EXPECT_EQ(222 + 30 * i, rc.top);
        EXPECT_NE(nullptr, StageWindow->m_LeftTools.Window(tools[i]));
    }
}

// The start shows the window drawn before it makes any tool window. The loop's work after the
// paint then shows those of the current layer first, one per pass and each drawn, in their
// order (the stage palette below its common twin); it makes the others hidden, and one whose
// view flag is clear stays hidden.
TEST_F(StageWindowTest, TheStartDrawsTheWindowBeforeItMakesItsToolWindows)
{
    ShowEveryToolWindow();
    EditConfig.m_WndPos[kWndPosCharaGroup].m_bVisible = 0;
    StageEditState.SetLayer(1);
    MainWindow.CreateStageWindow();
    StageWindow = MainWindow.m_lpStageWnd;
    ASSERT_NE(nullptr, StageWindow);
    MainWindow.ShowStageWindowFirst();
    EXPECT_TRUE(IsWindowVisible(StageWindow->m_hWnd));
    EXPECT_EQ(1, StageWindow->m_bMapShown);
    EXPECT_EQ(0, MadeTools(*StageWindow));
    EXPECT_TRUE(WorkLeftAfterPaint());
    for (int tool : {ToolCommonChara, ToolStageChara}) {
        SCOPED_TRACE(tool);
        // Made in one pass, shown in the next: the loop answers between.
        DoWorkAfterPaint();
        ASSERT_NE(nullptr, StageWindow->ToolHwnd(tool));
        EXPECT_FALSE(IsWindowVisible(StageWindow->ToolHwnd(tool)));
        EXPECT_EQ(tool == ToolCommonChara ? 1 : 2, MadeTools(*StageWindow));
        DoWorkAfterPaint();
        EXPECT_TRUE(IsWindowVisible(StageWindow->ToolHwnd(tool)));
        EXPECT_EQ(tool == ToolCommonChara ? 1 : 2, MadeTools(*StageWindow));
    }
    RECT common, stage;
    GetWindowRect(StageWindow->ToolHwnd(ToolCommonChara), &common);
    GetWindowRect(StageWindow->ToolHwnd(ToolStageChara), &stage);
    EXPECT_GT(stage.top, common.top);
    FinishWorkAfterPaint();
    ASSERT_EQ(ToolWndCount, MadeTools(*StageWindow));
    for (int tool : {ToolCommonBlock, ToolStageBlock, ToolCharaGroup, ToolCommonItem, ToolStageItem}) {
        SCOPED_TRACE(tool);
        EXPECT_FALSE(IsWindowVisible(StageWindow->ToolHwnd(tool)));
    }
}

// A layer switch between a tool window's make and its show leaves it hidden: the pass that
// would have shown it moves on, and the switch's own layer shows, its windows made and shown
// by the passes that follow.
TEST_F(StageWindowTest, ALayerSwitchBeforeAMadeToolWindowShowsKeepsItHidden)
{
    ShowEveryToolWindow();
    StageEditState.SetLayer(0);
    MainWindow.CreateStageWindow();
    StageWindow = MainWindow.m_lpStageWnd;
    ASSERT_NE(nullptr, StageWindow);
    MainWindow.ShowStageWindowFirst();
    DoWorkAfterPaint();
    HWND common = StageWindow->ToolHwnd(ToolCommonBlock);
    ASSERT_NE(nullptr, common);
    EXPECT_FALSE(IsWindowVisible(common));
    SendMessageA(StageWindow->m_hWnd, WM_COMMAND, IDM_LAYER_ITEM, 0);
    EXPECT_EQ(nullptr, StageWindow->ToolHwnd(ToolCommonItem));
    FinishWorkAfterPaint();
    EXPECT_EQ(common, StageWindow->ToolHwnd(ToolCommonBlock));
    for (int tool : {ToolCommonBlock, ToolStageBlock, ToolCommonChara, ToolStageChara, ToolCharaGroup}) {
        SCOPED_TRACE(tool);
        EXPECT_FALSE(IsWindowVisible(StageWindow->ToolHwnd(tool)));
    }
    EXPECT_TRUE(IsWindowVisible(StageWindow->ToolHwnd(ToolCommonItem)));
    EXPECT_TRUE(IsWindowVisible(StageWindow->ToolHwnd(ToolStageItem)));
    EXPECT_EQ(0u, StageWindow->m_nToolsToShow);
}

// Whatever shows a tool window not made yet leaves it to the loop's passes, which make it and
// show it: a layer switch, the taskbar's restore after a minimise. A hide makes none.
TEST_F(StageWindowTest, AToolWindowNotMadeYetShowsOnceThePassesMakeIt)
{
    ShowEveryToolWindow();
    OpenWindow();
    SendMessageA(MainWindowHandle, WM_USER, 1, 0);
    ASSERT_NE(nullptr, StageWindow);
    SendMessageA(StageWindow->m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_EQ(2, MadeTools(*StageWindow));
    SendMessageA(MainWindowHandle, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ(2, MadeTools(*StageWindow));
    SendMessageA(StageWindow->m_hWnd, WM_COMMAND, IDM_LAYER_CHARA, 0);
    EXPECT_EQ(2, MadeTools(*StageWindow));
    // The chara layer's windows come first, each made in one pass and shown in the next.
    for (int tool : {ToolCommonChara, ToolStageChara, ToolCharaGroup}) {
        SCOPED_TRACE(tool);
        DoWorkAfterPaint();
        ASSERT_NE(nullptr, StageWindow->ToolHwnd(tool));
        DoWorkAfterPaint();
        EXPECT_TRUE(IsWindowVisible(StageWindow->ToolHwnd(tool)));
    }
    EXPECT_FALSE(IsWindowVisible(StageWindow->ToolHwnd(ToolCommonBlock)));
    EXPECT_EQ(nullptr, StageWindow->ToolHwnd(ToolCommonItem));
    FinishWorkAfterPaint();
    EXPECT_EQ(ToolWndCount, MadeTools(*StageWindow));
    EXPECT_FALSE(IsWindowVisible(StageWindow->ToolHwnd(ToolCommonItem)));
}

// A tool window made while a modal window of the editor has disabled the others is disabled
// with them, and enabled with them again; a window that goes with some not made makes none.
TEST_F(StageWindowTest, AToolWindowMadeWhileTheEditorIsDisabledIsDisabled)
{
    ShowEveryToolWindow();
    OpenWindow();
    SendMessageA(MainWindowHandle, WM_USER, 1, 0);
    ASSERT_NE(nullptr, StageWindow);
    WndRegistry.EnableAll(0);
    FinishWorkAfterPaint();
    ASSERT_EQ(ToolWndCount, MadeTools(*StageWindow));
    for (int tool = 0; tool < ToolWndCount; tool++) EXPECT_FALSE(IsWindowEnabled(StageWindow->ToolHwnd(tool))) << tool;
    WndRegistry.EnableAll(1);
    for (int tool = 0; tool < ToolWndCount; tool++) EXPECT_TRUE(IsWindowEnabled(StageWindow->ToolHwnd(tool))) << tool;
    SendMessageA(MainWindowHandle, WM_USER, 1, 0);
    ASSERT_NE(nullptr, StageWindow);
    EXPECT_EQ(2, MadeTools(*StageWindow));
    HWND before = StageWindow->m_hWnd;
    SendMessageA(MainWindowHandle, WM_USER, 1, 0);
    EXPECT_FALSE(IsWindow(before));
    EXPECT_EQ(2, MadeTools(*StageWindow));
}

namespace {
std::vector<HWND> DestroyedWindows;

LRESULT CALLBACK RecordDestroy(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_DESTROYWND) DestroyedWindows.push_back((HWND)wParam);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

int DestroyedAt(HWND window)
{
    for (size_t i = 0; i < DestroyedWindows.size(); i++)
        if (DestroyedWindows[i] == window) return (int)i;
    return -1;
}
}  // namespace

namespace {
// The stage editor window or a control of it (it hands the focus to its map).
bool InStageWindow(HWND window)
{
    return window && StageWindow && (window == StageWindow->m_hWnd || IsChild(StageWindow->m_hWnd, window));
}
}  // namespace

// A palette that has the focus when the stage is replaced (an open asked for from it) is hidden
// and kept like the others: the focus goes to the new stage editor window.
TEST_F(StageWindowTest, AFocusedPaletteIsKeptAndTheFocusGoesToTheNewWindow)
{
    ShowEveryToolWindow();
    OpenWindow();
    HWND palette = StageWindow->ToolHwnd(ToolStageBlock);
    ASSERT_TRUE(IsWindowVisible(palette));
    SetActiveWindow(palette);
    SetFocus(palette);
    ASSERT_EQ(palette, GetActiveWindow());
    SendMessageA(MainWindowHandle, WM_USER, 1, 0);
    ASSERT_NE(nullptr, StageWindow);
    EXPECT_TRUE(IsWindow(palette));
    EXPECT_FALSE(IsWindowVisible(palette));
    EXPECT_EQ(palette, StageWindow->m_LeftTools.Window(ToolStageBlock));
    EXPECT_TRUE(InStageWindow(GetFocus()));
    FinishWorkAfterPaint();
    EXPECT_FALSE(IsWindow(palette));
    EXPECT_TRUE(InStageWindow(GetFocus()));
    EXPECT_TRUE(m_Prompts.Seen().empty());
}

// Without memory to list a window that goes, it is destroyed in the rebuild, as all were
// before; the others are kept, and nothing is reported.
TEST_F(StageWindowTest, AToolWindowThatCannotBeKeptGoesInTheRebuild)
{
    ShowEveryToolWindow();
    OpenWindow();
    FinishWorkAfterPaint();
    const cToolWindows old = ToolWindowsOf(*StageWindow);
    // The list's first room: one entry, a tool (padded to a pointer) and two pointers.
    FailNextAllocationOf(3 * sizeof(void*));
    SendMessageA(MainWindowHandle, WM_USER, 1, 0);
    FailNextAllocationOf(0);
    ASSERT_TRUE(ArmedAllocationFailed());
    ASSERT_NE(nullptr, StageWindow);
    EXPECT_FALSE(IsWindow(old.window[ToolCommonBlock]));
    EXPECT_EQ(ToolWndCount - 1, StageWindow->m_LeftTools.Count());
    for (int tool = ToolStageBlock; tool < ToolWndCount; tool++) {
        SCOPED_TRACE(tool);
        EXPECT_EQ(old.window[tool], StageWindow->m_LeftTools.Window(tool));
    }
    EXPECT_EQ(2, MadeTools(*StageWindow));
    FinishWorkAfterPaint();
    for (int tool = 0; tool < ToolWndCount; tool++) EXPECT_FALSE(IsWindow(old.window[tool])) << tool;
    EXPECT_TRUE(m_Prompts.Seen().empty());
}

// The rebuild's pause is spent on the old window alone: no tool window goes in it, those on
// screen or hidden; they go, in the order they were made, once the new window is drawn.
TEST_F(StageWindowTest, NoToolWindowGoesInTheRebuild)
{
    ShowEveryToolWindow();
    OpenWindow();
    FinishWorkAfterPaint();
    ASSERT_EQ(ToolWndCount, MadeTools(*StageWindow));
    std::vector<HWND> tools;
    for (int tool : {ToolCommonBlock, ToolStageBlock, ToolCommonChara, ToolStageChara, ToolCharaGroup,
                     ToolCommonItem, ToolStageItem})
        tools.push_back(StageWindow->ToolHwnd(tool));
    HWND stage = StageWindow->m_hWnd;
    DestroyedWindows.clear();
    HHOOK hook = SetWindowsHookExA(WH_CBT, RecordDestroy, nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    SendMessageA(MainWindowHandle, WM_USER, 1, 0);
    for (HWND tool : tools) EXPECT_EQ(-1, DestroyedAt(tool));
    EXPECT_NE(-1, DestroyedAt(stage));
    EXPECT_EQ(2, MadeTools(*StageWindow));
    DestroyedWindows.clear();
    FinishWorkAfterPaint();
    UnhookWindowsHookEx(hook);
    int before = -1;
    for (size_t i = 0; i < tools.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_LT(before, DestroyedAt(tools[i]));
        before = DestroyedAt(tools[i]);
    }
}

// A layer's tool windows are made before any of another layer, those whose view flag is
// clear hidden: a palette's twin is there for a cut from one and a paste into the other.
TEST_F(StageWindowTest, ALayersToolWindowsAreMadeBeforeTheOthers)
{
    ShowEveryToolWindow();
    // The stage side's view flag, which its three palettes share, and the chara group's.
    for (int tool : {ToolStageBlock, ToolStageChara, ToolStageItem, ToolCharaGroup})
        EditConfig.m_WndPos[kWndPosBlockCommon + tool].m_bVisible = 0;
    OpenWindow();
    SendMessageA(MainWindowHandle, WM_USER, 1, 0);
    ASSERT_NE(nullptr, StageWindow);
    SendMessageA(StageWindow->m_hWnd, WM_COMMAND, IDM_LAYER_CHARA, 0);
    for (int pass = 0; pass < 1000 && !StageWindow->ToolHwnd(ToolStageChara) && WorkLeftAfterPaint(); pass++)
        DoWorkAfterPaint();
    ASSERT_NE(nullptr, StageWindow->ToolHwnd(ToolStageChara));
    EXPECT_FALSE(IsWindowVisible(StageWindow->ToolHwnd(ToolStageChara)));
    EXPECT_TRUE(IsWindowVisible(StageWindow->ToolHwnd(ToolCommonChara)));
    EXPECT_EQ(nullptr, StageWindow->ToolHwnd(ToolCommonItem));
    EXPECT_EQ(StageWindow->PaletteWindow(PaletteSideStage, 1), StageWindow->PaletteWindow(PaletteSideCommon, 1)->Twin());
}
