// The stage editor window: the wheel, first scroll position, cursor cell, title, menu and
// toolbar states, undo and clear commands, the window's placement, and the project options
// written as it closes.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "base/MainWindowHandle.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "data/PathTable.h"
#include "editors/stage/ShellHooks.h"
#include "editors/stage/WndPalette.h"
#include "resources/StageEditIds.h"
#include "tests/editors/stage/StageWindowFixture.h"
#include "tests/editors/stage/StageWindowOwner.h"
#include "tests/support/SaveFailureLog.h"
#include "ui/CtrlLookup.h"

namespace {
// Opens the stage editor window on a prepared stage, sends it the messages that user input would
// cause, and checks the window, its menu, its toolbar and the stage afterwards. The stage, the
// edit state and the configuration are globals, so a test sets them before OpenWindow and reads
// results back from them. Answers to message boxes are queued before the command that asks. The
// closing tests delete the window or stop its host, then check what is left behind.
uint64_t Plenty()
{
    // The cast comes before the shift because a 32-bit int cannot be shifted by 40.
    return (uint64_t)1 << 40;
}

struct WheelCase {
    int delta;
    int ctrl;
    // With 0 the plain wheel scrolls across and Ctrl scrolls down the stage; 1 swaps the two; 2
    // scrolls neither way.
    int wheelDir;
    int dx, dy;
};

// A forward turn scrolls back, a backward turn forward, by whole notches either way.
const WheelCase WheelCases[] = {
    {120, 0, 0, -1, 0},   {360, 0, 0, -3, 0},  {-120, 0, 0, 1, 0}, {-360, 0, 0, 3, 0},
    {1200, 0, 0, -10, 0}, {-1200, 0, 0, 10, 0}, {60, 0, 0, 0, 0},  {-60, 0, 0, 0, 0},
    {120, 1, 0, 0, -1},   {-240, 1, 0, 0, 2},  {120, 0, 1, 0, -1}, {-120, 1, 1, 1, 0},
    {120, 0, 2, 0, 0},    {-120, 1, 2, 0, 0},
};

class WheelTest : public StageWindowTest, public ::testing::WithParamInterface<WheelCase> {};
}  // namespace

TEST_P(WheelTest, TheWheelScrollsByWholeNotches)
{
    const WheelCase& c = GetParam();
    Stage.SetSize(100, 100, 0, 0);
    Stage.m_nWheelDir = c.wheelDir;
    OpenWindow();
    // The bars and the window's own position are set together, so that the scroll starts from 40
    // whichever of them it reads.
    Wnd().m_cgHScroll.m_Ctrl.SetPos(40);
    Wnd().m_cgVScroll.m_Ctrl.SetPos(40);
    Wnd().m_nScrollX = Wnd().m_nScrollY = 40;
    // The delta goes into the high word as a signed 16-bit value: -120 becomes 0xFF88. Without the
    // narrowing, the sign bits would not fit the word.
    WPARAM wParam = MAKEWPARAM(c.ctrl ? MK_CONTROL : 0, (WORD)(short)c.delta);
    SendMessageA(Wnd().m_hWnd, WM_MOUSEWHEEL, wParam, 0);
    EXPECT_EQ(40 + c.dx, Wnd().m_nScrollX);
    EXPECT_EQ(40 + c.dy, Wnd().m_nScrollY);
    EXPECT_EQ(40 + c.dx, Wnd().m_cgHScroll.m_Ctrl.GetPos());
}

INSTANTIATE_TEST_SUITE_P(Cases, WheelTest, ::testing::ValuesIn(WheelCases));

TEST_F(StageWindowTest, TheWheelStopsAtTheScrollRange)
{
    OpenWindow();
    // Three notches forward ask for three columns back; from column 0 that would be -3, and the
    // position must stay at 0.
    SendMessageA(Wnd().m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)360), 0);
    EXPECT_EQ(0, Wnd().m_nScrollX);
}

