// The status condition dialog.
#include "editors/data/DlgCondStatus.h"

#include "data/CommandOptionTables.h"
#include "data/StatusTables.h"
#include "editors/flow/CondLine.h"
#include "editors/data/DlgCondVar.h"
#include "editors/flow/VarRename.h"
#include "resources/DataEditIds.h"
#include "ui/CtrlLookup.h"

namespace {
// Edits a condition that compares a status or variable on the left with a constant, a random
// range, a status or a variable on the right. The constructor builds the name lists and binds the
// controls, and UpdateControls then enables what the chosen kinds need. Both sides share
// UpdateSideVar through the id sets LeftSide and RightSide. The left status also sets the ranges
// of the value boxes and the use of the percent box, through OnParamChange. Decisions are taken
// from the controls, because the condition is not written until OK.
void AddNames(cVec<cStr>& list, const StatusEntry* table, int count)
{
    for (int i = 0; i < count; i++) list.push_back(table[i].m_strName);
}
}  // namespace

cDlgCondStatus::cDlgCondStatus(int templateId, cWnd* parent, int kind,
                               const cCondEditContext& context, cWndRegistry* registry,
                               cCtrl* anchor, int center)
    : cDlgCondEdit(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCond& cond = Cond();
    if (m_Context.m_bNew) {
        // Variable lists count from 1, so 1 selects the first variable on either side.
        cond.m_sVar = 1;
        cond.m_sRightVar = 1;
    }
    // The lists are filled before the bindings are made, because the combo boxes point at these
    // members.
    MakeTargetNames(m_vTargets, m_Context.m_bAllowDistance, 1);
    AddNames(m_vCharaStatus, CharaStatusTable, kCharaStatusCount);
    AddNames(m_vSystemStatus, SystemStatusTable, kSystemStatusCount);
    MakeVarNameList(m_vCommonNames, VarScopeCommon);
    MakeVarNameList(m_vStageNames, VarScopeStage);
    SetBindings(m_vByteCombo,
                {ComboTableDesc<char>(IDC_STATUS_LEFT_KIND, CondByte(cond.m_cLeftType), LeftSideTable, 0),
                 ComboListDesc<char>(IDC_STATUS_TARGET, CondByte(cond.m_cSubject), &m_vTargets, 0),
                 ComboListDesc<char>(IDC_STATUS_PARAM, CondByte(cond.m_cItem),
                                     StatusNames(cond.m_cSubject), 0),
                 ComboTableDesc<char>(IDC_STATUS_LEFT_SCOPE, CondByte(cond.m_cVarType), VarTypeTable, 0),
                 ComboTableDesc<char>(IDC_STATUS_RIGHT_KIND, CondByte(cond.m_cRightType),
                                      RightSideTable, 0),
                 ComboListDesc<char>(IDC_STATUS_RIGHT_TARGET, CondByte(cond.m_cRightSubject),
                                     &m_vTargets, 0),
                 ComboListDesc<char>(IDC_STATUS_RIGHT_PARAM, CondByte(cond.m_cRightItem),
                                     StatusNames(cond.m_cRightSubject), 0),
                 ComboTableDesc<char>(IDC_STATUS_RIGHT_SCOPE, CondByte(cond.m_cRightVarType),
                                      VarTypeTable, 0),
                 ComboTableDesc<char>(IDC_STATUS_COMPARE, CondByte(cond.m_cCompare), CompareTable, 0)});
    // Each variable box starts with the chara variables when its side is a chara's
    // "キャラ変数", else with the names of its side's scope.
    cDescCombo<short> left, right;
    if (cond.m_cLeftType == CondLeftStatus && cond.m_cItem == kCharaStatusVar)
        left.SetTable(IDC_STATUS_INDEX, &cond.m_sVar, CharaVarNameTable, kCharaVarFirst);
    else
        left.SetList(IDC_STATUS_INDEX, &cond.m_sVar, ScopeNames(cond.m_cVarType), 1);
    if (cond.m_cRightType == CondRightStatus && cond.m_cRightItem == kCharaStatusVar)
        right.SetTable(IDC_STATUS_RIGHT_INDEX, &cond.m_sRightVar, CharaVarNameTable, kCharaVarFirst);
    else
        right.SetList(IDC_STATUS_RIGHT_INDEX, &cond.m_sRightVar, ScopeNames(cond.m_cRightVarType), 1);
    SetBindings(m_vVarCombo, {left, right});
    // The widest limits apply at first; OnParamChange narrows them to what the left status allows.
    SetBindings(m_vValue,
                {EditValDesc<int>(IDC_STATUS_VALUE, &cond.m_nValue, -kCondValueLimit, kCondValueLimit,
                                  IDC_STATUS_VALUE_SPIN, 1),
                 EditValDesc<int>(IDC_STATUS_RAND_LOW, &cond.m_nRandMin, -kCondValueLimit,
                                  kCondValueLimit, IDC_STATUS_RAND_LOW_SPIN, 1),
                 EditValDesc<int>(IDC_STATUS_RAND_HIGH, &cond.m_nRandMax, -kCondValueLimit,
                                  kCondValueLimit, IDC_STATUS_RAND_HIGH_SPIN, 1)});
    SetBindings(m_vCheck, {CheckDesc<char>(IDC_STATUS_PERCENT, CondByte(cond.m_bPercent))});
    SetBindings(m_vButton, {IdDesc(IDC_STATUS_RENAME_LEFT), IdDesc(IDC_STATUS_RENAME_RIGHT)});
}

