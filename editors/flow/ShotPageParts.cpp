// The rows, rules and lists the shot, sword and summon pages share.
#include "editors/flow/ShotPageParts.h"

#include "data/CommandOptionTables.h"
#include "data/CommonPalette.h"
#include "data/Database.h"
#include "data/EdStage.h"
#include "data/EntryOptionTables.h"
#include "editors/flow/ComboSound.h"
#include "editors/stage/StageEditState.h"
#include "resources/CmdEditIds.h"

// Supplies the pages that edit a shot record with shared rows and the rules that keep them
// consistent. The constructor makes sure the record exists, the Bind functions collect rows
// pointing into it, and AddBindings hands the collected rows to the dialog. While the page is
// open, UpdateParamRows and UpdateItemList adapt the controls to the current choices. The name
// lists are members because the combo boxes refer to them by address.
const cParamRowIds FormationRowIds = {
    {IDC_SHOT_FORM_PARAM1, IDC_SHOT_FORM_PARAM2, IDC_SHOT_FORM_PARAM3},
    {IDC_SHOT_FORM_LABEL1, IDC_SHOT_FORM_LABEL2, IDC_SHOT_FORM_LABEL3}};
// Position p of both arrays must belong to the same parameter, because UpdateParamRows uses one
// index for the edit, the label and the description.
const cParamRowIds ShotMoveRowIds = {
    {IDC_SHOT_MOVE_PARAM1, IDC_SHOT_MOVE_PARAM2, IDC_SHOT_MOVE_PARAM3},
    {IDC_SHOT_MOVE_LABEL1, IDC_SHOT_MOVE_LABEL2, IDC_SHOT_MOVE_LABEL3}};

// ItemSourceNames positions.
enum { kItemFromNone = 0, kItemFromCommon = 1, kItemFromStage = 2 };

const cStr* ShotItemSourceTable(int mode)
{
    return mode == kEditCommonPalette ? ItemSourceNamesCommon : ItemSourceNames;
}

cDlgCmdShotParts::cDlgCmdShotParts(int templateId, cWnd* parent, int kind,
                                   const cCmdEditContext& context, cWndRegistry* registry,
                                   cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    // Every binding points into the shot record, so it must exist before them.
    cEdCommand& cmd = Cmd();
    // A new command gets a record in any case, an existing one only when it has none. Shot()
    // dereferences the pointer without a test, so every Bind function depends on this line.
    if (IsNew() || !cmd.m_pShot.Get()) CreateShared(cmd.m_pShot);
}

// Hands over what the Bind functions have collected, so they must have run before. Each vector
// holds one type of control, hence one call per vector; a group the page did not bind adds
// nothing.
void cDlgCmdShotParts::AddBindings()
{
    AddCtrls(m_vShort);
    AddCtrls(m_vByte);
    AddCtrls(m_vInt);
    AddCtrls(m_vCheck);
    AddCtrls(m_vCombo);
    AddCtrls(m_vNameCombo);
    AddCtrls(m_vLabel);
}

int cDlgCmdShotParts::OnPageCommand(WPARAM wParam)
{
    if (LOWORD(wParam) != IDC_CMD_SOUND) return 0;
    // Only a changed selection plays the sound, but the 1 below is returned for every notification
    // of this combo box, such as its opening or closing. Commands of other controls return 0 above
    // and stay with the caller.
    if (HIWORD(wParam) == CBN_SELCHANGE) PlayComboSound(m_hWnd, m_vNameCombo, IDC_CMD_SOUND);
    return 1;
}

void cDlgCmdShotParts::BindSound()
{
    cEdCommand& cmd = Cmd();
    MakeNameListEx(m_vAnimeNames, Database.m_vAnime, "なし", 0, 2, 0);
    MakeNameListEx(m_vSoundNames, Database.m_vSound, "なし", 0, 2, 0);
    // Both rows keep the address of a name vector, so the vectors have to live as long as the
    // controls; a local list would leave the combo boxes with a dangling pointer.
    AddBindingRows(m_vNameCombo,
                   {ComboListDesc<short>(IDC_MOVE_ANIME, &cmd.m_sAnime, &m_vAnimeNames, 0),
                    ComboListDesc<short>(IDC_CMD_SOUND, &cmd.m_sSound, &m_vSoundNames, 0)});
    AddBindingRows(m_vCheck,
                   {CheckDesc<char>(IDC_CMD_SOUND_OFFSCREEN, ByteField(cmd.m_bMuteOffscreen))});
}

