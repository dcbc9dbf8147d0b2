// The status pages: their bindings, the defaults of a new command and their rules.
#include "editors/flow/DlgCmdStatus.h"

#include <initializer_list>

#include "data/CommandOptionTables.h"
#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "data/StatusTables.h"
#include "editors/flow/CmdParamPage.h"
#include "editors/flow/CondEditContext.h"
#include "editors/flow/VarRename.h"
#include "editors/stage/StageEditState.h"
#include "resources/CmdEditIds.h"
#include "ui/CtrlLookup.h"
#include "ui/NameList.h"

namespace {
// Positions of the choice tables that the rules test.
enum {
    // The kLeft and kRight values are compared with parameters 0 and 6 of a status command, the
    // kVanish values with parameter 0 of a vanish command and the kObtain values with parameter 0
    // of an item command. The boxes are bound with 0 as first value, so these numbers are stored
    // in commands and must keep the order of the choice tables.
    kLeftStatus = 0,
    kLeftVariable = 1,
    kRightConst = 0,
    kRightRandom = 1,
    kRightStatus = 2,
    kRightVariable = 3,
    kStatusHp = 1,
    kStatusSp = 2,
    kVanishChara = 0,
    kVanishShot = 1,
    kObtainCommon = 0,
    kObtainStage = 1
};


// Appends without clearing, so a list is filled once, in the constructor. The position in the list
// is the status number, because the status boxes are bound from 0.
void AddStatusNames(cVec<cStr>& list, const StatusEntry* table, int count)
{
    for (int i = 0; i < count; i++) list.push_back(table[i].m_strName);
}

// An owner of a chara's statuses: self or one of the four targets.
int IsCharaOwner(int owner)
{
    // False for the system and also for -1, the value of an owner box without a choice.
    return owner >= 0 && owner < kSubjectSystem;
}
}  // namespace

// ---- "ステータスの操作"

const cDlgCmdStatus::cSide cDlgCmdStatus::LeftSide = {
    IDC_STC_LEFT_KIND, IDC_STC_LEFT_OWNER, IDC_STC_LEFT_STATUS, IDC_STC_LEFT_SCOPE,
    IDC_STC_LEFT_VAR,  IDC_STC_LEFT_RENAME, kLeftStatus,       kLeftVariable};
// The last two numbers must be the side's own: kind 1 is a variable on the left but a random
// number on the right, where the variable is kind 3. Pass these two objects by reference and do
// not copy them, because Rename tells the sides apart by address.
const cDlgCmdStatus::cSide cDlgCmdStatus::RightSide = {
    IDC_STC_RIGHT_KIND, IDC_STC_RIGHT_OWNER,  IDC_STC_RIGHT_STATUS, IDC_STC_RIGHT_SCOPE,
    IDC_STC_RIGHT_VAR,  IDC_STC_RIGHT_RENAME, kRightStatus,         kRightVariable};

