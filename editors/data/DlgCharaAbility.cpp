// The chara ability page.
#include "editors/data/DlgCharaAbility.h"

#include <cstdint>

#include "data/Database.h"
#include "data/EntryOptionTables.h"
#include "draw/CellDraw.h"
#include "editors/data/GraphicCtrls.h"
#include "resources/DataEditIds.h"
#include "ui/NameList.h"

// Edits a chara's fighting values and shows a small preview of it. The controls are bound to
// m_Data, the page's own copy, which the constructor fills from the target once the bindings
// exist; OnInitDialog attaches them to the window. ApplyRules closes the computer-only controls
// for a player chara, and OnGroup refines that for the group number. Both leave groups with a
// ticked inheritance box alone.
cDlgCharaAbility* CharaAbilityPage = nullptr;

namespace {
// The page's inheritance groups: HP to HoldItem.
enum { kGroupAction = 9, kGroupGroup = 10, kGroupScore = 11, kGroupHoldItem = 12 };
// IsTicked and m_lpGroups work with the row position, so the rows must stay in step with the
// kGroup constants: action, group, score and hold item are rows 9 to 12. The row count 13 is also
// passed to the base constructor.
const cInheritGroup CharaAbilityGroups[13] = {
    {kCharaInheritHP, IDC_CA_INHERIT_HP, {IDC_CHARA_HP}},
    {kCharaInheritSP, IDC_CA_INHERIT_SP, {IDC_CHARA_SP}},
    {kCharaInheritBodyHitRange, IDC_CA_INHERIT_HIT_RANGE, {IDC_CHARA_HIT_RANGE}},
    {kCharaInheritBodyPower, IDC_CA_INHERIT_POWER, {IDC_CHARA_POWER}},
    {kCharaInheritBodyImpact, IDC_CA_INHERIT_IMPACT, {IDC_CHARA_IMPACT}},
    {kCharaInheritBodyEffect, IDC_CA_INHERIT_EFFECT, {IDC_CHARA_BODY_EFFECT}},
    {kCharaInheritDefence, IDC_CA_INHERIT_DEFENCE, {IDC_CHARA_DEFENCE}},
    {kCharaInheritImpactResist, IDC_CA_INHERIT_RESIST, {IDC_CHARA_RESIST}},
    {kCharaInheritStopEase, IDC_CA_INHERIT_STOP_EASE, {IDC_CHARA_STOP_EASE}},
    {kCharaInheritAction, IDC_CA_INHERIT_ACTION, {IDC_CHARA_ACT_RANGE, IDC_CHARA_ACT_JUDGE}},
    {kCharaInheritGroup, IDC_CA_INHERIT_GROUP, {IDC_CHARA_HAS_GROUP, IDC_CHARA_GROUP}},
    {kCharaInheritScore, IDC_CA_INHERIT_SCORE, {IDC_CHARA_SCORE}},
    {kCharaInheritHoldItem, IDC_CA_INHERIT_HOLD_ITEM, {IDC_CHARA_HOLD_ITEM}},
};
// The groups only a computer chara has.
const int ComputerGroups[] = {kGroupAction, kGroupGroup, kGroupScore, kGroupHoldItem};

// Places in m_vCheck, in the order in which the constructor binds the boxes.
enum { kCheckHasGroup, kCheckHoldItem };

char* Byte(int8_t& field)
{
    return reinterpret_cast<char*>(&field);
}
}  // namespace

