// The movement pages: their bindings, the defaults of a new command and their rules.
#include "editors/flow/DlgCmdMove.h"

#include "base/MessageBoxes.h"
#include "data/CommandOptionTables.h"
#include "data/Database.h"
#include "editors/flow/MoveRatio.h"
#include "resources/CmdEditIds.h"
#include "ui/NameList.h"

// MoveDirModeTable, DirectionTable, TargetTypeTable, SpeedModeTable and CircleSpeedModeTable
// positions the rules test.
enum {
    kDirByDirection = 0,
    kDirByTarget = 1,
    // A position in DirectionTable; the two above are positions in MoveDirModeTable.
    kDirInput = 12,
    kTargetAbsolute = 2,
    kTargetScreen = 3,
    // Each of these three modes names the two quantities that are typed in; UpdateTiming greys the
    // third.
    kTimeAndSpeed = 0,
    kTimeAndDistance = 1,
    kSpeedAndDistance = 2,
    // The circle page keeps its mode in the same field and under the same control id as the three
    // above, but with its own table: 1 is "by speed" here and "time and distance" there.
    kCircleByTime = 0,
    kCircleBySpeed = 1
};

// The inertia group's maximum speed for a new command, equal to the upper limit of its edit in
// BindInertia. The circle page does not set it, as it has no inertia rows.
static const short kMaxSpeedOfNew = 200;

// The derived constructors run after this one: they set the defaults of their own kind in the
// record, then append rows to the shared vectors. The rows hold pointers into the record, so it
// must not be replaced once they are bound.
cDlgCmdMove::cDlgCmdMove(int templateId, cWnd* parent, int kind, const cCmdEditContext& context,
                         cWndRegistry* registry, cCtrl* anchor, int center)
    : cDlgCmd(templateId, parent, kind, context, registry, anchor, center)
{
    // Every binding points into the movement record, so it must exist before them.
    cEdCommand& cmd = Cmd();
    // A new command always gets a fresh record, so the derived constructors start from the
    // record's defaults. An existing command keeps the record it has, and gets one only when it
    // has none, since Move() dereferences the pointer without a test.
    if (IsNew() || !cmd.m_pMove.Get()) CreateShared(cmd.m_pMove);
    if (IsNew()) cmd.m_sTime = 1;
    UseTimeBlock();
}

// One override serves all the movement pages: each fills only the vectors its groups need and
// leaves the others empty. Rows have to be appended before this runs, or they are not handed over.
void cDlgCmdMove::AddBindings()
{
    AddCtrls(m_vShort);
    AddCtrls(m_vReal);
    AddCtrls(m_vCheck);
    AddCtrls(m_vCombo);
    AddCtrls(m_vNameCombo);
    AddCtrls(m_vLabel);
}

// Appends to the vectors instead of setting them, so a page can bind rows of its own before or
// after this group. The circle page cannot use it, because its speed and distance fields have
// other limits and meanings.
void cDlgCmdMove::BindTiming()
{
    cEdMove& move = Move();
    AddBindingRows(m_vCombo,
                   {ComboTableDesc<char>(IDC_MOVE_SPEED_MODE, ByteField(move.m_cSpeedMode),
                                         SpeedModeTable, 0),
                    ComboTableDesc<char>(IDC_MOVE_DISTANCE_UNIT, ByteField(move.m_cDistanceUnit),
                                         DistanceUnitTable, 0)});
    AddBindingRows(m_vShort,
                   {EditValDesc<short>(IDC_MOVE_SPEED, &move.m_sSpeed, -200, 200,
                                       IDC_MOVE_SPEED_SPIN, 1),
                    EditValDesc<short>(IDC_MOVE_SPEED_ADD, &move.m_sSpeedAdd, -200, 200,
                                       IDC_MOVE_SPEED_ADD_SPIN, 1),
                    EditValDesc<short>(IDC_MOVE_DISTANCE, &move.m_sDistance, 1, 64,
                                       IDC_MOVE_DISTANCE_SPIN, 1),
                    EditValDesc<short>(IDC_MOVE_DISTANCE_ADD, &move.m_sDistanceAdd, -40, 40,
                                       IDC_MOVE_DISTANCE_ADD_SPIN, 1)});
    AddBindingRows(m_vLabel, {IdDesc(IDC_MOVE_RATIO), IdDesc(IDC_MOVE_RATIO_NOTE)});
    // Set only with this group. On the other pages CheckOk passes at once; the circle page needs
    // that, because its mode combo has the same id but other positions.
    m_bCheckRatio = 1;
}

