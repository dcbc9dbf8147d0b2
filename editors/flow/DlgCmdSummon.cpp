// The summon pages: their bindings, the defaults of a new summon and their rules.
#include "editors/flow/DlgCmdSummon.h"

#include "data/CommandOptionTables.h"
#include "data/CommonPalette.h"
#include "data/EdStage.h"
#include "editors/stage/StageEditState.h"
#include "resources/CmdEditIds.h"

// Table positions the rules test.
enum {
    // These are values of combo boxes bound from 0 and are stored in the shot record, so they must
    // keep the order of their tables.
    kFromCommon = 0,
    kFromStage = 1,
    kFormThunder = 3,
    kFormSurround = 5,
    kAimAtTarget = 0,
    kBlockRemove = 1,
    kForceByNumber = 2
};

// Sets up what the block, chara and item summons share. The constructors of the three pages run
// after this one, add their own defaults and rows, and call BindEntry with their kind of palette
// entry.
cDlgCmdSummon::cDlgCmdSummon(int templateId, cWnd* parent, int kind,
                             const cCmdEditContext& context, cWndRegistry* registry,
                             cCtrl* anchor, int center)
    : cDlgCmdShotParts(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCommand& cmd = Cmd();
    if (IsNew()) {
        cmd.m_sTime = 1;
        cmd.m_sAnime = 1;
        cmd.m_sSound = 1;
        // Entries count from 1, as BindEntry binds the box, so a new summon starts with the first
        // one.
        Shot().m_sSummon = 1;
    }
    UseTimeBlock();
    BindFormation();
    BindOffset();
    BindSound();
}

// A template because the block, chara and item palettes hold different types. It is called after
// the constructor has set its defaults, since the stored palette is read here to choose the names.
template <class T>
void cDlgCmdSummon::BindEntry(const cVec<T>& common, const cVec<T>& stage)
{
    cEdShot& shot = Shot();
    AddBindingRows(m_vCombo, {ComboTableDesc<char>(IDC_SUMMON_PALETTE,
                                                   ByteField(shot.m_cSummonPalette),
                                                   SummonPaletteTableFor(
                                                       StageEditState.DataEditMode),
                                                   0)});
    const int source = shot.m_cSummonPalette;
    // A stored palette that is neither of the two adds no names.
    if (source == kFromCommon) MakeNameList(m_vEntryNames, common);
    if (source == kFromStage) MakeNameList(m_vEntryNames, stage);
    // The rows are added to the vectors and do not replace them, so the shared rows bound earlier
    // remain.
    AddBindingRows(m_vNameCombo,
                   {ComboListDesc<short>(IDC_SUMMON_ENTRY, &shot.m_sSummon, &m_vEntryNames, 1)});
}

template <class T>
void cDlgCmdSummon::UpdateEntryList(const cVec<T>& common, const cVec<T>& stage)
{
    const int source = ItemChoice(IDC_SUMMON_PALETTE);
    // list stays null when the box shows neither the common nor the stage palette.
    const cVec<T>* list = source == kFromCommon ? &common : source == kFromStage ? &stage : nullptr;
    RefillEntryList(IDC_SUMMON_ENTRY, m_vEntryNames, list);
}

void cDlgCmdSummon::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // The base class goes first, because UpdateFormation reads the formation box and enables
    // controls of the page.
    cDlgCmdShotParts::OnInitDialog(wParam, lParam);
    // The previous formation is -1 here, so the stored parameters stay as they are.
    UpdateFormation();
}

int cDlgCmdSummon::OnPageCommand(WPARAM wParam)
{
    // The notification code is not tested, so this also runs when the choice is the same as
    // before. Other ids go on to the shot parts.
    if (LOWORD(wParam) == IDC_SHOT_FORMATION) {
        UpdateFormation();
        return 1;
    }
    return cDlgCmdShotParts::OnPageCommand(wParam);
}