cDlgCharaAbility::cDlgCharaAbility(int templateId, cWnd* parent, int kind, cWndRegistry* registry)
    : cDataPage<cEdChara>(templateId, parent, kind, registry, CharaAbilityGroups, 13)
{
    cEdChara& c = m_Data;
    // HP starts at 1 while SP and defence may be 0; body power and score also take negative
    // values.
    SetBindings(m_vIntEdit,
                {EditValDesc<int>(IDC_CHARA_HP, &c.m_nHP, 1, 999999, IDC_CHARA_HP_SPIN, 1),
                 EditValDesc<int>(IDC_CHARA_SP, &c.m_nSP, 0, 999999, IDC_CHARA_SP_SPIN, 1),
                 EditValDesc<int>(IDC_CHARA_POWER, &c.m_nBodyPower, -999999, 999999,
                                  IDC_CHARA_POWER_SPIN, 1),
                 EditValDesc<int>(IDC_CHARA_DEFENCE, &c.m_nDefence, 0, 999999, IDC_CHARA_DEFENCE_SPIN, 1),
                 EditValDesc<int>(IDC_CHARA_SCORE, &c.m_nScore, -999999, 999999, IDC_CHARA_SCORE_SPIN, 1)});
    SetBindings(m_vShortEdit,
                {EditValDesc<short>(IDC_CHARA_STOP_EASE, &c.m_sStopEase, 0, 200, IDC_CHARA_STOP_EASE_SPIN, 1),
                 EditValDesc<short>(IDC_CHARA_GROUP, &c.m_sGroup, 0, 59, IDC_CHARA_GROUP_SPIN, 1)});
    SetBindings(m_vImpact, {EditValDesc<char>(IDC_CHARA_IMPACT, Byte(c.m_cBodyImpact), -20, 20,
                                              IDC_CHARA_IMPACT_SPIN, 1)});
    // The field is signed but the edit works on unsigned char. Within 0 to 20 both types hold the
    // same bits, so the cast does not change the value.
    SetBindings(m_vResist, {EditValDesc<unsigned char>(IDC_CHARA_RESIST,
                                                       reinterpret_cast<unsigned char*>(&c.m_cImpactResist),
                                                       0, 20, IDC_CHARA_RESIST_SPIN, 1)});
    SetBindings(m_vCheck, {CheckDesc<char>(IDC_CHARA_HAS_GROUP, Byte(c.m_bGroup)),
                           CheckDesc<char>(IDC_CHARA_HOLD_ITEM, Byte(c.m_bHoldItem))});
    SetBindings(m_vByteCombo,
                {ComboTableDesc<char>(IDC_CHARA_HIT_RANGE, Byte(c.m_cBodyHitRange), BodyHitRangeNames, 0),
                 ComboTableDesc<char>(IDC_CHARA_ACT_RANGE, Byte(c.m_cActRange), ActRangeNames, 0),
                 ComboTableDesc<char>(IDC_CHARA_ACT_JUDGE, Byte(c.m_cActJudge), ActJudgeNames, 0)});
    // Only the address of the name list is taken here; SetData fills the list.
    SetBindings(m_vEffect,
                {ComboListDesc<short>(IDC_CHARA_BODY_EFFECT, &c.m_sBodyEffect, &m_vEffectNames, 0)});
    cDescPicture preview;
    preview.Set(IDC_DATA_PREVIEW, 32, 32);
    SetBindings(m_vPicture, {preview});
    AddWatch(Watch<cDlgCharaAbility>(CtrlCheck, IDC_CHARA_HAS_GROUP, &cDlgCharaAbility::OnGroup));
    CharaAbilityPage = this;
    // Comes after the bindings so that they are in place when the target's values arrive in
    // m_Data.
    SetData(cDataKind<cEdChara>::Target());
}

cDlgCharaAbility::~cDlgCharaAbility()
{
    if (CharaAbilityPage == this) CharaAbilityPage = nullptr;
}

void cDlgCharaAbility::SetData(const cEdChara* chara)
{
    cDataPage<cEdChara>::SetData(chara);
    // Rebuilt on each load, so the choices follow the effects the database holds at that moment.
    MakeNameListEx(m_vEffectNames, Database.m_vEffect, "なし", 0, 2, 0);
}

void cDlgCharaAbility::ResetRanges()
{
    ResetEditRanges(m_vIntEdit);
    ResetEditRanges(m_vShortEdit);
    ResetEditRanges(m_vImpact);
    ResetEditRanges(m_vResist);
}

void cDlgCharaAbility::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlg::OnInitDialog(wParam, lParam);
    AddCtrls(m_vIntEdit);
    AddCtrls(m_vShortEdit);
    AddCtrls(m_vImpact);
    AddCtrls(m_vResist);
    AddCtrls(m_vCheck);
    AddCtrls(m_vByteCombo);
    AddCtrls(m_vEffect);
    AddCtrls(m_vPicture);
    InitPage();
    FinishInit();
}


void cDlgCharaAbility::ApplyRules()
{
    // Operation 0 is the player. With no box ticked, a player chara loses the action condition,
    // both group controls, the score and the item box.
    const int computer = m_Data.m_cOperation != 0;
    for (int g : ComputerGroups) {
        // A ticked group takes its values from the source, so its controls must not be opened
        // here.
        if (IsTicked(g)) continue;
        for (int id : m_lpGroups[g].m_aCtrlIds) {
            // Groups have different numbers of controls; a 0 ends the used part of the array.
            if (!id) break;
            EnableItem(id, computer);
        }
    }
    // Without a source there is nothing to inherit, so the boxes are closed while the source kind
    // is 0.
    EnableBoxes(m_Data.m_cInheritKind != 0);
}

void cDlgCharaAbility::OnGroup()
{
    // The box is disabled for a player chara. Without this test a checked box would open the group
    // number again, against the rule in ApplyRules.
    if (IsTicked(kGroupGroup) || !m_vCheck[kCheckHasGroup].m_Ctrl.IsEnabled()) return;
    EnableItem(IDC_CHARA_GROUP, m_vCheck[kCheckHasGroup].m_Ctrl.GetCheck() != 0);
}

void cDlgCharaAbility::OnDraw()
{
    if (!m_bInit || !m_hWnd) return;
    // m_Drawn is refreshed from m_Data at every draw, so the picture shows the page's copy and not
    // the stored chara.
    TakeCharaLook(m_Drawn, m_Data);
    DrawPreviewPicture(m_vPicture[0].m_Ctrl,
                       [this](cDib& canvas) { DrawCharaGraphic(canvas, 0, 0, m_Drawn, 0); });
}
