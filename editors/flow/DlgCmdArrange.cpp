// The arrange and loop pages.
#include "editors/flow/DlgCmdArrange.h"

#include "data/CommandKinds.h"
#include "data/CommandOptionTables.h"
#include "data/StatusTables.h"
#include "editors/flow/CmdParamPage.h"
#include "editors/flow/VarRename.h"
#include "resources/CmdEditIds.h"

namespace {
// Runs two parameter pages: one picks a command kind, one of its setting items, an operation and a
// variable; the other sets how many commands a loop covers and how often. Both constructors leave
// without bindings when StartParamCommand gives 0; otherwise they write a new command's defaults
// and bind the controls to its int parameters. On the arrange page the kind decides the item list
// and what is enabled, and the source decides the variable list. UpdateControls reads both from
// the controls, so the lists follow the user's choice before OK stores it.
const int kArrangeParams = 5;
const int kLoopParams = 2;
// Positions in m_vCombo, which must keep the order of the constructor's SetBindings call; the
// parameter indexes run in the same order.
enum { kComboKind = 0, kComboItem, kComboOp, kComboSource, kComboVar };
// ArrangeVarTable.
enum { kSourceCommon = 0, kSourceStage = 1, kSourceChara = 2 };
const char* const kNoItems = "×　非対応";
}  // namespace

cDlgCmdArrange::cDlgCmdArrange(int templateId, cWnd* parent, int kind,
                               const cCmdEditContext& context, cWndRegistry* registry,
                               cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    for (int k = 1; k < kCharaKindCount; k++) m_vKinds.push_back(CmdKindName(kCmdSetChara, k));
    MakeVarNameList(m_vCommonNames, VarScopeCommon);
    MakeVarNameList(m_vStageNames, VarScopeStage);
    if (!StartParamCommand(*this, kArrangeParams)) return;
    cEdCommand& cmd = Cmd();
    // The defaults must be written before the item list and the source are taken from the
    // parameters below, or the lists would not match a new command.
    if (IsNew()) {
        cmd.m_vParam[0] = kCmdMoveStraight;
        cmd.m_vParam[4] = 1;
    }
    MakeItemList(cmd.m_vParam[0]);
    // The stored source picks the variable combo's first choices and the number its first line
    // stands for: kCharaVarFirst for chara variables, 1 for the other two lists.
    const int source = cmd.m_vParam[3];
    SetBindings(m_vCombo,
                {ComboListDesc<int>(IDC_ARRANGE_KIND, CmdParamAt(cmd, 0), &m_vKinds, 1),
                 ComboListDesc<int>(IDC_ARRANGE_ITEM, CmdParamAt(cmd, 1), &m_vItems, 0),
                 ComboTableDesc<int>(IDC_ARRANGE_OP, CmdParamAt(cmd, 2), CalcOpTable, 0),
                 ComboTableDesc<int>(IDC_ARRANGE_SOURCE, CmdParamAt(cmd, 3), ArrangeVarTable, 0),
                 source == kSourceChara
                     ? ComboTableDesc<int>(IDC_ARRANGE_VAR, CmdParamAt(cmd, 4), CharaVarNameTable,
                                           kCharaVarFirst)
                     : ComboListDesc<int>(IDC_ARRANGE_VAR, CmdParamAt(cmd, 4),
                                          source == kSourceStage ? &m_vStageNames
                                                                 : &m_vCommonNames,
                                          1)});
    SetBindings(m_vButton, {IdDesc(IDC_ARRANGE_RENAME)});
}

void cDlgCmdArrange::AddBindings()
{
    AddCtrls(m_vCombo);
    AddCtrls(m_vButton);
}

void cDlgCmdArrange::MakeItemList(int kind)
{
    m_vItems.Release();
    const int count = ArrangeParamCount(kind);
    for (int i = 0; i < count; i++) m_vItems.push_back(ArrangeParamName(kind, i));
    // A kind without items gets one placeholder line, so the combo is not left empty.
    if (count == 0) m_vItems.push_back(cStr(kNoItems));
}

