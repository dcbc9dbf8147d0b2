// The shot page: its bindings, the defaults of a new shot, the rules of its rows and the
// graphic preview.
#include "editors/flow/DlgCmdShot.h"

#include "data/CommandOptionTables.h"
#include "data/GraphicSlots.h"
#include "editors/flow/DataPageHooks.h"
#include "editors/flow/GraphicRange.h"
#include "resources/CmdEditIds.h"


// FormationTable and ShotMoveTypeTable positions the rules test.
enum {
    // The rules test 0 to 2 as one range, so position 1, which has no name here, also counts as a
    // formation with a free aim choice. Reordering FormationTable means changing these numbers
    // with it.
    kFormStraightA = 0,
    kFormSpread = 2,
    kFormThunder = 3,
    kFormBurst = 4,
    kFormSurround = 5,
    // This one is compared with the choice in IDC_SHOT_AIM_AT, not with a formation or a movement
    // type.
    kAimAtTarget = 0,
    // These two movement types are the ones that use a target; UpdateMoveType opens the target
    // choice for 3 and 6 and closes it for the rest.
    kMoveAimTarget = 3,
    kMoveHomeTarget = 6
};

cDlgCmdShot::cDlgCmdShot(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                         cWndRegistry* registry, cCtrl* anchor, int center)
    : cDlgCmdShotParts(templateId, parent, kind, context, registry, anchor, center)
{
    cEdCommand& cmd = Cmd();
    cEdShot& shot = Shot();
    // Only a new command gets these values. An existing one keeps what it stored, and the rows
    // bound below point straight into the same command and shot fields.
    if (IsNew()) {
        shot.m_sGraphic = 1;
        cmd.m_sTime = 1;
        shot.m_sSpeed = 20;
        shot.m_nPower = 1;
        shot.m_bPierceBlock = 1;
        shot.m_cZ = 3;
        cmd.m_sAnime = 1;
        cmd.m_sSound = 1;
        shot.m_sEffect = 1;
    }
    UseTimeBlock();
    // Each row ties an edit and its spin to one field with its lowest and highest value. The
    // fields are shorts, so a limit must fit in one; the widest here is 7200 either way.
    AddBindingRows(m_vShort,
                   {EditValDesc<short>(IDC_SHOT_GRAPHIC, &shot.m_sGraphic, kShotGraphicFirst,
                                       kShotGraphicMax, IDC_SHOT_GRAPHIC_SPIN, 1),
                    EditValDesc<short>(IDC_SHOT_ANGLE, &shot.m_sAngle, -7200, 7200,
                                       IDC_SHOT_ANGLE_SPIN, 1),
                    EditValDesc<short>(IDC_SHOT_ANGLE_ADD, &shot.m_sAngleAdd, -7200, 7200,
                                       IDC_SHOT_ANGLE_ADD_SPIN, 1),
                    EditValDesc<short>(IDC_SHOT_SPREAD, &shot.m_sSpread, 0, 180,
                                       IDC_SHOT_SPREAD_SPIN, 1),
                    EditValDesc<short>(IDC_SHOT_OFFSET_X_ADD, &shot.m_sOffsetXAdd, -640, 640,
                                       IDC_SHOT_OFFSET_X_ADD_SPIN, 1),
                    EditValDesc<short>(IDC_SHOT_OFFSET_Y_ADD, &shot.m_sOffsetYAdd, -640, 640,
                                       IDC_SHOT_OFFSET_Y_ADD_SPIN, 1),
                    EditValDesc<short>(IDC_SHOT_MOVE_PARAM1, &shot.m_sMoveParam[0], 0, 999,
                                       IDC_SHOT_MOVE_PARAM1_SPIN, 1),
                    EditValDesc<short>(IDC_SHOT_MOVE_PARAM2, &shot.m_sMoveParam[1], 0, 999,
                                       IDC_SHOT_MOVE_PARAM2_SPIN, 1),
                    EditValDesc<short>(IDC_SHOT_MOVE_PARAM3, &shot.m_sMoveParam[2], 0, 999,
                                       IDC_SHOT_MOVE_PARAM3_SPIN, 1),
                    EditValDesc<short>(IDC_SHOT_SPEED, &shot.m_sSpeed, -200, 200,
                                       IDC_SHOT_SPEED_SPIN, 1),
                    EditValDesc<short>(IDC_SHOT_SPEED_ADD, &shot.m_sSpeedAdd, -200, 200,
                                       IDC_SHOT_SPEED_ADD_SPIN, 1),
                    EditValDesc<short>(IDC_SHOT_ACCEL, &shot.m_sAccel, -200, 200,
                                       IDC_SHOT_ACCEL_SPIN, 1),
                    EditValDesc<short>(IDC_SHOT_ACCEL_ADD, &shot.m_sAccelAdd, -200, 200,
                                       IDC_SHOT_ACCEL_ADD_SPIN, 1),
                    EditValDesc<short>(IDC_SHOT_RANGE, &shot.m_sRange, 0, 64,
                                       IDC_SHOT_RANGE_SPIN, 1),
                    EditValDesc<short>(IDC_SHOT_RANGE_ADD, &shot.m_sRangeAdd, -40, 40,
                                       IDC_SHOT_RANGE_ADD_SPIN, 1),
                    EditValDesc<short>(IDC_SHOT_LIFE, &shot.m_sLife, 1, 999, IDC_SHOT_LIFE_SPIN,
                                       1),
                    EditValDesc<short>(IDC_SHOT_LIFE_ADD, &shot.m_sLifeAdd, -99, 99,
                                       IDC_SHOT_LIFE_ADD_SPIN, 1)});
    // Byte fields are bound through ByteField as char rows, so a limit here has to fit in a char,
    // as 20 and 9 do.
    AddBindingRows(m_vByte,
                   {EditValDesc<char>(IDC_SHOT_CLONES, ByteField(shot.m_cClones), 0, 20,
                                      IDC_SHOT_CLONES_SPIN, 1),
                    EditValDesc<char>(IDC_SHOT_VANISH_VALUE, ByteField(shot.m_cVanishValue), 1, 9,
                                      IDC_SHOT_VANISH_VALUE_SPIN, 1)});
    // Four of these boxes (accel, range, life, breaks) also open or close other rows in
    // UpdateControls, and the aim box is set by UpdateFormation for some formations.
    AddBindingRows(m_vCheck,
                   {CheckDesc<char>(IDC_SHOT_AIM_ANGLE, ByteField(shot.m_bAimAngle)),
                    CheckDesc<char>(IDC_SHOT_MIRROR_TURN, ByteField(shot.m_bMirrorTurn)),
                    CheckDesc<char>(IDC_SHOT_ANGLE_OFFSET, ByteField(shot.m_bAngleOffset)),
                    CheckDesc<char>(IDC_SHOT_SCROLL_SYNC, ByteField(shot.m_bScrollSync)),
                    CheckDesc<char>(IDC_SHOT_ACCEL_ON, ByteField(shot.m_bAccel)),
                    CheckDesc<char>(IDC_SHOT_RANGE_ON, ByteField(shot.m_bRange)),
                    CheckDesc<char>(IDC_SHOT_KEEP_AT_END, ByteField(shot.m_bKeepAtEnd)),
                    CheckDesc<char>(IDC_SHOT_LIFE_ON, ByteField(shot.m_bLife)),
                    CheckDesc<char>(IDC_SHOT_BREAKS, ByteField(shot.m_bShotBreaks)),
                    CheckDesc<char>(IDC_SHOT_PIERCE_BLOCK, ByteField(shot.m_bPierceBlock)),
                    CheckDesc<char>(IDC_SHOT_PIERCE_CHARA, ByteField(shot.m_bPierceChara)),
                    CheckDesc<char>(IDC_SHOT_PIERCE_BLOCK_CHARA,
                                    ByteField(shot.m_bPierceBlockChara))});
    AddBindingRows(m_vCombo,
                   {ComboTableDesc<char>(IDC_SHOT_MOVE_TYPE, ByteField(shot.m_cMoveType),
                                         ShotMoveTypeTable, 0),
                    ComboTableDesc<char>(IDC_SHOT_MOVE_TARGET, ByteField(shot.m_cMoveTarget),
                                         TargetNoTable, 0)});
    AddBindingRows(m_vLabel, {IdDesc(IDC_SHOT_MOVE_LABEL1), IdDesc(IDC_SHOT_MOVE_LABEL2),
                              IdDesc(IDC_SHOT_MOVE_LABEL3)});
    BindDisplay();
    BindFormation();
    BindOffset();
    BindPerformance();
    BindSound();
    SetBindings(m_vButton, {IdDesc(IDC_SHOT_GRAPHIC_LIST)});
    // The picture must stay 16 x 16, the size of the cell that DrawGraphic copies into its canvas.
    cDescPicture preview;
    preview.Set(IDC_SHOT_PREVIEW, 16, 16);
    SetBindings(m_vPicture, {preview});
}

