// The variable condition dialogs.
#include "editors/data/DlgCondVar.h"

#include "data/CommandOptionTables.h"
#include "editors/flow/VarRename.h"
#include "resources/DataEditIds.h"

// Binds the controls of a variable condition to the fields of the condition being edited. One base
// class serves the common and the stage scope, and a separate class the chara variables. The
// constructors describe the bindings, AddBindings hands them over as controls, and AfterInit
// passes the variable combo box to ShowFirstWhenBelow. The scope names are in a member list that
// the combo box gets by address, so a rename rebuilds that list and sets it again.
cDlgCondScopeVar::cDlgCondScopeVar(int templateId, cWnd* parent, int kind,
                                   const cCondEditContext& context, cWndRegistry* registry,
                                   cCtrl* anchor, int center, int scope, int comboId)
    : cDlgCondEdit(templateId, parent, kind, context, registry, anchor, center),
      m_nScope(scope), m_nComboId(comboId)
{
    cEdCond& cond = Cond();
    MakeVarNameList(m_vNames, scope);
    SetBindings(m_vVarCombo, {ComboListDesc<short>(comboId, &cond.m_sVar, &m_vNames, 1)});
    // The limits are symmetric, -999999 to 999999.
    SetBindings(m_vValue, {EditValDesc<int>(IDC_COND_VALUE, &cond.m_nValue, -kCondValueLimit,
                                            kCondValueLimit, IDC_COND_VALUE_SPIN, 1)});
    SetBindings(m_vCompare,
                {ComboTableDesc<char>(IDC_COND_COMPARE, CondByte(cond.m_cCompare), CompareTable, 0)});
    SetBindings(m_vButton, {IdDesc(IDC_COND_RENAME)});
}

void cDlgCondScopeVar::AddBindings()
{
    AddCtrls(m_vVarCombo);
    AddCtrls(m_vValue);
    AddCtrls(m_vCompare);
    AddCtrls(m_vButton);
}

void cDlgCondScopeVar::AfterInit()
{
    ShowFirstWhenBelow(m_vVarCombo[0].m_Ctrl);
}

// Claims each notification of the rename button by returning 1, though only a click starts a
// rename; a command of another control gives 0.
int cDlgCondScopeVar::OnKindCommand(WPARAM wParam)
{
    if (LOWORD(wParam) != IDC_COND_RENAME) return 0;
    if (HIWORD(wParam) == BN_CLICKED) Rename();
    return 1;
}

void cDlgCondScopeVar::Rename()
{
    cCtrlCombo<short>& combo = m_vVarCombo[0].m_Ctrl;
    int saveCommon = (m_nScope == VarScopeCommon);
    // The number comes from the combo box and not from the condition, so the rename applies to the
    // variable selected now. A result of 0 leaves the list as it is.
    if (!RenameVariable(this, &m_vButton[0].m_Ctrl, m_nScope, combo.GetCurData(), saveCommon))
        return;
    // The list holds names made earlier, so it must be refilled before the combo box gets it
    // again; otherwise the old name would stay on show.
    MakeVarNameList(m_vNames, m_nScope);
    combo.SetList(&m_vNames);
}

// Differs from the stage dialog only in the scope and the combo box id passed to the base.
cDlgCondCommonVar::cDlgCondCommonVar(int templateId, cWnd* parent, int kind,
                                     const cCondEditContext& context, cWndRegistry* registry,
                                     cCtrl* anchor, int center)
    : cDlgCondScopeVar(templateId, parent, kind, context, registry, anchor, center,
                       VarScopeCommon, IDC_COND_COMMON_VAR)
{
}

cDlgCondStageVar::cDlgCondStageVar(int templateId, cWnd* parent, int kind,
                                   const cCondEditContext& context, cWndRegistry* registry,
                                   cCtrl* anchor, int center)
    : cDlgCondScopeVar(templateId, parent, kind, context, registry, anchor, center,
                       VarScopeStage, IDC_COND_STAGE_VAR)
{
}

// The names come from the fixed CharaVarNameTable, so there is no name list to build and no rename
// button.
cDlgCondCharaVar::cDlgCondCharaVar(int templateId, cWnd* parent, int kind,
                                   const cCondEditContext& context, cWndRegistry* registry,
                                   cCtrl* anchor, int center)
    : cDlgCondEdit(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCond& cond = Cond();
    SetBindings(m_vVarCombo, {ComboTableDesc<short>(IDC_COND_CHARA_VAR, &cond.m_sVar,
                                                    CharaVarNameTable, kCharaVarFirst)});
    SetBindings(m_vValue, {EditValDesc<int>(IDC_COND_VALUE, &cond.m_nValue, -kCondValueLimit,
                                            kCondValueLimit, IDC_COND_VALUE_SPIN, 1)});
    SetBindings(m_vCompare,
                {ComboTableDesc<char>(IDC_COND_COMPARE, CondByte(cond.m_cCompare), CompareTable, 0)});
}

void cDlgCondCharaVar::AddBindings()
{
    AddCtrls(m_vVarCombo);
    AddCtrls(m_vValue);
    AddCtrls(m_vCompare);
}

void cDlgCondCharaVar::AfterInit()
{
    ShowFirstWhenBelow(m_vVarCombo[0].m_Ctrl);
}