void cDlgCmdMove::BindInertia()
{
    cEdMove& move = Move();
    AddBindingRows(m_vCheck, {CheckDesc<char>(IDC_MOVE_INERTIA, ByteField(move.m_bInertia))});
    AddBindingRows(m_vShort, {EditValDesc<short>(IDC_MOVE_MAX_SPEED, &move.m_sMaxSpeed, 0, 200,
                                                 IDC_MOVE_MAX_SPEED_SPIN, 1)});
    AddBindingRows(m_vReal, {EditValDesc<double>(IDC_MOVE_TURN_FACTOR, &move.m_dTurnFactor, 0.0,
                                                 9.9, IDC_MOVE_TURN_FACTOR_SPIN, 0.1)});
}

// The names are made first because the combo row points at them. The choice goes into the
// command's own m_sAnime, while the box that opens the list is kept in the movement record. "なし"
// takes row 0, so the animes follow from row 1.
void cDlgCmdMove::BindAnime()
{
    MakeNameListEx(m_vAnimeNames, Database.m_vAnime, "なし", 0, 2, 0);
    AddBindingRows(m_vCheck,
                   {CheckDesc<char>(IDC_MOVE_NO_MOVE_ANIME, ByteField(Move().m_bNoMoveAnime))});
    AddBindingRows(m_vNameCombo,
                   {ComboListDesc<short>(IDC_MOVE_ANIME, &Cmd().m_sAnime, &m_vAnimeNames, 0)});
}

void cDlgCmdMove::BindTargetOffset()
{
    AddTargetOffsetRows(Move(), m_vShort, m_vCheck);
}

// A free function that works only on its arguments, so a page that is not a cDlgCmdMove can bind
// the same rows into its own vectors. The rows point into the record passed in, which has to
// outlive them.
void AddTargetOffsetRows(cEdMove& move, cVec<cgEditVal<short>>& values,
                         cVec<cgCheck<char>>& checks)
{
    AddBindingRows(values,
                   {EditValDesc<short>(IDC_MOVE_TARGET_X, &move.m_sTargetX, -640, 640,
                                       IDC_MOVE_TARGET_X_SPIN, 1),
                    EditValDesc<short>(IDC_MOVE_TARGET_DOT_X, &move.m_sTargetDotX, -640, 640,
                                       IDC_MOVE_TARGET_DOT_X_SPIN, 1),
                    EditValDesc<short>(IDC_MOVE_TARGET_Y, &move.m_sTargetY, -640, 640,
                                       IDC_MOVE_TARGET_Y_SPIN, 1),
                    EditValDesc<short>(IDC_MOVE_TARGET_DOT_Y, &move.m_sTargetDotY, -640, 640,
                                       IDC_MOVE_TARGET_DOT_Y_SPIN, 1)});
    AddBindingRows(checks, {CheckDesc<char>(IDC_MOVE_MIRROR_X, ByteField(move.m_bMirrorX)),
                            CheckDesc<char>(IDC_MOVE_MIRROR_Y, ByteField(move.m_bMirrorY))});
}

void cDlgCmdMove::BindAngle()
{
    cEdMove& move = Move();
    AddBindingRows(m_vShort, {EditValDesc<short>(IDC_MOVE_ANGLE, &move.m_sAngle, -7200, 7200,
                                                 IDC_MOVE_ANGLE_SPIN, 1),
                              EditValDesc<short>(IDC_MOVE_ANGLE_ADD, &move.m_sAngleAdd, -7200,
                                                 7200, IDC_MOVE_ANGLE_ADD_SPIN, 1)});
    AddBindingRows(m_vCheck,
                   {CheckDesc<char>(IDC_MOVE_MIRROR_TURN, ByteField(move.m_bMirrorTurn))});
}

