// The data move dialog.
#include "editors/stage/DlgDataMove.h"

#include <algorithm>
#include <new>

#include "base/MessageBoxes.h"
#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "editors/stage/StageEditState.h"
#include "resources/CommonIds.h"
#include "resources/StageDialogsIds.h"
#include "ui/CtrlLookup.h"
#include "ui/WndRegistry.h"

// Runs the dialog that moves, copies or deletes a range of entries in one palette list. The
// constructor picks the list by side and kind and binds the number fields to its size; OK leads
// through Apply and ApplyTo to ApplyDataMove, which changes the list. Afterwards the selection is
// brought back into the list and inheritance is applied again. DataMoveDlg points at the dialog
// from its construction to its destruction.
cDlgDataMove* DataMoveDlg = nullptr;

template <class T>
void ApplyDataMove(cVec<T>& list, int op, int from, int to, int dest)
{
    const int size = list.Size();
    // With one entry the upper limit size - 1 would be 0, below the lower limit 1, so this comes
    // before the limiting.
    if (size < 2) return;
    from = std::max(1, std::min(from, size - 1));
    to = std::max(1, std::min(to, size - 1));
    // Unlike from and to, dest may equal size, which means after the last entry.
    dest = std::max(1, std::min(dest, size));
    const int n = to - from + 1;
    if (n <= 0) return;
    if (op == kDataMoveDelete) {
        list.EraseN(from, n);
        return;
    }
    // A range moved into itself or to its own end stays where it is: for entries 2 to 4 that is
    // any dest from 2 to 5.
    if (op == kDataMoveMove && dest >= from && dest <= to + 1) return;
    cVec<T> copies;
    // Copied out first, since erasing and inserting shift the entries the indexes refer to.
    for (int i = from; i <= to; i++) copies.push_back(list[(size_t)i]);
    if (op == kDataMoveMove) {
        list.EraseN(from, n);
        // The erase moved everything behind the range down by n. Moving 2 to 3 before 6 erases two
        // entries, so the old entry 6 now stands at 4, and dest becomes 4.
        if (dest > to) dest -= n;
    } else if (op != kDataMoveCopy) {
        return;
    }
    for (int i = 0; i < n; i++) list.Insert(dest + i, copies[(size_t)i]);
}

// The template's body is in this file alone, so each entry type used elsewhere needs its
// instantiation here.
template void ApplyDataMove(cVec<cEdBlock>&, int, int, int, int);
template void ApplyDataMove(cVec<cEdChara>&, int, int, int, int);
template void ApplyDataMove(cVec<cEdItem>&, int, int, int, int);

cDlgDataMove::cDlgDataMove(int templateId, cWnd* parent, int runKind, cWndRegistry* registry, int side, int kind,
                           int x, int y)
    : cDlgPlain(templateId, parent, runKind, registry, x, y), m_nSide(side), m_nKind(kind)
{
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0, 0);
    const int common = side == 0;
    switch (kind) {
    case 0:
        m_lpBlocks = common ? &CommonPalette.m_vBlock : &Stage.m_vBlock;
        m_nCount = m_lpBlocks->Size();
        break;
    case 1:
        m_lpCharas = common ? &CommonPalette.m_vChara : &Stage.m_vChara;
        m_nCount = m_lpCharas->Size();
        break;
    default:
        // Any kind but 0 and 1 is taken as items, and m_nKind is set to match.
        m_nKind = 2;
        m_lpItems = common ? &CommonPalette.m_vItem : &Stage.m_vItem;
        m_nCount = m_lpItems->Size();
        break;
    }
    // The order must follow eDataMoveOp, whose values are the positions in this list.
    for (const char* name : {"移動", "コピー＆挿入", "削除"}) m_vOperationNames.push_back(cStr(name));
    // For a list of 5 entries, from and to run from 1 to 4 and dest from 1 to 5.
    SetBindings(m_vNumber, {EditValDesc<int>(IDC_MOVE_FROM, &m_nFrom, 1, m_nCount - 1, IDC_MOVE_FROM_SPIN, 1),
                            EditValDesc<int>(IDC_MOVE_TO, &m_nTo, 1, m_nCount - 1, IDC_MOVE_TO_SPIN, 1),
                            EditValDesc<int>(IDC_MOVE_DEST, &m_nDest, 1, m_nCount, IDC_MOVE_DEST_SPIN, 1)});
    SetBindings(m_vOperation, {ComboListDesc<int>(IDC_MOVE_OPERATION, &m_nOperation, &m_vOperationNames, 0)});
    DataMoveDlg = this;
}

cDlgDataMove::~cDlgDataMove()
{
    if (DataMoveDlg == this) DataMoveDlg = nullptr;
}

void cDlgDataMove::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    ShowWindow(GetDlgItem(m_hWnd, IDC_DIALOG_CANVAS), SW_HIDE);
    AddCtrls(m_vNumber);
    AddCtrls(m_vOperation);
    DataToCtrls();
    UpdateControls();
    m_bInit = 1;
}

void cDlgDataMove::UpdateControls()
{
    // Read from the control, because m_nOperation keeps its old value until CtrlsToData runs.
    const int op = FindCtrl(m_vOperation, IDC_MOVE_OPERATION)->m_Ctrl.GetCurData();
    FindCtrl(m_vNumber, IDC_MOVE_DEST)->m_Ctrl.Enable(op != kDataMoveDelete);
}

void cDlgDataMove::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_OK:
        // When Apply refuses, the dialog stays open.
        if (Apply()) End(1);
        return;
    case IDC_CANCEL:
        End(0);
        return;
    }
    if (m_bInit && GetChangedCtrl(wParam)) UpdateControls();
}

int cDlgDataMove::Apply()
{
    // The limits of a list without entries past the blank one hold no number.
    if (m_nCount < 2) {
        MessageBeep(0);
        return 0;
    }
    CtrlsToData();
    // The constructor set exactly one of the three pointers, so one list is changed.
    if (m_lpBlocks) ApplyTo(*m_lpBlocks);
    if (m_lpCharas) ApplyTo(*m_lpCharas);
    if (m_lpItems) ApplyTo(*m_lpItems);
    StageEditState.ClearCopiedData();
    (m_nSide == 0 ? StageEditState.m_bCommonModified : StageEditState.m_bStageModified) = 1;
    return 1;
}

template <class T>
void cDlgDataMove::ApplyTo(cVec<T>& list)
{
    ApplyDataMove(list, m_nOperation, m_nFrom, m_nTo, m_nDest);
    // A selection past the end, or none (-1), becomes the last entry.
    const int length = list.Size();
    // The unsigned comparison catches both cases, as -1 turns into the largest value. After
    // entries 7 to 9 of 10 are deleted, a selection of 8 becomes 6.
    if ((unsigned)StageEditState.m_nSelIndex >= (unsigned)length) StageEditState.m_nSelIndex = length - 1;
    // Source indexes are not adjusted, so an inheriting entry now takes from whatever stands at
    // its index.
    if (m_nSide == 0)
        Stage.ApplyInheritAll<T>();
    else
        Stage.ApplyStageInherit<T>();
}

int RunDataMove(cWnd* parent, int side, int kind, int x, int y)
{
    cDlgDataMove* dlg =
        new (std::nothrow) cDlgDataMove(IDD_DATA_MOVE, parent, WndDialog, &WndRegistry, side, kind, x, y);
    if (!dlg) {
        OutOfMemory();
        return 0;
    }
    const int result = (int)dlg->DoModal(RunDisableOthers);
    SafeDelete(dlg);
    return result;
}