// Parameters 0 to 4 describe the left side (kind, scope, variable, owner, status) and 5 is the
// operation. 6 to 13 describe the right side: kind, constant, random minimum and maximum, scope,
// variable, owner, status. 14 is the percent check, 15 the calculation type, 16 the bar and 17 the
// invincibility check. The controls are bound to the addresses of these fields in the command.
cDlgCmdStatus::cDlgCmdStatus(int templateId, cWnd* parent, int kind,
                             const cCmdEditContext& context, cWndRegistry* registry,
                             cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCommand& cmd = Cmd();
    // Parameters 2 and 11 are variable numbers, whose name lists are bound from 1, so the 0 of an
    // empty command would match no entry. Parameter 16 starts the bar check as set. An existing
    // command keeps its stored values.
    if (IsNew()) {
        StartUntimed(cmd, 1);
        *CmdParamAt(cmd, 2) = 1;
        *CmdParamAt(cmd, 11) = 1;
        *CmdParamAt(cmd, 16) = 1;
    }
    // The lists are members because the combo boxes hold on to a pointer to them (m_lpList), which
    // the update methods compare. They are filled before the bindings below refer to them.
    AddStatusNames(m_vCharaStatus, CharaStatusTable, kCharaStatusCount);
    AddStatusNames(m_vSystemStatus, SystemStatusTable, kSystemStatusCount);
    MakeVarNameList(m_vCommonNames, VarScopeCommon);
    MakeVarNameList(m_vStageNames, VarScopeStage);
    // p reads the stored values, since the controls cannot be asked for a choice yet. The same
    // decisions are taken from the controls later, in UpdateSideVariable and ShowStatusNames.
    const int* p = CmdParamAt(cmd, 0);
    // Each variable box starts with the chara variables when its side is a status
    // "キャラ変数", else with the names of its side's scope.
    cDescCombo<int> left, right;
    if (p[0] == kLeftStatus && p[4] == kCharaStatusVar)
        left.SetTable(IDC_STC_LEFT_VAR, CmdParamAt(cmd, 2), CharaVarNameTable, kCharaVarFirst);
    else
        left.SetList(IDC_STC_LEFT_VAR, CmdParamAt(cmd, 2), ScopeNames(p[1]), 1);
    if (p[6] == kRightStatus && p[13] == kCharaStatusVar)
        right.SetTable(IDC_STC_RIGHT_VAR, CmdParamAt(cmd, 11), CharaVarNameTable, kCharaVarFirst);
    else
        right.SetList(IDC_STC_RIGHT_VAR, CmdParamAt(cmd, 11), ScopeNames(p[10]), 1);
    // The two status lists are picked by the stored owners, p[3] and p[12], because the same
    // status number names different entries for a chara and for the system.
    SetBindings(
        m_vCombo,
        {ComboTableDesc<int>(IDC_STC_LEFT_KIND, CmdParamAt(cmd, 0), LeftSideTable, 0),
         ComboTableDesc<int>(IDC_STC_LEFT_OWNER, CmdParamAt(cmd, 3), SubjectSelfSysTable, 0),
         ComboListDesc<int>(IDC_STC_LEFT_STATUS, CmdParamAt(cmd, 4), StatusNames(p[3]), 0),
         ComboTableDesc<int>(IDC_STC_LEFT_SCOPE, CmdParamAt(cmd, 1), VarTypeTable, 0), left,
         ComboTableDesc<int>(IDC_STC_OP, CmdParamAt(cmd, 5), CalcOpTable, 0),
         ComboTableDesc<int>(IDC_STC_RIGHT_KIND, CmdParamAt(cmd, 6), RightSideTable, 0),
         ComboTableDesc<int>(IDC_STC_RIGHT_OWNER, CmdParamAt(cmd, 12), SubjectSelfSysTable, 0),
         ComboListDesc<int>(IDC_STC_RIGHT_STATUS, CmdParamAt(cmd, 13), StatusNames(p[12]), 0),
         ComboTableDesc<int>(IDC_STC_RIGHT_SCOPE, CmdParamAt(cmd, 10), VarTypeTable, 0), right,
         ComboTableDesc<int>(IDC_STC_CALC, CmdParamAt(cmd, 15), CalcTypeTable, 0)});
    // This wide range holds until OnStatusChoice puts the operand range of the left status in its
    // place.
    SetBindings(m_vValue, {EditValDesc<int>(IDC_STC_CONST, CmdParamAt(cmd, 7), -999999, 999999,
                                            IDC_STC_CONST_SPIN, 1),
                           EditValDesc<int>(IDC_STC_RAND_MIN, CmdParamAt(cmd, 8), -999999, 999999,
                                            IDC_STC_RAND_MIN_SPIN, 1),
                           EditValDesc<int>(IDC_STC_RAND_MAX, CmdParamAt(cmd, 9), -999999, 999999,
                                            IDC_STC_RAND_MAX_SPIN, 1)});
    SetBindings(m_vCheck, {CheckDesc<int>(IDC_STC_BAR, CmdParamAt(cmd, 16)),
                           CheckDesc<int>(IDC_STC_NOT_INVINCIBLE, CmdParamAt(cmd, 17)),
                           CheckDesc<int>(IDC_STC_PERCENT, CmdParamAt(cmd, 14))});
    SetBindings(m_vButton, {IdDesc(IDC_STC_LEFT_RENAME), IdDesc(IDC_STC_RIGHT_RENAME)});
}

void cDlgCmdStatus::AddBindings()
{
    AddCtrls(m_vCombo);
    AddCtrls(m_vValue);
    AddCtrls(m_vCheck);
    AddCtrls(m_vButton);
}

// OnStatusChoice sets the operand ranges and the percent, calculation and bar controls, which
// UpdateControls does not touch, so opening the page needs both.
void cDlgCmdStatus::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlgCmd::OnInitDialog(wParam, lParam);
    OnStatusChoice(IDC_STC_LEFT_STATUS);
    OnStatusChoice(IDC_STC_RIGHT_STATUS);
    UpdateControls();
}