// Looks the control up by id among the bound 16-bit rows and reads the control, not the record, so
// the rules see what is typed before it is written back. A missing row and a typed 0 give the same
// result.
short cDlgCmdMove::ShortValue(int id)
{
    for (cgEditVal<short>& edit : m_vShort)
        if (edit.m_Ctrl.m_nId == (uint16_t)id) return edit.m_Ctrl.GetValue();
    return 0;
}

// Each step works out its states from the current choices alone and keeps nothing between calls,
// so it can be run again after any change.
void cDlgCmdMove::UpdateControls()
{
    UpdateTiming();
    UpdateInertia();
    UpdateAnime();
}

void cDlgCmdMove::UpdateTiming()
{
    // Each mode leaves out one quantity. In mode 1 (time and distance), time is 1, speed 0 and
    // distance 1, so only the speed rows are greyed; mode 0 greys distance and mode 2 greys time.
    int mode = ItemChoice(IDC_MOVE_SPEED_MODE);
    int time = mode != kSpeedAndDistance;
    int speed = mode != kTimeAndDistance;
    int distance = mode != kTimeAndSpeed;
    EnableItem(IDC_CMD_TIME, time);
    EnableItem(IDC_CMD_TIME_ADD, time);
    EnableItem(IDC_MOVE_SPEED, speed);
    EnableItem(IDC_MOVE_SPEED_ADD, speed);
    EnableItem(IDC_MOVE_DISTANCE, distance);
    EnableItem(IDC_MOVE_DISTANCE_ADD, distance);
    EnableItem(IDC_MOVE_DISTANCE_UNIT, distance);
    // Only with speed and distance given is the time left to follow from the two, so the ratio and
    // its note are hidden in the other modes.
    int ratio = mode == kSpeedAndDistance;
    ShowItem(IDC_MOVE_RATIO, ratio);
    ShowItem(IDC_MOVE_RATIO_NOTE, ratio);
    // The label is rewritten only while it is shown, and skipped if the page has none. It gets the
    // same three values that CheckOk tests, so the label and the check judge the same input.
    if (ratio)
        if (cCtrl* label = Item(IDC_MOVE_RATIO))
            ShowMoveRatio(*label, ShortValue(IDC_MOVE_DISTANCE), ShortValue(IDC_MOVE_SPEED),
                          ItemChoice(IDC_MOVE_DISTANCE_UNIT));
}

// Only the enabled state changes; the maximum speed and turn factor keep their values while the
// box is off.
void cDlgCmdMove::UpdateInertia()
{
    int inertia = IsItemChecked(IDC_MOVE_INERTIA);
    EnableItem(IDC_MOVE_MAX_SPEED, inertia);
    EnableItem(IDC_MOVE_TURN_FACTOR, inertia);
}

void cDlgCmdMove::UpdateAnime()
{
    // Ticking the box opens the list; without the tick the list is greyed.
    EnableItem(IDC_MOVE_ANIME, IsItemChecked(IDC_MOVE_NO_MOVE_ANIME));
}

int cDlgCmdMove::CheckOk()
{
    // Read from the controls before anything is written back; the additions take no part.
    if (!m_bCheckRatio || ItemChoice(IDC_MOVE_SPEED_MODE) != kSpeedAndDistance) return 1;
    // Tests the base distance and speed in the chosen unit. A refused pair shows the message and
    // returns 0; the modes with a typed time never get here.
    if (IsMoveRatioValid(ShortValue(IDC_MOVE_DISTANCE), ShortValue(IDC_MOVE_SPEED),
                         ItemChoice(IDC_MOVE_DISTANCE_UNIT)))
        return 1;
    ErrorBoxText(kMoveRatioMessage);
    return 0;
}

