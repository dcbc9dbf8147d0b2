// The flow-change page.
#include "editors/flow/DlgCmdFlowChange.h"

#include "data/CommandKinds.h"
#include "data/CommandOptionTables.h"
#include "editors/flow/DataPageHooks.h"
#include "resources/CmdEditIds.h"

// Runs the page on which an item command picks an operation, a flow ID and the flows it carries.
// The two combos write to the command's parameters, while EditFlows changes the command's flow
// list directly through a modal editor. Because that list bypasses the page's own OK,
// m_bFlowsStored records a confirmed edit and KeepAfterCancel carries the flows into the restored
// command.
enum { kFlowChangeAdd = 0, kFlowChangeReplace = 1, kFlowChangeDelete = 2 };

cDlgCmdFlowChange::cDlgCmdFlowChange(int templateId, cWnd* parent, int kind,
                                     const cCmdEditContext& context, cWndRegistry* registry,
                                     cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCommand& cmd = Cmd();
    SetBindings(m_vButton, {IdDesc(IDC_FLOW_CHANGE_FLOWS)});
    // The combos take the addresses of elements 0 and 1, so the vector must not be resized while
    // the page is open.
    if (cmd.m_vParam.Size() < 2) return;
    SetBindings(m_vCombo, {ComboTableDesc<int>(IDC_FLOW_CHANGE_OP, &cmd.m_vParam[0],
                                               FlowChangeOpTable, 0),
                           ComboTableDesc<int>(IDC_FLOW_CHANGE_ID, &cmd.m_vParam[1],
                                               FlowChangeIdTable, 0)});
}

void cDlgCmdFlowChange::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlgCmd::OnInitDialog(wParam, lParam);
    // Follows the base call so that this title is the one that remains.
    SetWindowTextA(m_hWnd, CmdKindName(kCmdSetItem, kItemCmdFlowChange).GetStr());
}

void cDlgCmdFlowChange::AddBindings()
{
    AddCtrls(m_vCombo);
    AddCtrls(m_vButton);
}

void cDlgCmdFlowChange::UpdateControls()
{
    switch (ItemChoice(IDC_FLOW_CHANGE_OP)) {
    case kFlowChangeAdd:
        EnableItem(IDC_FLOW_CHANGE_ID, 0);
        EnableItem(IDC_FLOW_CHANGE_FLOWS, 1);
        break;
    case kFlowChangeReplace:
        EnableItem(IDC_FLOW_CHANGE_ID, 1);
        EnableItem(IDC_FLOW_CHANGE_FLOWS, 1);
        break;
    case kFlowChangeDelete:
        EnableItem(IDC_FLOW_CHANGE_ID, 1);
        EnableItem(IDC_FLOW_CHANGE_FLOWS, 0);
        break;
    }
}

void cDlgCmdFlowChange::KeepAfterCancel(cEdCommand& restored)
{
    // The flag is set by a confirmed edit and not cleared again, so a later cancelled edit does
    // not lose it.
    if (m_bFlowsStored) restored.m_vFlow = Cmd().m_vFlow;
}

int cDlgCmdFlowChange::OnPageCommand(WPARAM wParam)
{
    if (LOWORD(wParam) != IDC_FLOW_CHANGE_FLOWS) return 0;
    if (HIWORD(wParam) == BN_CLICKED) EditFlows();
    // Other notifications of the button also count as handled.
    return 1;
}

void cDlgCmdFlowChange::EditFlows()
{
    cEdCommand& cmd = Cmd();
    // The flow page always has a flow to show.
    if (cmd.m_vFlow.empty()) cmd.m_vFlow.push_back(cEdFlow());
    // The page takes no input while the modal editor works on its flows, and is enabled again
    // whichever way the editor ends.
    Enable(0);
    // The operation shown now, not yet stored in the command.
    if (EditCarriedFlows(this, m_lpRegistry, cmd.m_vFlow, ItemChoice(IDC_FLOW_CHANGE_OP))) m_bFlowsStored = 1;
    Enable(1);
}