TEST_F(StageWindowTest, TheViewStartsAtThePlayer)
{
    struct Case {
        // Away from the edges the view starts ten columns and seven rows before the player: (20,
        // 12) gives (10, 5). (3, 2) would fall below zero and gives (0, 0); (38, 28) would give
        // (28, 21) but stops at (20, 15).
        int x, y, scrollX, scrollY;
    } cases[] = {{3, 2, 0, 0}, {38, 28, 20, 15}, {20, 12, 10, 5}};
    for (const Case& c : cases) {
        // Resetting the layer to its own size empties it, so the player of the case before does
        // not decide the scroll position. The cell is looked up only after that.
        ASSERT_EQ(1, Stage.m_vCharaLayer.Reset(Stage.m_vCharaLayer.Size()));
        cEdChara& player = Stage.m_vCharaLayer[(size_t)Stage.CellIndex(c.x, c.y)];
        player.m_sGraphic = 1;
        player.m_cOperation = 0;
        OpenWindow();
        EXPECT_EQ(c.scrollX, Wnd().m_nScrollX) << c.x;
        EXPECT_EQ(c.scrollY, Wnd().m_nScrollY) << c.y;
        EXPECT_EQ(c.scrollX, Wnd().m_cgHScroll.m_Ctrl.GetPos());
    }
}

TEST_F(StageWindowTest, TheCursorStaysOnTheStage)
{
    Stage.SetSize(24, 16, 0, 0);
    OpenWindow();
    Wnd().m_nScrollX = 10;
    cCursorCell cursor;
    cursor.m_nX = 3;
    // x is 613, which is view column 19 and stage column 29 with the scroll of 10. The stage ends
    // at column 23, so the cursor keeps its 3.
    Wnd().MouseToCell(&cursor, POINT{19 * 32 + 5, 5});  // column 29: past the stage
    EXPECT_EQ(3, cursor.m_nX);
    // x 69 is view column 2, stage column 12; y 101 is row 3. The pixel position is the cell's
    // left edge in the view, 2 * 32 = 64, without the scroll.
    Wnd().MouseToCell(&cursor, POINT{2 * 32 + 5, 3 * 32 + 5});
    EXPECT_EQ(12, cursor.m_nX);
    EXPECT_EQ(3, cursor.m_nY);
    EXPECT_EQ(64, cursor.m_nPixelX);
    // Outside the view the cell is cut to the stage's edge instead of being left alone: 900 / 32 +
    // 10 is column 38, which becomes 23, and the negative row becomes 0.
    Wnd().MouseToCell(&cursor, POINT{900, -40});  // a drag out of the view
    EXPECT_EQ(23, cursor.m_nX);
    EXPECT_EQ(0, cursor.m_nY);
}

TEST_F(StageWindowTest, TheTitleNamesTheStageFile)
{
    StageEditState.m_strPath = "data\\stg4\\森.stg4_772";
    OpenWindow();
    char title[260] = "";
    GetWindowTextA(Wnd().m_hWnd, title, sizeof(title));
    EXPECT_STREQ("Velmora4  data\\stg4\\森.stg4_772", title);
    StageEditState.m_strPath = "";
    // An empty path must also drop the two blanks that separate it from the program's name.
    Wnd().UpdateTitle();
    GetWindowTextA(Wnd().m_hWnd, title, sizeof(title));
    EXPECT_STREQ("Velmora4", title);
}

namespace {
int ButtonState(HWND toolbar, int id)
{
    // The answer is a set of TBSTATE flags, 0 for a greyed button. A toolbar without that button
    // answers -1, so a missing one does not pass for greyed.
    return (int)SendMessageA(toolbar, TB_GETSTATE, id, 0);
}
}  // namespace

TEST_F(StageWindowTest, WithoutAStageTheStageCommandsAreGreyed)
{
    StageEditState.m_bStageOpen = 0;
    OpenWindow();
    HWND w = Wnd().m_hWnd;
    EXPECT_TRUE(MenuState(w, IDM_SAVE_STAGE) & MF_GRAYED);
    EXPECT_TRUE(MenuState(w, IDM_CLEAR_BLOCKS) & MF_GRAYED);
    EXPECT_FALSE(MenuState(w, IDM_NEW_STAGE) & MF_GRAYED);
    EXPECT_FALSE(MenuState(w, IDM_CLEAR_ALL) & MF_GRAYED);
    EXPECT_EQ(0, ButtonState(Wnd().m_hToolBar, IDM_SAVE_STAGE));
    EXPECT_EQ(TBSTATE_ENABLED, ButtonState(Wnd().m_hToolBar, IDM_NEW_STAGE));
}