// Binds the page's own direction, target and axis rows, then all five shared groups. The mirror
// boxes that UpdateDirection rules come from BindTargetOffset, and the mirror-turn box from
// BindAngle, so that method depends on both groups being bound.
cDlgCmdMoveStraight::cDlgCmdMoveStraight(int templateId, cWnd* parent, int kind,
                                         const cCmdEditContext& context, cWndRegistry* registry,
                                         cCtrl* anchor, int center)
    : cDlgCmdMove(templateId, parent, kind, context, registry, anchor, center)
{
    cEdMove& move = Move();
    if (IsNew()) move.m_sMaxSpeed = kMaxSpeedOfNew;
    AddBindingRows(m_vCombo,
                   {ComboTableDesc<char>(IDC_MOVE_DIR_MODE, ByteField(move.m_cDirMode),
                                         MoveDirModeTable, 0),
                    ComboTableDesc<char>(IDC_MOVE_DIR, ByteField(move.m_cDir), DirectionTable, 0),
                    ComboTableDesc<char>(IDC_MOVE_TARGET_TYPE, ByteField(move.m_cTargetType),
                                         TargetTypeTable, 0)});
    AddBindingRows(m_vCheck,
                   {CheckDesc<char>(IDC_MOVE_REVERSE_ON_TURN, ByteField(move.m_bReverseOnTurn)),
                    CheckDesc<char>(IDC_MOVE_USE_TARGET_X, ByteField(move.m_bUseTargetX)),
                    CheckDesc<char>(IDC_MOVE_USE_TARGET_Y, ByteField(move.m_bUseTargetY)),
                    CheckDesc<char>(IDC_MOVE_UNTIL_TARGET, ByteField(move.m_bUntilTarget)),
                    CheckDesc<char>(IDC_MOVE_NO_JITTER, ByteField(move.m_bNoJitter)),
                    CheckDesc<char>(IDC_MOVE_NO_MOVE_X, ByteField(move.m_bNoMoveX)),
                    CheckDesc<char>(IDC_MOVE_NO_MOVE_Y, ByteField(move.m_bNoMoveY)),
                    CheckDesc<char>(IDC_MOVE_KEEP_FACING, ByteField(move.m_bKeepFacing))});
    BindTargetOffset();
    BindAngle();
    BindTiming();
    BindInertia();
    BindAnime();
}

void cDlgCmdMoveStraight::UpdateControls()
{
    // The direction rules and the shared rules touch different controls, so neither undoes the
    // other.
    UpdateDirection();
    cDlgCmdMove::UpdateControls();
}

