// The chara flow page over its real template, in both of its settings: flows added, edited,
// reordered by cut and paste and deleted; the timing rules; key conditions and commands
// through their real element dialogs; pastes checked against the palettes and the database;
// the clipboards handed on; and, inside a chara data window, the hand-over to the other
// pages, the stepping and the "継承" box.
#include <gtest/gtest.h>
#include <windows.h>

#include <prsht.h>

#include <functional>
#include <string>
#include <vector>

#include "FrameworkIds.h"
#include "data/CommandKinds.h"
#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/ProjectLoad.h"
#include "editors/data/DataEditState.h"
#include "editors/data/DataEditorHooks.h"
#include "editors/data/DlgCharaFlow.h"
#include "editors/data/DlgCond.h"
#include "editors/data/DlgCondEdit.h"
#include "editors/data/DlgKeyCond.h"
#include "editors/data/FlowLines.h"
#include "editors/flow/CmdDescribe.h"
#include "editors/flow/CmdPages.h"
#include "editors/flow/DlgCmd.h"
#include "editors/flow/DlgCmdSelect.h"
#include "editors/flow/FlowEditorDialogs.h"
#include "editors/stage/StageEditState.h"
#include "listctrl/ListElementDialogs.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"
#include "resources/DataEditIds.h"
#include "resources/FlowEditIds.h"
#include "resources/ListIds.h"
#include "tests/editors/data/DataEditorFixture.h"
#include "tests/editors/data/DialogCatcher.h"
#include "tests/support/RealInput.h"
#include "ui/Sheet.h"
#include "ui/WndRegistry.h"

namespace {

HWND FlowPage()
{
    return CharaFlowDlg && CharaFlowDlg->m_bInit ? CharaFlowDlg->m_hWnd : nullptr;
}

HWND Chooser()
{
    return CmdSelectDlg && CmdSelectDlg->m_bInit ? CmdSelectDlg->m_hWnd : nullptr;
}

HWND PageOf(int templateId)
{
    if (!CmdPageDlg || !CmdPageDlg->m_bInit || CmdPageDlg->m_nTemplateId != templateId)
        return nullptr;
    return CmdPageDlg->m_hWnd;
}

HWND KeyDialog()
{
    return KeyCondDlg && KeyCondDlg->m_bInit ? KeyCondDlg->m_hWnd : nullptr;
}

HWND Picker()
{
    return CondPickerDlg && CondPickerDlg->m_bInit ? CondPickerDlg->m_hWnd : nullptr;
}

HWND CondDialog()
{
    return CondEditDlg && CondEditDlg->m_bInit ? CondEditDlg->m_hWnd : nullptr;
}

// The flow page while no element dialog runs over it.
HWND FlowPageAlone()
{
    return CondPickerDlg || CondEditDlg || KeyCondDlg || CmdSelectDlg ? nullptr : FlowPage();
}

// Any element dialog of the flow page's sub-lists.
HWND AnyElementDialog()
{
    for (HWND dialog : {Picker(), KeyDialog(), Chooser()})
        if (dialog) return dialog;
    return nullptr;
}

// The screen point of a line's middle, as a right click there gives it (WM_CONTEXTMENU).
LPARAM LinePoint(HWND dialog, int id, int line)
{
    HWND list = GetDlgItem(dialog, id);
    RECT item = {};
    SendMessageA(list, LB_GETITEMRECT, (WPARAM)line, (LPARAM)&item);
    POINT pt = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(list, &pt);
    return MAKELPARAM(pt.x, pt.y);
}

std::vector<std::string> Lines(HWND dialog, int id)
{
    std::vector<std::string> lines;
    int count = (int)SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; i++) {
        char text[1024] = "";
        SendDlgItemMessageA(dialog, id, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
        lines.push_back(text);
    }
    // The end line is the append position, not an element.
    if (!lines.empty() && lines.back().find("----") == 0) lines.pop_back();
    return lines;
}

// The user makes one line of a multiple-selection list current.
void SelectLine(HWND dialog, int id, int line)
{
    HWND list = GetDlgItem(dialog, id);
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, line);
    SendMessageA(list, LB_SETCARETINDEX, (WPARAM)line, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), (LPARAM)list);
}

// A key of a list's accelerator table, as it reaches the page while the list has the focus.
void ListKey(HWND dialog, int listId, int command)
{
    SetFocus(GetDlgItem(dialog, listId));
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(command, 1), 0);
}

// A button pressed, the page handling it before the call returns (no dialog opens).
void Press(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
}

cEdCommand Wait(int time)
{
    cEdCommand cmd;
    cmd.m_cKind = kCmdWait;
    cmd.m_sTime = (int16_t)time;
    return cmd;
}

cEdCommand Straight(int speed)
{
    cEdCommand cmd;
    cmd.m_cKind = kCmdMoveStraight;
    cmd.m_sTime = 10;
    CreateShared(cmd.m_pMove);
    cmd.m_pMove.Get()->m_sSpeed = (int16_t)speed;
    cmd.m_pMove.Get()->m_sDistance = 4;
    return cmd;
}

cEdFlow Flow(int id, std::vector<cEdCommand> commands)
{
    cEdFlow flow;
    flow.m_cId = (int8_t)id;
    for (const cEdCommand& cmd : commands) flow.m_vCommand.push_back(cmd);
    return flow;
}

std::string CmdLine(const cEdCommand& cmd)
{
    cStr line;
    CharaCmdToText(line, 0, cmd);
    return line.GetStr();
}

