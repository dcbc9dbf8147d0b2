// The stage editor's commands of accelerator table 105, also passed on by the palette
// windows; the main window's rebuild request; the return from the stage settings.
#include <windows.h>

#include "app/MainWindow.h"
#include "app/WndPalette.h"
#include "data/EditConfig.h"
#include "resources/StageEditIds.h"
#include "tests/app/StageToolsFixture.h"
#include "ui/WndRegistry.h"

namespace {
struct AccelCase {
    int id;
    int layer;       // the layer afterwards
    int block;       // cell (2, 2) afterwards
    int undoCount;
};
}  // namespace

// Each command of table 105 reaches its action from the stage editor and from a palette
// window; those the stage editor does not act on change nothing.
TEST_F(StageToolsTest, EveryCommandOfTable105ReachesItsAction)
{
    const AccelCase cases[] = {
        {IDM_ACC_UNDO, 0, 0, 0},       {IDM_ACC_REDO, 0, 7, 1},     {IDM_ACC_SPACE, 0, 7, 1},
        {IDM_ACC_COPY, 0, 7, 1},       {IDM_ACC_INSERT, 0, 7, 1},   {IDM_ACC_PASTE, 0, 7, 1},
        {IDM_ACC_DELETE, 0, 7, 1},     {IDM_ACC_CUT, 0, 7, 1},      {IDM_ACC_CTRL_D, 0, 7, 1},
        {IDM_ACC_NEW_STAGE, 0, 7, 1},  {IDM_ACC_OPEN_STAGE, 0, 7, 1}, {IDM_ACC_SAVE, 0, 7, 1},
        {IDM_ACC_TESTPLAY, 0, 7, 1},   {IDM_ACC_TESTPLAY_F5, 0, 7, 1}, {IDM_ACC_TESTPLAY_GAME, 0, 7, 1},
    };
    Open();
    for (int from = 0; from < 2; from++)
        for (const AccelCase& c : cases) {
            SCOPED_TRACE(c.id + from * 100000);
            // One undo step that wrote 7 into cell (2, 2).
            StageEditState.SetLayer(0);
            Wnd().ReallocUndo();
            Stage.m_vBlockLayer.Unrecorded()[(size_t)Stage.CellIndex(2, 2)].m_sGraphic = 0;
            BlockBrush(1, 1, 7);
            Mouse(WM_LBUTTONDOWN, 2, 2, MK_LBUTTON);
            Mouse(WM_LBUTTONUP, 2, 2);
            if (c.id == IDM_ACC_REDO) SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_ACC_UNDO, 0);
            HWND target = from ? Wnd().PaletteWindow(0, 0)->m_hWnd : Wnd().m_hWnd;
            SendMessageA(target, WM_COMMAND, c.id, 0);
            // The palette windows act on none of the others.
            const bool acts = !from || c.id == IDM_ACC_UNDO || c.id == IDM_ACC_REDO;
            EXPECT_EQ(acts ? c.layer : 0, StageEditState.m_nLayer);
            EXPECT_EQ(c.block, BlockAt(2, 2));
            EXPECT_EQ(c.undoCount, StageEditState.m_nUndoCount);
            ASSERT_NE(nullptr, StageWindow);
        }
}

// Only wParam 1 rebuilds the stage editor; any other leaves it in place.
TEST_F(StageToolsTest, ARebuildRequestOtherThanOneKeepsTheWindow)
{
    Open();
    cWndStageEdit* before = StageWindow;
    HWND window = before->m_hWnd;
    for (WPARAM code : {0, 2, 7}) {
        SendMessageA(MainHwnd, WM_USER, code, 0);
        EXPECT_EQ(before, StageWindow);
        EXPECT_EQ(before, MainWindow.m_lpStageWnd);
        EXPECT_TRUE(IsWindow(window));
    }
}

// After the stage settings the scroll ranges, the palette sizes and the undo steps follow
// the stage, and the hidden and disabled windows come back.
TEST_F(StageToolsTest, TheStageSettingsCloseBringsTheEditorBack)
{
    EditConfig.SetDefaults();
    for (int i = kWndPosBlockCommon; i <= kWndPosCharaGroup; i++) EditConfig.m_WndPos[i].m_bVisible = 1;
    Open();
    WndRegistry.ShowAll(0);
    WndRegistry.EnableAll(0);
    Stage.SetSize(100, 60, 0, 0);
    Stage.m_nUndoCount = 4;
    StageEditState.FreeUndo();
    Wnd().OnStageSettingsClosed();
    EXPECT_EQ(99, Wnd().m_cgHScroll.m_Ctrl.m_nMax);
    EXPECT_EQ(59, Wnd().m_cgVScroll.m_Ctrl.m_nMax);
    EXPECT_EQ(4, StageEditState.UndoSteps());
    EXPECT_TRUE(IsWindowVisible(Wnd().m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(Wnd().m_hWnd));
    EXPECT_TRUE(IsWindowVisible(Wnd().PaletteWindow(1, 0)->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(Wnd().PaletteWindow(1, 0)->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(Wnd().PaletteWindow(1, 1)->m_hWnd));
    EXPECT_EQ(0, MainWindow.m_nEditMode);
}