TEST_F(StageWindowTest, TheLayerShowsInTheMenuAndTheToolbar)
{
    OpenWindow();
    HWND w = Wnd().m_hWnd;
    EXPECT_TRUE(MenuState(w, IDM_LAYER_BLOCK) & MF_CHECKED);
    SendMessageA(w, WM_COMMAND, IDM_LAYER_ITEM, 0);
    EXPECT_EQ(2, StageEditState.m_nLayer);
    EXPECT_TRUE(MenuState(w, IDM_LAYER_ITEM) & MF_CHECKED);
    EXPECT_FALSE(MenuState(w, IDM_LAYER_BLOCK) & MF_CHECKED);
    // Space moves on to the next layer and wraps: from 2, the items, to 0, the blocks, and below
    // from 0 to 1, the characters.
    SendMessageA(w, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(0, StageEditState.m_nLayer);
    // Table 105's Space command does nothing: the key itself reaches the key handler through
    // the keyboard hook, from the stage editor and from a palette window alike.
    SendMessageA(w, WM_COMMAND, IDM_ACC_SPACE, 0);
    EXPECT_EQ(0, StageEditState.m_nLayer);
    SendMessageA(Wnd().PaletteWindow(0, 0)->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(1, StageEditState.m_nLayer);
    EXPECT_EQ(TBSTATE_ENABLED | TBSTATE_CHECKED, ButtonState(Wnd().m_hToolBar, IDM_TB_CHARA));
}

TEST_F(StageWindowTest, UndoAndRedoCommandsRestoreTheStage)
{
    // Fixes the answer about free memory before ReallocUndo, so that the test does not depend on
    // the machine it runs on.
    SetFreeMemoryProbe(Plenty);
    Stage.m_nUndoCount = 3;
    OpenWindow();
    Wnd().ReallocUndo();
    HWND w = Wnd().m_hWnd;
    EXPECT_TRUE(MenuState(w, IDM_UNDO) & MF_GRAYED);
    cEdBlock& cell = Stage.m_vBlockLayer[(size_t)Stage.CellIndex(2, 2)];
    // The step is pushed before the edit, since it has to hold the layer as it was: undo brings
    // back graphic 0, redo the 4.
    Wnd().PushUndo(LayerMaskBlock);
    cell.m_sGraphic = 4;
    EXPECT_FALSE(MenuState(w, IDM_UNDO) & MF_GRAYED);
    EXPECT_EQ(TBSTATE_ENABLED, ButtonState(Wnd().m_hToolBar, IDM_UNDO));
    SendMessageA(w, WM_COMMAND, IDM_ACC_UNDO, 0);
    EXPECT_EQ(0, cell.m_sGraphic);
    EXPECT_EQ(1, StageEditState.m_bStageModified);
    EXPECT_FALSE(MenuState(w, IDM_REDO) & MF_GRAYED);
    SendMessageA(w, WM_COMMAND, IDM_REDO, 0);
    EXPECT_EQ(4, cell.m_sGraphic);
}

TEST_F(StageWindowTest, AClearAsksFirstAndCanBeUndone)
{
    SetFreeMemoryProbe(Plenty);
    Stage.m_nUndoCount = 2;
    cEdChara& chara = Stage.m_vCharaLayer[(size_t)Stage.CellIndex(1, 1)];
    chara.m_sGraphic = 3;
    OpenWindow();
    Wnd().ReallocUndo();
    // The answer has to be waiting before the command is sent: SendMessageA returns only once the
    // command, question included, is done.
    m_Prompts.AnswerMessage(IDNO);
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_CLEAR_CHARAS, 0);
    EXPECT_EQ(3, chara.m_sGraphic);
    // This counts the steps that can be undone, while Stage.m_nUndoCount is the length asked for
    // the history. A refused clear must not push a step.
    EXPECT_EQ(0, StageEditState.m_nUndoCount);
    m_Prompts.AnswerMessage(IDYES);
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_CLEAR_CHARAS, 0);
    // The cell is looked up anew, so the check does not rely on the clear having kept the layer's
    // storage.
    cEdChara& cleared = Stage.m_vCharaLayer[(size_t)Stage.CellIndex(1, 1)];
    EXPECT_EQ(0, cleared.m_sGraphic);
    ASSERT_EQ(2u, m_Prompts.Seen().size());
    EXPECT_EQ("全てのキャラをクリアしますか？", m_Prompts.Seen()[1].text);
    EXPECT_EQ("データクリアの確認", m_Prompts.Seen()[1].caption);
    SendMessageA(Wnd().m_hWnd, WM_COMMAND, IDM_UNDO, 0);
    EXPECT_EQ(3, Stage.m_vCharaLayer[(size_t)Stage.CellIndex(1, 1)].m_sGraphic);
}