class CharaFlowTest : public DataEditorTest {
protected:
    void SetUp() override
    {
        DataEditorTest::SetUp();
        Database.SetDefaults();
        FillDataEditorDialogs(m_Dialogs);
        FillFlowEditorDialogs(m_Dialogs);
        m_lpPrevious = SetListElementDialogs(&m_Dialogs);
        DataEditState.m_vFlowClip.clear();
        DataEditState.m_vFlowCondClip.clear();
        DataEditState.m_vKeyCondClip.clear();
        DataEditState.m_vCmdClip.clear();
    }
    void TearDown() override
    {
        SetListElementDialogs(m_lpPrevious);
        StageEditState.m_lpEditChara = nullptr;
        DataEditorTest::TearDown();
    }
    // The carried-flow edit over flows.
    int RunCarried(cVec<cEdFlow>& flows)
    {
        return RunCarriedFlowEdit(&m_Owner, &WndRegistry, flows, 0);
    }

    cListElementDialogs m_Dialogs = {};
    const cListElementDialogs* m_lpPrevious = nullptr;
};

TEST_F(CharaFlowTest, FlowsAreAddedEditedReorderedAndDeleted)
{
    const cVec<cEdFlow> stored = {Flow(1, {Wait(5)}), Flow(2, {Wait(6), Wait(7)})};
    for (int ok = 0; ok < 2; ok++) {
        SCOPED_TRACE(ok ? "OK" : "cancel");
        cVec<cEdFlow> flows = stored;
        cDialogScript script;
        script.Add(FlowPage, [&](HWND page) {
            EXPECT_EQ("フローデータ", WindowText(page));
            EXPECT_EQ((std::vector<std::string>{"1 ×1 - A", "2 ×2 - B"}),
                      Lines(page, IDC_FLOW_LIST));
            EXPECT_EQ(std::vector<std::string>{CmdLine(Wait(5))}, Lines(page, IDC_FLOW_CMD_LIST));
            // A default flow before the current line, edited.
            Press(page, IDC_FLOW_INSERT);
            TypeText(page, IDC_FLOW_MEMO, "新しい");
            SelectItem(page, IDC_FLOW_ID, 3);
            SelectItem(page, IDC_FLOW_TIMING, 3);
            EXPECT_EQ((std::vector<std::string>{"1 ×0 - C", "2 ×1 - A", "3 ×2 - B"}),
                      Lines(page, IDC_FLOW_LIST));
            EXPECT_TRUE(Lines(page, IDC_FLOW_CMD_LIST).empty());
            // Another line shows its own flow.
            SelectLine(page, IDC_FLOW_LIST, 2);
            EXPECT_EQ("", ItemText(page, IDC_FLOW_MEMO));
            EXPECT_EQ(2, ItemChoice(page, IDC_FLOW_ID));
            EXPECT_EQ(2u, Lines(page, IDC_FLOW_CMD_LIST).size());
            // The new flow cut and pasted at the end.
            SelectLine(page, IDC_FLOW_LIST, 0);
            ListKey(page, IDC_FLOW_LIST, IDM_LIST1_CUT);
            SelectLine(page, IDC_FLOW_LIST, 2);
            ListKey(page, IDC_FLOW_LIST, IDM_LIST1_PASTE);
            EXPECT_EQ((std::vector<std::string>{"1 ×1 - A", "2 ×2 - B", "3 ×0 - C"}),
                      Lines(page, IDC_FLOW_LIST));
            SelectLine(page, IDC_FLOW_LIST, 0);
            Press(page, IDC_FLOW_DELETE);
            EXPECT_EQ((std::vector<std::string>{"1 ×2 - B", "2 ×0 - C"}),
                      Lines(page, IDC_FLOW_LIST));
            PostClick(page, ok ? IDC_OK : IDC_CANCEL);
        });
        EXPECT_EQ(ok, RunCarried(flows));
        if (!ok) {
            EXPECT_TRUE(flows == stored);
        } else {
            ASSERT_EQ(2, flows.Size());
            EXPECT_TRUE(flows[0] == stored[1]);
            EXPECT_EQ(3, flows[1].m_cId);
            EXPECT_EQ(3, flows[1].m_cTiming);
            EXPECT_EQ("新しい", flows[1].m_strMemo);
        }
        // The cut flow stays on the clipboard for the next flow page.
        ASSERT_EQ(1, DataEditState.m_vFlowClip.Size());
        EXPECT_EQ("新しい", DataEditState.m_vFlowClip[0].m_strMemo);
        DataEditState.m_vFlowClip.clear();
    }
}

TEST_F(CharaFlowTest, TheTimingDecidesTheNoteTheGroupAndTheTarget)
{
    struct cCase {
        int timing;
        const char* note;
        bool group;
        bool target;
    };
    const cCase cases[] = {
        {0, " ", true, false},
        {3, "※実行時間0の並列実行コマンド（P-0）のみ実行可", false, false},
        {9, " ", false, false},
        {17, " ", false, true},
        {20, " ", false, true},
        {21, "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可", false, false},
        {1, " ", false, true},
    };
    cEdFlow start;
    start.m_cGroup = 4;
    start.m_bTargetByTiming = 1;
    cVec<cEdFlow> flows = {start};
    cDialogScript script;
    script.Add(FlowPage, [&](HWND page) {
        for (const cCase& test : cases) {
            SCOPED_TRACE(test.timing);
            SelectItem(page, IDC_FLOW_TIMING, test.timing);
            EXPECT_EQ(test.note, ItemText(page, IDC_FLOW_NOTE));
            EXPECT_EQ(test.group, ItemEnabled(page, IDC_FLOW_GROUP));
            if (!test.group) {
                EXPECT_EQ(0, ItemChoice(page, IDC_FLOW_GROUP));
            }
            EXPECT_EQ(test.target, ItemEnabled(page, IDC_FLOW_TARGET_BY_TIMING));
            SetBox(page, IDC_FLOW_TARGET_BY_TIMING, test.target ? BST_CHECKED : BST_UNCHECKED);
            EXPECT_EQ(test.target, ItemEnabled(page, IDC_FLOW_TIMING_TARGET));
        }
        PostClick(page, IDC_OK);
    });
    EXPECT_EQ(1, RunCarried(flows));
    EXPECT_EQ(1, flows[0].m_cTiming);
    EXPECT_EQ(0, flows[0].m_cGroup);
    EXPECT_EQ(1, flows[0].m_bTargetByTiming);
}

