// The distance condition dialog.
#include "editors/data/DlgCondDistance.h"

#include "data/CondTables.h"
#include "resources/DataEditIds.h"
#include "ui/CtrlLookup.h"

namespace {
// Edits a distance condition: a range in blocks and dots, its direction and comparison, and how
// the range is displayed. The constructor gives a new condition its defaults and binds the
// controls to its fields, and the base class shows the values and writes them on OK.
const int kNewDistance = 10;
}

cDlgCondDistance::cDlgCondDistance(int templateId, cWnd* parent, int kind,
                                   const cCondEditContext& context, cWndRegistry* registry,
                                   cCtrl* anchor, int center)
    : cDlgCondEdit(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCond& cond = Cond();
    // The defaults must be in the condition before the values are shown: 10 blocks, 0 dots and
    // both display boxes ticked.
    if (m_Context.m_bNew) {
        cond.m_nValue = kNewDistance;
        cond.m_sRightVar = 0;
        cond.m_cRightType = 1;
        cond.m_cRightSubject = 1;
    }
    // The distance kind reuses general fields: m_cLeftType holds the display choice and m_cItem
    // its colour, while m_cRightType and m_cRightSubject hold the two check boxes.
    SetBindings(m_vByteCombo,
                {ComboTableDesc<char>(IDC_DIST_TARGET, CondByte(cond.m_cSubject), CondDistObjectTable, 0),
                 ComboTableDesc<char>(IDC_DIST_DIR, CondByte(cond.m_cDistDir), CondDistDirTable, 0),
                 ComboTableDesc<char>(IDC_DIST_RANGE, CondByte(cond.m_cCompare), CondDistCompareTable, 0),
                 ComboTableDesc<char>(IDC_DIST_SHOW, CondByte(cond.m_cLeftType), CondDistShowTable, 0),
                 ComboTableDesc<char>(IDC_DIST_COLOR, CondByte(cond.m_cItem), CondDistColorTable, 0)});
    SetBindings(m_vBlocks, {EditValDesc<int>(IDC_DIST_BLOCKS, &cond.m_nValue, 0, kDistanceMaxBlocks,
                                             IDC_DIST_BLOCKS_SPIN, 1)});
    SetBindings(m_vDots, {EditValDesc<short>(IDC_DIST_DOTS, &cond.m_sRightVar, -kDistanceDotLimit,
                                             kDistanceDotLimit, IDC_DIST_DOTS_SPIN, 1)});
    SetBindings(m_vCheck, {CheckDesc<char>(IDC_DIST_SHOW_UNBORN, CondByte(cond.m_cRightType)),
                           CheckDesc<char>(IDC_DIST_SHOW_TRANSPARENT, CondByte(cond.m_cRightSubject))});
}

void cDlgCondDistance::AddBindings()
{
    AddCtrls(m_vByteCombo);
    AddCtrls(m_vBlocks);
    AddCtrls(m_vDots);
    AddCtrls(m_vCheck);
}

// Reads the combo box and not the condition, which keeps its old value until OK. Row 0 of the
// display table means not shown and greys the colour and both boxes.
void cDlgCondDistance::UpdateControls()
{
    const int shown = FindCtrl(m_vByteCombo, IDC_DIST_SHOW)->m_Ctrl.GetCurData() != 0;
    FindCtrl(m_vByteCombo, IDC_DIST_COLOR)->m_Ctrl.Enable(shown);
    for (auto& check : m_vCheck) check.m_Ctrl.Enable(shown);
}