// The two sets this class owns are added after those of the shared parts. A set bound in the
// constructor also has to be added here.
void cDlgCmdShot::AddBindings()
{
    cDlgCmdShotParts::AddBindings();
    AddCtrls(m_vButton);
    AddCtrls(m_vPicture);
}

// The base runs first because the three calls after it read the dialog's controls, and DrawGraphic
// does nothing until m_bInit is set.
void cDlgCmdShot::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDlgCmdShotParts::OnInitDialog(wParam, lParam);
    // The previous choices are -1 here, so the stored parameters stay as they are.
    UpdateFormation();
    UpdateMoveType();
    DrawGraphic();
}

// Returns 1 for a command this page handles and otherwise the answer of the shared parts. The
// formation and movement cases don't look at the notification code, so every notification of those
// two controls runs its rule again.
int cDlgCmdShot::OnPageCommand(WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case IDC_SHOT_GRAPHIC_LIST:
        if (HIWORD(wParam) == BN_CLICKED && HasGraphicChipPicker()) {
            // Starting at -1 means a cell that was never filled in is refused by TakeChip, whose
            // lowest number is 1.
            int cell = -1;
            if (PickGraphicChip(&cell, kGraphicSourceShots, this, Item(IDC_SHOT_GRAPHIC_LIST)))
                TakeChip(cell);
        }
        // Other notifications of the button, or a click with no picker present, still count as
        // handled and don't reach the shared parts.
        return 1;
    case IDC_SHOT_FORMATION:
        UpdateFormation();
        return 1;
    case IDC_SHOT_MOVE_TYPE:
        UpdateMoveType();
        return 1;
    }
    return cDlgCmdShotParts::OnPageCommand(wParam);
}

