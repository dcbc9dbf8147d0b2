// The flow operation page.
#include "editors/flow/DlgCmdFlowOp.h"

#include "data/CommandOptionTables.h"
#include "data/CondTables.h"
#include "editors/flow/CondLine.h"
#include "listctrl/EditorLists.h"
#include "resources/CmdEditIds.h"
#include "resources/ListIds.h"

// Runs the page that operates on flows under a condition list. The constructor makes sure the
// command has a list, binds its switch and rule directly, and gives the list helper both the
// stored conditions and a working copy. AddBindings starts that helper before the other controls;
// OnPageCommand and OnMessage then route list, button and menu input to it. This pointer names the
// page from construction to destruction.
cDlgCmdFlowOp* FlowOpPage = nullptr;

namespace {
// The parameters: 0 the operation, 1 which flows, 2 the flow ID, 3 whose flows.
enum { kParamAction, kParamScope, kParamId, kParamWhose, kParamCount };
// FlowOpWhoseTable and FlowOpScopeTable positions with rules of their own.
const int kWhoseSelf = 0;
const int kScopeById = 2;

// The controls "条件あり" governs.
const int kCondCtrlIds[] = {IDC_LIST_COND, IDC_FLOW_OP_COND_JUDGE, IDC_FLOW_OP_COND_INSERT,
                            IDC_FLOW_OP_COND_EDIT, IDC_FLOW_OP_COND_DELETE};
}  // namespace

cDlgCmdFlowOp::cDlgCmdFlowOp(int templateId, cWnd* parent, int kind,
                             const cCmdEditContext& context, cWndRegistry* registry,
                             cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCommand& cmd = Cmd();
    if (IsNew()) {
        cmd.m_sTime = 0;
        cmd.m_bParallel = 1;
        CreateShared(cmd.m_pCondList);
    }
    // The page binds the list's fields: a command that has none gets an empty one, off.
    if (!cmd.m_pCondList.Get()) CreateShared(cmd.m_pCondList);
    // The switch and rule bindings refer to fields inside this object, so the command must keep
    // this same list while the page is open.
    cCondList& conds = *cmd.m_pCondList.Get();
    FlowOpCondList.Set(m_cgCondList, &conds.m_vCond, &m_vCondWork, nullptr, CondToText);
    SetBindings(m_vCondOn, {CheckDesc<char>(IDC_FLOW_OP_COND_ON, ByteField(conds.m_bEnabled))});
    SetBindings(m_vJudge, {ComboTableDesc<char>(IDC_FLOW_OP_COND_JUDGE, ByteField(conds.m_cCondRule),
                                                CondRuleTable, 0)});
    SetBindings(m_vButton, {IdDesc(IDC_FLOW_OP_COND_INSERT), IdDesc(IDC_FLOW_OP_COND_EDIT),
                            IdDesc(IDC_FLOW_OP_COND_DELETE)});
    // Set before the early return, so the page is registered even when the command has too few
    // parameters.
    FlowOpPage = this;
    // The condition controls are already bound by now; only the four parameter combos are left
    // out.
    if (cmd.m_vParam.Size() < kParamCount) return;
    SetBindings(m_vCombo,
                {ComboTableDesc<int>(IDC_FLOW_OP_WHOSE, &cmd.m_vParam[kParamWhose], FlowOpWhoseTable, 0),
                 ComboTableDesc<int>(IDC_FLOW_OP_SCOPE, &cmd.m_vParam[kParamScope], FlowOpScopeTable, 0),
                 ComboTableDesc<int>(IDC_FLOW_OP_ACTION, &cmd.m_vParam[kParamAction], FlowOpTable, 0),
                 ComboTableDesc<int>(IDC_FLOW_OP_ID, &cmd.m_vParam[kParamId], FlowIdTable, 0)});
}

cDlgCmdFlowOp::~cDlgCmdFlowOp()
{
    // The comparison keeps the pointer intact if another page has registered itself in the
    // meantime.
    if (FlowOpPage == this) FlowOpPage = nullptr;
}

void cDlgCmdFlowOp::AddBindings()
{
    // Line 0 of the list is current before the controls are filled.
    FlowOpCondList.Start(*this, m_cgCondList);
    AddCtrls(m_vCondOn);
    AddCtrls(m_vJudge);
    AddCtrls(m_vCombo);
    AddCtrls(m_vButton);
}

void cDlgCmdFlowOp::UpdateControls()
{
    const int on = IsItemChecked(IDC_FLOW_OP_COND_ON);
    for (int id : kCondCtrlIds) EnableItem(id, on);
    if (ItemChoice(IDC_FLOW_OP_WHOSE) == kWhoseSelf) {
        EnableItem(IDC_FLOW_OP_SCOPE, 1);
        // The ID matters only when one flow is named: scope 2 enables it, 0 and 1 disable it.
        EnableItem(IDC_FLOW_OP_ID, ItemChoice(IDC_FLOW_OP_SCOPE) == kScopeById);
        return;
    }
    // A target's flows: only a flow named by its ID can be reached.
    for (cgCombo<int>& combo : m_vCombo)
        if (combo.m_Ctrl.m_nId == IDC_FLOW_OP_SCOPE) combo.m_Ctrl.SelectData(kScopeById);
    // The scope was set to "by ID" above before being locked, so the disabled combo shows the
    // value that applies.
    EnableItem(IDC_FLOW_OP_SCOPE, 0);
    EnableItem(IDC_FLOW_OP_ID, 1);
}

// The branches are tried in order: the list's own notifications, the buttons, then the list's
// accelerator and menu commands. A result of 0 tells the caller that none of them took the
// command.
int cDlgCmdFlowOp::OnPageCommand(WPARAM wParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    cCtrlList<cEdCond>& list = m_cgCondList.m_Ctrl;
    int done = 1;
    if (id == IDC_LIST_COND) {
        // Selection changes go to the list object so that its current line follows the list box;
        // the edit and delete actions rely on it.
        if (code == LBN_SELCHANGE) list.OnSelChange();
        if (code == LBN_DBLCLK) FlowOpCondList.Edit(m_cgCondList, &m_lpCondDlg);
    } else if (id == IDC_FLOW_OP_COND_EDIT && code == BN_CLICKED) {
        FlowOpCondList.Edit(m_cgCondList, &m_lpCondDlg);
    } else if ((id == IDC_FLOW_OP_COND_INSERT && code == BN_CLICKED) || id == IDM_POP1_INSERT) {
        // The menu command is matched by ID alone, because BN_CLICKED describes a button
        // notification.
        FlowOpCondList.InsertAndEdit(m_cgCondList, &m_lpCondDlg);
    } else if (id == IDC_FLOW_OP_COND_DELETE && code == BN_CLICKED) {
        list.Delete(-1, 0);
    } else if (list.OnAccelCommand(wParam) || list.OnMenuCommand(wParam)) {
        list.Refresh();
    } else {
        done = 0;
    }
    // Reached by every branch, including the one that handled nothing.
    RedrawList();
    return done;
}

LRESULT cDlgCmdFlowOp::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // For WM_CONTEXTMENU, wParam is the window that was clicked. Only the condition list has its
    // own menu, and only after the page is initialised; everything else goes to the base class.
    if (msg == WM_CONTEXTMENU && m_bInit) {
        cCtrlList<cEdCond>& list = m_cgCondList.m_Ctrl;
        if ((HWND)wParam == list.m_hWnd) {
            list.OnContextMenu(wParam, lParam);
            return 1;
        }
    }
    return cDlgCmd::OnMessage(hwnd, msg, wParam, lParam);
}