void cDlgCmdArrange::UpdateControls()
{
    // The combos are missing when the constructor returned early, so indexing them would run past
    // the end.
    if (m_vCombo.Size() < kComboVar + 1) return;
    const int kind = m_vCombo[kComboKind].m_Ctrl.GetCurData();
    MakeItemList(kind);
    // The vector behind the combo has just been refilled, so it is handed over again.
    m_vCombo[kComboItem].m_Ctrl.SetList(&m_vItems);
    // With no items there is nothing to calculate on: the other controls are disabled and the
    // variable list stays as it was.
    if (ArrangeParamCount(kind) == 0) {
        for (int id : {IDC_ARRANGE_SOURCE, IDC_ARRANGE_VAR, IDC_ARRANGE_OP, IDC_ARRANGE_RENAME})
            EnableItem(id, 0);
        return;
    }
    for (int id : {IDC_ARRANGE_SOURCE, IDC_ARRANGE_VAR, IDC_ARRANGE_OP}) EnableItem(id, 1);
    const int source = m_vCombo[kComboSource].m_Ctrl.GetCurData();
    // Chara variable names come from a fixed table and cannot be renamed.
    EnableItem(IDC_ARRANGE_RENAME, source != kSourceChara);
    ShowVariables(source);
}

void cDlgCmdArrange::ShowVariables(int source)
{
    cCtrlCombo<int>& variable = m_vCombo[kComboVar].m_Ctrl;
    // A source other than chara or stage shows the common names.
    if (source == kSourceChara)
        variable.SetTable(CharaVarNameTable);
    else
        variable.SetList(source == kSourceStage ? &m_vStageNames : &m_vCommonNames);
}

int cDlgCmdArrange::OnPageCommand(WPARAM wParam)
{
    if (LOWORD(wParam) != IDC_ARRANGE_RENAME) return 0;
    if (HIWORD(wParam) == BN_CLICKED) RenameShownVariable();
    // Answers 1 for every notification of the button, not just a click, so the base does not go on
    // to UpdateControls.
    return 1;
}

void cDlgCmdArrange::RenameShownVariable()
{
    if (m_vCombo.Size() < kComboVar + 1) return;
    const int index = m_vCombo[kComboVar].m_Ctrl.GetCurData();
    // The variable lists start at 1, so 0 names no variable to rename.
    if (index == 0) {
        MessageBeep(0);
        return;
    }
    const int source = m_vCombo[kComboSource].m_Ctrl.GetCurData();
    if (source != kSourceCommon && source != kSourceStage) return;
    const int scope = source == kSourceCommon ? VarScopeCommon : VarScopeStage;
    // Nothing is saved here: the names reach their files with the editor's next save.
    if (!RenameVariable(this, Item(IDC_ARRANGE_RENAME), scope, index, 0)) return;
    // Only the renamed scope's list is built again, then shown again so that the combo offers the
    // new name.
    MakeVarNameList(scope == VarScopeCommon ? m_vCommonNames : m_vStageNames, scope);
    ShowVariables(source);
}

cDlgCmdLoop::cDlgCmdLoop(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                         cWndRegistry* registry, cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    if (!StartParamCommand(*this, kLoopParams)) return;
    cEdCommand& cmd = Cmd();
    if (IsNew()) {
        // Parameter 0 is the repeat count and parameter 1 the number of commands, so 2 and 1 run
        // one command twice. The edits below are bound the other way round, commands first.
        cmd.m_vParam[0] = 2;
        cmd.m_vParam[1] = 1;
    }
    SetBindings(m_vEdit, {EditValDesc<int>(IDC_LOOP_COMMANDS, CmdParamAt(cmd, 1), 1, 999,
                                           IDC_LOOP_COMMANDS_SPIN, 1),
                          EditValDesc<int>(IDC_LOOP_COUNT, CmdParamAt(cmd, 0), 1, 99,
                                           IDC_LOOP_COUNT_SPIN, 1)});
}

void cDlgCmdLoop::AddBindings()
{
    AddCtrls(m_vEdit);
}