void cDlgCmdMoveStraight::UpdateDirection()
{
    // The controls that count only when moving by target. The mirror-turn box is left out because
    // both branches below set it, each by its own rule.
    static const int kTargetIds[] = {IDC_MOVE_TARGET_TYPE, IDC_MOVE_USE_TARGET_X,
                                     IDC_MOVE_TARGET_X,    IDC_MOVE_TARGET_DOT_X,
                                     IDC_MOVE_MIRROR_X,    IDC_MOVE_USE_TARGET_Y,
                                     IDC_MOVE_TARGET_Y,    IDC_MOVE_TARGET_DOT_Y,
                                     IDC_MOVE_MIRROR_Y,    IDC_MOVE_UNTIL_TARGET,
                                     IDC_MOVE_NO_JITTER};
    int byTarget = ItemChoice(IDC_MOVE_DIR_MODE) == kDirByTarget;
    EnableItem(IDC_MOVE_DIR, !byTarget);
    EnableItem(IDC_MOVE_REVERSE_ON_TURN, !byTarget);
    // Outside target mode the whole target group is greyed at once, and the return keeps the steps
    // below from opening parts of it again. Ticks and values are not cleared, so they are still
    // there when target mode is chosen again.
    if (!byTarget) {
        for (int id : kTargetIds) EnableItem(id, 0);
        // The box is closed for kDirInput alone: position 0 enables it, position 12 greys it.
        EnableItem(IDC_MOVE_MIRROR_TURN, ItemChoice(IDC_MOVE_DIR) != kDirInput);
        return;
    }
    // These five depend on nothing but the mode. The other six of the group, the coordinates and
    // mirrors of each axis, are decided below by the target type and the axis boxes.
    for (int id : {IDC_MOVE_TARGET_TYPE, IDC_MOVE_USE_TARGET_X, IDC_MOVE_USE_TARGET_Y,
                   IDC_MOVE_UNTIL_TARGET, IDC_MOVE_NO_JITTER})
        EnableItem(id, 1);
    // Absolute and screen coordinates are not mirrored by the facing.
    int type = ItemChoice(IDC_MOVE_TARGET_TYPE);
    int mirror = type != kTargetAbsolute && type != kTargetScreen;
    EnableItem(IDC_MOVE_MIRROR_X, mirror);
    EnableItem(IDC_MOVE_MIRROR_Y, mirror);
    // Greying a box does not remove its tick, so a mirror chosen for another target type would
    // stay set with absolute or screen coordinates. Going back to the earlier type does not bring
    // the tick back.
    if (!mirror) {
        SetItemCheck(IDC_MOVE_MIRROR_X, BST_UNCHECKED);
        SetItemCheck(IDC_MOVE_MIRROR_Y, BST_UNCHECKED);
    }
    int useX = IsItemChecked(IDC_MOVE_USE_TARGET_X);
    EnableItem(IDC_MOVE_TARGET_X, useX);
    EnableItem(IDC_MOVE_TARGET_DOT_X, useX);
    // Has to come after the mirror rule, because it only takes away: the box stays open when the
    // type allows mirroring and the axis is in use. With type 0 and X unticked, it is enabled
    // above and greyed here, its tick kept. Y works the same way.
    if (!useX) EnableItem(IDC_MOVE_MIRROR_X, 0);
    int useY = IsItemChecked(IDC_MOVE_USE_TARGET_Y);
    EnableItem(IDC_MOVE_TARGET_Y, useY);
    EnableItem(IDC_MOVE_TARGET_DOT_Y, useY);
    if (!useY) EnableItem(IDC_MOVE_MIRROR_Y, 0);
    // Also reopens the box if direction mode had greyed it for kDirInput.
    EnableItem(IDC_MOVE_MIRROR_TURN, 1);
}

// Binds three shared groups and no rows of its own, so the base rules cover the whole page.
cDlgCmdMoveGroundTurn::cDlgCmdMoveGroundTurn(int templateId, cWnd* parent, int kind,
                                             const cCmdEditContext& context,
                                             cWndRegistry* registry, cCtrl* anchor, int center)
    : cDlgCmdMove(templateId, parent, kind, context, registry, anchor, center)
{
    if (IsNew()) Move().m_sMaxSpeed = kMaxSpeedOfNew;
    BindTiming();
    BindInertia();
    BindAnime();
}

