// The flow operation page over its real template, with its condition list editing through the
// real condition kind picker and condition dialogs.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/StageEditState.h"
#include "data/CommandKinds.h"
#include "data/ProjectLoad.h"
#include "editors/data/DataEditorHooks.h"
#include "editors/data/DlgCond.h"
#include "editors/flow/CmdPages.h"
#include "editors/flow/CondLine.h"
#include "editors/flow/DlgCmdFlowOp.h"
#include "listctrl/ListElementDialogs.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"
#include "resources/DataEditIds.h"
#include "resources/ListIds.h"
#include "tests/editors/data/DataEditorFixture.h"
#include "tests/editors/data/DialogCatcher.h"
#include "ui/WndRegistry.h"

namespace {

HWND Page()
{
    // The page alone: not while a condition dialog runs over it.
    if (!FlowOpPage || !FlowOpPage->m_bInit || CondPickerDlg) return nullptr;
    return FlowOpPage->m_hWnd;
}

HWND Picker()
{
    return CondPickerDlg && CondPickerDlg->m_bInit ? CondPickerDlg->m_hWnd : nullptr;
}

HWND CondDialog()
{
    return CondEditDlg && CondEditDlg->m_bInit ? CondEditDlg->m_hWnd : nullptr;
}

int LineCount(HWND page)
{
    return (int)SendDlgItemMessageA(page, IDC_LIST_COND, LB_GETCOUNT, 0, 0);
}

std::string Line(HWND page, int line)
{
    char text[512] = "";
    SendDlgItemMessageA(page, IDC_LIST_COND, LB_GETTEXT, (WPARAM)line, (LPARAM)text);
    return text;
}

cEdCond VarCond(int var, int value)
{
    cEdCond cond;
    cond.m_cKind = kCondCommonVar;
    cond.m_sVar = (int16_t)var;
    cond.m_nValue = value;
    return cond;
}

std::string CondLine(const cEdCond& cond)
{
    cStr line;
    CondToText(&line, 0, &cond);
    return line.GetStr();
}

// An existing flow operation command with two conditions, on, judged "1つ以上".
cEdCommand Operation()
{
    cEdCommand cmd;
    cmd.m_cKind = kCmdFlowOp;
    cmd.m_sTime = 4;
    cmd.m_vParam = {1, 0, 0, 0};
    CreateShared(cmd.m_pCondList);
    cCondList& conds = *cmd.m_pCondList.Get();
    conds.m_bEnabled = 1;
    conds.m_cCondRule = 1;
    conds.m_vCond = {VarCond(1, 10), VarCond(2, 20)};
    return cmd;
}

class FlowOpPageTest : public DataEditorTest {
protected:
    void SetUp() override
    {
        DataEditorTest::SetUp();
        GValInfo[1].m_strName = "鍵";
        GValInfo[2].m_strName = "扉";
        FillDataEditorDialogs(m_Dialogs);
        m_lpPrevious = SetListElementDialogs(&m_Dialogs);
    }
    void TearDown() override
    {
        SetListElementDialogs(m_lpPrevious);
        DataEditorTest::TearDown();
    }
    int Run(cEdCommand& cmd, int isNew)
    {
        cCmdEditContext context = {&cmd, isNew};
        return RunCmdPage(kCmdSetChara, kCmdFlowOp, &m_Owner, context, &WndRegistry, nullptr,
                          nullptr);
    }
    cListElementDialogs m_Dialogs = {};
    const cListElementDialogs* m_lpPrevious = nullptr;
};

// A new command: time 0, parallel, no conditions and "自分" "このフロー" "開始" "-" with the
// condition controls and the ID off. A target's flows are always named by ID.
TEST_F(FlowOpPageTest, ANewCommandAndTheRulesOfItsControls)
{
    cEdCommand cmd;
    cDialogScript script;
    script.Add(Page, [](HWND page) {
        EXPECT_EQ("フローの操作", WindowText(page));
        EXPECT_EQ(0, ItemChecked(page, IDC_FLOW_OP_COND_ON));
        for (int id : {IDC_LIST_COND, IDC_FLOW_OP_COND_JUDGE, IDC_FLOW_OP_COND_INSERT,
                       IDC_FLOW_OP_COND_EDIT, IDC_FLOW_OP_COND_DELETE}) {
            SCOPED_TRACE(id);
            EXPECT_FALSE(ItemEnabled(page, id));
        }
        EXPECT_EQ(1, LineCount(page));  // the end line alone
        EXPECT_EQ("全ての条件が真なら成立", ItemText(page, IDC_FLOW_OP_COND_JUDGE));
        EXPECT_EQ("自分", ItemText(page, IDC_FLOW_OP_WHOSE));
        EXPECT_EQ("このフロー", ItemText(page, IDC_FLOW_OP_SCOPE));
        EXPECT_EQ("開始", ItemText(page, IDC_FLOW_OP_ACTION));
        EXPECT_EQ("-", ItemText(page, IDC_FLOW_OP_ID));
        EXPECT_FALSE(ItemEnabled(page, IDC_FLOW_OP_ID));

        SetBox(page, IDC_FLOW_OP_COND_ON, BST_CHECKED);
        EXPECT_TRUE(ItemEnabled(page, IDC_LIST_COND));
        EXPECT_TRUE(ItemEnabled(page, IDC_FLOW_OP_COND_INSERT));
        SelectItem(page, IDC_FLOW_OP_SCOPE, 2);
        EXPECT_TRUE(ItemEnabled(page, IDC_FLOW_OP_ID));
        SelectItem(page, IDC_FLOW_OP_SCOPE, 1);
        EXPECT_FALSE(ItemEnabled(page, IDC_FLOW_OP_ID));
        // A target: "指定IDのフロー", locked.
        SelectItem(page, IDC_FLOW_OP_WHOSE, 2);
        EXPECT_EQ("指定IDのフロー", ItemText(page, IDC_FLOW_OP_SCOPE));
        EXPECT_FALSE(ItemEnabled(page, IDC_FLOW_OP_SCOPE));
        EXPECT_TRUE(ItemEnabled(page, IDC_FLOW_OP_ID));
        // Back to the chara itself: unlocked, the choice kept.
        SelectItem(page, IDC_FLOW_OP_WHOSE, 0);
        EXPECT_TRUE(ItemEnabled(page, IDC_FLOW_OP_SCOPE));
        EXPECT_EQ("指定IDのフロー", ItemText(page, IDC_FLOW_OP_SCOPE));
        EXPECT_TRUE(ItemEnabled(page, IDC_FLOW_OP_ID));
        SelectItem(page, IDC_FLOW_OP_WHOSE, 4);
        SelectItem(page, IDC_FLOW_OP_ID, 3);
        SelectItem(page, IDC_FLOW_OP_ACTION, 5);
        SelectItem(page, IDC_FLOW_OP_COND_JUDGE, 1);
        PostClick(page, IDC_OK);
    });
    EXPECT_EQ(1, Run(cmd, 1));
    EXPECT_EQ(std::vector<int32_t>({5, 2, 3, 4}), std::vector<int32_t>(cmd.m_vParam.begin(), cmd.m_vParam.end()));
    EXPECT_EQ(0, cmd.m_sTime);
    EXPECT_EQ(1, cmd.m_bParallel);
    ASSERT_NE(nullptr, cmd.m_pCondList.Get());
    EXPECT_EQ(1, cmd.m_pCondList.Get()->m_bEnabled);
    EXPECT_EQ(1, cmd.m_pCondList.Get()->m_cCondRule);
    EXPECT_EQ(0, cmd.m_pCondList.Get()->m_vCond.Size());
}

// The conditions are edited on a working copy: inserted through the picker (which offers
// every kind: these are a chara's conditions), a cancelled insert leaves the list as it was,
// delete and the popup's copy and paste show at once; Cancel keeps the command's conditions,
// OK stores them.
TEST_F(FlowOpPageTest, TheConditionListEditsACopyThatOkStores)
{
    for (int ok = 0; ok < 2; ok++) {
        SCOPED_TRACE(ok ? "OK" : "cancel");
        cEdCommand cmd = Operation();
        const cEdCommand stored = cmd;
        cDialogScript script;
        script.Add(Page, [](HWND page) {
            EXPECT_EQ(1, ItemChecked(page, IDC_FLOW_OP_COND_ON));
            EXPECT_EQ("1つ以上の条件が真なら成立", ItemText(page, IDC_FLOW_OP_COND_JUDGE));
            ASSERT_EQ(3, LineCount(page));
            EXPECT_EQ(CondLine(VarCond(1, 10)), Line(page, 0));
            // Line 1 current: the new condition goes before it.
            SendDlgItemMessageA(page, IDC_LIST_COND, LB_SETSEL, FALSE, -1);
            SendDlgItemMessageA(page, IDC_LIST_COND, LB_SETSEL, TRUE, 1);
            SendDlgItemMessageA(page, IDC_LIST_COND, LB_SETCARETINDEX, 1, 0);
            SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_LIST_COND, LBN_SELCHANGE),
                         (LPARAM)GetDlgItem(page, IDC_LIST_COND));
            PostClick(page, IDC_FLOW_OP_COND_INSERT);
        });
        script.Add(Picker, [](HWND picker) {
            EXPECT_TRUE(ItemEnabled(picker, IDC_COND_KIND_DISTANCE));
            PostClick(picker, IDC_COND_KIND_COMMON_VAR);
        });
        script.Add(CondDialog, [](HWND dialog) {
            SelectItem(dialog, IDC_COND_COMMON_VAR, 1);
            TypeText(dialog, IDC_COND_VALUE, "30");
            PostClick(dialog, IDC_OK);
        });
        script.Add(Page, [](HWND page) {
            ASSERT_EQ(4, LineCount(page));
            EXPECT_NE(std::string::npos, Line(page, 1).find("扉")) << Line(page, 1);
            EXPECT_NE(std::string::npos, Line(page, 1).find(" 30 ")) << Line(page, 1);
            EXPECT_EQ(CondLine(VarCond(2, 20)), Line(page, 2));
            PostClick(page, IDC_FLOW_OP_COND_INSERT);
        });
        script.Add(Picker, [](HWND picker) { PostMessageA(picker, WM_CLOSE, 0, 0); });
        script.Add(Page, [](HWND page) {
            // The cancelled insert took its condition out again.
            ASSERT_EQ(4, LineCount(page));
            // Ctrl+I in the list inserts nothing and opens no picker.
            {
                cDialogCatcher catcher(Picker);
                SetFocus(GetDlgItem(page, IDC_LIST_COND));
                SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDM_LIST1_INSERT, 1), 0);
                EXPECT_EQ(0, catcher.Caught());
            }
            ASSERT_EQ(4, LineCount(page));
            // Line 0 alone: deleted; the first of the rest copied and pasted before itself.
            SendDlgItemMessageA(page, IDC_LIST_COND, LB_SETSEL, FALSE, -1);
            SendDlgItemMessageA(page, IDC_LIST_COND, LB_SETSEL, TRUE, 0);
            SendDlgItemMessageA(page, IDC_LIST_COND, LB_SETCARETINDEX, 0, 0);
            SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_LIST_COND, LBN_SELCHANGE),
                         (LPARAM)GetDlgItem(page, IDC_LIST_COND));
            SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_FLOW_OP_COND_DELETE, BN_CLICKED),
                         (LPARAM)GetDlgItem(page, IDC_FLOW_OP_COND_DELETE));
            ASSERT_EQ(3, LineCount(page));
            SetFocus(GetDlgItem(page, IDC_LIST_COND));
            SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDM_POP1_COPY, 0), 0);
            SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDM_POP1_PASTE, 0), 0);
            ASSERT_EQ(4, LineCount(page));
            EXPECT_EQ(Line(page, 0), Line(page, 1));
            // Off keeps the conditions: only the flag changes.
            SetBox(page, IDC_FLOW_OP_COND_ON, BST_UNCHECKED);
            EXPECT_FALSE(ItemEnabled(page, IDC_LIST_COND));
            EXPECT_EQ(4, LineCount(page));
        });
        script.Add(Page, [ok](HWND page) { PostClick(page, ok ? IDC_OK : IDC_CANCEL); });
        EXPECT_EQ(ok, Run(cmd, 0));
        if (!ok) {
            EXPECT_TRUE(cmd == stored);
            continue;
        }
        const cCondList& conds = *cmd.m_pCondList.Get();
        EXPECT_EQ(0, conds.m_bEnabled);
        EXPECT_EQ(1, conds.m_cCondRule);
        ASSERT_EQ(3, conds.m_vCond.Size());
        for (int i : {0, 1}) {
            EXPECT_EQ(kCondCommonVar, conds.m_vCond[(size_t)i].m_cKind);
            EXPECT_EQ(2, conds.m_vCond[(size_t)i].m_sVar);
            EXPECT_EQ(30, conds.m_vCond[(size_t)i].m_nValue);
        }
        EXPECT_TRUE(conds.m_vCond[2] == VarCond(2, 20));
    }
}

// A command stored without a condition list (an older file) gets an empty one, off; its
// parameters and time stay.
TEST_F(FlowOpPageTest, ACommandWithoutConditionsGetsAnEmptyList)
{
    cEdCommand cmd;
    cmd.m_cKind = kCmdFlowOp;
    cmd.m_sTime = 7;
    cmd.m_vParam = {3, 1, 0, 0};
    cDialogScript script;
    script.Add(Page, [](HWND page) {
        EXPECT_EQ("再開", ItemText(page, IDC_FLOW_OP_ACTION));
        EXPECT_EQ("このフロー以外全て", ItemText(page, IDC_FLOW_OP_SCOPE));
        EXPECT_EQ(1, LineCount(page));
        PostClick(page, IDC_OK);
    });
    EXPECT_EQ(1, Run(cmd, 0));
    ASSERT_NE(nullptr, cmd.m_pCondList.Get());
    EXPECT_EQ(0, cmd.m_pCondList.Get()->m_bEnabled);
    EXPECT_EQ(0, cmd.m_pCondList.Get()->m_vCond.Size());
    EXPECT_EQ(7, cmd.m_sTime);
    EXPECT_EQ(3, cmd.m_vParam[0]);
}

}  // namespace
