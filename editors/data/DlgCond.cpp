// The condition kind picker.
#include "editors/data/DlgCond.h"

#include <new>

#include "base/MessageBoxes.h"
#include "editors/data/DlgCondDistance.h"
#include "editors/data/DlgCondState.h"
#include "editors/data/DlgCondStatus.h"
#include "editors/data/DlgCondVar.h"
#include "resources/DataEditIds.h"
#include "ui/CtrlLookup.h"

// Turns a click on a kind button into a run of that kind's modal dialog on the caller's condition.
// KindTable links each kind number to its button, its template and an instance of RunCondDialog,
// and OnCommand looks the clicked button up there. An existing condition takes the same path,
// because OnInitDialog sends the picker a click on the button of its kind. The dialog's result
// then ends the picker.
cDlgCond* CondPickerDlg = nullptr;

// The holder is filled before DoModal, so m_apHolder points at the dialog while it runs, and the
// dialog is deleted as soon as the modal loop ends. Any result other than 1, including the -1 of a
// failed start, is reported as 0, which makes OnCommand restore the old kind.
template <class T>
int cDlgCond::RunCondDialog(cDlgCondEdit*& holder, int dialogId, cWndRegistry* registry)
{
    T* dialog = new (std::nothrow) T(dialogId, this, WndDialog, m_Context, registry, m_lpAnchor, 1);
    if (!dialog) {
        OutOfMemory();
        return 0;
    }
    holder = dialog;
    INT_PTR result = holder->DoModal(0);
    SafeDelete(holder);
    return result == 1 ? 1 : 0;
}

// The row index is the kind number, so the rows must stay in the order of the kind constants. Row
// 0 has a null runner, which is why the loops over the table start at 1.
const cDlgCond::cCondKindEntry cDlgCond::KindTable[kCondKindCount] = {
    {0, 0, nullptr},
    {IDC_COND_KIND_COMMON_VAR, IDD_COND_COMMON_VAR, &cDlgCond::RunCondDialog<cDlgCondCommonVar>},
    {IDC_COND_KIND_STAGE_VAR, IDD_COND_STAGE_VAR, &cDlgCond::RunCondDialog<cDlgCondStageVar>},
    {IDC_COND_KIND_CHARA_VAR, IDD_COND_CHARA_VAR, &cDlgCond::RunCondDialog<cDlgCondCharaVar>},
    {IDC_COND_KIND_STATUS, IDD_COND_STATUS, &cDlgCond::RunCondDialog<cDlgCondStatus>},
    {IDC_COND_KIND_STATUS2, IDD_COND_STATUS2, &cDlgCond::RunCondDialog<cDlgCondStatus2>},
    {IDC_COND_KIND_STATUS3, IDD_COND_STATUS3, &cDlgCond::RunCondDialog<cDlgCondStatus3>},
    {IDC_COND_KIND_DISTANCE, IDD_COND_DISTANCE, &cDlgCond::RunCondDialog<cDlgCondDistance>},
};

// The context is copied, but its m_lpCond still points at the caller's condition, so the picker
// and the dialog it opens work on the same object. Kind k has its button at position k - 1.
cDlgCond::cDlgCond(int templateId, cWnd* parent, int kind, const cCondEditContext& context,
                   cWndRegistry* registry, cCtrl* parentList, int center)
    : cDlg(templateId, parent, kind, registry, parentList, center), m_Context(context)
{
    CentreOnParentWithoutAnchor();
    SetLayout(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    m_vButton.Reset(kCondKindCount - 1);
    for (int k = 1; k < kCondKindCount; k++)
        m_vButton[(size_t)(k - 1)].m_Desc = IdDesc(KindTable[k].m_nButtonId);
    CondPickerDlg = this;
}

cDlgCond::~cDlgCond()
{
    if (CondPickerDlg == this) CondPickerDlg = nullptr;
}

void cDlgCond::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    AddCtrls(m_vButton);
    for (int k = 1; k < kCondKindCount; k++)
        SetDlgItemTextA(m_hWnd, KindTable[k].m_nButtonId, CondKindName(k).GetStr());
    // The distance condition belongs to charas alone, whatever layer the stage editor shows.
    if (!m_Context.m_bAllowDistance) EnableCtrl(m_vButton, IDC_COND_KIND_DISTANCE, 0);
    DataToCtrls();
    if (!m_Context.m_bNew && m_Context.m_lpCond) {
        int kind = m_Context.m_lpCond->m_cKind;
        // A kind outside the table opens nothing, and the picker stays up for a choice.
        if (kind > kCondNone && kind < kCondKindCount) {
            int id = KindTable[kind].m_nButtonId;
            // SendMessage returns after OnCommand has run the whole kind dialog and called End, so
            // the lines below run when the choice is already over.
            SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(m_hWnd, id));
        }
    }
    m_bInit = 1;
}

void cDlgCond::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    if (id == IDCANCEL) {  // Escape: as the close box
        End(0);
        return;
    }
    if (HIWORD(wParam) != BN_CLICKED || !m_Context.m_lpCond) return;
    for (int k = 1; k < kCondKindCount; k++) {
        const cCondKindEntry& entry = KindTable[k];
        if (entry.m_nButtonId != id) continue;
        // A refused kind is no choice, also when an existing condition asks for it.
        if (k == kCondDistance && !m_Context.m_bAllowDistance) return;
        const int8_t previous = m_Context.m_lpCond->m_cKind;
        // The kind is set before the dialog is built, since the dialog works on this same
        // condition. If kind 1 was stored and the button of kind 4 is clicked, the field holds 4
        // during the run and goes back to 1 on a result of 0.
        m_Context.m_lpCond->m_cKind = (int8_t)k;
        int result = (this->*entry.m_lpfnRun)(m_apHolder[k], entry.m_nDialogId, m_lpRegistry);
        // A cancelled dialog leaves the condition as it was, its kind too.
        if (!result) m_Context.m_lpCond->m_cKind = previous;
        End(result);
        return;
    }
}

LRESULT cDlgCond::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = WndProc(hwnd, msg, wParam, lParam);
    if (msg == WM_CLOSE) End(0);
    // Messages that WndProc did not handle return 0 without a redraw; WM_CLOSE and WM_INITDIALOG
    // count as handled whatever it returned.
    if (msg != WM_CLOSE && msg != WM_INITDIALOG && !result) return 0;
    RedrawParentList();
    return 1;
}

void cDlgCond::RedrawParentList()
{
    if (m_lpParent)
        m_lpParent->RedrawList();
    else
        DebugErrorBox("m_lpParentClass->RedrawList()できない！ m_lpParentClass->RedrawList() = %u", 0u);
}