void cDlgCondStatus::AddBindings()
{
    AddCtrls(m_vByteCombo);
    AddCtrls(m_vVarCombo);
    AddCtrls(m_vValue);
    AddCtrls(m_vCheck);
    AddCtrls(m_vButton);
}

// Runs before the first UpdateControls and before m_bInit is set, so the value boxes get their
// ranges without the OnChange calls at the end of OnParamChange.
void cDlgCondStatus::AfterInit()
{
    OnParamChange(IDC_STATUS_PARAM);
    OnParamChange(IDC_STATUS_RIGHT_PARAM);
}

int cDlgCondStatus::ByteValue(int id)
{
    return ByteCombo(id).GetCurData();
}

// The id must be one of those bound in m_vByteCombo; VarCombo and ValueEdit expect the same of
// their own lists.
cCtrlCombo<char>& cDlgCondStatus::ByteCombo(int id)
{
    return FindCtrl(m_vByteCombo, id)->m_Ctrl;
}

cCtrlCombo<short>& cDlgCondStatus::VarCombo(int id)
{
    return FindCtrl(m_vVarCombo, id)->m_Ctrl;
}

cCtrlEditVal<int>& cDlgCondStatus::ValueEdit(int id)
{
    return FindCtrl(m_vValue, id)->m_Ctrl;
}

void cDlgCondStatus::EnableIds(std::initializer_list<int> ids, int flag)
{
    for (int id : ids) EnableWindow(GetDlgItem(m_hWnd, id), flag);
    // A value edit's up-down control goes with it.
    for (auto& edit : m_vValue)
        for (int id : ids)
            if (edit.m_Ctrl.m_nId == id) edit.m_Ctrl.Enable(flag);
}

// Any target other than the system is a chara and uses the chara's statuses.
cVec<cStr>* cDlgCondStatus::StatusNames(int target)
{
    return target == kSubjectSystem ? &m_vSystemStatus : &m_vCharaStatus;
}

// Any scope other than the stage falls back to the common names.
cVec<cStr>* cDlgCondStatus::ScopeNames(int scope)
{
    return scope == VarScopeStage ? &m_vStageNames : &m_vCommonNames;
}

// The scope is ignored for chara variables. A list that is already shown is left alone, and the
// test compares pointers, not contents: after a change inside a name list the caller must call
// SetList itself, as Rename does.
void cDlgCondStatus::ShowVarList(int id, int charaVar, int scope)
{
    cCtrlCombo<short>& combo = VarCombo(id);
    if (charaVar) {
        if (combo.m_lpTable != CharaVarNameTable) combo.SetTable(CharaVarNameTable);
        return;
    }
    cVec<cStr>* names = ScopeNames(scope);
    if (combo.m_lpList != names) combo.SetList(names);
}

