// The base dialog: routing of notifications to registered controls, changed-control
// detection, value transfer, frozen lists, keys, and finding controls by id.
#include <gtest/gtest.h>

#include "CommonIds.h"
#include "FrameworkFixture.h"
#include "FrameworkIds.h"
#include "SampleDialogs.h"
#include "base/CheckedAccess.h"
#include "base/Log.h"
#include "ui/CtrlLookup.h"
#include "ui/Hook.h"

namespace {
const int kComboId = 1950;
const int kCheckId = 1951;

// A form with extra probes: a second control on the name's id, a combo box, a check box and
// a button, registered after the form's own controls.
class DlgTest : public FrameworkTest {
protected:
    // Only the bindings and the script are prepared here. The extra probes are registered when a
    // test opens the dialog, so a test can still change the dialog's flags or drop the script
    // before it calls Open.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        m_Dup.m_Desc.Set(IDC_FW_NAME, CtrlEditStr, nullptr);
        m_Combo.m_Desc.Set(kComboId, CtrlCombo, nullptr);
        m_Check.m_Desc.Set(kCheckId, CtrlCheck, nullptr);
        m_Button.m_Desc.Set(IDC_OK, CtrlButton, nullptr);
        m_lpDlg = new cDlgFwForm(nullptr, &m_Record);
        m_lpDlg->m_fnScript = [this](cDlgFwForm& d) {
            d.AddCtrl(m_Dup);
            d.AddCtrl(m_Combo);
            d.AddCtrl(m_Check);
            d.AddCtrl(m_Button);
        };
    }
    void TearDown() override
    {
        // The dialog goes first, while the probes registered with it and the fixture's main window
        // still exist. A test that has already deleted it leaves a null pointer, which SafeDelete
        // accepts.
        SafeDelete(m_lpDlg);
        FrameworkTest::TearDown();
    }
    // Opens the dialog modeless and hidden. The counts are cleared afterwards because filling the
    // controls during creation has already raised some of them.
    void Open()
    {
        m_lpDlg->Create(0, 0);
        ASSERT_NE(nullptr, m_lpDlg->m_hWnd);
        ResetCounts();
    }
    void ResetCounts()
    {
        for (cCtrlProbe* p : Probes()) {
            // The notification counts and the recorded keys are not cleared here, so a test that
            // checks them sees everything since the probe was made.
            p->m_nChange = p->m_nKillFocus = p->m_nAfterCommand = p->m_nRedraw = 0;
            p->m_nDataToCtrl = p->m_nCtrlToData = 0;
        }
    }
    std::vector<cCtrlProbe*> Probes()
    {
        // The order matters: the notification test uses positions in this list as its expected
        // probe, and the form's own two edits come first, as they do in the registration.
        return {&m_lpDlg->Edit(0).m_Ctrl, &m_lpDlg->Edit(1).m_Ctrl, &m_Dup.m_Ctrl,
                &m_Combo.m_Ctrl, &m_Check.m_Ctrl, &m_Button.m_Ctrl};
    }
    cFormRecord m_Record{"勇者", "10"};
    cgProbe m_Dup, m_Combo, m_Check, m_Button;
    cDlgFwForm* m_lpDlg = nullptr;
};
}  // namespace

TEST_F(DlgTest, NotificationsReachTheFirstMatchingControlOnly)
{
    Open();
    // These names are positions in the list from Probes() and have to keep its order.
    enum { Name, Value, Dup, Combo, Check, Button };
    struct {
        int id, code;
        int probe;  // -1: no control is called
        bool killFocus;
    } cases[] = {
        {IDC_FW_NAME, EN_UPDATE, Name, false},     {IDC_FW_NAME, EN_CHANGE, -1, false},
        {IDC_FW_NAME, EN_KILLFOCUS, Name, true},   {IDC_FW_VALUE, EN_UPDATE, Value, false},
        {IDC_FW_LIST, LBN_SELCHANGE, -1, false},   {IDC_FW_LIST, LBN_KILLFOCUS, -1, true},
        {IDC_FW_LIST, LBN_DBLCLK, -1, false},      {kComboId, CBN_SELCHANGE, Combo, false},
        {kComboId, CBN_KILLFOCUS, -1, false},      {kCheckId, BN_CLICKED, -1, false},
        {IDC_OK, BN_CLICKED, -1, false},           {1999, EN_UPDATE, -1, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << "/" << c.code);
        // Each case starts from zero, so a count of 1 belongs to this command alone.
        ResetCounts();
        // Straight to the base handler: the form's own would end the dialog on OK.
        cDlg& dlg = *m_lpDlg;
        dlg.cDlg::OnCommand(MAKEWPARAM(c.id, c.code), 0);
        std::vector<cCtrlProbe*> probes = Probes();
        for (int i = 0; i < (int)probes.size(); i++) {
            // For EN_KILLFOCUS on the name id, probe 0 must show one lost focus and no change,
            // while probe 2, which has the same id, must show neither.
            int expected = (i == c.probe) ? 1 : 0;
            EXPECT_EQ(c.killFocus ? 0 : expected, probes[(size_t)i]->m_nChange) << i;
            EXPECT_EQ(c.killFocus ? expected : 0, probes[(size_t)i]->m_nKillFocus) << i;
        }
    }
}