void cDlgCmdShotParts::BindFormation()
{
    cEdShot& shot = Shot();
    AddBindingRows(m_vCombo,
                   {ComboTableDesc<char>(IDC_SHOT_FORMATION, ByteField(shot.m_cFormation),
                                         FormationTable, 0),
                    ComboTableDesc<char>(IDC_SHOT_DIR, ByteField(shot.m_cDir), DirectionTable, 0),
                    ComboTableDesc<char>(IDC_SHOT_AIM_AT, ByteField(shot.m_cAimAt), AimAtTable, 0),
                    ComboTableDesc<char>(IDC_SHOT_AIM_TARGET, ByteField(shot.m_cAimTarget),
                                         TargetNoTable, 0)});
    // The parameters take the ranges of their formation once the page is open.
    AddBindingRows(m_vShort,
                   {EditValDesc<short>(IDC_SHOT_FORM_PARAM1, &shot.m_sFormParam[0], 0, 999,
                                       IDC_SHOT_FORM_PARAM1_SPIN, 1),
                    EditValDesc<short>(IDC_SHOT_FORM_PARAM2, &shot.m_sFormParam[1], 0, 999,
                                       IDC_SHOT_FORM_PARAM2_SPIN, 1),
                    EditValDesc<short>(IDC_SHOT_FORM_PARAM3, &shot.m_sFormParam[2], 0, 999,
                                       IDC_SHOT_FORM_PARAM3_SPIN, 1)});
    AddBindingRows(m_vLabel, {IdDesc(IDC_SHOT_FORM_LABEL1), IdDesc(IDC_SHOT_FORM_LABEL2),
                              IdDesc(IDC_SHOT_FORM_LABEL3)});
    // The count is stored in one byte, and 127 is the largest value a signed byte holds. The
    // minimum of 1 keeps the user from entering a shot command without shots.
    AddBindingRows(m_vByte, {EditValDesc<char>(IDC_SHOT_COUNT, ByteField(shot.m_cCount), 1, 127,
                                               IDC_SHOT_COUNT_SPIN, 1)});
}

void cDlgCmdShotParts::BindOffset()
{
    cEdShot& shot = Shot();
    // These rows go into the same vector as the formation parameters, so a page can bind both
    // groups and ShortEdit finds the rows of either by id.
    AddBindingRows(m_vShort, {EditValDesc<short>(IDC_SHOT_OFFSET_X, &shot.m_sOffsetX, -640, 640,
                                                 IDC_SHOT_OFFSET_X_SPIN, 1),
                              EditValDesc<short>(IDC_SHOT_OFFSET_Y, &shot.m_sOffsetY, -640, 640,
                                                 IDC_SHOT_OFFSET_Y_SPIN, 1)});
    AddBindingRows(m_vCheck, {CheckDesc<char>(IDC_SHOT_MIRROR_X, ByteField(shot.m_bMirrorX)),
                              CheckDesc<char>(IDC_SHOT_MIRROR_Y, ByteField(shot.m_bMirrorY))});
}

void cDlgCmdShotParts::BindPerformance()
{
    cEdShot& shot = Shot();
    const int mode = StageEditState.DataEditMode;
    AddBindingRows(m_vByte,
                   {EditValDesc<char>(IDC_SHOT_FORCE, ByteField(shot.m_cForce), 0, 7,
                                      IDC_SHOT_FORCE_SPIN, 1),
                    EditValDesc<char>(IDC_SHOT_IMPACT, ByteField(shot.m_cImpact), -20, 20,
                                      IDC_SHOT_IMPACT_SPIN, 1)});
    AddBindingRows(m_vInt, {EditValDesc<int>(IDC_SHOT_POWER, &shot.m_nPower, -999999, 999999,
                                             IDC_SHOT_POWER_SPIN, 1)});
    AddBindingRows(m_vCheck, {CheckDesc<char>(IDC_SHOT_SAME_FORCE, ByteField(shot.m_bSameForce)),
                              CheckDesc<char>(IDC_SHOT_ATTACK, ByteField(shot.m_bAttack))});
    AddBindingRows(m_vCombo,
                   {ComboTableDesc<char>(IDC_SHOT_SCALE, ByteField(shot.m_cScale), GiantNames,
                                         kGiantFirst),
                    ComboTableDesc<char>(IDC_SHOT_FLOW_ID, ByteField(shot.m_cFlowId),
                                         FlowIdAllTable, 0),
                    ComboTableDesc<char>(IDC_SHOT_ITEM_PALETTE, ByteField(shot.m_cItemPalette),
                                         ShotItemSourceTable(mode), 0)});
    MakeNameListEx(m_vEffectNames, Database.m_vEffect, "なし", 0, 2, 0);
    // The source comes from the record because this runs in the page's constructor, before the
    // combo box can be asked; UpdateItemList later reads the combo box instead. For a source that
    // is neither common nor stage, m_vEntryNames is not filled here.
    const int source = shot.m_cItemPalette;
    if (source == kItemFromCommon) MakeNameList(m_vEntryNames, CommonPalette.m_vItem);
    if (source == kItemFromStage) MakeNameList(m_vEntryNames, Stage.m_vItem);
    // The two lists count differently: the effect names begin with "なし" for index 0, while the
    // item names begin with palette entry 1, hence the final 0 and 1.
    AddBindingRows(m_vNameCombo,
                   {ComboListDesc<short>(IDC_SHOT_EFFECT, &shot.m_sEffect, &m_vEffectNames, 0),
                    ComboListDesc<short>(IDC_SHOT_ITEM, &shot.m_sItem, &m_vEntryNames, 1)});
}