void cDlgCondStatus::UpdateControls()
{
    const int leftKind = ByteValue(IDC_STATUS_LEFT_KIND);
    EnableIds({IDC_STATUS_TARGET, IDC_STATUS_PARAM}, leftKind == CondLeftStatus);
    EnableIds({IDC_STATUS_LEFT_SCOPE}, leftKind == CondLeftVar);
    // The parameter box may still hold the list of the old target here. After a new target
    // OnKindCommand calls OnParamChange, which updates the left variable box again with the new
    // list in place.
    UpdateLeftVar();
    cCtrlCombo<char>& param = ByteCombo(IDC_STATUS_PARAM);
    cVec<cStr>* names = StatusNames(ByteValue(IDC_STATUS_TARGET));
    // The list is replaced when the target moves between the system and a chara; going from one
    // chara target to another keeps it.
    if (param.m_lpList != names) param.SetList(names);
    cCtrlCombo<char>& rightParam = ByteCombo(IDC_STATUS_RIGHT_PARAM);
    names = StatusNames(ByteValue(IDC_STATUS_RIGHT_TARGET));
    if (rightParam.m_lpList != names) rightParam.SetList(names);
    const int rightKind = ByteValue(IDC_STATUS_RIGHT_KIND);
    // The right side has one group of controls per kind, and a group is enabled just while its
    // kind is chosen. With a random right side, for example, the two range boxes work and the
    // constant is greyed.
    EnableIds({IDC_STATUS_VALUE}, rightKind == CondRightConst);
    EnableIds({IDC_STATUS_RAND_LOW, IDC_STATUS_RAND_HIGH}, rightKind == CondRightRandom);
    EnableIds({IDC_STATUS_RIGHT_TARGET, IDC_STATUS_RIGHT_PARAM}, rightKind == CondRightStatus);
    EnableIds({IDC_STATUS_RIGHT_SCOPE}, rightKind == CondRightVar);
    UpdateRightVar();
}

// The variable box of one side: the chara variables while the side is a chara's
// "キャラ変数" (no rename), the names of the side's scope while it is a variable.
void cDlgCondStatus::UpdateSideVar(const cSide& side)
{
    const int kind = ByteValue(side.kindId);
    // The target has to be checked as well as the row, because the same row number means something
    // else in the system's list.
    if (kind == side.statusKind && ByteValue(side.targetId) != kSubjectSystem &&
        ByteValue(side.paramId) == kCharaStatusVar) {
        EnableIds({side.renameId}, 0);
        EnableIds({side.varId}, 1);
        ShowVarList(side.varId, 1, 0);
    } else if (kind == side.varKind) {
        EnableIds({side.varId, side.renameId}, 1);
        ShowVarList(side.varId, 0, ByteValue(side.scopeId));
    } else {
        // A constant, a random range or any other status needs no variable, so the box and its
        // rename button are both greyed.
        EnableIds({side.varId, side.renameId}, 0);
    }
}

// Filled by position, so the values must follow the member order of cSide, in the same way for
// both sides.
const cDlgCondStatus::cSide cDlgCondStatus::LeftSide = {
    IDC_STATUS_LEFT_KIND, IDC_STATUS_TARGET, IDC_STATUS_PARAM, IDC_STATUS_LEFT_SCOPE,
    IDC_STATUS_INDEX, IDC_STATUS_RENAME_LEFT, CondLeftStatus, CondLeftVar};
const cDlgCondStatus::cSide cDlgCondStatus::RightSide = {
    IDC_STATUS_RIGHT_KIND, IDC_STATUS_RIGHT_TARGET, IDC_STATUS_RIGHT_PARAM, IDC_STATUS_RIGHT_SCOPE,
    IDC_STATUS_RIGHT_INDEX, IDC_STATUS_RENAME_RIGHT, CondRightStatus, CondRightVar};

void cDlgCondStatus::UpdateLeftVar()
{
    UpdateSideVar(LeftSide);
}

void cDlgCondStatus::UpdateRightVar()
{
    UpdateSideVar(RightSide);
}

