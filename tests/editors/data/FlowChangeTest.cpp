// The item command chooser and the flow-change page over their real templates, with the chara
// flow page run on the flows the command carries.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "data/CommandKinds.h"
#include "data/Database.h"
#include "editors/data/DataEditorHooks.h"
#include "editors/data/DlgCharaFlow.h"
#include "editors/flow/CmdPages.h"
#include "editors/flow/DataPageHooks.h"
#include "editors/flow/DlgCmdFlowChange.h"
#include "editors/flow/DlgCmdSelect.h"
#include "editors/stage/StageEditState.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"
#include "resources/FlowEditIds.h"
#include "tests/editors/data/DataEditorFixture.h"
#include "ui/WndRegistry.h"

namespace {

// Drives the item command chooser, the flow-change page and the chara flow page through their real
// modal loops. A test queues steps on a cDialogScript, each pairing a finder with an action on the
// window it names, and then calls Run, which returns once the dialogs have closed. The finders
// read the dialogs' globals and give null until the dialog is initialized, so a step cannot act on
// a half-built window. The checks after Run look at what reached the command.
HWND Chooser()
{
    return CmdSelectDlg && CmdSelectDlg->m_bInit ? CmdSelectDlg->m_hWnd : nullptr;
}

HWND FlowChangePage()
{
    // Other command pages use the same CmdPageDlg global, so the template ID is what identifies
    // this one.
    if (!CmdPageDlg || !CmdPageDlg->m_bInit || CmdPageDlg->m_nTemplateId != IDD_CMD_FLOW_CHANGE)
        return nullptr;
    return CmdPageDlg->m_hWnd;
}

HWND FlowPage()
{
    return CharaFlowDlg && CharaFlowDlg->m_bInit ? CharaFlowDlg->m_hWnd : nullptr;
}

class FlowChangeTest : public DataEditorTest {
protected:
    void SetUp() override
    {
        DataEditorTest::SetUp();
        Database.SetDefaults();
        // The flow-change page reaches the chara flow page through these hooks; the FlowPage steps
        // depend on them.
        InstallDataEditorHooks();
    }
    void TearDown() override
    {
        // The hooks are global and would otherwise stay installed after this fixture is gone.
        SetDataPageHooks(nullptr);
        DataEditorTest::TearDown();
    }
    int Run(cEdCommand& cmd, int isNew)
    {
        cCmdEditContext context = {&cmd, isNew};
        return RunCmdSelect(&m_Owner, context, &WndRegistry, nullptr, isNew ? 0 : 1, kCmdSetItem);
    }
};

TEST_F(FlowChangeTest, ANewItemCommandChoosesAmongTheItemKinds)
{
    cEdCommand cmd;
    cDialogScript script;
    script.Add(Chooser, [](HWND chooser) {
        EXPECT_EQ("フローの変更", ItemText(chooser, CmdKindButtonId(1)));
        EXPECT_EQ("ワープ", ItemText(chooser, CmdKindButtonId(5)));
        EXPECT_EQ("ループ", ItemText(chooser, CmdKindButtonId(24)));
        // The chooser has more buttons than there are item kinds: those from 1 up to
        // kItemKindCount - 1 show, the rest must be hidden. Index 0 is left out.
        for (int k = 1; k < kCmdButtonCount; k++) {
            SCOPED_TRACE(k);
            EXPECT_EQ(k < kItemKindCount, ItemVisible(chooser, CmdKindButtonId(k)));
        }
        PostClick(chooser, CmdKindButtonId(kItemCmdFlowChange));
    });
    script.Add(FlowChangePage, [](HWND page) {
        EXPECT_EQ("フローの変更", WindowText(page));
        EXPECT_EQ("追加", ItemText(page, IDC_FLOW_CHANGE_OP));
        EXPECT_EQ("全て削除", ItemText(page, IDC_FLOW_CHANGE_ID));
        EXPECT_FALSE(ItemEnabled(page, IDC_FLOW_CHANGE_ID));
        EXPECT_TRUE(ItemEnabled(page, IDC_FLOW_CHANGE_FLOWS));
        // The operation decides which controls count: 0 uses the flows alone, 2 the ID alone, 1
        // both. The steps visit 2 before 1, so each control is seen changing from off to on.
        SelectItem(page, IDC_FLOW_CHANGE_OP, 2);
        EXPECT_TRUE(ItemEnabled(page, IDC_FLOW_CHANGE_ID));
        EXPECT_FALSE(ItemEnabled(page, IDC_FLOW_CHANGE_FLOWS));
        SelectItem(page, IDC_FLOW_CHANGE_OP, 1);
        EXPECT_TRUE(ItemEnabled(page, IDC_FLOW_CHANGE_ID));
        EXPECT_TRUE(ItemEnabled(page, IDC_FLOW_CHANGE_FLOWS));
        SelectItem(page, IDC_FLOW_CHANGE_ID, 3);
        PostClick(page, IDC_FLOW_CHANGE_FLOWS);
    });
    script.Add(FlowPage, [](HWND flows) {
        // "変更" keeps the IDs of the flows: the page's ID box is off.
        EXPECT_FALSE(ItemEnabled(flows, IDC_FLOW_ID));
        // The flow page is modal over this page, so its owner is disabled but still found by
        // FlowChangePage().
        EXPECT_FALSE(IsWindowEnabled(FlowChangePage()));
        PostClick(flows, IDC_CANCEL);
    });
    // FlowChangePage() alone would match while the flow page is still open above it. Holding back
    // until FlowPage() is null makes this step wait for the return to the page.
    script.Add([] { return FlowPage() ? nullptr : FlowChangePage(); },
               [](HWND page) {
                   EXPECT_TRUE(IsWindowEnabled(page));
                   PostClick(page, IDC_OK);
               });
    EXPECT_EQ(1, Run(cmd, 1));
    EXPECT_EQ(kCmdSetItem, cmd.m_cSet);
    EXPECT_EQ(kItemCmdFlowChange, cmd.m_cKind);
    // The operation comes first, then the ID: choosing entry 1 and entry 3 above gives {1, 3}.
    ASSERT_EQ(2, cmd.m_vParam.Size());
    EXPECT_EQ(1, cmd.m_vParam[0]);
    EXPECT_EQ(3, cmd.m_vParam[1]);
    // The flow page always had a flow to show, even though it was cancelled.
    EXPECT_EQ(1, cmd.m_vFlow.Size());
}

// Flows confirmed on the flow page are the command's at once: cancelling the flow-change page
// afterwards keeps them, and nothing else it changed.
TEST_F(FlowChangeTest, ConfirmedFlowsOutliveACancelOfThePage)
{
    cEdCommand cmd;
    cmd.m_cSet = kCmdSetItem;
    cmd.m_cKind = kItemCmdFlowChange;
    cmd.m_vParam.resize(2);
    cEdFlow flow;
    flow.m_cId = 2;
    cmd.m_vFlow.push_back(flow);
    for (int confirm = 0; confirm < 2; confirm++) {
        SCOPED_TRACE(confirm ? "flows confirmed" : "flows cancelled");
        // Each pass edits its own copy, so the memo confirmed in one cannot leak into the other,
        // and cmd stays as the reference.
        cEdCommand edited = cmd;
        cDialogScript script;
        script.Add(FlowChangePage, [](HWND page) {
            // Going to 2 and back to 0 makes the page handle two changes and ends with the flows
            // button on again, since operation 2 turns it off.
            SelectItem(page, IDC_FLOW_CHANGE_OP, 2);
            SelectItem(page, IDC_FLOW_CHANGE_OP, 0);
            PostClick(page, IDC_FLOW_CHANGE_FLOWS);
        });
        script.Add(FlowPage, [&](HWND flows) {
            EXPECT_TRUE(ItemEnabled(flows, IDC_FLOW_ID));
            TypeText(flows, IDC_FLOW_MEMO, "持ち込み");
            PostClick(flows, confirm ? IDC_OK : IDC_CANCEL);
        });
        script.Add([] { return FlowPage() ? nullptr : FlowChangePage(); },
                   [](HWND page) { PostClick(page, IDC_CANCEL); });
        EXPECT_EQ(0, Run(edited, 0));
        // No chooser may be left behind once Run has returned.
        EXPECT_EQ(0, Chooser() ? 1 : 0);
        ASSERT_EQ(1, edited.m_vFlow.Size());
        EXPECT_EQ(confirm ? "持ち込み" : "", edited.m_vFlow[0].m_strMemo);
        // The flows were checked on their own above. Putting the original ones back lets one
        // comparison show that nothing else in the command changed, in both passes.
        edited.m_vFlow = cmd.m_vFlow;
        EXPECT_TRUE(edited == cmd);
    }
}

// An item command whose kind is no item kind shows the buttons, and indexes nothing.
TEST_F(FlowChangeTest, AnItemKindOutsideTheTableShowsTheButtons)
{
    // The values lie on both sides of the item kinds: the int8_t cast below turns 200 into -56, so
    // a negative kind is tried too.
    for (int kind : {0, 25, 45, 200}) {
        SCOPED_TRACE(kind);
        cEdCommand cmd;
        cmd.m_cSet = kCmdSetItem;
        cmd.m_cKind = (int8_t)kind;
        const cEdCommand stored = cmd;
        cDialogScript script;
        script.Add(Chooser, [](HWND chooser) {
            // An initialized chooser could still be hidden, so visibility is what shows that the
            // buttons are really offered.
            EXPECT_TRUE(IsWindowVisible(chooser));
            PostMessageA(chooser, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(0, Run(cmd, 0));
        EXPECT_TRUE(cmd == stored);
    }
}

}  // namespace