int cDlgCmdShot::TakeChip(int cell)
{
    cgEditVal<short>* edit = ShortEdit(IDC_SHOT_GRAPHIC);
    // Cells 0 and 121 are refused, 1 and 120 are taken. The check also makes the cast to short
    // below lossless.
    if (!edit || cell < kShotGraphicFirst || cell > kShotGraphicMax) return 0;
    edit->m_Ctrl.SetValue((short)cell);
    return 1;
}

// The target row has two different switches: for formations 0 to 2 the aim box decides, for
// thunder (3) and surround (5) the aim-at choice does. Any other value, such as the burst's 4,
// leaves it disabled.
void cDlgCmdShot::UpdateAimTarget()
{
    const int formation = ItemChoice(IDC_SHOT_FORMATION);
    int enable = 0;
    if (formation >= kFormStraightA && formation <= kFormSpread)
        enable = IsItemChecked(IDC_SHOT_AIM_ANGLE);
    else if (formation == kFormThunder || formation == kFormSurround)
        enable = ItemChoice(IDC_SHOT_AIM_AT) == kAimAtTarget;
    EnableItem(IDC_SHOT_AIM_TARGET, enable);
}

// Derives the enabled state of the dependent rows from the boxes and choices as they are now. It
// changes no numbers itself, so a row that is closed and opened again still shows its value.
void cDlgCmdShot::UpdateControls()
{
    UpdateAimTarget();
    // This rule runs the other way round from those below: the force row is open while its box is
    // clear.
    EnableItem(IDC_SHOT_FORCE, !IsItemChecked(IDC_SHOT_SAME_FORCE));
    const int accel = IsItemChecked(IDC_SHOT_ACCEL_ON);
    EnableItem(IDC_SHOT_ACCEL, accel);
    EnableItem(IDC_SHOT_ACCEL_ADD, accel);
    // One box governs three controls, the keep-at-end box included.
    const int range = IsItemChecked(IDC_SHOT_RANGE_ON);
    EnableItem(IDC_SHOT_RANGE, range);
    EnableItem(IDC_SHOT_RANGE_ADD, range);
    EnableItem(IDC_SHOT_KEEP_AT_END, range);
    const int life = IsItemChecked(IDC_SHOT_LIFE_ON);
    EnableItem(IDC_SHOT_LIFE, life);
    EnableItem(IDC_SHOT_LIFE_ADD, life);
    EnableItem(IDC_SHOT_VANISH_VALUE, IsItemChecked(IDC_SHOT_BREAKS));
    EnableItem(IDC_SHOT_FLOW_ID, IsItemChecked(IDC_SHOT_ATTACK));
    UpdateItemList();
}

