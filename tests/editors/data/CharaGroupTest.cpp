// The chara group window: the groups it counts, and the window as the stage editor makes,
// refreshes, forwards through and closes it.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include "base/Log.h"
#include "data/EdStage.h"
#include "data/EditConfig.h"
#include "editors/data/DataEditorHooks.h"
#include "editors/data/DlgCharaGroup.h"
#include "editors/stage/CharaGroupHooks.h"
#include "editors/stage/StageEditState.h"
#include "editors/stage/WndStageEdit.h"
#include "resources/DataEditIds.h"
#include "resources/StageEditIds.h"
#include "tests/editors/stage/StageWindowOwner.h"
#include "tests/support/SaveFailureLog.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempFolder.h"
#include "ui/CtrlLookup.h"
#include "ui/Dlg.h"
#include "ui/WndRegistry.h"

namespace {
uint64_t Plenty()
{
    return (uint64_t)1 << 40;
}

cEdChara& Cell(int x, int y)
{
    return Stage.m_vCharaLayer[(size_t)Stage.CellIndex(x, y)];
}

void Place(int x, int y, int hasGroup, int group, int graphic = 1)
{
    cEdChara& chara = Cell(x, y);
    chara.m_sGraphic = (int16_t)graphic;
    chara.m_bGroup = (int8_t)hasGroup;
    chara.m_sGroup = (int16_t)group;
}

std::vector<int> Forwarded;  // command ids, and -key for a key
WNDPROC StageProc = nullptr;

LRESULT CALLBACK RecordCommand(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND) {
        EXPECT_EQ(1, HIWORD(wParam));  // passed on unchanged
        Forwarded.push_back(LOWORD(wParam));
        return 0;
    }
    if (msg == WM_KEYDOWN) {
        Forwarded.push_back(-(int)wParam);
        return 0;
    }
    return CallWindowProcA(StageProc, hwnd, msg, wParam, lParam);
}

std::vector<int> Used()
{
    uint8_t used[kCharaGroupCount] = {};
    CollectCharaGroups(Stage, used);
    std::vector<int> groups;
    for (int g = 0; g < kCharaGroupCount; g++)
        if (used[g]) groups.push_back(g);
    return groups;
}

class CharaGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDirectoryA("e_data", nullptr);
        CreateDirectoryA("data", nullptr);
        EditConfig.SetDefaults();
        Stage.Reset();
        Stage.SetSize(40, 30, 0, 0);
        StageEditState.Reset();
        StageEditState.m_bStageOpen = 1;
        SetFreeMemoryProbe(Plenty);
    }
    void TearDown() override
    {
        StopMainWindow();
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        SetCharaGroupHooks(nullptr);
        SetFreeMemoryProbe(nullptr);
        StageEditState.FreeUndo();
        EXPECT_EQ(0, WndRegistry.m_lWnd.Size());
    }
    // The stage editor as start-up makes it.
    void OpenStageWindow()
    {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        ASSERT_NO_FATAL_FAILURE(StartStageWindow());
    }
    HWND Box(int group) { return GetDlgItem(CharaGroupDlg->m_hWnd, CharaGroupBoxId(group)); }
    int Ticked(int group) { return (int)SendMessageA(Box(group), BM_GETCHECK, 0, 0); }
    std::vector<int> TickedGroups()
    {
        std::vector<int> groups;
        for (int g = 0; g < kCharaGroupCount; g++)
            if (Ticked(g) == BST_CHECKED) groups.push_back(g);
        return groups;
    }

    cTempFolder m_Folder;
    cScriptedPrompts m_Prompts;
};
}  // namespace

TEST_F(CharaGroupTest, OnlyPlacedCharasWithAGroupInsideTheStageCount)
{
    EXPECT_EQ(std::vector<int>{}, Used());
    Place(3, 3, 0, 9);       // no group
    Place(4, 4, 1, 7, 0);    // an empty cell
    Place(5, 5, 1, 60);      // past the boxes
    Place(6, 6, 1, -1);
    Place(7, 7, 1, 32767);
    Place(8, 8, 1, -32768);
    // A cell of the row's padding past the stage's width is no placed chara.
    ASSERT_GT(Stage.m_nPitch, Stage.m_nWidth);
    cEdChara& padding = Stage.m_vCharaLayer[(size_t)Stage.CellIndex(Stage.m_nWidth, 2)];
    padding.m_sGraphic = 1;
    padding.m_bGroup = 1;
    padding.m_sGroup = 11;
    EXPECT_EQ(std::vector<int>{}, Used());
    Place(1, 1, 1, 5);
    Place(2, 1, 1, 5);
    Place(39, 29, 1, 59);
    Place(0, 0, 1, 0);
    EXPECT_EQ((std::vector<int>{0, 5, 59}), Used());
}

TEST_F(CharaGroupTest, BoxIdsFollowTheTemplate)
{
    EXPECT_EQ(IDC_GROUP_0, CharaGroupBoxId(0));
    EXPECT_EQ(IDC_GROUP_1, CharaGroupBoxId(1));
    EXPECT_EQ(IDC_GROUP_40, CharaGroupBoxId(40));
    EXPECT_EQ(IDC_GROUP_41, CharaGroupBoxId(41));
    EXPECT_EQ(IDC_GROUP_59, CharaGroupBoxId(59));
    EXPECT_EQ(0, CharaGroupBoxId(60));
    EXPECT_EQ(0, CharaGroupBoxId(-1));
}