TEST_F(CharaFlowTest, KeyConditionsAreInsertedAndEditedInTheirDialog)
{
    cVec<cEdFlow> flows = {cEdFlow()};
    cDialogScript script;
    script.Add(FlowPage, [](HWND page) { PostClick(page, IDC_FLOW_KEY_INSERT); });
    script.Add(KeyDialog, [](HWND dialog) {
        SelectItem(dialog, IDC_KEY_Z, kKeyPressed);
        SelectItem(dialog, IDC_KEY_X, kKeyReleased);
        SelectItem(dialog, IDC_KEY_JUDGE, 1);
        TypeText(dialog, IDC_KEY_PRESS_MIN, "1");
        TypeText(dialog, IDC_KEY_PRESS_MAX, "30");
        PostClick(dialog, IDC_OK);
    });
    script.Add([] { return KeyCondDlg ? nullptr : FlowPage(); }, [](HWND page) {
        EXPECT_EQ(std::vector<std::string>{"1～30 ： Z "}, Lines(page, IDC_FLOW_KEY_LIST));
        EXPECT_EQ("1 ×0 - -", Lines(page, IDC_FLOW_LIST)[0]);
        SelectLine(page, IDC_FLOW_KEY_LIST, 0);
        PostClick(page, IDC_FLOW_KEY_EDIT);
    });
    script.Add(KeyDialog, [](HWND dialog) {
        EXPECT_EQ(kKeyPressed, ItemChoice(dialog, IDC_KEY_Z));
        SelectItem(dialog, IDC_KEY_C, kKeyPressed);
        PostClick(dialog, IDC_CANCEL);
    });
    script.Add([] { return KeyCondDlg ? nullptr : FlowPage(); }, [](HWND page) {
        EXPECT_EQ(std::vector<std::string>{"1～30 ： Z "}, Lines(page, IDC_FLOW_KEY_LIST));
        PostClick(page, IDC_OK);
    });
    EXPECT_EQ(1, RunCarried(flows));
    ASSERT_EQ(1, flows[0].m_vKeyCond.Size());
    const cEdKeyCond& key = flows[0].m_vKeyCond[0];
    EXPECT_EQ(kKeyPressed, key.m_vKeyState[11]);
    EXPECT_EQ(kKeyReleased, key.m_vKeyState[12]);
    EXPECT_EQ(kKeyIgnored, key.m_vKeyState[13]);
    EXPECT_EQ(1, key.m_cJudge);
    EXPECT_EQ(30, key.m_sPressMax);
}

// Every kind with a page is added through the chooser and cancelled (the list stays as it
// was), a wait is added and kept, and an existing command is edited and cancelled.
TEST_F(CharaFlowTest, CommandsAreAddedAndEditedThroughTheChooser)
{
    const cEdCommand straight = Straight(30);
    cVec<cEdFlow> flows = {Flow(0, {straight})};
    const std::vector<std::string> before = {CmdLine(straight)};
    auto flowPageAlone = [] { return CmdSelectDlg ? nullptr : FlowPage(); };
    cDialogScript script;
    for (int kind = kCmdWait; kind <= kCmdMoveStop; kind++) {
        script.Add(flowPageAlone, [&](HWND page) {
            EXPECT_EQ(before, Lines(page, IDC_FLOW_CMD_LIST));
            SelectLine(page, IDC_FLOW_CMD_LIST, 0);
            PostClick(page, IDC_FLOW_CMD_INSERT);
        });
        script.Add(Chooser, [=](HWND chooser) { PostClick(chooser, CmdKindButtonId(kind)); });
        script.Add([=] { return PageOf(FindCmdPage(kCmdSetChara, kind)->m_nTemplateId); },
                   [](HWND cmdPage) { PostClick(cmdPage, IDC_CANCEL); });
    }
    script.Add(flowPageAlone, [&](HWND page) {
        EXPECT_EQ(before, Lines(page, IDC_FLOW_CMD_LIST));
        EXPECT_EQ("1 ×1 - -", Lines(page, IDC_FLOW_LIST)[0]);
        SelectLine(page, IDC_FLOW_CMD_LIST, 0);
        PostClick(page, IDC_FLOW_CMD_INSERT);
    });
    script.Add(Chooser, [](HWND chooser) { PostClick(chooser, CmdKindButtonId(kCmdWait)); });
    script.Add([] { return PageOf(IDD_CMD_WAIT); }, [](HWND cmdPage) {
        TypeText(cmdPage, IDC_CMD_TIME, "25");
        PostClick(cmdPage, IDC_OK);
    });
    script.Add(flowPageAlone, [&](HWND page) {
        EXPECT_EQ((std::vector<std::string>{CmdLine(Wait(25)), before[0]}),
                  Lines(page, IDC_FLOW_CMD_LIST));
        EXPECT_EQ("1 ×2 - -", Lines(page, IDC_FLOW_LIST)[0]);
        SelectLine(page, IDC_FLOW_CMD_LIST, 1);
        PostClick(page, IDC_FLOW_CMD_EDIT);
    });
    script.Add([] { return PageOf(IDD_CMD_MOVE_STRAIGHT); }, [](HWND cmdPage) {
        EXPECT_EQ("30", ItemText(cmdPage, IDC_MOVE_SPEED));
        TypeText(cmdPage, IDC_MOVE_SPEED, "77");
        PostClick(cmdPage, IDC_CANCEL);
    });
    script.Add([] { return CmdPageDlg ? nullptr : FlowPage(); }, [&](HWND page) {
        EXPECT_EQ((std::vector<std::string>{CmdLine(Wait(25)), before[0]}),
                  Lines(page, IDC_FLOW_CMD_LIST));
        PostClick(page, IDC_OK);
    });
    EXPECT_EQ(1, RunCarried(flows));
    ASSERT_EQ(2, flows[0].m_vCommand.Size());
    cEdCommand wait = Wait(25);
    EXPECT_TRUE(flows[0].m_vCommand[0] == wait);
    EXPECT_TRUE(flows[0].m_vCommand[1] == straight);
}