// The value a combo box of the page shows; the value before its first entry for none.
int cDlgCmdStatus::Value(int id)
{
    // The kind, owner, status and scope boxes start at 0, so -1 matches none of the positions the
    // rules test. An id that is not among the bound boxes gives the same -1.
    cgCombo<int>* combo = FindCtrl(m_vCombo, id);
    return combo ? combo->m_Ctrl.GetCurData() : -1;
}

cVec<cStr>* cDlgCmdStatus::StatusNames(int owner)
{
    // Owners other than the system, -1 included, get the chara's names, so the result is never
    // null.
    return owner == kSubjectSystem ? &m_vSystemStatus : &m_vCharaStatus;
}

cVec<cStr>* cDlgCmdStatus::ScopeNames(int scope)
{
    // A scope of -1 falls back to the common names in the same way.
    return scope == VarScopeStage ? &m_vStageNames : &m_vCommonNames;
}

void cDlgCmdStatus::ShowStatusNames(int statusId, int ownerId)
{
    cCtrlCombo<int>& combo = FindCtrl(m_vCombo, statusId)->m_Ctrl;
    cVec<cStr>* names = StatusNames(Value(ownerId));
    // Going from self to a target keeps the same list and does not refill the box; a change to or
    // from the system does.
    if (combo.m_lpList != names) combo.SetList(names);
}

void cDlgCmdStatus::UpdateControls()
{
    const int leftKind = Value(IDC_STC_LEFT_KIND);
    // Without a choice of kind (-1) the owner, status and scope boxes stay as they were. The
    // variable box is handled apart, since it serves both kinds.
    if (leftKind == kLeftStatus || leftKind == kLeftVariable) {
        EnableItem(IDC_STC_LEFT_OWNER, leftKind == kLeftStatus);
        EnableItem(IDC_STC_LEFT_STATUS, leftKind == kLeftStatus);
        EnableItem(IDC_STC_LEFT_SCOPE, leftKind == kLeftVariable);
    }
    UpdateLeftVariable();
    if (leftKind == kLeftStatus) ShowStatusNames(IDC_STC_LEFT_STATUS, IDC_STC_LEFT_OWNER);
    const int rightKind = Value(IDC_STC_RIGHT_KIND);
    if (rightKind == kRightStatus) ShowStatusNames(IDC_STC_RIGHT_STATUS, IDC_STC_RIGHT_OWNER);
    // Invincibility concerns a chara only.
    EnableItem(IDC_STC_NOT_INVINCIBLE,
               leftKind == kLeftStatus && IsCharaOwner(Value(IDC_STC_LEFT_OWNER)));
    // One kind opens its own controls and closes those of the others: kind 1 leaves the two random
    // edits open and closes the constant, owner, status and scope. Kind 3 opens the scope here and
    // its variable box through UpdateRightVariable below.
    if (rightKind >= kRightConst && rightKind <= kRightVariable) {
        EnableItem(IDC_STC_CONST, rightKind == kRightConst);
        EnableItem(IDC_STC_RAND_MIN, rightKind == kRightRandom);
        EnableItem(IDC_STC_RAND_MAX, rightKind == kRightRandom);
        EnableItem(IDC_STC_RIGHT_OWNER, rightKind == kRightStatus);
        EnableItem(IDC_STC_RIGHT_STATUS, rightKind == kRightStatus);
        EnableItem(IDC_STC_RIGHT_SCOPE, rightKind == kRightVariable);
    }
    UpdateRightVariable();
}

void cDlgCmdStatus::UpdateLeftVariable()
{
    UpdateSideVariable(LeftSide);
}

void cDlgCmdStatus::UpdateRightVariable()
{
    UpdateSideVariable(RightSide);
}

// The variable box of one side: the chara's variables while the side is a chara's
// "キャラ変数" (no rename), the names of the side's scope while it is a variable.
void cDlgCmdStatus::UpdateSideVariable(const cSide& side)
{
    // One box serves two sets of names. With kind status, a chara as owner and kCharaStatusVar as
    // status it takes the chara table; the same status number under the system as owner means
    // another status and ends in the last branch, which closes the box.
    cCtrlCombo<int>& combo = FindCtrl(m_vCombo, side.varId)->m_Ctrl;
    const int kind = Value(side.kindId);
    if (kind == side.statusKind && IsCharaOwner(Value(side.ownerId)) &&
        Value(side.statusId) == kCharaStatusVar) {
        EnableItem(side.varId, 1);
        EnableItem(side.renameId, 0);
        // The box remembers its table or list, and comparing the pointer avoids refilling it on
        // updates that change nothing here.
        if (combo.m_lpTable != CharaVarNameTable) combo.SetTable(CharaVarNameTable);
    } else if (kind == side.varKind) {
        EnableItem(side.varId, 1);
        EnableItem(side.renameId, 1);
        // The scope is read anew at each update, so a switch between common and stage variables
        // exchanges the names here.
        cVec<cStr>* names = ScopeNames(Value(side.scopeId));
        if (combo.m_lpList != names) combo.SetList(names);
    } else {
        // The names in the box stay as they are; the next branch that opens it exchanges them if
        // they no longer fit.
        EnableItem(side.varId, 0);
        EnableItem(side.renameId, 0);
    }
}

