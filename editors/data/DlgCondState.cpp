// The state and flag condition dialogs.
#include "editors/data/DlgCondState.h"

#include "data/CommandOptionTables.h"
#include "data/StatusTables.h"
#include "resources/DataEditIds.h"
#include "ui/CtrlLookup.h"

namespace {
// "消滅" (row 0) is no state a condition can ask for: the chara states start at row 1.
const int kFirstState = 1;
// Equal to kFirstState, so a new condition starts on the first state in the list.
const int kTransparentState = 1;
}  // namespace

cDlgCondStatus2::cDlgCondStatus2(int templateId, cWnd* parent, int kind,
                                 const cCondEditContext& context, cWndRegistry* registry,
                                 cCtrl* anchor, int center)
    : cDlgCondEdit(templateId, parent, kind, context, registry, anchor, center)
{
    // The lists are members because the combo boxes keep pointers to them. The state list leaves
    // out row 0, so its combo box counts from kFirstState: a stored item of 3 is the entry at
    // position 2. The system's scroll list counts from 0, and there the same 3 is the entry at
    // position 3.
    cEdCond& cond = Cond();
    if (m_Context.m_bNew) cond.m_cItem = kTransparentState;
    MakeTargetNames(m_vTargets, m_Context.m_bAllowDistance, 1);
    for (int i = kFirstState; i < kStatusFlagCount; i++) m_vStates.push_back(StatusFlagTable[i].m_strName);
    for (const FlagEntry& row : ScrollTable) m_vScrolls.push_back(row.m_strName);
    const int system = (cond.m_cSubject == kSubjectSystem);
    const FlagEntry& row = FindStatusFlag(cond.m_cSubject, cond.m_cItem);
    m_vValues = row.m_vChoice;
    SetBindings(m_vByteCombo,
                {ComboListDesc<char>(IDC_STATE_TARGET, CondByte(cond.m_cSubject), &m_vTargets, 0),
                 ComboListDesc<char>(IDC_STATE_PARAM, CondByte(cond.m_cItem),
                                     system ? &m_vScrolls : &m_vStates, system ? 0 : kFirstState),
                 ComboTableDesc<char>(IDC_COND_COMPARE, CondByte(cond.m_cCompare), CompareTable, 0)});
    SetBindings(m_vValueCombo,
                {ComboListDesc<short>(IDC_STATE_VALUE, &cond.m_sVar, &m_vValues, row.m_nFirst)});
}

void cDlgCondStatus2::AddBindings()
{
    AddCtrls(m_vByteCombo);
    AddCtrls(m_vValueCombo);
}

int cDlgCondStatus2::ByteValue(int id)
{
    return FindCtrl(m_vByteCombo, id)->m_Ctrl.GetCurData();
}

// Looks the state up from what the controls show, since the condition is not written before OK.
// The list object stays the same while its contents change, so it has to be given to the combo box
// again, together with the first value of the new state.
void cDlgCondStatus2::OnStateChange()
{
    const FlagEntry& row = FindStatusFlag(ByteValue(IDC_STATE_TARGET), ByteValue(IDC_STATE_PARAM));
    m_vValues = row.m_vChoice;
    SetComboFirstAndList(m_vValueCombo[0].m_Ctrl, row.m_nFirst, &m_vValues);
}

// The state list must be settled first, because OnStateChange reads the chosen state from it to
// pick the values.
void cDlgCondStatus2::UpdateControls()
{
    cCtrlCombo<char>& param = FindCtrl(m_vByteCombo, IDC_STATE_PARAM)->m_Ctrl;
    if (ByteValue(IDC_STATE_TARGET) == kSubjectSystem)
        SetComboFirstAndList(param, 0, &m_vScrolls);
    else
        SetComboFirstAndList(param, kFirstState, &m_vStates);
    OnStateChange();
}

// A command of the state box is reported as handled even without a change. The base class then
// skips UpdateControls, which would refill the very list the user is choosing from. A new target
// returns 0 here and gets the full update.
int cDlgCondStatus2::OnKindCommand(WPARAM wParam)
{
    if (LOWORD(wParam) != IDC_STATE_PARAM) return 0;
    if (GetChangedCtrl(wParam)) OnStateChange();
    return 1;
}

// Here the item counts from row 0 of its table, and no control depends on another, so the empty
// UpdateControls of the base class is enough.
cDlgCondStatus3::cDlgCondStatus3(int templateId, cWnd* parent, int kind,
                                 const cCondEditContext& context, cWndRegistry* registry,
                                 cCtrl* anchor, int center)
    : cDlgCondEdit(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCond& cond = Cond();
    MakeTargetNames(m_vTargets, m_Context.m_bAllowDistance, 0);
    SetBindings(m_vByteCombo,
                {ComboListDesc<char>(IDC_STATE_TARGET, CondByte(cond.m_cSubject), &m_vTargets, 0),
                 ComboTableDesc<char>(IDC_STATE_PARAM, CondByte(cond.m_cItem), CharaStateTable, 0),
                 ComboTableDesc<char>(IDC_COND_COMPARE, CondByte(cond.m_cCompare), IfTable, 0)});
}