// Flows and commands copied elsewhere are pasted several at a time: every pasted element is
// checked against this project's palettes and database, not only the one at the caret.
TEST_F(CharaFlowTest, EveryPastedFlowAndCommandIsChecked)
{
    CommonPalette.m_vChara.resize(3);
    Database.m_vAnime.resize(4);
    auto summon = [](int index, int anime) {
        cEdCommand cmd;
        cmd.m_cKind = kCmdSummonChara;
        CreateShared(cmd.m_pShot);
        cmd.m_pShot.Get()->m_cSummonPalette = 0;
        cmd.m_pShot.Get()->m_sSummon = (int16_t)index;
        cmd.m_sAnime = (int16_t)anime;
        return cmd;
    };
    DataEditState.m_vFlowClip = {Flow(1, {summon(9, 0)}), Flow(2, {summon(2, 50), summon(7, 3)})};
    DataEditState.m_vCmdClip = {summon(8, 1), summon(2, 9), summon(5, 60)};
    cVec<cEdFlow> flows = {Flow(3, {Wait(1)})};
    cDialogScript script;
    script.Add(FlowPage, [](HWND page) {
        SelectLine(page, IDC_FLOW_LIST, 0);
        ListKey(page, IDC_FLOW_LIST, IDM_LIST1_PASTE);
        SelectLine(page, IDC_FLOW_LIST, 2);  // the flow that was there
        SelectLine(page, IDC_FLOW_CMD_LIST, 0);
        ListKey(page, IDC_FLOW_CMD_LIST, IDM_LIST4_PASTE);
        PostClick(page, IDC_OK);
    });
    EXPECT_EQ(1, RunCarried(flows));
    ASSERT_EQ(3, flows.Size());
    struct cExpect {
        int flow, cmd, summon, anime;
    };
    const cExpect expected[] = {{0, 0, 1, 0}, {1, 0, 2, 0}, {1, 1, 1, 3},
                                {2, 0, 1, 1}, {2, 1, 2, 0}, {2, 2, 1, 0}, {2, 3, 0, 0}};
    for (const cExpect& e : expected) {
        SCOPED_TRACE(testing::Message() << "flow " << e.flow << " command " << e.cmd);
        ASSERT_LT(e.cmd, flows[(size_t)e.flow].m_vCommand.Size());
        const cEdCommand& cmd = flows[(size_t)e.flow].m_vCommand[(size_t)e.cmd];
        if (cmd.m_cKind == kCmdWait) continue;
        EXPECT_EQ(e.summon, cmd.m_pShot.Get()->m_sSummon);
        EXPECT_EQ(e.anime, cmd.m_sAnime);
    }
    EXPECT_EQ(kCmdWait, flows[2].m_vCommand[3].m_cKind);
}