TEST_F(DlgTest, AListShowsItsCurrentLineAgainWhenItLosesTheFocus)
{
    Open();
    cCtrlList<cStr>& list = m_lpDlg->m_cgList.m_Ctrl;
    m_lpDlg->m_vListWork = {"x", "y", "z"};
    list.Refresh();
    list.Select(1, 0);
    SendMessageA(list.m_hWnd, LB_SETCURSEL, 2, 0);
    cDlg& dlg = *m_lpDlg;
    dlg.cDlg::OnCommand(MAKEWPARAM(IDC_FW_LIST, LBN_SELCHANGE), 0);  // the owner's to read
    EXPECT_EQ(2, (int)SendMessageA(list.m_hWnd, LB_GETCURSEL, 0, 0));
    dlg.cDlg::OnCommand(MAKEWPARAM(IDC_FW_LIST, LBN_KILLFOCUS), 0);
    EXPECT_EQ(1, (int)SendMessageA(list.m_hWnd, LB_GETCURSEL, 0, 0));
}

// What the list box was last told about redrawing: -1 nothing yet.
static WNDPROC ListOrgProc;
static int ListRedraw = -1;
static LRESULT CALLBACK ListSpy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The message is only recorded and still goes on to the list box, so freezing works as usual
    // while it is watched.
    if (msg == WM_SETREDRAW) ListRedraw = (int)wParam;
    return CallWindowProcA(ListOrgProc, hwnd, msg, wParam, lParam);
}

TEST_F(DlgTest, EveryCommandFreezesTheListsUntilTheyRedraw)
{
    Open();
    HWND list = GetDlgItem(m_lpDlg->m_hWnd, IDC_FW_LIST);
    ListOrgProc = (WNDPROC)SetWindowLongPtrA(list, GWLP_WNDPROC, (LONG_PTR)ListSpy);
    // The start value is neither TRUE nor FALSE, so the checks below cannot pass unless the list
    // box really gets WM_SETREDRAW.
    ListRedraw = -1;
    // A button command is enough: the dialog's own handler may change any list. (The
    // form's own handler would redraw them at once.)
    cDlg& dlg = *m_lpDlg;
    dlg.cDlg::OnCommand(MAKEWPARAM(kCheckId, BN_CLICKED), 0);
    EXPECT_EQ(0, m_lpDlg->Edit(0).m_Ctrl.m_nAfterCommand);  // lists only
    EXPECT_EQ(FALSE, ListRedraw);
    m_lpDlg->RedrawList();
    EXPECT_EQ(0, m_lpDlg->Edit(0).m_Ctrl.m_nRedraw);
    EXPECT_EQ(TRUE, ListRedraw);
    // The list box gets its own procedure back before the dialog is destroyed, so the spy sees
    // nothing beyond this test.
    SetWindowLongPtrA(list, GWLP_WNDPROC, (LONG_PTR)ListOrgProc);
}

