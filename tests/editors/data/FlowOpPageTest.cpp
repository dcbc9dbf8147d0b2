// The flow operation page over its real template, with its condition list editing through the
// real condition kind picker and condition dialogs.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "data/CommandKinds.h"
#include "data/ProjectLoad.h"
#include "editors/data/DataEditorHooks.h"
#include "editors/data/DlgCond.h"
#include "editors/flow/CmdPages.h"
#include "editors/flow/CondLine.h"
#include "editors/flow/DlgCmdFlowOp.h"
#include "editors/stage/StageEditState.h"
#include "listctrl/ListElementDialogs.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"
#include "resources/DataEditIds.h"
#include "resources/ListIds.h"
#include "tests/editors/data/DataEditorFixture.h"
#include "tests/editors/data/DialogCatcher.h"
#include "tests/support/RealInput.h"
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

// Makes a line of the condition list current alone, as a click does.
void SelectLine(HWND page, int line)
{
    SendDlgItemMessageA(page, IDC_LIST_COND, LB_SETSEL, FALSE, -1);
    SendDlgItemMessageA(page, IDC_LIST_COND, LB_SETSEL, TRUE, line);
    SendDlgItemMessageA(page, IDC_LIST_COND, LB_SETCARETINDEX, (WPARAM)line, 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_LIST_COND, LBN_SELCHANGE),
                 (LPARAM)GetDlgItem(page, IDC_LIST_COND));
}

void PostListCommand(HWND page, int id, int code)
{
    HWND from = id == IDC_LIST_COND || code == BN_CLICKED ? GetDlgItem(page, id) : nullptr;
    PostMessageA(page, WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)from);
}

// "編集" and a double click open the current condition straight in its dialog (the picker
// passes an existing condition on); with the end line current neither opens anything. "挿入"
// and the popup's "新規挿入" insert a condition at the current line through the picker.
TEST_F(FlowOpPageTest, EditAndInsertOpenTheConditionDialogs)
{
    struct cEdit {
        int line;
        int id, code;  // the command that edits
        const char* shown;
        const char* typed;
    };
    const cEdit edits[] = {{1, IDC_FLOW_OP_COND_EDIT, BN_CLICKED, "20", "25"},
                           {0, IDC_LIST_COND, LBN_DBLCLK, "10", "15"}};
    struct cInsert {
        int line;
        int id, code;
        int var;  // the common variable chosen: its position in the dialog's list
        const char* typed;
    };
    const cInsert inserts[] = {{1, IDM_POP1_INSERT, 0, 0, "5"},
                               {0, IDC_FLOW_OP_COND_INSERT, BN_CLICKED, 1, "6"}};
    cEdCommand cmd = Operation();
    cDialogScript script;
    for (const cEdit& edit : edits) {
        script.Add(Page, [&edit](HWND page) {
            SelectLine(page, edit.line);
            PostListCommand(page, edit.id, edit.code);
        });
        script.Add(CondDialog, [&edit](HWND dialog) {
            EXPECT_EQ(nullptr, Picker());  // shown only for a new condition
            EXPECT_EQ(edit.shown, ItemText(dialog, IDC_COND_VALUE));
            TypeText(dialog, IDC_COND_VALUE, edit.typed);
            PostClick(dialog, IDC_OK);
        });
    }
    script.Add(Page, [](HWND page) {
        EXPECT_EQ(CondLine(VarCond(1, 15)), Line(page, 0));
        EXPECT_EQ(CondLine(VarCond(2, 25)), Line(page, 1));
        // The end line: no condition to edit, nothing opens.
        SelectLine(page, 2);
        PostListCommand(page, IDC_FLOW_OP_COND_EDIT, BN_CLICKED);
        PostListCommand(page, IDC_LIST_COND, LBN_DBLCLK);
    });
    for (const cInsert& insert : inserts) {
        script.Add(Page, [&insert](HWND page) {
            SelectLine(page, insert.line);
            PostListCommand(page, insert.id, insert.code);
        });
        script.Add(Picker, [](HWND picker) { PostClick(picker, IDC_COND_KIND_COMMON_VAR); });
        script.Add(CondDialog, [&insert](HWND dialog) {
            SelectItem(dialog, IDC_COND_COMMON_VAR, insert.var);
            TypeText(dialog, IDC_COND_VALUE, insert.typed);
            PostClick(dialog, IDC_OK);
        });
    }
    script.Add(Page, [](HWND page) {
        EXPECT_EQ(5, LineCount(page));
        PostClick(page, IDC_OK);
    });
    EXPECT_EQ(1, Run(cmd, 0));
    const cVec<cEdCond>& conds = cmd.m_pCondList.Get()->m_vCond;
    ASSERT_EQ(4, conds.Size());
    const cEdCond expected[] = {VarCond(2, 6), VarCond(1, 15), VarCond(1, 5), VarCond(2, 25)};
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kCondCommonVar, conds[(size_t)i].m_cKind);
        EXPECT_EQ(expected[i].m_sVar, conds[(size_t)i].m_sVar);
        EXPECT_EQ(expected[i].m_nValue, conds[(size_t)i].m_nValue);
    }
}