// The basic conditions of the current flow: inserted through the kind picker, which offers
// the distance condition, edited in the dialog of their kind, deleted; Ctrl+I inserts nothing
// in any of the sub-lists. They are stored into the flow of their line.
TEST_F(CharaFlowTest, BasicConditionsAreInsertedEditedAndDeletedInTheirFlow)
{
    GValInfo[2].m_strName = "扉";
    cVec<cEdFlow> flows = {Flow(1, {}), Flow(2, {})};
    cDialogScript script;
    script.Add(FlowPage, [](HWND page) {
        SelectLine(page, IDC_FLOW_LIST, 1);
        {
            cDialogCatcher catcher(AnyElementDialog);
            ListKey(page, IDC_FLOW_COND_LIST, IDM_LIST2_INSERT);
            ListKey(page, IDC_FLOW_KEY_LIST, IDM_LIST3_INSERT);
            ListKey(page, IDC_FLOW_CMD_LIST, IDM_LIST4_INSERT);
            EXPECT_EQ(0, catcher.Caught());
        }
        EXPECT_TRUE(Lines(page, IDC_FLOW_COND_LIST).empty());
        EXPECT_TRUE(Lines(page, IDC_FLOW_KEY_LIST).empty());
        EXPECT_TRUE(Lines(page, IDC_FLOW_CMD_LIST).empty());
        PostClick(page, IDC_FLOW_COND_INSERT);
    });
    script.Add(Picker, [](HWND picker) {
        EXPECT_TRUE(ItemEnabled(picker, IDC_COND_KIND_DISTANCE));
        PostClick(picker, IDC_COND_KIND_DISTANCE);
    });
    script.Add(CondDialog, [](HWND dialog) {
        TypeText(dialog, IDC_DIST_BLOCKS, "12");
        PostClick(dialog, IDC_OK);
    });
    script.Add(FlowPageAlone, [](HWND page) {
        EXPECT_EQ(std::vector<std::string>{"距離条件 ： 主人公 が 横 12 以内"},
                  Lines(page, IDC_FLOW_COND_LIST));
        // The popup's "新規挿入" on the end line appends.
        SelectLine(page, IDC_FLOW_COND_LIST, 1);
        PostMessageA(page, WM_COMMAND, MAKEWPARAM(IDM_POP2_INSERT, 0), 0);
    });
    script.Add(Picker, [](HWND picker) { PostClick(picker, IDC_COND_KIND_COMMON_VAR); });
    script.Add(CondDialog, [](HWND dialog) {
        SelectItem(dialog, IDC_COND_COMMON_VAR, 1);
        TypeText(dialog, IDC_COND_VALUE, "5");
        PostClick(dialog, IDC_OK);
    });
    script.Add(FlowPageAlone, [](HWND page) {
        ASSERT_EQ(2u, Lines(page, IDC_FLOW_COND_LIST).size());
        EXPECT_NE(std::string::npos, Lines(page, IDC_FLOW_COND_LIST)[1].find("扉"));
        // An existing condition opens the dialog of its kind at once.
        SelectLine(page, IDC_FLOW_COND_LIST, 0);
        PostMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_FLOW_COND_LIST, LBN_DBLCLK),
                     (LPARAM)GetDlgItem(page, IDC_FLOW_COND_LIST));
    });
    script.Add(CondDialog, [](HWND dialog) {
        EXPECT_EQ("12", ItemText(dialog, IDC_DIST_BLOCKS));
        TypeText(dialog, IDC_DIST_BLOCKS, "20");
        PostClick(dialog, IDC_OK);
    });
    script.Add(FlowPageAlone, [](HWND page) {
        EXPECT_EQ("距離条件 ： 主人公 が 横 20 以内", Lines(page, IDC_FLOW_COND_LIST)[0]);
        SelectLine(page, IDC_FLOW_COND_LIST, 1);
        PostClick(page, IDC_FLOW_COND_EDIT);
    });
    script.Add(CondDialog, [](HWND dialog) {
        TypeText(dialog, IDC_COND_VALUE, "99");
        PostClick(dialog, IDC_CANCEL);
    });
    script.Add(FlowPageAlone, [](HWND page) { PostClick(page, IDC_FLOW_COND_INSERT); });
    script.Add(Picker, [](HWND picker) { PostMessageA(picker, WM_CLOSE, 0, 0); });
    script.Add(FlowPageAlone, [](HWND page) {
        // The cancelled insert took its condition out again; the distance condition goes.
        ASSERT_EQ(2u, Lines(page, IDC_FLOW_COND_LIST).size());
        SelectLine(page, IDC_FLOW_COND_LIST, 0);
        Press(page, IDC_FLOW_COND_DELETE);
        EXPECT_EQ(1u, Lines(page, IDC_FLOW_COND_LIST).size());
        // The other flow has conditions of its own: none.
        SelectLine(page, IDC_FLOW_LIST, 0);
        EXPECT_TRUE(Lines(page, IDC_FLOW_COND_LIST).empty());
        PostClick(page, IDC_OK);
    });
    EXPECT_EQ(1, RunCarried(flows));
    ASSERT_EQ(2, flows.Size());
    EXPECT_TRUE(flows[0].m_vCond.empty());
    ASSERT_EQ(1, flows[1].m_vCond.Size());
    const cEdCond& cond = flows[1].m_vCond[0];
    EXPECT_EQ(kCondCommonVar, cond.m_cKind);
    EXPECT_EQ(2, cond.m_sVar);
    EXPECT_EQ(5, cond.m_nValue);
}

// With the flow list's end line current no flow is edited: only the flow list and its buttons
// take input, so that nothing typed is dropped. A right click makes a line current as a click
// does; one from another window or on a list that takes no input does nothing.
TEST_F(CharaFlowTest, WithTheEndLineCurrentOnlyTheFlowListTakesInput)
{
    cEdFlow first = Flow(1, {});
    first.m_strMemo = "一";
    first.m_cTiming = 1;
    cVec<cEdFlow> flows = {first, Flow(2, {Wait(3)})};
    const cVec<cEdFlow> stored = flows;
    const int flowCtrls[] = {
        IDC_FLOW_MEMO,        IDC_FLOW_ID,         IDC_FLOW_TEST_ONLY,  IDC_FLOW_TIMING,
        IDC_FLOW_GROUP,       IDC_FLOW_TARGET_BY_TIMING, IDC_FLOW_TIMING_TARGET,
        IDC_FLOW_COND_LIST,   IDC_FLOW_COND_INSERT, IDC_FLOW_COND_EDIT, IDC_FLOW_COND_DELETE,
        IDC_FLOW_COND_RULE,   IDC_FLOW_LATCH,      IDC_FLOW_KEY_LIST,   IDC_FLOW_KEY_INSERT,
        IDC_FLOW_KEY_EDIT,    IDC_FLOW_KEY_DELETE, IDC_FLOW_KEY_EASE,   IDC_FLOW_REPEAT_HOLD,
        IDC_FLOW_CMD_LIST,    IDC_FLOW_CMD_INSERT, IDC_FLOW_CMD_EDIT,   IDC_FLOW_CMD_DELETE};
    cMenuCount menus;
    const UINT_PTR menuTimer = SetTimer(nullptr, 0, 20, CloseShownMenu);
    cDialogScript script;
    script.Add(FlowPage, [&](HWND page) {
        auto expectNoFlow = [&](const char* how) {
            SCOPED_TRACE(how);
            for (int id : flowCtrls) EXPECT_FALSE(ItemEnabled(page, id)) << id;
            for (int id : {IDC_FLOW_LIST, IDC_FLOW_INSERT, IDC_FLOW_DELETE})
                EXPECT_TRUE(ItemEnabled(page, id)) << id;
        };
        SelectLine(page, IDC_FLOW_LIST, 2);
        expectNoFlow("the end line clicked");
        // A flow current again: its controls, by the rules of its timing.
        SelectLine(page, IDC_FLOW_LIST, 0);
        EXPECT_EQ("一", ItemText(page, IDC_FLOW_MEMO));
        EXPECT_TRUE(ItemEnabled(page, IDC_FLOW_MEMO));
        EXPECT_TRUE(ItemEnabled(page, IDC_FLOW_COND_INSERT));
        EXPECT_TRUE(ItemEnabled(page, IDC_FLOW_CMD_LIST));
        EXPECT_FALSE(ItemEnabled(page, IDC_FLOW_GROUP));
        EXPECT_TRUE(ItemEnabled(page, IDC_FLOW_TARGET_BY_TIMING));
        EXPECT_FALSE(ItemEnabled(page, IDC_FLOW_TIMING_TARGET));
        // A right click from another window, over the end line, changes nothing.
        SendMessageA(page, WM_CONTEXTMENU, (WPARAM)page, LinePoint(page, IDC_FLOW_LIST, 2));
        EXPECT_EQ(0, CharaFlowDlg->m_cgFlowList.m_Ctrl.GetCurSel());
        EXPECT_TRUE(ItemEnabled(page, IDC_FLOW_MEMO));
        EXPECT_EQ(0, menus.Opened());
        // A right click on the end line makes it current.
        SendMessageA(page, WM_CONTEXTMENU, (WPARAM)GetDlgItem(page, IDC_FLOW_LIST),
                     LinePoint(page, IDC_FLOW_LIST, 2));
        EXPECT_EQ(2, CharaFlowDlg->m_cgFlowList.m_Ctrl.GetCurSel());
        expectNoFlow("the end line right-clicked");
        // The disabled command list opens no menu.
        const int opened = menus.Opened();
        SendMessageA(page, WM_CONTEXTMENU, (WPARAM)GetDlgItem(page, IDC_FLOW_CMD_LIST),
                     LinePoint(page, IDC_FLOW_CMD_LIST, 0));
        EXPECT_EQ(opened, menus.Opened());
        // "削除" of the commands runs only with a current command, not from the end line.
        SelectLine(page, IDC_FLOW_LIST, 1);
        HWND cmds = GetDlgItem(page, IDC_FLOW_CMD_LIST);
        SendMessageA(cmds, LB_SETSEL, TRUE, 0);
        SendMessageA(cmds, LB_SETSEL, TRUE, 1);
        SendMessageA(cmds, LB_SETCARETINDEX, 1, 0);
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_FLOW_CMD_LIST, LBN_SELCHANGE), (LPARAM)cmds);
        Press(page, IDC_FLOW_CMD_DELETE);
        EXPECT_EQ(1u, Lines(page, IDC_FLOW_CMD_LIST).size());
        PostClick(page, IDC_OK);
    });
    EXPECT_EQ(1, RunCarried(flows));
    KillTimer(nullptr, menuTimer);
    EXPECT_TRUE(flows == stored);
}