// Applies the chosen formation: first the forced state of the aim box, then which controls are
// open, then the parameter rows. A forced state outlasts the formation: going from thunder (3) to
// spread (2) opens the aim box but leaves it checked, and coming from a burst leaves it clear.
void cDlgCmdShot::UpdateFormation()
{
    const int formation = ItemChoice(IDC_SHOT_FORMATION);
    // Thunder and surround always aim at their object; a burst has no angle to aim.
    if (formation == kFormBurst) SetItemCheck(IDC_SHOT_AIM_ANGLE, BST_UNCHECKED);
    if (formation == kFormThunder || formation == kFormSurround)
        SetItemCheck(IDC_SHOT_AIM_ANGLE, BST_CHECKED);
    // Only formations 0 to 2 leave the aim box to the user; for the others its state was just set
    // above or has no say.
    EnableItem(IDC_SHOT_AIM_ANGLE, formation >= kFormStraightA && formation <= kFormSpread);
    UpdateAimTarget();
    // Position 1 is left out on purpose of the test: the angle offset opens for 0 and 2 only, so
    // the range test used for the aim box doesn't fit here.
    EnableItem(IDC_SHOT_ANGLE_OFFSET, formation == kFormStraightA || formation == kFormSpread);
    EnableItem(IDC_SHOT_AIM_AT, formation == kFormThunder || formation == kFormSurround);
    UpdateParamRows(FormationRowIds, FormationParam, formation, m_nPrevFormation);
}

// Works like UpdateFormation with its own tables and its own previous choice, so changing one of
// the two choices doesn't disturb the other's parameters.
void cDlgCmdShot::UpdateMoveType()
{
    const int type = ItemChoice(IDC_SHOT_MOVE_TYPE);
    EnableItem(IDC_SHOT_MOVE_TARGET, type == kMoveAimTarget || type == kMoveHomeTarget);
    UpdateParamRows(ShotMoveRowIds, ShotMoveParam, type, m_nPrevMoveType);
}

// Nothing of the preview is remembered between draws; it is built again from the number in the
// edit.
void cDlgCmdShot::OnDraw()
{
    DrawGraphic();
}

void cDlgCmdShot::DrawGraphic()
{
    // Drawing needs a finished dialog, a bound picture, its window's device context and a canvas;
    // lacking one of them, the call does nothing.
    if (!m_bInit || m_vPicture.Size() < 1) return;
    cCtrlPicture& ctrl = m_vPicture[0].m_Ctrl;
    if (!ctrl.m_Window.m_hDc || ctrl.m_Canvas.IsEmpty()) return;
    cDib& canvas = ctrl.m_Canvas;
    // Filling first wipes the previous cell, so a number that draws nothing leaves a black
    // picture.
    canvas.Fill((COLORREF)0);
    cgEditVal<short>* edit = ShortEdit(IDC_SHOT_GRAPHIC);
    // Without the edit the number is -1, which fails the range test below and gives the black
    // picture too.
    const int number = edit ? edit->m_Ctrl.GetValue() : -1;
    // Cells run down the sheet column by column: the quotient by kShotGraphicRows picks the
    // column, 32 pixels apart, and the remainder the row, 16 apart. Number kShotGraphicRows itself
    // is therefore at x 32, y 0.
    const cDib& sheet = GraphicSlots[kSlotShot];
    // A number typed past the sheet (the edit holds it to its range only when shown) draws
    // nothing rather than a cell beside the sheet.
    if (number >= 0 && number <= kShotGraphicLast && !sheet.IsEmpty())
        canvas.Blt(0, 0, 16, 16, sheet, number / kShotGraphicRows * 32,
                   number % kShotGraphicRows * 16);
    // The cell was drawn on the canvas only; this copy puts it on the screen, and it also runs for
    // an empty picture so that an old cell disappears.
    ctrl.m_Window.Blt(0, 0, canvas.m_nWidth, canvas.m_nHeight, canvas, 0, 0, 1);
}