// The popup menu is a real menu that takes the keyboard: run alone.
using FocusFlowOpPageTest = FlowOpPageTest;

// The screen point in the middle of a line of the condition list.
POINT LinePoint(HWND page, int line)
{
    RECT rc = {};
    SendDlgItemMessageA(page, IDC_LIST_COND, LB_GETITEMRECT, (WPARAM)line, (LPARAM)&rc);
    POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ClientToScreen(GetDlgItem(page, IDC_LIST_COND), &pt);
    return pt;
}

// Once the popup menu shows, goes up that many items from the bottom and chooses.
int MenuUps = 0;
void CALLBACK ChooseFromBottom(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND menu = ShownMenu();
    if (!menu) return;
    KillTimer(nullptr, id);
    for (int i = 0; i < MenuUps; i++) PostMessageA(menu, WM_KEYDOWN, VK_UP, 0);
    PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
}

// A right click on a line makes it current and opens the list's popup menu there: its "削除"
// deletes that line, its "新規挿入" inserts before it through the picker.
TEST_F(FocusFlowOpPageTest, TheRightClickPopupWorksOnTheLineUnderIt)
{
    cEdCommand cmd = Operation();
    auto popup = [](HWND page, int line, int ups) {
        SelectLine(page, 0);
        MenuUps = ups;
        SetTimer(nullptr, 0, 20, ChooseFromBottom);
        const POINT pt = LinePoint(page, line);
        SendMessageA(page, WM_CONTEXTMENU, (WPARAM)GetDlgItem(page, IDC_LIST_COND),
                     MAKELPARAM(pt.x, pt.y));
    };
    cDialogScript script;
    script.Add(Page, [&](HWND page) {
        SetForegroundWindow(page);
        popup(page, 1, 1);  // "削除"
    });
    script.Add(Page, [&](HWND page) {
        ASSERT_EQ(2, LineCount(page));
        EXPECT_EQ(CondLine(VarCond(1, 10)), Line(page, 0));
        popup(page, 1, 2);  // "新規挿入", on the end line
    });
    script.Add(Picker, [](HWND picker) { PostClick(picker, IDC_COND_KIND_COMMON_VAR); });
    script.Add(CondDialog, [](HWND dialog) {
        SelectItem(dialog, IDC_COND_COMMON_VAR, 0);
        TypeText(dialog, IDC_COND_VALUE, "40");
        PostClick(dialog, IDC_OK);
    });
    script.Add(Page, [](HWND page) {
        ASSERT_EQ(3, LineCount(page));
        EXPECT_EQ(CondLine(VarCond(1, 40)), Line(page, 1));
        PostClick(page, IDC_OK);
    });
    EXPECT_EQ(1, Run(cmd, 0));
    const cVec<cEdCond>& conds = cmd.m_pCondList.Get()->m_vCond;
    ASSERT_EQ(2, conds.Size());
    EXPECT_TRUE(conds[0] == VarCond(1, 10));
    EXPECT_EQ(40, conds[1].m_nValue);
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