namespace {
// Two flows that differ in every field the page shows outside its lists.
cEdFlow FirstFlow()
{
    cEdFlow flow = Flow(1, {Wait(5)});
    flow.m_strMemo = "一つ目";
    flow.m_cGroup = 2;
    flow.m_bTestOnly = 1;
    flow.m_cCondRule = 1;
    flow.m_bLatch = 1;
    flow.m_cKeyEase = 3;
    flow.m_bRepeatHold = 1;
    return flow;
}

cEdFlow SecondFlow()
{
    cEdFlow flow = Flow(2, {});
    flow.m_strMemo = "二つ目";
    flow.m_cTiming = 1;
    flow.m_bTargetByTiming = 1;
    flow.m_cTimingTarget = 2;
    flow.m_cKeyEase = 9;
    return flow;
}

// The controls of the flow page show the flow.
void ExpectShown(HWND page, const cEdFlow& flow)
{
    EXPECT_EQ(flow.m_strMemo.GetStr(), ItemText(page, IDC_FLOW_MEMO));
    EXPECT_EQ(flow.m_cId, ItemChoice(page, IDC_FLOW_ID));
    EXPECT_EQ(flow.m_cGroup, ItemChoice(page, IDC_FLOW_GROUP));
    EXPECT_EQ(flow.m_cTiming, ItemChoice(page, IDC_FLOW_TIMING));
    EXPECT_EQ(flow.m_cTimingTarget, ItemChoice(page, IDC_FLOW_TIMING_TARGET));
    EXPECT_EQ(flow.m_cCondRule, ItemChoice(page, IDC_FLOW_COND_RULE));
    EXPECT_EQ(std::to_string(flow.m_cKeyEase), ItemText(page, IDC_FLOW_KEY_EASE));
    EXPECT_EQ(flow.m_bTestOnly, ItemChecked(page, IDC_FLOW_TEST_ONLY));
    EXPECT_EQ(flow.m_bLatch, ItemChecked(page, IDC_FLOW_LATCH));
    EXPECT_EQ(flow.m_bTargetByTiming, ItemChecked(page, IDC_FLOW_TARGET_BY_TIMING));
    EXPECT_EQ(flow.m_bRepeatHold, ItemChecked(page, IDC_FLOW_REPEAT_HOLD));
    EXPECT_EQ(flow.m_vCommand.Size(), (int)Lines(page, IDC_FLOW_CMD_LIST).size());
}

// A right click on a line of a list, as the system reports it: outside any command.
void RightClick(HWND page, int id, int line)
{
    SendMessageA(page, WM_CONTEXTMENU, (WPARAM)GetDlgItem(page, id), LinePoint(page, id, line));
}
}  // namespace