// Formation 3 or 5 gives true; 4, for example, gives false and closes both aiming boxes.
int cDlgCmdSummon::FormationAims() const
{
    const int formation = ItemChoice(IDC_SHOT_FORMATION);
    return formation == kFormThunder || formation == kFormSurround;
}

void cDlgCmdSummon::UpdateFormation()
{
    const int aims = FormationAims();
    EnableItem(IDC_SHOT_AIM_AT, aims);
    EnableItem(IDC_SHOT_AIM_TARGET, aims);
    // The previous formation is passed along so that a real change can be told from the first
    // display, where it is -1.
    UpdateParamRows(FormationRowIds, FormationParam, ItemChoice(IDC_SHOT_FORMATION),
                    m_nPrevFormation);
}

cDlgCmdSummonBlock::cDlgCmdSummonBlock(int templateId, cWnd* parent, int kind,
                                       const cCmdEditContext& context, cWndRegistry* registry,
                                       cCtrl* anchor, int center)
    : cDlgCmdSummon(templateId, parent, kind, context, registry, anchor, center)
{
    // Shot() is the record inside the command, so the defaults below land directly in the data
    // that the rows bind.
    cEdShot& shot = Shot();
    if (IsNew()) {
        shot.m_bFailOnHero = 0;
        shot.m_bFailOnEnemy = 1;
        shot.m_bMirrorX = 1;
    }
    AddBindingRows(m_vCombo, {ComboTableDesc<char>(IDC_SUMMON_BLOCK_MODE,
                                                   ByteField(shot.m_cBlockMode),
                                                   BlockSummonTable, 0)});
    AddBindingRows(m_vCheck,
                   {CheckDesc<char>(IDC_SUMMON_FAIL_HERO, ByteField(shot.m_bFailOnHero)),
                    CheckDesc<char>(IDC_SUMMON_FAIL_ENEMY, ByteField(shot.m_bFailOnEnemy))});
    BindEntry(CommonPalette.m_vBlock, Stage.m_vBlock);
}

void cDlgCmdSummonBlock::UpdateControls()
{
    // Removing blocks names no entry; the values stay and are written back all the same.
    const int places = ItemChoice(IDC_SUMMON_BLOCK_MODE) != kBlockRemove;
    for (int id : {IDC_SUMMON_PALETTE, IDC_SUMMON_ENTRY, IDC_SUMMON_FAIL_HERO,
                   IDC_SUMMON_FAIL_ENEMY})
        EnableItem(id, places);
    // The names are refilled also while the controls are closed, so they fit the palette when
    // another mode opens them again.
    UpdateEntryList(CommonPalette.m_vBlock, Stage.m_vBlock);
}

cDlgCmdSummonChara::cDlgCmdSummonChara(int templateId, cWnd* parent, int kind,
                                       const cCmdEditContext& context, cWndRegistry* registry,
                                       cCtrl* anchor, int center)
    : cDlgCmdSummon(templateId, parent, kind, context, registry, anchor, center)
{
    cEdShot& shot = Shot();
    // A new chara summon has its lifetime switched on at 100, within the 1 to 9999 of the edit
    // bound below. The least value is 1, so the check and not a 0 turns the limit off.
    if (IsNew()) {
        shot.m_bNoScore = 1;
        shot.m_bRange = 1;
        shot.m_sRange = 100;
    }
    AddBindingRows(m_vCheck,
                   {CheckDesc<char>(IDC_SHOT_LIFE_ON, ByteField(shot.m_bRange)),
                    CheckDesc<char>(IDC_SUMMON_REVERSE, ByteField(shot.m_bReverseFacing)),
                    CheckDesc<char>(IDC_SHOT_ATTACK, ByteField(shot.m_bAttack)),
                    CheckDesc<char>(IDC_SUMMON_NO_SCORE, ByteField(shot.m_bNoScore))});
    AddBindingRows(m_vShort, {EditValDesc<short>(IDC_SHOT_LIFE, &shot.m_sRange, 1, 9999,
                                                 IDC_SHOT_LIFE_SPIN, 1)});
    AddBindingRows(m_vCombo,
                   {ComboTableDesc<char>(IDC_SUMMON_FORCE_MODE, ByteField(shot.m_cSummonForce),
                                         SummonForceTable, 0),
                    ComboTableDesc<char>(IDC_SHOT_FLOW_ID, ByteField(shot.m_cFlowId),
                                         FlowIdAllTable, 0)});
    AddBindingRows(m_vByte, {EditValDesc<char>(IDC_SHOT_FORCE, ByteField(shot.m_cForce), 0, 8,
                                               IDC_SHOT_FORCE_SPIN, 1)});
    // Blocks and items call this with their own lists; the entry number alone does not tell which
    // palette it counts in, so the palette box is bound with it.
    BindEntry(CommonPalette.m_vChara, Stage.m_vChara);
}