// This page gives shared fields of the record another use: m_cDir holds the turn, m_sAngle the
// start, m_sDistance the end and m_sAux the radius. The rows are therefore bound here with their
// own limits; the default end of 360 would not fit the 1 to 64 that BindTiming allows for a
// distance.
cDlgCmdMoveCircle::cDlgCmdMoveCircle(int templateId, cWnd* parent, int kind,
                                     const cCmdEditContext& context, cWndRegistry* registry,
                                     cCtrl* anchor, int center)
    : cDlgCmdMove(templateId, parent, kind, context, registry, anchor, center)
{
    cEdMove& move = Move();
    // A new circle goes by speed 20 from 0 to 360 with radius 6. As the mode is by speed,
    // UpdateControls starts with the time rows greyed.
    if (IsNew()) {
        move.m_cSpeedMode = kCircleBySpeed;
        move.m_sSpeed = 20;
        move.m_sAngle = 0;
        move.m_sDistance = 360;
        move.m_sAux = 6;
    }
    AddBindingRows(m_vCombo,
                   {ComboTableDesc<char>(IDC_CIRCLE_TURN, ByteField(move.m_cDir), CircleTurnTable, 0),
                    ComboTableDesc<char>(IDC_MOVE_SPEED_MODE, ByteField(move.m_cSpeedMode),
                                         CircleSpeedModeTable, 0)});
    // The mirror boxes are bound one by one because BindTargetOffset would bring the offset edits
    // along. m_bNoMoveX has the _ALT id here and on the charge and homing pages, but not on the
    // straight page.
    AddBindingRows(m_vCheck,
                   {CheckDesc<char>(IDC_MOVE_MIRROR_X, ByteField(move.m_bMirrorX)),
                    CheckDesc<char>(IDC_MOVE_MIRROR_Y, ByteField(move.m_bMirrorY)),
                    CheckDesc<char>(IDC_MOVE_NO_MOVE_X_ALT, ByteField(move.m_bNoMoveX)),
                    CheckDesc<char>(IDC_MOVE_NO_MOVE_Y, ByteField(move.m_bNoMoveY)),
                    CheckDesc<char>(IDC_MOVE_KEEP_FACING, ByteField(move.m_bKeepFacing))});
    AddBindingRows(
        m_vShort,
        {EditValDesc<short>(IDC_MOVE_SPEED, &move.m_sSpeed, -180, 180, IDC_MOVE_SPEED_SPIN, 1),
         EditValDesc<short>(IDC_MOVE_SPEED_ADD, &move.m_sSpeedAdd, -180, 180,
                            IDC_MOVE_SPEED_ADD_SPIN, 1),
         EditValDesc<short>(IDC_CIRCLE_START, &move.m_sAngle, -7200, 7200, IDC_CIRCLE_START_SPIN,
                            1),
         EditValDesc<short>(IDC_CIRCLE_START_ADD, &move.m_sAngleAdd, -7200, 7200,
                            IDC_CIRCLE_START_ADD_SPIN, 1),
         EditValDesc<short>(IDC_CIRCLE_END, &move.m_sDistance, -7200, 7200, IDC_CIRCLE_END_SPIN,
                            1),
         EditValDesc<short>(IDC_CIRCLE_END_ADD, &move.m_sDistanceAdd, -7200, 7200,
                            IDC_CIRCLE_END_ADD_SPIN, 1),
         EditValDesc<short>(IDC_CIRCLE_RADIUS, &move.m_sAux, 0, 20, IDC_CIRCLE_RADIUS_SPIN, 1),
         EditValDesc<short>(IDC_CIRCLE_RADIUS_ADD, &move.m_sAuxAdd, -20, 20,
                            IDC_CIRCLE_RADIUS_ADD_SPIN, 1)});
    BindAnime();
}

// Does not call the base version, whose UpdateTiming would take position 1 for time and distance.
// Here 1 greys the time and opens the speed, and 0 does the reverse; start, end and radius stay
// open in both. There is no inertia group to update.
void cDlgCmdMoveCircle::UpdateControls()
{
    int bySpeed = ItemChoice(IDC_MOVE_SPEED_MODE) == kCircleBySpeed;
    EnableItem(IDC_CMD_TIME, !bySpeed);
    EnableItem(IDC_CMD_TIME_ADD, !bySpeed);
    EnableItem(IDC_MOVE_SPEED, bySpeed);
    EnableItem(IDC_MOVE_SPEED_ADD, bySpeed);
    UpdateAnime();
}

// The charge and homing moves: the target, its offset and the switches; homing has its
// imprecision instead of the angle, and the jitter box.
static void BindChaseRows(cEdMove& move, cVec<cgCombo<char>>& combos, cVec<cgCheck<char>>& checks)
{
    // The target comes from TargetNoTable and is kept in m_cTargetNo, apart from the m_cTargetType
    // of the straight page.
    AddBindingRows(combos, {ComboTableDesc<char>(IDC_MOVE_TARGET_NO, ByteField(move.m_cTargetNo),
                                                 TargetNoTable, 0)});
    AddBindingRows(checks,
                   {CheckDesc<char>(IDC_MOVE_NO_MOVE_X_ALT, ByteField(move.m_bNoMoveX)),
                    CheckDesc<char>(IDC_MOVE_NO_MOVE_Y, ByteField(move.m_bNoMoveY)),
                    CheckDesc<char>(IDC_MOVE_KEEP_FACING, ByteField(move.m_bKeepFacing))});
}