void cDlgCmdShotParts::BindDisplay()
{
    cEdShot& shot = Shot();
    AddBindingRows(m_vCheck,
                   {CheckDesc<char>(IDC_SHOT_TRANSPARENT, ByteField(shot.m_bTransparent))});
    AddBindingRows(m_vByte,
                   {EditValDesc<char>(IDC_SHOT_Z, ByteField(shot.m_cZ), 0, 7, IDC_SHOT_Z_SPIN, 1)});
}

cgEditVal<short>* cDlgCmdShotParts::ShortEdit(int id)
{
    // The id is cut to 16 bits to match the type of m_nId. The result points at the live row in
    // m_vShort, not at a copy, and is null when the page has not bound that id.
    for (cgEditVal<short>& edit : m_vShort)
        if (edit.m_Ctrl.m_nId == (uint16_t)id) return &edit;
    return nullptr;
}

void cDlgCmdShotParts::UpdateParamRows(const cParamRowIds& ids,
                                       const cParamDesc& (*lookup)(int, int), int choice,
                                       int& previous)
{
    // The value -1 marks the opening, when the stored parameters must survive. Opening with choice
    // 2 keeps them, going from 2 to 3 loads the defaults of 3, and a second call with 3 resets
    // nothing, because previous is updated through the reference at the end.
    const int reset = previous != -1 && previous != choice;
    for (int p = 0; p < 3; p++) {
        const cParamDesc& desc = lookup(choice, p);
        if (cCtrl* label = Item(ids.m_aLabel[p])) label->SetText(desc.m_strLabel.GetStr());
        cgEditVal<short>* edit = ShortEdit(ids.m_aEdit[p]);
        if (!edit) continue;
        cCtrlEditVal<short>& ctrl = edit->m_Ctrl;
        // An unused parameter keeps what it holds: it is only disabled.
        ctrl.Enable(desc.IsUsed());
        if (desc.IsUsed()) {
            ctrl.SetRange(desc.m_sMin, desc.m_sMax);
            ctrl.OnChange();
        }
        // This comes after SetRange, so for a used parameter the default meets the limits of the
        // new choice and not those of the old one.
        if (reset) ctrl.SetValue(desc.m_sDefault);
    }
    previous = choice;
}

void cDlgCmdShotParts::UpdateItemList()
{
    const int source = ItemChoice(IDC_SHOT_ITEM_PALETTE);
    // The pointer stays null for every source except common and stage. The item combo box is then
    // disabled but not refilled, so its names and its selection stay as they were.
    const cVec<cEdItem>* list = nullptr;
    if (source == kItemFromCommon) list = &CommonPalette.m_vItem;
    if (source == kItemFromStage) list = &Stage.m_vItem;
    EnableItem(IDC_SHOT_ITEM, list != nullptr);
    if (list) RefillEntryList(IDC_SHOT_ITEM, m_vEntryNames, list);
}

void cDlgCmdShotParts::RefillCombo(int id, cVec<cStr>& names, int listed)
{
    cgCombo<short>* binding = FindCtrl(m_vNameCombo, id);
    if (!binding) return;
    cCtrlCombo<short>& combo = binding->m_Ctrl;
    // The value the user sees, or the stored one while nothing is chosen.
    const int chosen = SendMessageA(combo.m_hWnd, CB_GETCURSEL, 0, 0) != CB_ERR;
    // The value has to be read before SetList, which can move the selection and with it the result
    // of GetCurData.
    const short value = chosen ? combo.GetCurData() : *combo.m_lpValue;
    combo.SetList(&names);
    // The list's own refill moves a value it lacks to its nearest entry; a palette index
    // must not change behind the user's back.
    const int position = listed ? combo.DataToPos(value) : -1;
    // With 5 names the positions 0 to 4 are selected, while 5 or more clears the selection. A call
    // with listed 0 arrives here with -1 and clears it too.
    if (position < 0 || position >= names.Size()) SendMessageA(combo.m_hWnd, CB_SETCURSEL, (WPARAM)-1, 0);
    else combo.SelectData(value);
}