void cDlgCmdSummonChara::UpdateControls()
{
    UpdateEntryList(CommonPalette.m_vChara, Stage.m_vChara);
    EnableItem(IDC_SHOT_LIFE, IsItemChecked(IDC_SHOT_LIFE_ON));
    // The force number, 0 to 8, applies to mode 2 alone; the flow ID below needs the attack check.
    EnableItem(IDC_SHOT_FORCE, ItemChoice(IDC_SUMMON_FORCE_MODE) == kForceByNumber);
    EnableItem(IDC_SHOT_FLOW_ID, IsItemChecked(IDC_SHOT_ATTACK));
    UpdateAimTarget();
}

// The order matters. The shared method opens the target box for formation 3 or 5 whatever the aim,
// and UpdateAimTarget then narrows this: with formation 3 and aim choice 1 the box is opened and
// closed again. In reverse order it would stay open.
void cDlgCmdSummonChara::UpdateFormation()
{
    cDlgCmdSummon::UpdateFormation();
    UpdateAimTarget();
}

// Called from UpdateControls as well, because the result depends on the aim box, which can change
// while the formation stays.
void cDlgCmdSummonChara::UpdateAimTarget()
{
    // A chara summon aims at a target only when it is placed at the target.
    EnableItem(IDC_SHOT_AIM_TARGET,
               FormationAims() && ItemChoice(IDC_SHOT_AIM_AT) == kAimAtTarget);
}

cDlgCmdSummonItem::cDlgCmdSummonItem(int templateId, cWnd* parent, int kind,
                                     const cCmdEditContext& context, cWndRegistry* registry,
                                     cCtrl* anchor, int center)
    : cDlgCmdSummon(templateId, parent, kind, context, registry, anchor, center)
{
    cEdShot& shot = Shot();
    // These are the defaults of a chara summon with mirroring added; the force, attack and flow
    // rows are not bound on this page.
    if (IsNew()) {
        shot.m_bNoScore = 1;
        shot.m_bMirrorX = 1;
        shot.m_bRange = 1;
        shot.m_sRange = 100;
    }
    AddBindingRows(m_vCheck, {CheckDesc<char>(IDC_SHOT_LIFE_ON, ByteField(shot.m_bRange))});
    AddBindingRows(m_vShort, {EditValDesc<short>(IDC_SHOT_LIFE, &shot.m_sRange, 1, 9999,
                                                 IDC_SHOT_LIFE_SPIN, 1)});
    BindEntry(CommonPalette.m_vItem, Stage.m_vItem);
}

// The item page has no rule for the target box beyond the formation's, so the state set by
// UpdateFormation stands.
void cDlgCmdSummonItem::UpdateControls()
{
    UpdateEntryList(CommonPalette.m_vItem, Stage.m_vItem);
    EnableItem(IDC_SHOT_LIFE, IsItemChecked(IDC_SHOT_LIFE_ON));
}