// A right click on another flow's line makes that flow current as a click does: the controls
// show it and neither flow takes the fields of the other; an edit then goes into the flow
// shown, and a click on a line still shows its flow.
TEST_F(CharaFlowTest, ARightClickOnAnotherFlowShowsItAndChangesNoFlow)
{
    const cVec<cEdFlow> stored = {FirstFlow(), SecondFlow()};
    cVec<cEdFlow> flows = stored;
    cMenuCount menus;
    const UINT_PTR menuTimer = SetTimer(nullptr, 0, 20, CloseShownMenu);
    cDialogScript script;
    script.Add(FlowPage, [&](HWND page) {
        ExpectShown(page, stored[0]);
        RightClick(page, IDC_FLOW_LIST, 1);
        EXPECT_EQ(1, CharaFlowDlg->m_cgFlowList.m_Ctrl.GetCurSel());
        ExpectShown(page, stored[1]);
        RightClick(page, IDC_FLOW_LIST, 0);
        ExpectShown(page, stored[0]);
        // A right click on the line already current changes nothing either.
        RightClick(page, IDC_FLOW_LIST, 0);
        ExpectShown(page, stored[0]);
        EXPECT_EQ(3, menus.Opened());
        // The conditions' list: its right click leaves the flow's controls as they are.
        RightClick(page, IDC_FLOW_COND_LIST, 0);
        ExpectShown(page, stored[0]);
        // A click makes the second flow current; an edit goes into it.
        SelectLine(page, IDC_FLOW_LIST, 1);
        ExpectShown(page, stored[1]);
        TypeText(page, IDC_FLOW_MEMO, "改");
        RightClick(page, IDC_FLOW_LIST, 0);
        ExpectShown(page, stored[0]);
        PostClick(page, IDC_OK);
    });
    EXPECT_EQ(1, RunCarried(flows));
    KillTimer(nullptr, menuTimer);
    ASSERT_EQ(2, flows.Size());
    EXPECT_TRUE(flows[0] == stored[0]);
    cEdFlow edited = stored[1];
    edited.m_strMemo = "改";
    EXPECT_TRUE(flows[1] == edited);
}

TEST_F(CharaFlowTest, TheMemoTakesTwoHundredCharacters)
{
    cVec<cEdFlow> flows = {cEdFlow()};
    const std::string full(200, 'm');
    cDialogScript script;
    script.Add(FlowPage, [&](HWND page) {
        HWND memo = GetDlgItem(page, IDC_FLOW_MEMO);
        SendMessageA(memo, EM_REPLACESEL, TRUE, (LPARAM)full.c_str());
        SendMessageA(memo, EM_REPLACESEL, TRUE, (LPARAM) "x");
        EXPECT_EQ(full, ItemText(page, IDC_FLOW_MEMO));
        PostClick(page, IDC_OK);
    });
    EXPECT_EQ(1, RunCarried(flows));
    EXPECT_EQ(full, std::string(flows[0].m_strMemo.GetStr()));
}

TEST(KeyCondLine, ListsThePressedKeysWithTheJudgeSeparator)
{
    struct cCase {
        const char* name;
        std::vector<int> pressed;
        std::vector<int> released;
        int judge, open, low, high;
        const char* line;
    };
    const cCase cases[] = {
        {"times, Z pressed, X released", {11}, {12}, 1, 0, 1, 30, "1～30 ： Z "},
        {"endless, all of Z and C", {11, 13}, {}, 0, 1, 1, 30, "1～∞ ： Z + C "},
        {"one of the directions", {1, 2, 9}, {}, 2, 0, 5, 5, "5～5 ： ← / → / 方向 "},
        {"neutral keys", {0, 10}, {}, 0, 1, 1, 1, "1～∞ ： 方n + アn "},
        {"no key pressed", {}, {3}, 0, 0, 2, 8, "2～8 ： "},
        {"judge outside its table", {15, 18}, {}, 7, 1, 1, 1, "1～∞ ： A ? F "},
        {"negative judge byte", {14}, {}, -2, 1, 1, 1, "1～∞ ： V "},
    };
    for (const cCase& test : cases) {
        SCOPED_TRACE(test.name);
        cEdKeyCond key;
        for (int k : test.pressed) key.m_vKeyState[(size_t)k] = kKeyPressed;
        for (int k : test.released) key.m_vKeyState[(size_t)k] = kKeyReleased;
        key.m_cJudge = (int8_t)test.judge;
        key.m_bPressOpen = (int8_t)test.open;
        key.m_sPressMin = (int16_t)test.low;
        key.m_sPressMax = (int16_t)test.high;
        cStr line;
        KeyCondToText(&line, 0, &key);
        EXPECT_EQ(test.line, std::string(line.GetStr()));
    }
    // A damaged record with fewer key states reads only those it has.
    cEdKeyCond shortKey;
    shortKey.m_vKeyState.resize(2);
    shortKey.m_vKeyState[1] = kKeyPressed;
    shortKey.m_bPressOpen = 1;
    cStr line;
    KeyCondToText(&line, 0, &shortKey);
    EXPECT_EQ("1～∞ ： ← ", std::string(line.GetStr()));
}

// The chara data window stand-in: the flow page first, a plain page second, and the host
// over a palette of three charas.
class cPlainPage : public cDlg {
public:
    explicit cPlainPage(cWnd* owner) : cDlg(IDD_FW_PAGE_BASIC, owner, WndPage, &WndRegistry) {}
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        return WndProc(hwnd, msg, wParam, lParam);
    }
};

class cTestCharaSheet : public cSheet, public cCharaPageHost {
public:
    cTestCharaSheet(cWnd* owner, cTestCharaSheet** slot, cVec<cEdChara>& palette, int index)
        : cSheet(1, owner, &WndRegistry), m_Palette(palette), m_nIndex(index)
    {
        m_lpRegKey = this;
        WndRegistry.AddSheet(this, slot);
        StageEditState.m_lpEditChara = &m_Palette[(size_t)index];
        m_lpFlow = new cDlgCharaFlow(IDD_CHARA_FLOW, owner, WndPage, &WndRegistry);
        m_lpFlow->SetHost(this);
        m_lpPlain = new cPlainPage(owner);
        m_vPages.push_back(m_lpFlow);
        m_vPages.push_back(m_lpPlain);
        Create();
    }
    ~cTestCharaSheet() override
    {
        delete m_lpFlow;
        delete m_lpPlain;
    }
    void SyncPages(const cEdChara& data, int page) override
    {
        m_vSynced.push_back(data);
        m_vSyncedPage.push_back(page);
    }
    cEdChara* StepEntry(const cEdChara& data, int step) override
    {
        m_Palette[(size_t)m_nIndex] = data;
        m_nIndex += step;
        if (m_nIndex < 1) m_nIndex = m_Palette.Size() - 1;
        if (m_nIndex > m_Palette.Size() - 1) m_nIndex = 1;
        return &m_Palette[(size_t)m_nIndex];
    }
    int EntryNumber() const override { return m_nIndex; }

