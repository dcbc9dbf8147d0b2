// The command page base: parameter sizing, OK and Cancel, updates after value changes.
#include "editors/flow/DlgCmd.h"

#include "data/CommandKinds.h"
#include "resources/CmdEditIds.h"
#include "resources/CommonIds.h"

cDlgCmd* CmdPageDlg = nullptr;

cDlgCmd::cDlgCmd(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                 cWndRegistry* registry, cCtrl* anchor, int center)
    : cDlg(templateId, parent, kind, registry, anchor, center), m_Context(context)
{
    CentreOnParentWithoutAnchor();
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // The parameters follow the kind, also when the page is then cancelled (the runner puts
    // the command back then). The bytes are read unsigned, as the kind tables count them;
    // a set or kind outside the tables has no parameters.
    cEdCommand& cmd = Cmd();
    cmd.m_vParam.resize((size_t)CmdParamCount((uint8_t)cmd.m_cSet, (uint8_t)cmd.m_cKind));
    CmdPageDlg = this;
}

cDlgCmd::~cDlgCmd()
{
    if (CmdPageDlg == this) CmdPageDlg = nullptr;
}

void cDlgCmd::UseTimeBlock()
{
    cEdCommand& cmd = Cmd();
    SetBindings(m_vTimeBlock,
                {EditValDesc<short>(IDC_CMD_TIME, &cmd.m_sTime, 1, 9999, IDC_CMD_TIME_SPIN, 1),
                 EditValDesc<short>(IDC_CMD_TIME_ADD, &cmd.m_sTimeAdd, -500, 500,
                                    IDC_CMD_TIME_ADD_SPIN, 1)});
    SetBindings(m_vParallel, {CheckDesc<char>(IDC_CMD_PARALLEL, ByteField(cmd.m_bParallel))});
}

void cDlgCmd::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    AddCtrls(m_vTimeBlock);
    AddCtrls(m_vParallel);
    AddBindings();
    DataToCtrls();
    UpdateControls();
    m_bInit = 1;
}

void cDlgCmd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_OK:
        if (!CheckOk()) return;
        CtrlsToData();
        AfterOk();
        End(1);
        return;
    case IDC_CANCEL:
    case IDCANCEL:  // Escape
        End(0);
        return;
    }
    // Notifications while the controls are being filled reach no UpdateControls.
    if (!m_bInit) return;
    if (OnPageCommand(wParam)) return;
    if (GetChangedCtrl(wParam)) UpdateControls();
}

LRESULT cDlgCmd::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CLOSE) End(0);
    if (msg == WM_INITDIALOG) return 1;  // the dialog manager puts the focus on a control
    if (!result && msg != WM_CLOSE) return 0;
    OnDraw();
    return 1;
}

cCtrl* cDlgCmd::Item(int id) const
{
    for (cCtrl* ctrl : m_vCtrl)
        if (ctrl->m_nId == (uint16_t)id) return ctrl;
    return nullptr;
}

void cDlgCmd::EnableItem(int id, int flag)
{
    if (cCtrl* ctrl = Item(id)) ctrl->Enable(flag);
}

void cDlgCmd::ShowItem(int id, int flag)
{
    if (cCtrl* ctrl = Item(id)) ctrl->Show(flag);
}

int cDlgCmd::IsItemChecked(int id) const
{
    const cCtrl* ctrl = Item(id);
    return ctrl && ctrl->GetCheck() == BST_CHECKED;
}

void cDlgCmd::SetItemCheck(int id, int state)
{
    if (cCtrl* ctrl = Item(id)) ctrl->SetCheck(state);
}

int cDlgCmd::ItemChoice(int id) const
{
    const cCtrl* ctrl = Item(id);
    return ctrl ? (int)SendMessageA(ctrl->m_hWnd, CB_GETCURSEL, 0, 0) : -1;
}