// The two sides are not treated alike. The operand is applied to the left side, so the left status
// decides ranges and options, while the right status matters just for the right variable box.
void cDlgCmdStatus::OnStatusChoice(int id)
{
    if (id == IDC_STC_RIGHT_STATUS) {
        if (Value(IDC_STC_RIGHT_KIND) == kRightStatus) UpdateRightVariable();
        return;
    }
    // A variable has no entry in the status table, so there is no maximum to compute against and
    // no bar to show, and the operand ranges are not set from a status.
    if (Value(IDC_STC_LEFT_KIND) == kLeftVariable) {
        EnableItem(IDC_STC_BAR, 0);
        EnableItem(IDC_STC_CALC, 0);
        return;
    }
    const int status = Value(IDC_STC_LEFT_STATUS);
    // This comes before the range check below, so that the variable box also follows a status
    // without an entry in the chara table, or no choice at all.
    UpdateLeftVariable();
    // The chara table gives the operand range also to the system's statuses.
    if (status < 0 || status >= kCharaStatusCount) return;
    const StatusEntry& entry = CharaStatusTable[status];
    // The range goes to the edits of the chosen right kind alone: the constant for kind 0, both
    // random edits for kind 1. The id test suffices because m_vValue holds just these three edits.
    const int rightKind = Value(IDC_STC_RIGHT_KIND);
    for (cgEditVal<int>& edit : m_vValue) {
        const int editId = edit.m_Ctrl.m_nId;
        if ((rightKind == kRightConst && editId == IDC_STC_CONST) ||
            (rightKind == kRightRandom && editId != IDC_STC_CONST))
            edit.m_Ctrl.SetRange(entry.m_nOperandMin, entry.m_nOperandMax);
    }
    // HP and SP of a chara are computed against their maximum or current value, and may
    // show a bar; the other statuses may be given in percent where their entry allows it.
    const int hpOrSp = IsCharaOwner(Value(IDC_STC_LEFT_OWNER)) &&
                       (status == kStatusHp || status == kStatusSp);
    // For self as owner and status 1 (HP) the percent check is closed and the calculation type and
    // bar are open. For the system and status 1, hpOrSp is 0: the percent check follows entry 1 of
    // the table and the other two are closed.
    EnableItem(IDC_STC_PERCENT, hpOrSp ? 0 : entry.m_bCmdPercent);
    EnableItem(IDC_STC_CALC, hpOrSp);
    EnableItem(IDC_STC_BAR, hpOrSp);
    // A value typed under the previous status is brought into the new range at once.
    if (m_bInit && m_nShownStatus != -1 && m_nShownStatus != status)
        for (cgEditVal<int>& edit : m_vValue) edit.m_Ctrl.OnChange();
    // The field starts at -1, so the first call, made while the page opens, records the status
    // without running OnChange over the stored operands. Choosing the same status again does not
    // run it either.
    m_nShownStatus = status;
}

// Other notifications of these four controls are answered with 1 as well, though nothing is done
// for them; 0 means that the id is not one of them.
int cDlgCmdStatus::OnPageCommand(WPARAM wParam)
{
    const int id = LOWORD(wParam);
    switch (id) {
    case IDC_STC_LEFT_STATUS:
    case IDC_STC_RIGHT_STATUS:
        if (HIWORD(wParam) == CBN_SELCHANGE) OnStatusChoice(id);
        return 1;
    case IDC_STC_LEFT_RENAME:
    case IDC_STC_RIGHT_RENAME:
        if (HIWORD(wParam) == BN_CLICKED) Rename(id == IDC_STC_LEFT_RENAME ? LeftSide : RightSide);
        return 1;
    }
    return 0;
}