TEST_F(CharaGroupTest, WithoutHooksTheStageEditorHasNoGroupWindow)
{
    OpenStageWindow();
    EXPECT_EQ(nullptr, StageWindow->m_lpDlgCharaGroup);
    EXPECT_EQ(nullptr, StageWindow->ToolHwnd(ToolCharaGroup));
    StageWindow->RedrawPalettes();
}

TEST_F(CharaGroupTest, TheStageEditorsGroupWindowShowsTheGroupsInUseAndPassesItsShortcutsOn)
{
    InstallDataEditorHooks();
    Stage.m_nUndoCount = 3;
    Place(1, 1, 1, 5);
    Place(2, 1, 1, 5);
    Place(3, 1, 1, 59);
    StageEditState.m_nLayer = 1;
    EditConfig.m_WndPos[kWndPosCharaGroup].m_bVisible = 1;
    OpenStageWindow();
    StageWindow->ReallocUndo();
    ASSERT_NE(nullptr, CharaGroupDlg);
    ASSERT_EQ(CharaGroupDlg, StageWindow->m_lpDlgCharaGroup);
    HWND group = CharaGroupDlg->m_hWnd;
    ASSERT_EQ(group, StageWindow->ToolHwnd(ToolCharaGroup));
    EXPECT_TRUE(IsWindowVisible(group));
    EXPECT_EQ(StageWindow->m_hWnd, GetWindow(group, GW_OWNER));
    char caption[64] = "";
    GetWindowTextA(group, caption, sizeof(caption));
    EXPECT_STREQ("キャラのグループ情報", caption);
    for (int g : {0, 7, 40, 41, 59}) {
        char text[8] = "";
        GetWindowTextA(Box(g), text, sizeof(text));
        EXPECT_EQ(std::to_string(g), text);
    }
    EXPECT_EQ((std::vector<int>{5, 59}), TickedGroups());

    // A click on a box changes nothing in the project; the next refresh shows the stage.
    const cVec<cEdChara> layer = Stage.m_vCharaLayer.Unrecorded();
    // The steps pushed so far, not the room the history has for them.
    const int pushed = StageEditState.m_nUndoCount;
    const int modified = StageEditState.m_bStageModified;
    SendMessageA(Box(3), BM_CLICK, 0, 0);
    EXPECT_EQ(BST_CHECKED, Ticked(3));
    EXPECT_TRUE(layer == Stage.m_vCharaLayer.Unrecorded());
    EXPECT_EQ(modified, StageEditState.m_bStageModified);
    EXPECT_EQ(pushed, StageEditState.m_nUndoCount);
    StageWindow->RedrawPalettes();
    EXPECT_EQ((std::vector<int>{5, 59}), TickedGroups());

    // Undo reaches the stage editor from here; a copy does not.
    StageWindow->PushUndo(LayerMaskChara);
    ASSERT_EQ(pushed + 1, StageEditState.m_nUndoCount);
    Place(8, 8, 1, 12);
    StageWindow->RedrawPalettes();
    EXPECT_EQ((std::vector<int>{5, 12, 59}), TickedGroups());
    SendMessageA(group, WM_COMMAND, IDM_ACC_UNDO, 0);
    EXPECT_EQ(pushed, StageEditState.m_nUndoCount);
    EXPECT_EQ(0, Cell(8, 8).m_sGraphic);
    EXPECT_EQ((std::vector<int>{5, 59}), TickedGroups());
    // Which commands pass: the stage editor's window records them and does nothing more.
    Forwarded.clear();
    StageProc = (WNDPROC)SetWindowLongPtrA(StageWindow->m_hWnd, GWLP_WNDPROC, (LONG_PTR)RecordCommand);
    for (int id : {IDM_ACC_NEW_STAGE, IDM_ACC_OPEN_STAGE, IDM_ACC_SAVE, IDM_ACC_TESTPLAY,
                   IDM_ACC_REDO, IDM_ACC_UNDO, IDM_ACC_TESTPLAY_GAME, IDM_ACC_COPY, IDM_ACC_PASTE,
                   IDM_ACC_CUT, IDM_ACC_DELETE, IDM_ACC_SPACE, IDM_ACC_TESTPLAY_F5})
        SendMessageA(group, WM_COMMAND, MAKEWPARAM(id, 1), 0);
    SendMessageA(group, WM_KEYDOWN, VK_SPACE, 0);
    SendMessageA(group, WM_KEYDOWN, 'A', 0);
    SetWindowLongPtrA(StageWindow->m_hWnd, GWLP_WNDPROC, (LONG_PTR)StageProc);
    EXPECT_EQ((std::vector<int>{IDM_ACC_NEW_STAGE, IDM_ACC_OPEN_STAGE, IDM_ACC_SAVE,
                                IDM_ACC_TESTPLAY, IDM_ACC_REDO, IDM_ACC_UNDO,
                                IDM_ACC_TESTPLAY_GAME, -VK_SPACE}),
              Forwarded);

    // Closing it leaves it open; the view menu hides it.
    SendMessageA(group, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(group));
    SendMessageA(StageWindow->m_hWnd, WM_COMMAND, IDM_VIEW_GROUP, 0);
    EXPECT_FALSE(IsWindowVisible(group));

    // It goes with the stage editor and keeps its place for the next start.
    SetWindowPos(group, nullptr, 123, 145, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    DeleteStageWindow();
    StageWindow = nullptr;
    EXPECT_FALSE(IsWindow(group));
    EXPECT_EQ(nullptr, CharaGroupDlg);
    const cEdWndPos& pos = EditConfig.m_WndPos[kWndPosCharaGroup];
    EXPECT_EQ(1, pos.m_bValid);
    EXPECT_EQ(123, pos.m_nX);
    EXPECT_EQ(145, pos.m_nY);
    cEditConfig saved;
    ASSERT_EQ(1, saved.LoadFile("e_data\\EditConfig.dat"));
    EXPECT_EQ(123, saved.m_WndPos[kWndPosCharaGroup].m_nX);
}

// The place is written as the window goes; a configuration that cannot be written then is
// told at shutdown, and the main log says why at once.
TEST_F(CharaGroupTest, APlaceThatCannotBeWrittenIsLoggedWithTheReason)
{
    ASSERT_EQ(1, CreateLog("Report_Editor.txt"));
    ASSERT_TRUE(WriteAll("e_data\\EditConfig.dat", {1, 2}));
    SetFileAttributesA("e_data\\EditConfig.dat", FILE_ATTRIBUTE_READONLY);
    InstallDataEditorHooks();
    StageEditState.m_nLayer = 1;
    EditConfig.m_WndPos[kWndPosCharaGroup].m_bVisible = 1;
    OpenStageWindow();
    ASSERT_NE(nullptr, CharaGroupDlg);
    DeleteStageWindow();
    StageWindow = nullptr;
    SetFileAttributesA("e_data\\EditConfig.dat", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(std::vector<unsigned char>({1, 2}), ReadAll("e_data\\EditConfig.dat"));
    EXPECT_TRUE(LoggedSaveFailure("Report_Editor.txt", "e_data\\EditConfig.dat", ERROR_ACCESS_DENIED))
        << LogText("Report_Editor.txt");
}

TEST_F(CharaGroupTest, TheGroupWindowIsHiddenOffTheCharaLayer)
{
    InstallDataEditorHooks();
    EditConfig.m_WndPos[kWndPosCharaGroup].m_bVisible = 1;
    EditConfig.m_WndPos[kWndPosCharaGroup].Set(200, 210, 100, 100);
    StageEditState.m_nLayer = 0;
    OpenStageWindow();
    ASSERT_NE(nullptr, CharaGroupDlg);
    HWND group = CharaGroupDlg->m_hWnd;
    EXPECT_FALSE(IsWindowVisible(group));
    RECT rc;
    GetWindowRect(group, &rc);
    EXPECT_EQ(200, rc.left);
    EXPECT_EQ(210, rc.top);
    SendMessageA(StageWindow->m_hWnd, WM_COMMAND, IDM_LAYER_CHARA, 0);
    StageWindow->ShowPaletteWindows();
    EXPECT_TRUE(IsWindowVisible(group));
}

// Opened for the first time, the group window covers neither the stage editor window's menu
// bar nor its toolbar, wherever the stage editor window stands; it stays on the work area.
TEST_F(CharaGroupTest, TheGroupWindowFirstStandsClearOfTheMenuBarAndTheToolbar)
{
    InstallDataEditorHooks();
    struct Case {
        const char* name;
        int valid, x, y;
    } cases[] = {{"fresh configuration", 0, 0, 0}, {"low on the screen", 1, 100, 400}, {"at the top", 1, 300, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditConfig.SetDefaults();
        EditConfig.m_WndPos[kWndPosCharaGroup].m_bVisible = 1;
        if (c.valid) EditConfig.m_WndPos[kWndPosStageEdit].Set(c.x, c.y, 640, 400);
        StageEditState.m_nLayer = 1;
        OpenStageWindow();
        ASSERT_NE(nullptr, CharaGroupDlg);
        RECT group = {}, bars = {}, work = {};
        GetWindowRect(CharaGroupDlg->m_hWnd, &group);
        // From the stage editor window's top edge down to the view below its toolbar.
        GetWindowRect(StageWindow->m_hWnd, &bars);
        POINT viewTop = {0, StageWindow->m_nViewY};
        ClientToScreen(StageWindow->m_hWnd, &viewTop);
        bars.bottom = viewTop.y;
        RECT overlap = {};
        EXPECT_FALSE(IntersectRect(&overlap, &group, &bars))
            << group.left << "," << group.top << " " << group.right << "," << group.bottom;
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        EXPECT_GE(group.top, work.top);
        EXPECT_LE(group.bottom, work.bottom);
        StopMainWindow();
    }
}
