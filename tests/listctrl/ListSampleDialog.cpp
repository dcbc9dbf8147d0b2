// The list sample dialog.
#include "ListSampleDialog.h"

#include "CommonIds.h"
#include "ListSampleIds.h"
#include "Watchdog.h"
#include "ui/WndRegistry.h"


// Puts two string lists and an edit on one dialog and passes its messages on to them. The
// constructor ties the controls to the dialog's own vectors and string, OnInitDialog attaches and
// fills them and then runs the test's script. OnCommand offers a command to the multiple list,
// then to the single one, then to the buttons, and records what came and what a list took.
void StrToText(cStr* out, int, const cStr* element)
{
    *out = *element;
}

cDlgListSample::cDlgListSample() : cDlg(IDD_LIST_SAMPLE, nullptr, WndDialog, &WndRegistry)
{
    // m_strTarget is bound here and again to the name edit below; this shared string links the
    // two.
    m_cgMulti.m_Desc.Set(IDC_LS_MULTI, nullptr, &m_vMulti, &m_strTarget, 1, StrToText, 1, 0, 99,
                         0, 1, 0);
    m_cgSingle.m_Desc.Set(IDC_LS_SINGLE, nullptr, &m_vSingle, nullptr, 0, StrToText, 0, 0, 99, 0,
                          1, 0);
    SetBindings(m_cgName, {EditStrDesc(IDC_LS_NAME, &m_strTarget, 32, 0)});
}

cDlgListSample::~cDlgListSample()
{
    // Needed here because the bound vectors and strings are gone by the time the base destructor
    // runs.
    Destroy();
}

static void ApplyIds(cCtrlListBase& list, const cListIdChoice& ids)
{
    // Type 0 leaves the ids the list was constructed with.
    if (ids.type) list.SetCommandIds(ids.accelTable, ids.menu, ids.mode, ids.type);
}

void cDlgListSample::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    AddCtrl(m_cgMulti);
    AddCtrl(m_cgSingle);
    AddCtrls(m_cgName);
    ApplyIds(m_cgMulti.m_Ctrl, m_MultiIds);
    ApplyIds(m_cgSingle.m_Ctrl, m_SingleIds);
    if (m_bLockTarget) {
        const int ids[] = {IDC_LS_NAME};
        m_cgMulti.m_Ctrl.SetTargetCtrls(ids, 1);
    }
    m_cgMulti.m_Ctrl.Select(0, 1);
    m_cgSingle.m_Ctrl.Select(0, 1);
    DataToCtrls();
    StartWatchdog(m_hWnd);
    m_bInit = 1;
    // Runs last, so a script finds both lists bound, given their ids and filled.
    if (m_fnScript) m_fnScript(*this);
}

LRESULT cDlgListSample::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    if (EndOnCloseOrWatchdog(*this, msg, wParam)) return 1;
    switch (msg) {
    case WM_CONTEXTMENU:
        // The single list is asked only if the multiple one returns 0, so one request isn't
        // handled by both.
        if (!m_cgMulti.m_Ctrl.OnContextMenu(wParam, lParam))
            m_cgSingle.m_Ctrl.OnContextMenu(wParam, lParam);
        return 1;
    }
    return result;
}

void cDlgListSample::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    int id = LOWORD(wParam);
    m_vCommands.push_back(id);
    int changed = 0;
    if (id == IDC_LS_MULTI && HIWORD(wParam) == LBN_SELCHANGE) {
        m_cgMulti.m_Ctrl.OnSelChange();
        changed = 1;
    } else if (id == IDC_LS_SINGLE && HIWORD(wParam) == LBN_SELCHANGE) {
        // changed stays 0: the edit belongs to the multiple list.
        m_cgSingle.m_Ctrl.OnSelChange();
    } else if (GetChangedCtrl(wParam) == IDC_LS_NAME) {
        // Must precede StoreTarget, which would otherwise work from the text before the edit.
        m_cgName[0].m_Ctrl.CtrlToData();
        m_cgMulti.m_Ctrl.StoreTarget();
    } else if (m_cgMulti.m_Ctrl.OnAccelCommand(wParam) || m_cgMulti.m_Ctrl.OnMenuCommand(wParam)) {
        // Both lists may have the same ids; the chain ends at the first that accepts, so a command
        // is recorded once.
        m_vHandled.push_back(id);
        changed = 1;
    } else if (m_cgSingle.m_Ctrl.OnAccelCommand(wParam) ||
               m_cgSingle.m_Ctrl.OnMenuCommand(wParam)) {
        m_vHandled.push_back(id);
    } else {
        switch (id) {
        case IDC_LS_NEW:
            changed = m_cgMulti.m_Ctrl.New();
            break;
        case IDC_LS_INSERT:
            changed = m_cgMulti.m_Ctrl.Insert();
            break;
        case IDC_LS_DELETE:
            changed = m_cgMulti.m_Ctrl.Delete(-1, 0);
            break;
        case IDC_OK:
            CtrlsToData();
            End(1);
            // Leaves before the refresh below, as the dialog is ending.
            return;
        case IDC_CANCEL:
            End(0);
            return;
        }
    }
    if (changed) UpdateCtrlsExcept((int)wParam, &m_cgMulti.m_Ctrl);
    RedrawList();
}
