// The code page.
#include "editors/flow/DlgCmdCode.h"

#include "editors/flow/ExprCheck.h"
#include "editors/flow/VarRename.h"
#include "resources/CmdEditIds.h"

// The longest code line, in single-byte characters.
static const int kCodeLength = 100;

cDlgCmdCode::cDlgCmdCode(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                         cWndRegistry* registry, cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    MakeVarNameList(m_vCommonNames, VarScopeCommon);
    MakeVarNameList(m_vStageNames, VarScopeStage);
    SetBindings(m_vText, {EditStrDesc(IDC_CODE_TEXT, &Cmd().m_strText, kCodeLength, 0)});
    SetBindings(m_vVarCombo,
                {ComboListDesc<short>(IDC_CODE_COMMON_VAR, &m_sCommonVar, &m_vCommonNames, 1),
                 ComboListDesc<short>(IDC_CODE_STAGE_VAR, &m_sStageVar, &m_vStageNames, 1)});
    SetBindings(m_vButton, {IdDesc(IDC_CODE_COMMON_RENAME), IdDesc(IDC_CODE_STAGE_RENAME)});
}

void cDlgCmdCode::AddBindings()
{
    AddCtrls(m_vText);
    AddCtrls(m_vVarCombo);
    AddCtrls(m_vButton);
}

int cDlgCmdCode::CheckOk()
{
    // The line OK stores: an unchanged stored line longer than the edit holds is stored
    // whole, so it is checked whole.
    cStr line;
    m_vText[0].m_Ctrl.GetStoreText(line);
    return CheckExpression(line.GetStr());
}

int cDlgCmdCode::OnPageCommand(WPARAM wParam)
{
    int scope;
    switch (LOWORD(wParam)) {
    case IDC_CODE_COMMON_RENAME: scope = VarScopeCommon; break;
    case IDC_CODE_STAGE_RENAME: scope = VarScopeStage; break;
    default: return 0;
    }
    if (HIWORD(wParam) == BN_CLICKED) Rename(scope);
    return 1;
}

void cDlgCmdCode::Rename(int scope)
{
    const size_t i = scope == VarScopeCommon ? 0 : 1;
    // The common names reach their file at once; the stage's are saved with the stage.
    RenameShownVariable(this, m_vVarCombo[i].m_Ctrl, &m_vButton[i].m_Ctrl, scope,
                        scope == VarScopeCommon ? m_vCommonNames : m_vStageNames,
                        scope == VarScopeCommon);
}