// The names change at once; the page saves nothing: the common names reach their file when
// the program ends, the stage's with the stage.
void cDlgCmdStatus::Rename(const cSide& side)
{
    // side has to be LeftSide or RightSide itself, because its address selects the other side
    // further down.
    cCtrlCombo<int>& combo = FindCtrl(m_vCombo, side.varId)->m_Ctrl;
    // Outside the variable kind the box may show the chara variables, which come from a fixed
    // table and have no names to change.
    if (Value(side.kindId) != side.varKind) {
        if (combo.GetCurData() == 0) MessageBeep(0);
        return;
    }
    const int scope = Value(side.scopeId);
    cVec<cStr>* names = ScopeNames(scope);
    cgButton* button = FindCtrl(m_vButton, side.renameId);
    if (!RenameShownVariable(this, combo, &button->m_Ctrl, scope, *names, 0)) return;
    // The other side may show the same names.
    cCtrlCombo<int>& other =
        FindCtrl(m_vCombo, (&side == &LeftSide ? RightSide : LeftSide).varId)->m_Ctrl;
    // The pointer is still the same after a rename, so the comparison in UpdateSideVariable would
    // skip the refill and the old name would stay in view. SetList is therefore called directly.
    if (other.m_lpList == names) other.SetList(names);
}

// ---- "ステータスの操作2"

cDlgCmdStatus2::cDlgCmdStatus2(int templateId, cWnd* parent, int kind,
                               const cCmdEditContext& context, cWndRegistry* registry,
                               cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    // Parameter 0 is the owner, 1 the state and 2 the value.
    cEdCommand& cmd = Cmd();
    if (IsNew()) StartUntimed(cmd, 1);
    // Both lists keep the order of their tables and are bound from 0, so the position in the list
    // is the state number in parameter 1.
    for (const FlagEntry& entry : StatusFlagTable) m_vCharaStates.push_back(entry.m_strName);
    for (const FlagEntry& entry : ScrollTable) m_vSystemStates.push_back(entry.m_strName);
    const int owner = *CmdParamAt(cmd, 0);
    const FlagEntry& state = FindStatusFlag(owner, *CmdParamAt(cmd, 1));
    // The value box is bound to m_vChoices and not to the table entry, so another state is shown
    // by replacing the contents of this one vector. Its first choice stands for m_nFirst: with 1,
    // the second choice is stored as 2.
    m_vChoices = state.m_vChoice;
    SetBindings(m_vCombo,
                {ComboTableDesc<int>(IDC_ST2_OWNER, CmdParamAt(cmd, 0), SubjectSelfSysTable, 0),
                 ComboListDesc<int>(IDC_ST2_STATE, CmdParamAt(cmd, 1),
                                    owner == kSubjectSystem ? &m_vSystemStates : &m_vCharaStates,
                                    0),
                 ComboListDesc<int>(IDC_ST2_VALUE, CmdParamAt(cmd, 2), &m_vChoices, state.m_nFirst)});
}

void cDlgCmdStatus2::AddBindings()
{
    AddCtrls(m_vCombo);
}

// The state names come first, because the value list depends on the state that the box shows after
// a possible exchange of names.
void cDlgCmdStatus2::UpdateControls()
{
    const int owner = FindCtrl(m_vCombo, IDC_ST2_OWNER)->m_Ctrl.GetCurData();
    if (owner >= 0 && owner <= kSubjectSystem) {
        cCtrlCombo<int>& states = FindCtrl(m_vCombo, IDC_ST2_STATE)->m_Ctrl;
        cVec<cStr>* names = owner == kSubjectSystem ? &m_vSystemStates : &m_vCharaStates;
        if (states.m_lpList != names) states.SetList(names);
    }
    UpdateValueList();
}

void cDlgCmdStatus2::UpdateValueList()
{
    const int owner = FindCtrl(m_vCombo, IDC_ST2_OWNER)->m_Ctrl.GetCurData();
    // Without an owner the state number cannot be looked up, so the value list stays as it is.
    if (owner < 0 || owner > kSubjectSystem) return;
    const FlagEntry& state =
        FindStatusFlag(owner, FindCtrl(m_vCombo, IDC_ST2_STATE)->m_Ctrl.GetCurData());
    // The new choices must be in place before SetMin, which refills the box from them.
    m_vChoices = state.m_vChoice;
    cCtrlCombo<int>& values = FindCtrl(m_vCombo, IDC_ST2_VALUE)->m_Ctrl;
    values.SetMin(state.m_nFirst);  // refills from m_vChoices
}