// Shares the offset and angle groups with the straight page but not UpdateDirection, so no rule
// here greys the coordinates or mirrors, whichever target is chosen.
cDlgCmdMoveCharge::cDlgCmdMoveCharge(int templateId, cWnd* parent, int kind,
                                     const cCmdEditContext& context, cWndRegistry* registry,
                                     cCtrl* anchor, int center)
    : cDlgCmdMove(templateId, parent, kind, context, registry, anchor, center)
{
    if (IsNew()) Move().m_sMaxSpeed = kMaxSpeedOfNew;
    BindChaseRows(Move(), m_vCombo, m_vCheck);
    BindTargetOffset();
    BindAngle();
    BindTiming();
    BindInertia();
    BindAnime();
}

cDlgCmdMoveHoming::cDlgCmdMoveHoming(int templateId, cWnd* parent, int kind,
                                     const cCmdEditContext& context, cWndRegistry* registry,
                                     cCtrl* anchor, int center)
    : cDlgCmdMove(templateId, parent, kind, context, registry, anchor, center)
{
    cEdMove& move = Move();
    if (IsNew()) {
        // m_sAux is the imprecision on this page and the radius on the circle page.
        move.m_sAux = 0;
        move.m_sMaxSpeed = kMaxSpeedOfNew;
    }
    BindChaseRows(move, m_vCombo, m_vCheck);
    // The addition runs from 0 to 10 like the value itself; the additions of the other groups can
    // also be negative.
    AddBindingRows(m_vShort, {EditValDesc<short>(IDC_MOVE_INACCURACY, &move.m_sAux, 0, 10,
                                                 IDC_MOVE_INACCURACY_SPIN, 1),
                              EditValDesc<short>(IDC_MOVE_INACCURACY_ADD, &move.m_sAuxAdd, 0, 10,
                                                 IDC_MOVE_INACCURACY_ADD_SPIN, 1)});
    AddBindingRows(m_vCheck, {CheckDesc<char>(IDC_MOVE_NO_JITTER, ByteField(move.m_bNoJitter))});
    BindTargetOffset();
    BindTiming();
    BindInertia();
    BindAnime();
}

cDlgCmdMoveAvoidOffscreen::cDlgCmdMoveAvoidOffscreen(int templateId, cWnd* parent, int kind,
                                                     const cCmdEditContext& context,
                                                     cWndRegistry* registry, cCtrl* anchor,
                                                     int center)
    : cDlgCmdMove(templateId, parent, kind, context, registry, anchor, center)
{
    cEdMove& move = Move();
    if (IsNew()) move.m_sMaxSpeed = kMaxSpeedOfNew;
    // The same direction list as on the straight page, but with no mode beside it and no rule that
    // reads the choice, so it stays open.
    AddBindingRows(m_vCombo,
                   {ComboTableDesc<char>(IDC_MOVE_DIR, ByteField(move.m_cDir), DirectionTable, 0)});
    AddBindingRows(m_vCheck,
                   {CheckDesc<char>(IDC_MOVE_KEEP_FACING, ByteField(move.m_bKeepFacing))});
    BindTiming();
    BindInertia();
    BindAnime();
}

// The base constructor does all the work, including giving an existing command a record if it has
// none. No group is bound, so the vectors stay empty and m_bCheckRatio stays 0, which lets CheckOk
// pass.
cDlgCmdMoveDisable::cDlgCmdMoveDisable(int templateId, cWnd* parent, int kind,
                                       const cCmdEditContext& context, cWndRegistry* registry,
                                       cCtrl* anchor, int center)
    : cDlgCmdMove(templateId, parent, kind, context, registry, anchor, center)
{
}