// The two sides differ here. A new right parameter affects just the right variable box, while a
// new left parameter also decides the operand ranges and the percent box. Both do nothing when
// their side is not a status.
void cDlgCondStatus::OnParamChange(int id)
{
    if (id == IDC_STATUS_RIGHT_PARAM) {
        if (ByteValue(IDC_STATUS_RIGHT_KIND) == CondRightStatus) UpdateRightVar();
        return;
    }
    if (ByteValue(IDC_STATUS_LEFT_KIND) != CondLeftStatus) return;
    UpdateLeftVar();
    const StatusEntry& row = FindStatus(ByteValue(IDC_STATUS_TARGET), ByteValue(IDC_STATUS_PARAM));
    if (row.m_strName.empty()) return;  // nothing chosen: the ranges stay as they are
    const int rightKind = ByteValue(IDC_STATUS_RIGHT_KIND);
    // Ranges go to the boxes of the right kind now in use. With a status whose operands run from 0
    // to 100 and a constant on the right, the constant box gets 0 to 100 and the random boxes keep
    // theirs; when the right side turns to random, OnKindCommand calls this again and they get it
    // too.
    if (rightKind == CondRightConst) ValueEdit(IDC_STATUS_VALUE).SetRange(row.m_nOperandMin, row.m_nOperandMax);
    if (rightKind == CondRightRandom) {
        ValueEdit(IDC_STATUS_RAND_LOW).SetRange(row.m_nOperandMin, row.m_nOperandMax);
        ValueEdit(IDC_STATUS_RAND_HIGH).SetRange(row.m_nOperandMin, row.m_nOperandMax);
    }
    cCtrl& percent = m_vCheck[0].m_Ctrl;
    percent.Enable(row.m_bCondPercent);
    // Greying alone would keep an old tick, so the box is also cleared for a status that allows no
    // percentage.
    if (!row.m_bCondPercent) percent.SetCheck(0);
    if (m_bInit)
        for (auto& edit : m_vValue) edit.m_Ctrl.OnChange();
}

// Returns 1 for whatever arrives, so the base class never runs UpdateControls from its own
// OnCommand. It is called here instead, since the ranges must be set after it, when the lists and
// the enabled boxes already match the new choice.
int cDlgCondStatus::OnKindCommand(WPARAM wParam)
{
    const int id = LOWORD(wParam);
    const int changed = GetChangedCtrl(wParam);
    switch (id) {
    case IDC_STATUS_PARAM:
    case IDC_STATUS_RIGHT_PARAM:
        if (changed) OnParamChange(id);
        return 1;
    case IDC_STATUS_RENAME_LEFT:
    case IDC_STATUS_RENAME_RIGHT:
        if (HIWORD(wParam) == BN_CLICKED) Rename(id);
        return 1;
    }
    if (!changed) return 1;
    UpdateControls();
    // A new left status, a new side of the left or a new kind of right side takes the
    // ranges of the status now shown.
    if (changed == IDC_STATUS_LEFT_KIND || changed == IDC_STATUS_TARGET ||
        changed == IDC_STATUS_RIGHT_KIND)
        OnParamChange(IDC_STATUS_PARAM);
    return 1;
}

void cDlgCondStatus::Rename(int buttonId)
{
    const cSide& side = buttonId == IDC_STATUS_RENAME_LEFT ? LeftSide : RightSide;
    const int index = VarCombo(side.varId).GetCurData();
    // Variables count from 1, so 0 means there is none to rename.
    if (index == 0) {
        MessageBeep(0);
        return;
    }
    const int scope = ByteValue(side.scopeId);
    if (scope != VarScopeCommon && scope != VarScopeStage) return;
    cgButton* button = FindCtrl(m_vButton, buttonId);
    // When the rename returns 0, the lists are left untouched.
    if (!RenameVariable(this, &button->m_Ctrl, scope, index, 0)) return;
    cVec<cStr>* names = ScopeNames(scope);
    // The names are rebuilt inside the same list object, so its address does not change and
    // ShowVarList would take it as already shown.
    MakeVarNameList(*names, scope);
    // Both sides may show these names.
    for (const cSide* each : {&LeftSide, &RightSide}) {
        cCtrlCombo<short>& combo = VarCombo(each->varId);
        // A side showing another scope or the chara variables is skipped. If both sides show
        // common variables, one rename refreshes both boxes.
        if (combo.m_lpList == names) combo.SetList(names);
    }
}