// Closing the window keeps its place for the next one and writes the project options, whose
// default entries the data windows edit in place.
TEST_F(StageWindowTest, TheWindowKeepsItsPlacementForTheNextOne)
{
    EditConfig.m_WndPos[kWndPosStageEdit].Init();
    // With the old file gone, finding one after the close proves that this close wrote it.
    DeleteFileA(PathTable.GetStr(kPathPrjOption));
    OpenWindow();
    SetWindowPos(Wnd().m_hWnd, nullptr, 120, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump();
    // The placement keeps the size of the view, not of the window's frame, and it must be read
    // here, while the window still exists.
    const int viewW = Wnd().m_nViewW, viewH = Wnd().m_nViewH;
    DeleteStageWindow();
    EXPECT_EQ(nullptr, StageWindow);
    const cEdWndPos& pos = EditConfig.m_WndPos[kWndPosStageEdit];
    EXPECT_TRUE(pos.m_bValid);
    EXPECT_EQ(120, pos.m_nX);
    EXPECT_EQ(80, pos.m_nY);
    EXPECT_EQ(viewW, pos.m_nWidth);
    EXPECT_EQ(viewH, pos.m_nHeight);
    EXPECT_TRUE(FileExists(PathTable.GetStr(kPathPrjOption)));

    OpenWindow();
    RECT rc = {};
    GetWindowRect(Wnd().m_hWnd, &rc);
    EXPECT_EQ(120, rc.left);
    EXPECT_EQ(80, rc.top);
    // The configuration outlives the test, so the place is cleared again for later windows.
    EditConfig.m_WndPos[kWndPosStageEdit].Init();
}

// A project options file that cannot be written as the window closes is told, and the main log
// says why; the file keeps what it held.
TEST_F(StageWindowTest, AFailedSaveOfTheProjectOptionsAtTheCloseIsTold)
{
    const char* path = PathTable.GetStr(kPathPrjOption);
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    ASSERT_TRUE(WriteAll(path, {1, 2, 3}));
    // A read-only file makes the write fail with ERROR_ACCESS_DENIED, the code the log is searched
    // for below.
    SetFileAttributesA(path, FILE_ATTRIBUTE_READONLY);
    OpenWindow();
    m_Prompts.AnswerMessage(IDOK);
    DeleteStageWindow();
    // The attribute is taken off before the first ASSERT, which could leave the test early with
    // the file still read-only.
    SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(nullptr, StageWindow);
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ(std::string(path) + " の保存に失敗しました！", m_Prompts.Seen()[0].text);
    EXPECT_EQ("エラー", m_Prompts.Seen()[0].caption);
    EXPECT_TRUE(LoggedSaveFailure("Report_Editor.txt", path, ERROR_ACCESS_DENIED)) << LogText("Report_Editor.txt");
    EXPECT_EQ(std::vector<unsigned char>({1, 2, 3}), ReadAll(path));
}

// Once the host is gone nothing points at it: no main window handle for a check that ends the
// program, no hooks for the editors' requests.
TEST_F(StageWindowTest, AStoppedHostLeavesNoHandleAndNoHooks)
{
    OpenWindow();
    ASSERT_NE(nullptr, MainWindowHandle);
    // Copied because stopping the host clears MainWindowHandle, and IsWindow needs the old value.
    const HWND host = MainWindowHandle;
    StopMainWindow();
    EXPECT_FALSE(IsWindow(host));
    EXPECT_EQ(nullptr, MainWindowHandle);
    // SetShellHooks hands back the hooks installed until now, so null here means none were left.
    EXPECT_EQ(nullptr, SetShellHooks(nullptr));
}