    cVec<cEdChara>& m_Palette;
    int m_nIndex;
    cDlgCharaFlow* m_lpFlow = nullptr;
    cPlainPage* m_lpPlain = nullptr;
    std::vector<cEdChara> m_vSynced;
    std::vector<int> m_vSyncedPage;
};

TEST_F(CharaFlowTest, InsideTheCharaWindowThePageHandsItsCopyOnAndSteps)
{
    cVec<cEdChara> palette(3);
    palette[2].m_vFlow = {Flow(1, {}), Flow(2, {}), Flow(3, {Wait(2)})};
    palette[2].m_cInheritKind = 1;
    cTestCharaSheet* sheet = nullptr;
    sheet = new cTestCharaSheet(&m_Owner, &sheet, palette, 1);
    ASSERT_NE(nullptr, sheet->m_hWnd);
    HWND page = FlowPage();
    ASSERT_NE(nullptr, page);
    // The default flow goes into the page's copy, not into the palette's chara.
    EXPECT_EQ(0, palette[1].m_vFlow.Size());
    EXPECT_EQ(std::vector<std::string>{"1 ×0 - -"}, Lines(page, IDC_FLOW_LIST));
    EXPECT_TRUE(ItemVisible(page, IDC_FLOW_PREV));
    EXPECT_FALSE(ItemVisible(page, IDC_OK));
    EXPECT_EQ("No.1", ItemText(page, IDC_FLOW_ENTRY_NO));
    EXPECT_FALSE(ItemEnabled(page, IDC_FLOW_INHERIT));  // no inheritance source
    EXPECT_EQ("4", WindowText(page));

    // A change marks the window changed; leaving the page hands the copy on.
    HWND apply = GetDlgItem(sheet->m_hWnd, 0x3021);
    EXPECT_FALSE(IsWindowEnabled(apply));
    Press(page, IDC_FLOW_INSERT);
    EXPECT_TRUE(IsWindowEnabled(apply));
    sheet->SelectPage(1);
    ASSERT_EQ(1u, sheet->m_vSynced.size());
    EXPECT_EQ(3, sheet->m_vSyncedPage[0]);
    EXPECT_EQ(2, sheet->m_vSynced[0].m_vFlow.Size());
    sheet->SelectPage(0);
    EXPECT_EQ(2u, Lines(page, IDC_FLOW_LIST).size());

    // The next entry, with its own flows and an inheritance source.
    Press(page, IDC_FLOW_NEXT);
    EXPECT_EQ(2, palette[1].m_vFlow.Size());
    EXPECT_EQ("No.2", ItemText(page, IDC_FLOW_ENTRY_NO));
    EXPECT_EQ(3u, Lines(page, IDC_FLOW_LIST).size());
    EXPECT_TRUE(ItemEnabled(page, IDC_FLOW_INHERIT));
    EXPECT_TRUE(ItemEnabled(page, IDC_FLOW_LIST));
    SetBox(page, IDC_FLOW_INHERIT, BST_CHECKED);
    for (int id : {IDC_FLOW_LIST, IDC_FLOW_INSERT, IDC_FLOW_TIMING, IDC_FLOW_CMD_LIST,
                   IDC_FLOW_KEY_EASE, IDC_FLOW_TIMING_TARGET, IDC_FLOW_GROUP})
        EXPECT_FALSE(ItemEnabled(page, id)) << id;
    SetBox(page, IDC_FLOW_INHERIT, BST_UNCHECKED);
    EXPECT_TRUE(ItemEnabled(page, IDC_FLOW_LIST));
    // From the last entry the next is entry 1 again.
    Press(page, IDC_FLOW_NEXT);
    EXPECT_EQ("No.1", ItemText(page, IDC_FLOW_ENTRY_NO));
    EXPECT_EQ(2u, Lines(page, IDC_FLOW_LIST).size());

    delete sheet;
    EXPECT_EQ(nullptr, DataEditState.m_lpFlowPage);
}

// A step to another entry shows that entry's flow; the reload writes no field of the flow
// shown before into it, forward or back.
TEST_F(CharaFlowTest, AStepToAnotherEntryShowsItsFlowAndChangesNeither)
{
    cVec<cEdChara> palette(3);
    palette[1].m_vFlow = {FirstFlow()};
    palette[2].m_vFlow = {SecondFlow()};
    cTestCharaSheet* sheet = new cTestCharaSheet(&m_Owner, &sheet, palette, 1);
    ASSERT_NE(nullptr, sheet->m_hWnd);
    HWND page = FlowPage();
    ASSERT_NE(nullptr, page);
    ExpectShown(page, FirstFlow());
    Press(page, IDC_FLOW_NEXT);
    ExpectShown(page, SecondFlow());
    Press(page, IDC_FLOW_PREV);
    ExpectShown(page, FirstFlow());
    ASSERT_EQ(1, palette[1].m_vFlow.Size());
    ASSERT_EQ(1, palette[2].m_vFlow.Size());
    EXPECT_TRUE(palette[1].m_vFlow[0] == FirstFlow());
    EXPECT_TRUE(palette[2].m_vFlow[0] == SecondFlow());
    delete sheet;
}

}  // namespace