int cDlgCmdStatus2::OnPageCommand(WPARAM wParam)
{
    // A new owner is not handled here; UpdateControls exchanges the state names for it and then
    // the values.
    if (LOWORD(wParam) != IDC_ST2_STATE) return 0;
    if (HIWORD(wParam) == CBN_SELCHANGE) UpdateValueList();
    return 1;
}

// ---- "消滅"

cDlgCmdVanish::cDlgCmdVanish(int templateId, cWnd* parent, int kind,
                             const cCmdEditContext& context, cWndRegistry* registry,
                             cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    // The parameters do not follow the order of the page: 0 is what vanishes, 1 the group and 2
    // the range.
    cEdCommand& cmd = Cmd();
    if (IsNew()) StartUntimed(cmd, 1);
    SetBindings(m_vCombo,
                {ComboTableDesc<int>(IDC_VANISH_WHAT, CmdParamAt(cmd, 0), VanishWhatTable, 0),
                 ComboTableDesc<int>(IDC_VANISH_RANGE, CmdParamAt(cmd, 2), VanishRangeTable, 0)});
    SetBindings(m_vValue, {EditValDesc<int>(IDC_VANISH_GROUP, CmdParamAt(cmd, 1), 0, 7,
                                            IDC_VANISH_GROUP_SPIN, 1)});
}

void cDlgCmdVanish::AddBindings()
{
    AddCtrls(m_vCombo);
    AddCtrls(m_vValue);
}

// Only charas and shots at large are chosen by range and group; children are the chara's own.
void cDlgCmdVanish::UpdateControls()
{
    // Closing the two controls does not reset them, so range and group reappear when the choice
    // returns to charas or shots.
    const int what = ItemChoice(IDC_VANISH_WHAT);
    const int atLarge = what == kVanishChara || what == kVanishShot;
    EnableItem(IDC_VANISH_RANGE, atLarge);
    EnableItem(IDC_VANISH_GROUP, atLarge);
}

// ---- "アイテムの取得"

cDlgCmdGetItem::cDlgCmdGetItem(int templateId, cWnd* parent, int kind,
                               const cCmdEditContext& context, cWndRegistry* registry,
                               cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCommand& cmd = Cmd();
    // Parameter 1 is the item number, counted from 1 as the box is bound, so 1 is the first item
    // of the palette.
    if (IsNew()) {
        StartUntimed(cmd, 1);
        *CmdParamAt(cmd, 1) = 1;
    }
    // The names must match the stored palette before the box is bound. For a palette other than 0
    // or 1 the list is still empty here.
    MakeItemList(m_vItems, *CmdParamAt(cmd, 0));
    // A common palette entry cannot name an entry of a stage palette.
    SetBindings(m_vCombo,
                {ComboTableDesc<int>(IDC_GET_PALETTE, CmdParamAt(cmd, 0),
                                     ObtainPaletteTableFor(StageEditState.DataEditMode), 0),
                 ComboListDesc<int>(IDC_GET_ITEM, CmdParamAt(cmd, 1), &m_vItems, 1)});
    SetBindings(m_vLabel, {IdDesc(IDC_GET_NOTE)});
}

void cDlgCmdGetItem::AddBindings()
{
    AddCtrls(m_vCombo);
    AddCtrls(m_vLabel);
}

// The note concerns flows: a chara's, or those an item's flow change carries.
void cDlgCmdGetItem::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlgCmd::OnInitDialog(wParam, lParam);
    const int flows = CurCondOwner() == CondOwnerChara;
    ShowItem(IDC_GET_NOTE, flows);
}

void cDlgCmdGetItem::UpdateControls()
{
    const int palette = FindCtrl(m_vCombo, IDC_GET_PALETTE)->m_Ctrl.GetCurData();
    // m_vItems is rebuilt in place and its address does not change, so SetList is needed to bring
    // the new names into the box. With no palette chosen the old names stay.
    if (MakeItemList(m_vItems, palette))
        FindCtrl(m_vCombo, IDC_GET_ITEM)->m_Ctrl.SetList(&m_vItems);
}

// Returns 0 without touching out when the palette is neither of the two, which UpdateControls
// takes as a sign to leave the box alone.
int cDlgCmdGetItem::MakeItemList(cVec<cStr>& out, int palette)
{
    if (palette == kObtainCommon)
        MakeNameList(out, CommonPalette.m_vItem);
    else if (palette == kObtainStage)
        MakeNameList(out, Stage.m_vItem);
    else
        return 0;
    return 1;
}