TEST_F(DlgTest, ChangedControlIsReportedForValueChangesOnly)
{
    Open();
    struct {
        // An expected 0 means that no value has changed. A check box is reported even for code 7,
        // while a push button is not reported for a double click, nor the list box for a new
        // selection.
        int id, code, expected;
    } cases[] = {
        {IDC_OK, BN_CLICKED, IDC_OK},        {IDC_OK, BN_DOUBLECLICKED, 0},
        {IDC_FW_NAME, EN_UPDATE, IDC_FW_NAME}, {IDC_FW_NAME, EN_CHANGE, 0},
        {IDC_FW_VALUE, EN_UPDATE, IDC_FW_VALUE}, {kCheckId, BN_CLICKED, kCheckId},
        {kCheckId, 7, kCheckId},             {kComboId, CBN_SELCHANGE, kComboId},
        {kComboId, CBN_DROPDOWN, 0},         {IDC_FW_LIST, LBN_SELCHANGE, 0},
        {1999, BN_CLICKED, 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(c.expected, m_lpDlg->GetChangedCtrl(MAKEWPARAM(c.id, c.code)))
            << c.id << "/" << c.code;
}

TEST_F(DlgTest, TransferWalksTheRegisteredControlsOnly)
{
    // The flag has to be set before Open, because the controls are registered while the dialog is
    // being created.
    m_lpDlg->m_bAttachOnly = 1;  // the two edits are attached, not registered
    // Without the script the second probe on the name's id is not registered either. It would
    // otherwise answer for that id in the GetChangedCtrl check below.
    m_lpDlg->m_fnScript = nullptr;
    Open();
    char text[32] = "";
    GetDlgItemTextA(m_lpDlg->m_hWnd, IDC_FW_NAME, text, sizeof(text));
    EXPECT_STREQ("", text);  // DataToCtrls never filled it
    EXPECT_EQ(0, m_lpDlg->GetChangedCtrl(MAKEWPARAM(IDC_FW_NAME, EN_UPDATE)));
    SetDlgItemTextA(m_lpDlg->m_hWnd, IDC_FW_NAME, "魔王");
    m_lpDlg->m_vListWork.push_back("剣");
    m_lpDlg->CtrlsToData();
    EXPECT_EQ("勇者", m_Record.m_strName);
    EXPECT_EQ(0, m_lpDlg->Edit(0).m_Ctrl.m_nCtrlToData);
    EXPECT_EQ(1, m_lpDlg->m_vListItems.Size());  // the list stores its working copy
}

TEST_F(DlgTest, DataToCtrlsExceptSkipsEveryControlWithThatId)
{
    Open();
    // The control passed in serves only to give an id: the second probe on that id is a different
    // object and is skipped too.
    m_lpDlg->DataToCtrlsExcept(&m_lpDlg->Edit(0).m_Ctrl);
    EXPECT_EQ(0, m_lpDlg->Edit(0).m_Ctrl.m_nDataToCtrl);
    EXPECT_EQ(0, m_Dup.m_Ctrl.m_nDataToCtrl);  // same id as the name edit
    EXPECT_EQ(1, m_lpDlg->Edit(1).m_Ctrl.m_nDataToCtrl);
    EXPECT_EQ(1, m_Combo.m_Ctrl.m_nDataToCtrl);
    // None of the controls has the id -1, so nothing is skipped and the name edit's count goes
    // from 0 to 1.
    m_lpDlg->UpdateCtrls(-1);
    EXPECT_EQ(1, m_lpDlg->Edit(0).m_Ctrl.m_nDataToCtrl);
}

TEST_F(DlgTest, NotifyStopsAtTheFirstControlThatTakesIt)
{
    Open();
    m_lpDlg->Edit(1).m_Ctrl.m_bTakeNotify = 1;
    // The header names the dialog itself and id 0, which is neither edit's id. Both are still
    // asked, in order: the first declines and the second takes it.
    NMHDR hdr = {m_lpDlg->m_hWnd, 0, 0};
    SendMessageA(m_lpDlg->m_hWnd, WM_NOTIFY, 0, (LPARAM)&hdr);
    EXPECT_EQ(1, m_lpDlg->Edit(0).m_Ctrl.m_nNotify);
    EXPECT_EQ(1, m_lpDlg->Edit(1).m_Ctrl.m_nNotify);
}

TEST_F(DlgTest, KeysReachTheControlsOfModalDialogsOnly)
{
    Open();  // modeless
    SendMessageA(m_lpDlg->m_hWnd, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_TRUE(m_lpDlg->Edit(0).m_Ctrl.m_vKeys.empty());
    m_lpDlg->Destroy();

    cFormRecord record{"a", "1"};
    cDlgFwForm modal(nullptr, &record);
    modal.m_fnScript = [&](cDlgFwForm& d) {
        // The Ctrl state is set directly, since a sent key message does not press the key. It is
        // global, so it has to be cleared again before the next key and for later tests.
        HookCtrlDown = 1;
        SendMessageA(d.m_hWnd, WM_KEYDOWN, 'C', 0);
        HookCtrlDown = 0;
        SendMessageA(d.m_hWnd, WM_KEYDOWN, VK_DELETE, 0);
        // SendMessage returns only after the key has been handled, so both keys are recorded
        // before the run is ended.
        d.End(0);
    };
    modal.DoModal(0);
    EXPECT_EQ(std::vector<int>({'C', VK_DELETE}), modal.Edit(0).m_Ctrl.m_vKeys);
    EXPECT_EQ(std::vector<int>({1, 0}), modal.Edit(0).m_Ctrl.m_vCtrlDown);
}

TEST_F(DlgTest, FindCtrlTakesTheLowerIndexAndAMissingIdEndsTheProgram)
{
    cVec<cgProbe> bindings(3);
    bindings[0].m_Ctrl.m_nId = 5;
    bindings[1].m_Ctrl.m_nId = 7;
    bindings[2].m_Ctrl.m_nId = 7;
    EXPECT_EQ(&bindings[1], FindCtrl(bindings, 7));
    // 5 + 65536 is 0x10005, whose low 16 bits are 5, so the first binding is found.
    EXPECT_EQ(&bindings[0], FindCtrl(bindings, 5 + 65536));  // ids compare as 16 bits
    // The main window must still exist here, so that its end below can be put down to the missing
    // id.
    EXPECT_TRUE(IsWindow(m_hMain));

    // The log is switched to a file of the test's own around the failing search; the usual name is
    // set again before that file is deleted.
    SetReportLog(1, "EC_Editor_test.txt");
    m_Prompts.AnswerMessage(IDOK);
    EXPECT_EQ(nullptr, FindCtrl(bindings, 9));
    SetReportLog(0, "EC_Editor.txt");
    DeleteFileA("EC_Editor_test.txt");
    ASSERT_EQ(1u, m_Prompts.Seen().size());
    EXPECT_EQ("コントロールID 【9】 が見つかりません！", m_Prompts.Seen()[0].text);
    EXPECT_FALSE(IsWindow(m_hMain));
    EnableCtrl(bindings, 9, 0);  // goes on without a control
}

TEST_F(DlgTest, EnableAndShowCtrlActOnTheFoundControl)
{
    Open();
    EnableCtrl(m_lpDlg->m_cgEdits, IDC_FW_VALUE, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(m_lpDlg->m_hWnd, IDC_FW_VALUE)));
    EXPECT_FALSE(m_lpDlg->Edit(1).m_Ctrl.IsEnabled());
    EXPECT_TRUE(m_lpDlg->Edit(0).m_Ctrl.IsEnabled());
    EnableCtrl(m_lpDlg->m_cgEdits, IDC_FW_VALUE, 1);
    EXPECT_TRUE(m_lpDlg->Edit(1).m_Ctrl.IsEnabled());
    ShowCtrl(m_lpDlg->m_cgEdits, IDC_FW_NAME, 0);
    // The style bit is checked because the dialog itself is hidden: IsWindowVisible would be false
    // for the edit in either case.
    EXPECT_FALSE(m_lpDlg->Edit(0).m_Ctrl.HasStyle(WS_VISIBLE));
    EXPECT_TRUE(m_Prompts.Seen().empty());
    EXPECT_TRUE(IsWindow(m_hMain));
}

TEST_F(DlgTest, HitTestIncludesTheRightAndBottomEdges)
{
    Open();
    cCtrl& edit = m_lpDlg->Edit(0).m_Ctrl;
    RECT rc;
    GetWindowRect(edit.m_hWnd, &rc);
    // GetWindowRect gives a right and bottom edge one pixel past the window. HitTest still counts
    // a point on them as inside, unlike PtInRect, and only the next pixel is outside.
    struct {
        LONG x, y;
        int inside;
    } cases[] = {
        {rc.left, rc.top, 1},       {rc.right, rc.bottom, 1},   {rc.right + 1, rc.top, 0},
        {rc.left, rc.bottom + 1, 0}, {rc.left - 1, rc.top, 0},
    };
    for (auto& c : cases) EXPECT_EQ(c.inside, edit.HitTest(POINT{c.x, c.y})) << c.x << "," << c.y;
}

TEST_F(DlgTest, ControlPositionIsRelativeToTheOwnersClientArea)
{
    Open();
    cCtrl& edit = m_lpDlg->Edit(1).m_Ctrl;
    edit.Move(33, 44);
    EXPECT_EQ(33, edit.m_nX);
    EXPECT_EQ(44, edit.m_nY);
    EXPECT_EQ(1, edit.Resize(70, 20));
    RECT rc;
    GetWindowRect(edit.m_hWnd, &rc);
    // GetWindowRect gives screen coordinates, while Move takes client ones. Once mapped, the right
    // edge is 33 + 70 = 103 and the bottom edge 44 + 20 = 64.
    MapWindowPoints(nullptr, m_lpDlg->m_hWnd, (POINT*)&rc, 2);
    EXPECT_EQ((RECT{33, 44, 103, 64}).right, rc.right);
    EXPECT_EQ(33, rc.left);
    EXPECT_EQ(44, rc.top);
    EXPECT_EQ(64, rc.bottom);
    // A control that was never attached has no window to resize, and the 0 reports that.
    cCtrl unattached;
    EXPECT_EQ(0, unattached.Resize(10, 10));
}

TEST_F(DlgTest, SafeDeleteDeletesOnceAndLeavesNull)
{
    cDlgFwForm* nothing = nullptr;
    SafeDelete(nothing);
    EXPECT_EQ(nullptr, nothing);
    Open();
    // The handle is copied first, as the dialog can no longer be asked for it once it is deleted.
    HWND hwnd = m_lpDlg->m_hWnd;
    SafeDelete(m_lpDlg);  // a modeless class closes its window on the way out
    EXPECT_EQ(nullptr, m_lpDlg);
    EXPECT_FALSE(IsWindow(hwnd));
}
